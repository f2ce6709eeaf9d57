// The products screen's plain button.
export const btn = 'rounded border border-gray-300 bg-white px-3 py-1 text-sm hover:bg-gray-50';

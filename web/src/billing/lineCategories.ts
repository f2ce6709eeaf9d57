// The categories and sub-categories offered on a hand-typed bill line: those the shop's products
// already use, so a new item lands in an existing one unless the cashier adds a new one.
type Named = { category?: unknown; subCategory?: unknown };

const clean = (v: unknown) => String(v ?? '').trim();

function distinctSorted(names: Iterable<string>, current: string): string[] {
  const seen = new Map<string, string>();
  for (const n of [...names, current]) if (n && !seen.has(n.toLowerCase())) seen.set(n.toLowerCase(), n);
  return [...seen.values()].sort((a, b) => a.localeCompare(b, undefined, { sensitivity: 'base' }));
}

/** "General" first, then the products' categories (one spelling each) and the line's own. */
export function categoryChoices(products: readonly Named[], current: unknown): string[] {
  const rest = distinctSorted(products.map((p) => clean(p.category)), clean(current)).filter((c) => c.toLowerCase() !== 'general');
  return ['General', ...rest];
}

/** The sub-categories used under that category (a missing category counts as "General"). */
export function subCategoryChoices(products: readonly Named[], category: unknown, current: unknown): string[] {
  const want = (clean(category) || 'General').toLowerCase();
  const inCategory = products.filter((p) => (clean(p.category) || 'General').toLowerCase() === want).map((p) => clean(p.subCategory));
  return distinctSorted(inCategory, clean(current));
}

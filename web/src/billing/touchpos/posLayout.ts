// The touch screen's form by window width, the desktop cart width the cashier dragged, and the look
// of its chips. Pure.

export type PosForm = 'mobile' | 'tablet' | 'desktop';

export const CART_WIDTH_KEY = 'pos_cart_width';
export const CART_WIDTH_MIN = 220;
export const CART_WIDTH_MAX = 550;

export function posFormFor(width: number): PosForm {
  if (width <= 768) return 'mobile';
  if (width <= 1280) return 'tablet';
  return 'desktop';
}

/** A stored width is used only when it is a whole number inside the range; anything else is ignored. */
export function readCartWidth(raw: string | null | undefined): number | null {
  if (raw === null || raw === undefined || raw.trim() === '') return null;
  const n = Number(raw);
  if (!Number.isInteger(n) || n < CART_WIDTH_MIN || n > CART_WIDTH_MAX) return null;
  return n;
}

export function clampCartWidth(px: number): number {
  if (!Number.isFinite(px)) return CART_WIDTH_MIN;
  return Math.min(CART_WIDTH_MAX, Math.max(CART_WIDTH_MIN, Math.round(px)));
}

export function cartColumn(form: PosForm, stored: number | null): string {
  if (form === 'desktop' && stored !== null) return `${stored}px`;
  if (form === 'tablet') return 'clamp(200px, 30vw, 320px)';
  return 'clamp(260px, 24vw, 400px)';
}

export function railColumn(width: number): string {
  return width < 960 ? '3.5rem' : '5.25rem';
}

export function paymentColumns(width: number, form: PosForm): 3 | 5 {
  return width < 1100 || form === 'tablet' ? 3 : 5;
}

/** The three columns of tablet and desktop; a phone shows the grid alone and the cart as a drawer. */
export function gridTemplate(width: number, stored: number | null): string | null {
  const form = posFormFor(width);
  if (form === 'mobile') return null;
  return `${railColumn(width)} minmax(0, 1fr) ${cartColumn(form, stored)}`;
}

/** A round choice chip: categories, sub-categories, sales or service, the payment methods. */
export function chipClass(active: boolean): string {
  return `rounded-full border px-3 py-1 text-sm font-semibold ${active ? 'border-indigo-600 bg-indigo-600 text-white' : 'border-gray-300 bg-white text-gray-700'}`;
}

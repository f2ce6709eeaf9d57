// Page sizes page templates print on, and the scales that fit a page or label preview into its
// container on screen.
export type PageSize = 'A4' | 'A3' | '4x6';

export const PAGE_SIZES: Record<PageSize, { widthMm: number; heightMm: number; label: string }> = {
  A4: { widthMm: 210, heightMm: 297, label: 'A4' },
  A3: { widthMm: 297, heightMm: 420, label: 'A3' },
  '4x6': { widthMm: 101.6, heightMm: 152.4, label: '4 × 6"' },
};

export const PX_PER_MM = 3.78;
export const A4_WIDTH_PX = 210 * PX_PER_MM;
/** Small labels are previewed against a 100 mm wide reference. */
const LABEL_REFERENCE_PX = 100 * PX_PER_MM;

export function normalizePageSize(value: unknown): PageSize {
  const s = String(value ?? '').trim().toUpperCase().replace(/\s+/g, '');
  if (s === 'A3') return 'A3';
  if (s === '4X6' || s === '4*6') return '4x6';
  return 'A4';
}

export function getPageWidthMm(value: unknown): number {
  return PAGE_SIZES[normalizePageSize(value)].widthMm;
}

export function getPageSizeLabel(value: unknown): string {
  return PAGE_SIZES[normalizePageSize(value)].label;
}

interface Box {
  clientWidth: number;
}

function innerWidth(container: Box): number {
  let padding = 0;
  try {
    if (typeof getComputedStyle === 'function' && typeof Element !== 'undefined' && container instanceof Element) {
      const style = getComputedStyle(container);
      padding = (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
    }
  } catch {
    padding = 0;
  }
  return container.clientWidth - padding;
}

function documentWidth(): number {
  return typeof document !== 'undefined' ? document.documentElement?.clientWidth || 0 : 0;
}

const bound = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

export function computeFitScale(container: Box | null | undefined, min = 0.35, max = 1): number {
  if (!container) return bound(1, min, max);
  let width = innerWidth(container);
  if (width < 40) width = documentWidth() - 24;
  return bound(width / LABEL_REFERENCE_PX, min, max);
}

export function computePreviewScale(container: Box | null | undefined, min = 0.22, max = 3, pageSize: unknown = 'A4'): number {
  if (!container) return bound(1, min, max);
  let width = innerWidth(container);
  if (width < 40) width = documentWidth();
  const factor = normalizePageSize(pageSize) === '4x6' ? 0.88 : 1;
  return bound((width / A4_WIDTH_PX) * factor, min, max);
}

interface Measurable {
  offsetHeight?: number;
  scrollHeight?: number;
  querySelector?: (sel: string) => unknown;
}

export function measureScaledHeight(element: Measurable | null | undefined, scale: number): number {
  if (!element || !(scale > 0)) return 0;
  const root = (element.querySelector?.('.invoice-template-root') as Measurable | null) ?? element;
  const height = Math.max(root.offsetHeight ?? 0, root.scrollHeight ?? 0);
  if (height < 8) return 0;
  return Math.ceil(height * scale);
}

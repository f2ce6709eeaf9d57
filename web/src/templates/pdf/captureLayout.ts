// The layout every PDF page is captured in. It is applied twice, to the live copy before the page is
// measured and cut, and again to the canvas renderer's clone, so both lay out alike and a cut placed
// between two rows of the live copy falls between the same rows of the picture.

export const PDF_CAPTURE_ROOT_ATTR = 'data-invoice-pdf-capture';
export const PDF_CONTENT_WIDTH_ATTR = 'data-pdf-content-width-px';
const STYLE_ID = 'kestrova-pdf-capture-style';
const LAID_OUT_ATTR = 'data-pdf-laid-out';
/** Taller than this (about one A4 page at 96 dpi) the page is compacted. */
export const COMPACT_ABOVE_PX = 1120;

const THERMAL_ROOT = '[data-thermal-receipt="1"]';

/** Clones holding a loan statement or a page marked as not an invoice are drawn as they are. */
export const isLeftAlone = (doc: Document) => !!doc.querySelector('[data-loan-statement], [data-non-invoice-pdf]');

/** The template root inside the captured element (or the element itself), else the marked root, else the element. */
export function findCaptureRoot(doc: Document, element: HTMLElement | null): HTMLElement | null {
  const inside = (sel: string) => (element?.matches(sel) ? element : element?.querySelector<HTMLElement>(sel)) ?? null;
  return inside('.invoice-template-root') ?? inside(`[${PDF_CAPTURE_ROOT_ATTR}]`) ?? inside(THERMAL_ROOT)
    ?? doc.querySelector<HTMLElement>(`[${PDF_CAPTURE_ROOT_ATTR}]`) ?? element ?? (doc.body?.firstElementChild as HTMLElement | null) ?? null;
}

const px = (v: string) => {
  const n = parseFloat(v);
  return Number.isFinite(n) ? n : 0;
};

/** Remembers each element's inline style before the first change, so the live copy can be put back. */
class StyleLog {
  private saved = new Map<HTMLElement, string | null>();
  private attrs: Array<[HTMLElement, string, string | null]> = [];
  set(el: HTMLElement, style: Record<string, string>): void {
    if (!this.saved.has(el)) this.saved.set(el, el.getAttribute('style'));
    for (const [k, v] of Object.entries(style)) el.style.setProperty(k, v);
  }
  mark(el: HTMLElement, name: string, value: string): void {
    this.attrs.push([el, name, el.getAttribute(name)]);
    el.setAttribute(name, value);
  }
  undo(): void {
    for (const [el, style] of this.saved) {
      if (style == null) el.removeAttribute('style');
      else el.setAttribute('style', style);
    }
    for (const [el, name, value] of this.attrs.reverse()) {
      if (value == null) el.removeAttribute(name);
      else el.setAttribute(name, value);
    }
  }
}

const blocks = (root: HTMLElement) => [...root.querySelectorAll<HTMLElement>('*')].filter((n) => !(n instanceof SVGElement));

/** Root normalisation: the content width, no height limits and, for a page, its own padding and header mark. */
export function normalizeCaptureRoot(root: HTMLElement, widthPx: number | null, thermal: boolean, log = new StyleLog()): StyleLog {
  const win = root.ownerDocument.defaultView;
  log.set(root, { ...(widthPx ? { width: `${widthPx}px` } : {}), 'min-height': '0', 'max-height': 'none', 'box-sizing': 'border-box' });
  if (thermal) return log;
  log.set(root, { padding: '3mm 6mm', 'margin-left': 'auto', 'margin-right': 'auto' });
  const first = [...root.children].find((c) => !(c instanceof HTMLStyleElement)) as HTMLElement | undefined;
  if (first) {
    log.mark(first, 'data-pdf-header', '1');
    log.set(first, { 'padding-top': '4px', 'margin-top': '0' });
  }
  // every style is read before any is written, so the page is styled once, not once per element
  const changes: Array<[HTMLElement, Record<string, string>]> = [];
  for (const el of blocks(root)) {
    const change: Record<string, string> = {};
    if (el.style.marginTop === 'auto' || el.classList.contains('mt-auto')) change['margin-top'] = '8px';
    if ((el.style.height === '100%' || el.classList.contains('h-full')) && el.closest('[data-footer="1"]') && el.querySelector('[data-qr="1"], img[alt*="QR"]')) change.height = 'auto';
    const parent = el.parentElement;
    if (win && parent && px(win.getComputedStyle(el).flexGrow) > 0 && /flex/.test(win.getComputedStyle(parent).display)) change['flex-grow'] = '0';
    if (Object.keys(change).length) changes.push([el, change]);
  }
  for (const [el, change] of changes) log.set(el, change);
  return log;
}

/** Signatures laid out for the page: positioned hosts as tall as the fitted picture, static ones as rows (keeping their alignment). */
export function normalizeSignatureLayoutForCapture(root: HTMLElement, log = new StyleLog()): StyleLog {
  for (const host of root.querySelectorAll<HTMLElement>('[data-signature-host]')) {
    const img = host.querySelector<HTMLImageElement>('img[data-signature]');
    const fitted = img?.getAttribute('data-signature-fitted')?.split('x').map(Number);
    const layoutW = Number(img?.getAttribute('data-layout-w')) || 280;
    const layoutH = Number(img?.getAttribute('data-layout-h')) || 88;
    if (host.getAttribute('data-signature-host') === 'positioned') {
      log.set(host, { width: '100%', height: `${(fitted?.[1] || layoutH) + 12}px` });
    } else {
      log.set(host, { display: 'flex', 'flex-direction': 'row' });
    }
    if (!img) continue;
    const size: Record<string, string> = fitted && fitted[0] > 0 && fitted[1] > 0
      ? { width: `${fitted[0]}px`, height: `${fitted[1]}px` }
      : { 'max-width': `${layoutW}px`, 'max-height': `${layoutH}px` };
    log.set(img, { ...size, opacity: '1', filter: 'none' });
  }
  return log;
}

/** A page longer than one sheet: the larger margins and paddings are brought down and table cells tightened. */
export function compactCaptureRoot(root: HTMLElement, log = new StyleLog()): StyleLog {
  const win = root.ownerDocument.defaultView;
  if (!win) return log;
  const changes: Array<[HTMLElement, Record<string, string>]> = [];
  for (const el of blocks(root)) {
    const cs = win.getComputedStyle(el);
    const change: Record<string, string> = {};
    // table cells get their 3 px from the style block's compacted rule
    const cell = el.tagName === 'TD' || el.tagName === 'TH';
    for (const side of cell ? [] : ['top', 'bottom'] as const) {
      if (px(cs.getPropertyValue(`margin-${side}`)) > 4) change[`margin-${side}`] = '4px';
    }
    for (const side of cell ? ['left', 'right'] as const : ['top', 'bottom', 'left', 'right'] as const) {
      if (px(cs.getPropertyValue(`padding-${side}`)) > 8) change[`padding-${side}`] = '8px';
    }
    if (Object.keys(change).length) changes.push([el, change]);
  }
  for (const [el, change] of changes) log.set(el, change);
  return log;
}

/** The "bold" and "freshteal" templates' generous spacing brought down to 1 rem. */
export function capTemplateSpacing(root: HTMLElement, log = new StyleLog()): StyleLog {
  const win = root.ownerDocument.defaultView;
  if (!win || !/^(bold|freshteal)$/.test(root.getAttribute('data-template-id') ?? '')) return log;
  const changes: Array<[HTMLElement, Record<string, string>]> = [];
  for (const el of blocks(root)) {
    const cs = win.getComputedStyle(el);
    const change: Record<string, string> = {};
    for (const prop of ['margin', 'padding']) {
      for (const side of ['top', 'bottom', 'left', 'right']) {
        if (px(cs.getPropertyValue(`${prop}-${side}`)) > 16) change[`${prop}-${side}`] = '1rem';
      }
    }
    if (Object.keys(change).length) changes.push([el, change]);
  }
  for (const [el, change] of changes) log.set(el, change);
  return log;
}

const R = `[${PDF_CAPTURE_ROOT_ATTR}]`;
/** Unlayered, so it wins over the utility classes; inline sizes set by the steps above still win over it. */
export const CAPTURE_CSS = [
  `${R}.invoice-template-root { padding: 3mm 6mm; max-height: none; min-height: 0; height: auto; }`,
  `${R} [data-qr="1"], ${R} img[alt*="QR"] { max-width: 85px; max-height: 85px; }`,
  `${R} img[data-signature] { max-height: 48px; object-fit: contain; }`,
  `${R}, ${R} * { break-before: auto !important; break-after: auto !important; page-break-before: auto !important; page-break-after: auto !important; }`,
  `${R} tr, ${R} [data-signatory="1"], ${R} .signature-block, ${R} .invoice-footer, ${R} [data-footer="1"], ${R} [data-handover="1"] { break-inside: avoid; page-break-inside: avoid; }`,
  `${R} td, ${R} th { padding-top: 4px; padding-bottom: 4px; }`,
  `${R}[data-pdf-compacted="1"] td, ${R}[data-pdf-compacted="1"] th { padding-top: 3px !important; padding-bottom: 3px !important; }`,
  `${R} .invoice-footer { margin-top: 8px; padding-top: 8px; }`,
].join('\n');
/** Only in the clone: the live app keeps its own blur while a page is captured. */
const NO_BLUR_CSS = '* { backdrop-filter: none !important; -webkit-backdrop-filter: none !important; }';

function addCaptureStyle(doc: Document, id = STYLE_ID, css = CAPTURE_CSS): HTMLStyleElement | null {
  if (doc.getElementById(id)) return null;
  const style = doc.createElement('style');
  style.id = id;
  style.textContent = css;
  (doc.head ?? doc.documentElement).appendChild(style);
  return style;
}

export interface CaptureLayoutOptions {
  /** The live page: its body and the containers outside the captured element are not touched. */
  live?: boolean;
  /** Content height to decide compaction by; the root's own when not given. */
  heightPx?: number;
}

/**
 * Lays the captured page out for its PDF and answers how to put the live copy back. A boxed template
 * lays itself out: it gets only the width and the unclipped root.
 */
export function applyCaptureLayout(doc: Document, element: HTMLElement | null, options: CaptureLayoutOptions = {}): () => void {
  const log = new StyleLog();
  if (isLeftAlone(doc)) return () => undefined;
  const root = findCaptureRoot(doc, element);
  if (!root) return () => undefined;
  const w = Number(root.getAttribute(PDF_CONTENT_WIDTH_ATTR));
  const widthPx = root.getAttribute(PDF_CONTENT_WIDTH_ATTR) && Number.isFinite(w) && w > 0 ? w : null;
  if (!options.live) {
    for (let n = root.parentElement; n && n !== doc.body && n !== doc.documentElement; n = n.parentElement) {
      log.set(n, { margin: '0 auto', padding: '0', border: '0', ...(widthPx ? { width: `${widthPx}px` } : {}) });
    }
    if (widthPx) for (const n of [doc.documentElement, doc.body]) if (n) log.set(n as HTMLElement, { width: `${widthPx}px` });
    addCaptureStyle(doc, `${STYLE_ID}-blur`, NO_BLUR_CSS);
  }
  // the clone of a page laid out live already carries every change below
  if (root.getAttribute(LAID_OUT_ATTR) === '1') return () => log.undo();
  log.set(root, { transform: 'none', overflow: 'visible', 'max-height': 'none' });
  const templateId = root.getAttribute('data-template-id') ?? '';
  const thermal = root.matches(THERMAL_ROOT);
  // other documents (reports, vouchers, labels) keep their own layout
  if (/^trovaty[1-5]$/i.test(templateId) || !(thermal || root.matches('.invoice-template-root'))) return () => log.undo();
  log.mark(root, LAID_OUT_ATTR, '1');
  // the style block goes first so that compaction reads the sizes the page will be drawn with
  const style = addCaptureStyle(doc);
  normalizeCaptureRoot(root, widthPx, thermal, log);
  normalizeSignatureLayoutForCapture(root, log);
  const height = options.heightPx ?? root.scrollHeight;
  if (!thermal && height > COMPACT_ABOVE_PX) {
    log.mark(root, 'data-pdf-compacted', '1');
    compactCaptureRoot(root, log);
  }
  capTemplateSpacing(root, log);
  return () => {
    log.undo();
    style?.remove();
  };
}

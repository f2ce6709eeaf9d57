// Page elements into PDF files: the page-to-canvas renderer draws the element once, and the canvas
// is cut into pages at the places the paging rules allow, each page one JPEG in jsPDF.
import type { jsPDF } from 'jspdf';
import { applyCaptureLayout } from './captureLayout';
import { headRepeatedAt, planPageCuts, type AvoidRange, type RepeatedHead } from './paging';

export const DEFAULT_AVOID = ['tr', 'thead', 'tfoot', '.invoice-item-row', '[data-signatory="1"]', '.signature-block', '.invoice-footer', '[data-footer="1"]', '[data-handover="1"]'];

export interface PdfOptions {
  filename?: string;
  /** Millimetres (or the unit's), one for all sides or [top, left, bottom, right]. */
  margin?: number | [number, number, number, number];
  imageQuality?: number;
  scale?: number;
  format?: 'a4' | [number, number];
  orientation?: 'portrait' | 'landscape';
  unit?: 'mm' | 'in';
  /** Elements never cut across pages; false pages without rules, 'one-page' draws a single page sized to the content. */
  avoid?: string[] | false;
  onePage?: boolean;
  onclone?: (doc: Document, element: HTMLElement) => void;
}

/**
 * What every PDF's clone gets before it is drawn: the layout of captureLayout.ts, which renderPdf has
 * already given the live copy before measuring it, so the clone draws what was measured.
 */
export function buildOnCloneHandler(): (doc: Document, element: HTMLElement) => void {
  return (doc, element) => { applyCaptureLayout(doc, element); };
}

/** Fonts, then every image of the element, each given a bounded wait. */
export async function waitForAssets(el: HTMLElement, imageTimeoutMs = 500): Promise<void> {
  if (typeof document !== 'undefined' && document.fonts?.load) {
    // A face the page has not used yet loads only when asked; ask for the shipped ones with the element's text.
    const text = (el.textContent ?? '').slice(0, 4000) || 'a';
    await Promise.all(['Noto Sans', 'Noto Sans Devanagari', 'Noto Sans Kannada'].flatMap((f) => [400, 700].map((w) =>
      document.fonts.load(`${w} 12px "${f}"`, text).catch(() => []))));
    await document.fonts.ready;
  }
  const images = [...el.querySelectorAll('img')].filter((img) => !img.complete);
  await Promise.all(images.map((img) => new Promise<void>((resolve) => {
    const done = () => resolve();
    img.addEventListener('load', done, { once: true });
    img.addEventListener('error', done, { once: true });
    setTimeout(done, imageTimeoutMs);
  })));
}

/** Every table head of the page with its table's extent, in CSS pixels from the page top. */
function tableHeads(el: HTMLElement): RepeatedHead[] {
  const top = el.getBoundingClientRect().top;
  return [...el.querySelectorAll('thead')].map((head) => {
    const h = head.getBoundingClientRect();
    const t = (head.closest('table') ?? head).getBoundingClientRect();
    return { tableTop: t.top - top, headTop: h.top - top, headBottom: h.bottom - top, tableBottom: t.bottom - top };
  }).filter((h) => h.headBottom > h.headTop);
}

function avoidRanges(el: HTMLElement, selectors: string[]): AvoidRange[] {
  const top = el.getBoundingClientRect().top;
  return selectors.length === 0 ? [] : [...el.querySelectorAll(selectors.join(','))].map((n) => {
    const r = n.getBoundingClientRect();
    return { top: r.top - top, bottom: r.bottom - top };
  });
}

/** Fonts and images awaited, then the capture layout put on the live element while `work` measures and draws it. */
async function withCaptureLayout<T>(el: HTMLElement, work: () => Promise<T>): Promise<T> {
  await waitForAssets(el);
  // laid out first, then measured: cuts and sizes are taken on the layout the picture is drawn with
  const undoLayout = applyCaptureLayout(document, el, { live: true });
  try {
    return await work();
  } finally {
    undoLayout();
  }
}

async function drawCanvas(el: HTMLElement, options: Pick<PdfOptions, 'scale' | 'onclone'>): Promise<{ canvas: HTMLCanvasElement; widthPx: number; heightPx: number }> {
  const widthPx = el.scrollWidth || el.getBoundingClientRect().width;
  const heightPx = Math.max(el.scrollHeight, el.getBoundingClientRect().height);
  // the drawing library comes with the first document, not with the screens that offer one
  const { default: html2canvas } = await import('html2canvas-pro');
  const canvas = await html2canvas(el, {
    scale: options.scale ?? 2, useCORS: true, backgroundColor: '#ffffff', logging: false, width: widthPx, height: heightPx, windowWidth: Math.max(widthPx, 1024),
    onclone: (d: Document, e: HTMLElement) => { buildOnCloneHandler()(d, e); options.onclone?.(d, e); },
  });
  return { canvas, widthPx, heightPx };
}

/**
 * The element drawn once on a canvas, after its fonts and images, through the shared clone rules.
 * No PDF page layout is put on it: a printed picture keeps the element's own width to the dot.
 */
export async function renderCanvas(el: HTMLElement, options: Pick<PdfOptions, 'scale' | 'onclone'> = {}): Promise<{ canvas: HTMLCanvasElement; widthPx: number; heightPx: number }> {
  await waitForAssets(el);
  return drawCanvas(el, options);
}

export function renderPdf(el: HTMLElement, options: PdfOptions = {}): Promise<jsPDF> {
  return withCaptureLayout(el, () => drawPages(el, options));
}

async function drawPages(el: HTMLElement, options: PdfOptions): Promise<jsPDF> {
  const unit = options.unit ?? 'mm';
  const [mt, ml, mb, mr] = Array.isArray(options.margin) ? options.margin : Array(4).fill(options.margin ?? 0);
  const scale = options.scale ?? 2;
  const [{ canvas, widthPx, heightPx }, { jsPDF }] = await Promise.all([drawCanvas(el, options), import('jspdf')]);
  const format = options.format ?? 'a4';
  const orientation = options.orientation ?? 'portrait';
  const pageFormat: [number, number] | string = options.onePage && Array.isArray(format) ? format : format;
  const pdf = new jsPDF({ unit, format: pageFormat, orientation, compress: true });
  const pageW = pdf.internal.pageSize.getWidth();
  const pageH = pdf.internal.pageSize.getHeight();
  const contentW = pageW - ml - mr;
  const unitsPerPx = contentW / widthPx;
  const pageContentPx = (pageH - mt - mb) / unitsPerPx;
  const quality = options.imageQuality ?? 0.95;
  const heads = options.onePage || options.avoid === false ? [] : tableHeads(el);
  const cuts = options.onePage ? [heightPx]
    : planPageCuts(heightPx, pageContentPx, options.avoid === false ? [] : avoidRanges(el, options.avoid ?? DEFAULT_AVOID), heads);
  let start = 0;
  cuts.forEach((end, i) => {
    // a page that continues a table starts with that table's head again
    const head = i > 0 ? headRepeatedAt(start, heads) : null;
    const headPx = head && head.headBottom - head.headTop < pageContentPx / 2 ? head.headBottom - head.headTop : 0;
    const slice = document.createElement('canvas');
    slice.width = canvas.width;
    slice.height = Math.max(1, Math.round((headPx + end - start) * scale));
    const ctx = slice.getContext('2d')!;
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, slice.width, slice.height);
    const headRows = Math.round(headPx * scale);
    if (head && headRows > 0) ctx.drawImage(canvas, 0, Math.round(head.headTop * scale), canvas.width, headRows, 0, 0, slice.width, headRows);
    ctx.drawImage(canvas, 0, Math.round(start * scale), canvas.width, slice.height - headRows, 0, headRows, slice.width, slice.height - headRows);
    if (i > 0) pdf.addPage(pageFormat, orientation);
    pdf.addImage(slice.toDataURL('image/jpeg', quality), 'JPEG', ml, mt, contentW, (headPx + end - start) * unitsPerPx, undefined, 'FAST');
    start = end;
  });
  return pdf;
}

/** The same, answered as the PDF's bytes. */
export async function generatePdfBlob(el: HTMLElement, options: PdfOptions = {}): Promise<Blob> {
  return (await renderPdf(el, options)).output('blob');
}

export async function generatePdf(el: HTMLElement, options: PdfOptions = {}): Promise<void> {
  (await renderPdf(el, options)).save(options.filename ?? 'document.pdf');
}

export function usePdfGenerator() {
  return { generatePdf, generateBlob: generatePdfBlob };
}

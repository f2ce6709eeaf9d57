// Text for the app's PDFs. The built-in Helvetica covers Latin-1 only, and jsPDF cannot shape
// Devanagari or Kannada even with an embedded font, so such runs are drawn by the browser's canvas
// in the packaged Noto faces and placed as a picture at the text's own position and size. Latin
// stays real text, so the PDF remains searchable and small.
import type { jsPDF } from 'jspdf';
import { LABEL_FONT_FAMILIES, ensureLabelFonts } from '../languages/textBitmap';
import { allLatin, latinFallback, splitRuns } from './pdfRuns';

type Align = 'left' | 'right' | 'center';
export interface PdfTextOptions {
  align?: Align;
}

const PX_PER_MM = 300 / 25.4; // 300 dpi: sharp on paper, a few kB a picture
const PT_TO_MM = 25.4 / 72;
// the box around a run, in font sizes: room above for matras, below for conjuncts
const ABOVE = 1.1;
const BELOW = 0.45;

let measureCtx: CanvasRenderingContext2D | null | undefined;
function canvas2d(w = 1, h = 1): CanvasRenderingContext2D | null {
  try {
    if (typeof document === 'undefined') return null;
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c.getContext('2d');
  } catch {
    return null;
  }
}
const measurer = () => (measureCtx === undefined ? (measureCtx = canvas2d()) : measureCtx);

/** Loads the packaged faces before a PDF is drawn; without them the PDF still comes out. */
export async function pdfFontsReady(): Promise<void> {
  try {
    await ensureLabelFonts();
  } catch {
    // the canvas falls back to the system's faces
  }
}

function cssFont(doc: jsPDF, px: number): string {
  const style = String(doc.getFont().fontStyle || 'normal');
  const weight = /bold/.test(style) ? 700 : 400;
  const italic = /italic|oblique/.test(style) ? 'italic ' : '';
  return `${italic}${weight} ${px}px ${LABEL_FONT_FAMILIES}`;
}

const fontMm = (doc: jsPDF) => doc.getFontSize() * PT_TO_MM;

// getTextWidth counts kerning pairs that text() does not apply, so pieces set side by side would overlap
const latinWidth = (doc: jsPDF, s: string) =>
  (doc.getStringUnitWidth(s, { doKerning: false } as never) * doc.getFontSize()) / doc.internal.scaleFactor;

function pictureWidthMm(doc: jsPDF, s: string): number | null {
  const ctx = measurer();
  if (!ctx) return null;
  const px = fontMm(doc) * PX_PER_MM;
  ctx.font = cssFont(doc, px);
  return ctx.measureText(s).width / PX_PER_MM;
}

/** The drawn width of a line in mm, pictures included. */
export function pdfTextWidth(doc: jsPDF, s: string): number {
  if (allLatin(s)) return doc.getTextWidth(s);
  if (!measurer()) return doc.getTextWidth(latinFallback(s));
  return splitRuns(s).reduce((w, r) => w + (r.latin ? latinWidth(doc, r.text) : pictureWidthMm(doc, r.text) ?? 0), 0);
}

function drawPicture(doc: jsPDF, s: string, x: number, y: number): number {
  const size = fontMm(doc);
  const px = size * PX_PER_MM;
  const widthMm = pictureWidthMm(doc, s) ?? 0;
  const w = Math.max(1, Math.ceil(widthMm * PX_PER_MM) + 2);
  const h = Math.max(1, Math.ceil((ABOVE + BELOW) * px));
  const ctx = canvas2d(w, h);
  if (!ctx || widthMm <= 0) return widthMm;
  ctx.font = cssFont(doc, px);
  ctx.fillStyle = doc.getTextColor();
  ctx.textBaseline = 'alphabetic';
  ctx.fillText(s, 1, Math.round(ABOVE * px));
  // the same words in the same style are stored once
  const alias = `t:${ctx.font}:${ctx.fillStyle}:${s}`;
  doc.addImage(ctx.canvas.toDataURL('image/png'), 'PNG', x - 1 / PX_PER_MM, y - ABOVE * size, w / PX_PER_MM, h / PX_PER_MM, alias, 'FAST');
  return widthMm;
}

function drawLine(doc: jsPDF, s: string, x: number, y: number, align: Align): void {
  if (allLatin(s)) {
    doc.text(s, x, y, { align });
    return;
  }
  if (!measurer()) {
    doc.text(latinFallback(s), x, y, { align });
    return;
  }
  const width = pdfTextWidth(doc, s);
  let at = align === 'right' ? x - width : align === 'center' ? x - width / 2 : x;
  for (const r of splitRuns(s)) {
    if (r.latin) {
      doc.text(r.text, at, y);
      at += latinWidth(doc, r.text);
    } else {
      at += drawPicture(doc, r.text, at, y);
    }
  }
}

/** Draws a line (or lines, one below another) at a baseline, as doc.text does. */
export function pdfText(doc: jsPDF, text: string | readonly string[], x: number, y: number, options: PdfTextOptions = {}): void {
  const lines = typeof text === 'string' ? text.split('\n') : text;
  const step = fontMm(doc) * doc.getLineHeightFactor();
  lines.forEach((l, i) => drawLine(doc, l, x, y + i * step, options.align ?? 'left'));
}

/** Breaks text into lines no wider than maxWidth mm, at spaces where it can. */
export function pdfSplit(doc: jsPDF, text: string, maxWidth: number): string[] {
  if (allLatin(text) || !measurer()) return doc.splitTextToSize(allLatin(text) ? text : latinFallback(text), maxWidth) as string[];
  const out: string[] = [];
  for (const para of text.split('\n')) {
    let line = '';
    for (const word of para.split(' ')) {
      const next = line ? `${line} ${word}` : word;
      if (line && pdfTextWidth(doc, next) > maxWidth) {
        out.push(line);
        line = word;
      } else line = next;
    }
    out.push(line);
  }
  return out;
}

/** Cuts a line to fit maxWidth mm, ending it with "." when cut. */
export function pdfFit(doc: jsPDF, text: string, maxWidth: number): string {
  let chars = Array.from(text);
  let s = text;
  while (chars.length > 1 && pdfTextWidth(doc, s) > maxWidth) {
    chars = chars.slice(0, s === text ? -2 : -1);
    s = `${chars.join('')}.`;
  }
  return s;
}

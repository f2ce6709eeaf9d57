// The ESC/POS byte stream of one print job, built call by call. Each call appends one chunk; build()
// copies them once into one array. No I/O: a transport sends the result.
import { columnsForPaper, normalizePaperWidth, type PaperWidth } from '../paperWidth';
import type { RasterImage } from '../raster/rasterImage';
import { CODE_PAGES, canEncode, encodeAscii, encodeText, type CodePageId } from './textEncoding';

export const ESC = 0x1b;
export const GS = 0x1d;
export const LF = 0x0a;

export type Align = 'left' | 'center' | 'right';
export type SizeMode = 'normal' | 'double-width' | 'double-height' | 'double';

const SIZE_BYTES: Record<SizeMode, number> = { normal: 0x00, 'double-width': 0x20, 'double-height': 0x10, double: 0x30 };

export interface LineStyle {
  cols: number;
  paper: PaperWidth;
  align: Align;
  bold: boolean;
  /** ESC ! bits in effect: 0x10 double height, 0x20 double width, 0x08 emphasis */
  mode: number;
}

/**
 * Draws a line the code page cannot show (Devanagari, Kannada, symbols) as a one-bit image as wide
 * as the paper, laid out on the character grid so columns still line up. None when it cannot draw.
 */
export type LineRenderer = (text: string, style: LineStyle) => RasterImage | null;

export interface EscPosOptions {
  /** the printer's code page; text outside it is drawn with renderLine or written as "?" */
  codePage?: CodePageId;
  renderLine?: LineRenderer | null;
}

const LF_ONLY = Uint8Array.of(LF);
const EMPTY = new Uint8Array(0);

export class EscPosBuilder {
  readonly cols: number;
  readonly paper: PaperWidth;
  readonly codePage: CodePageId;
  private readonly renderLine: LineRenderer | null;
  private readonly chunks: Uint8Array[] = [];
  private total = 0;
  // what the printer is set to, as far as this job knows (null: not known, select before use)
  private selectedPage: number | null = null;
  private style = { align: 'left' as Align, bold: false, mode: 0 };

  constructor(paperWidth: unknown = '80mm', options: EscPosOptions = {}) {
    this.paper = normalizePaperWidth(paperWidth);
    this.cols = columnsForPaper(this.paper);
    this.codePage = options.codePage ?? 'cp437';
    this.renderLine = options.renderLine ?? null;
  }

  /** Appends bytes as they are (commands the named calls do not cover). */
  raw(bytes: ArrayLike<number>): this {
    const chunk = bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes);
    if (chunk.length) {
      this.chunks.push(chunk);
      this.total += chunk.length;
    }
    return this;
  }

  init(): this {
    this.selectedPage = null;
    this.style = { align: 'left', bold: false, mode: 0 };
    return this.raw([ESC, 0x40]);
  }

  align(where: Align | string): this {
    const n = where === 'center' ? 1 : where === 'right' ? 2 : 0;
    this.style.align = n === 1 ? 'center' : n === 2 ? 'right' : 'left';
    return this.raw([ESC, 0x61, n]);
  }

  size(mode: SizeMode | string): this {
    const n = SIZE_BYTES[mode as SizeMode] ?? 0;
    return this.printMode(n);
  }

  /** ESC ! n with the caller's own bits (emphasis 0x08, double height 0x10, double width 0x20). */
  printMode(n: number): this {
    this.style.mode = n & 0xff;
    return this.raw([ESC, 0x21, n & 0xff]);
  }

  bold(on = true): this {
    this.style.bold = !!on;
    return this.raw([ESC, 0x45, on ? 1 : 0]);
  }

  underline(on = true): this {
    return this.raw([ESC, 0x2d, on ? 1 : 0]);
  }

  text(value: unknown): this {
    const s = value == null ? '' : String(value);
    if (s) this.writeText(s, false);
    return this;
  }

  line(value: unknown = ''): this {
    const s = value == null ? '' : String(value);
    if (!s) return this.raw(LF_ONLY);
    this.writeText(s, true);
    return this;
  }

  feed(count = 1): this {
    const n = Math.max(0, Math.floor(Number(count) || 0));
    return n ? this.raw(new Uint8Array(n).fill(LF)) : this;
  }

  separator(char = '-'): this {
    return this.line((char || '-').repeat(this.cols));
  }

  doubleSeparator(): this {
    return this.line('='.repeat(this.cols));
  }

  columns(left: unknown, right: unknown): this {
    const l = String(left ?? '');
    const r = String(right ?? '');
    const gap = this.cols - l.length - r.length;
    if (gap >= 1) return this.line(l + ' '.repeat(gap) + r);
    return this.line(l).align('right').line(r).align('left');
  }

  threeColumns(name: unknown, middle: unknown, right: unknown): this {
    const n = String(name ?? '').trim();
    const m = String(middle ?? '').trim();
    const r = String(right ?? '').trim();
    const rw = Math.max(r.length, 9);
    const mw = Math.max(m.length, 5);
    const nw = this.cols - (mw + 1 + rw);
    const nameCol = n.length > nw ? n.slice(0, Math.max(0, nw - 1)) + ' ' : n.padEnd(nw);
    return this.line(nameCol + centre(m, mw) + ' ' + r.padStart(rw));
  }

  fourColumns(name: unknown, qty: unknown, rate: unknown, amount: unknown): this {
    const n = String(name ?? '').trim();
    const q = String(qty ?? '').trim();
    const rt = String(rate ?? '').trim();
    const a = String(amount ?? '').trim();
    const aw = Math.max(a.length, 7);
    const rw = Math.max(rt.length, 6);
    const qw = Math.max(q.length, 4);
    const nw = Math.max(0, this.cols - (qw + 1 + rw + 1 + aw));
    const nameCol = n.length > nw ? n.slice(0, nw) : n.padEnd(nw);
    return this.line(nameCol + centre(q, qw) + ' ' + rt.padStart(rw) + ' ' + a.padStart(aw));
  }

  qrCode(data: unknown, moduleSize = 6): this {
    const s = data == null ? '' : String(data);
    if (!s) return this;
    const bytes = new TextEncoder().encode(s);
    const len = bytes.length + 3;
    const out = new Uint8Array(9 + 8 + 8 + 8 + bytes.length + 8);
    out.set([GS, 0x28, 0x6b, 0x04, 0x00, 0x31, 0x41, 0x32, 0x00], 0);
    out.set([GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x43, moduleSize & 0xff], 9);
    out.set([GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x45, 0x31], 17);
    out.set([GS, 0x28, 0x6b, len & 0xff, (len >> 8) & 0xff, 0x31, 0x50, 0x30], 25);
    out.set(bytes, 33);
    out.set([GS, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x51, 0x30], 33 + bytes.length);
    return this.raw(out);
  }

  /**
   * CODE128 (code set B) with its digits printed below: height 60 dots, module 2 dots. The value is
   * limited to printable ASCII; anything else would change the symbol, so it is left out.
   */
  barcode(value: unknown, options: { height?: number; module?: number; digits?: boolean } = {}): this {
    const data = String(value ?? '').replace(/[^\x20-\x7e]/g, '').slice(0, 40);
    if (!data) return this;
    const h = clampInt(options.height ?? 60, 1, 255);
    const w = clampInt(options.module ?? 2, 1, 6);
    const body = encodeAscii('{B' + data);
    const out = new Uint8Array(13 + body.length);
    out.set([GS, 0x68, h, GS, 0x77, w, GS, 0x48, options.digits === false ? 0 : 2, GS, 0x6b, 73, body.length], 0);
    out.set(body, 13);
    return this.raw(out);
  }

  raster(bitmap: ArrayLike<number> | null | undefined, widthBytes: number, height: number): this {
    if (!bitmap || !bitmap.length || !widthBytes || !height) return this;
    const header = Uint8Array.of(GS, 0x76, 0x30, 0x00, widthBytes & 0xff, (widthBytes >> 8) & 0xff, height & 0xff, (height >> 8) & 0xff);
    const out = new Uint8Array(header.length + bitmap.length);
    out.set(header, 0);
    out.set(bitmap instanceof Uint8Array ? bitmap : Uint8Array.from(bitmap), header.length);
    return this.raw(out);
  }

  image(img: RasterImage | null | undefined): this {
    return img ? this.raster(img.raster, img.widthBytes, img.height) : this;
  }

  cut(): this {
    return this.raw([LF, LF, LF, GS, 0x56, 0x00]);
  }

  partialCut(): this {
    return this.raw([LF, LF, LF, GS, 0x56, 0x01]);
  }

  openDrawer(): this {
    return this.raw([ESC, 0x70, 0x00, 0x19, 0xfa]);
  }

  build(): Uint8Array {
    const out = new Uint8Array(this.total);
    let at = 0;
    for (const c of this.chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out;
  }

  private writeText(s: string, endLine: boolean): void {
    if (this.renderLine && !canEncode(s, this.codePage)) {
      const img = this.renderLine(s, { cols: this.cols, paper: this.paper, align: this.style.align, bold: this.style.bold, mode: this.style.mode });
      if (img && img.height > 0) {
        // the image sits on the left edge; it carries the line's own alignment
        const align = this.style.align;
        if (align !== 'left') this.raw([ESC, 0x61, 0]);
        this.image(img);
        if (align !== 'left') this.raw([ESC, 0x61, align === 'center' ? 1 : 2]);
        return;
      }
    }
    const enc = encodeText(s, this.codePage);
    if (enc.needsPage) this.selectPage();
    this.raw(enc.bytes.length ? enc.bytes : EMPTY);
    if (endLine) this.raw(LF_ONLY);
  }

  private selectPage(): void {
    const n = codePageNumber(this.codePage);
    if (this.selectedPage === n) return;
    this.selectedPage = n;
    this.raw([ESC, 0x74, n]);
  }
}

function codePageNumber(id: CodePageId): number {
  return CODE_PAGES[id].escPos;
}

/** Centred in width, the smaller half of the padding on the left. */
export function centre(text: string, width: number): string {
  const pad = Math.max(0, width - text.length);
  const left = Math.floor(pad / 2);
  return ' '.repeat(left) + text + ' '.repeat(pad - left);
}

function clampInt(v: number, lo: number, hi: number): number {
  const n = Math.round(Number(v));
  return Number.isFinite(n) ? Math.min(hi, Math.max(lo, n)) : lo;
}

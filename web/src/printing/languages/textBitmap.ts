// Label text as a one-bit bitmap, so a TSPL printer prints any script the app writes. Drawn with
// the app's own packaged fonts on a canvas; without a canvas, printable ASCII in a dot font.
import { PrintError } from '../printError';
import { glyphColumns } from './dotFont';

export interface TextBitmap {
  widthDots: number;
  heightDots: number;
  widthBytes: number;
  /** packed rows, most significant bit leftmost, 1 black */
  bytes: Uint8Array;
  hex: string;
}

export const LABEL_FONT_FAMILIES = '"Noto Sans", "Noto Sans Devanagari", "Noto Sans Kannada", sans-serif';
const FONT_SAMPLES: [string, string][] = [
  ['Noto Sans', 'Aa₹'],
  ['Noto Sans Devanagari', 'कख'],
  ['Noto Sans Kannada', 'ಕಖ'],
];

let fontsReady: Promise<void> | null = null;

/** Loads the packaged faces once; a failed load is retried on the next call. */
export function ensureLabelFonts(): Promise<void> {
  if (typeof document === 'undefined' || !document.fonts) return Promise.resolve();
  if (!fontsReady) {
    fontsReady = (async () => {
      const loads: Promise<FontFace[]>[] = [];
      for (const [family, sample] of FONT_SAMPLES)
        for (const weight of [400, 700]) loads.push(document.fonts.load(`${weight} 24px "${family}"`, sample));
      const faces = await Promise.all(loads);
      if (faces.some((f) => f.length === 0)) throw new Error('font faces missing');
    })().catch((err) => {
      fontsReady = null;
      throw new PrintError('TEXT_RENDERING', 'The bundled label fonts could not be loaded. Reopen or update the app.', err);
    });
  }
  return fontsReady;
}

const clampHeight = (mm: number) => Math.min(12, Math.max(1.5, Number(mm) || 2.5));

type Canvas2D = { canvas: { width: number; height: number }; ctx: CanvasRenderingContext2D };

function newCanvas(w: number, h: number): Canvas2D | null {
  try {
    if (typeof OffscreenCanvas !== 'undefined') {
      const c = new OffscreenCanvas(w, h);
      const ctx = c.getContext('2d') as unknown as CanvasRenderingContext2D | null;
      if (ctx) return { canvas: c, ctx };
    }
    if (typeof document !== 'undefined') {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const ctx = c.getContext('2d');
      if (ctx) return { canvas: c, ctx };
    }
  } catch {
    return null;
  }
  return null;
}

export function hasCanvas(): boolean {
  return newCanvas(1, 1) !== null;
}

export function packBits(dots: Uint8Array, width: number, height: number): TextBitmap {
  const widthBytes = Math.ceil(width / 8);
  const bytes = new Uint8Array(widthBytes * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) if (dots[y * width + x]) bytes[y * widthBytes + (x >> 3)] |= 0x80 >> (x & 7);
  let hex = '';
  for (const b of bytes) hex += b.toString(16).padStart(2, '0').toUpperCase();
  return { widthDots: width, heightDots: height, widthBytes, bytes, hex };
}

export function renderTextBitmap(text: unknown, heightMm: number, dpi = 203, bold = false, italic = false, maxWidthMm?: number): TextBitmap | null {
  const s = String(text ?? '');
  if (!s.trim()) return null;
  const H = Math.max(8, Math.round((clampHeight(heightMm) * dpi) / 25.4));
  const maxW = maxWidthMm && maxWidthMm > 0 ? Math.max(8, Math.round((maxWidthMm * dpi) / 25.4)) : Infinity;
  if (hasCanvas()) return canvasText(s, H, bold, italic, maxW);
  return dotFontText(s, H, bold, italic, maxW);
}

function canvasText(s: string, H: number, bold: boolean, italic: boolean, maxW: number): TextBitmap {
  const probe = newCanvas(8, 8)!;
  const font = (px: number) => `${italic ? 'italic ' : ''}${bold ? 700 : 400} ${px}px ${LABEL_FONT_FAMILIES}`;
  probe.ctx.font = font(100);
  const m = probe.ctx.measureText(s);
  const ascent100 = m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || 80;
  const descent100 = m.fontBoundingBoxDescent || m.actualBoundingBoxDescent || 20;
  const px = Math.max(1, ((H - 1) * 100) / (ascent100 + descent100));
  probe.ctx.font = font(px);
  const mm = probe.ctx.measureText(s);
  const left = Math.max(0, mm.actualBoundingBoxLeft || 0);
  const ascent = (ascent100 * px) / 100;
  const width = Math.max(8, Math.min(maxW, Math.ceil(left + Math.max(mm.width, mm.actualBoundingBoxRight || 0) + 2)));
  const S = 4;
  const big = newCanvas(width * S, H * S)!;
  big.ctx.fillStyle = '#fff';
  big.ctx.fillRect(0, 0, width * S, H * S);
  big.ctx.fillStyle = '#000';
  big.ctx.font = font(px * S);
  big.ctx.textBaseline = 'alphabetic';
  big.ctx.fillText(s, (1 + left) * S, (0.5 + ascent) * S);
  const data = big.ctx.getImageData(0, 0, width * S, H * S).data;
  const dots = new Uint8Array(width * H);
  const need = 0.35 * 16 * 255;
  for (let y = 0; y < H; y++)
    for (let x = 0; x < width; x++) {
      let dark = 0;
      for (let sy = 0; sy < S; sy++)
        for (let sx = 0; sx < S; sx++) {
          const i = ((y * S + sy) * width * S + x * S + sx) * 4;
          dark += 255 - (data[i] * 0.299 + data[i + 1] * 0.587 + data[i + 2] * 0.114);
        }
      if (dark >= need) dots[y * width + x] = 1;
    }
  // close one-dot gaps so thin strokes survive the head
  const filled = dots.slice();
  for (let y = 0; y < H; y++)
    for (let x = 0; x < width; x++) {
      if (dots[y * width + x]) continue;
      const lr = x > 0 && x < width - 1 && dots[y * width + x - 1] && dots[y * width + x + 1];
      const ud = y > 0 && y < H - 1 && dots[(y - 1) * width + x] && dots[(y + 1) * width + x];
      if (lr || ud) filled[y * width + x] = 1;
    }
  return packBits(filled, width, H);
}

function dotFontText(s: string, H: number, bold: boolean, italic: boolean, maxW: number): TextBitmap {
  if (/[^\x20-\x7e]/.test(s)) throw new PrintError('TEXT_RENDERING', 'A canvas with the required font is needed for this text.');
  const advance = Math.max(1, Math.round(H * 0.62)) + (bold ? 1 : 0);
  const width = Math.max(8, Math.min(maxW, 2 + advance * s.length));
  const bw = Math.max(1, Math.floor(advance / 6));
  const bh = Math.max(1, Math.floor(H / 8));
  const top = Math.max(0, Math.floor((H - 7 * bh) / 2));
  const slant = italic ? Math.floor(H / 8) : 0;
  const dots = new Uint8Array(width * H);
  const set = (x: number, y: number) => {
    if (x >= 0 && x < width && y >= 0 && y < H) dots[y * width + x] = 1;
  };
  for (let i = 0; i < s.length; i++) {
    const cols = glyphColumns(s[i]);
    const x0 = 1 + i * advance;
    for (let c = 0; c < 5; c++)
      for (let r = 0; r < 7; r++) {
        if (!((cols[c] >> r) & 1)) continue;
        const shift = slant ? Math.round(((6 - r) / 6) * slant) : 0;
        for (let dy = 0; dy < bh; dy++)
          for (let dx = 0; dx < bw + (bold ? 1 : 0); dx++) set(x0 + c * bw + dx + shift, top + r * bh + dy);
      }
  }
  return packBits(dots, width, H);
}

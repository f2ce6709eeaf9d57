// Pictures drawn on a canvas (logo, signatures, a whole receipt) as packed rasters for roll
// printers, and tall images sent in bands. Every operation answers null rather than fail: the
// receipt then prints without that picture.
import { EscPosBuilder } from '../escpos/builder';
import { dotsForPaper, normalizePaperWidth } from '../paperWidth';
import { rgbaToRaster, type MonoOptions } from './mono';
import type { RasterImage } from './rasterImage';

type AnyCanvas = HTMLCanvasElement | OffscreenCanvas;

function makeCanvas(w: number, h: number): AnyCanvas | null {
  try {
    if (typeof document !== 'undefined') {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    }
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
  } catch {
    return null;
  }
  return null;
}

const ctx2d = (c: AnyCanvas) => c.getContext('2d') as CanvasRenderingContext2D | null;

export function padCanvasToByteWidth(canvas: AnyCanvas): AnyCanvas {
  if (canvas.width % 8 === 0) return canvas;
  const out = makeCanvas(Math.ceil(canvas.width / 8) * 8, canvas.height);
  const ctx = out && ctx2d(out);
  if (!out || !ctx) return canvas;
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, out.width, out.height);
  ctx.drawImage(canvas as CanvasImageSource, 0, 0);
  return out;
}

export function canvasToRaster(canvas: AnyCanvas, options: MonoOptions = {}): RasterImage {
  const ctx = ctx2d(canvas)!;
  const data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
  return rgbaToRaster(data, canvas.width, canvas.height, options);
}

export function loadImage(src: string): Promise<HTMLImageElement | null> {
  return new Promise((resolve) => {
    if (typeof Image === 'undefined') return resolve(null);
    const img = new Image();
    img.crossOrigin = 'anonymous';
    img.onload = () => resolve(img.naturalWidth && img.naturalHeight ? img : null);
    img.onerror = () => resolve(null);
    img.src = src;
  });
}

/** Turns a web address into its cached copy; the offline picture cache plugs in here. */
export type ImageSourceResolver = (src: string) => Promise<string | null>;
let resolveSource: ImageSourceResolver = async (src) => src || null;
export function setImageSourceResolver(fn: ImageSourceResolver): void {
  resolveSource = fn;
}

function drawOnWhite(img: CanvasImageSource, w: number, h: number): AnyCanvas | null {
  const c = makeCanvas(w, h);
  const ctx = c && ctx2d(c);
  if (!c || !ctx) return null;
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, w, h);
  ctx.drawImage(img, 0, 0, w, h);
  return c;
}

export async function rasterizeLogo(
  source: string | null | undefined,
  paperWidth: unknown = '80mm',
  maxHeight = 160,
  options: { dither?: boolean; widthRatio?: number } = {},
): Promise<RasterImage | null> {
  try {
    if (!source || typeof document === 'undefined') return null;
    const src = await resolveSource(source);
    if (!src) return null;
    const paperDots = dotsForPaper(paperWidth);
    const target = Math.round(paperDots * (options.widthRatio ?? 0.6));
    const img = await loadImage(src);
    if (!img) return null;
    const scale = Math.min(target / img.naturalWidth, maxHeight / img.naturalHeight, 1);
    const canvas = drawOnWhite(img, Math.max(8, Math.round(img.naturalWidth * scale)), Math.max(8, Math.round(img.naturalHeight * scale)));
    if (!canvas) return null;
    const r = canvasToRaster(padCanvasToByteWidth(canvas), options.dither ? { dither: true } : { sharp: true, threshold: 160, contrast: 1.25 });
    return { ...r, imageWidthDots: r.widthBytes * 8, paperDots };
  } catch {
    return null;
  }
}

/** Bounding box of the ink (non-white, visible pixels) of an image, or null when it has none. */
function inkBox(img: HTMLImageElement): { x: number; y: number; w: number; h: number } | null {
  const c = drawOnWhite(img, img.naturalWidth, img.naturalHeight);
  const ctx = c && ctx2d(c);
  if (!c || !ctx) return null;
  const d = ctx.getImageData(0, 0, c.width, c.height).data;
  let x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
  for (let y = 0; y < c.height; y++)
    for (let x = 0; x < c.width; x++) {
      const i = (y * c.width + x) * 4;
      if ((d[i] + d[i + 1] + d[i + 2]) / 3 < 200) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
    }
  return x1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

export async function rasterizeSignature(source: string | null | undefined, settings: Record<string, unknown> = {}, paperWidth: unknown = '80mm'): Promise<RasterImage | null> {
  try {
    if (!source || typeof document === 'undefined') return null;
    const paperDots = dotsForPaper(normalizePaperWidth(paperWidth));
    // the signature box of a thermal template: about a third of the roll, 3:1
    const boxW = Math.round(paperDots * 0.4);
    const boxH = Math.round(boxW / 3);
    const img = await loadImage(source);
    if (!img) return null;
    const ink = inkBox(img) ?? { x: 0, y: 0, w: img.naturalWidth, h: img.naturalHeight };
    const fit = Math.min(boxW / ink.w, boxH / ink.h);
    let w = Math.max(32, Math.round(ink.w * fit) || boxW);
    let h = Math.max(24, Math.round(ink.h * fit) || boxH);
    if (w > paperDots - 16) {
      const k = (paperDots - 16) / w;
      w *= k;
      h *= k;
    }
    w = Math.round(w);
    h = Math.round(h);
    const c = makeCanvas(w, h);
    const ctx = c && ctx2d(c);
    if (!c || !ctx) return null;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, w, h);
    ctx.drawImage(img, ink.x, ink.y, ink.w, ink.h, 0, 0, w, h);
    const r = canvasToRaster(padCanvasToByteWidth(c), { sharp: true, threshold: 150, contrast: 1.3 });
    const pos = String(settings.signaturePosition ?? '');
    return { ...r, imageWidthDots: r.widthBytes * 8, paperDots, justify: pos === 'left' ? 'flex-start' : pos === 'right' ? 'flex-end' : 'center' };
  } catch {
    return null;
  }
}

export const BAND_ROWS = 240;

/** A whole receipt drawn as one image, sent in bands small printers can buffer. */
export function rasterReceiptToEscPos(image: RasterImage, paperWidth: unknown = '80mm'): Uint8Array {
  const b = new EscPosBuilder(paperWidth).init().align('center');
  for (let top = 0; top < image.height; top += BAND_ROWS) {
    const rows = Math.min(BAND_ROWS, image.height - top);
    b.raster(image.raster.subarray(top * image.widthBytes, (top + rows) * image.widthBytes), image.widthBytes, rows);
  }
  return b.feed(3).cut().build();
}

// Pixels to one-bit dots: a threshold (optionally with contrast) or Floyd-Steinberg dithering.
// Pure functions over RGBA bytes, so they run and test without a canvas.
import type { RasterImage } from './rasterImage';

export interface MonoOptions {
  sharp?: boolean;
  threshold?: number;
  contrast?: number;
  dither?: boolean;
}

/** Luminance composited over white by alpha: transparent pixels are white. */
export function rgbaToGreyBuffer(rgba: ArrayLike<number>, width: number, height: number): Float32Array {
  const grey = new Float32Array(width * height);
  for (let i = 0; i < width * height; i++) {
    const a = rgba[i * 4 + 3] / 255;
    const lum = 0.299 * rgba[i * 4] + 0.587 * rgba[i * 4 + 1] + 0.114 * rgba[i * 4 + 2];
    grey[i] = lum * a + 255 * (1 - a);
  }
  return grey;
}

/** Error diffusion to packed rows; a level below 128 is black. */
export function ditherToMonoBitmap(grey: Float32Array, width: number, height: number): Uint8Array {
  const g = Float32Array.from(grey);
  const widthBytes = Math.ceil(width / 8);
  const out = new Uint8Array(widthBytes * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const i = y * width + x;
      const old = g[i];
      const black = old < 128;
      if (black) out[y * widthBytes + (x >> 3)] |= 0x80 >> (x & 7);
      const err = old - (black ? 0 : 255);
      if (x + 1 < width) g[i + 1] += (err * 7) / 16;
      if (y + 1 < height) {
        if (x > 0) g[i + width - 1] += (err * 3) / 16;
        g[i + width] += (err * 5) / 16;
        if (x + 1 < width) g[i + width + 1] += err / 16;
      }
    }
  return out;
}

export function rgbaToRaster(rgba: ArrayLike<number>, width: number, height: number, options: MonoOptions = {}): RasterImage {
  const widthBytes = Math.ceil(width / 8);
  if (options.dither) return { raster: ditherToMonoBitmap(rgbaToGreyBuffer(rgba, width, height), width, height), widthBytes, height };
  const sharp = options.sharp === true;
  const threshold = options.threshold ?? (sharp ? 168 : 200);
  const contrast = options.contrast ?? (sharp ? 1.22 : 1);
  const out = new Uint8Array(widthBytes * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (rgba[i + 3] <= 40) continue;
      let b = (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
      if (sharp) b = Math.min(255, Math.max(0, (b - 128) * contrast + 128));
      if (b < threshold) out[y * widthBytes + (x >> 3)] |= 0x80 >> (x & 7);
    }
  return { raster: out, widthBytes, height };
}

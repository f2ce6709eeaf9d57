// Trimming and sizing of a drawn signature. Pure: works on RGBA pixel data.

/** True when some pixel is more than faintly drawn (alpha above 12). */
export function hasInk(data: Uint8ClampedArray): boolean {
  for (let i = 3; i < data.length; i += 4) if (data[i] > 12) return true;
  return false;
}

/** The smallest box holding every pixel of alpha ≥ 18 that is not near white; null for none. */
export function inkBox(data: Uint8ClampedArray, width: number, height: number): { x: number; y: number; w: number; h: number } | null {
  let minX = width, minY = height, maxX = -1, maxY = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      if (data[i + 3] < 18) continue;
      if (data[i] > 248 && data[i + 1] > 248 && data[i + 2] > 248) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  return maxX < 0 ? null : { x: minX, y: minY, w: maxX - minX + 1, h: maxY - minY + 1 };
}

/** Output size for an ink box: at most 240 × 90 of ink plus a 6-pixel margin, never below 32 × 24. */
export function trimmedSize(inkW: number, inkH: number): { scale: number; width: number; height: number } {
  const scale = Math.min(1, 240 / inkW, 90 / inkH);
  return { scale, width: Math.max(32, Math.round(inkW * scale) + 12), height: Math.max(24, Math.round(inkH * scale) + 12) };
}

export const SIGNATURE_QUALITIES = [0.72, 0.58, 0.45, 0.32, 0.2] as const;
export const SIGNATURE_MAX_BYTES = 15_360;

export function dataUrlBytes(dataUrl: string): number {
  const comma = dataUrl.indexOf(',');
  return Math.floor((dataUrl.length - comma - 1) * 0.75);
}

/** The first encoding that fits 15 KB, else the smallest quality whatever its size. */
export function encodeWithin(encode: (quality: number) => string): string {
  for (const q of SIGNATURE_QUALITIES) {
    const url = encode(q);
    if (dataUrlBytes(url) <= SIGNATURE_MAX_BYTES) return url;
  }
  return encode(0.12);
}

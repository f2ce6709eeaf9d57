import { describe, expect, it } from 'vitest';
import { rasterReceiptToEscPos } from './canvasRaster';
import { ditherToMonoBitmap, rgbaToGreyBuffer, rgbaToRaster } from './mono';

describe('receipt images in bands', () => {
  it('sends 500 rows as bands of 240, 240 and 20, then feeds and cuts', () => {
    const image = { raster: new Uint8Array(72 * 500).fill(0xaa), widthBytes: 72, height: 500 };
    const out = rasterReceiptToEscPos(image, '80mm');
    const bands: number[] = [];
    for (let i = 0; i < out.length - 2; i++) if (out[i] === 0x1d && out[i + 1] === 0x76 && out[i + 2] === 0x30) {
      bands.push(out[i + 6] + 256 * out[i + 7]);
      i += 8 + 72 * (out[i + 6] + 256 * out[i + 7]) - 1;
    }
    expect(bands).toEqual([240, 240, 20]);
    expect(Array.from(out.subarray(0, 5))).toEqual([0x1b, 0x40, 0x1b, 0x61, 0x01]);
    expect(Array.from(out.subarray(out.length - 9))).toEqual([0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x1d, 0x56, 0x00]);
  });
});

describe('threshold and dithering', () => {
  const px = (...p: number[][]) => Uint8Array.from(p.flat());
  it.each([
    ['alpha 40 stays white', [199, 199, 199, 40], {}, 0],
    ['alpha 41 grey 199 is black at the default threshold', [199, 199, 199, 41], {}, 0x80],
    ['grey 199 is white when sharp (threshold 168)', [199, 199, 199, 255], { sharp: true }, 0],
    ['contrast pushes 150 below 160', [150, 150, 150, 255], { sharp: true, threshold: 160, contrast: 1.25 }, 0x80],
    ['transparent is white when dithered', [0, 0, 0, 0], { dither: true }, 0],
  ] as const)('%s', (_n, pixel, options, want) => {
    expect(rgbaToRaster(px([...pixel]), 1, 1, options).raster[0]).toBe(want);
  });

  it('dithers a mid grey to about half black', () => {
    const grey = rgbaToGreyBuffer(new Uint8Array(16 * 16 * 4).fill(128).map((v, i) => (i % 4 === 3 ? 255 : v)), 16, 16);
    const bits = ditherToMonoBitmap(grey, 16, 16).reduce((n, b) => n + b.toString(2).split('1').length - 1, 0);
    expect(bits).toBeGreaterThan(100);
    expect(bits).toBeLessThan(156);
  });
});

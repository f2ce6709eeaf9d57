import { describe, expect, it } from 'vitest';
import { encodeWithin, hasInk, inkBox, trimmedSize } from './signaturePadRules';

function canvas(w: number, h: number, dots: [number, number, number?][]) {
  const data = new Uint8ClampedArray(w * h * 4);
  for (const [x, y, alpha = 255] of dots) data[(y * w + x) * 4 + 3] = alpha;
  return data;
}

describe('signature trimming', () => {
  it('finds the ink box and keeps a tiny mark at least 32 × 24', () => {
    const data = canvas(100, 50, [[10, 5], [12, 7], [90, 40, 10]]);
    expect(hasInk(data)).toBe(true);
    expect(inkBox(data, 100, 50)).toEqual({ x: 10, y: 5, w: 3, h: 3 });
    expect(trimmedSize(3, 3)).toEqual({ scale: 1, width: 32, height: 24 });
    expect(hasInk(canvas(4, 4, [[1, 1, 12]]))).toBe(false);
  });

  it('scales a wide signature into 240 × 90 of ink', () => {
    expect(trimmedSize(480, 90)).toEqual({ scale: 0.5, width: 252, height: 57 });
  });

  it('steps the quality down until 15 KB fits, and falls back to 0.12', () => {
    const tried: number[] = [];
    const big = (q: number) => (tried.push(q), `data:image/webp;base64,${'A'.repeat(q > 0.4 ? 40_000 : 100)}`);
    expect(encodeWithin(big)).toHaveLength('data:image/webp;base64,'.length + 100);
    expect(tried).toEqual([0.72, 0.58, 0.45, 0.32]);
    const never: number[] = [];
    encodeWithin((q) => (never.push(q), `data:,${'A'.repeat(40_000)}`));
    expect(never.at(-1)).toBe(0.12);
  });
});

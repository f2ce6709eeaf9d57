import { describe, expect, it } from 'vitest';
import { latinFallback, splitRuns } from './pdfRuns';

describe('splitRuns', () => {
  it.each([
    ['Sugar 1kg', [['Sugar 1kg', true]]],
    ['', []],
    ['₹ 1,250.00', [['₹', false], [' 1,250.00', true]]],
    ['चाय पत्ती 250g', [['चाय पत्ती', false], [' 250g', true]]],
    ['Tea चाय पत्ती (ಕನ್ನಡ)', [['Tea ', true], ['चाय पत्ती', false], [' (', true], ['ಕನ್ನಡ', false], [')', true]]],
    ['Café ₹5', [['Café ', true], ['₹', false], ['5', true]]],
    ['नमक  चीनी x', [['नमक  चीनी', false], [' x', true]]],
  ])('%s', (s, want) => {
    expect(splitRuns(s).map((r) => [r.text, r.latin])).toEqual(want);
  });

  it('keeps every character, surrogate pairs too', () => {
    const s = 'a😀ब c ₹';
    expect(splitRuns(s).map((r) => r.text).join('')).toBe(s);
  });

  it('falls back to Rs. and ? without a canvas', () => {
    expect(latinFallback('₹ 5 चाय')).toBe('Rs. 5 ???');
  });
});

import { describe, expect, it } from 'vitest';
import { cleanOcrResult, cleanOcrText } from './ocr';

describe('cleaning what the reader read', () => {
  it.each([
    ['|||~~__', ''],
    ['a b c d', ''],
    ['IMEI 35 678', 'IMEI 35 678'],
    ['| Tea 20 |', 'Tea 20'],
    ['x', ''],
    ['A1', 'A1'],
    ['..,;a', ''],
    ['\uFB01sh 10', 'fish 10'],
    ['चीनी 45', 'चीनी 45'],
  ])('%j → %j', (read, kept) => expect(cleanOcrText(read)).toBe(kept));

  it('drops a whole low-confidence result, and doubtful lines of a good one', () => {
    const lines = [{ text: 'Tea 20', confidence: 90 }, { text: 'Sugar 40', confidence: 40 }, { text: 'Salt 10', confidence: 0 }];
    expect(cleanOcrResult({ confidence: 20, lines, text: 'Tea 20' })).toBe('');
    expect(cleanOcrResult({ confidence: 80, lines })).toBe('Tea 20\nSalt 10');
    expect(cleanOcrResult({ confidence: 80, blocks: [{ paragraphs: [{ lines }] }] })).toBe('Tea 20\nSalt 10');
    expect(cleanOcrResult({ confidence: 80, text: 'Rice 5\n~~~' })).toBe('Rice 5');
  });
});

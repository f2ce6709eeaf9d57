import { describe, expect, it } from 'vitest';
import { getProtectedTagMessage, guardRequiredTags } from './requiredTags';

describe('required message tags', () => {
  const tags = ['{customerName}', '{invoiceNo}'];
  it('refuses an edit that deletes a tag the text held and accepts other wording', () => {
    const before = 'Hi {customerName}, order #{invoiceNo} placed.';
    expect(guardRequiredTags(before, 'Hi {customerName}, order #{invoice placed.', tags)).toEqual({ text: before, blocked: ['{invoiceNo}'] });
    expect(guardRequiredTags(before, 'Hello {customerName}, bill #{invoiceNo}.', tags)).toEqual({ text: 'Hello {customerName}, bill #{invoiceNo}.', blocked: [] });
    // a tag the text never had is put back on a new last line
    expect(guardRequiredTags('Hi', 'Hi {customerName}', tags)).toEqual({ text: 'Hi {customerName}\n{invoiceNo}', blocked: [] });
  });

  it('names the tags once a second at most', () => {
    expect(getProtectedTagMessage(['{invoiceNo}'], 10_000)).toBe('This cannot be deleted. It is {invoiceNo}.');
    expect(getProtectedTagMessage(['{invoiceNo}'], 10_500)).toBe('');
    expect(getProtectedTagMessage(['{a}', '{b}', '{c}'], 11_600)).toBe('This cannot be deleted. It is {a}, {b} or {c}.');
    expect(getProtectedTagMessage([], 20_000)).toBe('');
  });
});

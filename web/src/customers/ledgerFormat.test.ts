import { describe, expect, it } from 'vitest';
import { countDaysInclusive, formatDateIST, formatShortDateIN, formatTimeIST, getInvoiceCreditAmount, summarizeItems, toDateValue } from './ledgerFormat';

describe('ledger dates', () => {
  it('writes IST dates and times', () => {
    expect(formatDateIST('2025-03-31T20:00:00Z')).toBe('01-04-2025');
    expect(formatDateIST('')).toBe('-');
    expect(formatDateIST('junk')).toBe('-');
    expect(formatTimeIST('2025-03-31T20:05:09Z').toLowerCase()).toMatch(/^01:35:09\s?am$/);
    expect(formatTimeIST(null)).toBe('—');
    expect(formatShortDateIN('2025-03-31')).toMatch(/Mon.*31.*Mar.*2025/);
    expect(formatShortDateIN('2025-03-31', 'hi-IN')).toMatch(/सोम.*31.*मार्च.*2025/);
    expect(formatShortDateIN('2025-3-1')).toBe('2025-3-1');
  });

  it('turns a bare date into noon IST when it cannot be parsed as is', () => {
    expect(toDateValue('').getTime()).toBe(0);
    expect(toDateValue('2025-03-31').toISOString()).toBe('2025-03-31T00:00:00.000Z');
    expect(toDateValue('garbage').getTime()).toBe(0);
    expect(toDateValue('2025-03-31x').toISOString()).toBe('2025-03-31T06:30:00.000Z');
  });

  it.each([
    ['2025-03-01', '2025-03-31', 31],
    ['2025-03-31', '2025-03-01', 31],
    ['2025-03-30', '2025-03-30', 1],
    ['2024-02-28', '2024-03-01', 3],
    ['2025-02-30', '2025-03-01', 0],
    ['', '2025-03-01', 0],
  ])('counts %s..%s as %i days', (a, b, days) => {
    expect(countDaysInclusive(a, b)).toBe(days);
  });

  it.each([
    ['split bill with one later payment', { grandTotal: 1000, paymentMethod: 'split', paymentSplit: { cash: 60, upi: 0, card: 0, credit: 40 }, payments: [{ amount: 100 }] }, 300],
    ['credit bill', { grandTotal: 450.5, paymentMethod: 'credit' }, 450.5],
    ['cash bill', { grandTotal: 450.5, paymentMethod: 'cash' }, 0],
    ['overpaid', { grandTotal: 100, paymentMethod: 'credit', payments: [{ amount: 150 }] }, 0],
    ['cancelled', { grandTotal: 100, paymentMethod: 'credit', status: 'CANCELLED' }, 0],
    ['deleted', { grandTotal: 100, paymentMethod: 'credit', isDeleted: true }, 0],
    ['paise stay exact', { grandTotal: 0.3, paymentMethod: 'credit', payments: [{ amount: 0.1 }] }, 0.2],
  ])('outstanding of a %s', (_name, invoice, owed) => {
    expect(getInvoiceCreditAmount(invoice)).toBe(owed);
  });

  it('summarises lines', () => {
    expect(summarizeItems({ items: [{ description: ' Rice ', qty: 2 }, { name: 'Oil', qty: 1 }, { description: '  ' }] })).toBe('Rice ×2 · Oil');
    const long = summarizeItems({ items: Array.from({ length: 40 }, () => ({ description: 'Basmati rice 5kg' })) });
    expect(long).toHaveLength(221);
    expect(long.endsWith('…')).toBe(true);
  });
});

import { describe, expect, it } from 'vitest';
import { buildQuotePdf, quotePdfName } from './quotePdf';

describe('the quotation PDF', () => {
  it('carries the number, validity, customer, every line and the total as text', () => {
    const items = Array.from({ length: 40 }, (_, i) => ({ description: `Part ${i + 1}`, qty: 2, rate: 150, gstRate: 18, hsn: '8481' }));
    const pdf = buildQuotePdf(
      { invoiceNo: 'QT - 007 ', date: '2026-06-12T10:00:00+05:30', validUntil: '2026-06-19', customerName: 'Lakshmi Traders', customerPhone: '9000011111', items, taxableAmount: 12000, totalTax: 2160, grandTotal: 14160 },
      { name: 'Kestrova Hardware', gstin: '29ABCDE1234F1Z5' },
    );
    const body = new TextDecoder('latin1').decode(pdf);
    expect(body.startsWith('%PDF-')).toBe(true);
    for (const s of ['QUOTATION', 'No: QT - 007', 'Valid until: 19/06/2026', 'Lakshmi Traders', 'Part 1)', 'Part 40)', 'Rs. 14,160.00', 'GSTIN: 29ABCDE1234F1Z5']) expect(body).toContain(s);
    // forty lines do not fit one page
    expect(body.match(/\/Type \/Page\b/g)?.length).toBeGreaterThan(1);
  });

  it.each([
    ['en', ['QUOTATION', 'Fourteen Thousand', 'Rupees Only', 'Grand Total'], []],
    // Devanagari and Kannada are drawn as pictures (text where the page has no canvas): no English words left
    ['hi', ['Rs. 14,160.00'], ['QUOTATION', 'Fourteen', 'Grand Total', 'Quotation for', 'Valid until']],
    ['kn', ['Rs. 14,160.00'], ['QUOTATION', 'Fourteen', 'Grand Total', 'Quotation for', 'Valid until']],
  ])('in %s, carries its words and its amount in words in that language', (language, present, absent) => {
    const pdf = buildQuotePdf({ invoiceNo: 'QT-8', date: '2026-06-12', validUntil: '2026-06-19', customerName: 'Lakshmi', items: [{ description: 'Tap', qty: 1, rate: 14160 }], grandTotal: 14160 }, { name: 'Shop' }, language);
    const body = new TextDecoder('latin1').decode(pdf);
    for (const s of present) expect(body).toContain(s);
    for (const s of absent) expect(body).not.toContain(s);
  });

  it('is named after the quote number', () => {
    expect(quotePdfName('QT - 007 ')).toBe('quote_QT - 007.pdf');
    expect(quotePdfName('')).toBe('quote_draft.pdf');
  });
});

import { describe, expect, it } from 'vitest';
import { buildInvoicePdf, invoicePdfName } from './invoicePdf';
import { viewerTotals } from './invoiceHistory';
import { documentShareText, whatsappChatLink } from './viewerShare';

describe('document PDF and WhatsApp text', () => {
  it.each([
    ['SALES INVOICE', 'INV-001', 'SALES INVOICE_INV-001.pdf'],
    ['TAX INVOICE', 'A/B\\C?%*:|"<>', 'TAX INVOICE_A_B_C________.pdf'],
  ])('names %s %s', (title, no, name) => expect(invoicePdfName(title, no)).toBe(name));

  it('prints the stored total of a credit note, not a fresh sum', () => {
    const note = { type: 'credit_note', invoiceNo: 'CN-INV-7', grandTotal: -118, date: '2026-02-10T10:00:00+05:30', items: [{ description: 'Tea', qty: 1, rate: 118, amount: 100, taxAmount: 18 }] };
    const pdf = new TextDecoder('latin1').decode(buildInvoicePdf(note, { storeName: 'Asha Traders' }, 'REFUND TAX INVOICE', viewerTotals(note, true), true));
    expect(pdf.startsWith('%PDF')).toBe(true);
    expect(pdf).toContain('(Rs. -118.00)');
    expect(pdf).toContain('(Asha Traders)');
  });

  it('opens WhatsApp on the customer\'s number with the bill, or lets WhatsApp ask without one', () => {
    const doc = { invoiceNo: 'INV-9 ', customerName: 'Ravi', customerPhone: '098450 12345', date: '2026-02-10T10:00:00+05:30' };
    const text = documentShareText(doc, { storeName: 'Asha Traders' }, 'SALES INVOICE', 1234.5);
    expect(text).toBe('Hi Ravi,\nSALES INVOICE #INV-9 dated 10 Feb 2026 from Asha Traders.\nAmount: Rs.1234.50\nThank you!');
    expect(whatsappChatLink(doc.customerPhone, 'x')).toBe('https://wa.me/919845012345?text=x');
    expect(whatsappChatLink('12', 'x')).toBe('https://wa.me/?text=x');
  });
});

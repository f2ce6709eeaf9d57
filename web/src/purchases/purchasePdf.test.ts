import { describe, expect, it } from 'vitest';
import { purchaseInvoicePdf } from './purchasePdf';

const text = (doc: { output: (k: 'arraybuffer') => ArrayBuffer }) => new TextDecoder('latin1').decode(doc.output('arraybuffer'));
const bill = {
  date: '2026-03-01', scope: 'sales', supplierName: 'Star Traders', paymentStatus: 'unpaid', taxable: 1000, tax: 50, total: 1050,
  items: [{ name: 'Polo T-Shirt', qty: 2, buyRate: 500, total: 1050, gstRate: 5, size: 'XL', colour: 'Navy' }],
};

describe('the purchase bill PDF', () => {
  it('with TDS shows the deduction and the net payable in place of the total', async () => {
    const pdf = text(await purchaseInvoicePdf({ ...bill, tdsAmount: 1, tdsRate: 0.1, tdsSection: 'Sec 393 (Purchase of Goods)' }, true));
    for (const want of ['TDS Deducted: -Rs 1.00', 'Net Payable: Rs 1049.00', 'Taxable: Rs 1000.00', 'Size: XL   |   Colour: Navy']) expect(pdf).toContain(want);
    expect(pdf).not.toContain('Total: Rs');
  });

  it('without TDS shows the total', async () => {
    const pdf = text(await purchaseInvoicePdf(bill, false));
    expect(pdf).toContain('Total: Rs 1050.00');
    expect(pdf).not.toContain('TDS Deducted');
    expect(pdf).toContain('Payment: UNPAID');
  });
});

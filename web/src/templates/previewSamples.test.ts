import { describe, expect, it } from 'vitest';
import { basicPreview, buildPurchasePreview, buildTyPreviewSample } from './previewSamples';

describe('a purchase record as a printable purchase invoice', () => {
  const purchase = {
    id: 'abc', supplierName: 'Agro Traders', supplierGstin: '29AAGCK1234M1Z2', status: 'Paid', taxable: 1950, tax: 97.5, total: 2047.5,
    items: [{ name: 'Saree', shadeCode: 'S-14', size: 'Free', colour: 'Maroon', qty: 3, buyRate: 650 }, { name: 'Thread', qty: 2, buyRate: 10, taxable: 18 }],
  };
  it('names the lines with their shade, size and colour and prices them at the buy rate', () => {
    const p = buildPurchasePreview(purchase, { name: 'Meera Stores', isGSTEnabled: true });
    expect(p.items.map((l) => [l.description, l.rate, l.amount])).toEqual([['Saree · Shade: S-14 · Size: Free · Colour: Maroon', 650, 1950], ['Thread', 10, 18]]);
    expect(p.invoiceDetails).toMatchObject({ type: 'purchase_invoice', category: 'purchase', invoiceNo: 'PUR-abc', paidAmount: 2047.5, balanceDue: 0 });
    expect(p.invoiceDetails.payments).toEqual([expect.objectContaining({ amount: 2047.5 })]);
    expect([p.seller.name, p.seller.gstin, p.buyer.name, p.totals.grandTotal]).toEqual(['Agro Traders', '29AAGCK1234M1Z2', 'Meera Stores', 2047.5]);
  });

  it('shows the supplier GSTIN only when the store has GST, and falls back on plain names', () => {
    const p = buildPurchasePreview({ ...purchase, supplierName: '', status: 'Unpaid', paidAmount: 500 }, { isGSTEnabled: false });
    expect([p.seller.name, p.seller.gstin, p.buyer.name, p.invoiceDetails.balanceDue]).toEqual(['Supplier', '', 'My Store', 1547.5]);
    expect(buildPurchasePreview({ ...purchase, supplierGstin: 'NOT-A-GSTIN' }, { isGSTEnabled: true }).seller.gstin).toBe('');
  });
});

describe('the boxed templates\u2019 samples', () => {
  const sample = basicPreview('sales', {});
  it.each([
    ['trovaty1', 3, 'INV/2025-26/0042', 1032.5],
    ['trovaty4', 1, 'PREVIEW-CN', -531],
  ])('%s: %d lines, number %s, total %d with 18 % GST', (id, n, no, total) => {
    const p = buildTyPreviewSample(id, sample, 'sales');
    expect([p.items.length, p.invoiceDetails.invoiceNo, p.totals.grandTotal]).toEqual([n, no, total]);
    expect(p.items.every((l) => l.gstRate === 18)).toBe(true);
  });

  it('gives serial numbers on TY 2, exchange lines on TY 3 and 5, and nothing of the kind on a service bill or another template', () => {
    expect(buildTyPreviewSample('trovaty2', sample, 'wholesale').items.map((l) => l.serialNo)).toEqual(['PREVIEW-SERIAL-1', 'PREVIEW-SERIAL-2', 'PREVIEW-SERIAL-3']);
    expect(buildTyPreviewSample('trovaty3', sample, 'sales').invoiceDetails.notes).toBe('Sample exchange');
    expect(buildTyPreviewSample('trovaty5', sample, 'sales').invoiceDetails.notes).toBe('Sample exchange and return');
    expect(buildTyPreviewSample('trovaty3', basicPreview('service', {}), 'service').items).toHaveLength(3);
    expect(buildTyPreviewSample('classic', sample, 'sales')).toBe(sample);
    expect(buildTyPreviewSample('trovaty1', { ...sample, seller: { isGSTEnabled: false } }, 'sales').totals.totalTax).toBe(0);
  });
});

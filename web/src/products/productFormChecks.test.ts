import { describe, expect, it } from 'vitest';
import { applyFormInput, checkTrackedForm, productUpdateAudit, returnDays } from './productFormChecks';

describe('checkTrackedForm', () => {
  it.each([
    ['untracked saves with nothing else', { qty: '3' }, null],
    ['batch without expiry', { trackingType: 'batch', batchNumber: 'B1', expiryDate: '', qty: '3' }, 'Batch Number and Expiry Date are required for tracked items'],
    ['batch of blanks only', { trackingType: 'batch', batchNumber: '  ', expiryDate: '2027-01-01', qty: '3' }, 'Batch Number and Expiry Date are required for tracked items'],
    ['batch complete', { trackingType: 'batch', batchNumber: 'B1', expiryDate: '2027-01-01', qty: '3' }, null],
    ['serials split on lines and commas, trimmed', { trackingType: 'serial', serialList: ' A1 \nA2, A3\n\n', qty: '3' }, null],
    ['too few serials', { trackingType: 'serial', serialList: 'A1\nA2', qty: '3' }, 'Serial Count Mismatch! Entered: 2, Qty: 3'],
    ['serials with no quantity', { trackingType: 'serial', serialList: 'A1', qty: '' }, 'Serial Count Mismatch! Entered: 1, Qty: 0'],
    ['a repeated serial', { trackingType: 'serial', serialList: 'A1, A2\nA1', qty: '3' }, 'Duplicate serial numbers in the list'],
  ])('%s', (_label, form, message) => {
    expect(checkTrackedForm(form)).toBe(message);
  });
});

describe('typing into the product form', () => {
  const form = { buyPrice: '', sellPrice: '99', gstRate: '18', barcode: '', barcodeSource: 'auto' as const };
  it.each([
    ['a buy price sets the sell price with the GST', 'buyPrice', '100', { sellPrice: '118' }],
    ['rounded to whole rupees', 'buyPrice', '12.5', { sellPrice: '15' }],
    ['a buy price of 0 leaves the sell price', 'buyPrice', '0', { sellPrice: '99' }],
    ['a cleared buy price leaves the sell price', 'buyPrice', '', { sellPrice: '99' }],
    ['a typed barcode is manual', 'barcode', '8901', { barcode: '8901', barcodeSource: 'manual' }],
    ['other fields change only themselves', 'sellPrice', '120', { sellPrice: '120', barcodeSource: 'auto' }],
  ] as const)('%s', (_label, key, value, expected) => {
    expect(applyFormInput(form, key, value)).toMatchObject(expected);
  });

  it('without a GST rate the sell price is the buy price', () => {
    expect(applyFormInput({ ...form, gstRate: '' }, 'buyPrice', '40').sellPrice).toBe('40');
  });

  it.each([['', ''], ['  ', ''], ['7', 7], ['7.9', 7], ['-3', 0], ['abc', '']] as const)('return days %j → %j', (text, days) => {
    expect(returnDays(text)).toBe(days);
  });
});

describe('productUpdateAudit', () => {
  it('lists what changed of sell price, stock and cost with a warning', () => {
    const a = productUpdateAudit('Soap', { sellPrice: 30, qty: 10, buyPrice: 20 }, { sellPrice: 35, qty: 12, buyPrice: 20 });
    expect(a.summary).toBe('Updated "Soap" (Sell Price: ₹30 ➔ ₹35, Stock Qty: 10 ➔ 12)');
    expect([a.severity, a.category, a.price, a.qty, a.oldPrice, a.oldQty]).toEqual(['warning', 'inventory', 35, 12, 30, 10]);
  });
  it('a details-only edit is information', () => {
    const a = productUpdateAudit('Soap', { sellPrice: 30, qty: 10, buyPrice: 20 }, { sellPrice: 30, qty: 10, buyPrice: 20 });
    expect([a.summary, a.severity, a.diff]).toEqual(['Updated "Soap" details', 'info', []]);
  });
});

import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../products/productRecord';
import { resolveScan } from './scanRules';

const products: ProductRecord[] = [
  { id: 'a', name: 'Charger', barcode: '111' },
  { id: 'b', name: 'Cable', barcode: '222', barcodeAliases: ['SAME'] },
  { id: 'c', name: 'Case', barcode: '333', barcodeAliases: ['SAME'] },
  { id: 'd', name: 'Screen Fix', type: 'service', barcode: '444' },
  { id: 'e', name: 'Phone X', isSerialized: true, barcode: '555' },
  { id: 'f', name: 'Screen Fix', barcode: '666' },
];

describe('what a scan puts into the bill', () => {
  it.each([
    ['111', 'sales', 'a', ['Charger added to bill']],
    ['screen-fix', 'sales', 'f', ['Screen Fix added to bill']],
    ['screenfix', 'service', 'd', ['Screen Fix added to bill']],
    ['c', 'sales', 'c', ['Case added to bill']],
    ['555', 'sales', 'e', ['Identify specific IMEI for Phone X', 'Phone X added to bill']],
  ])('%j on a %s bill adds %s', (code, kind, id, messages) => {
    const r = resolveScan(code, { products, billKind: kind as 'sales', serialTracking: true });
    expect(r.kind).toBe('product');
    if (r.kind !== 'product') return;
    expect(r.product.id).toBe(id);
    expect(r.toasts.map((t) => t.message)).toEqual(messages);
  });

  it.each([
    ['SAME', 'More than one product matches "SAME": Cable, Case. Search by name.'],
    ['nothing', 'No product found for: nothing'],
  ])('%j adds nothing: %s', (code, message) => {
    const r = resolveScan(code, { products, billKind: 'sales' });
    expect(r).toMatchObject({ kind: 'refused', toast: { message } });
  });

  it('looks up serials first', () => {
    const serials = [{ imei: '3501', status: 'sold', productId: 'e' }, { imei: '3502', status: 'available', productId: 'e' }];
    expect(resolveScan('3501', { products, serials, billKind: 'sales' })).toMatchObject({ kind: 'refused', toast: { message: 'Item 3501 is sold !' } });
    expect(resolveScan('3502', { products, serials, billKind: 'sales' })).toMatchObject({ kind: 'serial', imei: '3502', toast: { message: 'Added Phone X (IMEI: 3502)' } });
  });

  it('does nothing for an empty code', () => expect(resolveScan(' \u200B', { products, billKind: 'sales' }).kind).toBe('empty'));
});

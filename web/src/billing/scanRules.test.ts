import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../products/productRecord';
import { nameKey, productFitsBill } from './cartRules';
import { keptLookupIndexes } from './lookupIndexes';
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

  it('finds by name and id through the indexes what the passes over the catalogue found, and reads no list for a miss', () => {
    const list: ProductRecord[] = [...products, { id: 'g', name: 'screen fix', barcode: '777' }];
    // the passes the look-up made before it had indexes
    const byPasses = (code: string) => {
      const fits = (p: ProductRecord) => productFitsBill(p, 'sales');
      const lower = code.toLowerCase();
      const same = list.filter((p) => nameKey(p.name) === nameKey(code));
      return (list.find((p) => String(p.name ?? '').toLowerCase() === lower) ?? same.find(fits) ?? (same.length === 1 ? same[0] : null)
        ?? list.find((p) => p.id === code))?.id;
    };
    const { codes, names, byId } = keptLookupIndexes(list, null);
    let reads = 0;
    const watched = new Proxy(list, { get: (target, prop, r) => (typeof prop === 'string' && prop !== 'length' ? (reads++, Reflect.get(target, prop, r)) : Reflect.get(target, prop, r)) });
    for (const code of ['Screen Fix', 'SCREEN FIX', 'screen_fix', 'g', 'nothing at all']) {
      const r = resolveScan(code, { products: watched, index: codes, names, byId, billKind: 'sales' });
      expect(r.kind === 'product' ? r.product.id : undefined, code).toBe(byPasses(code));
    }
    expect(reads).toBe(0);
  });
});

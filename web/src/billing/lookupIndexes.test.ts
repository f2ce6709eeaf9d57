import { describe, expect, it } from 'vitest';
import { CodeIndex } from '../products/barcodes';
import type { ProductRecord } from '../products/productRecord';
import { NamePrefixIndex } from './cartRules';
import { keptLookupIndexes } from './lookupIndexes';

// Indexes kept across a catalogue change must answer what indexes built afresh answer.
const base: ProductRecord[] = [
  { id: 'a', name: 'Tea Powder', barcode: '8901', qty: 5, type: 'product' },
  { id: 'b', name: 'Tea Bags', barcode: '8902', sku: 'TB-1', qty: 2, type: 'product' },
  { id: 'c', name: 'tea powder', barcode: '0008903', qty: 1, type: 'spare' },
  { id: 'd', name: 'Soap', barcode: '8904', qty: 9, type: 'product' },
] as ProductRecord[];

const answers = (codes: CodeIndex<ProductRecord>, names: NamePrefixIndex<ProductRecord>) => ({
  codes: ['8901', '8902', 'tb-1', '8903', '0000008903', '8904', '9999'].map((c) => { const m = codes.match(c); return [m.product?.id, m.product?.qty, m.ambiguous.map((p) => p.id)]; }),
  names: ['tea', 'teap', 'soap', 'x'].map((k) => names.prefix(k, 5).map((p) => `${p.id}:${p.qty}`)),
  exact: names.exact('teapowder', (p) => p.type === 'spare')?.qty,
});

describe('the billing screen\'s kept indexes', () => {
  it.each<[string, (list: ProductRecord[]) => ProductRecord[], boolean]>([
    ['a sale changes stock', (l) => l.map((p) => (p.id === 'a' || p.id === 'c' ? { ...p, qty: Number(p.qty) - 1 } : p)), true],
    ['a new barcode', (l) => l.map((p) => (p.id === 'd' ? { ...p, barcode: '8999' } : p)), false],
    ['a new name', (l) => l.map((p) => (p.id === 'b' ? { ...p, name: 'Green Tea' } : p)), false],
    ['an id changed', (l) => l.map((p) => (p.id === 'd' ? { ...p, id: 'd2' } : p)), false],
    ['a product added', (l) => [...l, { id: 'e', name: 'Tea Cup', barcode: '8905', qty: 4, type: 'product' } as ProductRecord], false],
  ])('%s', (_name, change, kept) => {
    const before = keptLookupIndexes(base, null);
    const products = change(base);
    const after = keptLookupIndexes(products, before);
    expect(after.codes === before.codes).toBe(kept);
    expect(answers(after.codes, after.names)).toEqual(answers(new CodeIndex(products), new NamePrefixIndex(products)));
    expect([...after.byId.entries()]).toEqual(products.map((p) => [p.id, p]));
  });
});

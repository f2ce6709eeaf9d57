import { describe, expect, it } from 'vitest';
import type { ProductRecord } from './productRecord';
import { groupProducts, keptProductGroups } from './productList';

// A grouping kept across a write must be the grouping made afresh.
const base = [
  { id: 'a', name: 'Tea', qty: 5, type: 'product' },
  { id: 'b', name: 'kurta', qty: 2, type: 'product' },
  { id: 'b1', name: 'Kurta M', parentId: 'b', qty: 1, type: 'product' },
  { id: 'b2', name: 'Kurta L', parentId: 'b', qty: 1, type: 'product' },
  { id: 'c', name: 'Kurta', qty: 3, type: 'product' },
  { id: 'd', name: 'Belt', qty: 4, type: 'spare' },
  { id: 'e', name: 'Apron', qty: 9, type: 'product' },
] as ProductRecord[];

const shape = (g: ReturnType<typeof groupProducts>) => ({
  parents: g.parents.map((p) => `${p.id}:${p.qty}:${p.name}`),
  variants: [...g.variantsOf.entries()].map(([k, l]) => [k, l.map((p) => `${p.id}:${p.qty}`)]).sort(),
});

describe('the products list\'s grouping kept across writes', () => {
  const edit = (id: string, patch: Partial<ProductRecord>) => (l: ProductRecord[]) => l.map((p) => (p.id === id ? { ...p, ...patch } : p));
  it.each<[string, (l: ProductRecord[]) => ProductRecord[], boolean]>([
    ['a sale changes two parents\' stock', (l) => edit('c', { qty: 2 })(edit('b', { qty: 1 })(l)), true],
    ['a variant\'s stock', edit('b2', { qty: 0 }), true],
    ['a product of another tab', edit('d', { qty: 1 }), true],
    ['the same name in another case', edit('a', { name: 'TEA' }), true],
    ['a new name', edit('a', { name: 'Zinc' }), false],
    ['a variant moved to another parent', edit('b1', { parentId: 'c' }), false],
    ['a product moved to the spares', edit('e', { type: 'spare' }), false],
    ['a product added', (l) => [...l, { id: 'f', name: 'Cap', qty: 1, type: 'product' } as ProductRecord], false],
  ])('%s', (_name, change, kept) => {
    const before = keptProductGroups(base, 'product', null);
    const products = change(base);
    const after = keptProductGroups(products, 'product', before);
    expect(shape(after.groups)).toEqual(shape(groupProducts(products, 'product')));
    expect(after.regrouped).toBe(!kept);
    // the earlier grouping is left as it was
    expect(shape(before.groups)).toEqual(shape(groupProducts(base, 'product')));
  });
});

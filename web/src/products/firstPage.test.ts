import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { readFirstProductsPage } from './firstPage';
import { buildProductRows, groupProducts } from './productList';
import type { ProductRecord } from './productRecord';

describe('first page of the products screen', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`first-page-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('shows the rows the full list starts with: other tabs, stores and variants skipped, variants counted', async () => {
    const rows: ProductRecord[] = [];
    for (let i = 0; i < 60; i++) rows.push({ id: `p${i}`, storeId: 's1', name: `${i % 2 ? 'item' : 'Item'} ${String(i).padStart(2, '0')}`, type: i % 3 === 0 ? 'spare' : 'product', qty: 9 } as ProductRecord);
    rows.push({ id: 'other', storeId: 's2', name: 'Aaa elsewhere', qty: 1 } as ProductRecord);
    rows.push({ id: 'v1', storeId: 's1', name: 'Aab variant', parentId: 'p1', parent_id: 'p1', qty: 1 } as ProductRecord);
    await db.products.bulkPut(rows);
    const page = await readFirstProductsPage({ db, storeId: 's1', settings: null, companyId: 'default', type: 'product' });
    const full = buildProductRows(groupProducts(rows.filter((p) => p.storeId === 's1'), 'product'), { type: 'product', category: 'All', subCategory: 'All', search: '', lowOnly: false }).rows.slice(0, 20);
    expect(page?.map((r) => [r.product.id, r.variantCount, r.low])).toEqual(full.map((r) => [r.product.id, r.variantCount, r.low]));
    expect(page?.find((r) => r.product.id === 'p1')).toMatchObject({ variantCount: 1, low: true });
  });

  it('reads names in small letters in the list order, and leaves multi-company stores to the full read', async () => {
    await db.products.bulkPut([{ id: 'z', name: 'Zebra' }, { id: 'a', name: 'apple' }, { id: 'b', name: 'Banana' }]);
    expect((await readFirstProductsPage({ db, storeId: 's1', settings: null, companyId: 'default', type: 'product', size: 2 }))?.map((r) => r.product.name)).toEqual(['apple', 'Banana']);
    const settings = { companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
    expect(await readFirstProductsPage({ db, storeId: 's1', settings, companyId: 'co-b', type: 'product' })).toBeNull();
  });
});

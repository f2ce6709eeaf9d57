import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { readFirstProductsPage } from './firstPage';
import { buildProductRows, groupProducts, type ListRow } from './productList';
import { readCompanyProducts } from './useCompanyProducts';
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

  it('reads names in small letters in the list order', async () => {
    await db.products.bulkPut([{ id: 'z', name: 'Zebra' }, { id: 'a', name: 'apple' }, { id: 'b', name: 'Banana' }]);
    expect((await readFirstProductsPage({ db, storeId: 's1', settings: null, companyId: 'default', type: 'product', size: 2 }))?.map((r) => r.product.name)).toEqual(['apple', 'Banana']);
  });
});

describe('first page by index against the full read', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`first-page-table-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  const settings = { companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
  // parents of both companies, some without a company, variants whose company is their parent's,
  // stock rows that re-price, empty or archive a product for one company, and another store's rows
  async function fixture(): Promise<void> {
    const products: ProductRecord[] = [];
    for (let i = 0; i < 90; i++) {
      const companyId = i % 3 === 0 ? 'co-b' : i % 3 === 1 ? 'main' : undefined;
      products.push({ id: `p${i}`, storeId: i % 17 === 0 ? 's2' : 's1', name: `${i % 2 ? 'tea' : 'Tea'} ${String(i).padStart(2, '0')}`, companyId, type: i % 11 === 0 ? 'spare' : 'product', qty: i % 7, minStock: 3 } as ProductRecord);
    }
    for (const pid of ['p1', 'p3', 'p4', 'p6']) products.push({ id: `${pid}-v`, storeId: 's1', name: `${pid} large`, parentId: pid, parent_id: pid, qty: 1 } as ProductRecord);
    await db.products.bulkPut(products);
    await db.product_stock.bulkPut([
      { id: 'r1', storeId: 's1', companyId: 'co-b', productId: 'p1', qty: 40 },
      { id: 'r2', storeId: 's1', companyId: 'co-b', productId: 'p3', qty: 0, productDetails: { archived: true } },
      { id: 'r3', storeId: 's1', companyId: 'co-b', productId: 'p3-v', qty: 8 },
      { id: 'r4', storeId: 's1', companyId: 'co-b', productId: 'p4', qty: 2, productDetails: { sellPrice: 99 } },
      { id: 'r5', storeId: 's1', companyId: 'default', productId: 'p6', qty: 12 },
      { id: 'r6', storeId: 's2', companyId: 'co-b', productId: 'p2', qty: 5 },
    ]);
  }

  it.each([
    ['one company', null, 'default', 'product'],
    ['multi-company, main', settings, 'main', 'product'],
    ['multi-company, company B', settings, 'co-b', 'product'],
    ['multi-company, company B, spares', settings, 'co-b', 'spare'],
  ] as const)('%s: the same rows, counts, stock and prices', async (_, s, companyId, type) => {
    await fixture();
    const page = await readFirstProductsPage({ db, storeId: 's1', settings: s, companyId, type, size: 20 });
    const { products } = await readCompanyProducts({ db, storeId: 's1', settings: s, companyId, user: { role: 'owner' } });
    const full = buildProductRows(groupProducts(products, type), { type, category: 'All', subCategory: 'All', search: '', lowOnly: false }).rows.slice(0, 20);
    const shape = (rows: ListRow[]) => rows.map((r) => [r.product.id, r.variantCount, r.low, r.product.qty, r.product.sellPrice ?? null]);
    expect(page).not.toBeNull();
    expect(shape(page!)).toEqual(shape(full));
    expect(full.length).toBeGreaterThan(1);
  });
});

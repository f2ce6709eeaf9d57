import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { addProductToRestockDraft, buildLowStockList, buildStockForecast, checkLowStock, mergeRestockDrafts, reorderGridRows, type LowStockItem } from './lowStock';
import { saveBulkRows } from './bulkSave';
import type { ProductRecord } from './productRecord';

const P = (over: Partial<ProductRecord>): ProductRecord => ({ id: over.name ?? 'x', name: 'x', ...over });

describe('low-stock list', () => {
  it.each<[string, Partial<ProductRecord>, Partial<LowStockItem>[]]>([
    ['stock 2 of minimum 5 reorders 5', { qty: 2, minStock: 5 }, [{ qty: 2, reorderQty: 5 }]],
    ['stock 0 of minimum 0 is listed with 0 to reorder', { qty: 0, minStock: 0 }, [{ reorderQty: 0 }]],
    ['no minimum means 5', { qty: 5 }, [{ minStock: 5 }]],
    ['above the minimum is not listed', { qty: 6 }, []],
    ['25 loose at 12 a box and a bulk minimum of 2 gives 2 boxes, reorder 1', { qty: 25, minStock: 1, hasConversion: true, conversionRate: 12, bulkMinStock: 2, bulkUnit: 'Box' }, [{ id: 'Tea_bulk', name: 'Tea (BULK: Box)', qty: 2, reorderQty: 1, isBulkAlert: true, looseQty: 25 }]],
    ['products from a bill are left to the purchases screens', { qty: 0, createdFromBill: true }, []],
    ['services have no stock', { qty: 0, type: 'service' }, []],
  ])('%s', (_t, over, want) => {
    const { sales } = buildLowStockList([P({ name: 'Tea', ...over })]);
    expect(sales).toMatchObject(want);
    expect(sales).toHaveLength(want.length);
  });

  it('spare parts go to the service list, variants are tested with their own minimum', () => {
    const lists = buildLowStockList([P({ name: 'Screen', type: 'spare', qty: 1 }), P({ name: 'Shirt', qty: 50 })], [{ id: 'v1', productId: 'Shirt', name: 'Shirt XL', qty: 1, minQty: 2 }]);
    expect(lists.service.map((i) => i.name)).toEqual(['Screen']);
    expect(lists.sales).toMatchObject([{ name: 'Shirt XL', isVariant: true, productId: 'Shirt', reorderQty: 2 }]);
  });
});

describe('restock drafts', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`reorder-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('65 low products make drafts of 30, 30 and 5 named and numbered by part', async () => {
    const items = buildLowStockList(Array.from({ length: 65 }, (_, i) => P({ id: `p${i}`, name: `Item ${i}`, qty: 0 }))).sales;
    const r = await mergeRestockDrafts({ db, storeId: 's1', category: 'sales', items, date: '2024-06-01' });
    expect(r).toMatchObject({ created: 3, itemCount: 65 });
    const drafts = (await db.purchases.toArray()).sort((a, b) => a.invoiceNo.localeCompare(b.invoiceNo));
    expect(drafts.map((d) => [d.invoiceNo, d.supplierName, d.items.length])).toEqual([
      ['RESTOCK-SALES-20240601', 'Low Stock Alert - Sales Restock', 30],
      ['RESTOCK-SALES-20240601-P2', 'Low Stock Alert - Sales Restock (Part 2)', 30],
      ['RESTOCK-SALES-20240601-P3', 'Low Stock Alert - Sales Restock (Part 3)', 5],
    ]);
    // the next check adds nothing already drafted
    expect(await mergeRestockDrafts({ db, storeId: 's1', category: 'sales', items, date: '2024-06-02' })).toMatchObject({ skipped: true, itemCount: 0 });
    expect(await addProductToRestockDraft({ db, product: P({ id: 'p3', name: 'Item 3' }), storeId: 's1', date: '2024-06-01' })).toMatchObject({ success: false, alreadyExists: true });
    expect(await addProductToRestockDraft({ db, product: P({ id: 'new', name: 'New', qty: 1, minStock: 4 }), storeId: 's1', date: '2024-06-01' })).toMatchObject({ success: true });
    const third = (await db.purchases.toArray()).find((d) => d.invoiceNo.endsWith('-P3'))!;
    expect(third.items.at(-1)).toMatchObject({ productId: 'new', qty: 4, _manuallyAdded: true });
  });

  it('a draft that cannot be written is reported, not thrown', async () => {
    db.close();
    expect(await addProductToRestockDraft({ db, product: P({ id: 'p1', name: 'Tea' }), storeId: 's1' })).toEqual({ success: false, message: 'Failed to add to restock draft' });
    await db.open();
  });

  it("reads the stock of the company it reports on, not the product row's", async () => {
    const settings = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
    await db.products.bulkPut([
      { id: 'oil', storeId: 's1', name: 'Oil', qty: 0, minStock: 5 },
      { id: 'gum', storeId: 's1', name: 'Gum', qty: 40, minStock: 5 },
      { id: 'far', storeId: 's2', name: 'Other store', qty: 0 },
    ]);
    await db.product_stock.bulkPut([
      { id: 'r1', storeId: 's1', companyId: 'co-b', productId: 'oil', qty: 50 },
      { id: 'r2', storeId: 's1', companyId: 'co-b', productId: 'gum', qty: 1 },
    ]);
    const r = await checkLowStock({ db, storeId: 's1', companyId: 'co-b', settings, storage: null });
    expect(r?.totalItems).toBe(1);
    expect((await db.purchases.toArray())[0].items.map((i: { productId: string }) => i.productId)).toEqual(['gum']);
  });
});

describe('stock forecast', () => {
  const NOW = Date.parse('2024-06-30T12:00:00Z');
  const bill = (date: string, lines: object[], status = 'Paid') => ({ id: date, date, status, items: lines });

  it.each<[string, Partial<ProductRecord>, object[], object]>([
    ['added yesterday and sold 4 since: 4 a day', { qty: 20, dateAdded: '2024-06-29T12:00:00Z' }, [bill('2024-06-30', [{ productId: 'Tea', qty: 4 }])], { dailyVelocity: 4, daysLeft: 5, stockAlert: 'low', movement: 'fast', suggestedOrder: 100 }],
    ['never sold: endless days, not moving', { qty: 3 }, [], { dailyVelocity: 0, daysLeft: 999, movement: 'dormant', stockAlert: 'ok', suggestedOrder: 0 }],
    ['out of stock first', { qty: 0, minStock: 2 }, [], { stockAlert: 'out', suggestedOrder: 2 }],
    ['cancelled bills, damaged returns and old bills do not count', { qty: 10 }, [
      bill('2024-06-20', [{ productId: 'Tea', qty: 9 }], 'Cancelled'), bill('2024-06-20', [{ productId: 'Tea', qty: -2, isDamaged: true }]), bill('2024-04-01', [{ productId: 'Tea', qty: 9 }]),
    ], { totalSoldInfo: 0 }],
    ['lines without a product id are found by name; stock units count', { qty: 30 }, [bill('2024-06-15', [{ description: 'TEA ', qty: 1, trueDeductQty: 15 }])], { totalSoldInfo: 15, dailyVelocity: 0.5, movement: 'slow', daysLeft: 60 }],
  ])('%s', (_t, over, bills, want) => {
    expect(buildStockForecast([P({ name: 'Tea', ...over })], bills, NOW)[0]).toMatchObject(want);
  });

  it('orders out, low, ok; faster first', () => {
    const rows = buildStockForecast([P({ id: 'a', name: 'A', qty: 50 }), P({ id: 'b', name: 'B', qty: 0 }), P({ id: 'c', name: 'C', qty: 50 })], [bill('2024-06-29', [{ productId: 'c', qty: 60 }])], NOW);
    expect(rows.map((r) => r.id)).toEqual(['b', 'c', 'a']);
  });
});

describe('reorder from the forecast', () => {
  it('loads the product with the suggested quantity and two empty rows; saving adds that stock to the same product', async () => {
    const db = new KestrovaDB('reorder-grid', { reloadOnVersionChange: false });
    await db.open();
    try {
      const tea = P({ id: 'tea', storeId: 's1', name: 'Tea', qty: 2, purchaseQty: 2, buyPrice: 40, sellPrice: 55, minStock: undefined, gstRate: 5, vendor: 'Ravi Traders', hasConversion: true, conversionRate: 12, bulkUnit: 'Box' });
      await db.products.put(tea);
      const rows = reorderGridRows(tea, 28);
      expect(rows).toHaveLength(3);
      expect(rows[0]).toMatchObject({ id: 'tea', existingProductId: 'tea', name: 'Tea', qty: '28', buy: '40', sell: '55', min: '5', gst: '5', vendor: 'Ravi Traders', hasConversion: true, conversionRate: '12', bulkUnit: 'Box' });
      expect(rows.slice(1).map((r) => r.name)).toEqual(['', '']);
      const r = await saveBulkRows({ db, rows, storeId: 's1', companyId: 'default', settings: null, type: 'product', can: { create: true, edit: true }, gst: false });
      expect(r).toMatchObject({ updated: 1, created: 0 });
      expect(await db.products.count()).toBe(1);
      expect(await db.products.get('tea')).toMatchObject({ qty: 30, purchaseQty: 30 });
    } finally {
      await db.delete();
    }
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { applyCompanyStockDelta, findProductForStock, loadCompanyProducts, moveProductStock } from './companyStock';
import { newBatchRecord, newSerialRecord, getProductVariation, normalizeUnit, isUuid } from './productRecord';
import { addOpeningStockLot, extendPurchaseHistory, getStockDate } from './purchaseLots';
import { getProductStockRowId, getStockTag, reverseStockMoves, saleStockMoves } from './stockRules';

const MULTI = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
let db: KestrovaDB;
let n = 0;

beforeEach(async () => {
  db = new KestrovaDB(`stock-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const stockRow = (companyId: string, productId: string) => db.product_stock.where('[companyId+productId]').equals([companyId, productId]).first();

describe('company stock deltas', () => {
  beforeEach(async () => {
    await db.products.bulkPut([
      { id: 'pa', storeId: 's1', name: 'Soap', qty: 10 },
      { id: 'pb', storeId: 's1', companyId: 'co-b', name: 'Shampoo', qty: 7 },
      { id: 'pv', storeId: 's1', parentId: 'pb', name: 'Shampoo Blue', qty: 3 },
    ]);
  });

  it.each<[string, { company: string; product: string; delta?: number; absolute?: number }, { tag: string; qty: number; purchaseQty: number; productQty: number }]>([
    ['main-company sale starts from the product\'s stock and mirrors it', { company: 'default', product: 'pa', delta: -3 }, { tag: 'default', qty: 7, purchaseQty: 10, productQty: 7 }],
    ['the main company\'s own id is the same tag', { company: 'main', product: 'pa', delta: -1 }, { tag: 'default', qty: 9, purchaseQty: 10, productQty: 9 }],
    ['a main-company sale of company B\'s product starts at 0', { company: 'default', product: 'pb', delta: -2 }, { tag: 'default', qty: 0, purchaseQty: 0, productQty: 7 }],
    ['company B\'s sale of its own product', { company: 'co-b', product: 'pb', delta: -2 }, { tag: 'co-b', qty: 5, purchaseQty: 7, productQty: 5 }],
    ['a variant takes its parent\'s company', { company: 'co-b', product: 'pv', delta: -1 }, { tag: 'co-b', qty: 2, purchaseQty: 3, productQty: 2 }],
    ['company B selling the main company\'s product starts at 0', { company: 'co-b', product: 'pa', delta: -4 }, { tag: 'co-b', qty: 0, purchaseQty: 0, productQty: 10 }],
    ['a delta below 0 stops at 0', { company: 'default', product: 'pa', delta: -25 }, { tag: 'default', qty: 0, purchaseQty: 10, productQty: 0 }],
    ['stock in raises what was bought', { company: 'default', product: 'pa', delta: 5 }, { tag: 'default', qty: 15, purchaseQty: 15, productQty: 15 }],
    ['an absolute quantity of -5 stores 0', { company: 'default', product: 'pa', absolute: -5 }, { tag: 'default', qty: 0, purchaseQty: 10, productQty: 0 }],
  ])('%s', async (_n, c, want) => {
    const r = await applyCompanyStockDelta({ db, storeId: 's1', productId: c.product, qtyDelta: c.delta, absoluteQty: c.absolute, settings: MULTI, activeCompanyId: c.company });
    expect(r).toMatchObject({ applied: true, tag: want.tag, newQty: want.qty });
    const row = await stockRow(want.tag, c.product);
    expect(row).toMatchObject({ qty: want.qty, purchaseQty: want.purchaseQty, synced: 0, storeId: 's1' });
    expect(isUuid(row!.id)).toBe(true);
    expect((await db.products.get(c.product))!.qty).toBe(want.productQty);
  });

  it('every change is queued with its row', async () => {
    await applyCompanyStockDelta({ db, storeId: 's1', productId: 'pa', qtyDelta: -1, settings: MULTI, activeCompanyId: 'default' });
    await applyCompanyStockDelta({ db, storeId: 's1', productId: 'pa', qtyDelta: -1, settings: MULTI, activeCompanyId: 'default' });
    const queue = await db.syncQueue.toArray();
    expect(queue.map((q) => `${q.table}:${q.action}`)).toEqual(['product_stock:INSERT', 'products:UPDATE', 'product_stock:UPDATE', 'products:UPDATE']);
    expect((await stockRow('default', 'pa'))!.qty).toBe(8);
  });

  it('a single-company store leaves company stock alone and the product may go below 0', async () => {
    expect(await applyCompanyStockDelta({ db, productId: 'pa', qtyDelta: -3, settings: {}, activeCompanyId: 'default' })).toEqual({ applied: false, tag: null, newQty: 0, delta: 0 });
    expect(await db.product_stock.count()).toBe(0);
    expect(await moveProductStock({ db, productId: 'pa', qtyDelta: -12, settings: {}, activeCompanyId: 'default' })).toBe(-2);
  });

  it('each company sees its own stock', async () => {
    await applyCompanyStockDelta({ db, storeId: 's1', productId: 'pb', qtyDelta: 4, settings: MULTI, activeCompanyId: 'default' });
    const main = await loadCompanyProducts({ db, storeId: 's1', settings: MULTI, companyId: 'default' });
    expect(main.map((p) => [p.id, p.qty])).toEqual([['pa', 10], ['pb', 4]]);
    const b = await loadCompanyProducts({ db, storeId: 's1', settings: MULTI, companyId: 'co-b' });
    expect(b.map((p) => [p.id, p.qty])).toEqual([['pb', 7], ['pv', 3]]);
  });
});

describe('finding a bill line\'s product', () => {
  beforeEach(async () => {
    await db.products.bulkPut([
      { id: 'parent', name: 'Kurta', qty: 1 },
      { id: 'v1', name: 'Kurta', parentId: 'parent', variation_data: { size: 'M', colour: 'Red' }, qty: 2 },
      { id: 'v2', name: 'Kurta', parentId: 'parent', variation_data: { size: 'L', colour: 'Red' }, qty: 2 },
      { id: 'b1', name: 'Bag', barcode: '8901', barcodeAliases: ['OLD1'], qty: 1 },
    ]);
  });
  const find = (lookup: Parameters<typeof findProductForStock>[1]) => findProductForStock({ db, settings: {}, companyId: 'default' }, lookup).then((p) => p?.id ?? null);

  it.each([
    ['by product id', { productId: 'b1' }, 'b1'],
    ['by barcode alias', { barcode: 'OLD1' }, 'b1'],
    ['by name and variation', { name: 'kurta', variation: { size: 'l', colour: 'RED' } }, 'v2'],
    ['an ambiguous family name finds nothing', { name: 'Kurta', variation: { size: 'XL' } }, null],
    ['a name that normalises to nothing', { name: '--' }, null],
  ])('%s', async (_n, lookup, want) => expect(await find(lookup)).toBe(want));
});

describe('stock moves of a bill', () => {
  const lines = [
    { id: 'a', description: 'Soap', productId: 'pa', qty: 2 },
    { id: 'b', description: 'Rice', productId: 'pr', qty: 1, trueDeductQty: 25 },
    { id: 'c', description: 'Cup', productId: 'pc', qty: -1 },
    { id: 'd', description: 'Cup', productId: 'pc', qty: -1, isDamaged: true },
    { id: 'e', description: '', productId: 'px', qty: 5 },
    { id: 'f', description: 'Labour', qty: 0 },
  ];

  it('a sale takes base units, a return gives back, damaged returns move nothing', () => {
    const { moves, damaged } = saleStockMoves(lines);
    expect(moves.map((m) => [m.line.id, m.delta])).toEqual([['a', -2], ['b', -25], ['c', 1]]);
    expect(damaged.map((l) => l.id)).toEqual(['d']);
    expect(reverseStockMoves(lines).map((m) => [m.line.id, m.delta])).toEqual([['a', 2], ['b', 25], ['c', -1]]);
  });
});

describe('records', () => {
  it('batch and serial rows get UUIDs that survive the upload', () => {
    const batch = newBatchRecord({ productId: 'p', batchNumber: 'B1', expiryDate: '2027-01-01', qty: 5 });
    const serial = newSerialRecord({ productId: 'p', imei: '35000' });
    const legacy = newBatchRecord({ id: '17', productId: 'p', batchNumber: 'B2', expiryDate: '', qty: 1 });
    expect([batch.id, serial.id, legacy.id].every(isUuid)).toBe(true);
    expect(serial.status).toBe('available');
  });

  it('stock tags and row ids', () => {
    expect(getStockTag({}, 'x')).toBeNull();
    expect(getStockTag(MULTI, '')).toBe('default');
    expect(getStockTag(MULTI, 'main')).toBe('default');
    expect(getStockTag(MULTI, ' co-b ')).toBe('co-b');
    expect(getProductStockRowId('s1', 'default', 'p1')).toBe(getProductStockRowId('s1', 'default', 'p1'));
    expect(getProductStockRowId('s1', 'default', 'p1')).not.toBe(getProductStockRowId('s1', 'co-b', 'p1'));
  });

  it('units and variations', () => {
    expect(normalizeUnit(['pcs', 'ltr'], 'Litre', 'pcs')).toBe('ltr');
    expect(normalizeUnit(['pcs'], 'tray', 'pcs')).toBe('tray');
    expect(normalizeUnit(['pcs'], '  ', 'pcs')).toBe('pcs');
    expect(getProductVariation({ variation_data: '{"shade":"L102","color":"Blue"}' })).toEqual({ shadeCode: 'L102', size: '', colour: 'Blue' });
    expect(getProductVariation({ variation_data: '{bad', size: 'M' })).toEqual({ shadeCode: '', size: 'M', colour: '' });
  });
});

describe('purchase lots', () => {
  it('raising a product without lots keeps the old stock as its own lot', () => {
    const lots = extendPurchaseHistory({ qty: 10, buyPrice: 50, dateAdded: '2026-01-05', vendor: 'Ravi' }, 15, 55, '', '2026-02-01');
    expect(lots.map((l) => [l.date, l.qty, l.buyPrice, l.vendor])).toEqual([['2026-01-05', 10, 50, 'Ravi'], ['2026-02-01', 5, 55, 'Ravi']]);
    expect(extendPurchaseHistory({ qty: 10, purchaseHistory: [] }, 8)).toEqual([]);
  });

  it('a second opening stock gets its own lot and leaves the first one\'s date', () => {
    const first = addOpeningStockLot([], 0, 10, '2026-01-01', 20, 'Ravi');
    const second = addOpeningStockLot(first, 10, 5, '2026-03-01', 22, 'Ravi');
    expect(second.map((l) => [l.date, l.qty])).toEqual([['2026-01-01', 10], ['2026-03-01', 5]]);
    expect(getStockDate({ purchaseHistory: second })).toBe('2026-01-01');
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createBulkStockRow } from '../core/utils';
import { KestrovaDB } from '../sync/localDb';
import { bulkSaveMessage, saveBulkRows, supplierBillMessages, supplierKindClash, unlinkedMessages, type GridRow } from './bulkSave';
import { loadCompanyProducts } from './companyStock';
import { createOpeningStock, newOpeningStockRow } from './openingStock';

const MULTI = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`stock-entry-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const row = (over: Partial<GridRow>): GridRow => ({ ...createBulkStockRow(), vendor: 'Ravi Traders', ...over });
const opening = (name: string, qty: number | string, buyRate = 10, gstRate = 18) => ({ ...newOpeningStockRow(), name, qty, buyRate, gstRate });

describe('opening stock', () => {
  it('adds a dated lot beside the earlier one, reuses the supplier and writes a second invoice', async () => {
    await db.products.put({ id: 'soap', storeId: 's1', name: 'Soap', qty: 4, purchaseQty: 4, buyPrice: 8, dateAdded: '2024-01-01', purchaseHistory: [{ date: '2024-01-01', qty: 4, buyPrice: 8 }] });
    const company = { id: 'default', name: 'Main', isGSTEnabled: true };
    const first = await createOpeningStock({ db, company, rows: [opening('soap ', 6)], stockDate: '2024-03-01', settings: null, storeId: 's1', now: () => 1_700_000_123_456 });
    const second = await createOpeningStock({ db, company, rows: [opening('Soap', 2)], stockDate: '2024-05-01', settings: null, storeId: 's1', now: () => 1_700_000_654_321 });
    expect(first.ok && second.ok).toBe(true);
    const soap = await db.products.get('soap');
    expect(soap).toMatchObject({ qty: 12, purchaseQty: 12 });
    expect(soap!.purchaseHistory.map((l: { date: string; qty: number }) => [l.date, l.qty])).toEqual([['2024-01-01', 4], ['2024-03-01', 6], ['2024-05-01', 2]]);
    expect(await db.suppliers.count()).toBe(1);
    const invoices = await db.purchases.orderBy('date').toArray();
    expect(invoices.map((i) => i.invoiceNo)).toEqual(['OS-123456', 'OS-654321']);
    expect(invoices[0]).toMatchObject({ status: 'Paid', paymentSource: 'opening_stock', taxable: 60, tax: 10.8, total: 70.8, supplierName: 'Opening Stock — Main' });
  });

  it.each([
    ['a non-GST company pays no tax whatever the rows say', { id: 'default', name: 'Main', isGSTEnabled: false }, [opening('Tea', 3, 100, 28)], { ok: true, tax: 0, total: 300 }],
    ['rows without a name or a quantity are ignored', { id: 'default', name: 'Main' }, [opening('', 5), opening('Tea', 0), opening('Salt', '2', 20)], { ok: true, tax: 0, total: 40 }],
  ])('%s', async (_t, company, rows, want) => {
    const r = await createOpeningStock({ db, company, rows, settings: null, storeId: 's1' });
    expect(r.ok).toBe(want.ok);
    expect(r.ok && r.invoice).toMatchObject({ tax: want.tax, total: want.total });
  });

  it('all rows empty writes nothing', async () => {
    const r = await createOpeningStock({ db, company: { id: 'default' }, rows: [opening('', ''), opening('Tea', 0)], settings: null, storeId: 's1' });
    expect(r).toEqual({ ok: false, reason: 'empty_rows' });
    expect(await db.purchases.count() + await db.suppliers.count() + await db.syncQueue.count()).toBe(0);
  });

  it('a write failing part way leaves no invoice, supplier, product or queue entry behind', async () => {
    await db.products.put({ id: 'soap', storeId: 's1', name: 'Soap', qty: 4 });
    db.products.hook('updating', () => {
      throw new Error('disk full');
    });
    await expect(createOpeningStock({ db, company: { id: 'default', name: 'Main' }, rows: [opening('Tea', 3), opening('Soap', 2)], settings: null, storeId: 's1' })).rejects.toThrow('disk full');
    expect([await db.purchases.count(), await db.suppliers.count(), await db.syncQueue.count(), await db.products.count()]).toEqual([0, 0, 0, 1]);
    expect((await db.products.get('soap'))!.qty).toBe(4);
  });

  it("in a multi-company store the stock goes to the company's row and the main company's stock is untouched", async () => {
    await db.products.put({ id: 'rice', storeId: 's1', name: 'Rice', qty: 30 });
    const r = await createOpeningStock({ db, company: { id: 'co-b', name: 'B' }, rows: [opening('Dal', 7), opening('Rice', 5)], stockDate: '2024-04-01', settings: MULTI, storeId: 's1' });
    expect(r.ok).toBe(true);
    const dal = (await db.products.toArray()).find((p) => p.name === 'Dal')!;
    const stock = await db.product_stock.where('companyId').equals('co-b').toArray();
    expect(Object.fromEntries(stock.map((s) => [s.productId, s.qty]))).toEqual({ [dal.id]: 7, rice: 5 });
    expect(stock.find((s) => s.productId === dal.id)!.purchaseHistory).toMatchObject([{ date: '2024-04-01', qty: 7 }]);
    expect((await db.products.get('rice'))!.qty).toBe(30);
  });
});

describe('bulk save', () => {
  const save = (rows: GridRow[], over = {}) => saveBulkRows({ db, rows, storeId: 's1', companyId: 'default', settings: null, type: 'product', can: { create: true, edit: true }, gst: false, ...over });

  it('two rows of one name become one addition', async () => {
    const r = await save([row({ name: 'Pen', qty: '3', buy: '5' }), row({ name: ' pen', qty: '4' })]);
    expect(r).toMatchObject({ created: 1, updated: 0, purchases: 1 });
    const pens = await db.products.toArray();
    expect(pens).toHaveLength(1);
    expect(pens[0]).toMatchObject({ name: 'Pen', qty: 7, purchaseQty: 7 });
    expect((await db.purchases.toArray())[0].items).toMatchObject([{ name: 'Pen', qty: 7, buyRate: 5 }]);
    expect(supplierBillMessages(r)).toEqual([{ ok: true, text: `Purchase invoice created for ${r.supplierBills![0].supplier} (1 item)` }]);
  });

  it.each([
    ['a bulk edit sets the stock, keeps what was bought and writes no purchase', { isBulkEdit: true, qty: '5', stockDate: '2024-03-05' }, { qty: 5, purchaseQty: 8, purchases: 0, lots: [['2024-03-05', 8]] }],
    ['a normal row adds to the stock and records the purchase', { qty: '5', stockDate: '2024-03-05' }, { qty: 13, purchaseQty: 13, purchases: 1, lots: [['2024-01-01', 8], ['2024-03-05', 5]] }],
  ])('%s', async (_t, over, want) => {
    await db.products.put({ id: 'ink', storeId: 's1', name: 'Ink', qty: 8, purchaseQty: 8, buyPrice: 20, purchaseHistory: [{ date: '2024-01-01', qty: 8, buyPrice: 20 }] });
    const r = await save([row({ name: 'Ink', existingProductId: 'ink', ...over })]);
    expect(r.purchases).toBe(want.purchases);
    expect(await db.products.get('ink')).toMatchObject({ qty: want.qty, purchaseQty: want.purchaseQty });
    expect(await db.purchases.count()).toBe(want.purchases);
    // the only lot of an edit without new stock takes the row's date
    expect(((await db.products.get('ink'))!.purchaseHistory as { date: string; qty: number }[]).map((l) => [l.date, l.qty])).toEqual(want.lots);
  });

  it('links a near name only to a single whole-word match; several matches warn and make a new product', async () => {
    await db.products.bulkPut([
      { id: 'box', storeId: 's1', name: 'Pencil Box', qty: 4 }, { id: 'pg', storeId: 's1', name: 'Parle-G Biscuit 100g', qty: 10, buyPrice: 8 },
      { id: 'm70', storeId: 's1', name: 'Maggi Noodles 70g', qty: 1 }, { id: 'm140', storeId: 's1', name: 'Maggi Noodles 140g', qty: 1 },
    ]);
    const r = await save([row({ name: 'Pen', qty: '10' }), row({ name: 'Parle G Biscuit', qty: '6' }), row({ name: 'Maggi Noodles', qty: '3' })]);
    expect(r).toMatchObject({ created: 2, updated: 1, unlinked: ['Maggi Noodles'] });
    expect(unlinkedMessages(r)).toEqual({ messages: ['Multiple matches found for "Maggi Noodles". Could not auto-link.'], more: 0 });
    const byName = Object.fromEntries((await db.products.toArray()).map((p) => [p.name, p.qty]));
    expect(byName).toEqual({ 'Pencil Box': 4, 'Parle-G Biscuit 100g': 16, 'Maggi Noodles 70g': 1, 'Maggi Noodles 140g': 1, Pen: 10, 'Maggi Noodles': 3 });
    expect(unlinkedMessages({ ...r, unlinked: ['a', 'b', 'c'] }, 2).more).toBe(1);
  });

  it('serial rows need one serial per unit and write them available', async () => {
    await expect(save([row({ name: 'Phone', qty: '2', trackingType: 'serial', serialList: 'X1' })])).rejects.toThrow('Serial count (1) does not match Qty (2) for Phone');
    await save([row({ name: 'Phone', qty: '2', trackingType: 'serial', serialList: 'X1, X2' })]);
    expect((await db.product_serials.toArray()).map((s) => [s.imei, s.status]).sort()).toEqual([['X1', 'available'], ['X2', 'available']]);
    expect((await db.products.toArray())[0].isSerialized).toBe(true);
  });

  it('refuses rows without a supplier and writes nothing', async () => {
    await expect(save([row({ name: 'Cup', qty: '1', vendor: ' ' })])).rejects.toThrow('Supplier name required for: Cup');
    expect(await db.products.count()).toBe(0);
  });

  it("in a multi-company store the stock goes to the company's own row", async () => {
    await save([row({ name: 'Bag', qty: '6' })], { settings: MULTI, companyId: 'co-b' });
    const bag = (await db.products.toArray())[0];
    expect((await db.product_stock.where('[companyId+productId]').equals(['co-b', bag.id]).first())!.qty).toBe(6);
    await save([row({ name: 'Bag', qty: '2', isBulkEdit: true })], { settings: MULTI, companyId: 'co-b' });
    expect((await db.product_stock.where('[companyId+productId]').equals(['co-b', bag.id]).first())).toMatchObject({ qty: 2, purchaseQty: 6 });
  });
});

describe("a grid row's supplier must be a standard-stock supplier of the tab", () => {
  const seen = {
    products: [{ id: 'a', name: 'Screen', type: 'spare', vendor: 'Mobile Parts Co' }],
    invoices: [{ id: 'b', category: 'sales', items: [{ description: 'Flowers', vendor: 'Daily Flowers', addToStockMode: 'daily' }] }],
    suppliers: [],
  };
  it.each<[string, 'product' | 'spare', string, RegExp | null]>([
    ['a service supplier on the products tab', 'product', 'mobile parts co', /^"mobile parts co" already exists as a Service \(Standard\) supplier/],
    ['the same supplier on the spare parts tab', 'spare', 'Mobile Parts Co', null],
    ['a daily supplier of the bills', 'product', 'Daily Flowers', /Sales \(Daily\)/],
    ['a new supplier', 'product', 'Ravi Traders', null],
  ])('%s', (_t, type, vendor, want) => {
    const r = supplierKindClash([row({ name: 'Item', vendor }), row({ name: '', vendor: 'Mobile Parts Co' })], type, seen);
    if (want) expect(r).toMatch(want);
    else expect(r).toBeNull();
  });
});

describe('bulk save in a multi-company store', () => {
  const save = (rows: GridRow[], over = {}) => saveBulkRows({ db, rows, storeId: 's1', companyId: 'co-b', settings: MULTI, type: 'product', can: { create: true, edit: true }, gst: false, ...over });
  const viewOf = async (company: string, id: string) => (await loadCompanyProducts({ db, storeId: 's1', settings: MULTI, companyId: company })).find((p) => String(p.id) === id);
  beforeEach(async () => {
    await db.stores.put({ id: 's1', settings: MULTI });
    await save([row({ id: 'ink', name: 'Ink', qty: '4', buy: '20', sell: '30', barcode: 'INK1' }), row({ id: 'pen', name: 'Pen', qty: '1', sell: '10', barcode: 'PEN1' })]);
  });

  it("changes only the company's own copy, adds its stock and records one purchase per product", async () => {
    const r = await save([row({ name: 'Ink', qty: '3', sell: '35' }), row({ name: 'Cup', qty: '2', buy: '50' })]);
    expect(bulkSaveMessage(r)).toBe('Saved 2 products');
    expect(await viewOf('co-b', 'ink')).toMatchObject({ qty: 7, sellPrice: 35 });
    const row0 = await db.products.get('ink');
    expect(row0).toMatchObject({ qty: 0, sellPrice: 30 });
    expect((await db.products.toArray()).map((p) => p.name).sort()).toEqual(['Cup', 'Ink', 'Pen']);
    const bought: Record<string, number> = {};
    for (const p of await db.purchases.toArray()) for (const i of p.items as { name: string; qty: number }[]) bought[i.name] = (bought[i.name] ?? 0) + i.qty;
    expect(bought).toEqual({ Cup: 2, Ink: 7, Pen: 1 });
    // the main company sees none of it
    expect((await viewOf('main', 'ink'))?.sellPrice ?? 30).toBe(30);
  });

  it.each<[string, GridRow[], object, string]>([
    ['a bulk-edit row of a product the company no longer has', [row({ name: 'Pen', qty: '1', sell: '99' }), row({ id: 'gone', existingProductId: 'gone', name: 'Gone', qty: '1', isBulkEdit: true })], {}, 'A selected product is no longer available in this company.'],
    ['a new product without the right to create', [row({ name: 'Pen', qty: '1', sell: '99' }), row({ name: 'Cup', qty: '1' })], { can: { create: false, edit: true } }, 'You do not have permission to save these products.'],
    ["a barcode another product of the company has", [row({ name: 'Pen', qty: '1', sell: '99' }), row({ name: 'Ink', qty: '1', barcode: 'PEN1' })], {}, 'Barcode already used by Pen in this company.'],
  ])('%s refuses the whole save', async (_t, rows, over, message) => {
    const before = [await db.syncQueue.count(), await db.purchases.count()];
    await expect(save(rows, over)).rejects.toThrow(message);
    expect([await db.syncQueue.count(), await db.purchases.count()]).toEqual(before);
    expect(await viewOf('co-b', 'pen')).toMatchObject({ sellPrice: 10, qty: 1 });
  });
});

describe('taking back what a deleted product brought in', () => {
  it.each<[string, object, object]>([
    ['a bill line imported 10, of which the product added 4, keeps 6 and is no longer added',
      { stockApplied: [{ productId: 'p1', lineId: 'l1', qtyAdded: 4, invoiceItemName: 'Pen' }, { productId: 'p2', lineId: 'l1', qtyAdded: 6 }], items: [{ id: 'l1', name: 'Pen', qty: 10, stockImportedQty: 10, stockAdded: true, stockAddedAt: 't' }] },
      { items: [{ stockImportedQty: 6, stockAdded: false }], stockAdded: false, stockAddedAt: null, stockApplied: [{ productId: 'p2' }] }],
    ['a line marked added for the product by name is unmarked; nothing left means fully reverted',
      { stockAdded: true, stockApplied: [{ productId: 'p1', invoiceItemName: 'Ink', qtyAdded: 2 }], items: [{ name: 'Ink', qty: 2, stockAdded: true, stockAddedAt: 't' }] },
      { items: [{ stockAdded: false }], stockAdded: false, stockApplied: [] }],
  ])('%s', async (_t, purchase, want) => {
    await db.purchases.put({ id: 'b1', invoiceNo: 'INV-1', ...purchase });
    const { revertPurchaseStockOnProductDelete } = await import('./purchaseRevert');
    const r = await revertPurchaseStockOnProductDelete(['p1'], db);
    expect(r.revertedCount).toBe(1);
    const stored = await db.purchases.get('b1');
    expect(stored).toMatchObject(want);
    expect(stored!.items[0].stockAddedAt).toBeUndefined();
  });

  it('leaves bills of other products alone', async () => {
    await db.purchases.put({ id: 'b2', stockAdded: true, stockApplied: [{ productId: 'p9', qtyAdded: 1 }], items: [{ name: 'Cup', productId: 'p9', stockAdded: true }] });
    const { revertPurchaseStockOnProductDelete } = await import('./purchaseRevert');
    expect((await revertPurchaseStockOnProductDelete(['p1'], db)).revertedCount).toBe(0);
    expect(await db.syncQueue.count()).toBe(0);
  });
});

describe('fixing damaged records', () => {
  it('takes the name and value from the product, else from the bill it was sold on', async () => {
    const { fixDamagedRecords } = await import('./damagedRecords');
    await db.products.put({ id: 'p1', name: 'Glass', sellPrice: 30 });
    await db.invoices.put({ id: 'i1', companyId: 'co-b', items: [{ productId: 'p2', description: 'Cup', rate: 15, qty: 2 }] });
    await db.damaged_products.bulkPut([
      { id: 'd1', productId: 'p1', name: '-', value: 0, qty: 2 },
      { id: 'd2', productId: 'p2', originalInvoiceId: 'i1', name: '', value: 0 },
      { id: 'd3', name: 'Plate', value: 40, qty: 1, companyId: 'default', synced: 1 },
    ]);
    expect(await fixDamagedRecords(db)).toBe(3);
    expect(await db.damaged_products.get('d1')).toMatchObject({ name: 'Glass', value: 60 });
    expect(await db.damaged_products.get('d2')).toMatchObject({ name: 'Cup', value: 30, companyId: 'co-b' });
  });
});

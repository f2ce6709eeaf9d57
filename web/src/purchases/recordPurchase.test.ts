import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createBulkStockRow } from '../core/utils';
import type { GridRow } from '../products/bulkSaveTypes';
import { KestrovaDB } from '../sync/localDb';
import { deletePurchaseBill } from './purchaseStock';
import { saveRecordPurchase, stagePurchaseRows } from './recordPurchase';

const row = (over: Partial<GridRow>): GridRow => ({ ...createBulkStockRow(), ...over });
const base = { supplierName: 'Star Traders', gst: false, date: '2026-03-01', storeId: 'st', companyId: 'default' };
const sugar = { id: 'p1', name: 'Sugar', qty: 4, buyPrice: 40, companyId: 'default' };

describe('staging stock for a recorded purchase', () => {
  it('merges rows of one name, adds to a known product, makes the rest new and totals buying price × quantity', () => {
    const r = stagePurchaseRows([row({ name: 'Sugar', qty: '2', buy: '42' }), row({ name: ' sugar ', qty: '3' }), row({ name: 'Tea', qty: '1', buy: '150', gst: '5' }), row({ name: '' })], { ...base, products: [sugar] });
    if ('error' in r) throw new Error(r.error);
    expect(r.total).toBe(360);
    expect(r.products.map((p) => [p.row.name, p.row.qty, p.isNew, p.row.vendor, p.row.gstRate, p.row.vendorStatus])).toEqual([['Sugar', 9, false, 'Star Traders', 0, 'unpaid'], ['Tea', 1, true, 'Star Traders', 0, 'unpaid']]);
    expect(r.products[1].row).toMatchObject({ category: 'General', unit: 'pcs', minStock: 5, dateAdded: '2026-03-01', type: 'product' });
  });

  it.each([
    ['no named row', [row({ name: '' }), row({ name: 'Oil', includedInSave: false })], 'Add at least one product row'],
    ['a batch row without its expiry', [row({ name: 'Syrup', qty: '2', trackingType: 'batch', batchNumber: 'B1' })], 'Batch # and Expiry required for Syrup'],
  ])('refuses %s', (_n, rows, error) => expect(stagePurchaseRows(rows, { ...base, products: [] })).toEqual({ error }));
});

describe('saving a recorded purchase', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`record-purchase-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('writes the bill before the staged stock, with its status from what was paid', async () => {
    await db.products.put(sugar);
    const staged = stagePurchaseRows([row({ name: 'Sugar', qty: '6', buy: '40' }), row({ name: 'Syrup', qty: '2', buy: '50', trackingType: 'batch', batchNumber: 'B1', expiryDate: '2027-01-01' })], { ...base, products: [sugar] });
    if ('error' in staged) throw new Error(staged.error);
    const bill = await saveRecordPurchase({ supplier: { id: 's1', name: 'Star Traders' }, date: '2026-03-01', invoiceNo: 'STOCK-ADDED', amount: String(staged.total), paid: '100', staged, storeId: 'st', companyId: 'default', db });
    expect([bill.status, bill.paymentStatus, bill.amount, bill.paid, bill.supplierId]).toEqual(['Partial', 'partial', 340, 100, 's1']);
    expect((await db.products.get('p1'))!.qty).toBe(10);
    expect((await db.product_batches.toArray()).map((b) => [b.batchNumber, b.qty])).toEqual([['B1', 2]]);
    expect((await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`)).toEqual(['purchases:INSERT', 'products:UPDATE', 'products:INSERT', 'product_batches:INSERT']);
    await expect(saveRecordPurchase({ supplier: { id: 's1' }, date: '2026-03-01', invoiceNo: '', amount: '', paid: '', staged: null, storeId: 'st', companyId: 'default', db })).rejects.toThrow('Amount is required');
    expect(await db.purchases.count()).toBe(1);
  });

  it('keeps what each product took in, so deleting the record takes exactly that back', async () => {
    await db.products.put({ ...sugar, purchaseQty: 4 });
    await db.product_batches.put({ id: 'old-batch', productId: 'p1', batchNumber: 'A0', qty: 4 });
    const staged = stagePurchaseRows([row({ name: 'Sugar', qty: '6', buy: '40', trackingType: 'batch', batchNumber: 'B1', expiryDate: '2027-01-01' }), row({ name: 'Tea', qty: '2', buy: '150' }), row({ name: 'Salt', qty: '3', buy: '20' })], { ...base, products: [sugar] });
    if ('error' in staged) throw new Error(staged.error);
    const bill = await saveRecordPurchase({ supplier: { id: 's1', name: 'Star Traders' }, date: '2026-03-01', invoiceNo: 'STOCK-ADDED', amount: String(staged.total), paid: '', staged, storeId: 'st', companyId: 'default', db });
    const made = async (name: string) => (await db.products.toArray()).find((p) => p.name === name)!;
    expect(bill.stockApplied.map((e: { productId: string; qtyAdded: number; wasNew: boolean }) => [e.productId, e.qtyAdded, e.wasNew]))
      .toEqual([['p1', 6, false], [(await made('Tea')).id, 2, true], [(await made('Salt')).id, 3, true]]);
    // each rise is a purchase entry of the record's day, so the supplier's day shows it owed
    expect((await db.products.get('p1'))!.purchaseHistory.map((l: { date: string; qty: number; invoiceId?: string }) => [l.date, l.qty, l.invoiceId]))
      .toEqual([[undefined, 4, undefined], ['2026-03-01', 6, bill.id]].map(([d, q, i]) => [d ?? expect.anything(), q, i]));
    // one packet of salt sold since: it stays, with nothing left
    const salt = await made('Salt');
    await db.products.update(salt.id, { qty: 2 });

    const r = await deletePurchaseBill(String(bill.id), { db });
    expect(r).toMatchObject({ productsDeleted: 1, productsReverted: 2, stockShort: true });
    expect(await db.products.get('p1')).toMatchObject({ qty: 4, purchaseQty: 4 });
    expect((await db.products.get('p1'))!.purchaseHistory.map((l: { qty: number }) => l.qty)).toEqual([4]);
    expect((await db.product_batches.toArray()).map((b) => b.id)).toEqual(['old-batch']);
    expect(await db.products.get(salt.id)).toMatchObject({ qty: 0 });
    expect((await db.products.toArray()).map((p) => p.name).sort()).toEqual(['Salt', 'Sugar']);
  });

  it('in a store of several companies writes the company\'s stock rows with a purchase entry each, and a delete takes them back', async () => {
    const settings = { multiCompanyEnabled: true, companyProductIsolationVersion: 1, companies: [{ id: 'default', name: 'Main' }, { id: 'co-2', name: 'Second' }] };
    // Sugar belongs to the second company; the main company has its own Sugar that must not move
    await db.products.bulkPut([{ ...sugar, companyId: 'co-2' }, { id: 'p9', name: 'Sugar', qty: 50, companyId: 'default' }]);
    await db.product_stock.bulkPut([
      { id: 'r1', storeId: 'st', companyId: 'co-2', productId: 'p1', qty: 4, purchaseQty: 4, stockBaselineQty: 4, purchaseHistory: [{ date: '2026-02-01', qty: 4, buyPrice: 40 }] },
      { id: 'r9', storeId: 'st', companyId: 'default', productId: 'p9', qty: 50, purchaseQty: 50, stockBaselineQty: 50, purchaseHistory: [] },
    ]);
    const staged = stagePurchaseRows([row({ name: 'Sugar', qty: '6', buy: '42', trackingType: 'batch', batchNumber: 'B1', expiryDate: '2027-01-01' }), row({ name: 'Tea', qty: '2', buy: '150' })], { ...base, companyId: 'co-2', products: [{ ...sugar, companyId: 'co-2' }] });
    if ('error' in staged) throw new Error(staged.error);
    const bill = await saveRecordPurchase({ supplier: { id: 's1', name: 'Star Traders' }, date: '2026-03-01', invoiceNo: 'STOCK-ADDED', amount: String(staged.total), paid: '', staged, storeId: 'st', companyId: 'co-2', settings, db });
    const rows = async () => Object.fromEntries(((await db.product_stock.toArray()) as { companyId: string; productId: string; qty: number; purchaseHistory: { qty: number }[] }[])
      .map((r) => [`${r.companyId}:${r.productId}`, [r.qty, r.purchaseHistory.map((l) => l.qty)]]));
    const tea = (await db.products.toArray()).find((p) => p.name === 'Tea')!;
    expect(await rows()).toEqual({ 'co-2:p1': [10, [4, 6]], 'default:p9': [50, []], [`co-2:${tea.id}`]: [2, [2]] });
    // the rise goes up as a change under the bill's own id, so a replay counts once
    expect((await db.product_stock.get('r1'))!.stockPendingOp).toMatchObject({ delta: 6, sentQty: 10, opId: bill.stockApplied[0].opId });
    expect((await db.product_batches.toArray()).map((b) => [b.productId, b.batchNumber, b.qty])).toEqual([['p1', 'B1', 6]]);
    expect((await db.purchases.get(String(bill.id)))!.stockApplied.map((e: { qtyAdded: number; wasNew: boolean }) => [e.qtyAdded, e.wasNew])).toEqual([[6, false], [2, true]]);

    expect(await deletePurchaseBill(String(bill.id), { db, settings })).toMatchObject({ productsReverted: 1, productsDeleted: 1, stockShort: false });
    expect(await rows()).toEqual({ 'co-2:p1': [4, [4]], 'default:p9': [50, []] });
    expect(await db.products.get(tea.id)).toBeUndefined();
    expect(await db.product_batches.count()).toBe(0);
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { changeLanguage } from '../core/i18n';
import { revertPurchaseStockOnProductDelete } from '../products/purchaseRevert';
import { uploadRows } from '../sync/cloudUpload';
import { KestrovaDB } from '../sync/localDb';
import { buildPurchaseGridRows, gridIntakes } from './purchaseGrid';
import { deletePurchaseBill, getPurchaseLineImport, getPurchaseStockStatus, importPurchaseLines, lineStockOpId } from './purchaseStock';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`purchase-stock-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const bill = (over: Record<string, unknown> = {}) => ({
  id: 'bill-1', type: 'purchase_invoice', storeId: 'st', companyId: 'default', supplierId: 'sup', supplierName: 'Star Traders', date: '2025-03-05',
  status: 'Unpaid', total: 1000,
  items: [{ name: 'Rice 25kg', qty: 10, buyRate: 800, unit: 'bag' }, { name: 'Dal', qty: 5, buyRate: 100 }],
  ...over,
});

describe('import progress of a line', () => {
  it.each([
    ['nothing in yet', {}, 10],
    ['the line counts what it took', { items: [{ qty: 10, stockImportedQty: 4 }] }, 6],
    ['a stocked bill without counts', { stockAdded: true, items: [{ qty: 10 }] }, 0],
    ['applications of this line', { items: [{ qty: 10 }], stockApplied: [{ itemIndex: 0, qtyAdded: 3 }, { itemIndex: 1, qtyAdded: 5 }] }, 7],
    ['an old application by name only', { items: [{ name: 'Rice', qty: 10 }], stockApplied: [{ invoiceItemName: ' rice ', qtyAdded: 2 }] }, 0],
  ])('%s', (_n, b, remaining) => expect(getPurchaseLineImport({ items: [{ qty: 10 }], ...b }, 0).remaining).toBe(remaining));
});

describe('taking a bill into stock', () => {
  it('creates a product for an unknown line at a 25 % margin and tops up a known one, with the bill\'s own lots', async () => {
    await db.products.put({ id: 'dal', name: 'Dal', qty: 2, purchaseQty: 2, buyPrice: 90, vendor: 'Star Traders', companyId: 'default', stockBaselineQty: 2,
      purchaseHistory: [{ date: '2025-03-01', qty: 2, buyPrice: 90 }] });
    await db.purchases.put(bill());
    const r = await importPurchaseLines({ billId: 'bill-1', db });
    expect(r).toMatchObject({ count: 2, created: 1, updated: 1 });
    const rice = (await db.products.toArray()).find((p) => p.name === 'Rice 25kg')!;
    expect(rice).toMatchObject({ sellPrice: 1000, minStock: 5, qty: 10, createdFromBill: false });
    const dal = await db.products.get('dal');
    expect(dal).toMatchObject({ qty: 7, purchaseQty: 7 });
    expect(dal!.purchaseHistory.at(-1)).toMatchObject({ qty: 5, invoiceId: 'bill-1', lineKey: '1' });
    // the change goes up under an id any device derives from bill, line and quantity
    expect(dal!.stockPendingOp).toEqual({ opId: lineStockOpId('bill-1', '1', 0, 5), delta: 5, sentQty: 7 });
    expect(getPurchaseStockStatus((await db.purchases.get('bill-1'))!)).toMatchObject({ isFullyAdded: true, addedCount: 2 });
  });

  it('a partial import leaves the rest importable and refuses more than is left', async () => {
    await db.purchases.put(bill());
    await importPurchaseLines({ billId: 'bill-1', lines: [{ index: 0, qty: 4, rate: 800 }], db });
    let b = (await db.purchases.get('bill-1'))!;
    expect(getPurchaseLineImport(b, 0)).toMatchObject({ imported: 4, remaining: 6 });
    expect(b.items[0].stockAdded).toBe(false);
    await expect(importPurchaseLines({ billId: 'bill-1', lines: [{ index: 0, qty: 7, rate: 800 }], db })).rejects.toThrow('Quantity exceeds the remaining invoice quantity.');
    await importPurchaseLines({ billId: 'bill-1', lines: [{ index: 0, qty: 6, rate: 800 }], db });
    b = (await db.purchases.get('bill-1'))!;
    expect(b.items[0].stockAdded).toBe(true);
    expect((await db.products.toArray()).find((p) => p.name === 'Rice 25kg')!.qty).toBe(10);
  });

  it('refuses daily purchase invoices and drafts', async () => {
    await db.purchases.bulkPut([bill({ id: 'd', isDailyMode: true }), bill({ id: 'r', status: 'draft' })]);
    await expect(importPurchaseLines({ billId: 'd', db })).rejects.toThrow('Daily purchases cannot be imported here.');
    await expect(importPurchaseLines({ billId: 'r', db })).rejects.toThrow('This invoice cannot be imported.');
  });
});

describe('batch and serial rows of the grid from a bill', () => {
  const rows = () => {
    const [rice, dal] = buildPurchaseGridRows(bill(), [], false);
    return [{ ...rice, trackingType: 'batch' as const, batchNumber: 'B-7', expiryDate: '2026-01-31' }, { ...dal, qty: '3', trackingType: 'serial' as const, serialList: 'S1, S2\nS3' }];
  };

  it.each([
    ['a batch row without its expiry', 0, { expiryDate: '' }, 'Batch # and Expiry required for Rice 25kg'],
    ['a serial row with fewer serials than its quantity', 1, { serialList: 'S1\n\nS2' }, 'Serial count (2) does not match Qty (3) for Dal'],
  ])('refuses %s', (_n, at, patch, error) => {
    const r = rows();
    r[at] = { ...r[at], ...patch };
    expect(gridIntakes(r)).toEqual({ intakes: [], error });
  });

  it('refuses in the shop\'s language', async () => {
    const r = rows();
    r[1] = { ...r[1], serialList: 'S1' };
    await changeLanguage('kn');
    try {
      expect(gridIntakes(r).error).toBe('Dal ನ ಸೀರಿಯಲ್ ಸಂಖ್ಯೆಗಳು (1) ಪ್ರಮಾಣಕ್ಕೆ (3) ಹೊಂದುತ್ತಿಲ್ಲ');
    } finally {
      await changeLanguage('en');
    }
  });

  it('writes the batch and one serial each with the stock, and again on a second device only once', async () => {
    await db.purchases.put(bill());
    const { intakes } = gridIntakes(rows());
    await importPurchaseLines({ billId: 'bill-1', lines: intakes, db });
    const products = await db.products.toArray();
    const rice = products.find((p) => p.name === 'Rice 25kg')!;
    const dal = products.find((p) => p.name === 'Dal')!;
    expect([rice.isBatchTracked, dal.isSerialized, dal.qty]).toEqual([true, true, 3]);
    const batches = await db.tableOf('product_batches').toArray();
    expect(batches.map((b) => [b.productId, b.batchNumber, b.expiryDate, b.qty])).toEqual([[rice.id, 'B-7', '2026-01-31', 10]]);
    const serials = await db.tableOf('product_serials').toArray();
    expect(serials.map((x) => [x.productId, x.imei, x.status]).sort()).toEqual([[dal.id, 'S1', 'available'], [dal.id, 'S2', 'available'], [dal.id, 'S3', 'available']]);
    const ids = [...batches, ...serials].map((x) => x.id).sort();
    // the other device makes the same ids from the same bill, line and quantity
    const other = new KestrovaDB(`purchase-stock-other-${n}`, { reloadOnVersionChange: false });
    await other.open();
    await other.purchases.put(bill());
    await importPurchaseLines({ billId: 'bill-1', lines: gridIntakes(rows()).intakes, db: other });
    expect([...(await other.tableOf('product_batches').toArray()), ...(await other.tableOf('product_serials').toArray())].map((x) => x.id).sort()).toEqual(ids);
    await other.delete();
  });
});

describe('a store of several companies', () => {
  const settings = { companies: [{ id: 'default', name: 'Main' }, { id: 'co-2', name: 'Second' }] };
  it('brings the grid\'s stock into the company\'s stock rows and takes it back from them when the bill is deleted', async () => {
    await db.products.put({ id: 'dal', name: 'Dal', qty: 2, purchaseQty: 2, companyId: 'co-2', purchaseHistory: [{ date: '2025-03-01', qty: 2 }] });
    await db.purchases.put(bill({ companyId: 'co-2' }));
    const rows = buildPurchaseGridRows(bill({ companyId: 'co-2' }), [], false);
    await importPurchaseLines({ billId: 'bill-1', lines: gridIntakes(rows).intakes, db, settings });
    const stock = async () => Object.fromEntries(((await db.product_stock.toArray()) as { productId: string; companyId: string; qty: number }[]).map((r) => [`${r.companyId}:${r.productId}`, r.qty]));
    const rice = (await db.products.toArray()).find((p) => p.name === 'Rice 25kg')!;
    expect(await stock()).toEqual({ 'co-2:dal': 7, [`co-2:${rice.id}`]: 10 });
    expect([(await db.products.get('dal'))!.qty, rice.qty, rice.dateAdded]).toEqual([7, 10, undefined]);
    expect((await db.product_stock.where('productId').equals('dal').first())!.purchaseHistory.at(-1)).toMatchObject({ date: '2025-03-05' });

    await deletePurchaseBill('bill-1', { db, settings });
    expect(await stock()).toEqual({ 'co-2:dal': 2 });
    // the day's purchase entry leaves the row too, or the supplier's day would still show it owed
    expect((await db.product_stock.where('productId').equals('dal').first())).toMatchObject({ purchaseHistory: [], purchaseQty: 2 });
    expect((await db.products.get('dal'))!.qty).toBe(2);
    expect(await db.products.get(rice.id)).toBeUndefined();
  });
  it('the company row\'s change goes up under the line\'s own id: sent again, or made again on a second device, it counts once', async () => {
    // a back end that, like the stock-change function, counts each change id once
    const cloud = { qty: 2, ops: new Set<string>() };
    const client = {
      from: () => ({
        select: () => ({ eq: () => ({ in: () => Promise.resolve({ data: [{ company_id: 'co-2', product_id: 'dal', qty: cloud.qty }], error: null }) }) }),
        upsert: () => Promise.resolve({ error: null }),
      }),
      rpc: (_name: string, a: { p_ops: { op_id: string; delta: number }[] }) => {
        for (const op of a.p_ops) {
          if (cloud.ops.has(op.op_id)) continue;
          cloud.ops.add(op.op_id);
          cloud.qty += op.delta;
        }
        return Promise.resolve({ data: a.p_ops.map((op) => ({ op_id: op.op_id, qty: cloud.qty })), error: null });
      },
    };
    const intake = async (d: KestrovaDB) => {
      await d.products.put({ id: 'dal', name: 'Dal', qty: 2, companyId: 'co-2', purchaseHistory: [] });
      await d.product_stock.put({ id: 'row-dal', storeId: 'st', companyId: 'co-2', productId: 'dal', qty: 2, purchaseQty: 2, stockBaselineQty: 2, purchaseHistory: [] });
      await d.purchases.put(bill({ companyId: 'co-2', items: [{ name: 'Dal', qty: 5, buyRate: 100 }] }));
      await importPurchaseLines({ billId: 'bill-1', db: d, settings });
      const row = (await d.product_stock.get('row-dal'))!;
      expect(row.stockPendingOp).toEqual({ opId: lineStockOpId('bill-1', '0', 0, 5), delta: 5, sentQty: 7 });
      return row;
    };
    const row = await intake(db);
    await uploadRows({ client: client as never, db, storeId: 'st' }, 'product_stock', [row]);
    await uploadRows({ client: client as never, db, storeId: 'st' }, 'product_stock', [row]);
    const other = new KestrovaDB(`purchase-stock-other-${n}`, { reloadOnVersionChange: false });
    await other.open();
    try {
      await uploadRows({ client: client as never, db: other, storeId: 'st' }, 'product_stock', [await intake(other)]);
    } finally {
      await other.delete();
    }
    expect(cloud.qty).toBe(7);
  });

  it('a company row first made on a device goes up at its old count with the change under its id: a second device making it too counts once', async () => {
    const [shop, dal] = ['5f0c1a52-3b7e-4d7a-9c61-0d2f4b8e1a01', '5f0c1a52-3b7e-4d7a-9c61-0d2f4b8e1a02'];
    // a back end without the row until one is sent, that counts each change id once
    const cloud = { qty: null as number | null, ops: new Set<string>(), upserts: [] as number[] };
    const client = {
      from: () => ({
        select: () => ({ eq: () => ({ in: () => Promise.resolve({ data: cloud.qty === null ? [] : [{ company_id: 'co-2', product_id: dal, qty: cloud.qty }], error: null }) }) }),
        upsert: (rows: { qty?: number }[]) => {
          for (const r of rows) if (r.qty !== undefined) cloud.upserts.push(r.qty);
          if (cloud.qty === null && rows.length) cloud.qty = Number(rows[0].qty);
          return Promise.resolve({ error: null });
        },
      }),
      rpc: (_name: string, a: { p_ops: { op_id: string; delta: number }[] }) => {
        for (const op of a.p_ops) {
          if (cloud.ops.has(op.op_id)) continue;
          cloud.ops.add(op.op_id);
          cloud.qty = (cloud.qty ?? 0) + op.delta;
        }
        return Promise.resolve({ data: a.p_ops.map((op) => ({ op_id: op.op_id, qty: cloud.qty })), error: null });
      },
    };
    const intake = async (d: KestrovaDB) => {
      await d.products.put({ id: dal, name: 'Dal', qty: 2, storeId: shop, companyId: 'co-2', purchaseHistory: [] });
      await d.purchases.put(bill({ storeId: shop, companyId: 'co-2', items: [{ name: 'Dal', qty: 5, buyRate: 100 }] }));
      await importPurchaseLines({ billId: 'bill-1', db: d, settings });
      const row = (await d.product_stock.where('productId').equals(dal).first())!;
      expect(row).toMatchObject({ qty: 7, stockBaselineQty: 2, stockPendingOp: { opId: lineStockOpId('bill-1', '0', 0, 5), delta: 5, sentQty: 7 } });
      return row;
    };
    await uploadRows({ client: client as never, db, storeId: shop }, 'product_stock', [await intake(db)]);
    expect([cloud.upserts, cloud.qty]).toEqual([[2], 7]);
    const other = new KestrovaDB(`purchase-stock-first-${n}`, { reloadOnVersionChange: false });
    await other.open();
    try {
      await uploadRows({ client: client as never, db: other, storeId: shop }, 'product_stock', [await intake(other)]);
    } finally {
      await other.delete();
    }
    expect(cloud.qty).toBe(7);
  });

  it('a delete after the company sold some of the bill\'s stock stops its row at 0 and says so', async () => {
    await db.products.put({ id: 'dal', name: 'Dal', qty: 0, purchaseQty: 0, companyId: 'co-2', purchaseHistory: [] });
    await db.purchases.put(bill({ companyId: 'co-2', items: [{ name: 'Dal', qty: 5, buyRate: 100 }] }));
    await importPurchaseLines({ billId: 'bill-1', db, settings });
    const row = (await db.product_stock.where('productId').equals('dal').first())!;
    // three sold, and the cloud has seen the 2 left
    await db.product_stock.update(row.id, { qty: 2, stockBaselineQty: 2, stockPendingOp: null });
    expect(await deletePurchaseBill('bill-1', { db, settings })).toMatchObject({ stockShort: true, productsReverted: 1 });
    const after = (await db.product_stock.get(row.id))!;
    expect(after).toMatchObject({ qty: 0, stockPendingOp: { delta: -2, sentQty: 0 } });
    expect((await db.products.get('dal'))!.qty).toBe(0);
  });
});

describe('day-book entries paid before the stock came', () => {
  it('are marked stocked by the intake and lose the mark when the product is deleted', async () => {
    await db.purchases.put(bill({ items: [{ name: 'Dal', qty: 5, buyRate: 100 }] }));
    await db.suppliers.put({ id: 'sup', name: 'Star Traders', dailyPayments: { '2025-03-05': { status: 'paid', items: { dal: { status: 'paid', name: 'Dal', prepaid: true } } } } });
    await importPurchaseLines({ billId: 'bill-1', db });
    expect((await db.suppliers.get('sup'))!.dailyPayments['2025-03-05'].items.dal).toMatchObject({ stockAdded: true, prepaid: true });
    const dal = (await db.products.toArray())[0];
    await db.products.delete(dal.id);
    expect(await revertPurchaseStockOnProductDelete([dal.id], db)).toMatchObject({ revertedCount: 1 });
    const day = (await db.suppliers.get('sup'))!.dailyPayments['2025-03-05'];
    expect(day).toMatchObject({ status: 'paid', items: { dal: { stockAdded: false, status: 'paid' } } });
    expect(getPurchaseLineImport((await db.purchases.get('bill-1'))!, 0).remaining).toBe(5);
  });
});

describe('deleting a bill takes back exactly what it added', () => {
  it('its own lot, not an older lot of equal quantity; its product only when nothing else touched it; its payments; once', async () => {
    // Dal already holds a lot of 5 from another day: the bill's lot of 5 must be the one taken back
    await db.products.put({ id: 'dal', name: 'Dal', qty: 5, purchaseQty: 5, buyPrice: 90, companyId: 'default',
      purchaseHistory: [{ date: '2025-03-01', at: '2025-03-01T10:00:00.000Z', qty: 5, buyPrice: 90 }] });
    await db.purchases.put(bill({ paidAmount: 200, personalExpenseMirrorId: 'pm-1' }));
    await db.purchases.put({ id: 'pay-1', type: 'payment_out', invoiceNo: 'PAYMENT-PI', linkedPurchaseId: 'bill-1', paid: 200 });
    await db.expenses.bulkPut([{ id: 'e1', category: 'Purchase', amount: 200, purchaseInvoiceId: 'bill-1' }, { id: 'e2', category: 'Purchase', amount: 50 }]);
    await db.suppliers.put({ id: 'sup', name: 'Star Traders', dailyPayments: { '2025-03-05': { status: 'partial', items: {
      dal: { status: 'paid', name: 'Dal', purchaseInvoiceId: 'bill-1' }, oil: { status: 'unpaid', name: 'Oil' } } } } });
    await importPurchaseLines({ billId: 'bill-1', db, now: () => new Date('2025-03-05T09:00:00Z') });
    const rice = (await db.products.toArray()).find((p) => p.name === 'Rice 25kg')!;
    // a sale of one bag from the new product, already in the cloud: it was touched, so it stays
    await db.products.update(rice.id, { qty: 9, stockBaselineQty: 9 });

    const r = await deletePurchaseBill('bill-1', { db });
    expect(r).toMatchObject({ found: true, stockShort: true, productsReverted: 2, productsDeleted: 0, expensesDeleted: 1, paymentsDeleted: 1, reversedAmount: 200, personalMirrorId: 'pm-1' });
    const dal = (await db.products.get('dal'))!;
    expect(dal.qty).toBe(5);
    expect(dal.purchaseHistory).toEqual([{ date: '2025-03-01', at: '2025-03-01T10:00:00.000Z', qty: 5, buyPrice: 90 }]);
    // the sold bag cannot come back: the count stops at 0, and the cloud gets the 9 actually taken off
    const riceAfter = (await db.products.get(rice.id))!;
    expect(riceAfter.qty).toBe(0);
    expect(riceAfter.stockPendingOp).toMatchObject({ delta: -9, sentQty: 0 });
    expect(await db.purchases.count()).toBe(0);
    expect((await db.expenses.toArray()).map((e) => e.id)).toEqual(['e2']);
    expect((await db.suppliers.get('sup'))!.dailyPayments['2025-03-05']).toMatchObject({ status: 'unpaid', items: { oil: { name: 'Oil' } } });

    expect((await deletePurchaseBill('bill-1', { db })).found).toBe(false);
    expect((await db.products.get('dal'))!.qty).toBe(5);
  });

  it('its batches and serials go with the stock, but not older ones nor a serial already sold', async () => {
    await db.products.put({ id: 'dal', name: 'Dal', qty: 1, purchaseQty: 1, companyId: 'default', isSerialized: true, purchaseHistory: [{ date: '2025-03-01', qty: 1 }] });
    await db.tableOf('product_serials').put({ id: 'old-serial', productId: 'dal', imei: 'S0', status: 'available' });
    await db.tableOf('product_batches').put({ id: 'old-batch', productId: 'dal', batchNumber: 'A-1', qty: 1 });
    await db.purchases.put(bill());
    const [rice, dal] = buildPurchaseGridRows(bill(), [], false);
    const rows = [{ ...rice, trackingType: 'batch' as const, batchNumber: 'B-7', expiryDate: '2026-01-31' }, { ...dal, existingProductId: 'dal', qty: '3', trackingType: 'serial' as const, serialList: 'S1, S2\nS3' }];
    await importPurchaseLines({ billId: 'bill-1', lines: gridIntakes(rows).intakes, db });
    const sold = (await db.tableOf('product_serials').where('imei').equals('S2').first())!;
    await db.tableOf('product_serials').update(sold.id, { status: 'sold' });
    expect(await deletePurchaseBill('bill-1', { db })).toMatchObject({ productsDeleted: 1, productsReverted: 1 });
    expect((await db.tableOf('product_batches').toArray()).map((b) => b.id)).toEqual(['old-batch']);
    expect((await db.tableOf('product_serials').toArray()).map((x) => x.imei).sort()).toEqual(['S0', 'S2']);
    const deletes = (await db.syncQueue.toArray()).filter((q) => q.action === 'DELETE').map((q) => q.table);
    expect(deletes.filter((t) => t === 'product_batches')).toHaveLength(1);
    expect(deletes.filter((t) => t === 'product_serials')).toHaveLength(2);
  });

  it('a product the bill created and nothing else touched goes with it', async () => {
    await db.purchases.put(bill({ items: [{ name: 'Rice 25kg', qty: 10, buyRate: 800 }] }));
    await importPurchaseLines({ billId: 'bill-1', db });
    expect(await db.products.count()).toBe(1);
    expect(await deletePurchaseBill('bill-1', { db })).toMatchObject({ productsDeleted: 1 });
    expect(await db.products.count()).toBe(0);
  });
});

import { afterEach, beforeEach, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { removeSupplierFromDaily } from './dailyRemoval';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`daily-removal-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

it('removing a supplier from Daily clears only the tab\'s daily lines and deletes its daily invoices of that scope, queued', async () => {
  const rice = { id: 'p1', name: 'Rice', category: 'Grain', buyPrice: 40, vendor: 'Star', qty: 3 };
  await db.invoices.bulkPut([
    { id: 'i1', storeId: 'st', date: '2026-03-01', items: [{ name: 'Tea', vendor: 'Star', vendorStatus: 'paid' }, { name: 'Rice', productId: 'p1', vendor: 'Star' }, { name: 'Milk', vendor: 'Moon' }] },
    { id: 'i2', storeId: 'st', date: '2026-03-01', category: 'repair', items: [{ name: 'Labour', vendor: 'Star' }] },
  ]);
  await db.purchases.bulkPut([
    { id: 'd1', isDailyMode: true, storeId: 'st', scope: 'sales', supplierName: 'STAR' },
    { id: 'd2', isDailyMode: true, storeId: 'st', scope: 'service', supplierName: 'Star' },
    { id: 'b1', type: 'purchase_invoice', storeId: 'st', supplierName: 'Star' },
  ]);
  const r = await removeSupplierFromDaily({ vendorName: 'star', storeId: 'st', products: [rice], scope: 'sales', db });
  expect(r).toEqual({ updatedCount: 1, deletedPurchaseIds: ['d1'] });
  expect((await db.invoices.get('i1'))!.items.map((l: Record<string, unknown>) => [l.name, l.vendor, l.vendorStatus])).toEqual([['Tea', '', 'unpaid'], ['Rice', 'Star', undefined], ['Milk', 'Moon', undefined]]);
  expect((await db.invoices.get('i2'))!.items[0].vendor).toBe('Star');
  expect((await db.purchases.toArray()).map((p) => p.id).sort()).toEqual(['b1', 'd2']);
  expect((await db.syncQueue.toArray()).map((q) => [q.table, q.action])).toEqual([['invoices', 'UPDATE'], ['purchases', 'DELETE']]);
  await expect(removeSupplierFromDaily({ vendorName: 'Star', storeId: 'st', products: [], scope: 'all', db })).rejects.toThrow('Invalid Daily scope');
  await expect(removeSupplierFromDaily({ vendorName: '', storeId: 'st', products: [], scope: 'sales', db })).rejects.toThrow('Store and supplier are required');
});

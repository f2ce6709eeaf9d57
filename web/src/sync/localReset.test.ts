import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { KestrovaDB } from './localDb';
import { clearLocalDatabaseSafely } from './localReset';
import { readLocalDataOwner, writeLocalDataOwner } from './ownerGuard';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`reset-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(() => db.delete());

describe('clearing the local database', () => {
  it('pushes the queue first and clears once nothing is left unsent, keeping the shop mark', async () => {
    const storage = new MemoryStorage();
    await writeLocalDataOwner(db, storage, 'store-1', 'Asha Traders');
    await db.products.add({ id: 'p1', name: 'Tea', synced: 0 });
    await db.syncQueue.add({ table: 'products', action: 'INSERT', payload: { id: 'p1' }, timestamp: 1 } as never);
    const pushQueue = async () => {
      await db.products.update('p1', { synced: 1 });
      await db.syncQueue.clear();
    };
    expect(await clearLocalDatabaseSafely({ db, storage, pushQueue })).toEqual({ cleared: true });
    expect(await db.products.count()).toBe(0);
    expect(readLocalDataOwner(storage)?.storeId).toBe('store-1');
  });

  it('refuses and keeps every row while a change could not be sent', async () => {
    const storage = new MemoryStorage();
    await db.invoices.add({ id: 'i1', invoiceNo: 'INV-001', synced: 0 });
    await db.customers.add({ id: 'c1', name: 'Ravi', synced: 1 });
    const result = await clearLocalDatabaseSafely({ db, storage, pushQueue: async () => { throw new Error('offline'); } });
    expect(result).toEqual({ cleared: false, unsynced: { total: 1, byTable: { invoices: 1 } } });
    expect(await db.invoices.count()).toBe(1);
    expect(await db.customers.count()).toBe(1);
  });
});

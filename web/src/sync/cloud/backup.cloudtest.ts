// The owner's wipe of the shop's cloud tables and a restore afterwards, against the back end.
import { afterAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { createBackupService } from '../backupService';
import { deleteLocalRecord, saveLocalRecord } from '../localWrite';
import { type Device, createShop, haveCloud, openDevice, serviceClient } from './harness';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});

describe.skipIf(!haveCloud)('wipe and restore', () => {
  it('wipes only the active store, refuses staff, and a restored backup uploads again', async () => {
    const shop = await createShop(1);
    const admin = serviceClient();
    const second = randomUUID();
    await admin.from('stores').insert({ id: second, owner_id: shop.owner.userId, name: 'Second branch' });
    const a = await openDevice(shop.owner, shop.storeId);
    const staff = await openDevice(shop.staff[0], shop.storeId);
    opened.push(a, staff);
    const kept = await saveLocalRecord('customers', { storeId: second, name: 'Other branch' }, { db: a.db });
    const wiped = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'This branch' }, { db: a.db });
    const deletedBefore = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Deleted earlier' }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    const backupRow = { ...(await a.db.customers.get(deletedBefore.id))! };
    await deleteLocalRecord('customers', deletedBefore.id, { db: a.db, storeId: shop.storeId, storage: a.storage });
    await a.service.processQueue(shop.storeId, { force: true });

    const asStaff = createBackupService({ db: staff.db, storage: staff.storage, client: () => staff.client, storeId: () => shop.storeId });
    await expect(asStaff.wipeServerData()).rejects.toThrow('Partial failure during wipe');
    const backups = createBackupService({ db: a.db, storage: a.storage, client: () => a.client, storeId: () => shop.storeId });
    expect(await backups.wipeServerData()).toBe(true);
    const { data } = await admin.from('customers').select('id').in('id', [kept.id, wiped.id]);
    expect(data!.map((r) => r.id)).toEqual([kept.id]);

    // the backup holds a customer deleted before the wipe: the owner's restore brings it back
    await backups.restoreRows({ products: [], invoices: [], expenses: [], savedCustomers: [await a.db.customers.get(wiped.id), backupRow] });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data: back } = await admin.from('customers').select('id').eq('store_id', shop.storeId);
    expect(new Set(back!.map((r) => r.id))).toEqual(new Set([wiped.id, deletedBefore.id]));
  });
});

// The store settings document between devices: conditional writes, the earlier local save winning
// a race, a lost answer recognised by its write id, and staff limited to their permissions.
import { afterAll, describe, expect, it } from 'vitest';
import { saveStoreSettingsLocal } from '../storeSettings';
import { listSetAside } from '../setAside';
import type { KestrovaDB } from '../localDb';
import { type Device, createShop, haveCloud, openDevice, serviceClient } from './harness';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});
const open = async (...args: Parameters<typeof openDevice>) => {
  const d = await openDevice(...args);
  opened.push(d);
  return d;
};

async function saveSettings(db: KestrovaDB, storeId: string, settings: Record<string, unknown>) {
  const row = await saveStoreSettingsLocal(db, storeId, { settings });
  await db.syncQueue.add({ table: 'stores', action: 'UPDATE', payload: row, timestamp: Date.now() });
  return row!;
}
const cloudSettings = async (storeId: string) =>
  (await serviceClient().from('stores').select('settings').eq('id', storeId).single()).data!.settings;

describe.skipIf(!haveCloud)('store settings document', () => {
  it('lets the save made first locally win on both devices, whichever uploads first', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.owner, shop.storeId);
    await saveSettings(a.db, shop.storeId, { salesTerms: 'base' });
    await a.service.processQueue(shop.storeId, { force: true });
    for (const d of [a, b]) await d.puller.pullChanges(shop.storeId);
    expect((await b.db.stores.get(shop.storeId))?.settings.salesTerms).toBe('base');

    await saveSettings(a.db, shop.storeId, { salesTerms: 'from A' });
    await new Promise((r) => setTimeout(r, 5));
    await saveSettings(b.db, shop.storeId, { salesTerms: 'from B' });
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect((await cloudSettings(shop.storeId)).salesTerms).toBe('from B');
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect((await cloudSettings(shop.storeId)).salesTerms).toBe('from A');
    await b.puller.pullChanges(shop.storeId);
    const onB = await b.db.stores.get(shop.storeId);
    expect(onB?.settings.salesTerms).toBe('from A');
    expect(onB?.synced).toBe(1);
  });

  it('recognises a write whose answer was lost and does not write it twice', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    await a.puller.pullChanges(shop.storeId);
    const row = await saveSettings(a.db, shop.storeId, { serviceTerms: 'once' });
    a.wire.loseAnswers = true;
    await a.service.processQueue(shop.storeId, { force: true });
    a.wire.loseAnswers = false;
    expect((await cloudSettings(shop.storeId)).__settingsWriteId).toBe(row.settings.__settingsWriteId);
    const { data: before } = await serviceClient().from('stores').select('updated_at').eq('id', shop.storeId).single();
    await a.db.syncQueue.add({ table: 'stores', action: 'UPDATE', payload: row, timestamp: Date.now() });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data: after } = await serviceClient().from('stores').select('updated_at').eq('id', shop.storeId).single();
    expect(after!.updated_at).toBe(before!.updated_at);
    expect(await a.db.stores.get(shop.storeId)).toMatchObject({ synced: 1 });
  });

  it('refuses payment and company keys to staff without their permission, and takes the keys they hold', async () => {
    const shop = await createShop(1, { vouchersView: true, termsView: true });
    const staff = await open(shop.staff[0], shop.storeId);
    await staff.puller.pullChanges(shop.storeId);
    await saveSettings(staff.db, shop.storeId, { salesTerms: 'staff terms' });
    expect((await staff.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect((await cloudSettings(shop.storeId)).salesTerms).toBe('staff terms');
    for (const change of [{ upiId: 'thief@upi' }, { accountNo: '0001' }, { gstin: '29ABCDE1234F1Z5' }, { companies: [{ id: 'x' }] }]) {
      await saveSettings(staff.db, shop.storeId, change);
      expect((await staff.service.processQueue(shop.storeId, { force: true }))?.success).toBe(false);
    }
    const cloud = await cloudSettings(shop.storeId);
    expect([cloud.upiId, cloud.accountNo, cloud.gstin, cloud.companies]).toEqual([undefined, undefined, undefined, undefined]);
    expect(listSetAside(staff.storage).map((r) => [r.table, r.code])).toEqual([['stores', '42501']]);
  });
});

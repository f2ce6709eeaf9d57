// Pings between two devices of one store over the back end's realtime channel.
import { afterAll, describe, expect, it } from 'vitest';
import { deleteLocalRecord, saveLocalRecord } from '../localWrite';
import { RealtimeReceiver } from '../realtimeReceiver';
import { type Device, createShop, haveCloud, openDevice, serviceClient } from './harness';

const opened: Device[] = [];
const receivers: RealtimeReceiver[] = [];
afterAll(async () => {
  for (const r of receivers) r.stop();
  for (const d of opened) await d.close();
});

async function until(check: () => Promise<boolean>, ms = 10_000, label = 'condition') {
  const started = Date.now();
  while (!(await check())) {
    if (Date.now() - started > ms) throw new Error(`timed out waiting for ${label}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function listen(d: Device, statuses: string[] = []) {
  const r = new RealtimeReceiver({
    client: () => d.client, storeId: d.storeId, tabId: () => d.tabId,
    onPing: (table, ids) => d.puller.pingPull(d.storeId, table, ids),
    online: () => true, cloudUnreachable: () => false, emit: (s) => void statuses.push(s), firstDelayMs: 0, debounceMs: 100,
  });
  receivers.push(r);
  r.start();
  return r;
}

describe.skipIf(!haveCloud)('realtime pings', () => {
  it('brings a change on one device to the other, and a deletion after the back end confirms it', async () => {
    const shop = await createShop(1);
    const a = await openDevice(shop.owner, shop.storeId, 'a', { realtime: true });
    const b = await openDevice(shop.staff[0], shop.storeId, 'b', { realtime: true });
    opened.push(a, b);
    const statuses: string[] = [];
    listen(b, statuses);
    await until(async () => statuses.includes('SUBSCRIBED'), 10_000, 'subscription');

    const inv = await saveLocalRecord('invoices', { storeId: shop.storeId, invoiceNo: 'RT-1', items: [] }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    await until(async () => !!(await b.db.invoices.get(inv.id)), 10_000, 'the invoice on b');

    await deleteLocalRecord('invoices', inv.id, { db: a.db, storeId: shop.storeId, storage: a.storage });
    await a.service.processQueue(shop.storeId, { force: true });
    await until(async () => !(await b.db.invoices.get(inv.id)), 10_000, 'the deletion on b');
  });

  it('treats the deleted ids of a ping as a hint: rows the back end still has, and unsynced rows, stay', async () => {
    const shop = await createShop(0);
    const a = await openDevice(shop.owner, shop.storeId);
    opened.push(a);
    const kept = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Still there', phone: '9111111111' }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    const local = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Only here', phone: '9222222222' }, { db: a.db });
    await a.puller.pingPull(shop.storeId, 'customers', [kept.id, local.id]);
    expect(await a.db.customers.get(kept.id)).toBeTruthy();
    expect(await a.db.customers.get(local.id)).toMatchObject({ synced: 0 });
    // the row really is gone in the cloud: the ping's hint is now confirmed
    await serviceClient().from('customers').delete().eq('id', kept.id);
    await a.puller.pingPull(shop.storeId, 'customers', [kept.id]);
    expect(await a.db.customers.get(kept.id)).toBeUndefined();
  });

  it('admits only the store\'s members to its channel', async () => {
    const shop = await createShop(0);
    const other = await createShop(0);
    const outsider = await openDevice(other.owner, other.storeId);
    opened.push(outsider);
    const statuses: string[] = [];
    const r = new RealtimeReceiver({
      client: () => outsider.client, storeId: shop.storeId, tabId: () => 'x', onPing: async () => {},
      online: () => true, cloudUnreachable: () => false, emit: (s) => void statuses.push(s), firstDelayMs: 0,
    });
    receivers.push(r);
    r.start();
    await until(async () => statuses.length > 0, 10_000, 'a channel answer');
    r.stop();
    expect(statuses[0]).not.toBe('SUBSCRIBED');
  });
});

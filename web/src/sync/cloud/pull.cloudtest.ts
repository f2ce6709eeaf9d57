// The pull against the real back end: cursors on the server's clock, what a full pull and a
// delta pull remove, and what they never overwrite.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { afterAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { saveLocalRecord } from '../localWrite';
import { markLocallyDeleted } from '../tombstones';
import { fetchSyncManifest } from '../deltaSync';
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
const yesterday = () => new Date(Date.now() - 86_400_000).toISOString();

describe.skipIf(!haveCloud)('pull from the back end', () => {
  it('by cursor still finds rows a device stamped with a clock a day behind, and edited ledger entries', async () => {
    const shop = await createShop(1);
    const b = await open(shop.owner, shop.storeId);
    const staff = await open(shop.staff[0], shop.storeId);
    // khata entries are the owner's to write, so the late device for them is the owner's second one
    const owner2 = await open(shop.owner, shop.storeId);
    const entry = randomUUID();
    await owner2.client.from('ledger_entries').insert({ id: entry, store_id: shop.storeId, amount: 100, type: 'credit', updated_at: yesterday() });
    expect(await b.puller.pullTable(shop.storeId, 'ledger_entries', { manifest: null })).toBe(true);
    expect((await b.db.ledger_entries.get(entry))?.amount).toBe(100);
    // a device a day behind uploads a new customer and edits the entry
    const late = randomUUID();
    await staff.client.from('customers').insert({ id: late, store_id: shop.storeId, name: 'Late clock', updated_at: yesterday() });
    await owner2.client.from('ledger_entries').update({ amount: 150, updated_at: yesterday() }).eq('id', entry);
    expect(await b.puller.pullTable(shop.storeId, 'customers', { manifest: null })).toBe(true);
    expect(await b.puller.pullTable(shop.storeId, 'ledger_entries', { manifest: null })).toBe(true);
    expect((await b.db.customers.get(late))?.name).toBe('Late clock');
    expect((await b.db.ledger_entries.get(entry))?.amount).toBe(150);
  });

  it('removes rows the cloud lost only from this store, never unsynced rows, and never brings back a tombstoned row', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const gone = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Deleted elsewhere', phone: '9333333333' }, { db: a.db });
    const tomb = await saveLocalRecord('invoices', { storeId: shop.storeId, invoiceNo: 'T-1', items: [] }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    await serviceClient().from('customers').delete().eq('id', gone.id);
    await a.db.invoices.delete(tomb.id);
    markLocallyDeleted('invoices', tomb.id, undefined, a.storage);
    const otherStore = randomUUID();
    await a.db.customers.put({ id: randomUUID(), storeId: otherStore, name: 'Other store', synced: 1 });
    const unsynced = await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Not uploaded yet' }, { db: a.db });
    await a.db.syncQueue.clear();

    for (const mode of ['delta', 'full'] as const) {
      if (mode === 'full') {
        await a.db.customers.put({ ...gone, synced: 1 });
        expect(await a.puller.pullTable(shop.storeId, 'customers', { manifest: null, full: true })).toBe(true);
      } else expect((await a.puller.pullChanges(shop.storeId)).success).toBe(true);
      const names = (await a.db.customers.toArray()).map((c) => c.name).sort();
      expect(names, mode).toEqual(['Not uploaded yet', 'Other store']);
      expect(await a.db.invoices.get(tomb.id), mode).toBeUndefined();
    }
    expect(await a.db.customers.get(unsynced.id)).toMatchObject({ synced: 0 });
  });

  it('keeps a row uploaded between listing the cloud and removing what it lacks', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    // the last answer each mode has before it removes rows: the delta's closing manifest check, the full read
    const cases = [
      { mode: 'delta', list: 'kestrova_sync_manifest' },
      { mode: 'full', list: '/rest/v1/customers?select=*' },
    ];
    for (const c of cases) {
      // one row already in the cloud, so the delta lists versions instead of taking the empty shortcut
      const seed = await saveLocalRecord('customers', { storeId: shop.storeId, name: `Seed ${c.mode}` }, { db: a.db });
      await a.service.processQueue(shop.storeId, { force: true });
      const fresh = await saveLocalRecord('customers', { storeId: shop.storeId, name: `Fresh ${c.mode}` }, { db: a.db });
      const manifest = c.mode === 'delta' ? await fetchSyncManifest(a.client, shop.storeId, ['customers']) : null;
      a.wire.afterAnswer = async (url) => {
        if (!url.includes(c.list)) return;
        a.wire.afterAnswer = undefined;
        await a.service.processQueue(shop.storeId, { force: true });
      };
      expect(await a.puller.pullTable(shop.storeId, 'customers', { manifest, full: c.mode === 'full' }), c.mode).toBe(true);
      expect(a.wire.afterAnswer, c.mode).toBeUndefined();
      expect(await a.db.customers.get(fresh.id), c.mode).toMatchObject({ name: `Fresh ${c.mode}`, synced: 1 });
      expect(await a.db.customers.get(seed.id), c.mode).toBeDefined();
    }
  });

  it('never overwrites a row changed here, and takes it once it is uploaded', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.owner, shop.storeId);
    const p = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Tea', qty: 5, sellPrice: 10 }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    await b.puller.pullChanges(shop.storeId);
    await saveLocalRecord('products', { ...(await b.db.products.get(p.id))!, sellPrice: 12 }, { db: b.db });
    await saveLocalRecord('products', { ...(await a.db.products.get(p.id))!, sellPrice: 11 }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    await b.puller.pullChanges(shop.storeId);
    expect(await b.db.products.get(p.id)).toMatchObject({ sellPrice: 12, synced: 0 });
    // B's edit is the older one: its late upload leaves A's newer edit, which B then takes
    await b.service.processQueue(shop.storeId, { force: true });
    await a.puller.pullChanges(shop.storeId);
    expect(await a.db.products.get(p.id)).toMatchObject({ sellPrice: 11, synced: 1, qty: 5 });
    await b.puller.pullChanges(shop.storeId);
    expect(await b.db.products.get(p.id)).toMatchObject({ sellPrice: 11, synced: 1, qty: 5 });
  });
});

describe.skipIf(!haveCloud)('manual operations', () => {
  it('finds invoices by a text with commas and brackets, and nothing else', async () => {
    const { createManualSync } = await import('../manualSync');
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    for (const [no, name] of [['S-1', 'Rao, Sons (Retail)'], ['S-2', 'Rao Sons'], ['S-3', '100% Pure_Oils']]) {
      await saveLocalRecord('invoices', { storeId: shop.storeId, invoiceNo: no, customerName: name, items: [], date: '2026-12-19' }, { db: a.db });
    }
    await a.service.processQueue(shop.storeId, { force: true });
    const manual = createManualSync({ db: a.db, client: () => a.client, canSync: () => true });
    const find = async (text: string) => ((await manual.searchRemoteInvoices(text, shop.storeId)).results ?? []).map((r: any) => r.invoiceNo).sort();
    expect(await find('rao, sons (')).toEqual(['S-1']);
    expect(await find('0% p')).toEqual(['S-3']);
    expect(await find('_')).toEqual(['S-3']);
    expect(await find('),invoice_number.ilike.*')).toEqual([]);
  });

  it('forced product pull overwrites a product edited offline', async () => {
    const { createManualSync } = await import('../manualSync');
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const p = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Cloud name', qty: 3 }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    await saveLocalRecord('products', { ...(await a.db.products.get(p.id))!, name: 'Offline edit' }, { db: a.db });
    const manual = createManualSync({ db: a.db, client: () => a.client, canSync: () => true });
    expect(await manual.forcePullProducts(shop.storeId)).toEqual({ success: true, count: 1 });
    expect(await a.db.products.get(p.id)).toMatchObject({ name: 'Cloud name', synced: 1 });
  });
});

// The push against the real back end: stock sent as changes, chunking, refused rows set aside,
// lost answers, and rows kept under their own store.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { saveLocalRecord } from '../localWrite';
import { listSetAside } from '../setAside';
import { type Device, type Shop, createShop, haveCloud, openDevice, serviceClient } from './harness';

const opened: Device[] = [];
afterAll(async () => {
  for (const d of opened) await d.close();
});
const open = async (...args: Parameters<typeof openDevice>) => {
  const d = await openDevice(...args);
  opened.push(d);
  return d;
};

describe.skipIf(!haveCloud)('push to the back end', () => {
  let shop: Shop;
  beforeAll(async () => {
    shop = await createShop(1);
  });

  it('adds up sales made offline on two devices instead of keeping the last upload', async () => {
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.staff[0], shop.storeId);
    const p = await saveLocalRecord('products', { storeId: shop.storeId, name: `Soap ${randomUUID().slice(0, 4)}`, qty: 10, unit: 'pcs' }, { db: a.db });
    expect(await a.service.processQueue(shop.storeId, { force: true })).toEqual({ success: true });
    await b.puller.pullChanges(shop.storeId);
    const onB = await b.db.products.get(p.id);
    expect(onB?.qty).toBe(10);
    // 10 → 8 on A, 10 → 9 on B, both offline
    await saveLocalRecord('products', { ...(await a.db.products.get(p.id))!, qty: 8 }, { db: a.db });
    await saveLocalRecord('products', { ...onB!, qty: 9 }, { db: b.db });
    // A's answer is lost after the change landed: the resend must not count it twice
    a.wire.loseAnswers = true;
    await a.service.processQueue(shop.storeId, { force: true });
    a.wire.loseAnswers = false;
    a.restart();
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('products').select('stock_quantity').eq('id', p.id).single();
    expect(Number(data!.stock_quantity)).toBe(7);
    expect((await b.db.products.get(p.id))).toMatchObject({ qty: 7, stockBaselineQty: 7, synced: 1 });
    await a.puller.pullChanges(shop.storeId);
    expect((await a.db.products.get(p.id))).toMatchObject({ qty: 7, synced: 1 });
  });
});

describe.skipIf(!haveCloud)('what the back end refuses', () => {
  it('sets a refused row aside with the reason and uploads the rest', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const good = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Good', qty: 1 }, { db: a.db });
    // a warehouse the back end does not know: refused for good
    const bad = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Bad', qty: 1, warehouseId: randomUUID() }, { db: a.db });
    const later = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Later', qty: 1 }, { db: a.db });
    const result = await a.service.processQueue(shop.storeId, { force: true });
    expect(result?.success).toBe(false);
    expect(await a.db.syncQueue.count()).toBe(0);
    expect((await a.db.products.get(good.id))?.synced).toBe(1);
    expect((await a.db.products.get(later.id))?.synced).toBe(1);
    expect(await a.db.products.get(bad.id)).toMatchObject({ synced: 0, syncRetryCount: 1 });
    const aside = listSetAside(a.storage);
    expect(aside).toHaveLength(1);
    expect(aside[0]).toMatchObject({ table: 'products', id: bad.id, code: '23503' });
  });

  it('keeps the queue when the back end cannot be reached, and reports failure', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    await saveLocalRecord('customers', { storeId: shop.storeId, name: 'Waiting', phone: '9000000004' }, { db: a.db });
    a.wire.offline = true;
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(false);
    expect(await a.db.syncQueue.count()).toBe(1);
    a.wire.offline = false;
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect(await a.db.syncQueue.count()).toBe(0);
  });

  it('never moves a row into another store: a row of a store the user is not in stays refused', async () => {
    const mine = await createShop(0);
    const theirs = await createShop(0);
    const a = await open(mine.owner, mine.storeId);
    const own = await saveLocalRecord('products', { storeId: mine.storeId, name: 'Own', qty: 1 }, { db: a.db });
    const foreign = await saveLocalRecord('products', { storeId: theirs.storeId, name: 'Foreign', qty: 1 }, { db: a.db });
    await a.service.processQueue(mine.storeId, { force: true });
    const admin = serviceClient();
    const { data } = await admin.from('products').select('id, store_id').in('id', [own.id, foreign.id]);
    expect(data).toEqual([{ id: own.id, store_id: mine.storeId }]);
    expect(await a.db.products.get(foreign.id)).toMatchObject({ id: foreign.id, synced: 0 });
    expect(listSetAside(a.storage).map((r) => [r.id, r.code])).toEqual([[foreign.id, '42501']]);
  });

  it('sends invoices eight to a request and customers thirty-five, parents first', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    for (let i = 0; i < 40; i++) await saveLocalRecord('customers', { storeId: shop.storeId, name: `C${i}`, phone: `9${String(i).padStart(9, '0')}` }, { db: a.db });
    for (let i = 0; i < 20; i++) await saveLocalRecord('invoices', { storeId: shop.storeId, invoiceNo: `N${i}`, items: [] }, { db: a.db });
    a.wire.requests.length = 0;
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const posts = a.wire.requests.filter((r) => r.method === 'POST' && /\/rest\/v1\/(customers|invoices)/.test(r.url));
    expect(posts.map((r) => `${r.url.includes('customers') ? 'c' : 'i'}${r.rows}`)).toEqual(['c35', 'c5', 'i8', 'i8', 'i4']);
  });
});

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

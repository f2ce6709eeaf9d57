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

  it('counts a sale once when the queue upload and the table push send the same product at the same moment', async () => {
    const a = await open(shop.owner, shop.storeId);
    const p = await saveLocalRecord('products', { storeId: shop.storeId, name: `Oil ${randomUUID().slice(0, 4)}`, qty: 10, unit: 'pcs' }, { db: a.db });
    expect(await a.service.processQueue(shop.storeId, { force: true })).toEqual({ success: true });
    await saveLocalRecord('products', { ...(await a.db.products.get(p.id))!, qty: 9 }, { db: a.db });
    await Promise.all([a.service.processQueue(shop.storeId, { force: true }), a.service.syncTable('products', shop.storeId)]);
    const { data } = await serviceClient().from('products').select('stock_quantity').eq('id', p.id).single();
    expect(Number(data!.stock_quantity)).toBe(9);
    expect(await a.db.products.get(p.id)).toMatchObject({ qty: 9, stockBaselineQty: 9 });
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

describe.skipIf(!haveCloud)('duplicate products', () => {
  it('drops a new product named like one the cloud has (same unit, any case), and keeps a product already uploaded', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.owner, shop.storeId);
    const first = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Basmati 5%_Rice', unit: 'kg', qty: 4 }, { db: a.db });
    await a.service.processQueue(shop.storeId, { force: true });
    const late = await saveLocalRecord('products', { storeId: shop.storeId, name: 'basmati 5%_rice', unit: 'kg', qty: 9 }, { db: b.db });
    const otherUnit = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Basmati 5%_Rice', unit: 'pcs', qty: 1 }, { db: b.db });
    const lookalike = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Basmati 5x Rice', unit: 'kg', qty: 1 }, { db: b.db });
    expect((await b.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect(await b.db.products.get(late.id)).toBeUndefined();
    const { data } = await serviceClient().from('products').select('id').eq('store_id', shop.storeId).order('name');
    expect(new Set(data!.map((r) => r.id))).toEqual(new Set([first.id, otherUnit.id, lookalike.id]));
    // the product that is in the cloud is never the one discarded
    await saveLocalRecord('products', { ...(await a.db.products.get(first.id))!, qty: 3 }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect(await a.db.products.get(first.id)).toMatchObject({ synced: 1, qty: 3 });
  });
});

describe.skipIf(!haveCloud)('rows with their own times and company stock', () => {
  it('keeps an audit entry\'s own time', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const at = '2026-11-01T10:00:00.000Z';
    const entry = await saveLocalRecord('audit_logs', { storeId: shop.storeId, action: 'invoice_create', details: {}, createdAt: at }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('audit_logs').select('created_at').eq('id', entry.id).single();
    expect(new Date(data!.created_at).toISOString()).toBe(at);
  });

  it('adds up company stock changed on two devices', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const b = await open(shop.owner, shop.storeId);
    const productId = randomUUID();
    await saveLocalRecord('product_stock', { storeId: shop.storeId, companyId: 'default', productId, qty: 20 }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    await b.puller.pullChanges(shop.storeId);
    const onB = (await b.db.product_stock.toArray())[0];
    expect(onB).toMatchObject({ productId, qty: 20, stockBaselineQty: 20 });
    const onA = (await a.db.product_stock.toArray())[0];
    await saveLocalRecord('product_stock', { ...onA, qty: 17 }, { db: a.db });
    await saveLocalRecord('product_stock', { ...onB, qty: 15 }, { db: b.db });
    for (const d of [a, b]) expect((await d.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const { data } = await serviceClient().from('product_stock').select('qty').eq('store_id', shop.storeId);
    expect(data!.map((r) => Number(r.qty))).toEqual([12]);
    await a.puller.pullChanges(shop.storeId);
    expect((await a.db.product_stock.toArray()).map((r) => r.qty)).toEqual([12]);
  });
});

describe.skipIf(!haveCloud)('variants', () => {
  it('uploads a variant\'s parent first when the parent never reached the cloud', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const parentId = randomUUID();
    await a.db.products.put({ id: parentId, storeId: shop.storeId, name: 'Shirt', qty: 0, synced: 0, updated_at: new Date().toISOString() });
    const variant = await saveLocalRecord('products', { storeId: shop.storeId, name: 'Shirt / M', parentId, qty: 4 }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    expect(await a.db.products.get(parentId)).toMatchObject({ synced: 1 });
    expect(await a.db.products.get(variant.id)).toMatchObject({ synced: 1 });
    const { data } = await serviceClient().from('products').select('id, parent_id').eq('id', variant.id).single();
    expect(data!.parent_id).toBe(parentId);
  });
});

describe.skipIf(!haveCloud)('commissions', () => {
  it('sends a commission\'s bill first when the bill is only on this device', async () => {
    const shop = await createShop(0);
    const a = await open(shop.owner, shop.storeId);
    const invoiceId = randomUUID();
    await a.db.invoices.put({ id: invoiceId, storeId: shop.storeId, invoiceNo: 'LOCAL-1', items: [], synced: 1, updated_at: new Date().toISOString() });
    const commission = await saveLocalRecord('staff_commissions', { store_id: shop.storeId, storeId: shop.storeId, invoice_id: invoiceId, amount: 12 }, { db: a.db });
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(false);
    expect((await a.service.processQueue(shop.storeId, { force: true }))?.success).toBe(true);
    const admin = serviceClient();
    expect((await admin.from('invoices').select('id').eq('id', invoiceId)).data).toHaveLength(1);
    expect((await admin.from('staff_commissions').select('id').eq('id', commission.id)).data).toHaveLength(1);
    expect(await a.db.staff_commissions.get(commission.id)).toMatchObject({ synced: 1 });
    expect(listSetAside(a.storage)).toEqual([]);
  });
});

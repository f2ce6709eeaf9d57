import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB } from '../sync/localDb';
import { productImageOf, startPendingImageUpload, uploadPendingCompanyPictures, uploadPendingLinePictures } from './productImages';
import type { ProductRecord } from './productRecord';

const S = '11111111-2222-3333-4444-555555555555';
const PNG = 'data:image/png;base64,iVBORw0KGgo=';

// A storage that takes every upload and remembers its names.
function storageClient() {
  const uploaded: string[] = [];
  const client = { storage: { from: () => ({ upload: async (path: string) => (uploaded.push(path), { error: null }) }) } };
  return { uploaded, client: client as unknown as SupabaseClient };
}

describe('bill-line pictures taken offline', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`line-pictures-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(() => db.delete());

  it('go up once online and the bill points at the hosted copies, queued for the cloud', async () => {
    await db.invoices.bulkPut([
      { id: 'b1', storeId: S, invoiceNo: 'INV-1', items: [{ id: 'l1', image: PNG }, { id: 'l2', image: 'https://x/y.png' }, { id: 'l3' }], synced: 1 },
      { id: 'b2', storeId: 'other-store', invoiceNo: 'INV-9', items: [{ id: 'l9', image: PNG }] },
    ]);
    const { uploaded, client } = storageClient();
    expect(await uploadPendingLinePictures({ db, client, storeId: S })).toBe(1);
    expect(uploaded).toEqual([expect.stringMatching(new RegExp(`^${S}/items/item_img_l1_\\d+_[0-9a-f]{32}\\.png$`))]);
    const bill = (await db.invoices.get('b1'))!;
    expect(bill.items[0].image).toMatch(/\/storage\/v1\/object\/public\/media\/.*item_img_l1_/);
    expect(bill.items[1].image).toBe('https://x/y.png');
    expect(bill.synced).toBe(0);
    expect((await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`)).toEqual(['invoices:UPDATE']);
    expect((await db.invoices.get('b2'))!.items[0].image).toBe(PNG);
    expect(await uploadPendingLinePictures({ db, client, storeId: S })).toBe(0);
  });

  it('a company\'s own picture of a product, kept on its stock row, goes up too', async () => {
    await db.product_stock.put({ id: 'ps1', storeId: S, companyId: 'co-2', productId: 'p1', qty: 3, productDetails: { image: PNG, name: 'Kurta' } });
    const { uploaded, client } = storageClient();
    expect(await uploadPendingCompanyPictures({ db, client, storeId: S })).toBe(1);
    expect(uploaded).toHaveLength(1);
    const row = (await db.product_stock.get('ps1'))!;
    expect(row.productDetails).toMatchObject({ name: 'Kurta', image: expect.stringMatching(/^http.*product_p1_/) });
    expect(row.productDetails.imageUrl).toBe(row.productDetails.image);
  });
});

const settle = () => new Promise((r) => setTimeout(r, 60));

describe('pictures kept on the device go up, following the rows written', () => {
  let db: KestrovaDB;
  let n = 0;
  let fail = false;
  let attempts = 0;
  const uploaded: string[] = [];
  const client = { storage: { from: () => ({ upload: async (path: string) => (attempts++, fail ? { error: { message: 'down' } } : (uploaded.push(path), { error: null })) }) } } as unknown as SupabaseClient;
  const win = new EventTarget() as unknown as Window;
  beforeEach(async () => {
    db = new KestrovaDB(`pending-pictures-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    uploaded.length = 0;
    fail = false;
    attempts = 0;
  });
  afterEach(async () => db.delete());
  const image = async (id: string) => productImageOf((await db.products.get(id)) as ProductRecord);

  it('sends what waits at the start, then only written rows; a failed one waits for "online"', async () => {
    await db.products.bulkPut([
      { id: 'p1', storeId: 's1', name: 'Tea', image: PNG },
      { id: 'p2', storeId: 's1', name: 'Soap', image: 'https://x/soap.png' },
      { id: 'other', storeId: 's2', name: 'Elsewhere', image: PNG },
    ]);
    const stop = startPendingImageUpload({ db, client, storeId: 's1', win });
    // the row is written after the upload answers
    await vi.waitFor(async () => expect(await image('p1')).toMatch(/^https?:/));
    expect(uploaded).toHaveLength(1);
    expect(await image('other')).toBe(PNG);

    const whole = vi.spyOn(db.products, 'toArray');
    fail = true;
    await db.products.put({ id: 'p3', storeId: 's1', name: 'Pen', image: PNG });
    await vi.waitFor(() => expect(attempts).toBe(2));
    await settle();
    expect(await image('p3')).toBe(PNG);
    fail = false;
    // a sale's stock write sends only its row: p3 waits for the network to come back
    await db.products.update('p2', { qty: 4 });
    await settle();
    expect(uploaded).toHaveLength(1);
    win.dispatchEvent(new Event('online'));
    await vi.waitFor(async () => expect(await image('p3')).toMatch(/^https?:/));
    expect(uploaded).toHaveLength(2);
    // a picture attached later goes at once
    await db.products.put({ id: 'p4', storeId: 's1', name: 'Rice', image: PNG });
    await vi.waitFor(async () => expect(await image('p4')).toMatch(/^https?:/));
    expect(uploaded).toHaveLength(3);
    expect(whole).not.toHaveBeenCalled();
    stop();
  });
  it('bill-line pictures: every bill is read once, then only bills written since and those still waiting', async () => {
    await db.invoices.bulkPut([
      { id: 'b1', storeId: 's1', items: [{ id: 'l1', image: PNG }] },
      { id: 'b2', storeId: 's1', items: [{ id: 'l2', image: 'https://x/l2.png' }] },
    ]);
    const lineImage = async (id: string) => ((await db.invoices.get(id))!.items as { image?: string }[])[0].image;
    const stop = startPendingImageUpload({ db, client, storeId: 's1', win });
    await vi.waitFor(async () => expect(await lineImage('b1')).toMatch(/^https?:/));
    const whole = vi.spyOn(db.invoices, 'toArray');
    const looked = vi.spyOn(db.invoices, 'bulkGet');

    fail = true;
    await db.invoices.put({ id: 'b3', storeId: 's1', items: [{ id: 'l3', image: PNG }] });
    win.dispatchEvent(new Event('online'));
    await vi.waitFor(() => expect(attempts).toBe(2));
    await settle();
    expect(await lineImage('b3')).toBe(PNG);
    fail = false;
    await db.invoices.put({ id: 'b4', storeId: 's1', items: [{ id: 'l4', image: PNG }] });
    win.dispatchEvent(new Event('online'));
    await vi.waitFor(async () => expect([await lineImage('b3'), await lineImage('b4')]).toEqual([expect.stringMatching(/^https?:/), expect.stringMatching(/^https?:/)]));
    expect(whole).not.toHaveBeenCalled();
    expect(looked.mock.calls.flatMap(([ids]) => ids)).not.toContain('b2');
    stop();
  });
});

import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB } from '../sync/localDb';
import { uploadPendingCompanyPictures, uploadPendingLinePictures } from './productImages';

const S = '11111111-2222-3333-4444-555555555555';
const PNG = 'data:image/png;base64,iVBORw0KGgo=';

// A storage that takes every upload and remembers its names.
function storageClient() {
  const uploaded: string[] = [];
  const client = { storage: { from: () => ({ upload: async (path: string) => (uploaded.push(path), { error: null }) }) } };
  return { uploaded, client: client as unknown as SupabaseClient };
}

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`line-pictures-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(() => db.delete());

describe('bill-line pictures taken offline', () => {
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

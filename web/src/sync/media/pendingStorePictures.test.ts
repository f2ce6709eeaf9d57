import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB } from '../localDb';
import { uploadPendingStorePictures } from './pendingStorePictures';

const S = '11111111-2222-3333-4444-555555555555';
const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const JPG = 'data:image/jpeg;base64,/9j/4AAQ';
const hosted = /\/storage\/v1\/object\/public\/media\/11111111-2222-3333-4444-555555555555\/branding\//;

describe('store pictures chosen offline', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`store-pictures-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(() => db.delete());

  function client(onUpload?: () => Promise<void>) {
    const uploaded: string[] = [];
    const c = { storage: { from: () => ({ upload: async (path: string) => { await onUpload?.(); uploaded.push(path); return { error: null }; } }) } };
    return { uploaded, client: c as unknown as SupabaseClient };
  }

  it('go up, the store and its companies then name the hosted copies, and the row waits for the cloud', async () => {
    await db.stores.put({
      id: S, synced: 1,
      settings: { name: 'Sri Lakshmi', logo: PNG, paymentQr: 'https://x/qr.png', companies: [{ id: 'co-2', name: 'Second', signature: JPG }] },
    });
    const { uploaded, client: c } = client();
    expect(await uploadPendingStorePictures({ db, client: c, storeId: S })).toBe(2);
    expect(uploaded.map((p) => p.split('/')[2].replace(/_\d+_[0-9a-f]{32}/, ''))).toEqual(['logo.png', 'signature_co-2.jpg']);
    const row = (await db.stores.get(S))!;
    expect(row.settings.logo).toMatch(hosted);
    expect(row.logo_url).toBe(row.settings.logo);
    expect(row.settings.paymentQr).toBe('https://x/qr.png');
    expect(row.settings.companies[0]).toMatchObject({ id: 'co-2', name: 'Second', signature: expect.stringMatching(hosted) });
    expect(row.synced).toBe(0);
    expect(await uploadPendingStorePictures({ db, client: c, storeId: S })).toBe(0);
  });

  it('a picture replaced while the upload ran keeps the newer choice', async () => {
    await db.stores.put({ id: S, synced: 1, settings: { logo: PNG } });
    const { client: c } = client(async () => {
      const r = (await db.stores.get(S))!;
      await db.stores.put({ ...r, settings: { ...r.settings, logo: JPG } });
    });
    expect(await uploadPendingStorePictures({ db, client: c, storeId: S })).toBe(0);
    expect((await db.stores.get(S))!.settings.logo).toBe(JPG);
  });
});

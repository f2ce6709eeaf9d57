import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { KestrovaDB } from '../sync/localDb';
import { productImageOf, startPendingImageUpload } from './productImages';
import type { ProductRecord } from './productRecord';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';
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
});

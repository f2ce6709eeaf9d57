// Push and first pull of 10,000 rows against the local back end, each beside the plain client doing
// the same in the fewest requests the engine's limits allow, and the local write beside a bare put.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { describe, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { cloudRowsFor } from '../cloudUpload';
import { chunkSizeFor } from '../syncRules';
import { KestrovaDB } from '../localDb';
import { mapFromSupabase } from '../mapping';
import { createShop, haveCloud, openDevice, serviceClient } from './harness';

const N = Number(process.env.KESTROVA_BENCH_ROWS ?? 10_000);
const out = (line: string) => process.stdout.write(`${line}\n`);
const quiet = async <T>(work: () => Promise<T>): Promise<T> => {
  const saved = [console.log, console.warn, console.info];
  console.log = console.warn = console.info = () => {};
  try {
    return await work();
  } finally {
    [console.log, console.warn, console.info] = saved;
  }
};
const time = async (work: () => Promise<unknown>) => {
  const t = performance.now();
  await work();
  return performance.now() - t;
};
const product = (storeId: string, i: number) => ({
  id: randomUUID(), storeId, name: `Bench item ${i}`, qty: 50, sellPrice: 10 + (i % 90), unit: 'pcs', category: 'General',
  synced: 0, updated_at: new Date().toISOString(),
});
const report = (what: string, engine: number, plain: number, label = 'plain client') =>
  out(`${what}: engine ${engine.toFixed(0)} ms, ${label} ${plain.toFixed(0)} ms, ratio ${(engine / plain).toFixed(2)}`);

describe.skipIf(!haveCloud)('sync benchmark', () => {
  it(`push and pull ${N} rows`, async () => {
    const shop = await createShop(0);
    const dev = await openDevice(shop.owner, shop.storeId, 'bench');
    const storeId = shop.storeId;

    // Push: N queued products through the queue upload, then N others with the plain client.
    const rows = Array.from({ length: N }, (_, i) => product(storeId, i));
    await dev.db.products.bulkPut(rows);
    await dev.db.syncQueue.bulkAdd(rows.map((r) => ({ table: 'products', action: 'UPSERT', payload: r, timestamp: Date.now() })));
    const engine = await quiet(() => time(async () => {
      for (let i = 0; i < 1000 && (await dev.db.syncQueue.count()) > 0; i++) await dev.service.processQueue(storeId, { force: false });
    }));
    if (await dev.db.syncQueue.count()) throw new Error('the queue did not drain');
    const plainRows = await cloudRowsFor('products', Array.from({ length: N }, (_, i) => product(storeId, i)), storeId);
    const size = chunkSizeFor('products');
    const plain = await time(async () => {
      for (let i = 0; i < plainRows.length; i += size) {
        const { error } = await dev.client.from('products').upsert(plainRows.slice(i, i + size) as any[], { onConflict: 'id' });
        if (error) throw new Error(error.message);
      }
    });
    report(`push ${N} products (queue batches of 100, ${size} rows per request)`, engine, plain);

    // First full pull of N rows into an empty device, beside reading them in pages of 1000.
    const pullShop = await createShop(0);
    const admin = serviceClient();
    const seeded = await cloudRowsFor('products', Array.from({ length: N }, (_, i) => product(pullShop.storeId, i)), pullShop.storeId);
    for (let i = 0; i < seeded.length; i += 1000) {
      const { error } = await admin.from('products').insert(seeded.slice(i, i + 1000) as any[]);
      if (error) throw new Error(error.message);
    }
    const fresh = await openDevice(pullShop.owner, pullShop.storeId, 'bench-pull');
    const pullMs = await quiet(() => time(async () => {
      const r = await fresh.puller.pullChanges(pullShop.storeId, true, { scopes: ['products'] });
      if (!r.success) throw new Error('pull failed');
    }));
    if ((await fresh.db.products.count()) !== N) throw new Error('pull incomplete');
    let read: any[] = [];
    const readMs = await time(async () => {
      read = [];
      for (let from = 0; ; from += 1000) {
        const { data, error } = await fresh.client.from('products').select('*').eq('store_id', pullShop.storeId)
          .order('id', { ascending: true }).range(from, from + 999);
        if (error) throw new Error(error.message);
        read.push(...(data ?? []));
        if (!data || data.length < 1000) break;
      }
    });
    report(`first full pull of ${N} products (into the local database)`, pullMs, readMs, 'plain read in pages of 1000');
    const putMs = await time(async () => {
      const scratch = new KestrovaDB(`bench-put-${randomUUID()}`, { reloadOnVersionChange: false });
      await scratch.products.bulkPut(read.map((r) => ({ ...mapFromSupabase('products', r), synced: 1 })));
      await scratch.delete();
    });
    report(`first full pull of ${N} products`, pullMs, readMs + putMs, 'plain read plus a bare bulk put');

    // The local write of N pulled rows beside a bare bulk put of the same mapped rows.
    const a = new KestrovaDB(`bench-write-a-${randomUUID()}`, { reloadOnVersionChange: false });
    const b = new KestrovaDB(`bench-write-b-${randomUUID()}`, { reloadOnVersionChange: false });
    await a.open();
    await b.open();
    const writer = (await openDevice(pullShop.owner, pullShop.storeId, 'bench-write'));
    Object.assign(writer, { db: a });
    const { createPuller } = await import('../pull');
    const puller = createPuller({
      db: a, client: () => writer.client, storage: writer.storage, versions: { getItem: async () => null, setItem: async () => {} },
      canSync: () => true, isConfirmed: () => true, principal: () => null, emit: () => {},
    });
    const storeMs = await quiet(() => time(() => puller.storePulled('products', read)));
    const mapped = read.map((r) => ({ ...mapFromSupabase('products', r), synced: 1 }));
    const bareMs = await time(() => b.products.bulkPut(mapped));
    report(`local write of ${N} pulled products`, storeMs, bareMs, 'bare bulk put');
    for (const d of [a, b]) await d.delete();
    for (const d of [dev, fresh, writer]) await d.close().catch(() => {});
  });
});

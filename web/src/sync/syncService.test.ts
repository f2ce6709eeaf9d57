import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from './localDb';
import { saveLocalRecord } from './localWrite';
import { MemoryStorage } from '../core/env/memoryStorage';
import { createSyncService } from './syncService';

// A back end that takes every upsert and records each request's table and size.
function recordingClient() {
  const upserts: [string, number][] = [];
  return {
    upserts,
    from: (table: string) => ({
      upsert: (rows: unknown[]) => {
        upserts.push([table, rows.length]);
        return Promise.resolve({ error: null });
      },
    }),
    rpc: () => Promise.resolve({ error: null }),
  };
}

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`service-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => {
  vi.useRealTimers();
  await db.delete();
});

describe('sync service', () => {
  it('uploads once, 400 ms after the last of several quick saves', async () => {
    const client = recordingClient();
    const service = createSyncService({ db, client: () => client, storage: new MemoryStorage(), canSync: () => true, isConfirmed: () => true, emit: () => {} });
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    for (let i = 0; i < 5; i++) {
      await saveLocalRecord('customers', { storeId: 's', name: `C${i}` }, { db });
      service.triggerInstantSync('s');
      await vi.advanceTimersByTimeAsync(60);
    }
    expect(client.upserts).toEqual([]);
    await vi.advanceTimersByTimeAsync(340);
    vi.useRealTimers();
    for (let i = 0; i < 50 && (await db.syncQueue.count()) > 0; i++) await new Promise((r) => setTimeout(r, 10));
    expect(client.upserts).toEqual([['customers', 5]]);
    expect(await db.customers.where('synced').equals(1).count()).toBe(5);
  });

  it('a cycle after rows were refused and set aside is no plain success: it says how many and why', async () => {
    const refusing = {
      from: () => ({
        upsert: (rows: { name?: string }[]) => Promise.resolve({
          error: rows.some((r) => r.name === 'Bad') ? { code: '23514', message: 'new row violates check constraint' } : null,
        }),
      }),
      rpc: () => Promise.resolve({ error: null }),
    };
    const storage = new MemoryStorage();
    const service = createSyncService({ db, client: () => refusing, storage, canSync: () => true, isConfirmed: () => true, emit: () => {} });
    for (const name of ['Good', 'Bad', 'Bad']) await saveLocalRecord('customers', { storeId: 's', name }, { db });
    expect((await service.runSyncCycle('s')).success).toBe(false);
    const again = await service.runSyncCycle('s');
    expect(again).toEqual({ success: false, setAside: { count: 2, reasons: [{ reason: '23514: new row violates check constraint', count: 2 }] } });
    // once the rows are gone from the device, nothing waits any more
    for (const c of await db.customers.where('name').equals('Bad').toArray()) await db.customers.delete(c.id);
    expect(await service.runSyncCycle('s')).toEqual({ success: true });
  });

  it('a variant refused for its missing parent that then lands with it reports the push as a success', async () => {
    const [P1, V1] = ['aaaaaaaa-0000-4000-8000-000000000001', 'aaaaaaaa-0000-4000-8000-000000000002'];
    const inCloud = new Set<string>();
    const query = { select: () => query, eq: () => query, in: () => Promise.resolve({ data: [], error: null }) };
    const client = {
      from: () => ({
        ...query,
        upsert: (rows: { id: string; parent_id?: string }[]) => {
          if (rows.some((r) => r.parent_id && !inCloud.has(r.parent_id))) return Promise.resolve({ error: { code: '23503', message: 'insert or update on table "products" violates foreign key constraint "products_parent_id_fkey"' } });
          for (const r of rows) inCloud.add(r.id);
          return Promise.resolve({ error: null });
        },
      }),
      rpc: () => Promise.resolve({ data: [], error: null }),
    };
    const service = createSyncService({ db, client: () => client, storage: new MemoryStorage(), canSync: () => true, isConfirmed: () => true, emit: () => {} });
    // the parent was refused before, up to the limit, so the table push no longer sends it alone
    await db.products.bulkPut([
      { id: P1, storeId: 's', name: 'Kurta', qty: 0, synced: 0, syncRetryCount: 3 },
      { id: V1, storeId: 's', name: 'Kurta M', parentId: P1, qty: 4, synced: 0 },
    ]);
    const pushed = await service.forceSyncProducts('s');
    expect(pushed.success).toBe(true);
    expect(pushed).toMatchObject({ count: 2 });
    expect([...inCloud].sort()).toEqual([P1, V1]);
    expect((await db.products.bulkGet([P1, V1])).map((p) => p!.synced)).toEqual([1, 1]);
  });

  it('does nothing until the local data is confirmed for the shop', async () => {
    const client = recordingClient();
    const service = createSyncService({ db, client: () => client, storage: new MemoryStorage(), canSync: () => true, isConfirmed: () => false, emit: () => {} });
    await saveLocalRecord('customers', { storeId: 's', name: 'C' }, { db });
    expect(await service.processQueue('s', { force: true })).toEqual({ success: false, skipped: true });
    expect(await service.forceResyncAll('s')).toMatchObject({ success: false, status: 'blocked' });
    expect(client.upserts).toEqual([]);
  });

  it('queues a forced re-sync asked for offline and runs it when the browser is back online', async () => {
    const client = recordingClient();
    const storage = new MemoryStorage();
    storage.setItem('activeStoreId', 's');
    let online = false;
    const win = new EventTarget();
    const service = createSyncService({ db, client: () => client, storage, canSync: () => online, isConfirmed: () => true, emit: () => {} });
    service.init(win as unknown as Window);
    await saveLocalRecord('customers', { storeId: 's', name: 'Offline' }, { db });
    expect(await service.forceResyncAll('s')).toEqual({ success: true, status: 'queued_offline', message: 'Offline. Sync will start automatically when online.' });
    expect(storage.getItem('pendingFullResync')).toBe('true');
    online = true;
    win.dispatchEvent(new Event('online'));
    await new Promise((r) => setTimeout(r, 20));
    for (let i = 0; i < 300 && (storage.getItem('pendingFullResync') || service.state.isForceSyncing); i++) await new Promise((r) => setTimeout(r, 10));
    expect(storage.getItem('pendingFullResync')).toBeNull();
    expect(service.state.isForceSyncing).toBe(false);
    expect(client.upserts).toContainEqual(['customers', 1]);
  });

  it('pushes eligible rows only: retry counts below 3', async () => {
    const client = recordingClient();
    const service = createSyncService({ db, client: () => client, storage: new MemoryStorage(), canSync: () => true, isConfirmed: () => true, emit: () => {} });
    await db.expenses.bulkPut([0, 2, 3].map((r) => ({ id: crypto.randomUUID(), storeId: 's', amount: 1, synced: 0, syncRetryCount: r })));
    expect(await service.syncTable('expenses', 's')).toEqual({ success: true, count: 2 });
    expect(await db.expenses.where('synced').equals(0).count()).toBe(1);
  });
});

describe('queue lease', () => {
  it('lets one tab upload the queue while another holds the lease', async () => {
    const { createLease } = await import('./queueLease');
    // a lock manager as Web Locks behaves with ifAvailable: a held name is not granted
    const held = new Set<string>();
    const locks = {
      async request(name: string, _o: { ifAvailable: boolean }, cb: (lock: unknown) => Promise<unknown>) {
        if (held.has(name)) return cb(null);
        held.add(name);
        try {
          return await cb({ name });
        } finally {
          held.delete(name);
        }
      },
    };
    const tabA = createLease(locks);
    const tabB = createLease(locks);
    let release!: () => void;
    const first = tabA('kestrova-sync-queue', () => new Promise<string>((r) => (release = () => r('a'))));
    expect(await tabB('kestrova-sync-queue', async () => 'b')).toEqual({ ran: false });
    release();
    expect(await first).toEqual({ ran: true, value: 'a' });
    expect(await tabB('kestrova-sync-queue', async () => 'b')).toEqual({ ran: true, value: 'b' });
  });
});

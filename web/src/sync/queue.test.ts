import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDeviceId, getTabId } from './identity';
import { KestrovaDB } from './localDb';
import { deleteLocalRecord, saveLocalRecord, subscribeLocalChanges } from './localWrite';
import { MemoryStorage } from '../core/env/memoryStorage';
import { type SyncQueueEntry, chooseQueueBatch, coalesceQueueBatch } from './queueBatch';
import { createSyncQueue } from './syncQueue';
import { isDeletionTombstoned, markLocallyDeleted } from './tombstones';
import { countUnsyncedRows, resetStuckRecords } from './unsynced';

let n = 0;
let db: KestrovaDB;
let triggers: number;
beforeEach(async () => {
  db = new KestrovaDB(`queue-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  triggers = 0;
  const win = new EventTarget();
  win.addEventListener('sync-trigger', () => triggers++);
  vi.stubGlobal('window', win);
  vi.stubGlobal('localStorage', new MemoryStorage());
  vi.stubGlobal('sessionStorage', new MemoryStorage());
  vi.stubGlobal('navigator', { onLine: true });
});
afterEach(async () => {
  vi.unstubAllGlobals();
  await db.delete();
});

const entry = (id: number, table: string, action: string, payload: unknown): SyncQueueEntry => ({
  id, table, action, payload, timestamp: id,
});

describe('queue batch', () => {
  it('takes invoices first and the oldest others in a normal run, the latest 100 in an instant run', () => {
    const entries = Array.from({ length: 150 }, (_, i) =>
      entry(i + 1, i % 7 === 0 && i < 140 ? 'invoices' : 'products', 'UPSERT', { id: `r${i}` }),
    );
    const invoices = entries.filter((e) => e.table === 'invoices');
    expect(invoices).toHaveLength(20);

    const normal = chooseQueueBatch(entries, false);
    expect(normal).toHaveLength(100);
    expect(normal.filter((e) => e.table === 'invoices')).toHaveLength(20);
    const others = entries.filter((e) => e.table !== 'invoices').slice(0, 80).map((e) => e.id);
    expect(normal.filter((e) => e.table !== 'invoices').map((e) => e.id)).toEqual(others);

    expect(chooseQueueBatch(entries, true).map((e) => e.id)).toEqual(entries.slice(50).map((e) => e.id));
    expect(chooseQueueBatch(entries.slice(0, 5), false)).toHaveLength(5);
  });

  it('lets the last entry per row win and settles the earlier ones with it', () => {
    const out = coalesceQueueBatch([
      entry(1, 'products', 'UPDATE', { id: 'p1' }),
      entry(2, 'products', 'UPDATE', { id: 'p1' }),
      entry(3, 'products', 'UPDATE', { id: 'p1' }),
      entry(4, 'products', 'DELETE', 'p1'),
      entry(5, 'customers', 'DELETE', { id: 'c1', store_id: 's' }),
      entry(6, 'customers', 'UPSERT', { id: 'c1' }),
      entry(7, 'invoices', 'UPSERT', { id: 'i1', synced: 1 }),
      entry(8, 'invoices', 'UPSERT', null),
      entry(9, 'invoices', 'UPSERT', { total: 5 }),
      entry(10, 'rpc', 'RPC', { function: 'transfer_stock', args: {} }),
    ]);
    expect(out.byTable.get('products')).toEqual({ deletes: [{ target: 'p1', queueIds: [1, 2, 3, 4] }], upserts: [] });
    expect(out.byTable.get('customers')).toEqual({ deletes: [], upserts: [{ rowId: 'c1', queueIds: [5, 6] }] });
    expect(out.byTable.has('invoices')).toBe(false);
    expect(out.dropped.sort((a, b) => a - b)).toEqual([7, 8, 9]);
    expect(out.rpcs.map((e) => e.id)).toEqual([10]);
  });
});

describe('sync queue', () => {
  it('does not queue a row already in step, and fires no trigger offline', async () => {
    const q = createSyncQueue(db);
    expect((await q.add('products', 'UPDATE', { id: 'p', synced: 1 })).id).toBe(-1);
    expect(await q.getQueueCount()).toBe(0);

    vi.stubGlobal('navigator', { onLine: false });
    const added = await q.add('products', 'UPDATE', { id: 'p', synced: 0 });
    expect(added.id).toBeGreaterThan(0);
    expect(triggers).toBe(0);
    vi.stubGlobal('navigator', { onLine: true });
    await q.add('products', 'DELETE', 'p');
    expect(triggers).toBe(1);
    expect((await q.getAll()).map((e) => e.action)).toEqual(['UPDATE', 'DELETE']);
  });
});

describe('local writes', () => {
  it('store the row unsynced and its queue entry together, or neither', async () => {
    const seen: string[] = [];
    const stop = subscribeLocalChanges((c) => seen.push(`${c.table}:${c.action}`));
    const saved = await saveLocalRecord('customers', { id: 'c1', name: 'Asha', synced: 1 }, { db });
    expect(saved.synced).toBe(0);
    expect(await db.customers.get('c1')).toMatchObject({ synced: 0, name: 'Asha' });
    expect(await db.syncQueue.count()).toBe(1);
    expect(triggers).toBe(1);

    await expect(saveLocalRecord('no_such_table', { id: 'x' }, { db })).rejects.toThrow();
    expect(await db.syncQueue.count()).toBe(1);
    const fresh = await saveLocalRecord('customers', { name: 'new' }, { db });
    expect(fresh.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(await db.syncQueue.count()).toBe(2);

    await deleteLocalRecord('customers', 'c1', { storeId: 's1', db });
    expect(await db.customers.get('c1')).toBeUndefined();
    expect((await db.syncQueue.toArray()).at(-1)).toMatchObject({ action: 'DELETE', payload: { id: 'c1', store_id: 's1' } });
    expect(isDeletionTombstoned('customers', 'c1')).toBe(true);
    expect(seen).toEqual(['customers:UPSERT', 'customers:UPSERT', 'customers:DELETE']);
    stop();
  });

  it('count unsynced rows and queued entries', async () => {
    await db.invoices.bulkPut([{ id: 'a', synced: 0 }, { id: 'b', synced: 1 }]);
    await db.syncQueue.add({ table: 'products', action: 'DELETE', payload: 'p', timestamp: 1 });
    expect(await countUnsyncedRows(db)).toEqual({ total: 2, byTable: { invoices: 1, syncQueue: 1 } });
  });
});

describe('tombstones', () => {
  it('remember a deletion until it expires, then forget it', () => {
    const storage = new MemoryStorage();
    markLocallyDeleted('invoices', 'i1', 1000, storage, 5_000);
    expect(isDeletionTombstoned('invoices', 'i1', storage, 5_999)).toBe(true);
    expect(JSON.parse(storage.getItem('kestrova_del_invoices')!)).toEqual({ i1: 6_000 });
    expect(isDeletionTombstoned('invoices', 'i1', storage, 6_000)).toBe(false);
    expect(storage.getItem('kestrova_del_invoices')).toBe('{}');

    markLocallyDeleted('invoices', 'gone', -1, storage, 5_000);
    expect(isDeletionTombstoned('invoices', 'gone', storage, 5_000)).toBe(false);
    storage.setItem('kestrova_del_products', 'not json');
    expect(isDeletionTombstoned('products', 'x', storage)).toBe(false);
    markLocallyDeleted('products', 'x', undefined, storage);
    expect(isDeletionTombstoned('products', 'x', storage)).toBe(true);
  });
});

describe('stuck rows', () => {
  it('reset counts of 1 to 4, keep 5, and do nothing twice within five minutes', async () => {
    const storage = new MemoryStorage();
    await db.invoices.bulkPut([
      { id: 'a', synced: 0, syncRetryCount: 4 },
      { id: 'b', synced: 0, syncRetryCount: 5 },
      { id: 'c', synced: 1, syncRetryCount: 2 },
    ]);
    await resetStuckRecords(db, storage, 1_000_000);
    expect((await db.invoices.toArray()).map((r) => r.syncRetryCount)).toEqual([0, 5, 2]);
    await db.invoices.update('a', { syncRetryCount: 3 });
    await resetStuckRecords(db, storage, 1_000_000 + 299_999);
    expect((await db.invoices.get('a'))!.syncRetryCount).toBe(3);
  });
});

describe('identity', () => {
  it('keeps one device id and one tab id, and says unknown without storage', () => {
    const id = getDeviceId();
    expect(id).toMatch(/^[0-9a-f-]{36}$/);
    expect(getDeviceId()).toBe(id);
    expect(getTabId()).not.toBe(id);
    expect(getDeviceId(null)).toBe('unknown');
    expect(getTabId(null)).toBe('tab-unknown');
  });
});

describe('sync engine listener', () => {
  it('is installed once per window and removed with the last view', async () => {
    const { retainSyncEngineListener } = await import('./syncEngineListener');
    const win = new EventTarget() as unknown as Window;
    const triggerSync = vi.fn();
    const network = { getBestConnection: () => ({ type: 'wifi' as const, canSync: true, speed: 'fast' as const }) };
    localStorage.setItem('activeStoreId', 's1');
    const a = retainSyncEngineListener({ storeId: () => 'hook', triggerSync, network, win });
    const b = retainSyncEngineListener({ storeId: () => 'hook', triggerSync, network, win });
    win.dispatchEvent(new Event('sync-trigger'));
    await vi.waitFor(() => expect(triggerSync).toHaveBeenCalledTimes(1));
    expect(triggerSync).toHaveBeenCalledWith('s1', true);
    a();
    a();
    win.dispatchEvent(new Event('sync-trigger'));
    await vi.waitFor(() => expect(triggerSync).toHaveBeenCalledTimes(2));
    b();
    win.dispatchEvent(new Event('sync-trigger'));
    await new Promise((r) => setTimeout(r, 10));
    expect(triggerSync).toHaveBeenCalledTimes(2);
  });
});

describe('coalescing under random edits', () => {
  it('settles every entry and leaves exactly the last action per row', () => {
    const seed = Number(process.env.KESTROVA_SEED ?? Date.now() % 100000);
    let state = seed;
    const rand = (n: number) => {
      state = (state * 1103515245 + 12345) % 2147483648;
      return state % n;
    };
    for (let round = 0; round < 50; round++) {
      const entries: SyncQueueEntry[] = [];
      const last = new Map<string, string>();
      for (let i = 1; i <= 40; i++) {
        const table = ['products', 'invoices'][rand(2)];
        const id = `r${rand(6)}`;
        const action = ['UPSERT', 'UPDATE', 'DELETE'][rand(3)];
        entries.push(entry(i, table, action, action === 'DELETE' ? (rand(2) ? id : { id }) : { id, synced: 0 }));
        last.set(`${table}/${id}`, action === 'DELETE' ? 'delete' : 'upsert');
      }
      const out = coalesceQueueBatch(entries);
      const got = new Map<string, string>();
      const settled: number[] = [...out.dropped];
      for (const [table, w] of out.byTable) {
        for (const d of w.deletes) {
          got.set(`${table}/${d.target}`, 'delete');
          settled.push(...d.queueIds);
        }
        for (const u of w.upserts) {
          got.set(`${table}/${u.rowId}`, 'upsert');
          settled.push(...u.queueIds);
        }
      }
      expect({ seed, round, got: Object.fromEntries(got) }).toEqual({ seed, round, got: Object.fromEntries(last) });
      expect(settled.sort((a, b) => a - b)).toEqual(entries.map((e) => e.id));
    }
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LocalDataGuard } from './localDataGuard';
import { clearCacheTables, clearSessionState } from './sessionReset';
import { KestrovaDB } from './localDb';
import { MemoryStorage } from '../core/env/memoryStorage';
import {
  checkLocalDataOwner,
  claimLocalDataOwner,
  clearLocalDataConfirmation,
  confirmLocalDataStore,
  isLocalDataConfirmed,
  readLocalDataOwner,
  readParamsOwnerMark,
  writeLocalDataOwner,
} from './ownerGuard';
import { type LocalDataOwnerMark, decideAfterFailedCheck, decideLocalDataAction, promiseWithFallback } from './ownerRules';

const mark = (storeId: string, storeName = `Shop ${storeId}`): LocalDataOwnerMark => ({ storeId, storeName, setAt: '' });

describe('owner decisions', () => {
  it.each([
    [mark('A'), '  ', 0, 'wait'],
    [null, 'A', 5, 'adopt'],
    [mark('A'), ' A ', 5, 'keep'],
    [mark('A'), 'B', 0, 'clear'],
    [mark('A'), 'B', 1, 'ask'],
  ] as const)('mark %o, store %o, unsynced %d: %s', (m, store, total, action) => {
    expect(decideLocalDataAction(m, store, total)).toBe(action);
  });

  it.each([
    // local-storage mark, params mark, store → confirm
    [mark('B'), null, 'B', true],
    [mark('A'), null, 'B', false],
    [null, mark('A'), 'B', false], // only the database copy names shop A: never confirm B over it
    [null, mark('B'), 'B', true],
    [null, null, 'B', true], // known to have no mark anywhere
    [null, 'unknown', 'B', false], // the database copy could not be read
  ] as const)('after a failed check: storage %o, params %o, store %s → confirm %s', (s, p, store, confirm) => {
    expect(decideAfterFailedCheck(s, p, store).confirm).toBe(confirm);
  });

  it('confirms one store and compares the store it is asked about', () => {
    clearLocalDataConfirmation();
    expect(isLocalDataConfirmed()).toBe(false);
    confirmLocalDataStore(' A ');
    expect(isLocalDataConfirmed()).toBe(true);
    expect(isLocalDataConfirmed('A')).toBe(true);
    expect(isLocalDataConfirmed('B')).toBe(false);
    confirmLocalDataStore('  ');
    expect(isLocalDataConfirmed()).toBe(false);
  });

  it('falls back to a value when the promise is slow', async () => {
    vi.useFakeTimers();
    const slow = new Promise((r) => setTimeout(() => r('late'), 100));
    const raced = promiseWithFallback(slow, 50, () => 'fallback');
    await vi.advanceTimersByTimeAsync(50);
    expect(await raced).toBe('fallback');
    vi.useRealTimers();
  });
});

describe('with a database', () => {
  let n = 0;
  let db: KestrovaDB;
  let storage: MemoryStorage;
  let session: MemoryStorage;
  beforeEach(async () => {
    db = new KestrovaDB(`owner-test-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    storage = new MemoryStorage();
    session = new MemoryStorage();
    clearLocalDataConfirmation();
  });
  afterEach(async () => {
    vi.restoreAllMocks();
    await db.delete();
  });

  describe('owner check', () => {
    it('keeps the shop whose mark only the database still holds, and writes local storage again', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      storage.clear();
      const r = await checkLocalDataOwner(db, storage, session, 'A', null);
      expect(r.action).toBe('keep');
      expect(readLocalDataOwner(storage)).toMatchObject({ storeId: 'A', storeName: 'Asha Stores' });
    });

    it('counts queued entries as unsynced and asks before touching another shop’s data', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      await db.syncQueue.add({ table: 'invoices', action: 'DELETE', payload: 'i1', timestamp: 1 });
      const r = await checkLocalDataOwner(db, storage, session, 'B', 'Bala Mart');
      expect(r).toMatchObject({ action: 'ask', owner: { storeId: 'A' }, unsynced: { total: 1 } });
      expect(await db.syncQueue.count()).toBe(1);
    });

    it('does not wipe another shop’s data when its unsynced rows cannot be counted', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      await db.invoices.put({ id: 'i1', synced: 0 });
      const tableOf = db.tableOf.bind(db);
      vi.spyOn(db, 'tableOf').mockImplementation((name: string) => {
        if (name !== 'invoices') return tableOf(name);
        return { where: () => { throw Object.assign(new Error('Transaction was aborted'), { name: 'AbortError' }); } } as never;
      });
      await expect(checkLocalDataOwner(db, storage, session, 'B', 'Bala Mart')).rejects.toThrow(/aborted/);
      expect(await db.invoices.count()).toBe(1);
      expect(readLocalDataOwner(storage)?.storeId).toBe('A');
    });

    it('adopts a fresh device under the name of its store row', async () => {
      await db.stores.put({ id: 'A', name: 'Asha Stores' });
      expect((await checkLocalDataOwner(db, storage, session, 'A', null)).action).toBe('adopt');
      expect(await readParamsOwnerMark(db)).toMatchObject({ storeId: 'A', storeName: 'Asha Stores' });
    });

    it('wipes another shop’s data but keeps the device’s language, printers and hosted session', async () => {
      await db.products.put({ id: 'p', synced: 1 });
      for (const [k, v] of Object.entries({
        kestrova_language: 'kn', kestrova_printers_v1: '[]', 'sb-local-auth-token': '{}', seller: '{}', users: '[]',
        activeStoreId: 'A', kestrova_device_id: 'dev',
      })) storage.setItem(k, v);
      session.setItem('sb-x', '1');
      session.setItem('draft', '1');
      const { removedKeys } = await claimLocalDataOwner(db, storage, session, 'B', 'Bala Mart');
      expect(removedKeys.sort()).toEqual(['activeStoreId', 'seller', 'users']);
      expect(storage.getItem('activeStoreId')).toBe('B');
      expect(storage.getItem('kestrova_language')).toBe('kn');
      expect(storage.getItem('sb-local-auth-token')).toBe('{}');
      expect(session.getItem('draft')).toBeNull();
      expect(session.getItem('sb-x')).toBe('1');
      expect(await db.products.count()).toBe(0);
      expect(readLocalDataOwner(storage)?.storeId).toBe('B');
    });

    it('a session reset keeps tombstones, the device id, the owner mark and the queue', async () => {
      for (const k of ['kestrova_del_invoices', 'kestrova_device_id', 'kestrova_local_data_owner', 'currentUser', 'sb-a-auth-token', 'seller']) {
        storage.setItem(k, 'x');
      }
      session.setItem('kestrova_tab_id', 't');
      expect(clearSessionState(storage, session).sort()).toEqual(['currentUser', 'sb-a-auth-token', 'seller']);
      expect(storage.getItem('kestrova_del_invoices')).toBe('x');
      expect(session.length).toBe(0);
      await db.syncQueue.add({ table: 'invoices', action: 'UPSERT', payload: { id: 'i' }, timestamp: 1 });
      await db.pincode_cache.put({ pin: '560001', fetchedAt: 1 });
      await clearCacheTables(db);
      expect(await db.syncQueue.count()).toBe(1);
      expect(await db.pincode_cache.count()).toBe(0);
    });
  });

  describe('guard run after sign-in', () => {
    const guard = (extra: Partial<ConstructorParameters<typeof LocalDataGuard>[0]> = {}) => {
      const reload = vi.fn();
      const toast = vi.fn();
      const g = new LocalDataGuard({
        db, storage, session, reload, toast, afterWipe: [{ name: 'query cache clear', ms: 50, run: vi.fn() }],
        checkTimeoutMs: 40, paramsReadTimeoutMs: 20, ...extra,
      });
      return { g, reload, toast };
    };

    it('is unconfirmed until the check says keep or adopt', async () => {
      const { g } = guard();
      expect(isLocalDataConfirmed()).toBe(false);
      expect((await g.run({ id: 'u' }, 'A')).status).toBe('ready');
      expect(isLocalDataConfirmed('A')).toBe(true);
      g.signOut();
      expect(isLocalDataConfirmed()).toBe(false);
    });

    it('blocks shop B over shop A’s unsynced rows, and the delete button wipes and reloads', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      await db.invoices.put({ id: 'i', synced: 0 });
      const { g, reload } = guard();
      expect(await g.run({ id: 'u' }, 'B')).toMatchObject({ status: 'blocked', previousShopName: 'Asha Stores', unsyncedTotal: 1 });
      expect(isLocalDataConfirmed()).toBe(false);
      await g.discardPreviousShopData();
      expect(reload).toHaveBeenCalledTimes(1);
      expect(await db.invoices.count()).toBe(0);
      expect(readLocalDataOwner(storage)?.storeId).toBe('B');
    });

    it('does not confirm shop B when a slow check leaves only shop A’s database mark to go by', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      storage.clear();
      const realWhere = db.params.where.bind(db.params) as (k: string) => { equals(v: string): { first(): Promise<unknown>; toArray(): Promise<unknown[]> } };
      const later = () => new Promise((r) => setTimeout(r, 200));
      vi.spyOn(db.params, 'where').mockImplementation(((key: string) => ({
        equals: (v: string) => {
          const q = realWhere(key).equals(v);
          return { first: () => later().then(() => q.first()), toArray: () => q.toArray() };
        },
      })) as never);
      const { g, reload } = guard();
      expect((await g.run({ id: 'u' }, 'B')).status).toBe('blocked');
      expect(isLocalDataConfirmed()).toBe(false);
      // shop A had nothing unsent, so the late answer is a wipe
      await vi.waitFor(() => expect(reload).toHaveBeenCalled(), { timeout: 2000 });
    });

    it('follows a late "clear" through with the wipe and a reload', async () => {
      await writeLocalDataOwner(db, storage, 'A', 'Asha Stores');
      const realCount = db.syncQueue.count.bind(db.syncQueue);
      vi.spyOn(db.syncQueue, 'count').mockImplementation(
        () => new Promise((r) => setTimeout(() => r(realCount()), 100)) as never,
      );
      const { g, reload } = guard();
      expect((await g.run({ id: 'u' }, 'B')).status).toBe('blocked');
      await vi.waitFor(() => expect(reload).toHaveBeenCalled(), { timeout: 2000 });
      expect(readLocalDataOwner(storage)?.storeId).toBe('B');
    });
  });
});

describe('upload before sign-out', () => {
  it('waits for the running cycle, runs one more and reports what is left', async () => {
    const { uploadBeforeSignOut } = await import('./localDataGuard');
    vi.useFakeTimers();
    try {
      let syncing = true;
      setTimeout(() => (syncing = false), 1200);
      const counts = [3, 1];
      const toast = vi.fn();
      const runBackgroundSync = vi.fn(async () => {});
      const done = uploadBeforeSignOut({
        countUnsynced: async () => ({ total: counts.shift() ?? 0 }),
        online: () => true,
        isSyncing: () => syncing,
        runBackgroundSync,
        toast,
      });
      await vi.advanceTimersByTimeAsync(2000);
      expect(await done).toEqual({ remaining: 1 });
      expect(runBackgroundSync).toHaveBeenCalledTimes(1);
      expect(toast.mock.calls).toEqual([
        ['Uploading 3 record(s) before logout...', 'info'],
        ['1 record(s) are not uploaded yet. They will upload when you log in again on this device.', 'warning'],
      ]);
    } finally {
      vi.useRealTimers();
    }
  });

  it('gives up after 10 s when the sync never settles', async () => {
    const { uploadBeforeSignOut } = await import('./localDataGuard');
    vi.useFakeTimers();
    try {
      const runBackgroundSync = vi.fn(async () => {});
      const done = uploadBeforeSignOut({
        countUnsynced: async () => ({ total: 2 }), online: () => true, isSyncing: () => true, runBackgroundSync, toast: vi.fn(),
      });
      await vi.advanceTimersByTimeAsync(10_500);
      expect(await done).toEqual({ remaining: 2 });
      expect(runBackgroundSync).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });
});

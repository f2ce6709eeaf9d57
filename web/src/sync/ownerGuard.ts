// The local-data owner guard: which shop the data on this device belongs to, and whether the
// signed-in shop may sync it.
import type { KestrovaDB } from './localDb';
import {
  LOCAL_DATA_OWNER_KEY,
  type LocalDataAction,
  type LocalDataOwnerMark,
  decideLocalDataAction,
  parseOwnerMark,
  survivesShopWipe,
} from './ownerRules';
import { readParam, writeParam } from './settingsParams';
import { countUnsyncedRows } from './unsynced';

export { LOCAL_DATA_OWNER_KEY, promiseWithFallback } from './ownerRules';
export type { LocalDataOwnerMark, LocalDataAction } from './ownerRules';

// ---- the mark ----

export function readLocalDataOwner(storage: Storage | null): LocalDataOwnerMark | null {
  try {
    return parseOwnerMark(storage?.getItem(LOCAL_DATA_OWNER_KEY) ?? null);
  } catch {
    return null;
  }
}

export async function readParamsOwnerMark(db: KestrovaDB): Promise<LocalDataOwnerMark | null> {
  return parseOwnerMark(await readParam(LOCAL_DATA_OWNER_KEY, db));
}

export async function readLocalDataOwnerWithFallback(db: KestrovaDB, storage: Storage | null) {
  return readLocalDataOwner(storage) ?? (await readParamsOwnerMark(db).catch(() => null));
}

export async function writeLocalDataOwner(
  db: KestrovaDB,
  storage: Storage | null,
  storeId: string,
  storeName: string | null,
): Promise<LocalDataOwnerMark | null> {
  const id = (storeId ?? '').trim();
  if (!id) return null;
  const mark: LocalDataOwnerMark = { storeId: id, storeName: storeName ?? null, setAt: new Date().toISOString() };
  const text = JSON.stringify(mark);
  try {
    storage?.setItem(LOCAL_DATA_OWNER_KEY, text);
  } catch {
    // the database copy below still holds it
  }
  try {
    // the mark belongs to this device and is never pushed
    await writeParam(LOCAL_DATA_OWNER_KEY, text, db, 1);
  } catch (error) {
    console.warn('[LocalData] Could not store the owner mark in the database:', error);
  }
  return mark;
}

export async function removeLocalDataOwner(db: KestrovaDB, storage: Storage | null): Promise<void> {
  try {
    storage?.removeItem(LOCAL_DATA_OWNER_KEY);
  } catch {
    // ignored
  }
  try {
    await db.params.where('key').equals(LOCAL_DATA_OWNER_KEY).delete();
  } catch {
    // ignored
  }
}

// ---- wiping ----

export function removeKeys(storage: Storage | null, keep: (key: string) => boolean): string[] {
  if (!storage) return [];
  const removed: string[] = [];
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const k = storage.key(i);
    if (k !== null) keys.push(k);
  }
  for (const key of keys) {
    if (keep(key)) continue;
    try {
      storage.removeItem(key);
      removed.push(key);
    } catch {
      // ignored
    }
  }
  return removed;
}

/** Clears another shop's data: every table in one transaction, then its storage keys. */
export async function claimLocalDataOwner(
  db: KestrovaDB,
  storage: Storage | null,
  session: Storage | null,
  storeId: string | null,
  storeName: string | null,
): Promise<{ removedKeys: string[] }> {
  await db.transaction('rw', db.tables, async () => {
    await Promise.all(db.tables.map((t) => t.clear()));
  });
  const removedKeys = removeKeys(storage, survivesShopWipe);
  removeKeys(session, (k) => k.startsWith('sb-'));
  const id = (storeId ?? '').trim();
  if (id) {
    await writeLocalDataOwner(db, storage, id, storeName);
    try {
      storage?.setItem('activeStoreId', id);
    } catch {
      // ignored
    }
  } else {
    await removeLocalDataOwner(db, storage);
  }
  return { removedKeys };
}

// ---- the check ----

export interface LocalDataCheckResult {
  action: LocalDataAction;
  owner: LocalDataOwnerMark | null;
  unsynced: { total: number };
}

export async function checkLocalDataOwner(
  db: KestrovaDB,
  storage: Storage | null,
  session: Storage | null,
  storeId: string | null,
  storeName: string | null,
): Promise<LocalDataCheckResult> {
  const store = (storeId ?? '').trim();
  const storageMark = readLocalDataOwner(storage);
  const owner = storageMark ?? (await readParamsOwnerMark(db));
  const total = store && owner && owner.storeId !== store ? (await countUnsyncedRows(db)).total : 0;
  const action = decideLocalDataAction(owner, store, total);
  if (action === 'keep' && !storageMark && owner) {
    await writeLocalDataOwner(db, storage, store, owner.storeName ?? storeName);
  } else if (action === 'adopt') {
    const row = storeName ? null : await db.stores.get(store).catch(() => null);
    await writeLocalDataOwner(db, storage, store, storeName || row?.name || null);
  } else if (action === 'clear') {
    await claimLocalDataOwner(db, storage, session, store, storeName);
  }
  return { action, owner, unsynced: { total } };
}

// ---- the confirmation every sync entry point reads ----

let confirmedStore: string | null = null;

export function confirmLocalDataStore(storeId: string | null | undefined): void {
  const id = (storeId ?? '').trim();
  confirmedStore = id || null;
}

export function clearLocalDataConfirmation(): void {
  confirmedStore = null;
}

/** Without an argument: whether any store is confirmed; with one: whether that store is. */
export function isLocalDataConfirmed(storeId?: string | null): boolean {
  if (confirmedStore === null) return false;
  if (storeId === undefined) return true;
  return confirmedStore === (storeId ?? '').trim();
}

export const getConfirmedLocalDataStore = () => confirmedStore;


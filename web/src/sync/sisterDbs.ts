// The IndexedDB databases that sit beside the main one, each with one table.
import Dexie, { type Table } from 'dexie';

export interface CheckpointRow {
  key: string;
  value: unknown;
}

/** Acknowledged record versions of the delta pull. */
export class KestrovaSyncVersionsDB extends Dexie {
  declare checkpoints: Table<CheckpointRow, string>;
  constructor(name = 'KestrovaSyncVersions') {
    super(name);
    this.version(1).stores({ checkpoints: 'key' });
  }
}

/** Pictures cached for offline display. */
export class KestrovaOfflineImagesDB extends Dexie {
  declare images: Table<{ url: string } & Record<string, unknown>, string>;
  constructor(name = 'KestrovaOfflineImages') {
    super(name);
    this.version(1).stores({ images: 'url' });
  }
}

/** Hosted pictures waiting to be deleted. */
export class KestrovaImageCleanupDB extends Dexie {
  declare queue: Table<{ key: string } & Record<string, unknown>, string>;
  constructor(name = 'KestrovaImageCleanup') {
    super(name);
    this.version(1).stores({ queue: 'key' });
  }
}

export const syncVersionsDb = new KestrovaSyncVersionsDB();
export const offlineImagesDb = new KestrovaOfflineImagesDB();
export const imageCleanupDb = new KestrovaImageCleanupDB();

/** Empties the offline picture cache; a failure only warns. */
export async function clearOfflineImageCache(): Promise<void> {
  try {
    await offlineImagesDb.images.clear();
  } catch (error) {
    console.warn('[OfflineImages] Clearing failed:', error);
  }
}

// The persisted query cache lives in a plain key/value store with out-of-line keys.
const KEYVAL_DB = 'keyval-store';
const KEYVAL_STORE = 'keyval';

function openKeyval(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(KEYVAL_DB, 1);
    req.onupgradeneeded = () => {
      if (!req.result.objectStoreNames.contains(KEYVAL_STORE)) req.result.createObjectStore(KEYVAL_STORE);
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

async function keyvalRequest<T>(mode: IDBTransactionMode, run: (store: IDBObjectStore) => IDBRequest): Promise<T> {
  const db = await openKeyval();
  try {
    return await new Promise<T>((resolve, reject) => {
      const tx = db.transaction(KEYVAL_STORE, mode);
      const req = run(tx.objectStore(KEYVAL_STORE));
      tx.oncomplete = () => resolve(req.result as T);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  } finally {
    db.close();
  }
}

export const keyval = {
  get: <T = unknown>(key: string) => keyvalRequest<T | undefined>('readonly', (s) => s.get(key)),
  set: (key: string, value: unknown) => keyvalRequest<void>('readwrite', (s) => s.put(value, key)),
  del: (key: string) => keyvalRequest<void>('readwrite', (s) => s.delete(key)),
};

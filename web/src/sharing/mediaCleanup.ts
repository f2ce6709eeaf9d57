// Hosted pictures no record uses any more are deleted in the background: after a 2-minute grace,
// and with back-off when the host fails. The queue lives on the device ("KestrovaImageCleanup"),
// and a picture is never deleted while something on the device still names it.
import Dexie, { type Table } from 'dexie';
import { deleteHostedMedia, extractInvoiceShareToken } from './hostClient';

export interface CleanupEntry {
  key: string;
  id: string;
  storeId: string;
  attempts: number;
  runAfter: number;
}

export const GRACE_MS = 2 * 60_000;
const MAX_BACKOFF_MS = 6 * 60 * 60_000;

/** min(6 h, 5 min × 2^min(attempts, 10)). */
export function deleteBackoffMs(attempts: number): number {
  return Math.min(MAX_BACKOFF_MS, 5 * 60_000 * 2 ** Math.min(Math.max(0, attempts), 10));
}

/** The 32-digit token of a link, else its last path part, when it is a token or a plain picture name. */
export function mediaFileId(link: unknown): string | null {
  const text = String(link ?? '').trim();
  if (!text) return null;
  const id = extractInvoiceShareToken(text) ?? text.split('?')[0].split('/').filter(Boolean).pop() ?? '';
  if (/^[0-9a-f]{32}$/i.test(id)) return id;
  if (/^[A-Za-z0-9._-]+\.(jpe?g|png|webp)$/i.test(id) && !id.includes('..')) return id;
  return null;
}

class CleanupDb extends Dexie {
  queue!: Table<CleanupEntry, string>;
  constructor() {
    super('KestrovaImageCleanup');
    this.version(1).stores({ queue: 'key, runAfter' });
  }
}
let cleanupDb: CleanupDb | null = null;
const queueDb = () => (cleanupDb ??= new CleanupDb());

export interface CleanupPorts {
  entries(): Promise<CleanupEntry[]>;
  put(entry: CleanupEntry): Promise<void>;
  remove(key: string): Promise<void>;
  /** Whether anything on the device still names the file. */
  isReferenced(fileId: string, storeId: string): Promise<boolean>;
  deleteRemote(fileId: string, storeId: string): Promise<unknown>;
  now(): number;
}

/** One pass over the due entries; answers how many were deleted, dropped and put off. */
export async function runCleanupPass(ports: CleanupPorts): Promise<{ deleted: number; dropped: number; retried: number }> {
  const out = { deleted: 0, dropped: 0, retried: 0 };
  for (const e of await ports.entries()) {
    if (e.runAfter > ports.now()) continue;
    let referenced: boolean;
    try {
      referenced = await ports.isReferenced(e.id, e.storeId);
    } catch (error) {
      // nothing is deleted while the device cannot prove the picture unused
      console.warn('[MediaCleanup] cannot check references yet:', error);
      continue;
    }
    if (referenced) {
      await ports.remove(e.key);
      out.dropped++;
      continue;
    }
    try {
      await ports.deleteRemote(e.id, e.storeId);
      await ports.remove(e.key);
      out.deleted++;
    } catch (error) {
      if (/not found|already deleted|no such file/i.test((error as Error)?.message ?? '')) {
        await ports.remove(e.key);
        out.deleted++;
        continue;
      }
      console.warn('[MediaCleanup] delete failed, retrying later:', error);
      const attempts = e.attempts + 1;
      await ports.put({ ...e, attempts, runAfter: ports.now() + deleteBackoffMs(attempts) });
      out.retried++;
    }
  }
  return out;
}

type LocalDb = Dexie & { [table: string]: unknown };
let localDbRef: LocalDb | null = null;

async function deviceNames(db: LocalDb | null, fileId: string): Promise<boolean> {
  if (!db) throw new Error('local data not ready');
  for (const name of ['stores', 'products', 'product_stock', 'owner_notes', 'params', 'invoices', 'supplier_payments', 'expenses']) {
    const table = db.tables.find((t) => t.name === name);
    if (!table) continue;
    const hit = await table.filter((row: unknown) => JSON.stringify(row ?? null).includes(fileId)).first();
    if (hit) return true;
  }
  return false;
}

function ports(): CleanupPorts {
  return {
    entries: () => queueDb().queue.toArray(),
    put: async (e) => void (await queueDb().queue.put(e)),
    remove: (key) => queueDb().queue.delete(key),
    isReferenced: (id) => deviceNames(localDbRef, id),
    deleteRemote: (id, storeId) => deleteHostedMedia(id, storeId),
    now: () => Date.now(),
  };
}

let running: Promise<unknown> | null = null;
export function runMediaDeleteQueue(): Promise<unknown> {
  if (typeof navigator !== 'undefined' && navigator.onLine === false) return Promise.resolve(null);
  running ??= runCleanupPass(ports()).catch((e) => console.warn('[MediaCleanup] pass failed:', e)).finally(() => { running = null; });
  return running;
}

/** Queues a hosted picture for deletion; false when it cannot be (never throws). */
export async function queueMediaDelete(link: unknown, storeId: unknown): Promise<boolean> {
  try {
    const id = mediaFileId(link);
    const store = String(storeId ?? '').trim();
    if (!id || !/^[A-Za-z0-9_-]+$/.test(store)) return false;
    await queueDb().queue.put({ key: `${store}:${id}`, id, storeId: store, attempts: 0, runAfter: Date.now() + GRACE_MS });
    setTimeout(() => void runMediaDeleteQueue(), GRACE_MS + 1000);
    return true;
  } catch (e) {
    console.warn('[MediaCleanup] could not queue:', e);
    return false;
  }
}

/** 20 s after start, every 5 minutes and on coming online. */
export function startMediaDeleteLoop(db: Dexie): () => void {
  localDbRef = db as LocalDb;
  const first = setTimeout(() => void runMediaDeleteQueue(), 20_000);
  const every = setInterval(() => void runMediaDeleteQueue(), 5 * 60_000);
  const online = () => void runMediaDeleteQueue();
  if (typeof window !== 'undefined') window.addEventListener('online', online);
  return () => {
    clearTimeout(first);
    clearInterval(every);
    if (typeof window !== 'undefined') window.removeEventListener('online', online);
  };
}

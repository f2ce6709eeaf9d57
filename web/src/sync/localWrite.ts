// The one way feature code writes synced records: the row, its unsynced mark, its queue entry
// and (for deletes) its tombstone are recorded together.
import { generateId } from '../core/utils';
import { emitWindowEvent } from '../core/events';
import { isBrowserOnline } from '../core/env/browserEnv';
import { localDb, type KestrovaDB, type LocalRow } from './localDb';
import type { QueueAction, SyncQueueEntry } from './queueBatch';
import { TOMBSTONED_TABLES, markLocallyDeleted } from './tombstones';

export interface LocalChange {
  table: string;
  action: QueueAction;
  /** The row as stored, or for a delete {id, store_id, deleted_at}. */
  record: LocalRow;
}

type ChangeListener = (change: LocalChange) => void;
const listeners = new Set<ChangeListener>();

/** Called after each committed local change (the LAN sender and instant sync hook in here). */
export function subscribeLocalChanges(listener: ChangeListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function announce(change: LocalChange) {
  for (const l of listeners) {
    try {
      l(change);
    } catch (error) {
      console.warn('[LocalWrite] Change listener failed:', error);
    }
  }
  if (isBrowserOnline()) emitWindowEvent('sync-trigger');
}

/**
 * Stores a changed row as not yet pushed and queues its upload, in one transaction: either
 * both happen or neither. A new row gets its id here. Returns the row as stored.
 */
export async function saveLocalRecord(
  table: string,
  row: LocalRow,
  options: { action?: QueueAction; db?: KestrovaDB } = {},
): Promise<LocalRow> {
  const db = options.db ?? localDb;
  const action = options.action ?? 'UPSERT';
  const id = row.id === undefined || row.id === null || row.id === '' ? generateId() : row.id;
  const stored: LocalRow = { ...row, id, synced: 0, updated_at: new Date().toISOString() };
  await db.transaction('rw', [db.tableOf(table), db.syncQueue], async () => {
    await db.tableOf(table).put(stored);
    const entry: SyncQueueEntry = { table, action, payload: stored, timestamp: Date.now() };
    await db.syncQueue.add(entry);
  });
  announce({ table, action, record: stored });
  return stored;
}

/** Removes a row locally, queues the cloud delete and remembers the deletion. */
export async function deleteLocalRecord(
  table: string,
  id: string | number,
  options: { storeId?: string | null; db?: KestrovaDB; storage?: Storage | null } = {},
): Promise<void> {
  const db = options.db ?? localDb;
  const payload = { id, store_id: options.storeId ?? null };
  await db.transaction('rw', [db.tableOf(table), db.syncQueue], async () => {
    await db.tableOf(table).delete(id);
    await db.syncQueue.add({ table, action: 'DELETE', payload, timestamp: Date.now() } as SyncQueueEntry);
  });
  if (TOMBSTONED_TABLES.includes(table)) {
    if (options.storage !== undefined) markLocallyDeleted(table, id, undefined, options.storage);
    else markLocallyDeleted(table, id);
  }
  announce({ table, action: 'DELETE', record: { ...payload, deleted_at: new Date().toISOString() } });
}

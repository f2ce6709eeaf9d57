// Many rows of one table written as saveLocalRecord writes one: stored unsynced with their queue
// entries in a single transaction, so an import of thousands lands whole or not at all.
import { generateId } from '../core/utils';
import { emitWindowEvent } from '../core/events';
import { isBrowserOnline } from '../core/env/browserEnv';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import type { QueueAction, SyncQueueEntry } from '../sync/queueBatch';

export interface BulkWrite {
  table: string;
  rows: LocalRow[];
  action: QueueAction;
}

export async function saveLocalRecordsBulk(writes: readonly BulkWrite[], db: KestrovaDB = localDb): Promise<LocalRow[][]> {
  const at = new Date().toISOString();
  const now = Date.now();
  const stored = writes.map((w) => w.rows.map((r) => ({ ...r, id: r.id === undefined || r.id === null || r.id === '' ? generateId() : r.id, synced: 0, updated_at: at })));
  const tables = [...new Set(writes.map((w) => w.table))].map((t) => db.tableOf(t));
  await db.transaction('rw', [...tables, db.syncQueue], async () => {
    for (let i = 0; i < writes.length; i++) {
      if (stored[i].length === 0) continue;
      await db.tableOf(writes[i].table).bulkPut(stored[i]);
      const entries: SyncQueueEntry[] = stored[i].map((payload) => ({ table: writes[i].table, action: writes[i].action, payload, timestamp: now }));
      await db.syncQueue.bulkAdd(entries);
    }
  });
  if (isBrowserOnline()) emitWindowEvent('sync-trigger');
  return stored;
}

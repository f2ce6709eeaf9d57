// Writing a staff record: the local row first, then the cloud when online, else (or on failure)
// the sync queue. The screen never waits on the network to show a change.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { isPostgrestSessionLikelyExpired } from '../backend/session';
import type { KestrovaDB } from '../sync/localDb';
import { mapToSupabase } from '../sync/mapping';
import { classifyCloudError, describeCloudError, type CloudError } from '../sync/syncRules';
import { staffError } from './texts';

type Row = Record<string, any>;

export interface StaffWritePorts {
  db: KestrovaDB;
  client: () => any;
  online: () => boolean;
  queue: (table: string, action: string, payload: Row) => Promise<unknown>;
  ping: (storeId: string, table: string, deletedIds?: string[]) => void;
  refreshSession?: () => Promise<boolean>;
}

const storeOf = (row: Row) => String(row.store_id ?? row.storeId ?? '');

/** The cloud upsert of a row; the error, if any. */
export async function cloudUpsert(ports: StaffWritePorts, table: string, row: Row, retrySession = false): Promise<any> {
  const payload = mapToSupabase(table, row, storeOf(row)) ?? row;
  const run = async () => {
    const { error } = await ports.client().from(table).upsert(payload, { onConflict: 'id' });
    return error ?? null;
  };
  let error = await run();
  if (error && retrySession && isPostgrestSessionLikelyExpired(error) && ports.refreshSession && (await ports.refreshSession())) error = await run();
  return error;
}

/**
 * Stores the row and sends it. Returns the row as stored (synced 1 once the cloud took it).
 * `action` is the queue action used when the cloud write cannot happen now.
 */
export async function writeStaffRow(ports: StaffWritePorts, table: string, row: Row, action: 'INSERT' | 'UPDATE' | 'UPSERT' = 'UPSERT', options: { retrySession?: boolean } = {}): Promise<Row> {
  const stored = { ...row, synced: 0 };
  await ports.db.tableOf(table).put(stored);
  if (!ports.online()) {
    await ports.queue(table, action, stored);
    return stored;
  }
  try {
    const error = await cloudUpsert(ports, table, stored, options.retrySession);
    if (error) throw error;
  } catch (error) {
    console.warn(`[Staff] Cloud write of ${table} failed; queued:`, error);
    await ports.queue(table, action, stored);
    return stored;
  }
  const synced = { ...stored, synced: 1 };
  await ports.db.tableOf(table).put(synced);
  ports.ping(storeOf(row), table);
  return synced;
}

/** The back end answered a delete with a refusal; the rows were kept everywhere. */
export class StaffDeleteRefused extends Error {}

/**
 * Removes rows here and in the cloud (or queues the deletes when the cloud cannot be reached now).
 * A delete the back end refuses would be refused again from the queue, so the rows stay and the
 * call fails instead of reporting success.
 */
export async function deleteStaffRows(ports: StaffWritePorts, table: string, ids: string[], storeId: string): Promise<void> {
  if (ids.length === 0) return;
  let cloudOk = false;
  if (ports.online()) {
    let answer: CloudError | null = null;
    try {
      const { error } = await ports.client().from(table).delete().in('id', ids).eq('store_id', storeId);
      answer = error ?? null;
      cloudOk = !error;
    } catch (error) {
      console.warn(`[Staff] Cloud delete of ${table} failed; queued:`, error);
    }
    if (answer) {
      const kind = classifyCloudError(answer);
      if (kind === 'refused' || kind === 'rls') throw new StaffDeleteRefused(staffError('deleteRefused', { message: describeCloudError(answer) }));
      console.warn(`[Staff] Cloud delete of ${table} failed; queued:`, answer);
    }
  }
  await ports.db.tableOf(table).bulkDelete(ids);
  if (cloudOk) ports.ping(storeId, table, ids);
  else for (const id of ids) await ports.queue(table, 'DELETE', { id, store_id: storeId });
}

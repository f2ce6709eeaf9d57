// Rows the back end refuses for good. They leave the queue so the rest keeps flowing, stay unsynced
// on the device, and are listed with the back end's reason for the sync diagnostics and the user.
import { safeLocalStorage } from '../core/env/browserEnv';
import type { KestrovaDB } from './localDb';

export const SET_ASIDE_KEY = 'kestrova_sync_set_aside';
/** Sent after every sync cycle with its SetAsideSummary. */
export const SET_ASIDE_EVENT = 'kestrova-sync-set-aside';

export interface SetAsideRow {
  table: string;
  id: string;
  code: string | null;
  reason: string;
  at: string;
}

function read(storage: Storage | null): Record<string, SetAsideRow> {
  try {
    const parsed = JSON.parse(storage?.getItem(SET_ASIDE_KEY) ?? '{}');
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

function write(storage: Storage | null, map: Record<string, SetAsideRow>) {
  try {
    storage?.setItem(SET_ASIDE_KEY, JSON.stringify(map));
  } catch {
    // storage full: the row stays unsynced and is still counted as such
  }
}

export function setAsideRow(
  entry: Omit<SetAsideRow, 'at'>,
  storage: Storage | null = safeLocalStorage(),
): void {
  const map = read(storage);
  map[`${entry.table}:${entry.id}`] = { ...entry, at: new Date().toISOString() };
  write(storage, map);
  console.warn(`[SyncService] Set aside ${entry.table} ${entry.id}: ${entry.reason}`);
}

/** A row that uploaded after all (or was changed and queued again) is no longer set aside. */
export function clearSetAside(table: string, id: unknown, storage: Storage | null = safeLocalStorage()): void {
  const map = read(storage);
  const key = `${table}:${String(id)}`;
  if (!(key in map)) return;
  delete map[key];
  write(storage, map);
}

export function listSetAside(storage: Storage | null = safeLocalStorage()): SetAsideRow[] {
  return Object.values(read(storage)).sort((a, b) => a.at.localeCompare(b.at));
}

export interface SetAsideSummary {
  /** Records that could not reach the cloud and still wait on this device. */
  count: number;
  /** The back end's reasons, most frequent first. */
  reasons: { reason: string; count: number }[];
}

/** The set-aside rows still unsynced here; one deleted or uploaded since no longer counts. */
export async function summarizeSetAside(db: KestrovaDB, storage: Storage | null = safeLocalStorage()): Promise<SetAsideSummary> {
  const waiting: SetAsideRow[] = [];
  for (const entry of listSetAside(storage)) {
    const name = entry.table === 'profiles' ? 'users' : entry.table;
    if (!db.tables.some((t) => t.name === name)) continue;
    const row = await db.tableOf(name).get(entry.id).catch(() => undefined);
    if (row && Number(row.synced) !== 1) waiting.push(entry);
  }
  const byReason = new Map<string, number>();
  for (const e of waiting) byReason.set(e.reason, (byReason.get(e.reason) ?? 0) + 1);
  const reasons = [...byReason].map(([reason, count]) => ({ reason, count })).sort((a, b) => b.count - a.count);
  return { count: waiting.length, reasons };
}

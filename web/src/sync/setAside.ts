// Rows the back end refuses for good. They leave the queue so the rest keeps flowing, stay unsynced
// on the device, and are listed with the back end's reason for the sync diagnostics and the user.
import { safeLocalStorage } from '../core/env/browserEnv';

export const SET_ASIDE_KEY = 'kestrova_sync_set_aside';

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

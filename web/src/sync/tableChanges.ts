// The rows of one table written since the last look, as Dexie reports every write (this tab's and
// other tabs'): jobs over all products follow these instead of re-reading the table on each change.
import Dexie, { RangeSet, type ObservabilitySet } from 'dexie';
import type { KestrovaDB } from './localDb';

/** Changed primary keys, or 'all' when a write covered a range (a clear, a delete by range). */
export type ChangedKeys = string[] | 'all';

/** The primary keys a mutation report names for `table` of `db`, or null when it does not touch it. */
export function changedKeysOf(parts: ObservabilitySet, dbName: string, table: string): ChangedKeys | null {
  const prefix = `idb://${dbName}/${table}/`;
  let keys: string[] | null = null;
  for (const part of [prefix, `${prefix}:dels`]) {
    const set = parts[part];
    if (!set) continue;
    keys ??= [];
    for (const node of RangeSet(set)) {
      // a single key is a range from it to itself
      if (typeof node.from !== 'string' || node.from !== node.to) return 'all';
      keys.push(node.from);
    }
  }
  return keys && [...new Set(keys)];
}

/** Calls `onChange` after each committed write to `table`; answers the stop function. */
export function followTableChanges(db: KestrovaDB, table: string, onChange: (keys: ChangedKeys) => void): () => void {
  const listener = (parts: ObservabilitySet) => {
    const keys = changedKeysOf(parts, db.name, table);
    if (keys && (keys === 'all' || keys.length)) onChange(keys);
  };
  Dexie.on('storagemutated', listener);
  return () => Dexie.on('storagemutated').unsubscribe(listener);
}

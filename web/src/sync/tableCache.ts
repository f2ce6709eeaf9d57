// One copy of a table in memory per database: read whole once, then kept in step with every
// committed write (this tab's or another's) by reading only the rows it changed, so the screens
// that show a large table (100,000 products) do not read it again on each sale or edit.
import { cmp } from 'dexie';
import type { KestrovaDB, LocalRow } from './localDb';
import { followTableChanges, type ChangedKeys } from './tableChanges';

interface Copy {
  /** every row in primary-key order, as a whole read gives them; replaced, never changed in place */
  rows: readonly LocalRow[];
  version: number;
  /** the load and each change, one after another */
  work: Promise<void>;
  listeners: Set<() => void>;
}

const copies = new WeakMap<KestrovaDB, Map<string, Copy>>();

const keyOf = (row: LocalRow) => row.id as unknown;

function position(rows: readonly LocalRow[], key: unknown): number {
  let lo = 0;
  let hi = rows.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (cmp(keyOf(rows[mid]), key) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

async function apply(db: KestrovaDB, table: string, c: Copy, keys: ChangedKeys): Promise<void> {
  if (keys === 'all') {
    c.rows = await db.tableOf(table).toArray();
  } else {
    const fresh = await db.tableOf(table).bulkGet(keys);
    const next = [...c.rows];
    keys.forEach((key, i) => {
      const at = position(next, key);
      const here = at < next.length && cmp(keyOf(next[at]), key) === 0;
      const row = fresh[i];
      if (row && here) next[at] = row;
      else if (row) next.splice(at, 0, row);
      else if (here) next.splice(at, 1);
    });
    c.rows = next;
  }
  c.version++;
  for (const listener of c.listeners) listener();
}

function copyOf(db: KestrovaDB, table: string): Copy {
  let tables = copies.get(db);
  if (!tables) copies.set(db, (tables = new Map()));
  const known = tables.get(table);
  if (known) return known;
  const made: Copy = { rows: [], version: 0, work: Promise.resolve(), listeners: new Set() };
  tables.set(table, made);
  // followed before the first read, so a write landing during it is read again after it
  const queue = (keys: ChangedKeys) => {
    made.work = made.work.then(() => apply(db, table, made, keys)).catch((error) => {
      console.warn(`[TableCache] Re-reading ${table} after a failed update:`, error);
      return apply(db, table, made, 'all').catch(() => undefined);
    });
  };
  followTableChanges(db, table, queue);
  queue('all');
  return made;
}

/** Every row of `table`, as a whole read would give them, without reading the table again. */
export async function readTableCopy(db: KestrovaDB, table: string): Promise<readonly LocalRow[]> {
  const c = copyOf(db, table);
  let seen: Promise<void>;
  // writes may queue more work while this waits: the answer includes all that came before it
  do {
    seen = c.work;
    await seen;
  } while (seen !== c.work);
  return c.rows;
}

/** Calls `onChange` after the in-memory copy of `table` took a write; answers the stop function. */
export function followTableCopy(db: KestrovaDB, table: string, onChange: () => void): () => void {
  const c = copyOf(db, table);
  c.listeners.add(onChange);
  return () => c.listeners.delete(onChange);
}

/** How many writes the copy of `table` has taken, to key memos and queries on. */
export function tableCopyVersion(db: KestrovaDB, table: string): number {
  return copyOf(db, table).version;
}

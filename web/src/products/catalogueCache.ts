// One copy of the products table in memory per database: read whole once, then kept in step with
// every committed write (this tab's or another's) by reading only the rows it changed, so the
// screens that show the catalogue do not read 100,000 rows again on each sale or edit.
import { cmp } from 'dexie';
import type { KestrovaDB } from '../sync/localDb';
import { followTableChanges, type ChangedKeys } from '../sync/tableChanges';
import type { ProductRecord } from './productRecord';

interface Catalogue {
  /** every row in primary-key order, as a whole read gives them; replaced, never changed in place */
  rows: readonly ProductRecord[];
  version: number;
  /** the load and each change, one after another */
  work: Promise<void>;
  listeners: Set<() => void>;
}

const catalogues = new WeakMap<KestrovaDB, Catalogue>();

const keyOf = (p: ProductRecord) => p.id as unknown;

function position(rows: readonly ProductRecord[], key: unknown): number {
  let lo = 0;
  let hi = rows.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (cmp(keyOf(rows[mid]), key) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

async function apply(db: KestrovaDB, c: Catalogue, keys: ChangedKeys): Promise<void> {
  if (keys === 'all') {
    c.rows = (await db.products.toArray()) as ProductRecord[];
  } else {
    const fresh = (await db.products.bulkGet(keys)) as (ProductRecord | undefined)[];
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

function catalogueOf(db: KestrovaDB): Catalogue {
  const known = catalogues.get(db);
  if (known) return known;
  const made: Catalogue = { rows: [], version: 0, work: Promise.resolve(), listeners: new Set() };
  catalogues.set(db, made);
  // followed before the first read, so a write landing during it is read again after it
  const queue = (keys: ChangedKeys) => {
    made.work = made.work.then(() => apply(db, made, keys)).catch((error) => {
      console.warn('[Catalogue] Re-reading the products after a failed update:', error);
      return apply(db, made, 'all').catch(() => undefined);
    });
  };
  followTableChanges(db, 'products', queue);
  queue('all');
  return made;
}

/** Every product row, as a whole read of the table would give them, without reading it again. */
export async function readCatalogue(db: KestrovaDB): Promise<readonly ProductRecord[]> {
  const c = catalogueOf(db);
  let seen: Promise<void>;
  // writes may queue more work while this waits: the answer includes all that came before it
  do {
    seen = c.work;
    await seen;
  } while (seen !== c.work);
  return c.rows;
}

/** Calls `onChange` after the in-memory copy took a write; answers the stop function. */
export function followCatalogue(db: KestrovaDB, onChange: () => void): () => void {
  const c = catalogueOf(db);
  c.listeners.add(onChange);
  return () => c.listeners.delete(onChange);
}

/** How many writes the copy has taken, to key memos and queries on. */
export function catalogueVersion(db: KestrovaDB): number {
  return catalogueOf(db).version;
}

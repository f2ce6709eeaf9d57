import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from './localDb';
import { followTableChanges, type ChangedKeys } from './tableChanges';

describe('rows written since the last look', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`table-changes-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    await db.products.bulkPut([{ id: 'a', name: 'A' }, { id: 'b', name: 'B' }, { id: 'c', name: 'C' }]);
  });
  afterEach(async () => db.delete());

  it.each<[string, (db: KestrovaDB) => Promise<unknown>, ChangedKeys[]]>([
    ['a put', (d) => d.products.put({ id: 'a', name: 'A2' }), [['a']]],
    ['a bulk put', (d) => d.products.bulkPut([{ id: 'b', name: 'B2' }, { id: 'z', name: 'Z' }]), [['b', 'z']]],
    ['an update', (d) => d.products.update('c', { qty: 3 }), [['c']]],
    ['a delete', (d) => d.products.delete('b'), [['b']]],
    ['a clear', (d) => d.products.clear(), ['all']],
    ['another table only', (d) => d.customers.put({ id: 'k', name: 'K' }), []],
  ])('%s', async (_, write, want) => {
    const seen: ChangedKeys[] = [];
    const stop = followTableChanges(db, 'products', (keys) => seen.push(keys === 'all' ? 'all' : [...keys].sort()));
    await write(db);
    await new Promise((r) => setTimeout(r, 30));
    stop();
    expect(seen).toEqual(want);
  });

  it('another database of the same tables is not reported', async () => {
    const other = new KestrovaDB(`table-changes-other-${n}`, { reloadOnVersionChange: false });
    await other.open();
    const seen: ChangedKeys[] = [];
    const stop = followTableChanges(db, 'products', (keys) => seen.push(keys));
    await other.products.put({ id: 'a', name: 'elsewhere' });
    await new Promise((r) => setTimeout(r, 30));
    stop();
    await other.delete();
    expect(seen).toEqual([]);
  });
});

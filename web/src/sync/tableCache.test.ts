import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from './localDb';
import { followTableCopy, readTableCopy } from './tableCache';

// The in-memory copy must answer what a whole read of the table answers after any kind of write.
let db: KestrovaDB;
let n = 0;
const whole = async () => db.products.toArray();
const row = (id: string, name = id, qty = 1) => ({ id, name, qty, storeId: 's1' });

describe('a table kept in memory', () => {
  beforeEach(async () => {
    db = new KestrovaDB(`catalogue-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    await db.products.bulkPut([row('p3'), row('p1'), row('p2')]);
  });
  afterEach(async () => {
    await db.delete();
  });

  it('follows puts, updates, deletes, bulk writes and a clear, in key order', async () => {
    expect(await readTableCopy(db, 'products')).toEqual(await whole());
    const steps: (() => Promise<unknown>)[] = [
      () => db.products.put(row('p0', 'first')),
      () => db.products.update('p2', { qty: 9 }),
      () => db.products.delete('p1'),
      () => db.products.bulkPut([row('p9'), row('p5'), row('p3', 'renamed')]),
      () => db.transaction('rw', db.products, async () => {
        await db.products.delete('p9');
        await db.products.put(row('p1', 'back'));
      }),
      () => db.products.where(':id').between('p0', 'p2').delete(),
      () => db.products.clear(),
      () => db.products.bulkAdd([row('b'), row('a')]),
    ];
    for (const step of steps) {
      await step();
      expect(await readTableCopy(db, 'products')).toEqual(await whole());
    }
  });

  it('is read whole again once the database was replaced under it, as a restore does', async () => {
    await readTableCopy(db, 'products');
    await db.delete();
    await db.open();
    await db.products.bulkPut([row('r2'), row('r1')]);
    expect(await readTableCopy(db, 'products')).toEqual(await whole());
  });

  it('keeps a write made while the first read is running, and tells its followers', async () => {
    const other = new KestrovaDB(db.name, { reloadOnVersionChange: false });
    let told = 0;
    const stop = followTableCopy(other, 'products', () => told++);
    const write = other.products.put(row('p4', 'during'));
    await write;
    expect((await readTableCopy(other, 'products')).map((p) => p.id)).toEqual(['p1', 'p2', 'p3', 'p4']);
    expect(told).toBeGreaterThanOrEqual(2);
    stop();
    await other.products.delete('p4');
    const after = told;
    await readTableCopy(other, 'products');
    expect(told).toBe(after);
    other.close();
  });

  it('hands out a new list after a write, leaving the one given before as it was', async () => {
    const before = await readTableCopy(db, 'products');
    await db.products.put(row('p2', 'changed'));
    const after = await readTableCopy(db, 'products');
    expect(before.find((p) => p.id === 'p2')?.name).toBe('p2');
    expect(after.find((p) => p.id === 'p2')?.name).toBe('changed');
  });
});

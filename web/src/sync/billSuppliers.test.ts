import { afterEach, describe, expect, it } from 'vitest';
import { KestrovaDB, type LocalRow } from './localDb';
import { BILL_SUPPLIER_TABLES, billsNamingSuppliers, fillBillSupplierIndex } from './billSuppliers';

const opened: KestrovaDB[] = [];
afterEach(async () => {
  for (const db of opened.splice(0)) await db.delete();
});
let n = 0;
async function freshDb() {
  const db = new KestrovaDB(`bill-suppliers-${++n}`, { reloadOnVersionChange: false });
  opened.push(db);
  await db.open();
  return db;
}

const bill = (id: string, ...vendors: (string | undefined | null)[]): LocalRow => ({ id, items: vendors.map((vendor, i) => ({ name: `item ${i}`, vendor })) });

// What the supplier screens did before: a pass over every bill comparing each line's supplier name.
async function fullPass(db: KestrovaDB, names: readonly string[] | 'any') {
  const keys = names === 'any' ? null : names.map((x) => x.trim().toLowerCase()).filter(Boolean);
  return (await db.invoices.toArray()).filter((b) => (b.items ?? []).some((l: LocalRow) => {
    const v = String(l.vendor ?? '').trim().toLowerCase();
    return v !== '' && (!keys || keys.includes(v));
  })).map((b) => b.id);
}

const QUERIES: (readonly string[] | 'any')[] = [
  ['Ravi Traders'], [' ravi traders '], ['Lakshmi Agencies', 'Ravi Traders'], ['Old Name'], ['New Name'], ['Nobody'], [''], 'any',
];

async function expectSameAsFullPass(db: KestrovaDB) {
  for (const q of QUERIES) {
    const got = (await billsNamingSuppliers(db, q)).map((b) => b.id);
    expect({ q, got }).toEqual({ q, got: await fullPass(db, q) });
  }
}

describe('bills by the suppliers their lines name', () => {
  it('give what a full pass gives, before and after the first pass and through renames, deletions and a clear', async () => {
    const db = await freshDb();
    // bills stored before the index existed: their index rows are taken away again
    await db.invoices.bulkPut([
      bill('b1', 'Ravi Traders', 'Ravi Traders', 'Lakshmi Agencies'),
      bill('b2', '  RAVI traders '),
      bill('b3', undefined, '', null),
      { id: 'b4' },
      bill('b5', 'Old Name'),
      bill('b6', 'Lakshmi Agencies', undefined),
    ]);
    await db.bill_suppliers.clear();
    await expectSameAsFullPass(db);

    await fillBillSupplierIndex(db, 2);
    expect(await db.bill_suppliers.count()).toBe(4);
    await expectSameAsFullPass(db);

    // a renamed supplier, a line that loses its supplier, a deleted bill and a new one
    await db.invoices.put(bill('b5', 'New Name'));
    await db.invoices.update('b2', { items: [{ name: 'x', vendor: '' }] });
    await db.invoices.delete('b1');
    await db.invoices.add(bill('b7', 'Ravi Traders'));
    await db.transaction('rw', db.invoices, () => db.invoices.bulkPut([bill('b8', 'Old Name'), bill('b9')]));
    await expectSameAsFullPass(db);
    expect(await db.bill_suppliers.get('b2')).toBeUndefined();

    await db.invoices.clear();
    expect(await db.bill_suppliers.count()).toBe(0);
    await db.invoices.put(bill('b10', 'Ravi Traders'));
    await expectSameAsFullPass(db);
  });

  it('read inside a transaction over the bills, and a bill saved during the first pass is not indexed from an old copy', async () => {
    const db = await freshDb();
    await db.invoices.bulkPut(Array.from({ length: 9 }, (_, i) => bill(`b${i}`, 'Ravi Traders')));
    await db.bill_suppliers.clear();
    const filling = fillBillSupplierIndex(db, 3);
    await db.invoices.put(bill('b8', 'Lakshmi Agencies'));
    await filling;
    await expectSameAsFullPass(db);
    const tables = [db.invoices, ...BILL_SUPPLIER_TABLES.map((t) => db.tableOf(t))];
    const inside = await db.transaction('r', tables, () => billsNamingSuppliers(db, ['Lakshmi Agencies']));
    expect(inside.map((b) => b.id)).toEqual(['b8']);
  });
});

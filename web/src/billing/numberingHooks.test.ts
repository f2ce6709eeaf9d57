import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { invoiceNumberHighsOf } from '../sync/invoiceNumberHighs';
import Dexie from 'dexie';
import { readInvoiceNumberHighs, scanInvoiceNumberHighs } from '../sync/invoiceNumberHighsStore';
import { attachInvoiceNumberHooks, loadInvoiceNumberHighs, localNumberSource } from './numberingHooks';
import { formatNextInvoiceNo, getNextInvoiceNumber, initInvoiceNumbering, peekNextInvoiceNumber, resetInvoiceNumbering } from './numbering';

let db: KestrovaDB;
let detach: () => void;
let n = 0;
const settings = { storeId: 's1' };
const args = { companyId: 'default', settings, sellerJson: JSON.stringify({ invoiceNo: 'INV-001' }) };

beforeEach(async () => {
  db = new KestrovaDB(`numbering-hooks-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  await db.invoices.bulkPut([{ id: 'a', invoiceNo: 'INV-010', companyId: 'default' }]);
  resetInvoiceNumbering();
  detach = attachInvoiceNumberHooks(db, () => settings);
  await initInvoiceNumbering(() => loadInvoiceNumberHighs(db), ['default'], settings);
});
afterEach(async () => {
  detach();
  await db.delete();
});

describe('number index kept by the invoices table', () => {
  it('a bill saved here moves the next number on at once', async () => {
    expect(peekNextInvoiceNumber(args)).toBe('INV-011');
    await saveLocalRecord('invoices', { id: 'b', invoiceNo: 'INV-011', companyId: 'default' }, { db });
    expect(peekNextInvoiceNumber(args)).toBe('INV-012');
  });

  it('a renumbered or deleted bill makes the index rescan', async () => {
    const source = localNumberSource(db, settings);
    await db.invoices.update('a', { invoiceNo: 'INV-003' });
    expect(peekNextInvoiceNumber(args)).toBeNull();
    expect(await getNextInvoiceNumber({ ...args, ...source })).toBe('INV-004');
    await db.invoices.delete('a');
    expect(await getNextInvoiceNumber({ ...args, ...source })).toBe('INV-001');
  });
});

describe('highs kept in the local database', () => {
  const multi = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
  const bill = (id: string, invoiceNo: string, companyId?: string, documentStatus = 'final'): LocalRow => ({ id, invoiceNo, companyId, documentStatus });
  const fixture = [
    bill('m1', 'INV-007', 'main'), bill('m2', 'inv-012', 'main'), bill('n1', 'INV-020'), bill('b1', 'INV-003', 'co-b'),
    bill('b2', 'B/040', 'co-b'), bill('d1', 'INV-090', 'main', 'draft'), bill('x1', 'ABC', 'co-b'), bill('e1', '', 'main'),
  ];
  const companies = ['main', 'co-b', 'default'];
  const starts = ['INV-001', 'B/001', 'ABC'];

  /** The first number of a freshly opened screen, beside the old pass over every bill. */
  async function expectSameAsFullScan(label: string) {
    const all = await db.invoices.toArray();
    const kept = await readInvoiceNumberHighs(db);
    if (kept) expect(kept, label).toEqual(invoiceNumberHighsOf(all));
    for (const companyId of companies) {
      for (const start of starts) {
        resetInvoiceNumbering();
        const a = { companyId, settings: multi, sellerJson: JSON.stringify({ invoiceNo: start }) };
        const got = await getNextInvoiceNumber({ ...a, ...localNumberSource(db, multi) });
        expect(got, `${label}: ${companyId} ${start}`).toBe(formatNextInvoiceNo(all, a));
      }
    }
  }

  beforeEach(async () => {
    await db.invoices.clear();
    await db.invoices.bulkPut(fixture);
    await loadInvoiceNumberHighs(db);
  });

  it('give the same numbers as the full pass through every kind of write', async () => {
    const steps: [string, () => Promise<unknown>][] = [
      ['after the first pass', async () => {}],
      ['a new bill', () => saveLocalRecord('invoices', bill('m3', 'INV-013', 'main'), { db })],
      ['a pull of several', () => db.invoices.bulkPut([bill('p1', 'INV-030', 'co-b'), bill('p2', 'B/041', 'co-b'), bill('m2', 'inv-012', 'main')])],
      ['a draft made final', () => db.invoices.update('d1', { documentStatus: 'final' })],
      ['the highest made a draft', () => db.invoices.update('d1', { documentStatus: 'draft' })],
      ['a number lowered', () => db.invoices.update('p1', { invoiceNo: 'INV-001' })],
      ['a bill moved to another company', () => db.invoices.update('n1', { companyId: 'co-b' })],
      ['a bill deleted', () => db.invoices.delete('m3')],
      ['a refused add in a bulk', () => db.invoices.bulkAdd([bill('q1', 'INV-050', 'main'), bill('m1', 'INV-099', 'main')]).catch(() => {})],
      ['a failed transaction', () => db.transaction('rw', db.invoices, async () => {
        await db.invoices.put(bill('r1', 'INV-500', 'main'));
        throw new Error('stop');
      }).catch(() => {})],
      ['a clear and a restore', async () => {
        await db.invoices.clear();
        await db.invoices.bulkPut(fixture);
      }],
    ];
    for (const [label, step] of steps) {
      await step();
      await expectSameAsFullScan(label);
    }
  });

  it('read a slice at a time with bills written between the slices, falling back to one read only when a write may lower a high', async () => {
    const cases: [string, () => Promise<unknown>, boolean][] = [
      ['new bills', () => db.invoices.bulkPut([bill('z1', 'INV-070', 'main'), bill('z2', 'B/099', 'co-b')]), false],
      ['a bill saved again unchanged', () => db.invoices.put(bill('m2', 'inv-012', 'main')), false],
      ['a number lowered', () => db.invoices.update('b2', { invoiceNo: 'B/001' }), true],
      ['a bill deleted', () => db.invoices.delete('n1'), true],
    ];
    for (const [label, write, spoils] of cases) {
      await db.invoices.clear();
      await db.invoices.bulkPut(fixture);
      // the write lands while the first slice's read is open, so before the second slice
      // the store reads through db.table, a handle of its own
      const bills = db.table('invoices');
      const orderBy = bills.orderBy.bind(bills);
      const landed: Promise<unknown>[] = [];
      const first = vi.spyOn(bills, 'orderBy').mockImplementationOnce((index) => {
        landed.push(Dexie.ignoreTransaction(write));
        return orderBy(index);
      });
      const whole = vi.spyOn(bills, 'toArray');
      const highs = await scanInvoiceNumberHighs(db, 2);
      await Promise.all(landed);
      const spoilt = whole.mock.calls.length > 0;
      first.mockRestore();
      whole.mockRestore();
      expect(landed, label).toHaveLength(1);
      expect(spoilt, label).toBe(spoils);
      expect(highs, label).toEqual(invoiceNumberHighsOf(await db.invoices.toArray()));
      await expectSameAsFullScan(label);
    }
  });

  it('answer the first number with one read, not a pass over the bills', async () => {
    const pass = vi.spyOn(db.table('invoices'), 'toArray');
    expect(await readInvoiceNumberHighs(db)).not.toBeNull();
    resetInvoiceNumbering();
    const a = { companyId: 'main', settings: multi, sellerJson: JSON.stringify({ invoiceNo: 'INV-001' }) };
    expect(await getNextInvoiceNumber({ ...a, ...localNumberSource(db, multi) })).toBe('INV-021');
    expect(pass).not.toHaveBeenCalled();
  });

  it('a bill written past the database handle is found by the number check and the bills are read again', async () => {
    const idb = db.backendDB();
    await new Promise((done, fail) => {
      const tx = idb.transaction('invoices', 'readwrite');
      tx.objectStore('invoices').put(bill('raw', 'INV-021', 'main'));
      tx.oncomplete = done;
      tx.onerror = () => fail(tx.error);
    });
    resetInvoiceNumbering();
    const a = { companyId: 'main', settings: multi, sellerJson: JSON.stringify({ invoiceNo: 'INV-001' }) };
    expect(await getNextInvoiceNumber({ ...a, ...localNumberSource(db, multi) })).toBe('INV-022');
    expect(await readInvoiceNumberHighs(db)).toEqual(invoiceNumberHighsOf(await db.invoices.toArray()));
  });
});

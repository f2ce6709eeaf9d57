import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { attachInvoiceNumberHooks, loadAllInvoices } from './numberingHooks';
import { getNextInvoiceNumber, initInvoiceNumbering, peekNextInvoiceNumber, resetInvoiceNumbering } from './numbering';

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
  await initInvoiceNumbering(() => loadAllInvoices(db), ['default'], settings);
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
    await db.invoices.update('a', { invoiceNo: 'INV-003' });
    expect(peekNextInvoiceNumber(args)).toBeNull();
    expect(await getNextInvoiceNumber({ ...args, loadInvoices: () => loadAllInvoices(db) })).toBe('INV-004');
    await db.invoices.delete('a');
    expect(await getNextInvoiceNumber({ ...args, loadInvoices: () => loadAllInvoices(db) })).toBe('INV-001');
  });
});

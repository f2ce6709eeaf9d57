import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { deleteKhataEntry, giveCredit, receiveKhata, recordPayment, type LedgerContext } from './ledgerOperations';

let db: KestrovaDB;
let n = 0;
let toasts: [string, string | undefined][];
const ctx = (role = 'owner'): LedgerContext => ({ db, role, storeId: 's1', companyId: 'default', showToast: (m, t) => toasts.push([m, t]) });
beforeEach(async () => {
  db = new KestrovaDB(`ledger-ops-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  toasts = [];
});
afterEach(async () => db.delete());

const bill = (id: string, date: string, grandTotal: number, extra: Record<string, unknown> = {}) => ({
  id, date, grandTotal, paymentMethod: 'credit', customerName: 'Asha', customerPhone: '9876543210', category: 'sales', companyId: 'default', payments: [], ...extra,
});
const party = { name: 'Asha', phone: '9876543210' };

describe('recording a payment', () => {
  it('places it oldest bill first, keeps the rest as an advance entry and says so', async () => {
    await db.invoices.bulkPut([bill('b', '2025-03-01', 1000), bill('a', '2025-03-02', 500), bill('c', '2025-02-01', 900, { status: 'Cancelled' })]);
    expect(await recordPayment(ctx(), { party, amount: '1800', date: '2025-03-10T10:00:00.000Z', mode: 'cash' })).toBe(true);
    const owed = Object.fromEntries((await db.invoices.toArray()).map((i) => [i.id, (i.payments as { amount: number }[]).map((p) => p.amount)]));
    expect(owed).toEqual({ a: [500], b: [1000], c: [] });
    const [entry] = await db.ledger_entries.toArray();
    expect(entry).toMatchObject({ type: 'GOT', amount: 300, partyName: 'Asha', partyPhone: '9876543210', paymentMode: 'cash', synced: 0 });
    expect(toasts).toEqual([['Received ₹1800: ₹1,500.00 placed on 2 invoices, ₹300.00 kept as advance.', 'success']]);
    expect((await db.syncQueue.toArray()).map((q) => [q.table, q.action])).toEqual([['invoices', 'UPDATE'], ['invoices', 'UPDATE'], ['ledger_entries', 'INSERT']]);
  });

  it.each([
    ['a bad amount', { amount: 'abc' }, 'Invalid amount'],
    ['a bill of another customer', { targetInvoiceId: 'other' }, 'That invoice was not found for this customer.'],
    ['a target bill with nothing due', { targetInvoiceId: 'paid' }, 'No pending balance on that invoice (or amount could not be applied).'],
  ])('refuses %s and writes nothing', async (_, args, text) => {
    await db.invoices.bulkPut([bill('paid', '2025-03-01', 100, { paymentMethod: 'cash' }), bill('other', '2025-03-01', 100, { customerName: 'Ben' })]);
    expect(await recordPayment(ctx(), { party, amount: 100, date: '2025-03-10', mode: 'cash', ...args })).toBe(false);
    expect(toasts[0][0]).toBe(text);
    expect(await db.syncQueue.count()).toBe(0);
  });

  it('goes only on the party\'s bills: the same name with another phone is left, a phone stored as a number counts', async () => {
    await db.invoices.bulkPut([bill('a', '2025-03-01', 100, { customerPhone: 9876543210 }), bill('b', '2025-03-02', 100, { customerPhone: '9000000009' }), bill('c', '2025-03-03', 100)]);
    expect(await recordPayment(ctx(), { party, amount: 300, date: '2025-03-10', mode: 'cash' })).toBe(true);
    const paid = Object.fromEntries((await db.invoices.toArray()).map((i) => [i.id, (i.payments as unknown[]).length]));
    expect(paid).toEqual({ a: 1, b: 0, c: 1 });
    expect(await db.ledger_entries.toArray()).toMatchObject([{ type: 'GOT', amount: 100 }]);
  });

  it('a staff member may place a payment on bills but not keep an advance', async () => {
    await db.invoices.put(bill('a', '2025-03-01', 100));
    expect(await recordPayment(ctx('staff'), { party, amount: 100, date: '2025-03-10', mode: 'upi' })).toBe(true);
    expect(await recordPayment(ctx('staff'), { party, amount: 50, date: '2025-03-10', mode: 'upi' })).toBe(false);
    expect(await db.ledger_entries.count()).toBe(0);
  });
});

describe('direct entries', () => {
  it('giving credit to a new phone writes the expense, the entry and a customer; deleting removes both', async () => {
    expect(await giveCredit(ctx(), { partyName: ' Ravi ', partyPhone: '9000000001', amount: 500, date: '2025-03-01', note: 'seeds' })).toBe(true);
    const [entry] = await db.ledger_entries.toArray();
    const [expense] = await db.expenses.toArray();
    expect(entry).toMatchObject({ type: 'GAVE', amount: 500, date: '2025-03-01T12:00:00.000Z', partyName: 'Ravi', linkedExpenseId: expense.id });
    expect(expense).toMatchObject({ category: 'Khata Given', linkedLedgerEntryId: entry.id, description: 'Khata / Credit given to Ravi (9000000001) · seeds', paymentSource: 'business' });
    expect(await db.customers.toArray()).toMatchObject([{ name: 'Ravi', phone: '9000000001', companyId: 'default' }]);
    expect(await deleteKhataEntry(ctx(), entry.id as string)).toBe(true);
    expect([await db.ledger_entries.count(), await db.expenses.count()]).toEqual([0, 0]);
    expect(await deleteKhataEntry(ctx(), 'missing')).toBeUndefined();
  });

  it.each([
    ['give', () => giveCredit(ctx('staff'), { amount: 500 }), 'Only the store owner can give credit'],
    ['receive', () => receiveKhata(ctx('cashier'), { amount: 500 }), 'Only the store owner can receive khata payments'],
    ['delete', () => deleteKhataEntry(ctx('staff'), 'x'), 'Only the store owner can delete khata entries'],
  ])('a staff member cannot %s', async (_, run, text) => {
    expect(await run()).toBe(false);
    expect(toasts).toEqual([[text, 'error']]);
    expect(await db.syncQueue.count()).toBe(0);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EXPENSE_CATEGORY_STAFF_COMMISSION, EXPENSE_CATEGORY_SUPPLIER_DAILY, EXPENSE_CATEGORY_SUPPLIER_STANDARD } from '../core/utils';
import { KestrovaDB } from '../sync/localDb';
import { deleteExpense, revertLoanPayment, saveExpense, type ExpenseContext } from './expenseOperations';
import { dueAfterRevert } from './loans/loanRevert';
import { revertPayoutRef, type DayBook, type ExpenseRecord } from './expenseRules';

vi.mock('./personal/personalCloud', () => ({
  removeLoanPaymentPersonal: vi.fn(async () => ({ ok: false, error: 'Offline' })),
  deletePersonalRow: vi.fn(async () => undefined),
}));

let db: KestrovaDB;
let ctx: ExpenseContext;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`expense-ops-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  ctx = { storeId: 'st', companyId: 'default', db, log: vi.fn() };
});
afterEach(async () => db.delete());

const day = (items: Record<string, { status: string; expenseId?: string | null }>) => ({ status: 'unpaid', items: Object.fromEntries(Object.entries(items).map(([k, v]) => [k, { name: k, ...v }])) });

async function supplier(book: DayBook = {}) {
  await db.suppliers.put({ id: 'sup', name: 'Star Traders', companyId: 'default', dailyPayments: book });
}
const bookOf = async () => ((await db.suppliers.get('sup'))!.dailyPayments ?? {}) as DayBook;

describe('saving expenses', () => {
  it('marks picked standard items paid with the expense id and deleting frees them again', async () => {
    await supplier({ '2025-03-05': day({ rice: { status: 'unpaid' }, dal: { status: 'unpaid' } }) });
    await db.products.bulkPut([
      { id: 'p1', name: 'Rice', vendor: 'Star Traders', dateAdded: '2025-03-05', vendorStatus: 'unpaid' },
      { id: 'p2', name: 'Dal', vendor: 'Star Traders', dateAdded: '2025-03-05', vendorStatus: 'unpaid' },
    ]);
    const saved = await saveExpense({ form: {
      category: EXPENSE_CATEGORY_SUPPLIER_STANDARD, amount: 800, date: '2025-03-06', paymentMode: 'cash', linkedSupplierName: 'Star Traders',
      standardPicks: [{ dateKey: '2025-03-05', name: 'Rice', total: 800 }],
    }, offeredItems: [{ dateKey: '2025-03-05', name: 'Oil', total: 5 }, { dateKey: '2025-03-04', name: 'Salt', total: 5 }] }, ctx);
    expect(saved.ok).toBe(true);
    if (!saved.ok) return;
    expect(saved.record.supplierPayoutRef).toBeNull();
    expect((await bookOf())['2025-03-05']).toMatchObject({ status: 'partial', items: { rice: { status: 'paid', expenseId: saved.record.id }, oil: { status: 'unpaid' } } });
    expect((await bookOf())['2025-03-04']).toBeUndefined();
    expect((await db.products.get('p1'))!.vendorStatus).toBe('paid');
    expect((await db.products.get('p2'))!.vendorStatus).toBe('unpaid');

    const gone = await deleteExpense(saved.record, ctx);
    expect(gone).toMatchObject({ ok: true, toast: 'Expense removed. Items marked unpaid in Supplier Payouts' });
    expect((await bookOf())['2025-03-05']).toMatchObject({ status: 'unpaid', items: { rice: { status: 'unpaid', paidAt: null } } });
    expect((await db.products.get('p1'))!.vendorStatus).toBe('unpaid');
    expect(await db.expenses.count()).toBe(0);
    expect((await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`)).toContain('expenses:DELETE');
  });

  it('stores the gross of the accountant details and keeps the typed amount as their base', async () => {
    const saved = await saveExpense({ form: { category: 'Rent', amount: 1000, date: '2025-03-06', ca: { gstEnabled: true, gstRate: 18 } } }, ctx);
    expect(saved.ok && saved.record).toMatchObject({ amount: 1180, ca: { baseAmount: 1000, v: 1 } });
  });

  it('gives a standard payout without picks the BULK reference and pays the whole day', async () => {
    await supplier({ '2025-03-06': day({ rice: { status: 'unpaid' } }) });
    const saved = await saveExpense({ form: { category: EXPENSE_CATEGORY_SUPPLIER_STANDARD, amount: 500, date: '2025-03-06', paymentMode: 'upi', linkedSupplierName: 'Star Traders' } }, ctx);
    expect(saved.ok && saved.record.supplierPayoutRef).toBe('Star Traders|2025-03-06|BULK');
    expect((await bookOf())['2025-03-06']).toMatchObject({ status: 'paid', paidVia: 'expense', items: { rice: { status: 'paid' } } });
  });

  it('marks each vendor of a linked invoice paid for the invoice date, lines of that vendor only', async () => {
    await db.invoices.put({ id: 'inv', date: '2025-03-04', items: [{ description: 'Bolt', vendor: 'Star Traders' }, { description: 'Nut', vendor: 'Moon Agencies' }] });
    await supplier();
    const saved = await saveExpense({ form: { category: 'Purchase', amount: 120, date: '2025-03-06', linkedInvoiceId: 'inv', linkedInvoiceNo: '12' } }, ctx);
    expect(saved.ok).toBe(true);
    expect((await bookOf())['2025-03-04']).toMatchObject({ status: 'paid' });
    const moon = (await db.suppliers.toArray()).find((s) => s.name === 'Moon Agencies');
    expect(moon?.dailyPayments).toMatchObject({ '2025-03-04': { status: 'paid' } });
    expect(((await db.invoices.get('inv'))!.items as { vendorStatus: string }[]).map((l) => l.vendorStatus)).toEqual(['paid', 'paid']);
  });

  it('stores a staff commission with its payout and deletes both together', async () => {
    const saved = await saveExpense({ form: { category: EXPENSE_CATEGORY_STAFF_COMMISSION, amount: 300, staffId: 'u1', description: 'March' }, staffUsers: [{ id: 'u1', name: 'Asha' }] }, ctx);
    expect(saved).toMatchObject({ ok: true, toast: 'Staff commission recorded (business)', record: { description: 'Staff commission — Asha · March' } });
    if (!saved.ok) return;
    expect(await db.staff_payouts.get(saved.record.staffPayoutId!)).toMatchObject({ amount: 300, notes: 'Daily Expenses — March', payment_source: 'business' });
    await deleteExpense(saved.record, ctx);
    expect(await db.staff_payouts.count()).toBe(0);
  });

  it('takes the staff payout back when the commission expense cannot be stored', async () => {
    const original = db.tableOf.bind(db);
    const fail = vi.spyOn(db, 'tableOf').mockImplementation((name: string) => {
      const table = original(name);
      return name !== 'expenses' ? table : new Proxy(table, { get: (t, k) => (k === 'put' ? () => Promise.reject(new Error('disk')) : Reflect.get(t, k)) });
    });
    const r = await saveExpense({ form: { category: EXPENSE_CATEGORY_STAFF_COMMISSION, amount: 300, staffId: 'u1' }, staffUsers: [{ id: 'u1', name: 'Asha' }] }, ctx);
    fail.mockRestore();
    expect(r).toEqual({ ok: false, error: 'Could not save staff commission' });
    expect(await db.staff_payouts.count()).toBe(0);
  });

  it('edits keep invoice links only for purchase and supplier categories', async () => {
    const saved = await saveExpense({ form: { category: 'Purchase', amount: 10, linkedInvoiceId: 'x' } }, ctx);
    if (!saved.ok) throw new Error('not saved');
    const edited = await saveExpense({ form: { category: 'Rent', amount: 15 }, editing: saved.record }, ctx);
    expect(edited).toMatchObject({ ok: true, toast: 'Expense updated', record: { category: 'Rent', amount: 15, linkedInvoiceId: null } });
    expect(await saveExpense({ form: { category: 'Rent', amount: 1 }, editing: { ...saved.record, id: 'missing' } }, ctx)).toEqual({ ok: false, error: 'Could not find that expense' });
  });
});

describe('deleting a BULK payout', () => {
  it('frees only the items this expense paid and those without an expense id', () => {
    const book: DayBook = { '2025-03-06': { status: 'paid', items: {
      rice: { name: 'Rice', status: 'paid', expenseId: 'e1' }, dal: { name: 'Dal', status: 'paid', expenseId: 'e2' }, oil: { name: 'Oil', status: 'paid' },
    } } };
    const out = revertPayoutRef(book, 'Star Traders|2025-03-06|BULK', 'e1')!;
    expect(Object.fromEntries(Object.entries(out.book['2025-03-06'].items!).map(([k, v]) => [k, v.status]))).toEqual({ rice: 'unpaid', dal: 'paid', oil: 'unpaid' });
    expect(out.book['2025-03-06'].status).toBe('partial');
    const single = revertPayoutRef(book, 'Star Traders|2025-03-06|Oil', 'e1')!;
    expect(single.book['2025-03-06'].items!.rice.status).toBe('paid');
    expect(single.book['2025-03-06'].items!.oil.status).toBe('unpaid');
  });

  it('leaves every link as it was when a step of the delete fails', async () => {
    await supplier({ '2025-03-05': day({ rice: { status: 'paid', expenseId: 'e9' } }) });
    const expense: ExpenseRecord = {
      id: 'e9', storeId: 'st', companyId: 'default', category: EXPENSE_CATEGORY_SUPPLIER_DAILY, amount: 50, date: '2025-03-05', paymentMode: 'cash',
      linkedSupplierName: 'Star Traders', standardPicks: [{ dateKey: '2025-03-05', name: 'Rice', total: 50, invoiceId: 'inv' }], staffPayoutId: 'sp',
    };
    await db.expenses.put(expense);
    const original = db.tableOf.bind(db);
    let calls = 0;
    // the staff payout's delete fails after the day book was already rewritten in the transaction
    const fail = vi.spyOn(db, 'tableOf').mockImplementation((name: string) => {
      const table = original(name);
      if (name !== 'staff_payouts' || ++calls === 1) return table;
      return new Proxy(table, { get: (t, k) => (k === 'delete' ? () => Promise.reject(new Error('disk')) : Reflect.get(t, k)) });
    });
    expect(await deleteExpense(expense, ctx)).toEqual({ ok: false, error: 'Could not delete expense' });
    fail.mockRestore();
    expect((await bookOf())['2025-03-05'].items!.rice.status).toBe('paid');
    expect(await db.expenses.get('e9')).toBeTruthy();
  });
});

describe('loan payment expenses', () => {
  const loan = { id: 'L', title: 'Shop rent', repeat: 'monthly', monthlyAmount: 1000, takenAmount: 3000, nextDueDate: '2025-05-01', store_id: 'st' };
  const pay = (id: string, over: Record<string, unknown> = {}) => ({
    id, loanItemId: 'L', amount: 1000, forDueDate: '2025-03-01', previousDueDate: '2025-03-01', cyclesAdvanced: 1, pocket: 'business', ...over,
  });

  it.each([
    ['the only payment goes back to its previous due date', [pay('a')], 'a', '2025-03-01'],
    ['the latest payment goes back to its own previous due', [pay('a'), pay('b', { forDueDate: '2025-04-01', previousDueDate: '2025-04-01' })], 'b', '2025-04-01'],
    ['an earlier one replays the rest from the earliest due', [pay('a'), pay('b', { forDueDate: '2025-04-01', previousDueDate: '2025-04-01' })], 'a', '2025-05-01'],
    ['an extra payment changes nothing', [pay('x', { isExtra: true })], 'x', null],
  ])('%s', (_n, payments, id, want) => {
    expect(dueAfterRevert(loan, payments.find((p) => p.id === id)!, payments)).toBe(want);
  });

  it('deleting the expense deletes the payment and restores the due date', async () => {
    await db.loan_items.put(loan);
    await db.loan_payments.put(pay('a', { expenseId: 'e1' }));
    const expense: ExpenseRecord = { id: 'e1', storeId: 'st', category: 'Rent', amount: 1000, date: '2025-03-01', paymentMode: 'cash', notes: 'loanItemId:L · loanPaymentId:a' };
    await db.expenses.put(expense);
    expect(await deleteExpense(expense, ctx)).toMatchObject({ ok: true, toast: 'Expense removed and loan payment reverted' });
    expect(await db.loan_payments.count()).toBe(0);
    expect((await db.loan_items.get('L'))!.nextDueDate).toBe('2025-03-01');
  });

  it('a personal-pocket payment offline changes nothing', async () => {
    await db.loan_items.put(loan);
    await db.loan_payments.put(pay('p', { pocket: 'personal' }));
    expect(await revertLoanPayment({ paymentId: 'p' }, { db })).toEqual({ reverted: false, needsOnline: true });
    expect(await db.loan_payments.count()).toBe(1);
    expect(await revertLoanPayment({ paymentId: 'nope' }, { db })).toEqual({ reverted: false });
  });
});

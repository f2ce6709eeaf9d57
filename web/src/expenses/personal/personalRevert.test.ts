import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import type { DayBook } from '../expenseRules';
import { parsePersonalExpenseNotes } from './personalLinks';
import { revertPersonalExpense } from './personalRevert';

const cloud = vi.hoisted(() => ({ deleteRow: vi.fn(async () => undefined), online: true, session: true as boolean }));
vi.mock('../../backend/supabaseClient', () => ({ supabase: {}, getSessionSafe: async () => (cloud.session ? { user: { id: 'u1' } } : null) }));
vi.mock('../../core/env/browserEnv', async (orig) => ({ ...(await orig<object>()), isBrowserOnline: () => cloud.online }));
vi.mock('./personalCloud', () => ({ deletePersonalRow: cloud.deleteRow, removeLoanPaymentPersonal: vi.fn(async () => ({ ok: true, removed: 0 })) }));

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`personal-revert-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  cloud.online = true;
  cloud.session = true;
  cloud.deleteRow.mockReset().mockResolvedValue(undefined);
});
afterEach(async () => db.delete());

const line = (name: string, over: Record<string, unknown> = {}) => ({ name, status: 'paid', paidAt: 't', ...over });
async function supplier(day: string, items: Record<string, Record<string, unknown>>, status = 'paid') {
  await db.suppliers.put({ id: 'sup', name: 'Star Traders', dailyPayments: { [day]: { status, mode: 'upi', ref: 'r', date: day, items } } });
}
const dayOf = async (day: string) => ((await db.suppliers.get('sup'))!.dailyPayments as DayBook)[day];

describe('reading what a personal row paid', () => {
  it.each([
    ['a bill with a whole-day reference', 'supplierPayoutRef:Star|2025-03-05|BULK · purchaseInvoiceId:b-1', { purchaseInvoiceId: 'b-1', vendorName: 'Star', dateKey: '2025-03-05', tail: 'BULK' }],
    ['a line position with a company tag glued on', 'supplierPayoutRef:Star|2025-03-05|0|companyId:c1', { vendorName: 'Star', dateKey: '2025-03-05', tail: '0', companyId: 'c1' }],
    ['a vendor name holding a bar', 'supplierPayoutRef:A|B|2025-03-05|Rice', { vendorName: 'A|B', dateKey: '2025-03-05', tail: 'Rice' }],
    ['two parts pay the whole day', 'Cash · supplierPayoutRef:Star|2025-03-05', { vendorName: 'Star', dateKey: '2025-03-05', tail: 'BULK' }],
    ['no reference', 'Lunch', { vendorName: null, dateKey: null, tail: null, purchaseInvoiceId: null }],
  ])('%s', (_, notes, want) => {
    expect(parsePersonalExpenseNotes(notes)).toMatchObject(want);
  });
});

describe('taking back a personal payment', () => {
  it('turns the bill it paid back to unpaid with its day lines, stock and mirror expense', async () => {
    await db.purchases.put({
      id: 'b1', type: 'purchase_invoice', invoiceNo: 'PI-7', supplierName: 'Star Traders', date: '2025-03-05', status: 'Paid', paymentStatus: 'paid', paid: 800, paidAmount: 800,
      paymentSource: 'personal', personalExpenseMirrorId: 'pe1', stockAdded: true, items: [{ name: 'Rice', vendorStatus: 'paid' }],
    });
    await supplier('2025-03-05', { rice: line('Rice', { prepaid: true, purchaseInvoiceId: 'b1' }), oil: line('Oil', { expenseId: 'e-other' }) });
    await db.products.bulkPut([
      { id: 'p1', name: 'Rice', vendor: 'Star Traders', dateAdded: '2025-03-05', vendorStatus: 'paid' },
      { id: 'p2', name: 'Salt', vendor: 'Star Traders', dateAdded: '2025-03-04', vendorStatus: 'paid' },
    ]);
    await db.expenses.put({ id: 'x1', category: 'Purchase', amount: 800, purchaseInvoiceId: 'b1' });
    const row = { id: 'pe1', description: '[Supplier (Sales): Star Traders] Purchase invoice', amount: 800, expense_date: '2025-03-05', notes: 'supplierPayoutRef:Star Traders|2025-03-05|BULK · purchaseInvoiceId:b1' };

    expect(await revertPersonalExpense('pe1', { row, db })).toMatchObject({ reverted: true, revertedType: 'purchase_invoice', invoiceNo: 'PI-7' });
    expect(await db.purchases.get('b1')).toMatchObject({ status: 'Unpaid', paymentStatus: 'unpaid', paid: 0, paidAmount: 0, personalExpenseMirrorId: null, items: [{ vendorStatus: 'unpaid' }] });
    expect(await dayOf('2025-03-05')).toMatchObject({ status: 'unpaid', ref: '', date: '', mode: 'cash', items: { oil: { status: 'unpaid' } } });
    expect((await dayOf('2025-03-05')).items!.rice).toBeUndefined();
    expect((await db.products.get('p1'))!.vendorStatus).toBe('unpaid');
    expect((await db.products.get('p2'))!.vendorStatus).toBe('paid');
    expect(await db.expenses.get('x1')).toBeUndefined();
    expect((await db.syncQueue.toArray()).map((q) => `${q.table}:${q.action}`)).toEqual(expect.arrayContaining(['purchases:UPDATE', 'suppliers:UPDATE', 'expenses:DELETE']));
  });

  it('finds a bill with no tags by the supplier, date and amount its description and row name', async () => {
    await db.purchases.put({ id: 'b2', invoiceNo: 'PI-9', supplierName: 'Star Traders', date: '2025-03-05', status: 'Paid', paid: 499.5, items: [] });
    const row = { id: 'pe9', description: '[Supplier (Service): Star Traders] Purchase invoice (partial)', amount: 500, expense_date: '2025-03-05', notes: null };
    expect(await revertPersonalExpense('pe9', { row, db })).toMatchObject({ revertedType: 'purchase_invoice', invoiceNo: 'PI-9' });
    expect((await db.purchases.get('b2'))!.status).toBe('Unpaid');
  });

  it.each([
    ['one line by its place leaves the day partial', '0', '[Supplier (Sales): Star Traders] Standard — Rice', { rice: 'unpaid', dal: 'paid' }, 'partial', { p1: 'unpaid', p2: 'paid' }],
    ['one line by its name', 'Dal', 'Payment', { rice: 'paid', dal: 'unpaid' }, 'partial', { p1: 'paid', p2: 'unpaid' }],
    ['the whole day', 'BULK', '[Supplier (Sales): Star Traders] Standard — batch', { rice: 'unpaid', dal: 'unpaid' }, 'unpaid', { p1: 'unpaid', p2: 'unpaid' }],
  ])('a supplier payout: %s', async (_, tail, description, lines, status, products) => {
    await supplier('2025-03-05', { rice: line('Rice'), dal: line('Dal') });
    await db.products.bulkPut([
      { id: 'p1', name: 'Rice', vendor: 'Star Traders', dateAdded: '2025-03-05', vendorStatus: 'paid' },
      { id: 'p2', name: 'Dal', vendor: 'Star Traders', dateAdded: '2025-03-05', vendorStatus: 'paid' },
    ]);
    await db.expenses.put({ id: 'm1', category: 'Purchase', amount: 100, personalExpenseMirrorId: 'pe2', supplierPayoutRef: `Star Traders|2025-03-05|${tail}` });
    const row = { id: 'pe2', description, amount: 100, expense_date: '2025-03-06', notes: `supplierPayoutRef:Star Traders|2025-03-05|${tail}` };

    expect(await revertPersonalExpense('pe2', { row, db })).toEqual({ reverted: true, revertedType: 'supplier_payout', expenseId: 'm1' });
    const day = await dayOf('2025-03-05');
    expect(day.status).toBe(status);
    expect(Object.fromEntries(Object.entries(day.items!).map(([k, v]) => [k, v.status]))).toEqual(lines);
    expect({ p1: (await db.products.get('p1'))!.vendorStatus, p2: (await db.products.get('p2'))!.vendorStatus }).toEqual(products);
    expect(await db.expenses.get('m1')).toBeUndefined();
  });

  it('changes nothing when a write fails part-way', async () => {
    await db.purchases.put({ id: 'b1', invoiceNo: 'PI-7', supplierName: 'Star Traders', date: '2025-03-05', status: 'Paid', paid: 800, personalExpenseMirrorId: 'pe1', items: [] });
    await supplier('2025-03-05', { rice: line('Rice', { purchaseInvoiceId: 'b1', prepaid: true }) });
    const original = db.tableOf.bind(db);
    const fail = vi.spyOn(db, 'tableOf').mockImplementation((name: string) => {
      const table = original(name);
      return name !== 'suppliers' ? table : new Proxy(table, { get: (t, k) => (k === 'put' ? () => Promise.reject(new Error('disk')) : Reflect.get(t, k)) });
    });
    await expect(revertPersonalExpense('pe1', { row: { id: 'pe1', notes: '' }, db })).rejects.toThrow();
    fail.mockRestore();
    expect((await db.purchases.get('b1'))!.status).toBe('Paid');
    expect((await dayOf('2025-03-05')).items!.rice.status).toBe('paid');
  });
});

describe('deleting a linked personal row', () => {
  async function seed() {
    await db.purchases.put({ id: 'b1', invoiceNo: 'PI-7', supplierName: 'Star Traders', date: '2025-03-05', status: 'Paid', paid: 800, personalExpenseMirrorId: 'pe1', items: [] });
    const row = { id: 'pe1', user_id: 'u1', description: '[Supplier (Sales): Star Traders] Purchase invoice', amount: 800, date: '2025-03-05', notes: 'supplierPayoutRef:Star Traders|2025-03-05|BULK · purchaseInvoiceId:b1' };
    await db.tableOf('personal_expenses').put(row);
    return row;
  }

  it('leaves the bill paid and the row in place when the cloud delete fails, offline or timed out', async () => {
    const { deleteLinkedPersonalExpense } = await import('./personalDelete');
    const row = await seed();
    cloud.deleteRow.mockRejectedValueOnce(new Error('boom'));
    expect(await deleteLinkedPersonalExpense(row, { db })).toEqual({ ok: false, message: 'personalExp.deleteFailed' });
    cloud.deleteRow.mockImplementationOnce(() => new Promise(() => undefined));
    expect(await deleteLinkedPersonalExpense(row, { db, timeoutMs: 20 })).toEqual({ ok: false, message: 'personalExp.deleteTimeout' });
    cloud.online = false;
    expect(await deleteLinkedPersonalExpense(row, { db })).toEqual({ ok: false, message: 'personalExp.offlineDelete' });
    cloud.online = true;
    cloud.session = false;
    expect(await deleteLinkedPersonalExpense(row, { db })).toEqual({ ok: false, message: 'personalExp.verifyFailed' });
    expect((await db.purchases.get('b1'))!.status).toBe('Paid');
    expect(await db.tableOf('personal_expenses').get('pe1')).toBeTruthy();
  });

  it('deletes the row and leaves no bill pointing at it', async () => {
    const { deleteLinkedPersonalExpense } = await import('./personalDelete');
    const row = await seed();
    expect(await deleteLinkedPersonalExpense(row, { db })).toEqual({ ok: true, message: 'personalExp.deletedPurchase', params: { number: 'PI-7' } });
    expect(cloud.deleteRow).toHaveBeenCalledWith('pe1');
    expect(await db.tableOf('personal_expenses').get('pe1')).toBeUndefined();
    expect(await db.purchases.get('b1')).toMatchObject({ status: 'Unpaid', personalExpenseMirrorId: null });
  });
});

describe('the payment link check', () => {
  it('answers that the records could not be read rather than letting the link through', async () => {
    const { checkExpensePaymentLink, LINK_CHECK_FAILED } = await import('../../sales/paymentLinks');
    const broken = Object.create(db, { expenses: { get: () => ({ toArray: () => Promise.reject(new Error('disk')) }) } }) as KestrovaDB;
    expect(await checkExpensePaymentLink({ paymentLink: { table: 'expenses', id: 'e1' } }, { storeId: 'st' }, broken)).toBe(LINK_CHECK_FAILED);
    expect(await checkExpensePaymentLink({}, { storeId: 'st' }, broken)).toBe('');
  });
});

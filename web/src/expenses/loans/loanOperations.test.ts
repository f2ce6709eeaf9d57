import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import { addLoanCharge, deleteOrArchiveLoan, planPayment, recordLoanPayment, saveLoan, type LoanContext } from './loanOperations';
import { buildEarlierPayments } from '../schedule/loanPlans';
import type { LoanItem } from '../schedule/loanSchedule';

vi.mock('../personal/personalCloud', () => ({ removeLoanPaymentPersonal: vi.fn(), deletePersonalRow: vi.fn() }));

let db: KestrovaDB;
let ctx: LoanContext;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`loan-ops-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  ctx = { storeId: 'st', companyId: 'default', db };
});
afterEach(async () => db.delete());

const rent: LoanItem = { id: 'L', title: 'Shop rent', repeat: 'monthly', takenAmount: 10000, monthlyAmount: 1000, takenDate: '2025-01-01', nextDueDate: '2025-02-01', amount: 10000 };

describe('recording loan payments', () => {
  it.each([
    [2500, true, { full: true, cycles: 2, advanced: true, newDue: '2025-04-01' }],
    [1000, true, { full: true, cycles: 1, advanced: true, newDue: '2025-03-01' }],
    [400, true, { full: false, cycles: 1, advanced: false, newDue: '2025-02-01' }],
    [2500, false, { full: true, advanced: false, newDue: '2025-02-01' }],
  ])('a payment of %i (counting %s) moves the due date', (amount, counts, want) => {
    expect(planPayment(rent, 1000, { amount, countsTowardInstallment: counts }, '2025-02-01')).toMatchObject(want);
  });

  it('stores the payment with its business expense and advances the loan', async () => {
    await db.loan_items.put(rent);
    const r = await recordLoanPayment(rent, [], { amount: 2500, date: '2025-02-01', time: '10:30', mode: 'UPI', pocket: 'business' }, ctx);
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.value).toMatchObject({ cyclesAdvanced: 2, previousDueDate: rent.nextDueDate, paidAt: '2025-02-01T05:00:00.000Z', isExtra: false });
    const expense = await db.expenses.get(String(r.value.expenseId));
    expect(expense).toMatchObject({ description: 'Loan Payment: Shop rent', notes: `loanItemId:L · loanPaymentId:${r.value.id}`, category: 'Loan & Rent', paymentSource: 'business' });
    expect((await db.loan_items.get('L'))!.nextDueDate).toBe(r.value.newDueDate);
    expect(await recordLoanPayment(rent, [], { amount: 0 }, ctx)).toEqual({ ok: false, error: 'Please enter a valid payment amount' });
  });
});

describe('loans', () => {
  it('refuses a repay amount below the taken amount and saves earlier business payments as expenses', async () => {
    expect(await saveLoan({ ...rent, id: undefined, repayAmount: 5 }, ctx)).toEqual({ ok: false, error: 'Repay Amount cannot be less than the taken amount.' });
    expect(await saveLoan({ ...rent, title: ' ' }, ctx)).toBeNull();
    const earlierPayments = buildEarlierPayments({ kind: 'dates', pocket: 'business', mode: 'UPI', days: [{ date: '2025-02-01', amount: 1000 }, { date: '2025-03-01', amount: 1000 }] });
    const r = await saveLoan({ ...rent, id: undefined, earlierPayments }, ctx);
    expect(r).toMatchObject({ ok: true, toast: 'Loan created with 2 earlier payments' });
    expect((await db.expenses.toArray()).map((e) => e.description)).toEqual(['Loan Payment: Shop rent (paid before adding)', 'Loan Payment: Shop rent (paid before adding)']);
    expect(await db.loan_payments.count()).toBe(2);
  });

  it('adds charges as negative payments and archives a loan that has payments', async () => {
    const c = await addLoanCharge(rent, { amount: 50, date: '2025-03-02', daily: true, reason: 'Late fee' }, ctx);
    expect(c).toMatchObject({ ok: true, toast: 'Daily charge of ₹50 added from 02-03-2025.', value: { amount: -50, mode: 'charge_daily:Late fee', paidAt: '2025-03-02T12:00:00.000Z' } });
    expect(await addLoanCharge(rent, { amount: 0, date: '' }, ctx)).toEqual({ ok: false, error: 'Enter an amount and a date' });
    await db.loan_items.put(rent);
    expect(await deleteOrArchiveLoan(rent, [{ id: 'p', loanItemId: 'L', amount: 1 }], ctx)).toMatchObject({ value: 'archived' });
    expect((await db.loan_items.get('L'))!.archivedAt).toBeTruthy();
    expect(await deleteOrArchiveLoan(rent, [], ctx)).toMatchObject({ value: 'deleted' });
  });
});

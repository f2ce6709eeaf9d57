import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import { addLoanCharge, deleteOrArchiveLoan, planPayment, recordLoanPayment, saveLoan, setPaymentTime, type LoanContext } from './loanOperations';
import { buildEarlierPayments } from '../schedule/loanPlans';
import type { LoanItem } from '../schedule/loanSchedule';
import { i18n } from '../../core/i18n';
import './loansTexts';

// what the user reads: the result's key filled with its values
const said = (r: { ok: boolean; toast?: string; params?: Record<string, string | number>; error?: string } | null) => (r ? (r.ok ? i18n.t(String(r.toast), r.params) : i18n.t(String(r.error))) : null);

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
    expect(said(await recordLoanPayment(rent, [], { amount: 0 }, ctx))).toBe('Please enter a valid payment amount');
    expect(said(r)).toBe('Paid ₹2,500. Next due date advanced to 01-04-2025.');
  });
});

describe('loans', () => {
  it('refuses a repay amount below the taken amount and saves earlier business payments as expenses', async () => {
    expect(said(await saveLoan({ ...rent, id: undefined, repayAmount: 5 }, ctx))).toBe('Repay Amount cannot be less than the taken amount.');
    expect(await saveLoan({ ...rent, title: ' ' }, ctx)).toBeNull();
    const earlierPayments = buildEarlierPayments({ kind: 'dates', pocket: 'business', mode: 'UPI', days: [{ date: '2025-02-01', amount: 1000 }, { date: '2025-03-01', amount: 1000 }] });
    const r = await saveLoan({ ...rent, id: undefined, earlierPayments }, ctx);
    expect(said(r)).toBe('Loan created with 2 earlier payments');
    expect((await db.expenses.toArray()).map((e) => e.description)).toEqual(['Loan Payment: Shop rent (paid before adding)', 'Loan Payment: Shop rent (paid before adding)']);
    expect(await db.loan_payments.count()).toBe(2);
  });

  it('adds charges as negative payments and archives a loan that has payments', async () => {
    const c = await addLoanCharge(rent, { amount: 50, date: '2025-03-02', daily: true, reason: 'Late fee' }, ctx);
    expect(said(c)).toBe('Daily charge of ₹50 added from 02-03-2025.');
    expect(c).toMatchObject({ value: { amount: -50, mode: 'charge_daily:Late fee', paidAt: '2025-03-02T12:00:00.000Z' } });
    expect(said(await addLoanCharge(rent, { amount: 0, date: '' }, ctx))).toBe('Enter an amount and a date');
    await db.loan_items.put(rent);
    expect(await deleteOrArchiveLoan(rent, [{ id: 'p', loanItemId: 'L', amount: 1 }], ctx)).toMatchObject({ value: 'archived' });
    expect((await db.loan_items.get('L'))!.archivedAt).toBeTruthy();
    expect(await deleteOrArchiveLoan(rent, [], ctx)).toMatchObject({ value: 'deleted' });
  });

  it('sets a payment time and removing it brings back the no-time marker', async () => {
    const p = { id: 'p', loanItemId: 'L', amount: 1000, paidDate: '2025-03-05', paidAt: '2025-03-05T12:00:00.000Z' };
    await db.loan_payments.put(p);
    const set = await setPaymentTime(p, '17:30', ctx);
    expect(said(set)).toBe('Time saved: 05-03-2025, 05:30 PM');
    // 17:30 in India is the no-time marker's own instant, so it is kept a millisecond away
    expect((await db.loan_payments.get('p'))!.paidAt).toBe('2025-03-05T12:00:00.001Z');
    expect(said(await setPaymentTime({ ...p, paidAt: '2025-03-05T12:00:00.001Z' }, null, ctx))).toBe('Time removed');
    expect((await db.loan_payments.get('p'))!.paidAt).toBe('2025-03-05T12:00:00.000Z');
  });
});

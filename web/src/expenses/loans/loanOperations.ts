// The owner's book of loans and rents: saving a loan with payments made before it was entered,
// recording a payment (and its business expense), adding a charge, archiving and deleting.
import { generateId, getTodayIST } from '../../core/utils';
import { roundMoney, num } from '../../sales/money';
import { localDb, type KestrovaDB, type LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { lanSend } from '../../core/views/lanSend';
import { addLoanPaymentToPersonal, mirrorLoanPaymentToPersonal } from '../personal/personalCloud';
import { addCycles, firstDueFrom, formatDmy } from '../schedule/cycleDates';
import { computeLoanSchedule, formatInr, loanInterval, loanRepeat, type LoanItem } from '../schedule/loanSchedule';
import { formatPaymentTime, isLoanCharge, loanLinkNotes, needsPersonalMirror, paymentDate, paymentTimestamp, type LoanPayment } from '../schedule/paymentTags';

export interface LoanContext { storeId: string; companyId: string; userId?: string; db?: KestrovaDB; now?: () => Date }

export const LOAN_CATEGORY_DEFAULT = 'Loan & Rent';
const SCREEN_ONLY = ['cycle', 'dueStatus', 'nextDueShortfall', 'dues'];
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

/** `toast` and `error` are keys of the loans text table, filled with `params`. */
export type LoanResult<T = LoanItem> = { ok: true; value: T; toast: string; params?: Record<string, string | number>; warning?: string } | { ok: false; error: string };

export function paymentsOf(loanId: string, payments: readonly LoanPayment[]): LoanPayment[] {
  return payments.filter((p) => text(p.loanItemId ?? p.loan_item_id) === loanId);
}

function businessExpense(loan: LoanItem, payment: LoanPayment, ctx: LoanContext, description: string): LocalRow {
  const now = (ctx.now?.() ?? new Date()).toISOString();
  return {
    id: generateId(), storeId: ctx.storeId, companyId: ctx.companyId || 'default', category: text(loan.category) || LOAN_CATEGORY_DEFAULT,
    amount: num(payment.amount), date: text(payment.paidDate), paymentMode: text(payment.mode).toLowerCase() || 'cash', description,
    notes: loanLinkNotes(String(loan.id), String(payment.id)), loanItemId: loan.id, loanPaymentId: payment.id, paymentSource: 'business',
    synced: 0, createdAt: now, updatedAt: now,
  };
}

async function storePayment(db: KestrovaDB, payment: LoanPayment, ctx: LoanContext): Promise<LoanPayment> {
  const row = { ...payment, store_id: ctx.storeId, company_id: ctx.companyId || 'default', companyId: ctx.companyId || 'default' };
  const stored = (await saveLocalRecord('loan_payments', row as LocalRow, { action: 'INSERT', db })) as LoanPayment;
  lanSend('loan_payment_saved', stored);
  return stored;
}

export interface LoanDraft extends LoanItem { earlierPayments?: LoanPayment[] }

/** Saves a new or edited loan; a new one may bring the payments made before it was entered. */
export async function saveLoan(draft: LoanDraft, ctx: LoanContext): Promise<LoanResult | null> {
  const db = ctx.db ?? localDb;
  const title = text(draft.title);
  if (!title) return null;
  const taken = roundMoney(num(draft.takenAmount));
  const repayTyped = text(draft.repayAmount) === '' ? taken : roundMoney(num(draft.repayAmount));
  if (repayTyped < taken) return { ok: false, error: 'loans.msg.repayBelow' };
  const amount = Math.max(taken, repayTyped);
  const now = (ctx.now?.() ?? new Date()).toISOString();
  const existing = draft.id ? ((await db.loan_items.get(String(draft.id))) as LoanItem | undefined) : undefined;
  const repeat = loanRepeat(draft);
  const installment = roundMoney(num(draft.monthlyAmount)) || amount;
  const takenDate = text(draft.takenDate) || getTodayIST();
  const record: LoanItem = {
    ...draft, id: existing?.id ?? draft.id ?? generateId(), title, category: text(draft.category) || 'Rent', amount, takenAmount: taken, taken_amount: taken,
    repayAmount: amount, monthlyAmount: repeat === 'one-time' ? amount : installment, monthly_amount: repeat === 'one-time' ? amount : installment,
    takenDate, taken_date: takenDate, givingDate: text(draft.givingDate) || null, giving_date: text(draft.givingDate) || null, repeat,
    customInterval: loanInterval(draft), custom_interval: loanInterval(draft), nextDueDate: text(draft.nextDueDate) || firstDueFrom(takenDate, repeat, loanInterval(draft), draft.givingDate),
    payFrom: draft.payFrom === 'personal' ? 'personal' : 'business', archivedAt: existing?.archivedAt ?? null, store_id: ctx.storeId, company_id: ctx.companyId || 'default',
    createdAt: existing?.createdAt ?? now, updatedAt: now,
  };
  for (const k of [...SCREEN_ONLY, 'earlierPayments']) delete (record as Record<string, unknown>)[k];
  try {
    const stored = (await saveLocalRecord('loan_items', record as LocalRow, { action: existing ? 'UPDATE' : 'INSERT', db })) as LoanItem;
    lanSend(existing ? 'loan_item_updated' : 'loan_item_saved', stored);
    if (existing) return { ok: true, value: stored, toast: 'loans.msg.loanUpdated' };
    const earlier = draft.earlierPayments ?? [];
    for (const p of earlier) await addEarlierPayment(stored, p, ctx);
    const n = earlier.length;
    return { ok: true, value: stored, toast: n ? (n === 1 ? 'loans.msg.loanCreatedWithOne' : 'loans.msg.loanCreatedWith') : 'loans.msg.loanCreated', params: { n } };
  } catch (error) {
    console.warn('[Loans] save failed', error);
    return { ok: false, error: 'loans.msg.loanSaveFailed' };
  }
}

async function addEarlierPayment(loan: LoanItem, draft: LoanPayment, ctx: LoanContext): Promise<void> {
  const db = ctx.db ?? localDb;
  const payment: LoanPayment = { ...draft, loanItemId: String(loan.id), expenseId: null, personalExpenseMirrorId: null };
  if (payment.pocket === 'business') {
    const expense = businessExpense(loan, payment, ctx, `Loan Payment: ${text(loan.title)} (paid before adding)`);
    const storedExpense = await saveLocalRecord('expenses', expense, { action: 'INSERT', db });
    lanSend('expense_saved', storedExpense);
    payment.expenseId = String(storedExpense.id);
  }
  await storePayment(db, payment, ctx);
}

/** Earlier payments added to an existing loan. */
export async function addEarlierPayments(loan: LoanItem, drafts: readonly LoanPayment[], ctx: LoanContext): Promise<LoanResult<number>> {
  try {
    for (const d of drafts) await addEarlierPayment(loan, d, ctx);
    const n = drafts.length;
    return { ok: true, value: n, toast: n === 1 ? 'loans.msg.earlierAddedOne' : 'loans.msg.earlierAdded', params: { n, title: text(loan.title) } };
  } catch (error) {
    console.warn('[Loans] earlier payments failed', error);
    return { ok: false, error: 'loans.msg.earlierFailed' };
  }
}

/** What is left of the current installment (the whole balance when that is smaller). */
export function currentCycleRemaining(loan: LoanItem, payments: readonly LoanPayment[], today = getTodayIST()): number {
  const dues = computeLoanSchedule(loan, payments, today);
  if (dues.settled) return 0;
  const cycle = dues.upcomingDueShortfall || dues.nextDueShortfall;
  if (cycle > 0 && cycle <= dues.outstanding) return cycle;
  return dues.outstanding > 0 ? dues.outstanding : roundMoney(num(loan.amount));
}

export interface PaymentInput { amount: number; date?: string; time?: string; countsTowardInstallment?: boolean; pocket?: 'business' | 'personal' | 'loan_only'; mode?: string }

/** The due-date effect of a payment: the for-due date, how many cycles it covers and the new due date. */
export function planPayment(loan: LoanItem, remaining: number, input: PaymentInput, today = getTodayIST()) {
  const forDue = text(loan.nextDueDate) || today;
  const amount = roundMoney(num(input.amount));
  const rest = remaining > 0 ? remaining : roundMoney(num(loan.amount));
  const full = amount >= rest - 0.009;
  const installment = roundMoney(num(loan.monthlyAmount));
  const cycles = full && installment > 0 ? 1 + Math.floor(Math.max(0, amount - rest) / installment + 1e-9) : 1;
  const counts = input.countsTowardInstallment !== false;
  const advanced = full && counts && loanRepeat(loan) !== 'one-time';
  return { forDue, full, cycles, advanced, newDue: advanced ? addCycles(forDue, loanRepeat(loan), loanInterval(loan), cycles) : forDue, rest };
}

export async function recordLoanPayment(loan: LoanItem, payments: readonly LoanPayment[], input: PaymentInput, ctx: LoanContext): Promise<LoanResult<LoanPayment>> {
  const db = ctx.db ?? localDb;
  const amount = roundMoney(num(input.amount));
  if (!(amount > 0)) return { ok: false, error: 'loans.msg.badPayment' };
  const today = getTodayIST();
  const plan = planPayment(loan, currentCycleRemaining(loan, payments, today), input, today);
  const paidDate = input.date || today;
  const pocket = input.pocket ?? (loan.payFrom === 'personal' ? 'personal' : 'business');
  const counts = input.countsTowardInstallment !== false;
  try {
    const payment: LoanPayment = {
      id: generateId(), loanItemId: String(loan.id), forDueDate: plan.forDue, previousDueDate: plan.forDue, newDueDate: plan.newDue,
      cyclesAdvanced: plan.advanced ? plan.cycles : 0, paidDate, paidAt: paymentTimestamp(paidDate, input.time), amount, isExtra: !counts,
      pocket, mode: input.mode || 'Cash', expenseId: null, personalExpenseMirrorId: null,
    };
    if (pocket === 'business') {
      const description = `Loan Payment: ${text(loan.title)}${plan.full ? '' : ' (partial)'}${counts ? '' : ' [extra payment]'}`;
      const expense = await saveLocalRecord('expenses', businessExpense(loan, payment, ctx, description), { action: 'INSERT', db });
      lanSend('expense_saved', expense);
      payment.expenseId = String(expense.id);
    }
    let stored = await storePayment(db, payment, ctx);
    let warning: string | undefined;
    if (pocket === 'personal') {
      const mirrored = await mirrorPayment(loan, stored, ctx);
      if (mirrored) stored = mirrored;
      else warning = 'Payment saved, but it could not be added to Personal Expenses yet. It will be added automatically when possible.';
    }
    if (plan.advanced) {
      const updated = await saveLocalRecord('loan_items', { ...loan, nextDueDate: plan.newDue } as LocalRow, { action: 'UPDATE', db });
      lanSend('loan_item_updated', updated);
    }
    const toast = plan.advanced ? 'loans.msg.paidAdvanced' : !counts && plan.full ? 'loans.msg.extraRecorded' : 'loans.msg.partialRecorded';
    const params = {
      amount: formatInr(amount), date: formatDmy(plan.advanced ? plan.newDue : paidDate), due: formatDmy(plan.forDue), rest: formatInr(Math.max(0, plan.rest - amount)),
    };
    return { ok: true, value: stored, toast, params, warning };
  } catch (error) {
    console.warn('[Loans] payment failed', error);
    return { ok: false, error: 'loans.msg.paymentFailed' };
  }
}

/** Sets a recorded payment's time of day, or removes it (the noon marker) when `time` is empty. */
export async function setPaymentTime(payment: LoanPayment, time: string | null, ctx: LoanContext): Promise<LoanResult<LoanPayment>> {
  const db = ctx.db ?? localDb;
  try {
    const date = paymentDate(payment);
    const stored = (await saveLocalRecord('loan_payments', { ...payment, paidAt: paymentTimestamp(date, time) } as LocalRow, { action: 'UPDATE', db })) as LoanPayment;
    lanSend('loan_payment_saved', stored);
    const shown = formatPaymentTime(stored);
    return shown ? { ok: true, value: stored, toast: 'loans.msg.timeSaved', params: { date: formatDmy(date), time: shown } } : { ok: true, value: stored, toast: 'loans.msg.timeRemoved' };
  } catch (error) {
    console.warn('[Loans] payment time failed', error);
    return { ok: false, error: 'loans.msg.timeFailed' };
  }
}

export interface ChargeInput { amount: number; date: string; daily?: boolean; reason?: string }

export async function addLoanCharge(loan: LoanItem, input: ChargeInput, ctx: LoanContext): Promise<LoanResult<LoanPayment>> {
  const amount = roundMoney(Math.abs(num(input.amount)));
  if (!(amount > 0) || !input.date) return { ok: false, error: 'loans.msg.chargeBad' };
  const reason = text(input.reason ?? 'Late fee').slice(0, 80);
  const charge: LoanPayment = {
    id: generateId(), loanItemId: String(loan.id), loan_item_id: String(loan.id), amount: -amount, isExtra: true, is_extra: true, paidDate: input.date,
    forDueDate: input.date, paidAt: `${input.date}T12:00:00.000Z`, mode: `${input.daily ? 'charge_daily' : 'charge'}${reason ? `:${reason}` : ''}`,
    pocket: loan.payFrom === 'personal' ? 'personal' : 'business', expenseId: null,
  };
  try {
    const stored = await storePayment(ctx.db ?? localDb, charge, ctx);
    return { ok: true, value: stored, toast: input.daily ? 'loans.msg.dailyChargeAdded' : 'loans.msg.chargeAdded', params: { amount: formatInr(amount), date: formatDmy(input.date) } };
  } catch (error) {
    console.warn('[Loans] charge failed', error);
    return { ok: false, error: 'loans.msg.chargeFailed' };
  }
}

export async function deleteCharge(charge: LoanPayment, ctx: LoanContext): Promise<LoanResult<null>> {
  if (!isLoanCharge(charge)) return { ok: false, error: 'loans.msg.actionFailed' };
  await deleteLocalRecord('loan_payments', String(charge.id), { storeId: ctx.storeId, db: ctx.db ?? localDb });
  lanSend('loan_payment_deleted', { id: charge.id, deleted_at: new Date().toISOString() });
  return { ok: true, value: null, toast: 'loans.msg.chargeDeleted' };
}

/** A loan with payments is only archived; one without is deleted. */
export async function deleteOrArchiveLoan(loan: LoanItem, payments: readonly LoanPayment[], ctx: LoanContext): Promise<LoanResult<'archived' | 'deleted'>> {
  const db = ctx.db ?? localDb;
  try {
    if (paymentsOf(String(loan.id), payments).length > 0) {
      await saveLocalRecord('loan_items', { ...loan, archivedAt: new Date().toISOString() } as LocalRow, { action: 'UPDATE', db });
      return { ok: true, value: 'archived', toast: 'loans.msg.archived' };
    }
    await deleteLocalRecord('loan_items', String(loan.id), { storeId: ctx.storeId, db });
    return { ok: true, value: 'deleted', toast: 'loans.msg.loanDeleted' };
  } catch {
    return { ok: false, error: 'loans.msg.actionFailed' };
  }
}

export async function restoreLoan(loan: LoanItem, ctx: LoanContext): Promise<LoanResult<null>> {
  try {
    await saveLocalRecord('loan_items', { ...loan, archivedAt: null } as LocalRow, { action: 'UPDATE', db: ctx.db ?? localDb });
    return { ok: true, value: null, toast: 'loans.msg.restored' };
  } catch {
    return { ok: false, error: 'loans.msg.restoreFailed' };
  }
}

/** Mirrors one personal-pocket payment into the user's personal expenses; the stored payment, or null. */
async function mirrorPayment(loan: LoanItem, payment: LoanPayment, ctx: LoanContext): Promise<LoanPayment | null> {
  const row = mirrorLoanPaymentToPersonal(loan, payment, ctx.userId ?? '', ctx.storeId, ctx.companyId, getTodayIST());
  const r = await addLoanPaymentToPersonal(row, String(payment.id));
  if (!('id' in r)) {
    console.warn('[loanPersonalExpense]', r.error);
    return null;
  }
  const stored = (await saveLocalRecord('loan_payments', { ...payment, personalExpenseMirrorId: r.id, personal_expense_mirror_id: r.id } as LocalRow, { action: 'UPDATE', db: ctx.db ?? localDb })) as LoanPayment;
  lanSend('loan_payment_updated', stored);
  return stored;
}

let backfilling = false;

/** Mirrors every personal-pocket payment still without its row; stops when offline or signed out. */
export async function backfillPersonalMirrors(loans: readonly LoanItem[], payments: readonly LoanPayment[], ctx: LoanContext): Promise<number> {
  if (backfilling) return 0;
  backfilling = true;
  let added = 0;
  try {
    for (const p of payments.filter(needsPersonalMirror)) {
      const loan = loans.find((l) => String(l.id) === text(p.loanItemId ?? p.loan_item_id));
      if (!loan) continue;
      const row = mirrorLoanPaymentToPersonal(loan, p, ctx.userId ?? '', ctx.storeId, ctx.companyId, getTodayIST());
      const r = await addLoanPaymentToPersonal(row, String(p.id));
      if ('error' in r) {
        if (r.error === 'In progress') continue;
        break;
      }
      await saveLocalRecord('loan_payments', { ...p, personalExpenseMirrorId: r.id, personal_expense_mirror_id: r.id } as LocalRow, { action: 'UPDATE', db: ctx.db ?? localDb });
      added++;
    }
  } finally {
    backfilling = false;
  }
  return added;
}

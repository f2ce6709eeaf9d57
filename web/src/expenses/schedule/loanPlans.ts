// What the loan screens show around the schedule: a payment's preview, the statement history,
// planning a new loan's installments, runs of missed days and earlier-payment drafts.
import { roundMoney, num } from '../../sales/money';
import { getTodayIST, generateId } from '../../core/utils';
import { addCycles, cycleUnit, daysBetween } from './cycleDates';
import { computeLoanSchedule, getLoanNextDue, installmentsFor, MAX_INSTALLMENTS, type LoanDues, type LoanItem, type NextDue } from './loanSchedule';
import { isLoanCharge, paymentDate, paymentIsExtra, paymentTimestamp, type LoanPayment } from './paymentTags';

const CENT = 0.009;

/** One part of what a payment pays, worded by the screen. */
export type PayPart =
  | { kind: 'today'; date: string }
  | { kind: 'todayPart'; amount: number; date: string }
  | { kind: 'allMissed'; count: number; unit: string }
  | { kind: 'missed' | 'ahead'; count: number; unit: string; from: string; to: string }
  | { kind: 'towards'; amount: number; date: string };

/** A line of a payment's preview, worded by the screen. */
export type PaymentLine =
  | { code: 'clears' | 'extra' | 'toCharges' | 'stillOverdue'; amount: number }
  | { code: 'pays'; parts: PayPart[] }
  | { code: 'nextDue'; next: NextDue }
  | { code: 'stillMissed'; count: number; unit: string; amount: number }
  | { code: 'noneMissed' };

/** The lines telling what a payment of `amount` on `paidDate` will do to the loan. */
export function applyLoanPayment(
  loan: LoanItem, payments: readonly LoanPayment[], amount: number, paidDate: string, isExtra: boolean, today: string = getTodayIST(),
): { lines: PaymentLine[]; after: LoanDues | null } {
  const value = roundMoney(num(amount));
  if (value <= 0) return { lines: [], after: null };
  const before = computeLoanSchedule(loan, payments, today);
  const draft: LoanPayment = { id: '__preview__', amount: value, paidDate, isExtra, mode: 'Cash' };
  const after = computeLoanSchedule(loan, [...payments, draft], today);
  const lines: PaymentLine[] = [];
  if (after.settled && !before.settled) return { lines: [{ code: 'clears', amount: before.outstanding }], after };
  const unit = cycleUnit(before.repeat);
  if (isExtra) {
    lines.push({ code: 'extra', amount: Math.min(value, before.outstanding) });
  } else {
    const touched = after.schedule
      .map((inst, i) => ({ date: inst.date, expected: inst.expected, part: roundMoney(inst.paid - (before.schedule[i]?.paid ?? 0)), full: inst.paid >= inst.expected - CENT }))
      .filter((x) => x.part > 0);
    const parts: PayPart[] = [];
    const todays = touched.filter((x) => x.date === today);
    for (const x of todays) parts.push(x.full ? { kind: 'today', date: x.date } : { kind: 'todayPart', amount: x.part, date: x.date });
    const earlier = touched.filter((x) => x.date < today);
    if (earlier.length) {
      const clearsAll = before.missedCount > 0 && after.missedPeriods.length === 0 && earlier.every((x) => x.full);
      parts.push(clearsAll
        ? { kind: 'allMissed', count: earlier.length, unit }
        : { kind: 'missed', count: earlier.length, unit, from: earlier[0].date, to: earlier[earlier.length - 1].date });
    }
    // an installment ahead that is only part paid is not a whole one ahead
    const later = touched.filter((x) => x.date > today && x.full);
    if (later.length) parts.push({ kind: 'ahead', count: later.length, unit, from: later[0].date, to: later[later.length - 1].date });
    for (const x of touched.filter((y) => y.date > today && !y.full)) parts.push({ kind: 'towards', amount: x.part, date: x.date });
    if (parts.length) lines.push({ code: 'pays', parts });
    const toCharges = roundMoney(before.chargesOutstanding - after.chargesOutstanding);
    if (toCharges > 0) lines.push({ code: 'toCharges', amount: toCharges });
  }
  const next = getLoanNextDue(after, today);
  if (next.date) lines.push({ code: 'nextDue', next });
  if (after.missedAmount > 0) lines.push({ code: 'stillMissed', count: after.missedCount, unit, amount: after.missedAmount });
  else if (before.missedCount > 0) lines.push({ code: 'noneMissed' });
  if (after.pastEnd && after.overdueAmount > 0) lines.push({ code: 'stillOverdue', amount: after.overdueAmount });
  return { lines, after };
}

/** What a payment went to: runs of whole installments, or part of one; each marked when it was missed or paid ahead. */
export type PaidPart =
  | { kind: 'run'; from: string; to: string; mark: 'missed' | 'ahead' | null }
  | { kind: 'towards'; amount: number; date: string; mark: 'missed' | 'ahead' | null };

export type HistoryItem =
  | { type: 'payment'; date: string; payment: LoanPayment; isExtra: boolean; paidFor: PaidPart[] }
  | { type: 'missed' | 'late'; date: string; from: string; to: string; count: number; amount: number; expected: number; paidOn?: string };

function paidForParts(payment: LoanPayment, dues: LoanDues, daily: boolean): PaidPart[] {
  // an extra payment goes to the last installments, which the screens say in their own words
  if (paymentIsExtra(payment)) return [];
  const id = String(payment.id ?? '');
  const paid = paymentDate(payment);
  const own = [...dues.schedule].reverse().find((x) => x.date <= paid)?.date;
  const reached = dues.schedule
    .map((inst) => ({ inst, amount: roundMoney(inst.paidBy.filter((b) => b.id === id).reduce((s, b) => s + b.amount, 0)) }))
    .filter((x) => x.amount > 0)
    .sort((a, b) => Number(b.inst.date === own) - Number(a.inst.date === own));
  const mark = (date: string) => (date < paid ? 'missed' : date > paid ? 'ahead' : null);
  const out: PaidPart[] = [];
  let run: string[] = [];
  const flush = () => {
    if (run.length) out.push({ kind: 'run', from: run[0], to: run[run.length - 1], mark: mark(run[run.length - 1]) });
    run = [];
  };
  for (const { inst, amount } of reached) {
    const full = amount >= inst.expected - CENT;
    if (full && daily && run.length && daysBetween(run[run.length - 1], inst.date) === 1 && mark(run[0]) === mark(inst.date)) {
      run.push(inst.date);
      continue;
    }
    flush();
    if (full) run = [inst.date];
    else out.push({ kind: 'towards', amount, date: inst.date, mark: mark(inst.date) });
  }
  flush();
  return out;
}

/** Payments and missed or late periods of a loan, newest first. */
export function buildLoanHistory(loan: LoanItem, payments: readonly LoanPayment[], today: string = getTodayIST()): { items: HistoryItem[]; dues: LoanDues } {
  const dues = computeLoanSchedule(loan, payments, today);
  const daily = dues.repeat === 'daily';
  const items: HistoryItem[] = [];
  for (const p of payments) {
    if (isLoanCharge(p) || num(p.amount) <= 0) continue;
    items.push({ type: 'payment', date: paymentDate(p), payment: p, isExtra: paymentIsExtra(p), paidFor: paidForParts(p, dues, daily) });
  }
  const periods: Extract<HistoryItem, { type: 'missed' | 'late' }>[] = [];
  for (const inst of dues.schedule) {
    if (inst.date >= today) continue;
    const short = roundMoney(inst.expected - inst.paid);
    const lastPaid = inst.paidBy.map((b) => b.date).sort().pop();
    let item: (typeof periods)[number] | null = null;
    if (short > CENT) item = { type: 'missed', date: inst.date, from: inst.date, to: inst.date, count: 1, amount: short, expected: inst.expected };
    else if (lastPaid && lastPaid > inst.date) item = { type: 'late', date: inst.date, from: inst.date, to: inst.date, count: 1, amount: inst.expected, expected: inst.expected, paidOn: lastPaid };
    if (!item) continue;
    const prev = periods[periods.length - 1];
    if (daily && prev && prev.type === item.type && prev.paidOn === item.paidOn && daysBetween(prev.to, item.from) === 1
      && (item.type === 'late' || (prev.amount === prev.expected * prev.count && short === inst.expected))) {
      prev.to = item.to;
      prev.date = item.to;
      prev.count += 1;
      prev.amount = roundMoney(prev.amount + item.amount);
      prev.expected = roundMoney(prev.expected + item.expected);
      continue;
    }
    periods.push(item);
  }
  items.push(...periods);
  items.sort((a, b) => {
    if (a.date !== b.date) return a.date < b.date ? 1 : -1;
    if (a.type === 'payment' && b.type !== 'payment') return -1;
    if (b.type === 'payment' && a.type !== 'payment') return 1;
    if (a.type === 'payment' && b.type === 'payment') return String(b.payment.paidAt ?? '').localeCompare(String(a.payment.paidAt ?? ''));
    return 0;
  });
  return { items, dues };
}

/** How many installments of `installment` a principal needs, and what a return date leaves short. */
export function planInstallments(
  taken: number, installment: number, repeat: string, interval: unknown, firstDue: string | null | undefined, returnDate?: string | null,
): { installments: number; lastDate: string | null; collectedByReturn: number; short: number } {
  const total = roundMoney(num(taken));
  const m = num(installment);
  if (!firstDue || total <= 0 || m <= 0 || repeat === 'one-time') return { installments: 0, lastDate: null, collectedByReturn: total, short: 0 };
  const n = installmentsFor(total, m);
  const lastDate = addCycles(firstDue, repeat, interval, n - 1);
  if (!returnDate || returnDate >= lastDate) return { installments: n, lastDate, collectedByReturn: total, short: 0 };
  let count = 0;
  while (count < n && addCycles(firstDue, repeat, interval, count) <= returnDate) count++;
  const collected = roundMoney(Math.min(total, count * m));
  return { installments: n, lastDate, collectedByReturn: collected, short: roundMoney(total - collected) };
}

/** The installment that finishes a repay total by the return date; null when it cannot be planned. */
export function suggestInstallment(
  repay: number, repeat: string, interval: unknown, firstDue: string | null | undefined, returnDate: string | null | undefined,
): { installments: number; perInstallment: number } | null {
  const total = roundMoney(num(repay));
  if (total <= 0 || !firstDue || !returnDate || returnDate < firstDue) return null;
  if (repeat === 'one-time') return { installments: 1, perInstallment: total };
  let n = 0;
  while (n < MAX_INSTALLMENTS && addCycles(firstDue, repeat, interval, n) <= returnDate) {
    n++;
    if (addCycles(firstDue, repeat, interval, n) === addCycles(firstDue, repeat, interval, n - 1)) break;
  }
  n = Math.max(1, n);
  return { installments: n, perInstallment: Math.ceil(total / n) };
}

export interface MissedRun { from: string; to: string; count: number; amount: number; expected: number; paid: number }

/** Consecutive wholly unpaid days of a daily loan as one run; other periods stay single. */
export function groupMissedPeriods(periods: LoanDues['missedPeriods'], repeat: string): MissedRun[] {
  const runs: MissedRun[] = [];
  for (const p of periods) {
    const prev = runs[runs.length - 1];
    if (repeat === 'daily' && prev && p.paid === 0 && prev.paid === 0 && daysBetween(prev.to, p.date) === 1) {
      prev.to = p.date;
      prev.count += 1;
      prev.amount = roundMoney(prev.amount + p.short);
      prev.expected = roundMoney(prev.expected + p.expected);
      continue;
    }
    runs.push({ from: p.date, to: p.date, count: 1, amount: p.short, expected: p.expected, paid: p.paid });
  }
  return runs;
}

export type EarlierPaymentsInput = {
  pocket?: 'loan_only' | 'business' | 'personal';
  mode?: string;
} & ({ kind: 'dates'; days: { date: string; amount: number; time?: string }[] } | { kind: 'lump'; amount: number; date: string; time?: string });

/** What the loan looks like once earlier payments are saved: what they pay and what is left up to today. */
export function earlierPaymentsPreview(loan: LoanItem, payments: readonly LoanPayment[], drafts: readonly LoanPayment[], today: string = getTodayIST()) {
  const after = computeLoanSchedule(loan, [...payments, ...drafts], today);
  const due = after.openPeriods.filter((x) => x.date <= today);
  return {
    paid: roundMoney(drafts.reduce((s, d) => s + num(d.amount), 0)), count: drafts.length,
    notPaidCount: due.length, notPaidAmount: roundMoney(due.reduce((s, x) => s + x.short, 0)),
    overdue: after.pastEnd ? after.overdueAmount : after.missedAmount, dueToday: after.dueTodayAmount, stillToPay: after.outstanding,
  };
}

/** Payment drafts for what was paid before the loan was entered in the app. */
export function buildEarlierPayments(input: EarlierPaymentsInput, makeId: () => string = generateId): LoanPayment[] {
  const pocket = input.pocket ?? 'loan_only';
  const mode = pocket === 'loan_only' ? 'Cash' : input.mode || 'Cash';
  const days = input.kind === 'dates' ? input.days : [{ date: input.date, amount: input.amount, time: input.time }];
  return days
    .filter((d) => d.date && roundMoney(num(d.amount)) > 0)
    .map((d) => ({
      id: makeId(), forDueDate: d.date, previousDueDate: d.date, newDueDate: d.date, cyclesAdvanced: 0, isExtra: false,
      paidDate: d.date, paidAt: paymentTimestamp(d.date, d.time), amount: roundMoney(num(d.amount)), pocket, mode,
    }));
}

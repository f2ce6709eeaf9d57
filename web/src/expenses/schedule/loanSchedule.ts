// The installment schedule of a loan and what its payments and charges leave owed. Pure: the
// screens, reminders and reports all read a loan's state from here.
import { roundMoney, num } from '../../sales/money';
import { getTodayIST } from '../../core/utils';
import {
  addDays, countText, cycleKeys, cycleUnit, daysBetween, firstDueFrom, hasCycle, keyToYmd, nextCycleDate, toYmd, ymdKey,
} from './cycleDates';
import { isDailyCharge, isLoanCharge, paymentDate, paymentIsExtra, type LoanPayment } from './paymentTags';

export const MAX_INSTALLMENTS = 4000;
const CENT = 0.009;

export interface LoanItem {
  id?: string;
  title?: string;
  category?: string;
  repeat?: string;
  customInterval?: number | string;
  custom_interval?: number | string;
  amount?: number | string;
  takenAmount?: number | string;
  taken_amount?: number | string;
  repayAmount?: number | string;
  repay_amount?: number | string;
  monthlyAmount?: number | string;
  monthly_amount?: number | string;
  takenDate?: string | null;
  taken_date?: string | null;
  givingDate?: string | null;
  giving_date?: string | null;
  nextDueDate?: string | null;
  next_due_date?: string | null;
  nextDueShortfall?: number;
  [key: string]: unknown;
}

export interface Installment {
  date: string;
  expected: number;
  paid: number;
  paidBy: { id: string; date: string; amount: number }[];
}

export interface LoanDues {
  settled: boolean;
  schedule: Installment[];
  nextDueDate: string | null;
  nextDueShortfall: number;
  upcomingDueDate: string | null;
  upcomingDueShortfall: number;
  endDate: string | null;
  pastEnd: boolean;
  lastInstallmentDate: string | null;
  missedAmount: number;
  missedCount: number;
  missedSince: string | null;
  missedDays: number;
  overdueAmount: number;
  overdueDays: number;
  overdueCount: number;
  overdueUnit: string;
  dueTodayAmount: number;
  dueTomorrowAmount: number;
  upcomingAmount: number;
  paidTotal: number;
  principalOutstanding: number;
  chargesTotal: number;
  chargesOutstanding: number;
  outstanding: number;
  missedPeriods: { date: string; expected: number; paid: number; short: number }[];
  /** how many installments before today are short, also when the lists are left out */
  missedPeriodCount: number;
  openPeriods: { date: string; expected: number; short: number }[];
  takenAmount: number;
  repayAmount: number;
  extraAmount: number;
  extraPercent: number;
  repeat: string;
}

function pick(obj: Record<string, unknown>, ...keys: string[]): unknown {
  for (const k of keys) if (obj[k] !== undefined && obj[k] !== null && obj[k] !== '') return obj[k];
  return undefined;
}

export function loanRepeat(loan: LoanItem): string {
  return String(loan.repeat || 'monthly');
}

export function loanInterval(loan: LoanItem): number {
  return Math.max(1, Math.floor(num(pick(loan, 'customInterval', 'custom_interval')) || 1));
}

/** Principal, repay total (never below the principal), the extra and its percentage. */
export function getLoanExtra(loan: LoanItem): { taken: number; repay: number; extra: number; extraPercent: number } {
  const taken = roundMoney(num(pick(loan, 'takenAmount', 'taken_amount', 'amount')));
  const repay = roundMoney(Math.max(num(pick(loan, 'repayAmount', 'repay_amount', 'amount')), taken));
  const extra = roundMoney(repay - taken);
  return { taken, repay, extra, extraPercent: taken > 0 ? roundMoney((extra / taken) * 100) : 0 };
}

export function formatInr(amount: number): string {
  return `₹${roundMoney(amount).toLocaleString('en-IN', { maximumFractionDigits: 2 })}`;
}

export function formatLoanExtra(loan: LoanItem): string {
  const { extra, extraPercent } = getLoanExtra(loan);
  return extra > 0 ? `Extra ₹${extra.toLocaleString('en-IN', { maximumFractionDigits: 2 })} · ${extraPercent}%` : '';
}

interface Ordinary { p: LoanPayment; d: string; k: number; amount: number; extra: boolean }

function ordinaryPayments(payments: readonly LoanPayment[]): Ordinary[] {
  const out: (Ordinary & { i: number })[] = [];
  payments.forEach((p, i) => {
    const amount = num(p.amount);
    if (isLoanCharge(p) || !(amount > 0)) return;
    const d = paymentDate(p);
    out.push({ p, d, k: ymdKey(d), amount, extra: paymentIsExtra(p), i });
  });
  // payments are mostly kept in date order already
  for (let i = 1; i < out.length; i++) if (out[i - 1].d > out[i].d) return out.sort((a, b) => (a.d < b.d ? -1 : a.d > b.d ? 1 : a.i - b.i));
  return out;
}

function firstInstallmentDate(loan: LoanItem, payments: readonly LoanPayment[], today: string): string {
  const start = toYmd(pick(loan, 'takenDate', 'taken_date'));
  let earliest = toYmd(pick(loan, 'nextDueDate', 'next_due_date'));
  const consider = (v: unknown) => {
    if (v === undefined || v === null || v === '') return;
    const d = toYmd(v);
    if (d && (!earliest || d < earliest)) earliest = d;
  };
  for (const p of payments) {
    if (isLoanCharge(p)) continue;
    consider(p.previousDueDate);
    consider(p.forDueDate);
  }
  const repeat = loanRepeat(loan);
  if (start) return earliest && earliest > start ? earliest : firstDueFrom(start, repeat, loanInterval(loan));
  return earliest || today;
}

/** The installments as parallel arrays: ordering numbers of their dates, what each expects and what it got. */
interface Plan { n: number; keys: Float64Array; expected: Float64Array; paid: Float64Array; first: string; paidBy: Installment['paidBy'][] | null }

const dateOf = (plan: Plan, i: number) => (Number.isFinite(plan.keys[i]) ? keyToYmd(plan.keys[i]) : plan.first);

function planSchedule(loan: LoanItem, payments: readonly LoanPayment[], total: number, today: string, detail: boolean): Plan {
  const repeat = loanRepeat(loan);
  const m = roundMoney(num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount')));
  const plan = (first: string, keys: Float64Array, expected: Float64Array): Plan => ({
    n: keys.length, keys, expected, paid: new Float64Array(keys.length), first, paidBy: detail ? Array.from({ length: keys.length }, () => []) : null,
  });
  if (repeat === 'one-time' || m <= 0 || !hasCycle(repeat)) {
    const date = toYmd(pick(loan, 'nextDueDate', 'next_due_date')) || toYmd(pick(loan, 'givingDate', 'giving_date'))
      || toYmd(pick(loan, 'takenDate', 'taken_date')) || today;
    return plan(date, Float64Array.of(ymdKey(date)), Float64Array.of(total));
  }
  const first = firstInstallmentDate(loan, payments, today);
  const count = Math.min(MAX_INSTALLMENTS, Math.max(1, Math.ceil(total / m)));
  const expected = new Float64Array(count);
  let rest = total;
  for (let i = 0; i < count; i++) {
    expected[i] = roundMoney(Math.min(m, rest));
    rest = roundMoney(rest - expected[i]);
  }
  return plan(first, cycleKeys(first, repeat, loanInterval(loan), count), expected);
}

const shortAt = (plan: Plan, i: number) => roundMoney(plan.expected[i] - plan.paid[i]);

function allocate(plan: Plan, ordinary: readonly Ordinary[], endDate: string | null): void {
  const move = (i: number, o: Ordinary, left: number): number => {
    const take = roundMoney(Math.min(left, shortAt(plan, i)));
    if (take <= 0) return left;
    plan.paid[i] = roundMoney(plan.paid[i] + take);
    plan.paidBy?.[i].push({ id: String(o.p.id ?? ''), date: o.d, amount: take });
    return roundMoney(left - take);
  };
  // the latest installment on or before a date, by binary search over the ordered dates
  const ownIndex = (key: number): number => {
    let lo = 0;
    let hi = plan.n - 1;
    let found = -1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      if (plan.keys[mid] <= key) { found = mid; lo = mid + 1; } else hi = mid - 1;
    }
    return found;
  };
  const endKey = endDate ? ymdKey(endDate) : null;
  // ordinary payments only ever fill installments, so the first short one only moves forward
  let firstShort = 0;
  for (const o of ordinary) {
    if (o.extra) continue;
    let left = roundMoney(o.amount);
    if (o.d && (endKey === null || o.k <= endKey)) {
      const own = ownIndex(o.k);
      if (own >= 0) left = move(own, o, left);
    }
    while (left > 0 && firstShort < plan.n) {
      if (shortAt(plan, firstShort) <= 0) { firstShort++; continue; }
      left = move(firstShort, o, left);
    }
  }
  for (const o of ordinary) {
    if (!o.extra) continue;
    let left = roundMoney(o.amount);
    for (let i = plan.n - 1; i >= 0 && left > 0; i--) left = move(i, o, left);
  }
}

export interface ScheduleOptions {
  /** false: leave out the installments and the period lists (a list of many loans shows neither) */
  detail?: boolean;
}

export function computeLoanSchedule(loan: LoanItem, payments: readonly LoanPayment[] | null | undefined, today: string = getTodayIST(), options: ScheduleOptions = {}): LoanDues {
  const detail = options.detail !== false;
  const list = payments ?? [];
  const repeat = loanRepeat(loan);
  const interval = loanInterval(loan);
  const { taken, repay: total, extra, extraPercent } = getLoanExtra(loan);
  const ordinary = ordinaryPayments(list);
  let running = 0;
  let settlingDate: string | null = null;
  for (const o of ordinary) {
    running = roundMoney(running + o.amount);
    if (!settlingDate && running >= total - CENT) settlingDate = o.d;
  }
  const paidTotal = running;
  const principalOutstanding = roundMoney(Math.max(0, total - paidTotal));

  const plan = planSchedule(loan, list, total, today, detail);
  const lastInstallmentDate = plan.n ? dateOf(plan, plan.n - 1) : null;
  const endDate = toYmd(pick(loan, 'givingDate', 'giving_date')) || lastInstallmentDate;
  allocate(plan, ordinary, endDate);
  const schedule: Installment[] = detail
    ? Array.from({ length: plan.n }, (_, i) => ({ date: dateOf(plan, i), expected: plan.expected[i], paid: plan.paid[i], paidBy: plan.paidBy![i] }))
    : [];

  let chargesTotal = 0;
  for (const c of list) {
    if (!isLoanCharge(c)) continue;
    const amount = Math.abs(num(c.amount));
    if (isDailyCharge(c)) {
      const from = toYmd(c.paidDate) || toYmd(c.forDueDate);
      if (!from) continue;
      const days = settlingDate ? Math.max(0, daysBetween(from, settlingDate)) : Math.max(0, daysBetween(from, today) + 1);
      chargesTotal += amount * days;
    } else {
      chargesTotal += amount;
    }
  }
  chargesTotal = roundMoney(chargesTotal);
  const chargesOutstanding = roundMoney(Math.max(0, chargesTotal - Math.max(0, paidTotal - total)));
  const outstanding = roundMoney(principalOutstanding + chargesOutstanding);

  const dues: LoanDues = {
    settled: false, schedule, nextDueDate: null, nextDueShortfall: 0, upcomingDueDate: null, upcomingDueShortfall: 0,
    endDate, pastEnd: false, lastInstallmentDate, missedAmount: 0, missedCount: 0, missedSince: null, missedDays: 0,
    overdueAmount: 0, overdueDays: 0, overdueCount: 0, overdueUnit: cycleUnit(repeat), dueTodayAmount: 0,
    dueTomorrowAmount: 0, upcomingAmount: 0, paidTotal, principalOutstanding, chargesTotal, chargesOutstanding,
    outstanding, missedPeriods: [], missedPeriodCount: 0, openPeriods: [], takenAmount: taken, repayAmount: total, extraAmount: extra,
    extraPercent, repeat,
  };
  if (outstanding <= 0 && (total > 0 || chargesTotal > 0)) {
    dues.settled = true;
    return dues;
  }

  // one pass over the short installments: the period lists, the first short and the sums by day
  const todayKey = ymdKey(today);
  const tomorrowKey = ymdKey(addDays(today, 1));
  let firstShort = -1;
  let upcoming = -1;
  let missedSince = -1;
  let missedCount = 0;
  let missedSum = 0;
  let todaySum = 0;
  let tomorrowSum = 0;
  for (let i = 0; i < plan.n; i++) {
    const short = shortAt(plan, i);
    if (!(short > CENT)) continue;
    if (firstShort < 0) firstShort = i;
    const key = plan.keys[i];
    const missed = Number.isFinite(key) ? key < todayKey : dateOf(plan, i) < today;
    if (detail) {
      const date = dateOf(plan, i);
      dues.openPeriods.push({ date, expected: plan.expected[i], short });
      if (missed) dues.missedPeriods.push({ date, expected: plan.expected[i], paid: plan.paid[i], short });
    }
    if (missed) {
      missedSum += short;
      missedCount += 1;
      if (missedSince < 0) missedSince = i;
      continue;
    }
    if (upcoming < 0) upcoming = i;
    if (key === todayKey) todaySum += short;
    else if (key === tomorrowKey) tomorrowSum += short;
  }
  dues.missedPeriodCount = missedCount;
  const installment = roundMoney(num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount')));
  const oneTime = repeat === 'one-time' || installment <= 0 || !hasCycle(repeat);
  dues.nextDueDate = firstShort >= 0 ? dateOf(plan, firstShort) : (!oneTime && lastInstallmentDate ? nextCycleDate(lastInstallmentDate, repeat, interval) : null);
  dues.nextDueShortfall = principalOutstanding > 0
    ? roundMoney(Math.min(firstShort >= 0 ? shortAt(plan, firstShort) : installment, principalOutstanding))
    : chargesOutstanding;

  if (endDate && today > endDate) {
    dues.pastEnd = true;
    dues.overdueAmount = outstanding;
    dues.overdueDays = daysBetween(endDate, today);
    dues.overdueCount = dues.overdueDays;
    dues.overdueUnit = 'day';
    return dues;
  }
  dues.upcomingDueDate = upcoming >= 0 ? dateOf(plan, upcoming) : null;
  dues.upcomingDueShortfall = upcoming >= 0 ? shortAt(plan, upcoming) : 0;

  let rest = principalOutstanding;
  dues.missedAmount = roundMoney(Math.min(missedSum, rest));
  rest = roundMoney(rest - dues.missedAmount);
  dues.dueTodayAmount = roundMoney(Math.min(todaySum, rest));
  rest = roundMoney(rest - dues.dueTodayAmount);
  dues.dueTomorrowAmount = roundMoney(Math.min(tomorrowSum, rest));
  rest = roundMoney(rest - dues.dueTomorrowAmount);
  dues.upcomingAmount = rest;
  const since = missedSince >= 0 ? dateOf(plan, missedSince) : '';
  if (dues.missedAmount > 0 && since) {
    dues.missedCount = missedCount;
    dues.missedSince = since;
    dues.missedDays = daysBetween(dues.missedSince, today);
    dues.overdueCount = dues.missedCount;
  }
  return dues;
}

export type DueKind = 'settled' | 'overdue' | 'missed' | 'dueToday' | 'dueTomorrow' | 'upcoming';

export function getLoanDueStatus(dues: LoanDues | null | undefined): { kind: DueKind; label: string; since: string | null } {
  if (!dues || dues.settled) return { kind: 'settled', label: '', since: null };
  if (dues.pastEnd && dues.overdueAmount > 0) return { kind: 'overdue', label: countText(dues.overdueDays, 'day'), since: dues.endDate };
  if (dues.missedAmount > 0) {
    const unit = cycleUnit(dues.repeat);
    const days = unit === 'day' ? '' : ` (${countText(dues.missedDays, 'day')})`;
    return { kind: 'missed', label: `${countText(dues.missedCount, unit)}${days}`, since: dues.missedSince };
  }
  if (dues.dueTodayAmount > 0) return { kind: 'dueToday', label: '', since: null };
  if (dues.dueTomorrowAmount > 0) return { kind: 'dueTomorrow', label: '', since: null };
  return { kind: 'upcoming', label: '', since: null };
}

export function getLoanNextDue(dues: LoanDues | null | undefined, today: string = getTodayIST()): { date: string | null; when: string; kind: DueKind } {
  if (!dues || dues.settled) return { date: null, when: 'Settled', kind: 'settled' };
  if (dues.pastEnd) return { date: dues.endDate, when: `Ended · overdue ${countText(dues.overdueDays, 'day')}`, kind: 'overdue' };
  const date = dues.upcomingDueDate ?? dues.nextDueDate;
  if (!date) return { date: null, when: '', kind: 'upcoming' };
  const n = daysBetween(today, date);
  if (n < 0) return { date, when: 'Oldest missed day', kind: 'missed' };
  if (n === 0) return { date, when: 'Due today', kind: 'dueToday' };
  if (n === 1) return { date, when: 'Due tomorrow', kind: 'dueTomorrow' };
  return { date, when: `In ${n} days`, kind: 'upcoming' };
}

/** The loan with its next due date taken from its dues (one-time and settled loans stay as they are). */
export function advanceLoanNextDue<T extends LoanItem>(loan: T, payments: readonly LoanPayment[], today: string = getTodayIST()): T {
  if (loanRepeat(loan) === 'one-time') return loan;
  const dues = computeLoanSchedule(loan, payments, today);
  if (dues.settled || !dues.nextDueDate) return loan;
  return { ...loan, nextDueDate: dues.nextDueDate, nextDueShortfall: dues.nextDueShortfall };
}

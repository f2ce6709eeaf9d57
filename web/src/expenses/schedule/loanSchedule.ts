// The installment schedule of a loan and what its payments and charges leave owed. Pure: the
// screens, reminders and reports all read a loan's state from here.
import { roundMoney, num } from '../../sales/money';
import { getTodayIST } from '../../core/utils';
import {
  addDays, cycleIndex, cycleKeys, cycleUnit, type CycleIndex, daysBetween, firstDueFrom, hasCycle, keyToYmd, nextCycleDate, toYmd, ymdKey,
} from './cycleDates';
import { isDailyCharge, isLoanCharge, paymentDate, paymentIsExtra, type LoanPayment } from './paymentTags';

export const MAX_INSTALLMENTS = 4000;

/** Whole installments of `m` a total needs, counted in paise: 4778.55 in 318.57s is 15, not the 16 that 15.000000000000002 rounds up to. */
export function installmentsFor(total: number, m: number): number {
  const per = Math.round(m * 100);
  if (per <= 0) return MAX_INSTALLMENTS;
  return Math.min(MAX_INSTALLMENTS, Math.ceil(Math.round(total * 100) / per));
}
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


interface Ordinary { p: LoanPayment; d: string; k: number; amount: number; extra: boolean }
/** A loan's payments sorted out once: the ordinary ones in date order, the charges, and the earliest due date they name. */
interface Sorted { ordinary: Ordinary[]; charges: LoanPayment[]; earliestDue: string }

function sortPayments(payments: readonly LoanPayment[]): Sorted {
  const out: (Ordinary & { i: number })[] = [];
  const charges: LoanPayment[] = [];
  let earliestDue = '';
  const consider = (v: unknown) => {
    if (v === undefined || v === null || v === '') return;
    const d = toYmd(v);
    if (d && (!earliestDue || d < earliestDue)) earliestDue = d;
  };
  for (let i = 0; i < payments.length; i++) {
    const p = payments[i];
    // most modes ("Cash", "UPI") are told apart from "charge…" by their first letter
    const mode = p.mode;
    if ((typeof mode !== 'string' || (mode.charCodeAt(0) | 32) === 99) && isLoanCharge(p)) { charges.push(p); continue; }
    consider(p.previousDueDate);
    consider(p.forDueDate);
    const amount = num(p.amount);
    if (!(amount > 0)) continue;
    // a plain year-month-day paid date is its own date; anything else goes through the full reading
    const paid = p.paidDate;
    let k = typeof paid === 'string' && paid.length === 10 ? ymdKey(paid) : Number.NaN;
    let d = paid as string;
    if (Number.isNaN(k)) {
      d = paymentDate(p);
      k = ymdKey(d);
    }
    out.push({ p, d, k, amount, extra: paymentIsExtra(p), i });
  }
  // payments are mostly kept in date order already
  for (let i = 1; i < out.length; i++) {
    if (out[i - 1].d > out[i].d) {
      out.sort((a, b) => (a.d < b.d ? -1 : a.d > b.d ? 1 : a.i - b.i));
      break;
    }
  }
  return { ordinary: out, charges, earliestDue };
}

function firstInstallmentDate(loan: LoanItem, earliestDue: string, today: string): string {
  const start = toYmd(pick(loan, 'takenDate', 'taken_date'));
  const next = toYmd(pick(loan, 'nextDueDate', 'next_due_date'));
  const earliest = next && (!earliestDue || next < earliestDue) ? next : earliestDue || next;
  const repeat = loanRepeat(loan);
  if (start) return earliest && earliest > start ? earliest : firstDueFrom(start, repeat, loanInterval(loan));
  return earliest || today;
}

/**
 * The installments as parallel arrays of what each expects and what it got, with the ordering numbers of
 * their dates: all of them for a loan shown in full, worked out one at a time for the list.
 */
// every installment expects `per` but the last, which expects `last`; what each got is filled in as payments are placed
interface Plan { n: number; dates: CycleIndex; per: number; last: number; paid: number[]; first: string; paidBy: Installment['paidBy'][] | null }

const expectedAt = (plan: Plan, i: number) => (i === plan.n - 1 ? plan.last : plan.per);

const dateOf = (plan: Plan, i: number) => {
  const key = plan.dates.keyAt(i);
  return Number.isFinite(key) ? keyToYmd(key) : plan.first;
};

/** Every date made at once, looked up by binary search. */
function keyedDates(keys: Float64Array, increasing: boolean): CycleIndex {
  return {
    keyAt: (i) => keys[i], increasing,
    lastOnOrBefore: (key) => {
      let lo = 0;
      let hi = keys.length - 1;
      let found = -1;
      while (lo <= hi) {
        const mid = (lo + hi) >> 1;
        if (keys[mid] <= key) { found = mid; lo = mid + 1; } else hi = mid - 1;
      }
      return found;
    },
  };
}

function planSchedule(loan: LoanItem, earliestDue: string, total: number, today: string, detail: boolean): Plan {
  const repeat = loanRepeat(loan);
  const m = roundMoney(num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount')));
  const plan = (first: string, dates: CycleIndex, n: number, per: number, last: number): Plan => ({
    n, dates, per, last, paid: new Array<number>(n).fill(0), first, paidBy: detail ? Array.from({ length: n }, () => []) : null,
  });
  if (repeat === 'one-time' || m <= 0 || !hasCycle(repeat)) {
    const date = toYmd(pick(loan, 'nextDueDate', 'next_due_date')) || toYmd(pick(loan, 'givingDate', 'giving_date'))
      || toYmd(pick(loan, 'takenDate', 'taken_date')) || today;
    return plan(date, keyedDates(Float64Array.of(ymdKey(date)), false), 1, total, total);
  }
  const first = firstInstallmentDate(loan, earliestDue, today);
  const count = Math.max(1, installmentsFor(total, m));
  // every installment but the last is the full amount (count is the whole installments the total needs)
  const last = roundMoney(Math.min(m, total - (count - 1) * m));
  const interval = loanInterval(loan);
  const dates = detail ? keyedDates(cycleKeys(first, repeat, interval, count), cycleIndex(first, repeat, interval, count).increasing) : cycleIndex(first, repeat, interval, count);
  return plan(first, dates, count, m, last);
}

const shortAt = (plan: Plan, i: number) => roundMoney(expectedAt(plan, i) - plan.paid[i]);

/** Fills the installments; answers an index before which every installment is paid in full. */
function allocate(plan: Plan, ordinary: readonly Ordinary[], endDate: string | null): number {
  const move = (i: number, o: Ordinary, left: number): number => {
    const take = roundMoney(Math.min(left, shortAt(plan, i)));
    if (take <= 0) return left;
    plan.paid[i] = roundMoney(plan.paid[i] + take);
    plan.paidBy?.[i].push({ id: String(o.p.id ?? ''), date: o.d, amount: take });
    return roundMoney(left - take);
  };
  const endKey = endDate ? ymdKey(endDate) : null;
  // ordinary payments only ever fill installments, so the first short one only moves forward
  let firstShort = 0;
  for (const o of ordinary) {
    if (o.extra) continue;
    let left = roundMoney(o.amount);
    if (o.d && (endKey === null || o.k <= endKey)) {
      const own = plan.dates.lastOnOrBefore(o.k);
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
  return firstShort;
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
  const { ordinary, charges, earliestDue } = sortPayments(list);
  let running = 0;
  let settlingDate: string | null = null;
  for (const o of ordinary) {
    running = roundMoney(running + o.amount);
    if (!settlingDate && running >= total - CENT) settlingDate = o.d;
  }
  const paidTotal = running;
  const principalOutstanding = roundMoney(Math.max(0, total - paidTotal));

  const plan = planSchedule(loan, earliestDue, total, today, detail);
  const lastInstallmentDate = plan.n ? dateOf(plan, plan.n - 1) : null;
  const endDate = toYmd(pick(loan, 'givingDate', 'giving_date')) || lastInstallmentDate;
  const paidUpTo = allocate(plan, ordinary, endDate);
  const schedule: Installment[] = detail
    ? Array.from({ length: plan.n }, (_, i) => ({ date: dateOf(plan, i), expected: expectedAt(plan, i), paid: plan.paid[i], paidBy: plan.paidBy![i] }))
    : [];

  let chargesTotal = 0;
  for (const c of charges) {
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
  // with dates in order, today's and tomorrow's installments are found once rather than compared one by one
  const { dates } = plan;
  const atOrBefore = (key: number) => {
    const i = dates.lastOnOrBefore(key);
    return i >= 0 && dates.keyAt(i) === key ? i : -1;
  };
  const todayAt = dates.increasing ? atOrBefore(todayKey) : -1;
  const tomorrowAt = dates.increasing ? atOrBefore(tomorrowKey) : -1;
  const missedEnd = dates.increasing ? (todayAt >= 0 ? todayAt : dates.lastOnOrBefore(todayKey) + 1) : -1;
  for (let i = paidUpTo; i < plan.n; i++) {
    const short = shortAt(plan, i);
    if (!(short > CENT)) continue;
    if (firstShort < 0) firstShort = i;
    let missed: boolean;
    let key = Number.NaN;
    if (dates.increasing) missed = i < missedEnd;
    else {
      key = dates.keyAt(i);
      missed = Number.isFinite(key) ? key < todayKey : dateOf(plan, i) < today;
    }
    if (detail) {
      const date = dateOf(plan, i);
      dues.openPeriods.push({ date, expected: expectedAt(plan, i), short });
      if (missed) dues.missedPeriods.push({ date, expected: expectedAt(plan, i), paid: plan.paid[i], short });
    }
    if (missed) {
      missedSum += short;
      missedCount += 1;
      if (missedSince < 0) missedSince = i;
      continue;
    }
    if (upcoming < 0) upcoming = i;
    if (dates.increasing ? i === todayAt : key === todayKey) todaySum += short;
    else if (dates.increasing ? i === tomorrowAt : key === tomorrowKey) tomorrowSum += short;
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

/**
 * How late a loan is: past its end by `count` days, or `count` installments of `unit` missed
 * (with `days` since the oldest when the unit is longer than a day). The screens word it.
 */
export interface DueStatus { kind: DueKind; since: string | null; count: number; unit: string; days: number | null }

export function getLoanDueStatus(dues: LoanDues | null | undefined): DueStatus {
  const plain = (kind: DueKind): DueStatus => ({ kind, since: null, count: 0, unit: '', days: null });
  if (!dues || dues.settled) return plain('settled');
  if (dues.pastEnd && dues.overdueAmount > 0) return { kind: 'overdue', since: dues.endDate, count: dues.overdueDays, unit: 'day', days: null };
  if (dues.missedAmount > 0) {
    const unit = cycleUnit(dues.repeat);
    return { kind: 'missed', since: dues.missedSince, count: dues.missedCount, unit, days: unit === 'day' ? null : dues.missedDays };
  }
  if (dues.dueTodayAmount > 0) return plain('dueToday');
  if (dues.dueTomorrowAmount > 0) return plain('dueTomorrow');
  return plain('upcoming');
}

/** The date to show as next due and how it stands: `days` past the end when overdue, else days from today. */
export interface NextDue { date: string | null; kind: DueKind; days: number }

export function getLoanNextDue(dues: LoanDues | null | undefined, today: string = getTodayIST()): NextDue {
  if (!dues || dues.settled) return { date: null, kind: 'settled', days: 0 };
  if (dues.pastEnd) return { date: dues.endDate, kind: 'overdue', days: dues.overdueDays };
  const date = dues.upcomingDueDate ?? dues.nextDueDate;
  if (!date) return { date: null, kind: 'upcoming', days: 0 };
  const n = daysBetween(today, date);
  const kind: DueKind = n < 0 ? 'missed' : n === 0 ? 'dueToday' : n === 1 ? 'dueTomorrow' : 'upcoming';
  return { date, kind, days: n };
}

/** The loan with its next due date taken from its dues (one-time and settled loans stay as they are). */
export function advanceLoanNextDue<T extends LoanItem>(loan: T, payments: readonly LoanPayment[], today: string = getTodayIST()): T {
  if (loanRepeat(loan) === 'one-time') return loan;
  const dues = computeLoanSchedule(loan, payments, today);
  if (dues.settled || !dues.nextDueDate) return loan;
  return { ...loan, nextDueDate: dues.nextDueDate, nextDueShortfall: dues.nextDueShortfall };
}

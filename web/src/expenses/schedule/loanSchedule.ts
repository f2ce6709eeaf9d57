// The installment schedule of a loan and what its payments and charges leave owed. Pure: the
// screens, reminders and reports all read a loan's state from here.
import { roundMoney, num } from '../../sales/money';
import { getTodayIST } from '../../core/utils';
import {
  addDays, countText, cycleSeries, cycleUnit, daysBetween, firstDueFrom, hasCycle, nextCycleDate, toYmd,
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

function ordinaryPayments(payments: readonly LoanPayment[]): LoanPayment[] {
  return payments
    .filter((p) => !isLoanCharge(p) && num(p.amount) > 0)
    .map((p, i) => ({ p, i, d: paymentDate(p) }))
    .sort((a, b) => (a.d < b.d ? -1 : a.d > b.d ? 1 : a.i - b.i))
    .map((x) => x.p);
}

function firstInstallmentDate(loan: LoanItem, payments: readonly LoanPayment[], today: string): string {
  const start = toYmd(pick(loan, 'takenDate', 'taken_date'));
  const candidates = [toYmd(pick(loan, 'nextDueDate', 'next_due_date'))];
  for (const p of payments) {
    if (isLoanCharge(p)) continue;
    candidates.push(toYmd(p.previousDueDate), toYmd(p.forDueDate));
  }
  const earliest = candidates.filter(Boolean).sort()[0] ?? '';
  const repeat = loanRepeat(loan);
  if (start) return earliest && earliest > start ? earliest : firstDueFrom(start, repeat, loanInterval(loan));
  return earliest || today;
}

function buildSchedule(loan: LoanItem, payments: readonly LoanPayment[], total: number, today: string): Installment[] {
  const repeat = loanRepeat(loan);
  const m = roundMoney(num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount')));
  if (repeat === 'one-time' || m <= 0 || !hasCycle(repeat)) {
    const date = toYmd(pick(loan, 'nextDueDate', 'next_due_date')) || toYmd(pick(loan, 'givingDate', 'giving_date'))
      || toYmd(pick(loan, 'takenDate', 'taken_date')) || today;
    return [{ date, expected: total, paid: 0, paidBy: [] }];
  }
  const first = firstInstallmentDate(loan, payments, today);
  const interval = loanInterval(loan);
  const count = Math.min(MAX_INSTALLMENTS, Math.max(1, Math.ceil(total / m)));
  const dates = cycleSeries(first, repeat, interval, count);
  const list: Installment[] = new Array(count);
  let rest = total;
  for (let i = 0; i < count; i++) {
    const expected = roundMoney(Math.min(m, rest));
    rest = roundMoney(rest - expected);
    list[i] = { date: dates[i], expected, paid: 0, paidBy: [] };
  }
  return list;
}

const shortOf = (x: Installment) => roundMoney(x.expected - x.paid);

function allocate(schedule: Installment[], ordinary: LoanPayment[], endDate: string | null): void {
  const move = (inst: Installment, p: LoanPayment, paid: string, left: number): number => {
    const take = roundMoney(Math.min(left, shortOf(inst)));
    if (take <= 0) return left;
    inst.paid = roundMoney(inst.paid + take);
    inst.paidBy.push({ id: String(p.id ?? ''), date: paid, amount: take });
    return roundMoney(left - take);
  };
  // the latest installment on or before a date, by binary search over the ordered dates
  const ownIndex = (date: string): number => {
    let lo = 0;
    let hi = schedule.length - 1;
    let found = -1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      if (schedule[mid].date <= date) { found = mid; lo = mid + 1; } else hi = mid - 1;
    }
    return found;
  };
  // ordinary payments only ever fill installments, so the first short one only moves forward
  let firstShort = 0;
  for (const p of ordinary) {
    if (paymentIsExtra(p)) continue;
    let left = roundMoney(num(p.amount));
    const paid = paymentDate(p);
    if (paid && (!endDate || paid <= endDate)) {
      const own = ownIndex(paid);
      if (own >= 0) left = move(schedule[own], p, paid, left);
    }
    while (left > 0 && firstShort < schedule.length) {
      if (shortOf(schedule[firstShort]) <= 0) { firstShort++; continue; }
      left = move(schedule[firstShort], p, paid, left);
    }
  }
  for (const p of ordinary) {
    if (!paymentIsExtra(p)) continue;
    let left = roundMoney(num(p.amount));
    const paid = paymentDate(p);
    for (let i = schedule.length - 1; i >= 0 && left > 0; i--) left = move(schedule[i], p, paid, left);
  }
}

export function computeLoanSchedule(loan: LoanItem, payments: readonly LoanPayment[] | null | undefined, today: string = getTodayIST()): LoanDues {
  const list = payments ?? [];
  const repeat = loanRepeat(loan);
  const interval = loanInterval(loan);
  const { taken, repay: total, extra, extraPercent } = getLoanExtra(loan);
  const ordinary = ordinaryPayments(list);
  let running = 0;
  let settlingDate: string | null = null;
  for (const p of ordinary) {
    running = roundMoney(running + num(p.amount));
    if (!settlingDate && running >= total - CENT) settlingDate = paymentDate(p);
  }
  const paidTotal = running;
  const principalOutstanding = roundMoney(Math.max(0, total - paidTotal));

  const schedule = buildSchedule(loan, list, total, today);
  const lastInstallmentDate = schedule.length ? schedule[schedule.length - 1].date : null;
  const endDate = toYmd(pick(loan, 'givingDate', 'giving_date')) || lastInstallmentDate;
  allocate(schedule, ordinary, endDate);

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
    outstanding, missedPeriods: [], openPeriods: [], takenAmount: taken, repayAmount: total, extraAmount: extra,
    extraPercent, repeat,
  };
  if (outstanding <= 0 && (total > 0 || chargesTotal > 0)) {
    dues.settled = true;
    return dues;
  }

  const shortList = schedule.filter((x) => shortOf(x) > CENT);
  dues.openPeriods = shortList.map((x) => ({ date: x.date, expected: x.expected, short: shortOf(x) }));
  dues.missedPeriods = shortList.filter((x) => x.date < today).map((x) => ({ date: x.date, expected: x.expected, paid: x.paid, short: shortOf(x) }));
  const firstShort = shortList[0];
  const installment = roundMoney(num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount')));
  const oneTime = repeat === 'one-time' || installment <= 0 || !hasCycle(repeat);
  dues.nextDueDate = firstShort?.date ?? (!oneTime && lastInstallmentDate ? nextCycleDate(lastInstallmentDate, repeat, interval) : null);
  dues.nextDueShortfall = principalOutstanding > 0
    ? roundMoney(Math.min(firstShort ? shortOf(firstShort) : installment, principalOutstanding))
    : chargesOutstanding;
  const upcoming = shortList.find((x) => x.date >= today);

  if (endDate && today > endDate) {
    dues.pastEnd = true;
    dues.overdueAmount = outstanding;
    dues.overdueDays = daysBetween(endDate, today);
    dues.overdueCount = dues.overdueDays;
    dues.overdueUnit = 'day';
    return dues;
  }
  dues.upcomingDueDate = upcoming?.date ?? null;
  dues.upcomingDueShortfall = upcoming ? shortOf(upcoming) : 0;

  const tomorrow = addDays(today, 1);
  let missedSum = 0;
  let todaySum = 0;
  let tomorrowSum = 0;
  for (const x of shortList) {
    if (x.date < today) {
      missedSum += shortOf(x);
      dues.missedCount += 1;
      dues.missedSince ??= x.date;
    } else if (x.date === today) todaySum += shortOf(x);
    else if (x.date === tomorrow) tomorrowSum += shortOf(x);
  }
  let rest = principalOutstanding;
  dues.missedAmount = roundMoney(Math.min(missedSum, rest));
  rest = roundMoney(rest - dues.missedAmount);
  dues.dueTodayAmount = roundMoney(Math.min(todaySum, rest));
  rest = roundMoney(rest - dues.dueTodayAmount);
  dues.dueTomorrowAmount = roundMoney(Math.min(tomorrowSum, rest));
  rest = roundMoney(rest - dues.dueTomorrowAmount);
  dues.upcomingAmount = rest;
  if (dues.missedAmount > 0 && dues.missedSince) {
    dues.missedDays = daysBetween(dues.missedSince, today);
    dues.overdueCount = dues.missedCount;
  } else {
    dues.missedCount = 0;
    dues.missedSince = null;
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

// What a daily worker's payout covers: the shifts still unpaid up to a date, the gross earned with the
// optional pay for absences and holidays, and the shifts, label and notes the payout is recorded with.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import {
  computeDailyWage, formatLongDateIN, getDailyWageDue, summarizeAttendance, summarizePayouts, type DailyWageDue,
} from './payroll';

type Row = Record<string, any>;

export type DailyMode = 'today' | 'full';

export interface DailyPayoutOptions {
  mode: DailyMode; date: string; month: string; company?: string | null; settings?: Row | null;
  payAbsent?: boolean; payHolidays?: boolean; todayOnly?: boolean;
}

export interface DailyPayoutPlan {
  due: DailyWageDue; earnedGross: number; settledGross: number; remainingGross: number; prefill: number;
  absentDays: number; holidayDays: number; dates: string[]; label: string; notes: string;
}

const span = (dates: string[]) => `${formatLongDateIN(dates[0])} – ${formatLongDateIN(dates[dates.length - 1])}`;

export function planDailyPayout(member: Row, data: { attendance: Row[]; payouts: Row[] }, o: DailyPayoutOptions): DailyPayoutPlan {
  const due = getDailyWageDue(member, data.attendance, data.payouts, o.date, o.company, o.settings ?? undefined);
  const summary = summarizeAttendance(data.attendance, member, o.month, o.company, o.settings ?? undefined);
  const wage = computeDailyWage(member, summary, !!o.payHolidays, !!o.payAbsent);
  const toggled = !!(o.payAbsent || o.payHolidays);
  const todayEarned = due.todayStatus.earnedToday;
  const passed = due.daysCount > 0 ? due.totalDueGross : todayEarned;
  let earnedGross: number;
  if (toggled) earnedGross = wage.grossEarned;
  else if (due.daysCount > 0) earnedGross = o.todayOnly ? todayEarned : due.totalDueGross;
  else earnedGross = o.mode === 'today' ? passed : wage.grossEarned;
  // paying the due days counts nothing as paid before: those shifts are unpaid by definition
  const settledGross = o.mode === 'today' ? 0 : summarizePayouts(data.payouts, member, o.month, earnedGross, o.company, o.settings ?? undefined).totalGrossSettled;
  const remainingGross = Math.max(0, earnedGross - settledGross);
  let prefill: number;
  if (toggled) prefill = remainingGross > 0 ? remainingGross : settledGross > 0 ? 0 : earnedGross;
  else if (due.daysCount > 1) prefill = o.todayOnly ? todayEarned : due.totalDueGross;
  else if (o.mode === 'today') prefill = o.todayOnly ? todayEarned : passed;
  else prefill = remainingGross > 0 ? remainingGross : settledGross > 0 ? 0 : earnedGross;

  let dates: string[];
  if (o.todayOnly) dates = [o.date];
  else dates = due.unpaidDays.map((d) => d.date);
  const one = dates.length === 1 ? formatLongDateIN(dates[0]) : formatLongDateIN(o.date);
  const label = dates.length > 1 ? `Daily Wage (${dates.length} Days: ${span(dates)})` : `Daily Wage for ${one}`;
  const notes = dates.length > 1 ? `Daily wage for ${dates.length} shifts (${span(dates)})` : `Daily wage for ${one}`;
  return {
    due, earnedGross, settledGross, remainingGross, prefill, absentDays: summary.absent, holidayDays: summary.holiday, dates, label, notes,
  };
}

/** The salary tab's line of a daily worker: the due days less the open advance, and what to offer. */
export function dailyDueSummary(due: DailyWageDue, outstanding: number): {
  dueAfterLoan: number; state: 'todayDue' | 'due' | 'todayPaid' | 'noShift'; button: 'dueWage' | 'today' | 'dueOne' | null;
} {
  const dueAfterLoan = due.totalDueGross - Math.min(outstanding, due.totalDueGross);
  const today = due.todayStatus;
  const state = today.netDueToday > 0 ? 'todayDue' : due.daysCount > 0 ? 'due' : today.isPaidToday ? 'todayPaid' : 'noShift';
  let button: 'dueWage' | 'today' | 'dueOne' | null = null;
  if (due.daysCount > 1) button = 'dueWage';
  else if (due.daysCount === 1) button = due.unpaidDays[0].isToday ? 'today' : 'dueOne';
  return { dueAfterLoan, state, button };
}

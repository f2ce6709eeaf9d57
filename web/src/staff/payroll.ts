// Payroll figures from the rows a screen already read: a month's attendance summary with the days
// counted absent automatically, the suggested salary, daily wages and the shifts still unpaid,
// advance balances and the month's payouts. Pure; dates are India-time texts, amounts rupees.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { getDateInIST, getTodayIST } from '../core/utils';
import { getCompanies, isDefaultCompanyId, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';

type Row = Record<string, any>;
type Settings = CompanySettingsSource | null | undefined;
export type MemberRef = Row | string | null | undefined;

/** Halves go up: round(2.5) = 3, round(-2.5) = -2. */
export const roundRupee = (x: number): number => Math.floor(x + 0.5);
const num = (v: unknown): number => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
const text = (v: unknown): string => (v === null || v === undefined ? '' : String(v).trim());
const lower = (v: unknown): string => text(v).toLowerCase();

// ---- identity and company scope ----

export function staffIdentity(member: MemberRef, extraId?: string | null): Set<string> {
  const ids = new Set<string>();
  if (typeof member === 'string') ids.add(member);
  else if (member) for (const v of [member.id, member.pos_user_id, member.posUserId]) if (text(v)) ids.add(text(v));
  if (text(extraId)) ids.add(text(extraId));
  return ids;
}

const rowStaff = (row: Row): string => text(row?.staff_id ?? row?.staffId);
const rowCompany = (row: Row): string => text(row?.company_id ?? row?.companyId);
const isShared = (company: string): boolean => company === 'both' || company === 'all';

/** Whether a row counts for the chosen company (none or "all" = every row). */
export function inCompanyScope(row: Row, company: string | null | undefined, settings?: Settings): boolean {
  const wanted = text(company);
  if (!wanted || wanted === 'all') return true;
  const own = rowCompany(row);
  if (isShared(own)) return true;
  if (!own) return isDefaultCompanyId(wanted, settings);
  return matchesCompanyScope(own, wanted, settings);
}

// ---- dates ----

const pad2 = (n: number) => String(n).padStart(2, '0');
function daysInMonth(month: string): number {
  const [y, m] = month.split('-').map(Number);
  return new Date(Date.UTC(y, m, 0)).getUTCDate();
}
/** Sunday by the calendar date itself, whatever the device's zone. */
export function isSunday(ymd: string): boolean {
  const [y, m, d] = ymd.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d)).getUTCDay() === 0;
}
const isMonth = (m: unknown): m is string => typeof m === 'string' && /^\d{4}-\d{2}$/.test(m);

// ---- attendance summary ----

export interface AttendanceSummary {
  present: number; halfDay: number; halfDayFullPay: number; halfDayUnpaid: number; absent: number; markedAbsent: number;
  autoAbsentDays: number; autoAbsentDates: string[]; holiday: number; unpaidHoliday: number; pending: number;
  totalMarked: number; otherCompaniesDays: number; isMidMonthTransfer: boolean;
}

export const emptySummary = (): AttendanceSummary => ({
  present: 0, halfDay: 0, halfDayFullPay: 0, halfDayUnpaid: 0, absent: 0, markedAbsent: 0, autoAbsentDays: 0,
  autoAbsentDates: [], holiday: 0, unpaidHoliday: 0, pending: 0, totalMarked: 0, otherCompaniesDays: 0, isMidMonthTransfer: false,
});

/** How a half day is paid: 1 (full), 0 (unpaid) or 0.5. */
export function halfDayShare(row: Row): 1 | 0 | 0.5 {
  const pay = lower(row?.pay_type ?? row?.payType);
  return pay === 'full' ? 1 : pay === 'unpaid' ? 0 : 0.5;
}

export function summarizeAttendance(
  rows: Row[] | null | undefined, member: MemberRef, month: string, company?: string | null, settings?: Settings,
  extraId?: string | null, memberRecord?: Row | null, today = getTodayIST(),
): AttendanceSummary {
  const out = emptySummary();
  if (!Array.isArray(rows) || !member || !isMonth(month)) return out;
  const ids = staffIdentity(member, extraId);
  const monthRows = rows.filter((r) => r && ids.has(rowStaff(r)) && text(r.date).startsWith(month));
  const scoped = monthRows.filter((r) => inCompanyScope(r, company, settings));
  const wanted = text(company);
  if (wanted && wanted !== 'all') {
    out.otherCompaniesDays = monthRows.filter((r) => {
      const c = rowCompany(r);
      return c && !isShared(c) && !matchesCompanyScope(c, wanted, settings);
    }).length;
  }
  for (const r of scoped) {
    switch (lower(r.status)) {
      case 'present': out.present += 1; break;
      case 'half_day': {
        const share = halfDayShare(r);
        if (share === 1) out.halfDayFullPay += 1;
        else if (share === 0) out.halfDayUnpaid += 1;
        else out.halfDay += 1;
        break;
      }
      case 'absent': out.markedAbsent += 1; break;
      case 'holiday': out.holiday += 1; break;
      case 'unpaid_holiday': out.unpaidHoliday += 1; break;
      case 'pending': out.pending += 1; break;
      default: break;
    }
  }
  out.totalMarked = scoped.length;

  const record = memberRecord ?? (typeof member === 'object' ? member : null);
  // created_at is a UTC time: the member joined on its India date
  let start = text(record?.joining_date).slice(0, 10) || (text(record?.created_at) ? getDateInIST(record?.created_at) || text(record?.created_at).slice(0, 10) : '');
  for (const r of monthRows) if (text(r.date) && (!start || text(r.date).slice(0, 10) < start)) start = text(r.date).slice(0, 10);

  const thisMonth = today.slice(0, 7);
  let lastDay = 0;
  if (month < thisMonth) lastDay = daysInMonth(month);
  else if (month === thisMonth) lastDay = Number(today.slice(8, 10)) - 1;
  const marked = new Set(scoped.map((r) => text(r.date).slice(0, 10)));
  for (let d = 1; d <= lastDay; d += 1) {
    const ymd = `${month}-${pad2(d)}`;
    if ((start && ymd < start) || marked.has(ymd) || isSunday(ymd)) continue;
    out.autoAbsentDates.push(ymd);
  }
  out.autoAbsentDays = out.autoAbsentDates.length;
  out.absent = out.markedAbsent + out.autoAbsentDays;
  out.isMidMonthTransfer = out.otherCompaniesDays > 0;
  return out;
}

// ---- salary ----

export interface SalaryBreakdown {
  salaryType: 'daily' | 'monthly'; baseSalary: number; totalBaseSalary: number; splitCount: number; isSharedStaff: boolean;
  isMidMonthTransfer: boolean; workingDays: number; deductAbsent: boolean; presentDays: number; halfDays: number;
  halfDayFullPay: number; halfDayUnpaid: number; absentDays: number; holidayDays: number; unpaidHolidayDays: number;
  otherCompaniesDays: number; effectivePresentDays: number; effectiveAbsentDays: number; absentDeduction: number;
  dailyRate: number; suggestedSalary: number;
}

export const workingDaysOf = (member: Row | null | undefined): number => (num(member?.working_days) > 0 ? num(member?.working_days) : 26);
export const isDailyWorker = (member: Row | null | undefined): boolean => lower(member?.salary_type) === 'daily';

export function salarySplitCount(member: Row | null | undefined, settings?: Settings): number {
  const assigned = Array.isArray(member?.assigned_companies) ? member.assigned_companies : [];
  if (assigned.length > 1) return assigned.length;
  if (isShared(lower(member?.company_id))) {
    const n = getCompanies(settings).length;
    return n > 1 ? n : 2;
  }
  return 1;
}

export function computeSalary(member: Row | null | undefined, summary?: Partial<AttendanceSummary> & Row | null, settings?: Settings): SalaryBreakdown {
  const m = member ?? {};
  const s: Row = summary ?? m;
  const daily = isDailyWorker(m);
  const monthly = num(m.monthly_salary);
  const deductAbsent = (s.deductAbsent ?? s.deduct_absent ?? m.deduct_absent) !== false;
  const split = salarySplitCount(m, settings);
  const base = split > 1 ? roundRupee(monthly / split) : monthly;
  const W = workingDaysOf(m);
  const present = num(s.present); const half = num(s.halfDay); const halfFull = num(s.halfDayFullPay);
  const halfUnpaid = num(s.halfDayUnpaid); const absent = num(s.absent); const holiday = num(s.holiday);
  const unpaidHoliday = num(s.unpaidHoliday); const other = num(s.otherCompaniesDays);
  const effPresent = present + halfFull + 0.5 * half;
  const effAbsent = absent + unpaidHoliday + halfUnpaid + 0.5 * half;
  const R = daily ? num(m.daily_rate) : base / W;
  const transfer = !!s.isMidMonthTransfer || other > 0;
  let S: number;
  let A = 0;
  if (daily) S = roundRupee(effPresent * R);
  else if (transfer) {
    S = roundRupee(effPresent * R);
    A = roundRupee(effAbsent * R);
  } else if (deductAbsent) {
    A = roundRupee(effAbsent * R);
    S = Math.max(0, roundRupee(base - A));
  } else S = base;
  return {
    salaryType: daily ? 'daily' : 'monthly', baseSalary: daily ? R * W : base, totalBaseSalary: monthly, splitCount: split,
    isSharedStaff: split > 1, isMidMonthTransfer: transfer, workingDays: W, deductAbsent, presentDays: present, halfDays: half,
    halfDayFullPay: halfFull, halfDayUnpaid: halfUnpaid, absentDays: absent, holidayDays: holiday, unpaidHolidayDays: unpaidHoliday,
    otherCompaniesDays: other, effectivePresentDays: effPresent, effectiveAbsentDays: effAbsent, absentDeduction: A,
    dailyRate: Math.round(R * 100) / 100, suggestedSalary: Math.max(0, S),
  };
}

export interface DailyWageBreakdown {
  dailyRate: number; presentDays: number; halfDays: number; halfDayFullPay: number; holidayDays: number; absentDays: number;
  paidAbsentDays: number; payAbsentDaily: boolean; effectiveDays: number; grossEarned: number;
}

export function computeDailyWage(member: Row | null | undefined, summary: Partial<AttendanceSummary> | null | undefined, payHolidays = false, payAbsent = false): DailyWageBreakdown {
  const rate = num(member?.daily_rate);
  const s = summary ?? {};
  const holidays = payHolidays ? num(s.holiday) : 0;
  const absent = payAbsent ? num(s.absent) : 0;
  const days = num(s.present) + num(s.halfDayFullPay) + 0.5 * num(s.halfDay) + holidays + absent;
  return {
    dailyRate: rate, presentDays: num(s.present), halfDays: num(s.halfDay), halfDayFullPay: num(s.halfDayFullPay),
    holidayDays: holidays, absentDays: num(s.absent), paidAbsentDays: absent, payAbsentDaily: payAbsent,
    effectiveDays: days, grossEarned: roundRupee(days * rate),
  };
}

// ---- payouts ----

const payoutType = (p: Row): string => lower(p?.payout_type ?? p?.type);

export function isSalaryPayout(p: Row | null | undefined): boolean {
  if (!p) return false;
  const type = payoutType(p);
  if (type === 'commission' || type === 'advance_recovery') return false;
  if (['commission', 'staff_commission', 'staff_advances'].includes(lower(p.category))) return false;
  const notes = lower(p.notes || p.purpose);
  if (['commission', 'personal expenses', 'advance recovery'].some((w) => notes.includes(w))) return false;
  if (type === 'salary' || type === 'daily_wage') return true;
  if (type) return false;
  return /^\d{4}-\d{2}/.test(text(p.payroll_month)) || /^\d{4}-\d{2}-\d{2}/.test(text(p.daily_payout_date))
    || num(p.gross_salary) > 0 || num(p.advance_deducted) > 0 || ['salary', 'daily wage', 'wage'].some((w) => notes.includes(w));
}

/** Every shift date a payout settles. */
export function payoutShiftDates(p: Row | null | undefined): string[] {
  if (!p) return [];
  const out = new Set<string>();
  if (text(p.daily_payout_date)) out.add(text(p.daily_payout_date));
  const list = p.daily_payout_dates ?? p.dailyPayoutDates;
  if (Array.isArray(list)) {
    for (const d of list) if (text(d)) out.add(text(d));
  } else if (typeof list === 'string') {
    for (const d of list.split(',')) if (d.trim()) out.add(d.trim());
  }
  return [...out];
}

export function payoutCoversDate(p: Row | null | undefined, date: string): boolean {
  if (!p || !date) return false;
  if (payoutShiftDates(p).includes(date)) return true;
  if (text(p.notes).includes(date)) return true;
  return text(p.date) === date && ['daily_wage', 'salary'].includes(payoutType(p));
}

export const isPayoutInMonth = (p: Row | null | undefined, month: string): boolean =>
  !!p && (text(p.payroll_month) === month || text(p.date).startsWith(month) || text(p.daily_payout_date).startsWith(month));

export function getMonthSalaryPayouts(payouts: Row[] | null | undefined, member: MemberRef, month: string, company?: string | null, settings?: Settings, extraId?: string | null): Row[] {
  if (!Array.isArray(payouts) || !member) return [];
  const ids = staffIdentity(member, extraId);
  return payouts.filter((p) => p && ids.has(rowStaff(p)) && isSalaryPayout(p) && isPayoutInMonth(p, month) && inCompanyScope(p, company, settings));
}

export interface PayoutMonthSummary {
  monthPayouts: Row[]; totalGrossSettled: number; totalPaidNet: number; totalAdvanceDeducted: number; totalExtraAmount: number;
  remainingGrossDue: number; isFullyPaid: boolean; isPartiallyPaid: boolean; isUnpaid: boolean;
}

export const grossSettledOf = (p: Row): number => (num(p.gross_salary) !== 0 ? num(p.gross_salary) : num(p.amount) + num(p.advance_deducted));

export function summarizePayouts(payouts: Row[] | null | undefined, member: MemberRef, month: string, target = 0, company?: string | null, settings?: Settings, extraId?: string | null): PayoutMonthSummary {
  const list = getMonthSalaryPayouts(payouts, member, month, company, settings, extraId);
  let gross = 0; let net = 0; let adv = 0; let extra = 0;
  for (const p of list) {
    gross += grossSettledOf(p);
    net += num(p.amount);
    adv += num(p.advance_deducted);
    extra += num(p.extra_amount ?? p.extraAmount);
  }
  const remaining = Math.max(0, target - gross);
  return {
    monthPayouts: list, totalGrossSettled: gross, totalPaidNet: net, totalAdvanceDeducted: adv, totalExtraAmount: extra,
    remainingGrossDue: remaining, isFullyPaid: target > 0 && gross >= target, isPartiallyPaid: gross > 0 && remaining > 0, isUnpaid: gross === 0,
  };
}

// ---- daily wages ----

/** What one marked day earns a daily worker; a half day follows its pay type. */
export function dayEarning(row: Row | null | undefined, rate: number): number {
  const status = lower(row?.status);
  if (status === 'present') return rate;
  if (status !== 'half_day') return 0;
  const share = halfDayShare(row as Row);
  return share === 1 ? rate : share === 0 ? 0 : roundRupee(rate / 2);
}

export interface DailyWageStatus { isDaily: boolean; status: string; dailyRate: number; earnedToday: number; isPaidToday: boolean; payoutRecord: Row | null; netDueToday: number }

const notDaily = (isDaily = false): DailyWageStatus => ({ isDaily, status: 'unmarked', dailyRate: 0, earnedToday: 0, isPaidToday: false, payoutRecord: null, netDueToday: 0 });

export function getDailyWageStatus(member: Row | null | undefined, rows: Row[] | null | undefined, payouts: Row[] | null | undefined, date: string, company?: string | null, settings?: Settings): DailyWageStatus {
  if (!member || !date) return notDaily();
  if (!isDailyWorker(member)) return notDaily(false);
  const ids = staffIdentity(member);
  const rate = num(member.daily_rate);
  const row = (rows ?? []).find((r) => r && ids.has(rowStaff(r)) && text(r.date) === date && inCompanyScope(r, company, settings)) ?? null;
  const earned = dayEarning(row, rate);
  const paid = (payouts ?? []).find((p) => p && ids.has(rowStaff(p)) && isSalaryPayout(p) && payoutCoversDate(p, date) && inCompanyScope(p, company, settings)) ?? null;
  return {
    isDaily: true, status: row ? lower(row.status) || 'unmarked' : 'unmarked', dailyRate: rate, earnedToday: earned,
    isPaidToday: !!paid, payoutRecord: paid, netDueToday: paid ? 0 : earned,
  };
}

export interface UnpaidShift { date: string; formattedDate: string; status: string; isHalfDay: boolean; earned: number; isToday: boolean }
export interface DailyWageDue { isDaily: boolean; dailyRate: number; unpaidDays: UnpaidShift[]; totalDueGross: number; daysCount: number; hasPreviousUnpaid: boolean; todayStatus: DailyWageStatus }

export function getDailyWageDue(member: Row | null | undefined, rows: Row[] | null | undefined, payouts: Row[] | null | undefined, date: string, company?: string | null, settings?: Settings): DailyWageDue {
  const todayStatus = getDailyWageStatus(member, rows, payouts, date, company, settings);
  const empty: DailyWageDue = { isDaily: false, dailyRate: 0, unpaidDays: [], totalDueGross: 0, daysCount: 0, hasPreviousUnpaid: false, todayStatus };
  if (!member || !date || !isDailyWorker(member)) return empty;
  const ids = staffIdentity(member);
  const rate = num(member.daily_rate);
  const month = date.slice(0, 7);
  const wanted = text(company);
  const ownPayouts = (payouts ?? []).filter((p) => {
    if (!p || !ids.has(rowStaff(p)) || !isSalaryPayout(p)) return false;
    const c = rowCompany(p);
    return !wanted || wanted === 'all' || !c || isShared(c) || matchesCompanyScope(c, wanted, settings);
  });
  const days = (rows ?? [])
    .filter((r) => r && ids.has(rowStaff(r)) && text(r.date).startsWith(month) && text(r.date) <= date
      && ['present', 'half_day'].includes(lower(r.status)) && inCompanyScope(r, company, settings))
    .sort((a, b) => text(a.date).localeCompare(text(b.date)));
  const unpaid: UnpaidShift[] = [];
  const seen = new Set<string>();
  for (const r of days) {
    const d = text(r.date);
    if (seen.has(d)) continue;
    seen.add(d);
    const earned = dayEarning(r, rate);
    if (earned <= 0 || ownPayouts.some((p) => payoutCoversDate(p, d))) continue;
    unpaid.push({ date: d, formattedDate: formatLongDateIN(d), status: lower(r.status), isHalfDay: lower(r.status) === 'half_day', earned, isToday: d === date });
  }
  return {
    isDaily: true, dailyRate: rate, unpaidDays: unpaid, totalDueGross: unpaid.reduce((s, u) => s + u.earned, 0),
    daysCount: unpaid.length, hasPreviousUnpaid: unpaid.some((u) => u.date < date), todayStatus,
  };
}

// ---- advances ----

export interface AdvanceBalance { totalGiven: number; totalRecovered: number; outstandingBalance: number; openAdvances: (Row & { remaining: number })[] }

export const advanceDate = (a: Row): string => text(a.date) || text(a.created_at);

export function computeAdvanceBalance(advances: Row[] | null | undefined, member: MemberRef, company?: string | null, settings?: Settings, extraId?: string | null): AdvanceBalance {
  const out: AdvanceBalance = { totalGiven: 0, totalRecovered: 0, outstandingBalance: 0, openAdvances: [] };
  if (!Array.isArray(advances) || !member) return out;
  const ids = staffIdentity(member, extraId);
  for (const a of advances) {
    if (!a || !ids.has(rowStaff(a)) || !inCompanyScope(a, company, settings)) continue;
    out.totalGiven += num(a.amount);
    out.totalRecovered += num(a.recovered_amount);
    const remaining = num(a.amount) - num(a.recovered_amount);
    if (lower(a.status) !== 'cleared' && remaining > 0) out.openAdvances.push({ ...a, remaining });
  }
  out.outstandingBalance = Math.max(0, out.totalGiven - out.totalRecovered);
  out.openAdvances.sort((a, b) => advanceDate(a).localeCompare(advanceDate(b)));
  return out;
}

// ---- lookups and labels ----

export function findStaffAttendance(rows: Row[] | null | undefined, member: MemberRef, date = getTodayIST(), extraId?: string | null, storeId?: string | null): Row | null {
  if (!Array.isArray(rows) || !member) return null;
  const ids = staffIdentity(member, extraId);
  const store = text(storeId) || (typeof member === 'object' ? text(member?.store_id) : '');
  return rows.find((r) => r && (!store || text(r.store_id ?? r.storeId) === store) && ids.has(rowStaff(r)) && text(r.date) === date) ?? null;
}

const STATUS_LABELS: Record<string, string> = {
  present: 'Present', half_day: 'Half Day', absent: 'Absent', holiday: 'Holiday (Paid)',
  unpaid_holiday: 'Holiday (Unpaid)', pending: 'Pending Approval',
};
export const getAttendanceStatusLabel = (status: unknown): string => STATUS_LABELS[lower(status)] ?? 'Not Marked';

export function normalizeTime12h(value: unknown, fallback = '09:00 AM'): string {
  const t = text(value);
  if (!t) return fallback;
  const fmt = (h: number, m: string, suffix: string) => `${pad2(h)}:${m} ${suffix}`;
  let m = /^(\d{1,2}):(\d{2})\s*(am|pm)$/i.exec(t);
  if (m) {
    let h = Number(m[1]);
    let suffix = m[3].toUpperCase();
    if (h > 12) { h -= 12; suffix = 'PM'; }
    if (h === 0) h = 12;
    return fmt(h, m[2], suffix);
  }
  m = /^(\d{1,2}):(\d{2})$/.exec(t);
  if (m) {
    let h = Number(m[1]);
    if (h > 23 || Number(m[2]) > 59) return fallback;
    const suffix = h >= 12 ? 'PM' : 'AM';
    if (h > 12) h -= 12;
    if (h === 0) h = 12;
    return fmt(h, m[2], suffix);
  }
  m = /^(\d{1,2})(?:[:.-](\d{2}))?\s*(am|pm|a|p|m)?$/i.exec(t);
  if (!m) return fallback;
  let h = Number(m[1]);
  const mins = m[2] ?? '00';
  if (h > 23 || Number(mins) > 59) return fallback;
  const s = (m[3] ?? '').toLowerCase();
  let suffix: string;
  if (s.startsWith('p')) suffix = 'PM';
  else if (s.startsWith('a')) suffix = 'AM';
  else suffix = (h >= 12 && h <= 23) || (h >= 1 && h <= 6) ? 'PM' : 'AM';
  if (h > 12) { h -= 12; suffix = 'PM'; }
  if (h === 0) { h = 12; suffix = 'AM'; }
  return fmt(h, mins, suffix);
}

/** Minutes after midnight of a 12-hour text, or null. */
export function minutesOfDay(value: unknown): number | null {
  const n = normalizeTime12h(value, '');
  const m = /^(\d{2}):(\d{2}) (AM|PM)$/.exec(n);
  if (!m) return null;
  let h = Number(m[1]) % 12;
  if (m[3] === 'PM') h += 12;
  return h * 60 + Number(m[2]);
}

export function durationText(minutes: number): string {
  const h = Math.floor(minutes / 60);
  const mm = minutes % 60;
  return mm ? `${h}h ${mm}m` : `${h} hrs`;
}

export function formatShiftDuration(checkIn: unknown, checkOut: unknown): string {
  const a = minutesOfDay(checkIn);
  const b = minutesOfDay(checkOut);
  if (a === null || b === null) return '';
  let diff = b - a;
  if (diff < 0) diff += 24 * 60;
  return durationText(diff);
}

export function formatLongDateIN(value: unknown): string {
  const t = text(value);
  if (!t) return '';
  const parts = t.split('T')[0].split('-');
  if (parts.length !== 3) return t;
  try {
    const [y, m, d] = parts.map(Number);
    const date = new Date(Date.UTC(y, m - 1, d));
    if (Number.isNaN(date.getTime())) return t;
    return date.toLocaleDateString('en-IN', { weekday: 'long', day: '2-digit', month: 'short', year: 'numeric', timeZone: 'UTC' });
  } catch {
    return t;
  }
}

function istFormat(value: unknown, options: Intl.DateTimeFormatOptions): string {
  const t = text(value);
  if (!t) return '';
  const d = new Date(t);
  if (Number.isNaN(d.getTime())) return '';
  return d.toLocaleString('en-IN', { timeZone: 'Asia/Kolkata', ...options });
}

export const formatStaffDateTime = (value: unknown, options: Intl.DateTimeFormatOptions = {}): string =>
  istFormat(value, { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', hour12: true, ...options });
export const formatStaffTime = (value: unknown): string => istFormat(value, { hour: '2-digit', minute: '2-digit', hour12: true });
export const formatSubmittedAt = (value: unknown): string =>
  istFormat(value, { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit', hour12: true });

/** The current India time as a 12-hour text ("09:15 AM"), whatever the device's zone. */
export function nowTime12hIST(now = new Date()): string {
  const ist = new Date(now.getTime() + (5 * 60 + 30) * 60000);
  let h = ist.getUTCHours();
  const suffix = h >= 12 ? 'PM' : 'AM';
  h %= 12;
  if (h === 0) h = 12;
  return `${pad2(h)}:${pad2(ist.getUTCMinutes())} ${suffix}`;
}

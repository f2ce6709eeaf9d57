// The Attendance tab: a month of each staff member's days, the salary still payable and the
// advance left, from the payroll rules of the staff screens. Pure except for the PDF bytes.
import { matchesCompanyScope } from '../../stores/companies';
import { computeAdvanceBalance, computeSalary, inCompanyScope, summarizeAttendance, summarizePayouts } from '../../staff/payroll';
import { formatReportDate } from '../dues';
import { fixed2, num, roundMoney } from '../money';
import { firstOf, lower, text, type Row } from '../records';
import { buildLinesPdf } from './operational';

type Settings = Parameters<typeof computeSalary>[2];

export interface AttendanceRow {
  name: string; phone: string; payType: 'Daily wage' | 'Monthly salary'; present: number; absent: number; half: number; late: number; leave: number; holiday: number;
  workingDays: number; salary: number; payable: number; advanceGiven: number; advanceRecovered: number; advanceLeft: number;
}
export interface AttendanceReport { month: string; monthLabel: string; rows: AttendanceRow[]; total: Omit<AttendanceRow, 'name' | 'phone' | 'payType' | 'advanceGiven' | 'advanceRecovered' | 'advanceLeft'> }

/** Minutes of the day of "9:05", "09:05 AM" or a stored check-in time (read in India). */
export function minutesOf(value: unknown): number | null {
  const s = text(value).trim();
  if (!s) return null;
  if (/\d{4}-\d{2}-\d{2}T/.test(s)) {
    const t = Date.parse(s);
    if (!Number.isFinite(t)) return null;
    const ist = new Date(t + 5.5 * 3_600_000);
    return ist.getUTCHours() * 60 + ist.getUTCMinutes();
  }
  const m = /^(\d{1,2}):(\d{2})(?::\d{2})?\s*(AM|PM)?$/i.exec(s);
  if (!m) return null;
  let h = Number(m[1]) % (m[3] ? 12 : 24);
  if (m[3]?.toUpperCase() === 'PM') h += 12;
  return h * 60 + Number(m[2]);
}

const last10 = (v: unknown) => text(v).replace(/\D/g, '').slice(-10);
const active = (r: Row) => r.is_active !== false && r.isActive !== false && lower(r.status) !== 'inactive';

export function buildAttendanceReport(a: {
  staff: readonly Row[]; users: readonly Row[]; attendance: readonly Row[]; payouts: readonly Row[]; advances: readonly Row[];
  company: string; settings?: Settings; month: string; openTime?: string; today?: string;
}): AttendanceReport {
  const open = minutesOf(a.openTime || '09:00 AM') ?? 540;
  const members: Row[] = a.staff.filter(active).map((m) => ({ ...m }));
  for (const u of a.users) {
    if (lower(u.role) === 'owner' || !active(u)) continue;
    const id = text(u.id);
    const same = members.find((m) => text(m.id) === id || text(m.pos_user_id) === id || (last10(u.phone) !== '' && last10(m.phone) === last10(u.phone)));
    if (same) { if (!text(same.pos_user_id) && text(same.id) !== id) same.pos_user_id = id; continue; }
    members.push({ id, name: text(firstOf(u, 'name', 'full_name', 'username')) || 'Staff', phone: text(u.phone), monthly_salary: num(u.monthly_salary),
      working_days: num(u.working_days) || 26, deduct_absent: u.deduct_absent !== false, salary_type: text(u.salary_type) || 'monthly', daily_rate: num(u.daily_rate),
      company_id: firstOf(u, 'company_id', 'companyId'), created_at: firstOf(u, 'created_at', 'createdAt') });
  }
  const rows: AttendanceRow[] = [];
  for (const m of members) {
    const extra = text(m.pos_user_id) || null;
    const ids = new Set([text(m.id), text(m.pos_user_id)].filter(Boolean));
    const summary = summarizeAttendance(a.attendance as Row[], m, a.month, a.company, a.settings, extra, m, a.today);
    const salary = computeSalary(m, summary, a.settings);
    const paid = summarizePayouts(a.payouts as Row[], m, a.month, salary.suggestedSalary, a.company, a.settings, extra);
    const adv = computeAdvanceBalance(a.advances as Row[], m, a.company, a.settings, extra);
    let late = 0;
    let leave = 0;
    for (const r of a.attendance) {
      if (!ids.has(text(firstOf(r, 'staff_id', 'staffId'))) || !text(r.date).startsWith(a.month) || !inCompanyScope(r, a.company, a.settings)) continue;
      const status = lower(r.status);
      if (status.includes('leave')) leave += 1;
      const inAt = minutesOf(firstOf(r, 'check_in_time', 'checkInTime'));
      if (status === 'late' || ((status === 'present' || status === 'half_day') && inAt !== null && inAt > open)) late += 1;
    }
    const half = summary.halfDay + summary.halfDayFullPay + summary.halfDayUnpaid;
    const company = lower(m.company_id);
    const listed = company === 'both' || company === 'all' || matchesCompanyScope(m.company_id, a.company, a.settings as never)
      || (Array.isArray(m.assigned_companies) && m.assigned_companies.map(text).includes(a.company))
      || summary.present + half + summary.markedAbsent + summary.holiday + summary.unpaidHoliday + leave > 0;
    if (!listed) continue;
    const due = paid.remainingGrossDue;
    rows.push({
      name: text(m.name) || 'Staff', phone: text(m.phone), payType: lower(m.salary_type) === 'daily' ? 'Daily wage' : 'Monthly salary',
      present: summary.present, absent: summary.absent, half, late, leave, holiday: summary.holiday + summary.unpaidHoliday,
      workingDays: salary.workingDays, salary: roundMoney(salary.suggestedSalary), payable: roundMoney(Math.max(0, due - Math.min(adv.outstandingBalance, due))),
      advanceGiven: roundMoney(adv.totalGiven), advanceRecovered: roundMoney(adv.totalRecovered), advanceLeft: roundMoney(adv.outstandingBalance),
    });
  }
  rows.sort((x, y) => x.name.localeCompare(y.name));
  const sum = (k: keyof AttendanceReport['total']) => roundMoney(rows.reduce((s, r) => s + r[k], 0));
  const [y, mo] = a.month.split('-').map(Number);
  const lastDay = new Date(Date.UTC(y, mo, 0)).getUTCDate();
  return {
    month: a.month, monthLabel: `${formatReportDate(`${a.month}-01`)} – ${formatReportDate(`${a.month}-${String(lastDay).padStart(2, '0')}`)}`, rows,
    total: { present: sum('present'), absent: sum('absent'), half: sum('half'), late: sum('late'), leave: sum('leave'), holiday: sum('holiday'), workingDays: sum('workingDays'), salary: sum('salary'), payable: sum('payable') },
  };
}

const inr = (n: number) => `INR ${fixed2(n)}`;

export function buildAttendanceText(r: AttendanceReport, company: string): string {
  const out = [`${company || 'Shop'} — Attendance`, r.monthLabel, ''];
  for (const x of r.rows) {
    out.push(x.name, x.payType, `Present ${x.present}, Absent ${x.absent}, Half day ${x.half}, Late ${x.late}, Leave ${x.leave}, Holiday ${x.holiday}`,
      `Working days ${x.workingDays}, Salary ${inr(x.salary)}, Still payable ${inr(x.payable)}`,
      `Advance given ${inr(x.advanceGiven)}, recovered ${inr(x.advanceRecovered)}, left ${inr(x.advanceLeft)}`, '');
  }
  out.push(r.rows.length ? `Total still payable: ${inr(r.total.payable)}` : 'No staff attendance for this month.');
  return out.join('\n');
}

export const buildAttendancePdf = (r: AttendanceReport, company: string) => buildLinesPdf('Attendance', company, r.monthLabel, [
  ...r.rows.flatMap((x) => [x.name, [`Present ${x.present}`, `Absent ${x.absent}`, `Half ${x.half}`, `Late ${x.late}`].join('   '),
    [`Leave ${x.leave}`, `Holiday ${x.holiday}`, `Working days ${x.workingDays}`].join('   '), [`Salary ${inr(x.salary)}`, `Still payable ${inr(x.payable)}`].join('   '),
    [`Advance given ${inr(x.advanceGiven)}`, `Recovered ${inr(x.advanceRecovered)}`, `Left ${inr(x.advanceLeft)}`].join('   '), '']),
  r.rows.length ? `Total still payable: ${inr(r.total.payable)}` : 'No staff attendance for this month.',
]);

// The texts a staff member is sent: the status of one marked day and the month's statement. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { formatCurrency } from '../core/utils';
import {
  computeAdvanceBalance, computeSalary, formatLongDateIN, formatShiftDuration, getAttendanceStatusLabel, isDailyWorker, staffIdentity,
  summarizeAttendance, summarizePayouts,
} from './payroll';

type Row = Record<string, any>;

export function attendanceTiming(row: Row | null | undefined): string {
  if (!row?.check_in_time) return '';
  if (!row.check_out_time) return `In: ${row.check_in_time} (Active Shift)`;
  const d = formatShiftDuration(row.check_in_time, row.check_out_time);
  return `${row.check_in_time} – ${row.check_out_time}${d ? ` • ⏱️ ${d} worked` : ''}`;
}

export function buildAttendanceStatusText(o: { staffName?: string; date: string; status: string; timing?: string; storeName?: string }): string {
  return [
    `Hello *${o.staffName || 'Staff'}*,`, '',
    `Your attendance for *${o.date}* has been marked as *${getAttendanceStatusLabel(o.status)}${o.timing ? ` (${o.timing})` : ''}*.`,
    `Store: *${o.storeName ?? ''}*`, '', 'Thank you!',
  ].join('\n');
}

const RULE = '-'.repeat(32);

/** What the statement dialog changes in the text: its section switches and its own day list. */
export interface StatementTextVariant {
  sections: { log: boolean; salary: boolean; advances: boolean };
  days: StatementDay[];
}

const timesOf = (r: Row) => {
  const d = formatShiftDuration(r.check_in_time, r.check_out_time);
  if (r.check_in_time && r.check_out_time) return ` (${r.check_in_time} – ${r.check_out_time}${d ? `, ⏱️ ${d}` : ''})`;
  return r.check_in_time ? ` (In: ${r.check_in_time}, Active)` : '';
};

const DAY_LABELS: Record<string, string> = { half_day: 'Half Day', present: 'Present', holiday: 'Holiday (Paid)' };
const DIALOG_DAY_LABELS: Record<string, string> = { ...DAY_LABELS, unpaid_holiday: 'Holiday (Unpaid)', weekly_off: 'Weekly Off' };

/**
 * The month's statement as a WhatsApp text. Without a variant it is the salary list's text (8 day
 * lines of stored rows); the dialog's variant keeps to its switches and lists up to 10 of its days.
 */
export function buildEmployeeStatementText(
  member: Row, data: { attendance: Row[]; payouts: Row[]; advances: Row[] }, month: string, storeName: string, settings?: Row | null, today?: string,
  variant?: StatementTextVariant,
): string {
  const summary = summarizeAttendance(data.attendance, member, month, null, settings, null, null, today);
  const salary = computeSalary(member, summary, settings);
  const adv = computeAdvanceBalance(data.advances, member, null, settings);
  const paid = summarizePayouts(data.payouts, member, month, salary.suggestedSalary, null, settings);
  const [y, m] = month.split('-').map(Number);
  const title = new Date(Date.UTC(y, m - 1, 1)).toLocaleDateString('en-IN', { month: 'long', year: 'numeric', timeZone: 'UTC' }).toUpperCase();
  const daily = isDailyWorker(member);
  const on = variant?.sections ?? { log: true, salary: true, advances: true };
  const lines = [`*📋 EMPLOYEE STATEMENT — ${title}*`, `*Store:* ${storeName}`, `*Staff:* ${member.name}`];
  if (member.phone) lines.push(`*Mobile:* ${member.phone}`);
  lines.push(`*Type:* ${daily ? '⚡ Daily Wage Basis' : '💼 Monthly Salaried'}`, RULE);
  if (on.log) {
    lines.push('*🗓️ ATTENDANCE SUMMARY:*', `• ${variant ? 'Present Days' : 'Present'}: ${summary.present}${variant ? '' : ' days'}`);
    if (summary.halfDay) lines.push(`• Half Days: ${summary.halfDay}`);
    if (summary.holiday) lines.push(`• Holidays (Paid): ${summary.holiday} days`);
    lines.push(variant ? `• Absent Days: ${summary.absent}` : `• Absent: ${summary.absent} days`, `• Billable Effective Days: ${salary.effectivePresentDays} days`);
    const ids = staffIdentity({ id: member.id });
    const rows = variant ? [...variant.days].reverse()
      : data.attendance.filter((r) => ids.has(String(r.staff_id)) && String(r.date).startsWith(month)).sort((a, b) => String(b.date).localeCompare(String(a.date)));
    const shown = variant ? 10 : 8;
    const labels = variant ? DIALOG_DAY_LABELS : DAY_LABELS;
    if (rows.length) {
      lines.push('', '*Daily Duty Shifts:*');
      for (const r of rows.slice(0, shown)) {
        const times = timesOf(r);
        const notes = variant && !times && r.notes ? ` (${r.notes})` : '';
        lines.push(`• ${formatLongDateIN(r.date)}: ${labels[String(r.status)] ?? 'Absent'}${times}${notes}`);
      }
      if (rows.length > shown) lines.push(`• ...and ${rows.length - shown} more days`);
    }
    lines.push(RULE);
  }
  if (on.salary) {
    if (daily) {
      lines.push('*⚡ DAILY WAGE & DISBURSEMENTS:*', `• ${variant ? 'Wage Rate' : 'Daily Wage Rate'}: ₹${salary.dailyRate} / day`, `• Billable Shifts: ${salary.effectivePresentDays} days`,
        `• Total Shift Earnings: ${formatCurrency(salary.suggestedSalary)}`);
      if (paid.totalAdvanceDeducted) lines.push(`• Advance Deducted: -${formatCurrency(paid.totalAdvanceDeducted)}`);
      lines.push(`• Total Cash/UPI Paid: ${formatCurrency(paid.totalPaidNet)}`,
        paid.remainingGrossDue > 0 ? `• *Pending Balance Due: ${formatCurrency(paid.remainingGrossDue)}*` : '• *Settlement Status: Fully Settled* ✅');
    } else {
      lines.push('*💰 SALARY & PAYOUTS:*', `• ${variant ? 'Base Salary' : 'Monthly Base'}: ${formatCurrency(salary.baseSalary)}`, `• Standard Working Days: ${salary.workingDays} days`,
        `• Effective Days Worked: ${salary.effectivePresentDays} days`);
      if (salary.absentDeduction) lines.push(`• Absent Deduction: -${formatCurrency(salary.absentDeduction)}`);
      lines.push(`• Suggested Gross Salary: ${formatCurrency(salary.suggestedSalary)}`);
      if (paid.totalAdvanceDeducted) lines.push(`• Advance Deducted: -${formatCurrency(paid.totalAdvanceDeducted)}`);
      lines.push(`• Total Paid to Date: ${formatCurrency(paid.totalPaidNet)}`,
        paid.remainingGrossDue > 0 ? `• *Remaining Balance Due: ${formatCurrency(paid.remainingGrossDue)}* (Partially Paid)` : '• *Salary Status: Fully Paid* ✅');
    }
    if (paid.monthPayouts.length) {
      lines.push('', `*Payments History (${paid.monthPayouts.length}):*`);
      [...paid.monthPayouts].sort((a, b) => String(b.date).localeCompare(String(a.date))).slice(0, 6).forEach((p, i) => {
        lines.push(`${i + 1}. ${formatLongDateIN(p.date) || p.daily_payout_date || 'Date'}: ${formatCurrency(p.amount)} [${String(p.payment_method ?? 'cash').toUpperCase()}, ${p.payout_type === 'daily_wage' ? '⚡ Daily' : 'Salary'}]`);
      });
    }
    lines.push(RULE);
  }
  if (on.advances && adv.totalGiven > 0) {
    lines.push('*💳 ADVANCES & LOANS:*', `• ${variant ? 'Total Given' : 'Total Advances Given'}: ${formatCurrency(adv.totalGiven)}`, `• Total Recovered: ${formatCurrency(adv.totalRecovered)}`,
      `• *Outstanding Balance: ${formatCurrency(adv.outstandingBalance)}*`, RULE);
  }
  lines.push('Thank you for your hard work! 🙏');
  return lines.join('\n');
}

/** One day of the statement dialog: the stored row, or what the day reads without one. */
export type StatementDay = Row & { date: string; status: string; isSynthetic?: boolean; displayStatus?: string };

const pad2 = (n: number) => String(n).padStart(2, '0');

/**
 * The days of a month from the member's start (joining date, else creation, moved back to its
 * earliest row of the month) to the month's end, or to today in the current month; none later.
 */
export function buildStatementDays(member: Row, attendance: Row[], month: string, today: string): StatementDay[] {
  const ids = staffIdentity(member);
  const rows = attendance.filter((r) => ids.has(String(r.staff_id)) && String(r.date).startsWith(month));
  const byDate = new Map<string, Row>();
  for (const r of rows) byDate.set(String(r.date).slice(0, 10), r);
  const thisMonth = today.slice(0, 7);
  if (month > thisMonth) return [];
  const [y, m] = month.split('-').map(Number);
  const last = month === thisMonth ? Number(today.slice(8, 10)) : new Date(Date.UTC(y, m, 0)).getUTCDate();
  const joined = String(member.joining_date ?? '').slice(0, 10) || String(member.created_at ?? '').slice(0, 10);
  const earliest = [...byDate.keys()].sort()[0];
  let start = `${month}-01`;
  if (joined > start) start = joined;
  if (earliest && earliest < start) start = earliest;
  const out: StatementDay[] = [];
  for (let d = 1; d <= last; d += 1) {
    const date = `${month}-${pad2(d)}`;
    if (date < start) continue;
    const row = byDate.get(date);
    if (row) out.push({ ...row, date, status: String(row.status ?? '') });
    else if (new Date(`${date}T00:00:00Z`).getUTCDay() === 0) out.push({ id: `off-${date}`, date, status: 'weekly_off', displayStatus: 'Weekly Off', notes: 'Sunday Weekly Off', marked_by: 'system', isSynthetic: true });
    else if (date < today) out.push({ id: `absent-${date}`, date, status: 'absent', displayStatus: 'Absent (Unmarked)', notes: 'Absent (Not Checked In)', marked_by: 'auto', isSynthetic: true });
    else out.push({ id: `today-${date}`, date, status: 'unmarked', displayStatus: 'Not Marked Today', notes: 'Not Checked In Today', marked_by: 'system', isSynthetic: true });
  }
  return out;
}

// The WhatsApp texts of a payout: the salary receipt, the daily-wage voucher and the history voucher.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { formatCurrency } from '../core/utils';
import { formatLongDateIN } from './payroll';

type Row = Record<string, any>;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const DASH = '-'.repeat(31);
const EQ = '='.repeat(31);
const methodText = (m: unknown) => (String(m ?? '').toLowerCase() === 'cash' ? 'Cash' : 'Bank Transfer');
const head = (title: string, store?: string) => (store ? `${title}\n*${store}*` : title);

export interface SalaryReceipt {
  storeName?: string; staffName: string; monthLabel: string; baseSalary: number; workingDays: number;
  present: number; halfDay: number; absent: number; absentDeduction: number; suggestedGross: number;
  extra?: number; advanceDeducted?: number; loanLeft?: number; paidBefore: number; net: number; method?: string;
  /** gross of the month still owed after this payout */
  dueAfter: number;
}

export function buildSalaryReceiptText(r: SalaryReceipt): string {
  const lines = [head('🧾 *SALARY PAYMENT RECEIPT* 🧾', r.storeName), EQ, `Staff: *${r.staffName}*`, `Month: *${r.monthLabel}*`, '',
    `• Monthly Base Salary: ${formatCurrency(r.baseSalary)}`, `• Working Days: ${r.workingDays} days`,
    `• Attendance: ${r.present} Present${r.halfDay ? `, ${r.halfDay} Half Day` : ''}, ${r.absent} Absent`];
  if (r.absentDeduction > 0) lines.push(`• Absent Deduction: -${formatCurrency(r.absentDeduction)}`);
  else if (r.absent > 0) lines.push(`• Absent Status: ${r.absent} day(s) (Paid Leave / ₹0 Deducted)`);
  lines.push(`• Suggested Gross Salary: ${formatCurrency(r.suggestedGross)}`);
  if (num(r.extra) > 0) lines.push(`• Extra Amount: +${formatCurrency(num(r.extra))}`);
  if (num(r.advanceDeducted) > 0) {
    lines.push(`• Advance Deducted: -${formatCurrency(num(r.advanceDeducted))}`, `• Remaining Advance Balance: ${formatCurrency(num(r.loanLeft))}`);
  }
  const total = r.paidBefore + r.net;
  lines.push(`• Previously Paid: ${formatCurrency(r.paidBefore)}`, `• Paid this Voucher: ${formatCurrency(r.net)}`, `• Total Paid to Date: ${formatCurrency(total)}`,
    DASH, `*Net Paid: ${formatCurrency(r.net)}* (${methodText(r.method)})`);
  lines.push(r.dueAfter > 0.005 ? `• *Remaining Salary Balance Due: ${formatCurrency(r.dueAfter)}* (Partially Paid)` : '• *Salary Status: Fully Paid* ✅', EQ, 'Thank you for your hard work!');
  return lines.join('\n');
}

export interface DailyWageVoucher {
  storeName?: string; staffName: string; dates: string[]; date: string; rate: number; gross: number;
  extra?: number; paidAbsentDays?: number; advanceDeducted?: number; loanLeft?: number; net: number; method?: string;
}

export function buildDailyWageVoucherText(v: DailyWageVoucher): string {
  const days = Math.max(1, v.dates.length);
  const when = v.dates.length > 1
    ? `${formatLongDateIN(v.dates[0])} – ${formatLongDateIN(v.dates[v.dates.length - 1])} (${v.dates.length} days)`
    : formatLongDateIN(v.dates[0] ?? v.date);
  const lines = [head('🧾 *DAILY WAGE PAYMENT VOUCHER* 🧾', v.storeName), EQ, `Staff: *${v.staffName}*`, `Date: *${when}*`, '',
    `• Daily Wage Rate: ${formatCurrency(v.rate)}/day`, `• Days Settled: ${days} day(s)`, `• Gross Earned: ${formatCurrency(v.gross)}`];
  if (num(v.extra) > 0) lines.push(`• Extra Amount: +${formatCurrency(num(v.extra))}`);
  if (num(v.paidAbsentDays) > 0) lines.push(`• Paid Leave Bonus: +${num(v.paidAbsentDays)} absent day(s) paid`);
  if (num(v.advanceDeducted) > 0) {
    lines.push(`• Kharcha / Advance Deducted: -${formatCurrency(num(v.advanceDeducted))}`, `• Remaining Advance Balance: ${formatCurrency(num(v.loanLeft))}`);
  }
  lines.push(DASH, `*Net Paid: ${formatCurrency(v.net)}* (${methodText(v.method)})`, EQ, 'Thank you!');
  return lines.join('\n');
}

/** The history's voucher of a payout or (payout_type "advance") an advance. */
export function buildPayoutVoucherText(p: Row, storeName: string): string {
  const line = '-'.repeat(32);
  const kind = String(p.payout_type ?? '');
  const daily = kind === 'daily_wage';
  const advance = kind === 'advance';
  const lines = [daily ? '🧾 *DAILY WAGE PAYMENT VOUCHER*' : advance ? '🧾 *STAFF ADVANCE / LOAN VOUCHER*' : '🧾 *SALARY PAYMENT VOUCHER*',
    `*Store:* ${storeName}`, `*Staff:* ${p.staff_name ?? 'Staff'}`];
  if (!daily && !advance) lines.push(`*Month:* ${p.payroll_month || 'Salary'}`);
  lines.push(`*Date:* ${p.date ?? ''}${p.time ? ` (${p.time})` : ''}`);
  if (daily) lines.push(`*Shift Date:* ${p.daily_payout_date || p.date || ''}`);
  const source = String(p.payment_source ?? '').toLowerCase() === 'personal' ? 'Personal Pocket' : 'Business Account';
  lines.push(line, advance ? `• Advance Given: *${formatCurrency(p.amount)}*` : `• Amount Paid: *${formatCurrency(p.amount)}*`,
    `• Payment Mode: ${String(p.payment_method || 'cash').toUpperCase()} (${source})`);
  if (num(p.advance_deducted) > 0) lines.push(`• Advance Deducted: ${formatCurrency(num(p.advance_deducted))}`);
  const notes = String(p.notes ?? p.purpose ?? '').trim();
  if (advance) {
    if (notes) lines.push(`• Purpose/Notes: ${notes}`);
    lines.push(`• Status: ${p.status === 'cleared' ? 'Cleared ✅' : 'Open / Unrecovered'}`, line, 'Thank you! 🙏');
  } else {
    if (notes) lines.push(`• Notes: ${notes}`);
    lines.push(line, daily ? 'Status: *Paid & Settled* ✅' : 'Status: *Salary Disbursed* ✅', daily ? 'Thank you! 🙏' : 'Thank you for your hard work! 🙏');
  }
  return lines.join('\n');
}

/** The advance message: one advance with the member's whole outstanding balance. */
export function buildAdvanceText(a: { staffName?: string; storeName?: string; amount: number; date: string; notes?: string; outstanding: number }): string {
  const lines = [`Hello *${a.staffName || 'Staff'}*,`, '', 'An advance payment has been recorded:'];
  if (a.storeName) lines.push(`Store: *${a.storeName}*`);
  lines.push(`• Amount: *${formatCurrency(a.amount)}*`, `• Date: *${formatLongDateIN(a.date)}*`);
  if (a.notes) lines.push(`Notes: ${a.notes}`);
  lines.push(`• Current Outstanding Advance: *${formatCurrency(a.outstanding)}*`, '', 'Thank you!');
  return lines.join('\n');
}

// Paying staff: advances and their repayment, salary and daily-wage payouts with the advance kept
// back and the salary expense, and taking a wrong payment back.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { formatCurrency, generateId, getTodayIST } from '../core/utils';
import { isDefaultCompanyId, matchesCompanyScope } from '../stores/companies';
import { advanceDate, formatLongDateIN, isDailyWorker, isSalaryPayout, nowTime12hIST, roundRupee, staffIdentity } from './payroll';
import { deleteStaffRows, writeStaffRow, type StaffWritePorts } from './staffWrites';
import { staffError } from './texts';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export interface PayContext {
  ports: StaffWritePorts;
  storeId: string;
  settings: Row | null;
  company: string;
  now?: () => Date;
  notice?: (n: Row) => Promise<void> | void;
}

const stamp = (ctx: PayContext) => (ctx.now?.() ?? new Date()).toISOString();
const advanceInCompany = (a: Row, company: string, settings: Row | null) =>
  !text(a.company_id) ? isDefaultCompanyId(company, settings) || company === 'all' || !company : matchesCompanyScope(a.company_id, company, settings);

async function notify(ctx: PayContext, staffId: string, title: string, message: string, type: string) {
  try {
    const iso = stamp(ctx);
    await ctx.notice?.({ id: generateId(), store_id: ctx.storeId, staff_id: staffId, title, message, type, read: 0, created_at: iso, updated_at: iso, synced: 0 });
  } catch (error) {
    console.warn('[Payroll] Notice failed:', error);
  }
}

export async function giveStaffAdvance(ctx: PayContext, member: Row | null, form: { amount: number; date?: string; time?: string; method?: string; source?: string; notes?: string; companyId?: string | null }): Promise<Row> {
  if (!member) throw new Error(staffError('pickMember'));
  if (!(num(form.amount) > 0)) throw new Error(staffError('advanceAmount'));
  const iso = stamp(ctx);
  const staffId = text(member.pos_user_id) || text(member.id);
  const advance: Row = {
    id: generateId(), store_id: ctx.storeId, company_id: form.companyId || null, staff_id: staffId, staff_name: member.name,
    staff_phone: member.phone ?? '', amount: num(form.amount), recovered_amount: 0, status: 'open',
    date: form.date || getTodayIST(), time: form.time || nowTime12hIST(ctx.now?.()), payment_method: form.method || 'cash',
    payment_source: form.source || 'business', notes: form.notes || 'Staff Loan / Advance', purpose: form.notes || 'Staff Loan / Advance',
    created_at: iso, updated_at: iso,
  };
  const stored = await writeStaffRow(ctx.ports, 'staff_advances', advance, 'INSERT');
  await notify(ctx, staffId, 'Advance Recorded', `An advance of ${formatCurrency(advance.amount)} was recorded on ${formatLongDateIN(advance.date)} at ${advance.time}.`, 'advance');
  return stored;
}

/** Spreads a recovered sum over the member's open advances, oldest first; answers what was applied. */
async function recoverAdvances(ctx: PayContext, advances: Row[], member: Row, company: string, amount: number): Promise<number> {
  const ids = staffIdentity(member);
  const open = advances.filter((a) => ids.has(text(a.staff_id)) && a.status !== 'cleared' && advanceInCompany(a, company, ctx.settings))
    .sort((a, b) => advanceDate(a).localeCompare(advanceDate(b)));
  let left = amount;
  for (const a of open) {
    if (left <= 0) break;
    const remaining = num(a.amount) - num(a.recovered_amount);
    if (remaining <= 0) continue;
    const take = Math.min(remaining, left);
    left -= take;
    const recovered = num(a.recovered_amount) + take;
    await writeStaffRow(ctx.ports, 'staff_advances', { ...a, recovered_amount: recovered, status: recovered >= num(a.amount) ? 'cleared' : 'open', updated_at: stamp(ctx) }, 'UPDATE');
  }
  return amount - left;
}

export async function receiveLoanRepayment(ctx: PayContext, member: Row | null, advances: Row[], form: { amount: number; outstanding: number; date?: string; method?: string; source?: string; notes?: string }): Promise<Row> {
  if (!member) throw new Error(staffError('pickMember'));
  if (!(num(form.amount) > 0)) throw new Error(staffError('repayAmount'));
  if (form.amount > form.outstanding + 0.001) {
    throw new Error(staffError('repayTooMuch', { amount: formatCurrency(form.amount), balance: formatCurrency(form.outstanding) }));
  }
  await recoverAdvances(ctx, advances, member, ctx.company, form.amount);
  const iso = stamp(ctx);
  const full = form.amount >= form.outstanding;
  const note = form.notes || `Loan repayment (${full ? 'Full Payment' : 'Part Payment'})`;
  const payout: Row = {
    id: generateId(), store_id: ctx.storeId, company_id: ctx.company === 'all' ? null : ctx.company, staff_id: text(member.pos_user_id) || text(member.id),
    staff_name: member.name, payout_type: 'advance_recovery', amount: form.amount, gross_salary: 0, extra_amount: 0, advance_deducted: 0,
    payment_method: form.method || 'cash', payment_source: form.source || 'business', notes: note, purpose: note,
    date: form.date || getTodayIST(), time: nowTime12hIST(ctx.now?.()), daily_days_count: 0, created_at: iso, updated_at: iso,
  };
  const stored = await writeStaffRow(ctx.ports, 'staff_payouts', payout, 'INSERT');
  await notify(ctx, payout.staff_id, 'Loan Repayment Received',
    `Loan repayment of ${formatCurrency(payout.amount)} received on ${formatLongDateIN(payout.date)} at ${payout.time}. Remaining loan balance: ${formatCurrency(Math.max(0, form.outstanding - form.amount))}.`, 'advance_recovery');
  return stored;
}

export interface SalaryPayoutInput {
  staff: Row; payoutType?: 'salary' | 'daily_wage'; dailyPayoutDate?: string | null; dailyPayoutDates?: string[]; dailyDaysCount?: number;
  monthStr: string; monthLabel?: string; grossSalary: number; extraAmount?: number; advanceDeduction?: number; netPaid: number;
  paymentMode?: string; paymentSource?: string; notes?: string; selectedDate?: string;
}

export async function recordSalaryPayout(ctx: PayContext, input: SalaryPayoutInput, existing: { payouts: Row[]; advances: Row[] }): Promise<Row> {
  const daily = input.payoutType === 'daily_wage' || isDailyWorker(input.staff);
  const type = daily ? 'daily_wage' : 'salary';
  const dates = input.dailyPayoutDates?.length ? input.dailyPayoutDates : input.dailyPayoutDate ? [input.dailyPayoutDate] : [];
  const count = input.dailyDaysCount ?? dates.length;
  const date = input.dailyPayoutDate || dates[dates.length - 1] || input.selectedDate || getTodayIST();
  const company = ctx.company && ctx.company !== 'all' ? ctx.company : 'default';
  const staffId = text(input.staff.pos_user_id) || text(input.staff.id);
  const nowMs = (ctx.now?.() ?? new Date()).getTime();
  const ids = staffIdentity(input.staff);
  const dup = existing.payouts.find((p) => ids.has(text(p.staff_id)) && isSalaryPayout(p) && p.date === date
    && Math.abs(num(p.amount) - input.netPaid) < 0.01 && nowMs - Date.parse(text(p.created_at)) < 8000);
  if (dup) return dup;
  const label = input.monthLabel || input.monthStr;
  const notes = input.notes || (daily ? (count > 1 ? `Daily wage for ${count} shifts` : `Daily wage for ${label || date}`) : `Salary for ${label}`);
  const purpose = input.notes || (daily ? `Daily wage settlement for ${label || date}` : `Salary settlement for ${label}`);
  const iso = stamp(ctx);
  const payout: Row = {
    id: generateId(), store_id: ctx.storeId, company_id: company, staff_id: staffId, staff_name: input.staff.name, staff_phone: input.staff.phone ?? '',
    payout_type: type, amount: input.netPaid, gross_salary: input.grossSalary + num(input.extraAmount), extra_amount: num(input.extraAmount),
    advance_deducted: num(input.advanceDeduction), payroll_month: input.monthStr,
    daily_payout_date: daily ? date : null, daily_payout_dates: daily ? dates : [], daily_days_count: daily ? count : 0,
    payment_method: input.paymentMode || 'cash', payment_source: input.paymentSource || 'business', notes, purpose,
    date, time: nowTime12hIST(ctx.now?.()), created_at: iso, updated_at: iso,
  };
  const stored = await writeStaffRow(ctx.ports, 'staff_payouts', payout, 'INSERT');
  if (num(input.advanceDeduction) > 0) {
    try {
      await recoverAdvances(ctx, existing.advances, input.staff, company, num(input.advanceDeduction));
    } catch (error) {
      console.warn('[Payroll] Advance recovery failed:', error);
    }
  }
  if (input.netPaid > 0) {
    try {
      const desc = `${daily ? 'Daily wage' : 'Staff salary'}: ${input.staff.name} (${label || date})`;
      await writeStaffRow(ctx.ports, 'expenses', {
        id: generateId(), store_id: ctx.storeId, company_id: company, date, category: 'Salary', amount: input.netPaid,
        payment_method: payout.payment_method, paymentMode: payout.payment_method, payment_source: payout.payment_source,
        description: desc, staff_id: staffId, payout_id: payout.id, staff_payout_id: payout.id, staffPayoutId: payout.id,
        created_at: iso, updated_at: iso,
      }, 'INSERT');
    } catch (error) {
      console.warn('[Payroll] Salary expense failed:', error);
    }
  }
  await notify(ctx, staffId, daily ? 'Daily Wage Disbursed' : 'Salary Disbursed', `${daily ? 'Daily wage' : 'Salary'} for ${label || date} of ${formatCurrency(input.netPaid)} has been processed.`, 'salary');
  return stored;
}

const linkedTo = (e: Row, payoutIds: Set<string>) =>
  [e.payout_id, e.payoutId, e.staff_payout_id, e.staffPayoutId].some((v) => payoutIds.has(text(v)));

/** Removes a payout, only the expense linked to it, and gives a deducted advance back (newest first). */
export async function deleteSalaryPayout(ctx: PayContext, payout: Row, expenses: Row[], advances: Row[]): Promise<void> {
  await deleteStaffRows(ctx.ports, 'staff_payouts', [text(payout.id)], ctx.storeId);
  const ids = new Set([text(payout.id)]);
  const linked = expenses.filter((e) => linkedTo(e, ids)).map((e) => text(e.id));
  await deleteStaffRows(ctx.ports, 'expenses', linked, ctx.storeId);
  let back = num(payout.advance_deducted);
  if (back <= 0) return;
  const staff = text(payout.staff_id);
  const mine = advances.filter((a) => text(a.staff_id) === staff && num(a.recovered_amount) > 0
    && (!text(payout.company_id) || !text(a.company_id) || text(a.company_id) === text(payout.company_id)))
    .sort((a, b) => advanceDate(b).localeCompare(advanceDate(a)));
  for (const a of mine) {
    if (back <= 0) break;
    const give = Math.min(back, num(a.recovered_amount));
    back -= give;
    await writeStaffRow(ctx.ports, 'staff_advances', { ...a, recovered_amount: num(a.recovered_amount) - give, status: 'open', updated_at: stamp(ctx) }, 'UPDATE');
  }
}

/** Removes an employee: its rows under both its ids, its salary payouts and only the expenses linked to them. */
export async function deleteStaffMemberEverywhere(ctx: PayContext, member: Row, data: { attendance: Row[]; payouts: Row[]; expenses: Row[]; advances: Row[]; notices: Row[] }): Promise<void> {
  const ids = staffIdentity(member);
  const own = (r: Row) => ids.has(text(r.staff_id));
  await deleteStaffRows(ctx.ports, 'staff_members', [text(member.id)], ctx.storeId);
  await deleteStaffRows(ctx.ports, 'staff_attendance', data.attendance.filter(own).map((r) => text(r.id)), ctx.storeId);
  const payouts = data.payouts.filter((p) => own(p) && isSalaryPayout(p));
  await deleteStaffRows(ctx.ports, 'staff_payouts', payouts.map((p) => text(p.id)), ctx.storeId);
  const payoutIds = new Set(payouts.map((p) => text(p.id)));
  await deleteStaffRows(ctx.ports, 'expenses', data.expenses.filter((e) => linkedTo(e, payoutIds)).map((e) => text(e.id)), ctx.storeId);
  await deleteStaffRows(ctx.ports, 'staff_advances', data.advances.filter(own).map((r) => text(r.id)), ctx.storeId);
  await deleteStaffRows(ctx.ports, 'staff_notices', data.notices.filter(own).map((r) => text(r.id)), ctx.storeId);
}

export const halfOf = (n: number) => roundRupee(n / 2);

/**
 * Takes an employee off the attendance and payroll lists and keeps every record. A sign-in user
 * listed without a member row of its own is stored as an inactive member first.
 */
export async function deactivateStaffMember(ctx: Pick<PayContext, 'ports' | 'storeId'>, member: Row): Promise<Row> {
  const existing = await ctx.ports.db.tableOf('staff_members').get(text(member.id));
  const now = new Date().toISOString();
  const row: Row = existing
    ? { ...existing, active: false, updated_at: now }
    : {
      id: text(member.id), store_id: ctx.storeId, name: member.name ?? 'Staff', phone: member.phone ?? '', monthly_salary: num(member.monthly_salary),
      working_days: num(member.working_days) || 26, deduct_absent: member.deduct_absent !== false, pos_user_id: member.pos_user_id ?? null,
      active: false, created_at: now, updated_at: now,
    };
  return writeStaffRow(ctx.ports, 'staff_members', row, existing ? 'UPDATE' : 'INSERT');
}

/** The month's salary payouts of a member (by month or by date). */
export function monthPayouts(payouts: Row[], member: Row, month: string): Row[] {
  const ids = staffIdentity(member);
  return payouts.filter((p) => ids.has(text(p.staff_id)) && isSalaryPayout(p) && (text(p.payroll_month) === month || text(p.date).startsWith(month)));
}

/**
 * Payouts recorded twice: the same member and date, amount, gross and advance deducted within a
 * paisa of the first, created within 15 minutes of it (or at an unknown time). Groups of two or more.
 */
export function findDuplicatePayouts(payouts: Row[], month: string): Row[][] {
  const same = (a: unknown, b: unknown) => Math.abs(num(a) - num(b)) < 0.01;
  const near = (a: Row, b: Row) => {
    const x = Date.parse(text(a.created_at));
    const y = Date.parse(text(b.created_at));
    return !Number.isFinite(x) || !Number.isFinite(y) || Math.abs(x - y) < 900_000;
  };
  const groups: Row[][] = [];
  const taken = new Set<string>();
  const inMonth = payouts.filter((p) => isSalaryPayout(p) && (text(p.payroll_month) === month || text(p.date).startsWith(month)))
    .sort((a, b) => text(a.created_at).localeCompare(text(b.created_at)));
  for (const first of inMonth) {
    if (taken.has(text(first.id))) continue;
    const group = inMonth.filter((p) => !taken.has(text(p.id)) && text(p.staff_id) === text(first.staff_id) && text(p.date) === text(first.date)
      && same(p.amount, first.amount) && same(p.gross_salary, first.gross_salary) && same(p.advance_deducted, first.advance_deducted) && near(p, first));
    if (group.length > 1) {
      group.forEach((p) => taken.add(text(p.id)));
      groups.push(group);
    }
  }
  return groups;
}

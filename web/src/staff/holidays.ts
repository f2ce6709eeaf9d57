// A store-wide holiday or half day marked for every employee at once, its WhatsApp notice, and
// bringing the store's sign-in users into the attendance register.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { formatLongDateIN, normalizeTime12h } from './payroll';
import { writeStaffRow, type StaffWritePorts } from './staffWrites';
import { staffError } from './texts';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

export type ScheduleType = 'full_day' | 'half_day';
export type SalaryPolicy = 'paid' | 'unpaid' | 'full_pay' | 'half_pay';
export interface HolidayInput { date: string; scheduleType: ScheduleType; salaryPolicy: SalaryPolicy; reason?: string; timing?: string }
export interface HolidayMark { status: string; notes: string; payType?: string; checkInTime?: string; checkOutTime?: string; policy: string }

/** What each employee's day becomes. A half day's times come from "<in> – <out>", else the opening time and 02:00 PM. */
export function holidayMark(input: HolidayInput, openTime: unknown): HolidayMark {
  const reason = text(input.reason);
  if (input.scheduleType === 'full_day') {
    return input.salaryPolicy === 'paid'
      ? { status: 'holiday', notes: `${reason || 'Shop Holiday'} (Paid)`, policy: 'Paid Holiday' }
      : { status: 'unpaid_holiday', notes: `${reason || 'Shop Holiday'} (Unpaid - No Salary)`, policy: 'Unpaid Holiday' };
  }
  const [from, to] = text(input.timing).split(/[–-]/).map((s) => s.trim());
  const times = { checkInTime: from ? normalizeTime12h(from) : normalizeTime12h(openTime, '09:00 AM'), checkOutTime: to ? normalizeTime12h(to, '02:00 PM') : '02:00 PM' };
  const base = reason || 'Shop Half Day';
  if (input.salaryPolicy === 'full_pay') return { status: 'half_day', payType: 'full', notes: `${base} (Full Salary)`, policy: 'Half Day (Full Salary)', ...times };
  if (input.salaryPolicy === 'unpaid') return { status: 'half_day', payType: 'unpaid', notes: `${base} (Unpaid)`, policy: 'Half Day (Unpaid)', ...times };
  return { status: 'half_day', payType: 'half', notes: `${base} (Half Salary)`, policy: 'Half Day', ...times };
}

/** The notice to the staff, addressed to one of them when a name is given. */
export function buildHolidayNoticeText(o: HolidayInput & { storeName?: string; staffName?: string }): string {
  const store = `*${text(o.storeName) || 'Our Store'}*`;
  const date = formatLongDateIN(o.date) || o.date;
  const greeting = text(o.staffName) ? `Dear *${text(o.staffName)}*,` : 'Dear Staff,';
  const reason = text(o.reason);
  const occasion = reason ? [`*Occasion / Reason:* ${reason}`] : [];
  const head = [`*Store:* ${store}`, `*Date:* ${date}`];
  const end = ['', 'Thank you,', store];
  if (o.scheduleType === 'full_day') {
    if (o.salaryPolicy === 'paid') {
      return ['📢 *STORE NOTICE: SHOP HOLIDAY (PAID)*', ...head, ...occasion, '', greeting,
        `Our store will remain closed on ${date}${reason ? ` on the occasion of *${reason}*` : ''}.`, '',
        '✅ *Your salary for today will be WORKING / PAID.* Enjoy your holiday with family!', ...end].join('\n');
    }
    return ['📢 *STORE NOTICE: SHOP CLOSED (UNPAID)*', ...head, ...occasion, '', greeting,
      `Our store will remain closed on ${date}${reason ? ` due to *${reason}*` : ''}.`, '',
      '⚠️ *Please note: This day will be an unpaid store holiday (no salary).* Normal store timings resume on the next working day.', ...end].join('\n');
  }
  const timing = text(o.timing);
  const hours = timing ? [`*Store Hours:* ${timing}`] : [];
  const title = o.salaryPolicy === 'full_pay' ? 'HALF DAY (FULL SALARY)' : o.salaryPolicy === 'unpaid' ? 'HALF DAY (UNPAID)' : 'HALF DAY SCHEDULE';
  const line = o.salaryPolicy === 'full_pay' ? '🎁 *Bonus: Full day salary will be credited!* Please ensure timely check-in.'
    : o.salaryPolicy === 'unpaid' ? '⚠️ *Please note: This half-day shift is unpaid.* Normal schedules resume tomorrow.'
      : 'ℹ️ *Salary will be counted for half-day duty as per store policy.*';
  return [`📢 *STORE NOTICE: ${title}*`, ...head, ...hours, ...occasion, '', greeting, `Our store will operate for Half Day on ${date}.`, ...hours, '', line, ...end].join('\n');
}

export class HolidayError extends Error {}

/**
 * Marks the day for every employee, one after another; one employee's failure does not stop the
 * others. Returns the mark used and how many employees took it.
 */
export async function applyStoreHoliday(
  roster: Row[], input: HolidayInput, openTime: unknown,
  mark: (member: Row, status: string, options: Row) => Promise<unknown>,
  audit?: (action: string, entry: Row) => unknown,
): Promise<{ mark: HolidayMark; affected: number }> {
  if (!text(input.date)) throw new HolidayError(staffError('pickDate'));
  if (roster.length === 0) throw new HolidayError(staffError('noStaff'));
  const m = holidayMark(input, openTime);
  let affected = 0;
  for (const member of roster) {
    try {
      await mark(member, m.status, { date: input.date, notes: m.notes, payType: m.payType, checkInTime: m.checkInTime ?? null, checkOutTime: m.checkOutTime ?? null });
      affected += 1;
    } catch {
      // the mark has shown its own message; the others go on
    }
  }
  try {
    await audit?.('attendance_holiday', {
      entity: 'attendance', entityLabel: 'Store Holiday', severity: 'info', category: 'staff',
      human_summary: `Applied store holiday for ${input.date}: ${text(input.reason) || 'Shop Holiday'} (${m.policy})`,
      metadata: { date: input.date, reason: text(input.reason) || null, policy: m.policy, affected_staff_count: affected },
    });
  } catch (error) {
    console.warn('[Attendance] Holiday audit failed:', error);
  }
  return { mark: m, affected };
}

/** Sign-in users of the store (not the owner) that have no employee row yet, as new employees. */
export function posUsersToImport(users: Row[], members: Row[], storeId: string, companyId = 'default', now = new Date()): Row[] {
  const have = new Set(members.map((m) => text(m.id)));
  const iso = now.toISOString();
  return users
    .filter((u) => u && text(u.role).toLowerCase() !== 'owner' && !have.has(text(u.id)))
    .filter((u) => !text(u.storeId ?? u.store_id) || text(u.storeId ?? u.store_id) === storeId)
    .map((u) => ({
      id: text(u.id), store_id: storeId, name: u.name || u.full_name || u.username || 'Staff', phone: text(u.phone).replace(/\D/g, '').slice(-10),
      monthly_salary: Number(u.monthly_salary) || 0, working_days: 26, deduct_absent: u.deduct_absent !== false, active: true,
      pos_user_id: text(u.id), company_id: companyId, created_at: iso, updated_at: iso,
    }));
}

export async function importPosUsers(ports: StaffWritePorts, users: Row[], members: Row[], storeId: string, companyId = 'default'): Promise<number> {
  const rows = posUsersToImport(users, members, storeId, companyId);
  for (const row of rows) await writeStaffRow(ports, 'staff_members', row, 'UPSERT');
  return rows.length;
}

// Marking a day: the row the owner writes, merged into the cloud's row of that store, person and date
// when another device wrote it first; approval of a staff submission; the roster and the pending list.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { generateId, getTodayIST } from '../core/utils';
import { getCompanies, getDefaultCompanyId, isMultiCompanyStore, matchesCompanyScope } from '../stores/companies';
import {
  findStaffAttendance, formatStaffTime, getAttendanceStatusLabel, normalizeTime12h, nowTime12hIST,
} from './payroll';
import { cloudUpsert, type StaffWritePorts } from './staffWrites';
import { staffError } from './texts';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const specific = (c: unknown) => !!text(c) && !['all', 'both'].includes(text(c));

export interface MarkContext {
  ports: StaffWritePorts;
  storeId: string;
  settings: Row | null;
  /** The company chosen on the screen ("all" or a company id). */
  selectedCompany: string;
  selectedDate: string;
  user: Row;
  rows: () => Promise<Row[]>;
  now?: () => Date;
  audit?: (action: string, entry: Row) => void;
  notice?: (notice: Row) => Promise<void> | void;
}

export interface MarkOptions {
  date?: string; checkInTime?: string | null; checkOutTime?: string | null; shiftType?: string; payType?: string; notes?: string;
  reason?: string; isCheckOut?: boolean; isOverride?: boolean; overrideReason?: string; companyId?: string; approvalRowId?: string;
}

export class AttendanceError extends Error {
  needsApproval?: Row;
}

const CONFLICT_FIELDS = ['device_info', 'submitted_at', 'check_in_time', 'submission_location', 'location_lat', 'location_lng'];

export async function markAttendance(ctx: MarkContext, member: Row, status: string, options: MarkOptions = {}): Promise<Row> {
  if (text(member.store_id ?? ctx.storeId) !== ctx.storeId) throw new AttendanceError(staffError('otherStore'));
  const rows = await ctx.rows();
  const date = options.date ?? ctx.selectedDate ?? getTodayIST();
  let existing: Row | null;
  if (options.approvalRowId) {
    existing = rows.find((r) => text(r.id) === options.approvalRowId) ?? null;
    if (!existing || existing.status !== 'pending' || text(existing.store_id) !== ctx.storeId) {
      throw new AttendanceError(staffError('notPending'));
    }
  } else {
    existing = findStaffAttendance(rows, member, date, null, ctx.storeId);
    const multi = isMultiCompanyStore(ctx.settings ?? {});
    if (existing && multi && specific(ctx.selectedCompany) && specific(existing.company_id)
      && !matchesCompanyScope(existing.company_id, ctx.selectedCompany, ctx.settings)) {
      const c = getCompanies(ctx.settings).find((x) => x.id === existing!.company_id);
      throw new AttendanceError(staffError('otherCompany', { company: c?.name || staffError('companyUnavailable') }));
    }
    if (existing?.status === 'pending' && !specific(existing.company_id) && !options.companyId) {
      const err = new AttendanceError(staffError('pickCompany'));
      err.needsApproval = existing;
      throw err;
    }
  }
  const now = ctx.now?.() ?? new Date();
  const holiday = status === 'holiday' || status === 'unpaid_holiday';
  const closeTime = normalizeTime12h(ctx.settings?.attendance_close_time, '09:00 PM');
  let checkIn: string | null = null;
  let checkOut: string | null = null;
  let shift: string | null = null;
  let payType: string | null = existing?.pay_type ?? null;
  if (!holiday) {
    checkIn = options.checkInTime ?? existing?.check_in_time ?? (status === 'half_day' ? '09:00 AM' : nowTime12hIST(now));
    shift = options.shiftType ?? existing?.half_day_type ?? (status === 'half_day' ? 'first_half' : null);
    if (options.checkOutTime !== undefined) checkOut = options.checkOutTime;
    else checkOut = existing?.check_out_time ?? (status === 'half_day' ? (shift === 'first_half' ? '01:30 PM' : closeTime) : null);
    payType = options.payType ?? existing?.pay_type ?? (status === 'half_day' ? 'half' : null);
  }
  let notes = options.notes ?? (holiday ? (status === 'holiday' ? 'Shop Holiday / Paid Off' : 'Unpaid Holiday / Leave') : existing?.notes ?? '');
  if (options.reason && !holiday) {
    const head = options.isCheckOut ? 'Checkout' : status === 'half_day' ? 'Half day' : 'Present';
    const line = `${head}: ${options.reason}`;
    notes = options.isCheckOut && existing?.notes ? `${existing.notes}\n${line}` : line;
  }
  if (options.isOverride && options.overrideReason) notes = notes ? `${notes} • [Override: ${options.overrideReason}]` : `[Override: ${options.overrideReason}]`;
  const multi = isMultiCompanyStore(ctx.settings ?? {});
  const company = (specific(existing?.company_id) ? existing!.company_id : null) ?? options.companyId
    ?? (multi && specific(ctx.selectedCompany) ? ctx.selectedCompany : getDefaultCompanyId(ctx.settings ?? {}, ctx.storeId));
  const iso = now.toISOString();
  const row: Row = {
    ...(existing ?? {}),
    id: existing?.id ?? generateId(),
    store_id: ctx.storeId,
    company_id: company,
    staff_id: existing?.staff_id ?? (text(member.pos_user_id) || text(member.id)),
    staff_name: member.name ?? existing?.staff_name ?? 'Staff',
    date, status,
    marked_by: existing?.marked_by === 'staff_link' ? 'staff_link' : 'owner',
    approved_by: text(ctx.user?.id) || null,
    approved_at: iso,
    check_in_time: checkIn, check_out_time: checkOut, half_day_type: shift, pay_type: payType, notes,
    submitted_at: existing?.submitted_at ?? (existing?.marked_by === 'staff_link' ? existing?.created_at ?? null : null),
    created_at: existing?.created_at ?? iso, updated_at: editStamp(now, existing?.updated_at), synced: 0,
  };
  const stored = await saveMarkedRow(ctx, row);
  const label = status === 'half_day' && checkIn && checkOut ? `Half Day (${checkIn} – ${checkOut})` : getAttendanceStatusLabel(status);
  try {
    await ctx.notice?.({
      id: generateId(), store_id: ctx.storeId, staff_id: stored.staff_id, title: 'Attendance Marked',
      message: `Owner marked your attendance as ${label} for ${date}.`, type: 'attendance', read: 0, created_at: iso, updated_at: iso, synced: 0,
    });
  } catch (error) {
    console.warn('[Attendance] Notice failed:', error);
  }
  try {
    const action = options.isOverride ? 'attendance_override' : options.isCheckOut ? 'attendance_checkout' : 'attendance_checkin';
    ctx.audit?.(action, {
      entity: 'attendance', entityId: stored.id, entityLabel: member.name, category: 'staff',
      severity: options.isOverride ? 'warning' : 'info',
      human_summary: `${options.isOverride ? 'Modified attendance for' : 'Marked'} ${member.name} ${options.isOverride ? 'to' : 'as'} ${getAttendanceStatusLabel(status)}`,
      metadata: { staff_id: stored.staff_id, date, old_status: existing?.status ?? null, new_status: status, reason: options.reason ?? options.overrideReason ?? null },
    });
  } catch (error) {
    console.warn('[Attendance] Audit failed:', error);
  }
  return stored;
}

/**
 * The edit time of a change made over a row already seen: now, or just after that row when this
 * device's clock is behind the one that wrote it (the back end keeps the later edit, and an approval
 * stamped before the submission it approves would be dropped while the screen said it was saved).
 */
export function editStamp(now: Date, seen?: unknown): string {
  const before = Date.parse(text(seen));
  return Number.isFinite(before) && before >= now.getTime() ? new Date(before + 1).toISOString() : now.toISOString();
}

/** Writes the row locally and to the cloud; a row already there for that day is adopted and merged. */
export async function saveMarkedRow(ctx: Pick<MarkContext, 'ports' | 'storeId'>, row: Row): Promise<Row> {
  const { ports } = ctx;
  const table = ports.db.tableOf('staff_attendance');
  await table.put(row);
  let current = row;
  if (!ports.online()) {
    await ports.queue('staff_attendance', 'INSERT', row);
    return row;
  }
  try {
    let error = await cloudUpsert(ports, 'staff_attendance', row);
    if (error?.code === '23505') {
      const { data } = await ports.client().from('staff_attendance')
        .select('id, company_id, status, device_info, submitted_at, check_in_time, submission_location, location_lat, location_lng, marked_by, updated_at')
        .eq('store_id', ctx.storeId).eq('staff_id', row.staff_id).eq('date', row.date).maybeSingle();
      if (data) {
        const merged: Row = { ...row, id: data.id, updated_at: editStamp(new Date(text(row.updated_at) || Date.now()), data.updated_at) };
        if (specific(data.company_id)) merged.company_id = data.company_id;
        for (const f of CONFLICT_FIELDS) if ((merged[f] === null || merged[f] === undefined || merged[f] === '') && data[f] != null) merged[f] = data[f];
        if (data.marked_by === 'staff_link') merged.marked_by = 'staff_link';
        if (merged.id !== row.id) await table.delete(row.id);
        await table.put(merged);
        current = merged;
        error = await cloudUpsert(ports, 'staff_attendance', merged);
      }
    }
    if (error) throw error;
    current = { ...current, synced: 1 };
    await table.put(current);
  } catch (error) {
    console.warn('[Attendance] Cloud write failed; queued:', error);
    await ports.queue('staff_attendance', 'INSERT', current);
  }
  ports.ping(ctx.storeId, 'staff_attendance');
  return current;
}

export async function approveAttendance(ctx: MarkContext, member: Row, row: Row, companyId: string | null): Promise<Row> {
  if (text(row.store_id) !== ctx.storeId) throw new AttendanceError(staffError('switchStore'));
  const companies = getCompanies(ctx.settings).map((c) => text(c.id));
  const company = specific(row.company_id) ? row.company_id : companyId;
  const known = companies.length === 0 ? [getDefaultCompanyId(ctx.settings ?? {}, ctx.storeId)] : companies;
  if (!specific(company) || (!specific(row.company_id) && !known.includes(text(company)))) {
    throw new AttendanceError(staffError('pickCompany'));
  }
  return markAttendance(ctx, member, 'present', {
    date: row.date, checkInTime: row.check_in_time || formatStaffTime(row.submitted_at) || null,
    checkOutTime: row.check_out_time ?? null, companyId: company, approvalRowId: row.id,
  });
}

export function buildStaffRoster(members: Row[], users: Row[], storeId: string): Row[] {
  const list = members.filter((m) => m && text(m.store_id) === storeId && m.active !== false).map((m) => ({ ...m }));
  const last10 = (p: unknown) => text(p).replace(/\D/g, '').slice(-10);
  for (const u of users) {
    if (!u || text(u.role).toLowerCase() === 'owner' || u.active === false) continue;
    if (u.storeId && text(u.storeId) !== storeId && u.store_id && text(u.store_id) !== storeId) continue;
    const match = list.find((m) => text(m.id) === text(u.id) || text(m.pos_user_id) === text(u.id) || (last10(u.phone) && last10(m.phone) === last10(u.phone)));
    if (match) {
      if (!match.pos_user_id) match.pos_user_id = u.id;
      continue;
    }
    list.push({ id: u.id, store_id: storeId, name: u.name || u.full_name || u.username || 'Staff', phone: u.phone ?? '', pos_user_id: u.id });
  }
  return list;
}

export type PayModel = 'all' | 'monthly' | 'daily';

/**
 * The members the screen lists for a company and pay model: with a company chosen, those working for
 * it ("both", "all", their own or assigned companies) or with a day of the month or an advance there.
 */
export function filterRoster(roster: Row[], o: {
  company: string; payModel: PayModel; month: string; attendance: Row[]; advances: Row[]; settings: Row | null;
}): Row[] {
  const settings = o.settings ?? {};
  const ids = (m: Row) => new Set([text(m.id), text(m.pos_user_id)].filter(Boolean));
  const inCompany = (m: Row) => {
    if (!specific(o.company)) return true;
    const own = text(m.company_id);
    if (own === 'both' || own === 'all' || (own && matchesCompanyScope(own, o.company, settings))) return true;
    if (Array.isArray(m.assigned_companies) && m.assigned_companies.map(text).includes(o.company)) return true;
    const mine = ids(m);
    const here = (r: Row) => mine.has(text(r.staff_id)) && specific(r.company_id) && matchesCompanyScope(r.company_id, o.company, settings);
    return o.attendance.some((r) => here(r) && text(r.date).startsWith(o.month)) || o.advances.some(here);
  };
  const daily = (m: Row) => text(m.salary_type).toLowerCase() === 'daily';
  return roster.filter((m) => inCompany(m) && (o.payModel === 'all' || (o.payModel === 'daily') === daily(m)));
}

export function getPendingApprovals(rows: Row[], roster: Row[], date: string, storeId: string, filter: string): { staff: Row; row: Row }[] {
  return rows
    .filter((r) => text(r.store_id) === storeId && r.date === date && r.status === 'pending')
    .filter((r) => filter === 'all' || (filter === 'unassigned' ? !specific(r.company_id) : text(r.company_id) === filter))
    .map((row) => ({
      row,
      staff: roster.find((m) => [m.id, m.pos_user_id, m.posUserId].map(text).includes(text(row.staff_id)))
        ?? { id: row.staff_id, store_id: storeId, name: row.staff_name || 'Staff' },
    }));
}

/** The web map at a submission's place, or null when its coordinates are not a place on Earth. */
export function buildMapLink(base: string, lat: unknown, lng: unknown): string | null {
  const a = Number(lat);
  const o = Number(lng);
  if (lat === null || lat === undefined || lat === '' || lng === null || lng === undefined || lng === '') return null;
  if (!Number.isFinite(a) || !Number.isFinite(o) || a < -90 || a > 90 || o < -180 || o > 180) return null;
  const url = new URL(base);
  url.searchParams.set('q', `${a},${o}`);
  url.searchParams.set('z', '18');
  return url.toString();
}

/** The stored note of a day off marked from the holiday dialog without a reason. */
export const holidayNote = (status: string): string => (status === 'holiday' ? 'Paid Holiday' : 'Unpaid Holiday / Leave');

export const isValidReason = (r: string) => r.trim().length >= 3 && r.trim().length <= 400;

/** The attendance link for a 64-hex token; anything else is refused. */
export function buildAttendanceLinkUrl(origin: string, token: unknown): string {
  const t = text(token);
  if (!/^[a-f0-9]{64}$/.test(t)) throw new Error(staffError('badToken'));
  return `${origin.replace(/\/+$/, '')}/a/?t=${t}`;
}

export function buildAttendanceInvitationText(o: { name?: string; date: string; storeName: string; companyName?: string; link: string }): string {
  return [
    `Hello *${o.name || 'Staff'}*,`, '',
    `Please confirm your attendance for today (*${o.date}*) at *${o.storeName}*.`,
    `Company: *${o.companyName || o.storeName}*`, '',
    '👉 *Tap link to confirm:*', o.link, '',
    '(Takes 2 seconds • Waiting for owner approval)',
  ].join('\n');
}

/** Which of a shown day's buttons open the override: any mark but "pending" is locked; a shift without check-out from today on is active. */
export function shiftState(row: Row | null | undefined, today: string): { locked: boolean; active: boolean } {
  if (!row) return { locked: false, active: false };
  const working = row.status === 'present' || row.status === 'half_day';
  return { locked: row.status !== 'pending', active: working && !text(row.check_out_time) && text(row.date) >= today };
}

/** A dialog's reason: trimmed, at least 3 characters and at most 400; the problem, or null. */
export function reasonProblem(reason: string): 'short' | 'long' | null {
  const r = reason.trim();
  if (r.length < 3) return 'short';
  return r.length > 400 ? 'long' : null;
}

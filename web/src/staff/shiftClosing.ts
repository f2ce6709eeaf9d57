// Closing open shifts at the store's closing time, and the one audit entry of a link submission.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { getDateInIST } from '../core/utils';
import { formatSubmittedAt, minutesOfDay, normalizeTime12h } from './payroll';
import { writeStaffRow, type StaffWritePorts } from './staffWrites';

type Row = Record<string, any>;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
export const AUTO_CLOSE_TAG = '[Auto Close]';

/**
 * The open shifts of the store due to close at `now` (India time), each with its closed form: days
 * before today at once, today's from the closing time on. A first-half half day closes at 01:30 PM.
 */
export function shiftsToClose(rows: Row[], storeId: string, settings: Row | null, now: Date): { row: Row; closed: Row }[] {
  if (settings?.attendance_auto_checkout === false) return [];
  const closeText = normalizeTime12h(settings?.attendance_close_time, '09:00 PM');
  const closeAt = minutesOfDay(closeText) ?? 21 * 60;
  const today = getDateInIST(now);
  const ist = new Date(now.getTime() + 330 * 60_000);
  const minutesNow = ist.getUTCHours() * 60 + ist.getUTCMinutes();
  const iso = now.toISOString();
  return rows
    .filter((r) => text(r.store_id) === storeId && (r.status === 'present' || r.status === 'half_day') && !text(r.check_out_time) && text(r.date))
    .filter((r) => text(r.date) < today || (text(r.date) === today && minutesNow >= closeAt))
    .map((row) => {
      const out = row.status === 'half_day' && row.half_day_type === 'first_half' ? '01:30 PM' : closeText;
      const notes = text(row.notes) ? `${text(row.notes)} • ${AUTO_CLOSE_TAG}` : AUTO_CLOSE_TAG;
      return { row, closed: { ...row, check_out_time: out, notes, updated_at: iso, synced: 0 } };
    });
}

export type AuditWriter = (action: string, options: Row) => Promise<void> | void;

/** Closes the due shifts one by one; a row that fails is logged and the rest go on. */
export async function autoCloseShifts(ports: StaffWritePorts, rows: Row[], storeId: string, settings: Row | null, audit?: AuditWriter, now = new Date()): Promise<number> {
  let closed = 0;
  for (const { row, closed: next } of shiftsToClose(rows, storeId, settings, now)) {
    try {
      await writeStaffRow(ports, 'staff_attendance', next, 'UPDATE');
      closed += 1;
      const name = text(row.staff_name) || 'Staff';
      await audit?.('attendance_auto_close', {
        entity: 'attendance', entityId: row.id, entityLabel: name, category: 'staff', severity: 'info',
        human_summary: `Auto-closed attendance shift for ${name} at closing time (${next.check_out_time})`,
        reason: 'Auto close at store closing time',
        metadata: { staff_id: row.staff_id, date: row.date, check_in_time: row.check_in_time ?? null, check_out_time: next.check_out_time },
      });
    } catch (error) {
      console.warn('[AutoCheckout] Failed to auto close row:', error);
    }
  }
  return closed;
}

/** The audit id of a link submission: the same store, staff and day always give the same id. */
export function linkSubmitAuditId(storeId: string, staffId: string, date: string): string {
  const source = `attendance-submit:${storeId}:${staffId}:${String(date).slice(0, 10)}`;
  const h = [2166136261, 2166136261, 2166136261, 2166136261];
  for (let i = 0; i < source.length; i++) {
    const c = source.charCodeAt(i);
    [c, c + i, 3 * c + 1, c + 17].forEach((v, k) => { h[k] = Math.imul(h[k] ^ v, 16777619) >>> 0; });
  }
  const x = h.map((v) => v.toString(16).padStart(8, '0')).join('');
  return `${x.slice(0, 8)}-${x.slice(8, 12)}-4${x.slice(13, 16)}-a${x.slice(17, 20)}-${x.slice(20, 32)}`;
}

function submissionDevice(info: unknown): string {
  if (info && typeof info === 'object' && text((info as Row).device)) return text((info as Row).device);
  const raw = text(info);
  if (raw.startsWith('{')) {
    try {
      const parsed = JSON.parse(raw);
      if (text(parsed?.device)) return text(parsed.device);
    } catch { /* a plain description */ }
    return 'Attendance link';
  }
  if (!raw || raw.startsWith('data:image/') || raw.startsWith('https://')) return 'Attendance link';
  return raw.slice(0, 80);
}

/** Writes a link submission into the audit log once (`has` tells whether that entry exists). */
export async function recordStaffLinkAttendance(row: Row, audit: AuditWriter, has: (id: string) => Promise<boolean>): Promise<boolean> {
  if (row?.marked_by !== 'staff_link' || !text(row.submitted_at) || !text(row.store_id) || !text(row.staff_id) || !text(row.date)) return false;
  const id = linkSubmitAuditId(text(row.store_id), text(row.staff_id), text(row.date));
  if (await has(id)) return false;
  const name = text(row.staff_name) || 'Staff';
  const time = formatSubmittedAt(row.submitted_at);
  await audit('attendance_staff_submit', {
    id, entity: 'attendance', entityId: row.id, entityLabel: name, user_name: name, user_role: 'staff', eventAt: row.submitted_at,
    device: submissionDevice(row.device_info), human_summary: `Staff submitted attendance — ${name} — ${time}`, category: 'staff', severity: 'info',
    metadata: { staff_id: row.staff_id, staff_name: name, date: row.date, submitted_at: row.submitted_at, check_in_time: row.check_in_time ?? null, time, locked: true },
  });
  return true;
}

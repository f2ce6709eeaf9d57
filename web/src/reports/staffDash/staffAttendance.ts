// A staff member's own attendance on the home screen: which staff ids are theirs, today's row,
// the status read from the back end and the submission for the owner's approval.
import type { KestrovaDB } from '../../sync/localDb';
import { submitMyAttendance } from '../../staff/attendance/myAttendance';
import { saveAttendanceRow } from '../../staff/staffSync';
import { text, type Row } from '../records';
import { t } from '../../core/i18n';
import { addStaffDashTexts } from './texts';

addStaffDashTexts();

export interface AttendanceDeps {
  db: KestrovaDB;
  client: () => Parameters<typeof submitMyAttendance>[0] & { from: (t: string) => unknown };
  online: () => boolean;
  ping: (storeId: string, table: string) => void;
}

/** Staff members linked to the user in this store, plus the id the back end last named. */
export function memberStaffIds(staff: readonly Row[], userId: string, storeId: string | null, remembered?: string | null): string[] {
  const ids = new Set<string>([userId]);
  for (const m of staff) {
    if (storeId && text(m.store_id ?? m.storeId) && text(m.store_id ?? m.storeId) !== storeId) continue;
    if (text(m.id) === userId || text(m.pos_user_id ?? m.posUserId) === userId) ids.add(text(m.id));
  }
  if (remembered) ids.add(remembered);
  return [...ids].filter(Boolean);
}

export function todayRecord(rows: readonly Row[], ids: readonly string[], storeId: string | null, today: string): Row | undefined {
  return rows.find((r) => text(r.date).slice(0, 10) === today && ids.includes(text(r.staff_id ?? r.staffId)) && (!storeId || !text(r.store_id ?? r.storeId) || text(r.store_id ?? r.storeId) === storeId));
}

/** Reads the member's own row from the back end and keeps it; answers the staff id it names. */
export async function refreshMyAttendance(deps: AttendanceDeps, storeId: string): Promise<string | null> {
  const { record } = await submitMyAttendance(deps.client(), { submit: false });
  if (!record || text(record.store_id) !== storeId) return null;
  await saveAttendanceRow({ db: deps.db, client: deps.client }, { ...record, synced: 1 }, { storeId });
  return text(record.staff_id) || null;
}

export type SubmitOutcome = { state: 'offline' } | { state: 'created' | 'existing'; staffId: string };

/**
 * Submits today's attendance. The returned row replaces the member's unsent rows of that day (and
 * their queued inserts), so the device does not push a second row the back end would refuse.
 */
export async function submitTodayAttendance(deps: AttendanceDeps, a: { storeId: string; companyId: string | null; ids: readonly string[] }): Promise<SubmitOutcome> {
  if (!deps.online()) return { state: 'offline' };
  const { record, created } = await submitMyAttendance(deps.client(), { submit: true, companyId: a.companyId });
  const row = record as Row;
  if (text(row.store_id) !== a.storeId) throw new Error(t('staffDash.attendance.storeChanged'));
  const ids = new Set([...a.ids, text(row.staff_id)]);
  const db = deps.db;
  await db.transaction('rw', [db.staff_attendance, db.syncQueue], async () => {
    const stale = ((await db.staff_attendance.toArray()) as Row[]).filter((r) => text(r.id) !== text(row.id) && Number(r.synced) === 0
      && text(r.date).slice(0, 10) === text(row.date).slice(0, 10) && ids.has(text(r.staff_id ?? r.staffId)) && (!text(r.store_id ?? r.storeId) || text(r.store_id ?? r.storeId) === a.storeId));
    const staleIds = new Set(stale.map((r) => text(r.id)));
    for (const r of stale) await db.staff_attendance.delete(r.id);
    const queued = (await db.syncQueue.toArray()).filter((q) => {
      const p = (q.payload ?? {}) as Row;
      return q.table === 'staff_attendance' && q.action === 'INSERT' && staleIds.has(text(p.id)) && (text(p.marked_by) || 'staff') === 'staff';
    });
    for (const q of queued) if (q.id !== undefined) await db.syncQueue.delete(q.id);
    await db.staff_attendance.put({ ...row, synced: 1 });
  });
  if (created) deps.ping(a.storeId, 'staff_attendance');
  return { state: created ? 'created' : 'existing', staffId: text(row.staff_id) };
}

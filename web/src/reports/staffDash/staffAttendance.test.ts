import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import { submitMyAttendance } from '../../staff/attendance/myAttendance';
import { memberStaffIds, submitTodayAttendance, type AttendanceDeps } from './staffAttendance';
import { parseStaffWidgets } from './staffWidgets';

const rpcAnswer = (data: unknown, error: unknown = null) => ({ rpc: vi.fn(async () => ({ data, error })), from: vi.fn() });

describe('the back end\'s own check-in', () => {
  it.each([
    [{ code: 'PGRST202', message: 'x' }, 'Staff attendance needs the latest database update. Please contact the owner.'],
    [{ code: '42501', message: 'Only a signed-in staff member can mark attendance' }, 'Only a signed-in staff member can mark attendance'],
    [{ code: 'XX', message: '' }, 'Attendance was not submitted. Please try again.'],
  ])('turns the error %o into "%s"', async (error, message) => {
    await expect(submitMyAttendance(rpcAnswer(null, error) as never, { submit: true, companyId: 'default' })).rejects.toThrow(message);
  });

  it('needs a specific company to submit, and a returned row', async () => {
    await expect(submitMyAttendance(rpcAnswer({}) as never, { submit: true, companyId: 'all' })).rejects.toThrow('Select a specific company before marking attendance.');
    await expect(submitMyAttendance(rpcAnswer({ record: null, created: false }) as never, { submit: true, companyId: 'default' })).rejects.toThrow('Attendance was not submitted. Please try again.');
    expect(await submitMyAttendance(rpcAnswer({ record: null, created: false }) as never)).toEqual({ record: null, created: false });
  });
});

describe('submitting today\'s attendance', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`staff-dash-attendance-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  const record = { id: 'srv', store_id: 'st', staff_id: 'u1', date: '2026-12-20', status: 'pending', marked_by: 'staff' };
  const deps = (client: ReturnType<typeof rpcAnswer>, online = true) => ({ db, client: () => client as never, online: () => online, ping: vi.fn<AttendanceDeps['ping']>() });

  it('replaces the member\'s unsent rows of the day and their queued inserts with the returned row, and announces a new one', async () => {
    await db.staff_attendance.bulkPut([
      { id: 'local', store_id: 'st', staff_id: 'm1', date: '2026-12-20', status: 'pending', synced: 0 },
      { id: 'owner', store_id: 'st', staff_id: 'm1', date: '2026-12-19', status: 'present', synced: 0 },
      { id: 'other', store_id: 'st', staff_id: 'm9', date: '2026-12-20', status: 'pending', synced: 0 },
    ]);
    await db.syncQueue.bulkAdd([
      { table: 'staff_attendance', action: 'INSERT', payload: { id: 'local', marked_by: 'staff' }, timestamp: 1 },
      { table: 'staff_attendance', action: 'INSERT', payload: { id: 'other' }, timestamp: 2 },
    ]);
    const d = deps(rpcAnswer({ record, created: true }));
    expect(await submitTodayAttendance(d, { storeId: 'st', companyId: 'default', ids: ['u1', 'm1'] })).toEqual({ state: 'created', staffId: 'u1' });
    expect((await db.staff_attendance.toArray()).map((r) => r.id).sort()).toEqual(['other', 'owner', 'srv']);
    expect(await db.staff_attendance.get('srv')).toMatchObject({ status: 'pending', synced: 1 });
    expect((await db.syncQueue.toArray()).map((q) => (q.payload as { id: string }).id)).toEqual(['other']);
    expect(d.ping).toHaveBeenCalledWith('st', 'staff_attendance');
  });

  it('a second submission the same day says it was already submitted; another store\'s row is refused; offline sends nothing', async () => {
    const again = deps(rpcAnswer({ record, created: false }));
    expect(await submitTodayAttendance(again, { storeId: 'st', companyId: 'default', ids: ['u1'] })).toEqual({ state: 'existing', staffId: 'u1' });
    expect(again.ping).not.toHaveBeenCalled();
    await expect(submitTodayAttendance(deps(rpcAnswer({ record: { ...record, store_id: 'elsewhere' }, created: true })), { storeId: 'st', companyId: 'default', ids: [] }))
      .rejects.toThrow('Your store has changed. Please sign in again.');
    const offline = rpcAnswer({ record, created: true });
    expect(await submitTodayAttendance(deps(offline, false), { storeId: 'st', companyId: 'default', ids: [] })).toEqual({ state: 'offline' });
    expect(offline.rpc).not.toHaveBeenCalled();
  });
});

describe('the member and the cards', () => {
  it('the member\'s staff ids are the linked members of this store and the remembered one', () => {
    const staff = [{ id: 'm1', pos_user_id: 'u1', store_id: 'st' }, { id: 'm2', pos_user_id: 'u1', store_id: 'other' }, { id: 'm3', pos_user_id: 'u2', store_id: 'st' }];
    expect(memberStaffIds(staff, 'u1', 'st', 'm7')).toEqual(['u1', 'm1', 'm7']);
  });

  it.each([
    [null, true], ['not json', true], ['{"commissionPaid":false}', false], ['{"commissionPaid":0}', true], ['[false]', true],
  ])('cards stored as %s show "Paid to you": %s', (raw, shown) => {
    expect(parseStaffWidgets(raw as string | null).commissionPaid).toBe(shown);
    expect(parseStaffWidgets(raw as string | null).commissionEarned).toBe(true);
  });
});

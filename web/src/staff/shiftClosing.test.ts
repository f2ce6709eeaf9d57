import { describe, expect, it } from 'vitest';
import { linkSubmitAuditId, recordStaffLinkAttendance, shiftsToClose } from './shiftClosing';

type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

const open = (over: Row): Row => ({ id: 'r', store_id: 's1', staff_id: 'm1', staff_name: 'Asha', date: '2025-03-10', status: 'present', check_in_time: '09:15 AM', check_out_time: null, ...over });

describe('closing open shifts', () => {
  // 15:00Z is 08:30 PM in India, 16:00Z is 09:30 PM; the device's zone plays no part
  it.each([
    ['yesterday\'s open shift closes at once', open({ date: '2025-03-09' }), '2025-03-10T10:00:00Z', null, '09:00 PM'],
    ['today\'s stays open before closing time', open({}), '2025-03-10T15:00:00Z', null, null],
    ['today\'s closes from closing time on', open({}), '2025-03-10T16:00:00Z', null, '09:00 PM'],
    ['a first-half half day closes at 01:30 PM', open({ date: '2025-03-09', status: 'half_day', half_day_type: 'first_half' }), '2025-03-10T10:00:00Z', null, '01:30 PM'],
    ['the store\'s own closing time', open({ date: '2025-03-09' }), '2025-03-10T10:00:00Z', { attendance_close_time: '19:30' }, '07:30 PM'],
    ['an unreadable closing time counts as 9 PM', open({}), '2025-03-10T16:00:00Z', { attendance_close_time: 'late' }, '09:00 PM'],
    ['nothing closes with automatic closing off', open({ date: '2025-03-09' }), '2025-03-10T10:00:00Z', { attendance_auto_checkout: false }, null],
    ['a closed shift is left alone', open({ date: '2025-03-09', check_out_time: '06:00 PM' }), '2025-03-10T10:00:00Z', null, null],
    ['a holiday is left alone', open({ date: '2025-03-09', status: 'holiday', check_in_time: null }), '2025-03-10T10:00:00Z', null, null],
    ['another store\'s row is left alone', open({ date: '2025-03-09', store_id: 's2' }), '2025-03-10T10:00:00Z', null, null],
  ])('%s', (_, row, now, settings, checkOut) => {
    const due = shiftsToClose([row], 's1', settings, new Date(now));
    expect(due.map((d) => d.closed.check_out_time)).toEqual(checkOut ? [checkOut] : []);
  });

  it('tags the notes and leaves the row to be pushed', () => {
    const [{ closed }] = shiftsToClose([open({ date: '2025-03-09', notes: 'Present: came late' })], 's1', null, new Date('2025-03-10T10:00:00Z'));
    expect(closed).toMatchObject({ notes: 'Present: came late • [Auto Close]', synced: 0, updated_at: '2025-03-10T10:00:00.000Z' });
  });
});

describe('the link submission audit', () => {
  it('has one id per store, staff and day, shaped as a version-4 UUID', () => {
    const id = linkSubmitAuditId('s1', 'm1', '2025-03-10');
    expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-a[0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(linkSubmitAuditId('s1', 'm1', '2025-03-10T09:00:00Z')).toBe(id);
    expect(new Set([id, linkSubmitAuditId('s1', 'm2', '2025-03-10'), linkSubmitAuditId('s2', 'm1', '2025-03-10'), linkSubmitAuditId('s1', 'm1', '2025-03-11')]).size).toBe(4);
  });

  it('is written once however often the row arrives, and only for link rows', async () => {
    const log = new Map<string, Row>();
    const audit = async (action: string, o: Row) => { log.set(o.id, { action, ...o }); };
    const has = async (id: string) => log.has(id);
    const row = open({ marked_by: 'staff_link', status: 'pending', submitted_at: '2025-03-10T03:45:00Z', device_info: JSON.stringify({ device: 'Mobile (Android)', signature: 'data:image/jpeg;base64,AA' }) });
    expect(await recordStaffLinkAttendance(row, audit, has)).toBe(true);
    expect(await recordStaffLinkAttendance({ ...row, status: 'present' }, audit, has)).toBe(false);
    expect(await recordStaffLinkAttendance(open({ marked_by: 'owner', submitted_at: '2025-03-10T03:45:00Z' }), audit, has)).toBe(false);
    expect([...log.values()]).toEqual([expect.objectContaining({
      action: 'attendance_staff_submit', user_role: 'staff', user_name: 'Asha', device: 'Mobile (Android)', eventAt: '2025-03-10T03:45:00Z',
      human_summary: expect.stringMatching(/^Staff submitted attendance — Asha — 10 Mar 2025, 09:15:00 am$/i),
    })]);
  });
});

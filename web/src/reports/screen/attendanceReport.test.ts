import { describe, expect, it } from 'vitest';
import { buildAttendanceReport, buildAttendanceText, minutesOf } from './attendanceReport';

describe('attendance report', () => {
  it.each([['9:05', 545], ['09:00 AM', 540], ['12:30 PM', 750], ['12:10 AM', 10], ['2026-12-10T03:35:00Z', 545], ['soon', null]])('reads %s', (v, m) => expect(minutesOf(v)).toBe(m));

  const base = { users: [], payouts: [], advances: [], company: 'default', month: '2026-11', today: '2026-12-19' };
  const ravi = { id: 'm1', name: 'Ravi', company_id: 'default', monthly_salary: 26000, working_days: 26, created_at: '2026-11-01T00:00:00Z' };
  const gita = { id: 'm2', name: 'Gita', company_id: 'c2' };

  it('lists the company\'s staff and another company\'s only when they have days here; a check-in after opening is late', () => {
    const attendance = [
      { staff_id: 'm1', date: '2026-11-02', status: 'present', check_in_time: '09:05 AM', company_id: 'default' },
      { staff_id: 'm1', date: '2026-11-03', status: 'present', check_in_time: '08:55 AM', company_id: 'default' },
      { staff_id: 'm1', date: '2026-11-04', status: 'late', company_id: 'default' },
    ];
    const without = buildAttendanceReport({ ...base, staff: [ravi, gita], attendance });
    expect(without.rows.map((r) => [r.name, r.present, r.late])).toEqual([['Ravi', 2, 2]]);
    expect(without.monthLabel).toBe('01/11/2026 – 30/11/2026');
    const withLeave = buildAttendanceReport({ ...base, staff: [ravi, gita], attendance: [...attendance, { staff_id: 'm2', date: '2026-11-05', status: 'sick_leave', company_id: 'default' }] });
    expect(withLeave.rows.map((r) => [r.name, r.leave])).toEqual([['Gita', 1], ['Ravi', 0]]);
  });

  it('joins a login to its staff member by phone and takes other logins as staff of their own', () => {
    const r = buildAttendanceReport({ ...base, staff: [{ ...ravi, phone: '+91 98765 43210' }],
      users: [{ id: 'u1', role: 'staff', phone: '9876543210', name: 'Ravi K' }, { id: 'u2', role: 'cashier', username: 'kiran', company_id: 'default' }, { id: 'o', role: 'owner' }],
      attendance: [{ staff_id: 'u1', date: '2026-11-02', status: 'present', company_id: 'default' }] });
    expect(r.rows.map((x) => [x.name, x.present])).toEqual([['kiran', 0], ['Ravi', 1]]);
    expect(buildAttendanceText({ ...r, rows: [] }, '')).toBe('Shop — Attendance\n01/11/2026 – 30/11/2026\n\nNo staff attendance for this month.');
  });
});

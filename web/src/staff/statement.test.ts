import { describe, expect, it } from 'vitest';
import { attendanceTiming, buildAttendanceStatusText, buildEmployeeStatementText, buildStatementDays } from './statement';

describe('staff texts', () => {
  it('a day present from 09:00 AM to 06:00 PM', () => {
    const timing = attendanceTiming({ check_in_time: '09:00 AM', check_out_time: '06:00 PM' });
    const text = buildAttendanceStatusText({ staffName: 'Asha', date: '2025-03-10', status: 'present', timing, storeName: 'Shop' });
    expect(text.split('\n')[2]).toBe('Your attendance for *2025-03-10* has been marked as *Present (09:00 AM – 06:00 PM • ⏱️ 9 hrs worked)*.');
  });

  const member = { id: 'm1', name: 'Asha', monthly_salary: 26000, working_days: 26, created_at: '2025-02-01T00:00:00Z' };
  const days = Array.from({ length: 12 }, (_, i) => ({ staff_id: 'm1', date: `2025-02-${String(i + 3).padStart(2, '0')}`, status: 'present' }));
  it('no payouts: the whole suggestion is due; no advances: no advance section; 12 rows: 8 lines and 4 more', () => {
    const text = buildEmployeeStatementText(member, { attendance: days, payouts: [], advances: [] }, '2025-02', 'Shop', null, '2025-03-20');
    expect(text).toContain('(Partially Paid)');
    expect(text).not.toContain('ADVANCES & LOANS');
    expect(text.match(/^• .*: Present/gm)).toHaveLength(8);
    expect(text).toContain('• ...and 4 more days');
  });
  it('after full payment the salary reads fully paid', () => {
    const payouts = [{ staff_id: 'm1', payout_type: 'salary', payroll_month: '2025-02', amount: 26000, date: '2025-02-28' }];
    const text = buildEmployeeStatementText({ ...member, deduct_absent: false }, { attendance: days, payouts, advances: [] }, '2025-02', 'Shop', null, '2025-03-20');
    expect(text).toContain('• *Salary Status: Fully Paid* ✅');
  });
});

describe('statement days', () => {
  const m = { id: 'm1', created_at: '2026-12-03T10:00:00Z' };
  it('run from the start to today, a Sunday off, a past day absent, today unmarked, rows as stored', () => {
    const days = buildStatementDays(m, [{ staff_id: 'm1', date: '2026-12-04', status: 'present' }], '2026-12', '2026-12-07');
    expect(days.map((d) => `${d.date.slice(8)}:${d.status}:${d.displayStatus ?? ''}`)).toEqual([
      '03:absent:Absent (Unmarked)', '04:present:', '05:absent:Absent (Unmarked)', '06:weekly_off:Weekly Off', '07:unmarked:Not Marked Today',
    ]);
  });

  it.each([
    ['a row before the joining date moves the start back', [{ staff_id: 'm1', date: '2026-11-02', status: 'present' }], '2026-11', 30 - 1],
    ['a later month has no days', [], '2027-01', 0],
  ])('%s', (_name, rows, month, n) => {
    expect(buildStatementDays({ id: 'm1', created_at: '2026-11-20T00:00:00Z' }, rows, month, '2026-12-07')).toHaveLength(n);
  });
});

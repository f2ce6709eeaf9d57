import { describe, expect, it } from 'vitest';
import { attendanceTiming, buildAttendanceStatusText, buildEmployeeStatementText } from './statement';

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

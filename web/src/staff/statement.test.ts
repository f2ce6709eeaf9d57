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

describe("the statement dialog's text", () => {
  const member = { id: 'm1', name: 'Asha', monthly_salary: 26000, working_days: 26, created_at: '2026-12-03T00:00:00Z' };
  const rows = [
    { staff_id: 'm1', date: '2026-12-04', status: 'present', check_in_time: '09:00 AM', check_out_time: '06:00 PM' },
    { staff_id: 'm1', date: '2026-12-05', status: 'unpaid_holiday', notes: 'Family function' },
  ];
  const data = { attendance: rows, payouts: [], advances: [{ staff_id: 'm1', amount: 5000, recovered_amount: 0, status: 'open', date: '2026-12-04' }] };
  const today = '2026-12-14';
  const days = buildStatementDays(member, rows, '2026-12', today);
  const text = (sections: { log: boolean; salary: boolean; advances: boolean }) =>
    buildEmployeeStatementText(member, data, '2026-12', 'Our Store', null, today, { sections, days });

  it('12 days: 10 lines newest first and a line for 2 more; its own labels, notes in brackets without times', () => {
    const all = text({ log: true, salary: true, advances: true });
    const dayLines = all.split('\n').filter((l) => /^• \w+, \d/.test(l));
    expect(days).toHaveLength(12);
    expect(dayLines).toHaveLength(10);
    expect(dayLines[0]).toMatch(/^• Monday, 14 Dec 2026: Absent \(Not Checked In Today\)$/);
    expect(dayLines).toContainEqual(expect.stringMatching(/: Weekly Off \(Sunday Weekly Off\)$/));
    expect(dayLines).toContainEqual(expect.stringMatching(/: Holiday \(Unpaid\) \(Family function\)$/));
    expect(all).toContain('• ...and 2 more days');
    expect(all).toContain('• Present Days: 1');
    expect(all).toContain('• Base Salary: ');
    expect(all).toContain('• Total Given: ');
  });

  it.each([
    ['no log', { log: false, salary: true, advances: true }, ['ATTENDANCE SUMMARY', 'Daily Duty Shifts']],
    ['no salary', { log: true, salary: false, advances: true }, ['SALARY & PAYOUTS']],
    ['no advances', { log: true, salary: true, advances: false }, ['ADVANCES & LOANS']],
  ])('a section switched off is left out: %s', (_name, sections, gone) => {
    const out = text(sections);
    for (const g of gone) expect(out).not.toContain(g);
    expect(out.endsWith('Thank you for your hard work! 🙏')).toBe(true);
  });
});

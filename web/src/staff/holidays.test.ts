import { describe, expect, it } from 'vitest';
import { applyStoreHoliday, buildHolidayNoticeText, holidayMark, posUsersToImport } from './holidays';

type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

describe('a store holiday', () => {
  it.each([
    [{ scheduleType: 'full_day', salaryPolicy: 'paid', reason: 'Diwali Festival' }, { status: 'holiday', notes: 'Diwali Festival (Paid)', policy: 'Paid Holiday' }],
    [{ scheduleType: 'full_day', salaryPolicy: 'unpaid' }, { status: 'unpaid_holiday', notes: 'Shop Holiday (Unpaid - No Salary)', policy: 'Unpaid Holiday' }],
    [{ scheduleType: 'half_day', salaryPolicy: 'full_pay', timing: '10:00 AM – 03:00 PM' },
      { status: 'half_day', payType: 'full', notes: 'Shop Half Day (Full Salary)', checkInTime: '10:00 AM', checkOutTime: '03:00 PM', policy: 'Half Day (Full Salary)' }],
    [{ scheduleType: 'half_day', salaryPolicy: 'half_pay', timing: '' }, { status: 'half_day', payType: 'half', checkInTime: '08:30 AM', checkOutTime: '02:00 PM', policy: 'Half Day' }],
    [{ scheduleType: 'half_day', salaryPolicy: 'unpaid', reason: 'Stock count' }, { payType: 'unpaid', notes: 'Stock count (Unpaid)', policy: 'Half Day (Unpaid)' }],
  ] as [Row, Row][])('%o marks %o', (input, want) => {
    expect(holidayMark({ date: '2025-10-20', ...input } as never, '08:30 AM')).toMatchObject(want);
  });

  it('marks every employee, going on past one that fails, and audits once', async () => {
    const marked: string[] = [];
    const audits: Row[] = [];
    const roster = [{ id: 'a', name: 'Asha' }, { id: 'b', name: 'Bala' }, { id: 'c', name: 'Chitra' }];
    const { affected } = await applyStoreHoliday(roster, { date: '2025-10-20', scheduleType: 'full_day', salaryPolicy: 'paid' }, null,
      async (m, status) => {
        if (m.id === 'b') throw new Error('nope');
        marked.push(`${m.id}:${status}`);
      }, (action, entry) => audits.push({ action, ...entry }));
    expect([marked, affected]).toEqual([['a:holiday', 'c:holiday'], 2]);
    expect(audits).toEqual([expect.objectContaining({ action: 'attendance_holiday', metadata: expect.objectContaining({ affected_staff_count: 2, policy: 'Paid Holiday' }) })]);
    await expect(applyStoreHoliday([], { date: '2025-10-20', scheduleType: 'full_day', salaryPolicy: 'paid' }, null, async () => {})).rejects.toThrow('No staff members to update');
  });

  it('writes the notice for the day, addressed to one employee', () => {
    const text = buildHolidayNoticeText({ date: '2025-10-20', scheduleType: 'half_day', salaryPolicy: 'full_pay', timing: '10:00 AM – 03:00 PM', reason: 'Diwali', storeName: 'Asha Traders', staffName: 'Ravi' });
    expect(text.split('\n')).toEqual([
      '📢 *STORE NOTICE: HALF DAY (FULL SALARY)*', '*Store:* *Asha Traders*', expect.stringMatching(/^\*Date:\* .*2025/), '*Store Hours:* 10:00 AM – 03:00 PM', '*Occasion / Reason:* Diwali',
      '', 'Dear *Ravi*,', expect.stringMatching(/^Our store will operate for Half Day on .*\.$/), '*Store Hours:* 10:00 AM – 03:00 PM', '',
      '🎁 *Bonus: Full day salary will be credited!* Please ensure timely check-in.', '', 'Thank you,', '*Asha Traders*',
    ]);
    expect(buildHolidayNoticeText({ date: '2025-10-20', scheduleType: 'full_day', salaryPolicy: 'unpaid' })).toContain('Dear Staff,\nOur store will remain closed on ');
  });
});

describe('importing sign-in users', () => {
  it('adds staff users without an employee row, never the owner, never changing an existing one', () => {
    const users = [{ id: 'o', role: 'owner', name: 'Owner' }, { id: 'u1', role: 'staff', full_name: 'Ravi K', phone: '+91 98765 43210' }, { id: 'u2', role: 'staff', name: 'Asha' }];
    const rows = posUsersToImport(users, [{ id: 'u2', name: 'Asha (edited)' }], 's1', 'both', new Date('2025-03-01T00:00:00Z'));
    expect(rows).toEqual([expect.objectContaining({ id: 'u1', pos_user_id: 'u1', name: 'Ravi K', phone: '9876543210', working_days: 26, active: true, company_id: 'both', store_id: 's1' })]);
  });
});

import { describe, expect, it } from 'vitest';
import {
  computeAdvanceBalance, computeDailyWage, computeSalary, formatShiftDuration, getDailyWageDue, getDailyWageStatus,
  isSalaryPayout, normalizeTime12h, nowTime12hIST, summarizeAttendance, summarizePayouts,
} from './payroll';

const member = { id: 'm1', pos_user_id: 'u1', store_id: 's1', monthly_salary: 26000, working_days: 26, created_at: '2025-01-01T00:00:00Z' };
const day = (date: string, status: string, extra: Record<string, unknown> = {}) => ({ staff_id: 'm1', store_id: 's1', date, status, ...extra });

describe('monthly salary', () => {
  const summary = { present: 20, halfDay: 2, absent: 2, halfDayFullPay: 0, halfDayUnpaid: 0 };
  it.each([
    ['deduction on', member, { effectivePresentDays: 21, effectiveAbsentDays: 3, absentDeduction: 3000, suggestedSalary: 23000 }],
    ['deduction off', { ...member, deduct_absent: false }, { absentDeduction: 0, suggestedSalary: 26000 }],
    ['two companies', { ...member, deduct_absent: false, assigned_companies: ['c1', 'c2'] }, { baseSalary: 13000, suggestedSalary: 13000, splitCount: 2 }],
    ['"both" in a one-company store', { ...member, deduct_absent: false, company_id: 'both' }, { splitCount: 2, baseSalary: 13000 }],
    ['working days missing', { ...member, working_days: 0 }, { workingDays: 26, dailyRate: 1000 }],
  ])('%s', (_name, m, want) => {
    expect(computeSalary(m, summary)).toMatchObject(want);
  });

  it('a mid-month transfer pays only the days worked here, even with the deduction off', () => {
    const s = computeSalary({ ...member, deduct_absent: false }, { present: 10, otherCompaniesDays: 5, absent: 3 });
    expect(s).toMatchObject({ isMidMonthTransfer: true, suggestedSalary: 10000, absentDeduction: 3000 });
  });

  it('half days follow their pay type', () => {
    expect(computeSalary(member, { halfDayFullPay: 1 }).effectivePresentDays).toBe(1);
    expect(computeSalary(member, { halfDayUnpaid: 1 }).effectiveAbsentDays).toBe(1);
  });
});

describe('attendance summary and automatic absence', () => {
  const today = '2025-03-20';
  it('a past month without rows counts every day but Sundays absent', () => {
    const s = summarizeAttendance([], { id: 'x' }, '2025-02', null, null, null, null, today);
    expect(s.autoAbsentDays).toBe(24);
    expect(s.autoAbsentDates).not.toContain('2025-02-02');
  });
  it('the current month stops at yesterday; the joining date and any row stop earlier days', () => {
    const m = { ...member, joining_date: '2025-03-15' };
    const rows = [day('2025-03-17', 'pending'), day('2025-03-18', 'present', { staff_id: 'u1' })];
    const s = summarizeAttendance(rows, m, '2025-03', null, null, null, null, today);
    // 15, 17 pending, 18 present, 16 a Sunday: only the 19th remains
    expect(s.autoAbsentDates).toEqual(['2025-03-15', '2025-03-19']);
    expect(s).toMatchObject({ present: 1, pending: 1, absent: 2 });
    expect(summarizeAttendance([], m, '2025-03', null, null, null, null, '2025-03-01').autoAbsentDays).toBe(0);
    expect(summarizeAttendance([], m, '2025-04', null, null, null, null, today).autoAbsentDays).toBe(0);
  });
  it('a member created late in the UTC evening joined on the next India date', () => {
    const s = summarizeAttendance([], { id: 'x', created_at: '2025-03-14T20:00:00.000Z' }, '2025-03', null, null, null, null, '2025-03-17');
    expect(s.autoAbsentDates).toEqual(['2025-03-15']);
  });
  it('rows of another company make a transfer and stay out of the counts', () => {
    const settings = { companies: [{ id: 'c1', isDefault: true }, { id: 'c2' }] };
    const rows = [day('2025-02-03', 'present', { company_id: 'c1' }), day('2025-02-04', 'present', { company_id: 'c2' }), day('2025-02-05', 'present', { company_id: 'both' })];
    const s = summarizeAttendance(rows, member, '2025-02', 'c1', settings, null, null, today);
    expect(s).toMatchObject({ present: 2, otherCompaniesDays: 1, isMidMonthTransfer: true, totalMarked: 2 });
  });
  it('the month summary feeds the salary: 26,000 over 26 days', () => {
    const rows = Array.from({ length: 24 }, (_, i) => `2025-02-${String(i + 1).padStart(2, '0')}`)
      .filter((d) => !['2025-02-02', '2025-02-09', '2025-02-16', '2025-02-23'].includes(d))
      .map((d) => day(d, 'present'));
    const s = summarizeAttendance(rows, { ...member, created_at: '2025-02-01' }, '2025-02', null, null, null, null, today);
    expect(s).toMatchObject({ present: 20, absent: 4 });
    expect(computeSalary(member, s)).toMatchObject({ absentDeduction: 4000, suggestedSalary: 22000 });
  });
});

describe('daily wages', () => {
  const worker = { id: 'd1', salary_type: 'daily', daily_rate: 500 };
  const shift = (date: string, status: string, pay_type?: string) => ({ staff_id: 'd1', date, status, pay_type });
  it.each([[500, 250], [301, 151]])('a half day at %i earns %i', (rate, earned) => {
    expect(getDailyWageStatus({ ...worker, daily_rate: rate }, [shift('2025-03-10', 'half_day')], [], '2025-03-10').earnedToday).toBe(earned);
  });
  it('a half day paid full earns a day, an unpaid one nothing, in status, dues and wage alike', () => {
    expect(getDailyWageStatus(worker, [shift('2025-03-10', 'half_day', 'full')], [], '2025-03-10').earnedToday).toBe(500);
    expect(getDailyWageStatus(worker, [shift('2025-03-10', 'half_day', 'unpaid')], [], '2025-03-10').netDueToday).toBe(0);
    const due = getDailyWageDue(worker, [shift('2025-03-08', 'half_day', 'unpaid'), shift('2025-03-09', 'half_day', 'full')], [], '2025-03-10');
    expect(due.unpaidDays.map((d) => [d.date, d.earned])).toEqual([['2025-03-09', 500]]);
    expect(computeDailyWage(worker, { present: 2, halfDay: 1, halfDayFullPay: 1 }).grossEarned).toBe(1750);
  });
  it.each([
    ['listed in daily_payout_dates', { daily_payout_dates: ['2025-03-09', '2025-03-10'], payout_type: 'daily_wage' }],
    ['named in daily_payout_date', { daily_payout_date: '2025-03-10', payout_type: 'daily_wage' }],
    ['mentioned in the notes', { notes: 'wage 2025-03-10', payout_type: 'salary' }],
    ['dated that day as a daily wage', { date: '2025-03-10', payout_type: 'daily_wage' }],
  ])('a shift is paid when %s', (_n, payout) => {
    const rows = [shift('2025-03-10', 'present')];
    expect(getDailyWageDue(worker, rows, [], '2025-03-10').totalDueGross).toBe(500);
    expect(getDailyWageDue(worker, rows, [{ staff_id: 'd1', ...payout }], '2025-03-10').daysCount).toBe(0);
  });
  it('a commission payout dated that day pays no shift', () => {
    const due = getDailyWageDue(worker, [shift('2025-03-10', 'present')], [{ staff_id: 'd1', date: '2025-03-10', payout_type: 'commission' }], '2025-03-10');
    expect(due.daysCount).toBe(1);
  });
});

describe('payouts and advances', () => {
  it.each([
    [{ payout_type: 'commission', gross_salary: 5 }, false],
    [{ payout_type: 'salary', notes: 'Advance recovery' }, false],
    [{ gross_salary: 100 }, true],
    [{ payroll_month: '2025-03' }, true],
    [{ notes: 'misc' }, false],
    [{ payout_type: 'advance_recovery' }, false],
  ])('isSalaryPayout(%j) is %s', (p, want) => expect(isSalaryPayout(p)).toBe(want));

  it('a month paid in two parts, one with the advance deducted', () => {
    const payouts = [
      { staff_id: 'u1', payout_type: 'salary', payroll_month: '2025-03', amount: 15000, gross_salary: 20000, advance_deducted: 5000 },
      { staff_id: 'm1', payout_type: 'salary', date: '2025-03-31', amount: 3000 },
      { staff_id: 'm1', payout_type: 'commission', date: '2025-03-31', amount: 999 },
    ];
    expect(summarizePayouts(payouts, member, '2025-03', 23000)).toMatchObject({
      totalGrossSettled: 23000, totalPaidNet: 18000, totalAdvanceDeducted: 5000, isFullyPaid: true, isPartiallyPaid: false,
    });
    expect(summarizePayouts(payouts, member, '2025-03', 26000)).toMatchObject({ remainingGrossDue: 3000, isPartiallyPaid: true });
  });

  it('advances: outstanding balance and the open ones oldest first', () => {
    const adv = [
      { staff_id: 'm1', amount: 3000, recovered_amount: 3000, status: 'cleared', date: '2025-01-01' },
      { staff_id: 'm1', amount: 5000, recovered_amount: 1000, status: 'open', date: '2025-03-02' },
      { staff_id: 'u1', amount: 2000, recovered_amount: 0, status: 'open', date: '2025-02-01' },
    ];
    const b = computeAdvanceBalance(adv, member);
    expect(b).toMatchObject({ totalGiven: 10000, totalRecovered: 4000, outstandingBalance: 6000 });
    expect(b.openAdvances.map((a) => a.remaining)).toEqual([2000, 4000]);
  });
});

describe('times', () => {
  it.each([
    ['9', '09:00 AM'], ['9 am', '09:00 AM'], ['21:05', '09:05 PM'], ['9.30p', '09:30 PM'], ['13:00', '01:00 PM'],
    ['5', '05:00 PM'], ['', '09:00 AM'], ['nonsense', '09:00 AM'], ['0:15', '12:15 AM'], ['12:30 pm', '12:30 PM'],
  ])('normalizeTime12h(%j) = %s', (input, want) => expect(normalizeTime12h(input)).toBe(want));

  it.each([
    ['09:00 PM', '02:00 AM', '5 hrs'], ['09:00 AM', '01:30 PM', '4h 30m'], ['09:05 AM', '06:45 PM', '9h 40m'], ['', '01:00 PM', ''],
  ])('%s to %s is %j', (a, b, want) => expect(formatShiftDuration(a, b)).toBe(want));

  it('the clock reads India time whatever the device zone', () => {
    expect(nowTime12hIST(new Date('2025-03-10T03:45:00Z'))).toBe('09:15 AM');
    expect(nowTime12hIST(new Date('2025-03-10T18:40:00Z'))).toBe('12:10 AM');
  });
});

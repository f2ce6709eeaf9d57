import { describe, expect, it } from 'vitest';
import { dailyDueSummary, planDailyPayout } from './dailyPayout';

const worker = { id: 'd1', store_id: 's1', salary_type: 'daily', daily_rate: 800, created_at: '2026-11-01T00:00:00Z' };
const shift = (date: string, status = 'present') => ({ staff_id: 'd1', store_id: 's1', date, status });
const attendance = [shift('2026-12-14'), shift('2026-12-15', 'half_day'), shift('2026-12-16', 'absent'), shift('2026-12-17'), shift('2026-12-18', 'holiday')];
const base = { mode: 'today' as const, date: '2026-12-17', month: '2026-12' };

describe('daily-wage payout', () => {
  it('settles every unpaid shift up to the date at once', () => {
    const p = planDailyPayout(worker, { attendance, payouts: [] }, base);
    expect(p.dates).toEqual(['2026-12-14', '2026-12-15', '2026-12-17']);
    expect(p).toMatchObject({ earnedGross: 2000, prefill: 2000, settledGross: 0 });
    expect(p.notes).toMatch(/^Daily wage for 3 shifts \(.+ – .+\)$/);
    expect(p.label).toMatch(/^Daily Wage \(3 Days: /);
  });

  it('leaves out shifts another payout already covers', () => {
    const paid = { staff_id: 'd1', store_id: 's1', payout_type: 'daily_wage', amount: 800, daily_payout_dates: ['2026-12-14'], date: '2026-12-14', payroll_month: '2026-12' };
    const p = planDailyPayout(worker, { attendance, payouts: [paid] }, base);
    expect(p.dates).toEqual(['2026-12-15', '2026-12-17']);
    expect(p.prefill).toBe(1200);
  });

  it.each([
    ["today's shift only", { todayOnly: true }, { dates: ['2026-12-17'], prefill: 800 }],
    ['paying holidays', { payHolidays: true }, { earnedGross: 2800, prefill: 2800 }],
  ])('%s', (_name, extra, want) => {
    expect(planDailyPayout(worker, { attendance, payouts: [] }, { ...base, ...extra })).toMatchObject(want);
  });

  it('a day without any due shift pays nothing unless the owner types an amount', () => {
    const p = planDailyPayout(worker, { attendance: [], payouts: [] }, base);
    expect(p).toMatchObject({ dates: [], prefill: 0 });
  });

  it.each([
    ['several due days', '2026-12-17', 0, { button: 'dueWage', state: 'todayDue', dueAfterLoan: 2000 }],
    ['one due day, today', '2026-12-14', 0, { button: 'today', state: 'todayDue' }],
    ['one due day before a day off', '2026-12-16', 1500, { button: 'dueWage', state: 'due', dueAfterLoan: 0 }],
  ])('the salary line: %s', (_name, date, loan, want) => {
    const { due } = planDailyPayout(worker, { attendance, payouts: [] }, { ...base, date });
    expect(dailyDueSummary(due, loan)).toMatchObject(want);
  });
});

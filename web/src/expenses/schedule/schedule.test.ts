import { describe, expect, it } from 'vitest';
import { addCycles, addMonthsClamped, cycleIndex, cycleKeys, cycleSeries, keyToYmd, firstDueFrom, formatDmy, nextCycleDate, toYmd } from './cycleDates';
import { computeLoanSchedule, getLoanDueStatus, getLoanNextDue, type LoanItem } from './loanSchedule';
import { applyLoanPayment, buildEarlierPayments, buildLoanHistory, groupMissedPeriods, planInstallments, suggestInstallment } from './loanPlans';
import {
  chargeReason, formatPaymentTime, hasPaymentTime, joinTime12, needsPersonalMirror, parseLoanLinks, payFromLabel,
  paymentTimestamp, paymentTimeHHMM, splitTime12,
} from './paymentTags';

const monthly = (over: Partial<LoanItem> = {}): LoanItem => ({
  repeat: 'monthly', takenAmount: 3000, monthlyAmount: 1000, takenDate: '2025-01-31', nextDueDate: '2025-02-28', ...over,
});

describe('cycle dates', () => {
  it.each([
    ['2025-01-31', 1, '2025-02-28'],
    ['2024-01-31', 1, '2024-02-29'],
    ['2025-03-31', -1, '2025-02-28'],
    ['2025-12-15', 2, '2026-02-15'],
  ])('%s plus %i months is %s', (date, n, want) => {
    expect(addMonthsClamped(date, n)).toBe(want);
  });

  it('counts months from the start, not chained, and days by step', () => {
    expect(addCycles('2025-01-31', 'monthly', 1, 2)).toBe('2025-03-31');
    expect(addCycles('2025-01-31', 'quarterly', 1, 1)).toBe('2025-04-30');
    expect(addCycles('2025-01-01', 'custom', 15, 2)).toBe('2025-01-31');
    expect(addCycles('2025-01-01', 'biweekly', 1, 1)).toBe('2025-01-15');
    expect(addCycles('2025-01-01', 'one-time', 1, 3)).toBe('2025-01-01');
    expect(nextCycleDate('2025-01-01', 'one-time')).toBeNull();
    expect(firstDueFrom('2025-01-10', 'one-time', 1, '2025-06-01')).toBe('2025-06-01');
    expect(firstDueFrom('2025-01-10', 'weekly')).toBe('2025-01-17');
  });

  it('reads day-month-year and time stamps', () => {
    expect(toYmd('05-03-2025')).toBe('2025-03-05');
    expect(toYmd('2025-03-04T20:00:00Z')).toBe('2025-03-05');
    expect(formatDmy('2025-03-05')).toBe('05-03-2025');
  });
});

describe('computeLoanSchedule', () => {
  it('clamps each month from the first due date', () => {
    const dues = computeLoanSchedule(monthly(), [], '2025-02-01');
    expect(dues.schedule.map((x) => x.date)).toEqual(['2025-02-28', '2025-03-28', '2025-04-28']);
  });

  it('puts a payment on its own installment first, then the earliest short ones', () => {
    const payments = [{ id: 'p', amount: 2500, paidDate: '2025-03-01', mode: 'Cash' }];
    const dues = computeLoanSchedule(monthly(), payments, '2025-03-01');
    expect(dues.schedule.map((x) => x.paid)).toEqual([1000, 1000, 500]);
    expect(dues.missedAmount).toBe(0);
    expect(dues.nextDueDate).toBe('2025-04-28');
    expect(dues.nextDueShortfall).toBe(500);
  });

  it('takes an extra payment off the last installment and leaves the missed one', () => {
    const payments = [{ id: 'x', amount: 1000, paidDate: '2025-03-10', isExtra: true }];
    const dues = computeLoanSchedule(monthly(), payments, '2025-03-10');
    expect(dues.schedule.map((x) => x.paid)).toEqual([0, 0, 1000]);
    expect(dues.missedCount).toBe(1);
    expect(dues.missedSince).toBe('2025-02-28');
    expect(getLoanDueStatus(dues)).toEqual({ kind: 'missed', count: 1, unit: 'month', days: 10, since: '2025-02-28' });
  });

  it.each([
    ['settled on 5 March', [{ id: 'a', amount: 3000, paidDate: '2025-03-05' }], 200],
    ['unsettled on 5 March', [], 250],
  ])('counts a daily charge %s', (_, paid, charges) => {
    const loan = monthly({ nextDueDate: '2025-03-28' });
    const payments = [...paid, { id: 'c', amount: -50, paidDate: '2025-03-01', mode: 'charge_daily:Late fee' }];
    const dues = computeLoanSchedule(loan, payments, '2025-03-05');
    expect(dues.chargesTotal).toBe(charges);
  });

  it('lets payments above the repay total pay the charges', () => {
    const payments = [{ id: 'a', amount: 3100, paidDate: '2025-03-05' }, { id: 'c', amount: -100, paidDate: '2025-03-01', mode: 'charge' }];
    const dues = computeLoanSchedule(monthly(), payments, '2025-03-06');
    expect(dues.settled).toBe(true);
    expect(chargeReason({ mode: 'charge_daily:Late fee: second' })).toBe('Late fee: second');
  });

  it('reports a loan past its end date as overdue with no upcoming due', () => {
    const dues = computeLoanSchedule(monthly({ givingDate: '2025-05-01' }), [], '2025-05-11');
    expect(dues.pastEnd).toBe(true);
    expect(dues.overdueAmount).toBe(3000);
    expect(dues.upcomingDueDate).toBeNull();
    expect(getLoanDueStatus(dues)).toEqual({ kind: 'overdue', count: 10, unit: 'day', days: null, since: '2025-05-01' });
    expect(getLoanNextDue(dues, '2025-05-11')).toEqual({ date: '2025-05-01', kind: 'overdue', days: 10 });
  });

  it.each([
    ['2025-02-28', 'dueToday', 0, 1000],
    ['2025-02-27', 'dueTomorrow', 1, 0],
    ['2025-02-20', 'upcoming', 8, 0],
  ])('on %s the state is %s', (today, kind, days, dueToday) => {
    const dues = computeLoanSchedule(monthly(), [], today);
    expect(getLoanDueStatus(dues).kind).toBe(kind);
    expect(getLoanNextDue(dues, today)).toEqual({ date: '2025-02-28', kind, days });
    expect(dues.dueTodayAmount).toBe(dueToday);
    expect(dues.upcomingAmount + dues.dueTodayAmount + dues.dueTomorrowAmount).toBe(3000);
  });

  it('stops at 4,000 installments', () => {
    const dues = computeLoanSchedule({ repeat: 'daily', takenAmount: 1_000_000, monthlyAmount: 1, takenDate: '2025-01-01' }, [], '2025-01-01');
    expect(dues.schedule).toHaveLength(4000);
  });

  it('keeps one installment for a one-time loan and shows the extra of the repay total', () => {
    const loan: LoanItem = { repeat: 'one-time', takenAmount: 10000, repayAmount: 11000, monthlyAmount: 11000, nextDueDate: '2025-06-01' };
    const dues = computeLoanSchedule(loan, [], '2025-01-01');
    expect(dues.schedule).toEqual([{ date: '2025-06-01', expected: 11000, paid: 0, paidBy: [] }]);
    expect([dues.extraAmount, dues.extraPercent]).toEqual([1000, 10]);
  });
});

describe('payment previews and history', () => {
  it('tells what a payment clears and what is left', () => {
    expect(applyLoanPayment(monthly(), [], 3000, '2025-03-01', false, '2025-03-01').lines).toEqual([{ code: 'clears', amount: 3000 }]);
    expect(applyLoanPayment(monthly(), [], 1500, '2025-03-01', false, '2025-03-01').lines).toEqual([
      { code: 'pays', parts: [{ kind: 'allMissed', count: 1, unit: 'month' }, { kind: 'towards', amount: 500, date: '2025-03-28' }] },
      { code: 'nextDue', next: { date: '2025-03-28', kind: 'upcoming', days: 27 } },
      { code: 'noneMissed' },
    ]);
    // a whole installment ahead is counted as one; a part of one is not
    expect(applyLoanPayment(monthly(), [], 2000, '2025-03-01', false, '2025-03-01').lines[0]).toEqual({
      code: 'pays', parts: [{ kind: 'allMissed', count: 1, unit: 'month' }, { kind: 'ahead', count: 1, unit: 'month', from: '2025-03-28', to: '2025-03-28' }],
    });
    expect(applyLoanPayment(monthly(), [], 500, '2025-03-01', true, '2025-03-01').lines[0]).toEqual({ code: 'extra', amount: 500 });
    expect(applyLoanPayment(monthly(), [], 0, '2025-03-01', false).lines).toEqual([]);
  });

  it('lists payments with what they paid for and the missed periods, newest first', () => {
    const loan: LoanItem = { repeat: 'daily', takenAmount: 500, monthlyAmount: 100, takenDate: '2025-03-01', nextDueDate: '2025-03-02' };
    const payments = [{ id: 'p', amount: 150, paidDate: '2025-03-03', paidAt: '2025-03-03T12:00:00.000Z' }];
    const { items } = buildLoanHistory(loan, payments, '2025-03-06');
    expect(items.map((i) => [i.type, i.date])).toEqual([['missed', '2025-03-05'], ['payment', '2025-03-03'], ['missed', '2025-03-02']]);
    expect(items[1]).toMatchObject({ paidFor: [{ kind: 'run', from: '2025-03-03', to: '2025-03-03', mark: null }, { kind: 'towards', amount: 50, date: '2025-03-02', mark: 'missed' }] });
    expect(items[0]).toMatchObject({ from: '2025-03-04', count: 2, amount: 200 });
  });

  it('groups wholly missed days of a daily loan', () => {
    const runs = groupMissedPeriods([
      { date: '2025-03-01', expected: 100, paid: 0, short: 100 },
      { date: '2025-03-02', expected: 100, paid: 0, short: 100 },
      { date: '2025-03-03', expected: 100, paid: 40, short: 60 },
    ], 'daily');
    expect(runs.map((r) => [r.from, r.to, r.count, r.amount])).toEqual([['2025-03-01', '2025-03-02', 2, 200], ['2025-03-03', '2025-03-03', 1, 60]]);
  });
});

describe('planning', () => {
  it('plans installments and what a return date leaves short', () => {
    expect(planInstallments(3000, 1000, 'monthly', 1, '2025-02-28', null)).toEqual({ installments: 3, lastDate: '2025-04-28', collectedByReturn: 3000, short: 0 });
    expect(planInstallments(3000, 1000, 'monthly', 1, '2025-02-28', '2025-03-30')).toEqual({ installments: 3, lastDate: '2025-04-28', collectedByReturn: 2000, short: 1000 });
    expect(planInstallments(3000, 0, 'monthly', 1, '2025-02-28')).toMatchObject({ installments: 0 });
    expect(suggestInstallment(1000, 'daily', 1, '2025-03-01', '2025-03-03')).toEqual({ installments: 3, perInstallment: 334 });
    expect(suggestInstallment(1000, 'daily', 1, '2025-03-05', '2025-03-03')).toBeNull();
  });

  it('drafts earlier payments with their due dates and the noon marker', () => {
    let n = 0;
    const drafts = buildEarlierPayments({ kind: 'dates', pocket: 'loan_only', mode: 'UPI', days: [{ date: '2025-03-01', amount: 100 }, { date: '2025-03-02', amount: 0 }] }, () => `id${++n}`);
    expect(drafts).toEqual([{
      id: 'id1', forDueDate: '2025-03-01', previousDueDate: '2025-03-01', newDueDate: '2025-03-01', cyclesAdvanced: 0, isExtra: false,
      paidDate: '2025-03-01', paidAt: '2025-03-01T12:00:00.000Z', amount: 100, pocket: 'loan_only', mode: 'Cash',
    }]);
  });
});

describe('payment time and links', () => {
  it('marks payments without a time and keeps a real 17:30 off the marker', () => {
    expect(paymentTimestamp('2025-03-01', '')).toBe('2025-03-01T12:00:00.000Z');
    expect(paymentTimestamp('2025-03-01', '24:00')).toBe('2025-03-01T12:00:00.000Z');
    expect(paymentTimestamp('2025-03-01', '17:30')).toBe('2025-03-01T12:00:00.001Z');
    expect(paymentTimestamp('2025-03-01', '9:05')).toBe('2025-03-01T03:35:00.000Z');
    for (const at of ['2025-03-01T12:00:00Z', '2025-03-01T12:00:00.000+00:00']) expect(hasPaymentTime({ paidAt: at })).toBe(false);
    expect(hasPaymentTime({ paidAt: '2025-03-01T12:00:00.001Z' })).toBe(true);
    expect(formatPaymentTime({ paidAt: '2025-03-01T03:35:00.000Z' })).toBe('09:05 AM');
    expect(paymentTimeHHMM({ paidAt: '2025-03-01T12:00:00.001Z' })).toBe('17:30');
  });

  it.each([
    [12, 0, 'AM', '00:00'], [12, 30, 'PM', '12:30'], [1, 5, 'PM', '13:05'], [13, 0, 'AM', ''], [5, 60, 'PM', ''],
  ])('joins %i:%i %s as %s', (h, m, p, want) => {
    expect(joinTime12(h, m, p)).toBe(want);
  });

  it('splits 24-hour times and reads the loan tags', () => {
    expect(splitTime12('00:15')).toEqual({ hour: 12, minute: 15, period: 'AM' });
    expect(parseLoanLinks('Rent · loanItemId:L1 · loanPaymentId:P2·x')).toEqual({ loanItemId: 'L1', loanPaymentId: 'P2' });
    expect(needsPersonalMirror({ pocket: 'personal', amount: 10 })).toBe(true);
    expect(needsPersonalMirror({ pocket: 'personal', amount: 10, personal_expense_mirror_id: 'm' })).toBe(false);
    expect([payFromLabel({ pocket: 'personal' }), payFromLabel({ pocket: 'loan_only' }), payFromLabel({})]).toEqual(['Personal Pocket', 'Only in this loan', 'Business Expense']);
  });
});

describe('cycle series', () => {
  it.each([['monthly', '2025-01-31'], ['quarterly', '2024-11-30'], ['daily', '2025-02-27'], ['custom', '2025-01-01'], ['yearly', '2024-02-29']])('matches addCycles for %s from %s', async (repeat, start) => {
    const { cycleSeries } = await import('./cycleDates');
    expect(cycleSeries(start, repeat, 9, 14)).toEqual(Array.from({ length: 14 }, (_, i) => addCycles(start, repeat, 9, i)));
  });
});

describe('the installment dates of a schedule', () => {
  it.each([['daily', 1], ['weekly', 1], ['biweekly', 1], ['custom', 10]])('%s steps give the same dates as counting each from the start', (repeat, interval) => {
    for (const start of ['2023-12-25', '2024-02-27', '2025-01-31', '2099-12-31']) {
      const series = cycleSeries(start, repeat as string, interval, 800);
      expect(series).toEqual(series.map((_, i) => addCycles(start, repeat as string, interval, i)));
    }
  });
});

describe('the loan list\'s lighter dues', () => {
  it.each([['monthly', '2024-01-31'], ['yearly', '2024-02-29'], ['daily', '1999-12-25'], ['custom', '2023-02-27'], ['weekly', '']])('date numbers of %s from %j read back as the series', (repeat, start) => {
    expect(Array.from(cycleKeys(start, repeat, 11, 900), (k) => keyToYmd(k) || start)).toEqual(cycleSeries(start, repeat, 11, 900));
  });

  it('are the full dues without the installments and period lists', () => {
    const loan: LoanItem = { id: 'L', repeat: 'weekly', takenAmount: 10_000, monthlyAmount: 1_000, takenDate: '2025-01-01' };
    const payments = [
      { id: 'a', amount: 2_500, paidDate: '2025-01-20' }, { id: 'b', amount: 700, paidDate: '2025-03-01', isExtra: true },
      { id: 'c', amount: -20, paidDate: '2025-02-01', forDueDate: '2025-02-01', mode: 'charge_daily:Late fee' },
    ];
    const full = computeLoanSchedule(loan, payments, '2025-02-15');
    const light = computeLoanSchedule(loan, payments, '2025-02-15', { detail: false });
    expect(light).toEqual({ ...full, schedule: [], openPeriods: [], missedPeriods: [] });
    expect([full.missedPeriodCount, full.missedPeriods.length, light.missedAmount]).toEqual([4, 4, 3_500]);
  });
});

describe('the list\'s dates worked out one at a time', () => {
  // a small seeded generator, so a failing loan can be rebuilt from its number
  const rng = (seed: number) => () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const REPEATS = ['daily', 'weekly', 'biweekly', 'monthly', 'quarterly', 'yearly', 'custom', 'one-time'];
  const day = (r: () => number) => {
    const y = 2023 + Math.floor(r() * 3);
    const m = 1 + Math.floor(r() * 12);
    // now and then a day past the month's end, as a typed date can be
    const d = r() < 0.05 ? 30 + Math.floor(r() * 2) : 1 + Math.floor(r() * 28);
    return `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
  };

  it('give the same dues as the full schedule for 3,000 random loans', () => {
    const r = rng(36);
    for (let n = 0; n < 3_000; n++) {
      const repeat = REPEATS[Math.floor(r() * REPEATS.length)];
      const installment = [0, 500, 1_000, 2_500, 333.33][Math.floor(r() * 5)];
      const loan: LoanItem = {
        id: `L${n}`, repeat, customInterval: 1 + Math.floor(r() * 20), takenAmount: 1_000 * (1 + Math.floor(r() * 40)), monthlyAmount: installment,
        takenDate: r() < 0.9 ? day(r) : '', nextDueDate: r() < 0.5 ? day(r) : '', givingDate: r() < 0.3 ? day(r) : '',
      };
      const payments = Array.from({ length: Math.floor(r() * 30) }, (_, k) => {
        const roll = r();
        if (roll < 0.08) return { id: `c${k}`, amount: -(10 + Math.floor(r() * 50)), paidDate: day(r), forDueDate: day(r), mode: r() < 0.5 ? 'charge_daily:Late' : 'charge' };
        return {
          id: `p${k}`, amount: [installment, installment / 2, 2.5 * installment, 700, 0][Math.floor(r() * 5)], paidDate: roll < 0.12 ? '' : day(r),
          isExtra: r() < 0.15, forDueDate: r() < 0.3 ? day(r) : undefined, previousDueDate: r() < 0.2 ? day(r) : undefined,
        };
      });
      const today = day(r);
      const full = computeLoanSchedule(loan, payments, today);
      const light = computeLoanSchedule(loan, payments, today, { detail: false });
      expect(light, `loan ${n}`).toEqual({ ...full, schedule: [], openPeriods: [], missedPeriods: [] });
    }
  });

  it.each([['monthly', '2024-01-31', 3], ['daily', '2024-02-27', 1], ['custom', '2024-12-30', 9], ['yearly', '2024-02-29', 1]])('find the last %s date on or before any day from %s', (repeat, start, interval) => {
    const keys = cycleKeys(start, repeat, interval, 60);
    const index = cycleIndex(start, repeat, interval, 60);
    // every day number of every month, also those no calendar has (day 0, past a month's end, month 0 or 13)
    for (let m = 0; m < 84; m++) for (let d = 0; d <= 31; d++) {
      const key = (2023 + Math.floor(m / 14)) * 10_000 + (m % 14) * 100 + d;
      let last = -1;
      keys.forEach((k, i) => { if (k <= key) last = i; });
      expect(index.lastOnOrBefore(key)).toBe(last);
    }
    expect(Array.from({ length: 60 }, (_, i) => index.keyAt(i))).toEqual(Array.from(keys));
  });
});

describe('installment amounts', () => {
  it('are the installment each until the last takes what is left, for 2,000 random totals', () => {
    const r = ((seed) => () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648))(7);
    for (let n = 0; n < 2_000; n++) {
      const m = Math.round(r() * 500_000) / 100 + 0.01;
      const total = [Math.round(r() * 10_000_000) / 100, m * Math.floor(1 + r() * 30), 0][n % 3];
      const loan: LoanItem = { repeat: 'monthly', takenAmount: total, monthlyAmount: m, takenDate: '2025-01-31' };
      const got = computeLoanSchedule(loan, [], '2025-02-01').schedule.map((i) => i.expected);
      // the amounts as a hand would write them: the installment, or what is still left
      const want: number[] = [];
      let rest = Math.round(total * 100);
      const cents = Math.round(m * 100);
      do {
        const take = Math.min(cents, rest);
        want.push(take / 100);
        rest -= take;
      } while (rest > 0 && want.length < 4000);
      expect(got, `total ${total}, installment ${m}`).toEqual(want);
    }
  });

  it('count whole installments in paise, so an exact multiple ends on its own last installment', () => {
    expect(planInstallments(4778.55, 318.57, 'monthly', 1, '2025-01-31')).toMatchObject({ installments: 15, lastDate: '2026-03-31' });
    expect(computeLoanSchedule({ repeat: 'monthly', takenAmount: 4778.55, monthlyAmount: 318.57, takenDate: '2024-12-31' }, [], '2025-01-01').lastInstallmentDate).toBe('2026-03-31');
  });
});

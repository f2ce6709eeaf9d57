import { describe, expect, it } from 'vitest';
import { buildDailyClosingText } from './dailyClosing';
import { buildLoanReport, buildServiceJobsReport, buildServiceJobsText, loanReminder, scheduleLabel } from './operational';

const all = () => true;

describe('service jobs', () => {
  const people = [{ id: '11111111-1111-4111-8111-111111111111', name: 'Ravi' }];
  const job = (over: object) => ({ category: 'service', date: '2026-12-10T05:00:00Z', grandTotal: 1000, items: [{ rate: 1000, qty: 1, buyRate: 300 }], ...over });
  const r = buildServiceJobsReport({
    people, inCompany: (x) => x.companyId !== 'other', today: '2026-12-19',
    invoices: [
      job({ id: 'a', invoiceNo: 'S-1', createdBy: people[0].id, fulfillmentStatus: 'delivered', fulfillmentStatusUpdatedAt: '2026-12-13T20:00:00Z' }),
      job({ id: 'b', createdBy: '22222222-2222-4222-8222-222222222222', fulfillmentStatus: 'Ready for pickup' }),
      job({ id: 'c', invoiceNo: 'S-3', createdBy: 'Counter 2', grandTotal: 0, items: [{ rate: 400, qty: -1, buyPrice: 100 }] }),
      job({ id: 'd', documentStatus: 'draft' }), job({ id: 'e', companyId: 'other' }), job({ id: 'f', category: 'sales' }),
      job({ id: 'g' }),
    ],
  });
  it('sorts each job into its state and names its technician', () => {
    expect(r.jobs.map((j) => [j.id, j.bucket, j.technician, j.charged, j.parts, j.days])).toEqual([
      ['a', 'delivered', 'Ravi', 1000, 300, 4], ['b', 'ready', 'Staff', 1000, 300, null], ['c', 'billed', 'Counter 2', 400, 100, null], ['g', 'pending', 'Unassigned', 1000, 300, null],
    ]);
    expect([r.pending, r.ready, r.delivered, r.averageDays]).toEqual([1, 1, 2, 4]);
    expect(r.technicians[0]).toEqual({ name: 'Ravi', jobs: 1, charged: 1000, profit: 700 });
    expect(buildServiceJobsText(r, '')).toContain('Shop — Service jobs\nAs of 19/12/2026\nPending 1  Ready 1  Delivered 2\nAverage days to finish: 4');
  });
});

describe('loans', () => {
  it.each([
    [{ repeat: 'custom', customInterval: 10 }, 'Every 10 days'], [{ repeat: 'biweekly' }, 'Every 2 weeks'], [{}, 'Monthly'], [{ repeat: 'fortnight?' }, 'Monthly'],
  ])('schedule label %j', (loan, label) => expect(scheduleLabel(loan)).toBe(label));

  it('lists live loans of the company, most overdue first, with the totals and the reminder', () => {
    const loans = [
      { id: 'l1', personName: 'Asha', repeat: 'one-time', amount: 5000, takenDate: '2026-12-01', nextDueDate: '2026-12-30' },
      { id: 'l2', title: '', repeat: 'one-time', amount: 2000, takenDate: '2026-10-01', nextDueDate: '2026-11-01' },
      { id: 'l3', personName: 'Old', amount: 100, archivedAt: '2026-11-01' },
    ];
    const r = buildLoanReport({ loans, payments: [{ id: 'p1', loanItemId: 'l1', amount: 1000, date: '2026-12-05' }], inCompany: all, today: '2026-12-19' });
    expect(r.rows.map((x) => [x.name, x.paid, x.balance])).toEqual([['Borrower', 0, 2000], ['Asha', 1000, 4000]]);
    expect(r.rows[0].daysOverdue).toBeGreaterThan(0);
    // the shared texts say it in English; the screen words the same status in its language
    expect([r.rows[0].overdueLabel, r.rows[0].overdueStatus]).toEqual(['48 days after 01/11/2026', { kind: 'overdue', since: '2026-11-01', count: 48, unit: 'day', days: null }]);
    expect([r.rows[1].overdueLabel, r.rows[1].overdueStatus, r.rows[1].missedStatus]).toEqual(['None', null, null]);
    expect([r.given, r.received, r.balance]).toEqual([7000, 1000, 6000]);
    expect(loanReminder(r.rows[1])).toBe('Hello Asha,\nyour One time loan balance is INR 4000.00. Due 30/12/2026.');
  });
});

it('the daily closing text leaves out Other when nothing came that way', () => {
  const c = { sales: 1000, cash: 600, upi: 400, card: 0, other: 0, expenses: 100, supplierPayments: 0, staffCash: 0, expectedCash: 500 };
  expect(buildDailyClosingText(c, { date: '2026-12-19' })).toBe('Shop — Daily closing\n19/12/2026\nSales: 1000.00\nCash: 600.00\nUPI: 400.00\nCard: 0.00\nExpenses: 100.00\nSupplier payments: 0.00\nExpected cash in hand: 500.00');
});

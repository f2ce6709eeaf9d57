import { describe, expect, it } from 'vitest';
import { collectLoanAlerts, getReminderStatus, isReminderDone } from './loanAlerts';

const now = Date.parse('2026-12-19T08:00:00+05:30');
const today = '2026-12-19';

describe('note reminders', () => {
  it.each([
    ['at 09:00 today', '2026-12-19T09:00:00+05:30', {}, 'dueToday'],
    ['at 07:00 today', '2026-12-19T07:00:00+05:30', {}, 'overdue'],
    ['tomorrow', '2026-12-20T10:00:00+05:30', {}, 'dueTomorrow'],
    ['next week', '2026-12-26T10:00:00+05:30', {}, 'upcoming'],
    ['done', '2026-12-19T07:00:00+05:30', { done: '2026-12-19T01:00:00Z' }, null],
    ['a request the customer was told of', '2026-12-19T07:00:00+05:30', { kind: 'request', request: { status: 'informed' } }, 'overdue'],
    ['a collected request', '2026-12-19T07:00:00+05:30', JSON.stringify({ kind: 'request', request: { status: 'collected' } }), null],
  ])('%s', (_, reminderAt, meta, status) => expect(getReminderStatus({ reminderAt, meta }, today, now)).toBe(status));

  it('reads unreadable meta as an open note', () => expect(isReminderDone({ meta: '{oops' })).toBe(false));
});

describe('loan alerts', () => {
  it('lists late loans and notes of the company; a loan whose cycle is paid is in no list', () => {
    const loans = [
      { id: 'a', personName: 'Asha', repeat: 'monthly', amount: 1000, monthlyAmount: 1000, takenDate: '2026-11-19', nextDueDate: '2026-12-20', companyId: 'default' },
      { id: 'b', personName: 'Bala', repeat: 'one-time', amount: 500, takenDate: '2026-11-01', nextDueDate: '2026-12-01', companyId: 'default' },
      { id: 'c', personName: 'Chand', repeat: 'one-time', amount: 500, nextDueDate: '2026-12-01', companyId: 'other' },
    ];
    const payments = [{ id: 'p', loanItemId: 'a', amount: 1000, date: '2026-12-18', companyId: 'default' }];
    const notes = [{ id: 'n', title: 'Pay rent', reminderAt: '2026-12-19T07:00:00+05:30', companyId: 'default' }];
    const r = collectLoanAlerts({ loans, payments, notes, inCompany: (x) => x.companyId === 'default', today, now });
    expect(r.overdueLoans.map((l) => l.loan.personName)).toEqual(['Bala']);
    expect(r.dueTomorrowLoans).toEqual([]);
    expect(r.overdueNotes.map((n) => n.note.title)).toEqual(['Pay rent']);
    expect([r.overdueCount, r.dueTodayCount, r.totalDueAlertCount]).toEqual([2, 0, 2]);
  });
});

import { describe, expect, it } from 'vitest';
import { ledgerRows } from './loanLedger';
import type { LoanItem } from '../schedule/loanSchedule';

const loan: LoanItem = { id: 'L', title: 'Van EMI', repeat: 'monthly', takenAmount: 4000, monthlyAmount: 1000, takenDate: '2024-12-01', nextDueDate: '2025-01-01' };
const pay = (id: string, paidDate: string, amount = 1000) => ({ id, loanItemId: 'L', paidDate, amount, paidAt: `${paidDate}T12:00:00.000Z`, forDueDate: paidDate, mode: 'Cash' });

describe('the repayment ledger', () => {
  it('lists payments oldest first with the balance left and puts each missed or late period before the next payment', () => {
    const { rows, paymentCount } = ledgerRows(loan, [pay('b', '2025-03-05'), pay('a', '2025-02-10')], '2025-03-20');
    expect(rows.map((r) => (r.kind === 'payment' ? `paid ${r.item.date} → ${r.balance}` : `${r.item.type} ${r.item.from}`))).toEqual([
      'missed 2025-01-01', 'late 2025-02-01', 'paid 2025-02-10 → 3000', 'late 2025-03-01', 'paid 2025-03-05 → 2000',
    ]);
    expect(paymentCount).toBe(2);
  });

  it('keeps charges out and lists a missed period after the last payment at the end', () => {
    const charge = { id: 'c', loanItemId: 'L', paidDate: '2025-01-05', amount: -50, mode: 'charge' };
    const { rows } = ledgerRows(loan, [pay('a', '2025-01-01'), charge], '2025-02-20');
    expect(rows.map((r) => (r.kind === 'payment' ? `paid ${r.item.date} → ${r.balance}` : `${r.item.type} ${r.item.from}`))).toEqual(['paid 2025-01-01 → 3000', 'missed 2025-02-01']);
  });
});

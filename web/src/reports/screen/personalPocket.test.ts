import { describe, expect, it } from 'vitest';
import { clampDay, isPlainPocketRow, personalPocket, pocketDay } from './personalPocket';

it('the pocket adds cloud rows, local personal expenses they do not mirror and personal payouts; collections come from personal payments', () => {
  const p = personalPocket({
    from: '2026-06-01', to: '2026-06-30',
    rows: [{ id: 'r1', expense_date: '2026-06-05', amount: 100 }, { id: 'r2', expense_date: '2026-07-01', amount: 999 }],
    expenses: [{ id: 'e1', date: '2026-06-06', amount: 40, payment_source: 'personal', category: 'Purchase' }, { id: 'e2', date: '2026-06-06', amount: 70, paymentSource: 'personal', personalExpenseMirrorId: 'r1' },
      { id: 'e3', date: '2026-06-06', amount: 500, category: 'Rent' }],
    staffPayouts: [{ amount: 300, payment_source: 'personal' }, { amount: 50 }], supplierPayouts: [{ amount: 25, paymentSource: 'personal' }],
    invoices: [{ invoiceNo: 'INV-1', date: '2026-06-07T06:00:00Z', payments: [{ amount: 200, accountType: 'personal', mode: 'upi' }, { amount: 80 }] }],
  });
  expect(p).toMatchObject({ deductions: 465, manual: 100, staff: 300, suppliers: 25, stock: 40, receivedTotal: 200 });
  expect(p.received).toEqual([{ party: 'Customer', invoiceNo: 'INV-1', mode: 'UPI', amount: 200 }]);
});

it('a pocket row written beside a personal staff payout is counted once, as the payout', () => {
  const p = personalPocket({
    from: '2026-06-01', to: '2026-06-30', expenses: [], supplierPayouts: [], invoices: [],
    rows: [{ id: 'r1', expense_date: '2026-06-05', amount: 420, category: 'Staff Payouts', notes: 'Full balance paid: ₹420 · staffPayoutId:sp-1' },
      { id: 'r2', expense_date: '2026-06-05', amount: 60, category: 'Staff Payouts', notes: 'staffPayoutId:gone' }],
    staffPayouts: [{ id: 'sp-1', amount: 420, payment_source: 'personal' }],
  });
  expect(p).toMatchObject({ deductions: 480, manual: 60, staff: 420 });
});

describe('pocket rows the owner may change here', () => {
  it.each([
    [{ category: 'Food', description: 'Lunch' }, true],
    [{ category: 'Supplier Payouts', description: 'x' }, false],
    [{ category: 'Other', description: '[Staff: Ravi] tea' }, false],
    [{ category: 'Other', description: 'EMI', notes: 'loanPaymentId:abc' }, false],
    [{ category: 'Other', description: 'Rice', notes: 'supplierPayoutRef:Anand|2026-05-10|BULK' }, false],
    [{ category: 'Other', description: 'Mirror', personalExpenseMirrorId: 'p1' }, false],
  ])('%j', (row, plain) => expect(isPlainPocketRow(row)).toBe(plain));

  it('keeps the viewed day inside the range and lists it newest first', () => {
    expect([clampDay('2026-11-30', '2026-12-01', '2026-12-19'), clampDay('2026-12-25', '2026-12-01', '2026-12-19'), clampDay('2026-12-05', '2026-12-01', '2026-12-19')])
      .toEqual(['2026-12-01', '2026-12-19', '2026-12-05']);
    const rows = [{ id: 'a', expense_date: '2026-12-05', created_at: '2026-12-05T01:00:00Z' }, { id: 'b', expense_date: '2026-12-05', created_at: '2026-12-05T09:00:00Z' }, { id: 'c', expense_date: '2026-12-06' }];
    expect(pocketDay(rows, '2026-12-05').map((r) => r.id)).toEqual(['b', 'a']);
  });
});

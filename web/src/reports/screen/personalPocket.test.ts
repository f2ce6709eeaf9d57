import { expect, it } from 'vitest';
import { personalPocket } from './personalPocket';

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

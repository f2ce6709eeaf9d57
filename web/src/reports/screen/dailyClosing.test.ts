import { expect, it } from 'vitest';
import { buildDailyClosing } from './dailyClosing';

it('the day’s closing: sales with notes negative, modes, and the cash left after business cash outflows', () => {
  const at = '2026-06-10T06:00:00.000Z';
  const c = buildDailyClosing({
    date: '2026-06-10',
    invoices: [{ date: at, grandTotal: 1000, paymentMethod: 'cash' }, { date: at, grandTotal: 500, paymentMethod: 'split', paymentSplit: { cash: 50, upi: 50 } },
      { date: at, type: 'credit_note', grandTotal: 200, paymentMethod: 'cash' }, { date: at, grandTotal: 0, totalTax: 18, items: [{ rate: 100, qty: 1 }], paymentMethod: 'card' },
      { date: at, grandTotal: 999, status: 'cancelled' }, { date: '2026-06-09T06:00:00.000Z', grandTotal: 50, paymentMethod: 'cash' }],
    expenses: [{ date: '2026-06-10', amount: 100 }, { date: '2026-06-10', amount: 40, paymentMode: 'upi' }, { date: '2026-06-10', amount: 30, payment_source: 'personal' }],
    supplierPayouts: [{ date: '2026-06-10', amount: 300, paymentMode: 'cash' }], staffPayouts: [{ date: '2026-06-10', amount: 150 }],
  });
  expect(c).toEqual({ sales: 1418, cash: 1450, upi: 250, card: 0, other: 0, expenses: 170, supplierPayments: 300, staffCash: 150, expectedCash: 900 });
});

import { describe, expect, it } from 'vitest';
import { bill, creditNote, deepFreeze, line } from './fixtures.test-helpers';
import { computeProfitAndLoss } from './profitAndLoss';

describe('computeProfitAndLoss', () => {
  const sale = bill({ items: [line(1000, 1, 18, { buyRate: 600 })] });

  it.each([
    ['stored negative', creditNote(sale, { items: [line(100, 1, 18, { buyRate: 60 })] })],
    ['stored positive', creditNote(sale, { items: [line(100, 1, 18, { buyRate: 60 })], totalTax: 18, grandTotal: 118 })],
    ['with negative lines', creditNote(sale, { items: [line(100, -1, 18, { buyRate: 60 })] })],
  ])('a credit note %s lowers revenue, cost and the GST liability', (_, note) => {
    const p = computeProfitAndLoss([sale, note], []);
    expect(p).toMatchObject({ totalRevenue: 900, totalCost: 540, totalTax: 162, grossProfit: 360 });
  });

  it('counts only operating expenses and business staff pay', () => {
    const e = (category: string, over: object = {}) => deepFreeze({ amount: 100, category, ...over });
    const p = computeProfitAndLoss([sale], [
      e('Electricity'), e('Refund'), e('Khata Given'), e('Purchase'), e('Salary'), e('Staff Commission'),
      e('Rent', { paymentSource: 'personal' }), e('Tea', { ca: { purpose: 'owner_withdrawal' } }), e('Wages', { staffPayoutId: 's1' }),
    ], [deepFreeze({ amount: 300 }), deepFreeze({ amount: 50, payment_source: 'personal' })]);
    expect(p.totalExpenses).toBe(400);
    expect(p.netProfit).toBe(0);
  });

  it('splits what was received from what is still on credit', () => {
    const credit = bill({ items: [line(1000, 1, 0, { buyRate: 500 })], totalTax: 0, grandTotal: 1000, paymentMethod: 'credit', payments: [{ amount: 250 }] });
    const split = bill({ items: [line(1000, 1, 0, { buyRate: 500 })], totalTax: 0, grandTotal: 1000, paymentMethod: 'split', paymentSplit: { cash: 50, credit: 50 } });
    const p = computeProfitAndLoss([credit, split], []);
    expect(p).toMatchObject({ realizedRevenue: 750, creditSalesAmount: 1250, realizedProfit: 375 });
  });
});

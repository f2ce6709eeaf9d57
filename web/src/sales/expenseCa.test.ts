import { describe, expect, it } from 'vitest';
import { checkPaymentLink, collectLinkablePayments, getExpenseCaView, validateExpenseCaDetails } from './expenseCa';

describe("an expense's accounting figures", () => {
  it.each([
    ['GST on top of the typed amount', { gstEnabled: true, gstRate: 18 }, 1000, { gross: 1180, taxable: 1000, tax: 180 }],
    ['GST inside the typed amount', { gstEnabled: true, gstRate: 18, inclusive: true }, 1180, { gross: 1180, taxable: 1000, tax: 180 }],
    ['no GST', {}, 500, { gross: 500, taxable: 500, tax: 0 }],
    ['tax withheld never above the gross', { tdsAmount: 900 }, 500, { gross: 500, tds: 500 }],
  ])('%s', (_, ca, amount, want) => {
    expect(getExpenseCaView({ amount, ca: { ...ca, baseAmount: amount } })).toMatchObject(want);
  });

  it.each([
    [{ amount: 0, ca: {} }, 'Enter an amount greater than zero.'],
    [{ amount: 100, ca: { gstEnabled: true, gstRate: 101 } }, 'GST rate must be between 0 and 100.'],
    [{ amount: 100, ca: { itcStatus: 'partial', itcPercent: '' } }, 'Eligible ITC share must be between 0 and 100.'],
    [{ amount: 100, ca: { tdsAmount: 150 } }, 'TDS must be between zero and the gross amount.'],
    [{ amount: 100, ca: { purpose: 'personal', itcStatus: 'eligible' } }, 'Only business use can be marked eligible for ITC.'],
    [{ amount: 100, ca: { gstEnabled: true, gstRate: 5, itcStatus: 'eligible' } }, ''],
  ])('checks %j', (expense, message) => {
    expect(validateExpenseCaDetails(expense)).toBe(message);
  });

  it('accepts a link only to a payment of the same store and company', () => {
    const choices = collectLinkablePayments({
      expenses: [{ id: 'e1', storeId: 's', companyId: 'default', amount: 50, date: '2025-03-01' }, { id: 'e2', storeId: 'other', amount: 50 }],
      purchases: [{ id: 'p1', storeId: 's', type: 'purchase_invoice', amount: 90 }],
    }, { storeId: 's', companyId: 'default' });
    expect(choices.map((c) => `${c.table}:${c.id}`)).toEqual(['expenses:e1']);
    expect(checkPaymentLink({ paymentLink: { table: 'expenses', id: 'e1' } }, choices)).toBe('');
    expect(checkPaymentLink({ paymentLink: { table: 'expenses', id: 'e2' } }, choices)).toMatch(/^The linked record is unavailable/);
  });
});

import { describe, expect, it } from 'vitest';
import { t } from '../core/i18n';
import './texts';
import { billSummaryRows, compactSummaryRows } from './summaryRows';

const base = { taxableAmount: 1000, totalTax: 180, purchaseTotal: 1180, returnTotal: 0, discount: 0, shipping: 0, additional: 0, pointsRedeemed: 0, pointsRedeemedCount: 0, totalAmount: 1180 };
const shown = (rows: { label: string; value: number; minus?: boolean }[]) => rows.map((r) => `${r.label.trim()} ${r.minus ? '-' : ''}${r.value}`);

describe('totals panel lines', () => {
  it.each<[string, Partial<typeof base>, Parameters<typeof billSummaryRows>[1], string[]]>([
    [
      'a plain bill with every charge',
      { discount: 118, shipping: 50, additional: 20, pointsRedeemed: 10, pointsRedeemedCount: 100, totalAmount: 1122 },
      { hasReturns: false, gstOn: true, discountType: 'percentage', discountValue: 10 },
      ['Subtotal 1000', 'Total GST 180', 'Discount (10%) -118', 'Shipping 50', 'Additional Charges 20', 'Points Redeemed (100 pts) -10', 'Grand Total 1122'],
    ],
    [
      'GST off shows no GST line; a fixed discount says so',
      { totalTax: 0, discount: 100, totalAmount: 1080 },
      { hasReturns: false, gstOn: false, discountType: 'fixed', discountValue: 100 },
      ['Subtotal 1000', 'Discount (Fixed) -100', 'Grand Total 1080'],
    ],
    [
      'an exchange: charges under their short name, returns and points taken off',
      { returnTotal: 400, discount: 50, additional: 20, pointsRedeemed: 5, pointsRedeemedCount: 50, totalAmount: 745 },
      { hasReturns: true, gstOn: true, discountType: 'fixed', discountValue: 50 },
      ['Purchase Total 1180', 'Discount (Fixed) -50', 'Extra 20', 'Returns Credit -400', 'Points Redeemed (50 pts) -5', 'Net Payable 745'],
    ],
    [
      'a refund shows what is due back as a positive amount',
      { purchaseTotal: 0, returnTotal: 200, totalAmount: -200 },
      { hasReturns: true, gstOn: true },
      ['Purchase Total 0', 'Returns Credit -200', 'Refund Due 200'],
    ],
    [
      'money already received leaves the rest as credit',
      { totalAmount: 1180 },
      { hasReturns: false, gstOn: true, received: 1000 },
      ['Subtotal 1000', 'Total GST 180', 'Grand Total 1180', 'Received 1000', 'Credit 180'],
    ],
    [
      'more received than the total leaves no negative credit',
      { totalAmount: 1180 },
      { hasReturns: false, gstOn: true, received: 1500 },
      ['Subtotal 1000', 'Total GST 180', 'Grand Total 1180', 'Received 1500', 'Credit 0'],
    ],
  ])('%s', (_name, over, input, want) => {
    expect(shown(billSummaryRows({ ...base, ...over }, input, t))).toEqual(want);
  });

  it('the compact summary: subtotal, GST when on, discount and grand total', () => {
    expect(shown(compactSummaryRows({ ...base, discount: 18, totalAmount: 1162 }, true, t))).toEqual(['Subtotal 1000', 'GST 180', 'Discount -18', 'Grand Total 1162']);
    expect(shown(compactSummaryRows(base, false, t))).toEqual(['Subtotal 1000', 'Discount 0', 'Grand Total 1180']);
  });
});

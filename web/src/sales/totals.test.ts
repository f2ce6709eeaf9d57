import { describe, expect, it } from 'vitest';
import type { InvoiceItem } from './invoiceRecord';
import {
  applyGstSlabs, classifyMergedBill, classifyReturnBill, computeBillTotals, computeDailyBillTotals,
  computeMergedPaymentState, computePaymentState, getLoyaltySettings, redeemLoyaltyPoints, restoreProductGstRates, roundMoney,
  type AppliedCoupon, type BillFields, type CompanyTaxFields,
} from './totals';

type L = Partial<InvoiceItem>;
const line = (rate: number, qty: number, gstRate: number | '' = 0, extra: L = {}): L => ({ description: 'Item', rate, qty, gstRate, ...extra });
const GST: CompanyTaxFields = { isGSTEnabled: true };
const NO_GST: CompanyTaxFields = { isGSTEnabled: false };
const loyaltyOn = getLoyaltySettings({ loyalty: { enabled: true } });

describe('roundMoney', () => {
  it.each([
    [1.005, 1.01], [10.005, 10.01], [0.005, 0.01], [2.675, 2.68], [-0.004, 0], [1234.5649, 1234.56], [NaN, 0],
  ])('%s → %s', (x, want) => expect(roundMoney(x)).toBe(want));
});

describe('computeBillTotals', () => {
  interface Case {
    name: string;
    lines: L[];
    bill?: BillFields;
    company?: CompanyTaxFields;
    coupon?: AppliedCoupon;
    want: Partial<Record<'taxableAmount' | 'totalTax' | 'purchaseTotal' | 'returnTotal' | 'discount' | 'totalAmount', number>>;
  }
  const cases: Case[] = [
    { name: 'inclusive line at 18 %', lines: [line(118, 1, 18, { isTaxInclusive: true })], company: GST,
      want: { taxableAmount: 100, totalTax: 18, purchaseTotal: 118, totalAmount: 118 } },
    { name: 'three lines of 0.10 at 5 % exclusive (each tax rounds up)', lines: [line(0.1, 1, 5), line(0.1, 1, 5), line(0.1, 1, 5)], company: GST,
      want: { taxableAmount: 0.3, totalTax: 0.03, purchaseTotal: 0.33, totalAmount: 0.33 } },
    { name: 'three rates, inclusive and exclusive', company: GST,
      lines: [line(100, 2, 5), line(50, 1, 12), line(236, 1, 18, { isTaxInclusive: true })],
      want: { taxableAmount: 450, totalTax: 52, purchaseTotal: 502, totalAmount: 502 } },
    { name: 'percentage discount', company: GST, lines: [line(100, 2, 5), line(50, 1, 12), line(236, 1, 18, { isTaxInclusive: true })],
      bill: { discountType: 'percentage', discountValue: 10 }, want: { discount: 50.2, totalAmount: 451.8 } },
    { name: 'fixed discount above the bill stops at the bill', lines: [line(300, 1)], company: NO_GST,
      bill: { discountType: 'fixed', discountValue: 500 }, want: { discount: 300, totalAmount: 0 } },
    { name: 'charges after the discount', lines: [line(100, 1)], company: NO_GST,
      bill: { discountType: 'fixed', discountValue: 20, shippingCharges: 40, additionalCharges: '10' }, want: { totalAmount: 130 } },
    { name: 'an empty GST rate counts as 0', lines: [line(100, 1, '')], company: GST, want: { totalTax: 0, totalAmount: 100 } },
    { name: 'exchange: a return against a sale', lines: [line(100, 1), line(60, -1)], company: NO_GST,
      want: { purchaseTotal: 100, returnTotal: 60, taxableAmount: 40, totalAmount: 40 } },
    { name: 'refund only is negative', lines: [line(250, -1)], company: NO_GST, want: { returnTotal: 250, totalAmount: -250 } },
    { name: 'a settled (refunded) line counts neither way', company: NO_GST,
      lines: [line(100, 2, 0, { locked: true, lockReason: 'Refunded' }), line(50, 1)], want: { purchaseTotal: 50, totalAmount: 50 } },
    { name: 'an exchange replacement lock still charges', company: NO_GST,
      lines: [line(80, 1, 0, { locked: true, lockReason: 'Exchange replacement' })], want: { purchaseTotal: 80 } },
    { name: 'category coupon: only that category, returned line adds its gross to the base', company: NO_GST,
      lines: [line(1000, 1, 0, { category: 'Shoes' }), line(500, 1, 0, { category: 'Bags' }), line(200, -1, 0, { category: 'Shoes' })],
      coupon: { code: 'SHOE10', applicableTo: 'category', applicableCategory: 'Shoes' }, bill: { discountType: 'percentage', discountValue: 10 },
      want: { discount: 120, totalAmount: 1180 } },
    { name: 'fixed coupon never takes the sale below zero', company: NO_GST,
      lines: [line(100, 1, 0, { category: 'Shoes' }), line(100, -1, 0, { category: 'Shoes' })],
      coupon: { code: 'X', applicableTo: 'category', applicableCategory: 'Shoes' }, bill: { discountType: 'fixed', discountValue: 150 },
      want: { discount: 100, totalAmount: -100 } },
    { name: 'service coupon skips sales lines', company: NO_GST,
      lines: [line(400, 1, 0, { itemType: 'service' }), line(600, 1)], coupon: { code: 'S', scope: 'service' },
      bill: { discountType: 'percentage', discountValue: 50 }, want: { discount: 200, totalAmount: 800 } },
    { name: 'slab mode "bill": 1200 is taxed at 5 %', lines: [line(600, 1), line(600, 1)],
      company: { isGSTEnabled: true, gstSlabEnabled: true, gstSlabMode: 'bill' }, want: { taxableAmount: 1200, totalTax: 60 } },
    { name: 'slab mode "bill": a return brings the bill to 600 → 0 %', lines: [line(600, 1), line(600, 1), line(600, -1)],
      company: { isGSTEnabled: true, gstSlabEnabled: true, gstSlabMode: 'bill' }, want: { totalTax: 0, totalAmount: 600 } },
    { name: 'slab mode "item": unit base decides', lines: [line(900, 2), line(1600, 1)],
      company: { isGSTEnabled: true, gstSlabEnabled: true, gstSlabMode: 'item' }, want: { taxableAmount: 3400, totalTax: 192 } },
    { name: 'slabs are ignored while GST is off', lines: [line(2000, 1)],
      company: { isGSTEnabled: false, gstSlabEnabled: true }, want: { totalTax: 0, totalAmount: 2000 } },
  ];
  it.each(cases)('$name', ({ lines, bill = {}, company, coupon, want }) => {
    const t = computeBillTotals(lines, bill, company, coupon ?? null, false, 0, null, null);
    expect(t).toMatchObject(want);
    expect(t.netAmount).toBe(t.totalAmount);
    expect(t.subTotal).toBe(roundMoney(t.taxableAmount + t.totalTax));
  });

  it('a 500-line bill adds each rounded line tax with no drift', () => {
    const lines = Array.from({ length: 500 }, (_, i) => line(0.1 + (i % 7) * 0.01, 1 + (i % 3), 5));
    const t = computeBillTotals(lines, {}, GST, null, false, 0, null, null);
    let taxable = 0;
    let tax = 0;
    for (const l of lines) {
      const tx = roundMoney(l.rate! * l.qty!);
      taxable += tx;
      tax += roundMoney((tx * 5) / 100);
    }
    expect(t.taxableAmount).toBe(roundMoney(taxable));
    expect(t.totalTax).toBe(roundMoney(tax));
    expect(Number.isInteger(Math.round(t.totalAmount * 100)) && Math.abs(t.totalAmount * 100 - Math.round(t.totalAmount * 100)) < 1e-6).toBe(true);
  });

  it('loyalty: redemption caps at the payable and earned points need a phone', () => {
    const lines = [line(120.4, 1)];
    const t = computeBillTotals(lines, {}, NO_GST, null, true, 250, loyaltyOn, { phone: '9876543210' });
    expect(t).toMatchObject({ pointsRedeemed: 120.4, pointsRedeemedCount: 121, totalAmount: 0, pointsEarned: 0 });
    const big = computeBillTotals([line(450, 1)], {}, NO_GST, null, true, 50, loyaltyOn, { phone: '9876543210' });
    expect(big).toMatchObject({ pointsRedeemed: 50, totalAmount: 400, pointsEarned: 4 });
    expect(computeBillTotals([line(450, 1)], {}, NO_GST, null, false, 50, loyaltyOn, {}).pointsEarned).toBe(0);
  });

  it('redemption respects the minimum and off switch', () => {
    const strict = getLoyaltySettings({ loyalty: { enabled: true, minRedeemPoints: 100, rupeesPerPoint: 0.5 } });
    expect(redeemLoyaltyPoints(99, 1000, strict)).toEqual({ discount: 0, pointsUsed: 0 });
    expect(redeemLoyaltyPoints(100, 1000, strict)).toEqual({ discount: 50, pointsUsed: 100 });
    expect(redeemLoyaltyPoints(100, 1000, getLoyaltySettings({ loyalty: { enabled: 'true' } }))).toEqual({ discount: 0, pointsUsed: 0 });
  });

  it('inter-state supply by GSTIN codes, else by state names', () => {
    const company = { isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' };
    expect(computeBillTotals([], {}, company, null, false, 0, null, { gstin: '32AAAAA0000A1Z1' }).isIntraState).toBe(false);
    expect(computeBillTotals([], {}, company, null, false, 0, null, { state: ' karnataka ' }).isIntraState).toBe(true);
    expect(computeBillTotals([], {}, { isGSTEnabled: true, state: 'Goa' }, null, false, 0, null, { state: 'Kerala' }).isIntraState).toBe(false);
  });
});

describe('price slabs', () => {
  it('keeps each line\'s own rate as its basis and restores it when slabs go off', () => {
    const { items } = applyGstSlabs([line(600, 1, 18, { productId: 'p1' }), line(600, 1, 12)], { isGSTEnabled: true, gstSlabEnabled: true });
    expect(items.map((l) => [l.gstRate, l.gstSlabBasisRate])).toEqual([[5, 18], [5, 12]]);
    const restored = restoreProductGstRates(items, { p1: { gstRate: 28 } });
    expect(restored.map((l) => [l.gstRate, 'gstSlabBasisRate' in l])).toEqual([[28, false], [12, false]]);
  });

  it('an inclusive line uses its basis rate to find its slab base', () => {
    // 1180 inclusive of 18 % is a base of 1000 → the 5 % slab.
    const { items, totalTax } = applyGstSlabs([line(1180, 1, 18, { isTaxInclusive: true })], { isGSTEnabled: true, gstSlabEnabled: true });
    expect(items[0].gstRate).toBe(5);
    expect(totalTax).toBe(roundMoney(1180 - (1180 * 100) / 105));
  });
});

describe('daily bill totals', () => {
  it.each([
    ['percentage', 'percentage', 10, 270],
    ['fixed within the sale', 'fixed', 50, 250],
    ['fixed above the sale stops at the sale', 'fixed', 500, 0],
  ])('%s', (_n, type, value, total) => {
    expect(computeDailyBillTotals([line(300, 1)], type, value, 0, 0, false).totalAmount).toBe(total);
  });

  it('recomputes slab rates for the merged lines', () => {
    const t = computeDailyBillTotals([line(1000, 1), line(600, 1)], 'percentage', 0, 0, 0, true, { gstSlabEnabled: true });
    expect(t.items?.map((l) => l.gstRate)).toEqual([12, 12]);
    expect(t.totalTax).toBe(192);
  });
});

describe('payment state', () => {
  it.each([
    ['cash sale is paid in full', { total: 1000, method: 'cash' }, { receivedAmount: 1000, paymentStatus: 'Paid', balanceDue: 0 }],
    ['split 60 % cash, 40 % credit', { total: 1000, method: 'split', split: { cash: 60, upi: 0, card: 0, credit: 40 } },
      { receivedAmount: 600, paymentStatus: 'Partial', balanceDue: 400 }],
    ['split all on credit is unpaid', { total: 500, method: 'split', split: { cash: 0, upi: 0, card: 0, credit: 100 } },
      { receivedAmount: 0, paymentStatus: 'Unpaid', balanceDue: 500 }],
    ['credit sale', { total: 500, method: 'credit' }, { receivedAmount: 0, paymentStatus: 'Unpaid', balanceDue: 500 }],
    ['TDS covers a credit sale', { total: 100, method: 'credit', category: 'sales', tdsEnabled: true, tdsEntered: 100 },
      { receivedAmount: 0, tdsReceived: 100, paymentStatus: 'Paid', balanceDue: 0 }],
    ['TDS part of a credit sale', { total: 1000, method: 'credit', category: 'service', tdsEnabled: true, tdsEntered: 100 },
      { tdsReceived: 100, paymentStatus: 'Partial', balanceDue: 900 }],
    ['TDS is deducted from the cash due', { total: 1000, method: 'upi', category: 'wholesale', tdsEnabled: true, tdsEntered: 20 },
      { receivedAmount: 980, tdsReceived: 20, paymentStatus: 'Paid', balanceDue: 0 }],
    ['no TDS on an exchange', { total: 1000, method: 'cash', category: 'exchange', tdsEnabled: true, tdsEntered: 20 },
      { receivedAmount: 1000, tdsReceived: 0 }],
    ['no TDS when the company has it off', { total: 1000, method: 'cash', category: 'sales', tdsEnabled: false, tdsEntered: 20 },
      { tdsReceived: 0 }],
    ['refund paid in cash', { total: -250, method: 'cash' }, { receivedAmount: 0, paymentStatus: 'Paid', balanceDue: 0 }],
    ['refund on credit is not unpaid', { total: -250, method: 'credit' }, { receivedAmount: 0, paymentStatus: 'Paid', balanceDue: 0 }],
    ['merging keeps the larger amount received', { total: 1000, method: 'credit', existingReceived: 500 },
      { receivedAmount: 500, paymentStatus: 'Partial', balanceDue: 500 }],
  ] as const)('%s', (_n, input, want) => {
    expect(computePaymentState(input)).toMatchObject(want);
  });

  it('a merged daily bill keeps earlier TDS and money received, and shows money past the total as owed back', () => {
    expect(computeMergedPaymentState({ total: 1500, method: 'credit', category: 'sales', tdsEnabled: true, existingTds: 50, tdsEntered: 0, existingReceived: 950 }))
      .toEqual({ receivedAmount: 950, tdsReceived: 50, paymentStatus: 'Partial', balanceDue: 500 });
    expect(computeMergedPaymentState({ total: 400, method: 'cash', existingReceived: 950 }))
      .toEqual({ receivedAmount: 950, tdsReceived: 0, paymentStatus: 'Paid', balanceDue: -550 });
  });
});

describe('exchange or refund', () => {
  it('classifies a bill from the screen', () => {
    expect(classifyReturnBill([line(100, 1)])).toBeNull();
    expect(classifyReturnBill([line(100, -1)])).toBe('refund');
    expect(classifyReturnBill([line(100, -1), line(120, 1)])).toBe('exchange');
    expect(classifyReturnBill([line(100, -1), line(120, 1, 0, { description: ' ' })])).toBe('refund');
  });

  it('a merged bill is an exchange only with something still sold', () => {
    const sold = line(100, 2, 0, { id: 's1' });
    const ret = line(100, -2, 0, { id: 'r1', originalItemId: 's1' });
    expect(classifyMergedBill([sold, ret], [])).toBe('refund');
    expect(classifyMergedBill([sold, line(100, -1, 0, { id: 'r2', originalItemId: 's1' })], [])).toBe('exchange');
    expect(classifyMergedBill([sold, ret, line(50, 1, 0, { id: 'n1' })], ['n1'])).toBe('exchange');
  });
});

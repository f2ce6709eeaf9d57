import { describe, expect, it } from 'vitest';
import {
  buildSupplierDues, computeDailyPaymentState, derivePurchasePaymentState, getDailyPaymentStatus, indexDayItems, indexStandardProducts,
  isDayLinePaid, isStandardStockLine, isStandardStockProduct, purchasePaymentPatch,
} from './payables';

describe('standard stock products', () => {
  it.each([
    ['nothing', null, false],
    ['a variant holding stock, even made from a bill', { parentId: 'p', qty: 2, createdFromBill: true }, true],
    ['made from a bill', { createdFromBill: true, category: 'Rice', buyPrice: 40, qty: 5, vendor: 'Star' }, false],
    ['marked standard by hand', { createdFromBill: false, stockMode: 'standard' }, true],
    ['"General" with price and vendor but no stock', { category: 'General', buyPrice: 40, vendor: 'Star' }, false],
    ['a category, a price and a vendor', { category: 'Rice', buyPrice: 40, vendor: 'Star' }, true],
    ['a category and a price only', { category: 'Rice', buyPrice: 40 }, false],
    ['a category, a price and a priced lot', { category: 'Rice', buyPrice: 40, purchaseHistory: [{ qty: 0, buyPrice: 40 }] }, true],
  ])('%s', (_n, p, want) => expect(isStandardStockProduct(p)).toBe(want));
});

describe('standard and daily bill lines', () => {
  const index = indexStandardProducts([
    { id: 'p1', name: 'Rice', category: 'Grain', buyPrice: 40, vendor: 'Star', qty: 3 },
    { id: 'p2', name: 'Onion', createdFromBill: true, category: 'Veg', buyPrice: 20, vendor: 'Mandi', qty: 1 },
  ]);
  it.each([
    ['its product is standard', { productId: 'p1', vendor: 'x' }, true],
    ['its name is a standard product', { description: ' RICE ', vendor: 'Other' }, true],
    ['a bill-made product', { productId: 'p2', name: 'Onion', vendor: 'Mandi' }, false],
    ['marked daily', { name: 'Tea', vendor: 'Mandi', addToStockMode: 'daily', stockMode: 'standard' }, false],
    ['marked from standard stock', { name: 'Tea', fromStandardStock: true }, true],
    ['no marks', { name: 'Tea', vendor: 'Mandi' }, false],
  ])('%s', (_n, line, want) => expect(isStandardStockLine(line, index)).toBe(want));
});

describe('paid lines of a supplier day', () => {
  const lines = [{ name: 'Rice', at: '2025-03-01T09:00:00Z', total: 100 }, { name: 'Rice', at: '2025-03-01T15:00:00Z', total: 200 }];
  it('two lots of one product on one day are paid apart', () => {
    const lookup = indexDayItems({ 'rice|2025-03-01T09:00:00Z': { status: 'paid', name: 'Rice', at: '2025-03-01T09:00:00Z' } }, lines);
    expect(lines.map((l) => isDayLinePaid(lookup, l))).toEqual([true, false]);
  });
  it('a bare-name entry that carries another lot\'s time pays neither', () => {
    const lookup = indexDayItems({ rice: { status: 'paid', at: '2025-03-01T12:00:00Z' } }, lines);
    expect(lines.map((l) => isDayLinePaid(lookup, l))).toEqual([false, false]);
  });
  it('older books keyed by position pay the line at that position', () => {
    const lookup = indexDayItems({ 1: { status: 'paid' } }, [{ name: 'Oil' }, { name: 'Salt' }]);
    expect([isDayLinePaid(lookup, { name: 'Oil' }), isDayLinePaid(lookup, { name: 'salt' })]).toEqual([false, true]);
  });
  it.each([
    [{}, 'unpaid'], [{ a: { status: 'unpaid' } }, 'unpaid'], [{ a: { status: 'paid' }, b: { status: 'unpaid' } }, 'partial'], [{ a: { status: 'paid' } }, 'paid'],
  ] as const)('day status of %j is %s', (items, want) => expect(getDailyPaymentStatus(items)).toBe(want));

  it.each([
    ['a day paid without entries owes nothing', { status: 'paid' }, 0],
    ['once entries exist only the paid ones count', { status: 'paid', items: { 'rice|2025-03-01T09:00:00Z': { status: 'paid', name: 'Rice', at: '2025-03-01T09:00:00Z' } } }, 400],
    ['split mode subtracts the splits whatever the entries say', { mode: 'split', status: 'paid', splits: [{ mode: 'cash', amount: 100 }, { mode: 'upi', amount: 200 }] }, 200],
    ['no payment owes the day', undefined, 500],
  ])('%s', (_n, payment, want) => {
    const day = { cost: 500, items: [...lines, { name: 'Dal', total: 200 }] };
    expect(computeDailyPaymentState(day, payment as never)).toBe(want);
  });
});

describe('a bill\'s payment from its day book', () => {
  const bill = { total: 500, items: [{ name: 'Rice', total: 300 }, { name: 'Dal', qty: 2, buyRate: 90, tax: 20 }] };
  it.each([
    ['an unpaid day', { status: 'unpaid' }, undefined, { status: 'unpaid', paid: 0 }],
    ['a day paid as a whole', { status: 'paid', mode: 'upi', paymentSource: 'personal' }, undefined, { status: 'paid', paid: 500, paymentMode: 'upi', paymentSource: 'personal' }],
    ['one line paid', { status: 'partial', items: { rice: { status: 'paid', name: 'Rice', mode: 'cash' } } }, undefined, { status: 'partial', paid: 300 }],
    ['every line paid reads paid', { status: 'partial', items: { rice: { status: 'paid' }, dal: { status: 'paid' } } }, undefined, { status: 'paid', paid: 500 }],
    ['a partial day with no paid line and a paid amount above the total', { status: 'partial', items: {} }, 800, { status: 'partial', paid: 500 }],
    ['a day paid in splits below the bill pays their sum, though marked paid', { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 100 }, { mode: 'upi', amount: 150.5 }] }, undefined, { status: 'partial', paid: 250.5, paymentMode: 'split' }],
    ['splits covering the bill read paid', { status: 'partial', mode: 'split', splits: [{ mode: 'cash', amount: 700 }] }, undefined, { status: 'paid', paid: 500 }],
    ['a bill\'s share of the splits is what the caller passes', { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 700 }] }, 0, { status: 'unpaid', paid: 0 }],
  ])('%s', (_n, day, paid, want) => expect(derivePurchasePaymentState(bill, day, paid)).toMatchObject(want));

  it('a bill already showing the state is not written again', () => {
    const state = derivePurchasePaymentState(bill, { status: 'paid' });
    expect(purchasePaymentPatch({ paymentStatus: 'paid', paidAmount: 499.995 }, state)).toBeNull();
    expect(purchasePaymentPatch({ paymentStatus: 'partial', paidAmount: 300 }, state)).toMatchObject({ status: 'Paid', paid: 500, payment_source: 'business' });
  });
});

describe('cost of goods split over paid and unpaid lots', () => {
  const product = {
    id: 'p1', name: 'Rice', category: 'Grain', buyPrice: 10, vendor: 'Star',
    purchaseHistory: [
      { date: '2025-03-02', at: '2025-03-02T10:00:00Z', qty: 10, buyPrice: 12 },
      { date: '2025-03-01', qty: 10, buyPrice: 10 },
    ],
  };
  const suppliers = [{ name: 'Star', dailyPayments: { '2025-03-01': { status: 'paid' } } }];
  it('takes the oldest lot first (a lot without a time counts first) and splits across lots', () => {
    const due = buildSupplierDues([product], [{ items: [{ productId: 'p1', qty: 15 }] }], suppliers).get('p1')!;
    expect(due).toMatchObject({ soldQty: 15, paidCost: 100, unpaidCost: 60 });
    expect(due.batches.map((b) => b.paid)).toEqual([true, false]);
  });
  it('damaged returns change nothing, other returns take back, and a negative net carries no cost', () => {
    const inv = [{ items: [{ productId: 'p1', qty: 3 }] }, { type: 'credit_note', returnCondition: 'damaged', items: [{ productId: 'p1', qty: 3 }] },
      { type: 'credit_note', items: [{ productId: 'p1', qty: -5 }] }];
    expect(buildSupplierDues([product], inv, suppliers).get('p1')).toMatchObject({ soldQty: -2, paidCost: 0, unpaidCost: 0 });
  });
});

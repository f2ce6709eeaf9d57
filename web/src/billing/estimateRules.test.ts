import { describe, expect, it } from 'vitest';
import { getEstimateReservations } from './cartRules';
import { buildConvertedInvoice, conversionPayment, estimatePayment, formDateOf, quotationAuditSummary, stockShortages } from './estimateRules';

const split = { cash: 50, upi: 30, card: 0, credit: 20 };

describe('estimate payment and delivery', () => {
  it('books a split estimate as an advance', () => {
    expect(estimatePayment(1000, 'split', split)).toMatchObject({ advancePaid: 800, balanceDue: 200, paymentStatus: 'advance' });
    expect(estimatePayment(1000, undefined)).toMatchObject({ paymentMethod: 'credit', advancePaid: 0, paymentStatus: 'credit' });
    expect(estimatePayment(1000, 'cash')).toMatchObject({ advancePaid: 1000, balanceDue: 0, paymentStatus: 'paid', paymentSplit: null });
  });

  const booked = { grandTotal: 1000, advancePaid: 800, paymentMethod: 'split', paymentSplit: split };
  it.each([
    ['upi settles the balance', booked, 'upi', { paymentMethod: 'split', paymentStatus: 'Paid', receivedAmount: 1000, balanceDue: 0, paymentSplit: { cash: 50, upi: 50, card: 0, credit: 0 } }],
    ['credit keeps the balance due', booked, 'credit', { paymentMethod: 'split', paymentStatus: 'Partial', receivedAmount: 800, balanceDue: 200, paymentSplit: { cash: 50, upi: 30, card: 0, credit: 20 } }],
    ['a cash-paid estimate stays cash', { grandTotal: 500, advancePaid: 500, paymentMethod: 'cash' }, 'cash', { paymentMethod: 'cash', paymentStatus: 'Paid', balanceDue: 0 }],
    ['nothing paid, nothing settled', { grandTotal: 500, advancePaid: 0, paymentMethod: 'credit' }, 'credit', { paymentMethod: 'credit', paymentStatus: 'Unpaid', balanceDue: 500, paymentSplit: { cash: 0, upi: 0, card: 0, credit: 100 } }],
    ['an advance larger than the total counts as the total', { grandTotal: 300, advancePaid: 900, paymentMethod: 'card' }, 'credit', { paymentMethod: 'card', receivedAmount: 300, balanceDue: 0 }],
  ])('%s', (_name, estimate, mode, expected) => {
    expect(conversionPayment(estimate, mode)).toMatchObject(expected);
  });

  it('carries supply type, tax, discount and shipping into the invoice', () => {
    const estimate = {
      id: 'e1', invoiceNo: 'EST-0007', docType: 'sales_estimate', type: 'inter', grandTotal: 1220, taxableAmount: 1000, totalTax: 180,
      discount: 10, discountType: 'fixed', discountValue: 10, shippingCharges: 50, additionalCharges: 0, customerName: 'Ravi', customerState: 'Kerala',
      items: [{ id: 'l1', productId: 'p1', description: 'Fan', qty: 1, rate: 1000, gstRate: 18 }], advancePaid: 0, paymentMethod: 'credit',
    };
    const pay = conversionPayment(estimate, 'cash');
    const inv = buildConvertedInvoice(estimate, pay, { id: 'i1', invoiceNo: 'INV-9', now: '2026-01-05T10:00:00.000Z', storeId: 's', companyId: 'default', counterId: null, user: { id: 'u' } });
    expect(inv).toMatchObject({ type: 'inter', gstSupplyType: 'inter', totalTax: 180, taxableAmount: 1000, discount: 10, discountValue: 10, discountType: 'fixed', shippingCharges: 50, grandTotal: 1220, estimateRef: 'e1', customerState: 'Kerala', paymentMethod: 'cash' });
  });

  it('keeps the tax of an estimate that came back from the cloud', () => {
    const pulled = { id: 'e2', grandTotal: 1180, taxTotal: 180, discountTotal: 0, items: [], advancePaid: 0 };
    const inv = buildConvertedInvoice(pulled, conversionPayment(pulled), { id: 'i', invoiceNo: 'INV-1', now: 'n', storeId: 's', companyId: 'default', counterId: null, user: {} });
    expect(inv).toMatchObject({ totalTax: 180, taxableAmount: 1000, grandTotal: 1180 });
  });

  it('shows an estimate saved just after midnight India time on its own day', () => {
    expect(formDateOf('2026-03-10T00:30:00+05:30')).toBe('2026-03-10');
    expect(formDateOf('2026-03-09T19:00:00.000Z')).toBe('2026-03-10');
  });

  it('lists only the lines short of stock, never service products', () => {
    const stock: Record<string, { stock: number; service: boolean }> = { a: { stock: 1, service: false }, b: { stock: 5, service: false }, s: { stock: 0, service: true } };
    expect(stockShortages([{ productId: 'a', description: 'Kettle', qty: 3 }, { productId: 'b', qty: 2 }, { productId: 's', qty: 1 }, { description: 'typed', qty: 9 }], (id) => stock[id] ?? null))
      .toEqual(['Kettle (need 3, stock 1)']);
  });
});

describe('reservations', () => {
  const est = (over: Record<string, unknown>) => ({ id: String(Math.random()), docType: 'sales_estimate', stockStatus: 'reserved', status: 'Open', customerName: 'Asha', invoiceNo: 'EST-0001', items: [{ productId: 'p', qty: 2 }], ...over });
  it('counts open reserving estimates once each and releases converted, cancelled and deducted ones', () => {
    const held = est({ id: 'x' });
    const map = getEstimateReservations([held, { ...held }, est({ status: 'Converted' }), est({ status: 'Cancelled' }), est({ stockStatus: null }), est({ docType: 'quotation' }), est({ id: 'y', customerName: 'Bala', items: [{ productId: 'p', qty: 1 }] })] as never);
    expect(map.get('p')?.qty).toBe(3);
    expect(map.get('p')?.reservers.map((r) => r.name)).toEqual(['Asha', 'Bala']);
  });
});

describe('the audit line of a saved quotation', () => {
  it.each([
    [false, 'QT - 004 ', 'Lakshmi', 123456.5, 'Created quotation #QT - 004 for Lakshmi (₹1,23,456.5)'],
    [true, 'QT - 004', '  ', 600, 'Updated quotation #QT - 004 (₹600)'],
  ] as const)('%s %s', (updated, number, name, total, want) => expect(quotationAuditSummary(updated, number, name, total)).toBe(want));
});

import { describe, expect, it } from 'vitest';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import { findTodaysDailyBills, mergeIntoDailyBill, phoneVariants, type MergeInput } from './dailyBills';

const TODAY = '2026-12-19';
function bill(over: Partial<InvoiceRecord>): InvoiceRecord {
  return {
    id: 'b1', invoiceNo: 'INV-1', companyId: 'default', date: `${TODAY}T10:00:00+05:30`, customerPhone: '9876543210', category: 'sales',
    priceListId: '', items: [], payments: [], receivedAmount: 0, tdsReceived: 0, documentStatus: 'final', ...over,
  } as InvoiceRecord;
}

describe("today's bills of a phone", () => {
  it('knows the usual ways a phone is written', () => {
    expect(phoneVariants(' 98765 43210')).toEqual(['98765 43210', '9876543210', '+919876543210', '+91 9876543210', '09876543210']);
  });

  it('offers only open sales of today in the same company and price list, never a credit note', () => {
    const list = [
      bill({ id: 'ok', date: `${TODAY}T09:00:00+05:30` }),
      bill({ id: 'later', date: `${TODAY}T11:00:00+05:30`, customerPhone: '+91 9876543210' }),
      bill({ id: 'yesterday', date: '2026-12-18T10:00:00+05:30' }),
      bill({ id: 'wholesale', priceListId: 'wholesale' }),
      bill({ id: 'credit-note', type: 'credit_note' }),
      bill({ id: 'draft', documentStatus: 'draft' }),
      bill({ id: 'cancelled', status: 'Cancelled' }),
      bill({ id: 'other-co', companyId: 'co2' }),
      bill({ id: 'service', category: 'service' }),
    ];
    const found = findTodaysDailyBills(list, { phone: '9876543210', today: TODAY, companyId: 'default', category: 'sales', priceListId: '' });
    expect(found.map((b) => b.id)).toEqual(['later', 'ok']);
  });
});

const base = (stored: InvoiceRecord, cart: InvoiceItem[], over: Partial<MergeInput> = {}): MergeInput => ({
  stored, cart, discountType: 'percentage', discountValue: 0, shippingCharges: 0, additionalCharges: 0, paymentMethod: 'cash', gstOn: false, ...over,
});

describe('merging a sale into the daily bill', () => {
  const sold: InvoiceItem = { id: 'a', description: 'Shirt', qty: 2, rate: 200, returnedQty: 1 };
  const returned: InvoiceItem = { id: 'r', description: 'Shirt', qty: -1, rate: 200, originalItemId: 'a', locked: true, lockReason: 'Returned' };
  const extra: InvoiceItem = { id: 'n', description: 'Socks', qty: 1, rate: 50 };

  it('keeps the credit of a partial return: 2 × 200 with 1 back, plus 1 × 50, is 250', () => {
    const stored = bill({ items: [sold, returned] });
    const r = mergeIntoDailyBill(base(stored, [{ ...sold, fromDailyBill: true }, { ...returned, fromDailyBill: true }, extra]));
    expect(r.record.grandTotal).toBe(250);
    expect(r.record.items.map((l) => l.id)).toEqual(['a', 'r', 'n']);
    expect(r.record.items.some((l) => l.fromDailyBill)).toBe(false);
    expect(r.newLines.map((l) => l.id)).toEqual(['n']);
  });

  it('a fully returned line charges nothing, and the same bill keeps its number', () => {
    const stored = bill({ items: [{ ...sold, returnedQty: 2, locked: true, lockReason: 'Exchanged' }, { ...returned, qty: -2 }] });
    const r = mergeIntoDailyBill(base(stored, [extra]));
    expect(r.record.grandTotal).toBe(50);
    expect(r.record.invoiceNo).toBe('INV-1');
  });

  it('keeps the credit of a return saved earlier on this bill against another bill', () => {
    const back: InvoiceItem = { id: 'rb', description: 'Shoes', qty: -1, rate: 900, originalItemId: 'old-line', locked: true, lockReason: 'Returned' };
    const stored = bill({ items: [{ id: 's', description: 'Shoes L', qty: 1, rate: 1000 }, back] });
    expect(mergeIntoDailyBill(base(stored, [extra])).record.grandTotal).toBe(150);
  });

  it('never lets a fixed discount make a sale-only bill negative', () => {
    const stored = bill({ items: [{ id: 's', description: 'Tea', qty: 1, rate: 100 }] });
    const r = mergeIntoDailyBill(base(stored, [extra], { discountType: 'fixed', discountValue: 500 }));
    expect(r.record.grandTotal).toBe(0);
    expect(r.message).toBe('Consolidated Invoice Updated');
  });

  it('records the money due back on an exchange worth less than the return, in the bill\'s payment mode', () => {
    const stored = bill({ items: [{ id: 's', description: 'Tea', qty: 1, rate: 100 }] });
    const back: InvoiceItem = { id: 'rb', description: 'Shoes', qty: -1, rate: 900, originalItemId: 'old-line', originalInvoiceId: 'old' };
    const r = mergeIntoDailyBill(base(stored, [back, extra], { paymentMethod: 'credit' }));
    expect(r.record.grandTotal).toBe(-750);
    expect(r.message).toBe('Exchange Complete — ₹750.00 Refund Due to Customer');
    expect(r.kind).toBe('warning');
    expect(r.record.category).toBe('exchange');
    expect(r.record.payments.at(-1)).toMatchObject({ amount: 750, mode: 'refund', type: 'refund', note: 'Exchange Refund', ref: 'INV-1' });
  });

  it.each([
    // paid 400 for two shirts, both came back on this bill: the new sale leaves the rest owed back
    { name: 'sale after a full return', cart: [extra], grandTotal: 50, balanceDue: -350 },
    { name: 'return only', cart: [], grandTotal: 0, balanceDue: -400 },
  ])('shows money paid before a return on the same bill as refund due: $name', ({ cart, grandTotal, balanceDue }) => {
    const stored = bill({
      items: [{ ...sold, returnedQty: 2, locked: true, lockReason: 'Returned' }, { ...returned, qty: -2 }],
      receivedAmount: 400, paymentMethod: 'cash',
    });
    const r = mergeIntoDailyBill(base(stored, cart));
    expect(r.record).toMatchObject({ grandTotal, receivedAmount: 400, balanceDue, paymentStatus: 'Paid' });
  });

  it('keeps money received earlier', () => {
    const stored = bill({ items: [{ id: 's', description: 'Tea', qty: 1, rate: 100 }], receivedAmount: 100, paymentMethod: 'cash' });
    const r = mergeIntoDailyBill(base(stored, [extra], { paymentMethod: 'credit' }));
    expect(r.record).toMatchObject({ grandTotal: 150, receivedAmount: 100, balanceDue: 50, paymentStatus: 'Partial' });
  });
});

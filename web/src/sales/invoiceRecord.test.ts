import { describe, expect, it } from 'vitest';
import {
  applyPrintLineMarks, getChargeCreditQty, getReturnLabel, isDailyBillCandidate, isReturnOrExchangeInvoice,
  isSettledReturnLine, markOriginalLineReturned, toInvoiceDateStamp, type InvoiceItem,
} from './invoiceRecord';

type L = Partial<InvoiceItem>;

describe('how a line counts', () => {
  it.each<[string, L, number, number, boolean]>([
    ['a sale', { qty: 2 }, 2, 0, false],
    ['a return', { qty: -3 }, 0, 3, false],
    ['quantity 0 counts neither way and is not settled', { qty: 0 }, 0, 0, false],
    ['refunded lock is settled', { qty: 2, locked: true, lockReason: 'Refunded' }, 0, 0, true],
    ['returned lock is settled', { qty: -1, locked: true, lockReason: 'Returned' }, 0, 0, true],
    ['exchanged lock is settled', { qty: 1, locked: true, lockReason: 'Exchanged' }, 0, 0, true],
    ['exchange replacement still charges', { qty: 1, locked: true, lockReason: 'Exchange replacement' }, 1, 0, false],
    ['a reason without the lock does nothing', { qty: 1, lockReason: 'Refunded' }, 1, 0, false],
    ['a daily-bill return on the screen', { qty: -1, fromDailyBill: true }, 0, 0, true],
    ['older lines with quantity', { quantity: 4 } as L, 4, 0, false],
  ])('%s', (_n, l, charge, credit, settled) => {
    expect(getChargeCreditQty(l)).toEqual({ chargeQty: charge, creditQty: credit });
    expect(isSettledReturnLine(l)).toBe(settled);
  });

  it('labels settled lines', () => {
    expect(getReturnLabel({ qty: 1, locked: true, lockReason: 'Exchanged' })).toBe('Exchange given');
    expect(getReturnLabel({ qty: 1, locked: true, lockReason: 'Refunded' })).toBe('Refund given');
    expect(getReturnLabel({ qty: 1 })).toBeNull();
  });

  it('print marks', () => {
    const lines: L[] = [
      { id: 'a', qty: 1 },
      { id: 'b', qty: -1, originalItemId: 'c' },
      { id: 'c', qty: 1 },
      { id: 'd', qty: 1, isExchangeAddition: true },
      { id: 'e', qty: 1, returnedQty: 1 },
      { id: 'f', qty: 1, locked: true, lockReason: 'Refunded' },
    ];
    expect(applyPrintLineMarks(lines).map((l) => l.printLineMark)).toEqual([null, 'Return', 'Return', 'Exchange', 'Return', 'Refund given']);
  });

  it('return or exchange bills', () => {
    expect(isReturnOrExchangeInvoice({ category: 'sales', items: [{ qty: 1 }] })).toBe(false);
    expect(isReturnOrExchangeInvoice({ category: 'Refund', items: [] })).toBe(true);
    expect(isReturnOrExchangeInvoice({ type: 'credit_note' })).toBe(true);
    expect(isReturnOrExchangeInvoice({ items: [{ qty: -1 }] })).toBe(true);
    expect(isReturnOrExchangeInvoice({ items: [{ qty: 1 }], payments: [{ note: 'Exchange Refund' }] })).toBe(true);
  });
});

describe('marking returned lines on the earlier bill', () => {
  const now = '2026-01-01T00:00:00.000Z';
  const sold: L[] = [
    { id: 'l1', productId: 'p1', description: 'Shirt', qty: 2 },
    { id: 'l2', productId: 'p1', description: 'Shirt', qty: 2 },
    { id: 'l3', description: 'Repair', qty: 1 },
    { id: 'l4', description: 'Cable', qty: 1 },
  ];
  const view = (lines: L[]) => lines.map((l) => [l.id, l.returnedQty ?? 0, !!l.locked, l.lockReason ?? '']);

  it.each<[string, L, 'refund' | 'exchange', unknown[][]]>([
    ['by line id, capped at the line\'s quantity', { qty: -3, originalItemId: 'l1' }, 'refund',
      [['l1', 2, true, 'Refunded'], ['l2', 0, false, ''], ['l3', 0, false, ''], ['l4', 0, false, '']]],
    ['by product id, spread over the matching lines', { qty: -3, productId: 'p1' }, 'exchange',
      [['l1', 2, true, 'Exchanged'], ['l2', 1, false, ''], ['l3', 0, false, ''], ['l4', 0, false, '']]],
    ['a hand-typed return matches by description only', { qty: -1, description: ' repair ' }, 'refund',
      [['l1', 0, false, ''], ['l2', 0, false, ''], ['l3', 1, true, 'Refunded'], ['l4', 0, false, '']]],
    ['a product return never matches hand-typed lines by their missing product id', { qty: -1, productId: 'p9', description: 'Cable' }, 'refund',
      [['l1', 0, false, ''], ['l2', 0, false, ''], ['l3', 0, false, ''], ['l4', 0, false, '']]],
    ['quantity 0 changes nothing', { qty: 0, originalItemId: 'l1' }, 'refund',
      [['l1', 0, false, ''], ['l2', 0, false, ''], ['l3', 0, false, ''], ['l4', 0, false, '']]],
  ])('%s', (_n, ret, mode, want) => {
    expect(view(markOriginalLineReturned(sold, ret, mode, now))).toEqual(want);
  });

  it('counts earlier exchanges toward settling and keeps an earlier lock time', () => {
    const [l] = markOriginalLineReturned([{ id: 'x', qty: 3, exchangedQty: 2, lockedAt: 'before' }], { qty: -1, originalItemId: 'x' }, 'refund', now);
    expect(l).toMatchObject({ returnedQty: 1, returned: true, locked: true, lockedAt: 'before' });
  });
});

describe('dates and daily bills', () => {
  it('a date without a time takes the Indian time of day', () => {
    const now = new Date('2026-03-04T10:20:30Z');
    expect(toInvoiceDateStamp('2026-03-01', now)).toBe('2026-03-01T15:50:30+05:30');
    expect(toInvoiceDateStamp('2026-03-01T09:00:00+05:30', now)).toBe('2026-03-01T09:00:00+05:30');
  });

  it('a credit note is never loaded as today\'s bill', () => {
    expect(isDailyBillCandidate({ type: 'intra', documentStatus: 'final' })).toBe(true);
    expect(isDailyBillCandidate({ type: 'credit_note', invoiceNo: 'CN-INV-001' })).toBe(false);
    expect(isDailyBillCandidate({ type: 'intra', documentStatus: 'draft' })).toBe(false);
    expect(isDailyBillCandidate({ type: 'intra', status: 'Cancelled' })).toBe(false);
  });
});

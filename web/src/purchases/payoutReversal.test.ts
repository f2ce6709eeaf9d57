import { describe, expect, it } from 'vitest';
import { dayAfterExpenseReversal, parsePayoutRef } from './payoutReversal';

const day = (items: Record<string, Record<string, unknown>>) => ({ status: 'partial', mode: 'upi', ref: 'T1', date: '2025-03-05T10:00', items });

describe('taking back one payout by its tag', () => {
  it.each([
    ['Star|2025-03-05|BULK', { supplier: 'Star', day: '2025-03-05', tag: 'BULK' }],
    ['Star|2025-03-05T09:00|Rice|25kg', { supplier: 'Star', day: '2025-03-05', tag: 'Rice|25kg' }],
    ['Star|', null], ['', null],
  ])('%s parses to %j', (ref, want) => expect(parsePayoutRef(ref)).toEqual(want));

  it.each([
    ['entries naming the expense go', 'Star|2025-03-05|0', { a: { status: 'paid', name: 'A', expenseId: 'e1' }, b: { status: 'paid', name: 'B', expenseId: 'e2' } }, ['b']],
    ['BULK also takes ownerless paid entries', 'Star|2025-03-05|BULK', { a: { status: 'paid', name: 'A' }, b: { status: 'paid', name: 'B', expenseId: 'e2' }, c: { status: 'unpaid', name: 'C' } }, ['b', 'c']],
    ['an item tag takes that item', 'Star|2025-03-05|Rice', { rice: { status: 'paid', name: 'Rice' }, dal: { status: 'paid', name: 'Dal' } }, ['dal']],
  ])('%s', (_n, ref, items, left) => {
    const out = dayAfterExpenseReversal(day(items), { id: 'e1', supplierPayoutRef: ref });
    expect(out && out !== 'removed' ? Object.keys(out.items ?? {}) : out).toEqual(left);
  });

  it('a day left with nothing paid is unpaid with its reference cleared; a day left empty is removed', () => {
    expect(dayAfterExpenseReversal(day({ a: { status: 'paid', expenseId: 'e1' }, b: { status: 'unpaid' } }), { id: 'e1', supplierPayoutRef: 'S|2025-03-05|BULK' }))
      .toMatchObject({ status: 'unpaid', ref: '', date: '', mode: 'upi' });
    expect(dayAfterExpenseReversal(day({ a: { status: 'paid', expenseId: 'e1' } }), { id: 'e1', supplierPayoutRef: 'S|2025-03-05|0' })).toBe('removed');
    expect(dayAfterExpenseReversal(day({ a: { status: 'paid' } }), { id: 'e9', supplierPayoutRef: 'S|2025-03-05|0' })).toBeNull();
  });
});

import { describe, expect, it } from 'vitest';
import { cleanAmount, staffCommissionSummary } from './staffSummary';

describe('the staff member’s commission summary', () => {
  it.each([[1000.004 - 1000, 0], [-0, 0], [-0.004, 0], [12.345, 12.35], [-3.2, -3.2]])('%d shows as %d', (v, shown) => expect(Object.is(cleanAmount(v), -0) ? -0 : cleanAmount(v)).toBe(shown));

  it('earned 1000.004 and paid 1000 leaves 0 pending; advances are not commission paid', () => {
    const s = staffCommissionSummary('u1',
      [{ staff_id: 'u1', amount: 600.004, invoice_id: 'i1', date: '2026-06-02' }, { staff_id: 'u1', amount: 400, invoice_id: 'i2', date: '2026-06-05' }, { staff_id: 'u2', amount: 99 }],
      [{ staff_id: 'u1', amount: 1000, date: '2026-06-06' }, { staff_id: 'u1', amount: 300, payout_type: 'advance' }],
      [{ id: 'i2', invoiceNo: 'INV-2' }]);
    expect(s).toMatchObject({ earned: 1000, paid: 1000, balance: 0, billCount: 2, lastPaid: '2026-06-06' });
    expect(Object.is(s.balance, -0)).toBe(false);
    expect(s.recent[0]).toEqual({ date: '2026-06-05', invoiceNo: 'INV-2', amount: 400 });
    // the cards' lists hold exactly what each figure adds up
    expect(s.earnedList.map((r) => r.amount)).toEqual([400, 600]);
    expect(s.paidList).toEqual([{ date: '2026-06-06', amount: 1000, mode: '', notes: '' }]);
  });
});

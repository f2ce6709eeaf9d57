import { describe, expect, it } from 'vitest';
import { billsByPhone, customerActivity, isVip } from './customerActivity';

const P = '9876543210';
const bill = (id: string, date: string, grandTotal: number, extra: Record<string, unknown> = {}) => ({
  id, date, grandTotal, paymentMethod: 'cash', customerPhone: P, category: 'sales', payments: [], ...extra,
});
const activity = (bills: Record<string, unknown>[], from: string, to: string) => customerActivity(billsByPhone(bills).get(P) ?? [], from, to, new Date('2025-03-31T12:00:00Z'));

describe('customer activity', () => {
  it('a customer who bought a month ago and owes nothing has no activity today, but does over all time', () => {
    const bills = [bill('a', '2025-02-28T10:00:00+05:30', 500)];
    expect(activity(bills, '2025-03-31', '2025-03-31')).toMatchObject({ visitCount: 0, balanceDue: 0, daysSinceLastVisit: 999 });
    expect(activity(bills, '2020-01-01', '2025-03-31')).toMatchObject({ visitCount: 1, totalSpend: 500, daysSinceLastVisit: 31, segment: 'sales' });
  });

  it.each([
    ['credit wins over shipping', [bill('a', '2025-03-10', 800, { paymentMethod: 'credit', shippingCharges: 50 })], 'credit'],
    ['shipping over wholesale', [bill('a', '2025-03-10', 800, { shippingCharges: 50, isWholesale: true })], 'shipping'],
    ['wholesale by price list', [bill('a', '2025-03-10', 800, { priceListId: 'wholesale' })], 'wholesale'],
    ['service by a spare line', [bill('a', '2025-03-10', 800, { items: [{ itemType: 'spare' }] })], 'service'],
  ])('%s', (_, bills, segment) => expect(activity(bills, '2025-03-01', '2025-03-31').segment).toBe(segment));

  it('balance as of the to-date skips later payments and credit notes of deleted bills', () => {
    const bills = [
      bill('a', '2025-03-03', 1000, { paymentMethod: 'credit', payments: [{ date: '2025-03-20', amount: 400 }] }),
      bill('gone', '2025-03-04', 300, { isDeleted: true }),
      bill('cn', '2025-03-05', -300, { type: 'credit_note', originalInvoiceId: 'gone', paymentMethod: 'credit' }),
    ];
    expect(activity(bills, '2025-03-01', '2025-03-10').balanceDue).toBe(1000);
    expect(activity(bills, '2025-03-01', '2025-03-31').balanceDue).toBe(600);
  });

  it('VIP is above 10,000 spent, not at it', () => {
    expect(isVip(activity([bill('a', '2025-03-10', 10_000)], '2025-03-01', '2025-03-31'))).toBe(false);
    expect(isVip(activity([bill('a', '2025-03-10', 10_000.01)], '2025-03-01', '2025-03-31'))).toBe(true);
  });
});

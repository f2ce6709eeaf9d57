import { describe, expect, it } from 'vitest';
import { findStandingDiscount, readStandingDiscounts, standingDiscountMessage, withStandingDiscount } from './standingDiscount';

const list = [
  { customerPhone: '+91 98765 43210', customerName: 'Meena Rao', discountType: 'percentage', discountValue: 5 },
  { customerPhone: '9000000001', customerName: 'Ravi', discountType: 'fixed', discountValue: 50 },
  { customerPhone: '9000000002', customerName: 'Zero', discountType: 'fixed', discountValue: 0 },
];

describe('standing discounts of returning customers', () => {
  it.each([
    ['09876543210', 'Meena Rao', { type: 'percentage', value: 5 }],
    ['9876543210', 'meena rao', null],
    ['9000000001', 'Ravi', { type: 'fixed', value: 50 }],
    ['9000000002', 'Zero', null],
    ['', 'Ravi', null],
  ])('%s / %s', (phone, name, found) => expect(findStandingDiscount(list, phone, name)).toEqual(found));

  it('say what they applied, and a broken stored list counts as none', () => {
    expect(standingDiscountMessage({ type: 'percentage', value: 5 }, 'phone')).toBe('Auto-applied 5% discount for returning customer');
    expect(standingDiscountMessage({ type: 'fixed', value: 50 }, 'phone')).toBe('Auto-applied ₹50 discount for returning customer');
    expect(standingDiscountMessage({ type: 'fixed', value: 50 }, 'mpin')).toBe('Returning Customer Discount Applied: 50₹');
    expect(readStandingDiscounts('{oops')).toEqual([]);
    expect(readStandingDiscounts(null)).toEqual([]);
  });

  it('keeps one entry per customer, a new value replacing the old', () => {
    const next = withStandingDiscount(list, { customerPhone: '9876543210', customerName: 'Meena Rao', discountType: 'fixed', discountValue: 30 });
    expect(next).toHaveLength(3);
    expect(findStandingDiscount(next, '9876543210', 'Meena Rao')).toEqual({ type: 'fixed', value: 30 });
  });
});

import { describe, expect, it } from 'vitest';
import { findStandingDiscount, withStandingDiscount, type StandingDiscount } from './standingDiscounts';

const asha: StandingDiscount = { customerPhone: '+91 98450 12345', customerName: 'Asha', discountType: 'percentage', discountValue: 5 };

describe('standing discounts', () => {
  it.each([
    ['same last 10 digits and name', '9845012345', 'Asha', true],
    ['other country prefix', '0091-98450-12345', 'Asha', true],
    ['name differs in case', '9845012345', 'asha', false],
    ['other phone', '9845012346', 'Asha', false],
    ['no phone', '', 'Asha', false],
  ])('%s', (_, phone, name, found) => {
    expect(findStandingDiscount([asha], phone, name) !== null).toBe(found);
  });

  it('ignores a zero value and keeps one entry per customer', () => {
    expect(findStandingDiscount([{ ...asha, discountValue: 0 }], '9845012345', 'Asha')).toBeNull();
    const list = withStandingDiscount([asha], { ...asha, customerPhone: '9845012345', discountType: 'fixed', discountValue: 50 });
    expect(list).toHaveLength(1);
    expect(findStandingDiscount(list, '9845012345', 'Asha')?.discountValue).toBe(50);
  });
});

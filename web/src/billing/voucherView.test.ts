import { describe, expect, it } from 'vitest';
import { DEFAULT_VOUCHER_TEMPLATE, fillVoucherTemplate, randomVoucherCode, voucherBadge, voucherWhatsappNumber } from './vouchers';

describe('the vouchers screen', () => {
  const now = new Date('2026-12-19T12:00:00+05:30');
  it.each([
    [{ expiryDate: '2026-12-18' }, 0, 'EXPIRED'],
    [{ expiryDate: '2026-12-31', maxUses: 2 }, 2, 'LIMIT REACHED'],
    [{ expiryDate: '2026-12-19', maxUses: null }, 9, 'ACTIVE'],
  ])('%j used %i times is %s', (v, uses, badge) => expect(voucherBadge(v, uses, now)).toBe(badge));

  it.each([
    ['098765 43210', '919876543210'],
    ['919876543210', '919876543210'],
    ['+1 415 555 0199 22', '915555019922'],
    ['12345', null],
  ])('phone %j → %j', (phone, number) => expect(voucherWhatsappNumber(phone)).toBe(number));

  it('fills the ticket, ignoring the case of the variables', () => {
    const text = fillVoucherTemplate(`${DEFAULT_VOUCHER_TEMPLATE}\nHi {CUSTOMERNAME}`, { code: 'save10', type: 'fixed', value: 100, expiryDate: '2026-12-31', applicableTo: 'category', applicableCategory: 'Shoes' }, '', 'Ravi Stores');
    expect(text).toContain('CODE: *SAVE10*');
    expect(text).toContain('DISCOUNT: *₹100 OFF*');
    expect(text).toContain('FOR: **Shoes**');
    expect(text).toContain('EXPIRY: *31-12-2026*');
    expect(text).toContain('Shop at: *Ravi Stores*');
    expect(text.endsWith('Hi Customer')).toBe(true);
    expect(randomVoucherCode(() => 0.9999)).toBe('SAVE9999');
  });
});

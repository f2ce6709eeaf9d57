import { describe, expect, it } from 'vitest';
import { checkBillingCoupon, countVoucherUses, isVoucherCodeTaken, type VoucherRecord } from './vouchers';

const now = new Date('2026-12-19T12:00:00+05:30');
const v = (over: Partial<VoucherRecord>): VoucherRecord => ({ id: 'v1', code: 'SAVE10', type: 'percent', value: 10, status: 'active', companyId: 'default', expiryDate: '2026-12-31', ...over });
const salesLine = { productId: 'p1', category: 'Shirts', itemType: 'sales' };
const serviceLine = { productId: 'p9', category: 'service', itemType: 'service' };

function check(voucher: VoucherRecord, lines = [salesLine], invoices: { voucherCode?: string; companyId?: string }[] = []) {
  return checkBillingCoupon({ code: ' save10 ', vouchers: [voucher], invoices, lines, companyId: 'default', now });
}

describe('coupon checks on the billing screen', () => {
  it.each([
    [v({ code: 'OTHER' }), 'Invalid Coupon'],
    [v({ status: 'used' }), 'Coupon is expired or used'],
    [v({ expiryDate: '2026-12-18' }), 'Coupon Expired'],
    [v({ value: 0 }), 'Coupon has no value — re-sync or recreate it on the owner device'],
    [v({ scope: 'service' }), 'This coupon is only valid for Service Items'],
    [v({ applicableTo: 'product', applicableProductId: 'p2', applicableProductName: 'Jeans' }), 'This coupon is only valid for product: Jeans'],
    [v({ applicableTo: 'product', applicableProductId: 'p2' }), 'This coupon is only valid for product: selected product'],
    [v({ applicableTo: 'category', applicableCategory: 'Shoes' }), 'This coupon is only valid for category: Shoes'],
  ])('%j is refused', (voucher, message) => expect(check(voucher)).toEqual({ ok: false, message }));

  it('stops at the usage limit, counting only this company', () => {
    const used = [{ voucherCode: 'save10', companyId: 'default' }, { voucherCode: 'SAVE10' }, { voucherCode: 'SAVE10', companyId: 'co2' }];
    expect(check(v({ maxUses: 3 }), [salesLine], used) ?? {}).toEqual({ ok: true, voucher: v({ maxUses: 3 }) });
    expect(check(v({ maxUses: 2 }), [salesLine], used)).toEqual({ ok: false, message: 'This coupon has reached its maximum usage limit of 2 uses.' });
    expect(countVoucherUses(used, v({}), 'co2')).toBe(1);
  });

  it('is good through its expiry day, and a sales coupon needs a sales line', () => {
    expect(check(v({ expiryDate: '2026-12-19' }))?.ok).toBe(true);
    expect(check(v({ scope: 'sales' }), [serviceLine])).toEqual({ ok: false, message: 'This coupon is only valid for Sales Products' });
    expect(checkBillingCoupon({ code: '', vouchers: [], invoices: [], lines: [], companyId: 'default' })).toBeNull();
  });

  it('knows a code is taken within the same company whatever its case', () => {
    expect(isVoucherCodeTaken([v({})], 'save10', 'default')).toBe(true);
    expect(isVoucherCodeTaken([v({})], 'save10', 'co2')).toBe(false);
    expect(isVoucherCodeTaken([v({})], 'SAVE10', 'default', undefined, 'v1')).toBe(false);
  });
});

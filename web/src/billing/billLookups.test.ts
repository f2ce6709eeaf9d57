import { beforeEach, describe, expect, it } from 'vitest';
import { getDateInIST, normalizePhone } from '../core/utils';
import { findCustomerByPhone } from '../customers/customerRecord';
import { localDb } from '../sync/localDb';
import { findCustomerByPhoneIndexed, readBillsAround, readCouponRows, readPhoneBills } from './billLookups';
import { checkBillingCoupon, type VoucherRecord } from './vouchers';

// The index look-ups must find what the old filters over whole tables found.
const today = '2026-03-10';
const bills = [
  { id: 'b1', date: '2026-03-10T10:00:00+05:30', customerPhone: '9876543210', voucherCode: 'SAVE10' },
  { id: 'b2', date: '2026-03-09T20:00:00.000Z', customerPhone: '+91 9876543210' }, // today in India
  { id: 'b3', date: '2026-03-09T17:00:00.000Z', customerPhone: '09876543210', voucherCode: 'save10' }, // yesterday in India
  { id: 'b4', date: '2026-03-10', customerPhone: '98765 43210' }, // odd spacing, today
  { id: 'b5', date: '2026-03-10T23:59:00+05:30', customerPhone: '919876543210' },
  { id: 'b6', date: '2026-03-11T00:10:00+05:30', customerPhone: '9876543210' },
  { id: 'b7', date: '2025-11-02T12:00:00+05:30', customerPhone: '+919876543210' },
  { id: 'b8', date: '2026-03-10T09:00:00+05:30', customerPhone: '9123456789' },
];
const customers = [
  { id: 'c1', phone: '12345', name: 'Short', companyId: 'default' },
  { id: 'c2', phone: '+91 9876543210', name: 'Asha', companyId: 'default' },
  { id: 'c3', phone: '9123456789', name: 'Other co', companyId: 'co2' },
  { id: 'c4', phone: '9123456789', name: 'Ravi', companyId: 'default' },
];
const vouchers = [
  { id: 'v1', code: 'SAVE10', type: 'fixed', value: 10, status: 'active', maxUses: 2 },
  { id: 'v2', code: 'Fest', type: 'percent', value: 5, status: 'active' },
];
const multi = { companies: [{ id: 'default' }, { id: 'co2' }] } as never;

const ids = (rows: { id?: unknown }[]) => rows.map((r) => String(r.id)).sort();

describe('selling-screen look-ups by index', () => {
  beforeEach(async () => {
    await Promise.all([localDb.invoices.clear(), localDb.customers.clear(), localDb.vouchers.clear()]);
    await localDb.invoices.bulkPut(bills);
    await localDb.customers.bulkPut(customers);
    await localDb.vouchers.bulkPut(vouchers);
  });

  it('finds the bills of India\'s today from the window around it', async () => {
    const around = await readBillsAround(today);
    expect(ids(around.filter((b) => getDateInIST(b.date) === today))).toEqual(ids(bills.filter((b) => getDateInIST(b.date) === today)));
  });

  it.each([['9876543210'], ['+91 98765 43210'], ['09876543210'], ['9123456789']])('finds the bills of phone %s as the whole-table filter did', async (phone) => {
    const n = normalizePhone(phone);
    const want = bills.filter((b) => normalizePhone(b.customerPhone) === n);
    expect(ids(await readPhoneBills(phone, today))).toEqual(ids(want));
  });

  it('reads no bills for a phone shorter than ten digits', async () => {
    expect(await readPhoneBills('98765', today)).toEqual([]);
  });

  it.each([
    ['12345', 'default'], ['1234', 'default'], ['9876543210', 'default'], ['+919876543210', 'default'], ['9123456789', 'co2'], ['9123456789', 'default'], ['9000000000', 'default'],
  ])('finds the customer of %s in company %s as the whole-list search did', async (phone, company) => {
    const want = findCustomerByPhone(customers, phone, company, multi);
    expect((await findCustomerByPhoneIndexed(phone, company, multi))?.id ?? null).toBe(want?.id ?? null);
  });

  it.each([['save10'], ['fest'], ['NOPE']])('checks coupon %s as over the whole tables', async (code) => {
    const rows = await readCouponRows(code.toUpperCase());
    const args = { code, lines: [{ itemType: 'product' }], companyId: 'default', now: new Date('2026-03-10T12:00:00+05:30') };
    const byIndex = checkBillingCoupon({ ...args, vouchers: rows.vouchers as VoucherRecord[], invoices: rows.invoices });
    const whole = checkBillingCoupon({ ...args, vouchers: vouchers as VoucherRecord[], invoices: bills });
    expect(byIndex).toEqual(whole);
  });
});

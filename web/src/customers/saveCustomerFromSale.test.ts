import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { getLoyaltyRowId } from '../stores/companies';
import { saveCustomerFromSale, type CustomerSaleInput } from './saveCustomerFromSale';
import { findCustomerByPhone } from './customerRecord';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`customer-test-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const MULTI = { storeId: 's1', companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
const loyal = { loyalty: { enabled: true } };

function sale(buyer: Record<string, unknown>, extra: Partial<CustomerSaleInput> = {}) {
  return saveCustomerFromSale({
    db, buyer, invoice: { companyId: 'default' }, totals: { totalAmount: 150 }, storeId: 's1', activeCompanyId: 'default', seller: loyal, ...extra,
  });
}

describe('finding a customer by phone', () => {
  const list = [
    { id: 'a', phone: '9876543210', companyId: 'default' },
    { id: 'b', phone: '12345', companyId: 'default' },
    { id: 'c', phone: '9123456789', companyId: 'co-b' },
  ];
  it.each([
    ['the last 10 digits', '098765 43210', 'default', 'a'],
    ['a short phone only exactly', '12345', 'default', 'b'],
    ['a short phone with a prefix does not match', '012345', 'default', null],
    ['another company\'s customer is not found', '9123456789', 'default', null],
    ['within that company it is', '+91 91234 56789', 'co-b', 'c'],
  ])('%s', (_n, phone, company, want) => expect(findCustomerByPhone(list, phone, company, MULTI)?.id ?? null).toBe(want));
});

describe('saveCustomerFromSale', () => {
  it('cleans what it stores', async () => {
    const c = await sale({ name: ' Ravi\u0007 ', phone: ' 9876543210 ', gstin: ' 29abcde1234f1z5 ', pincode: '560 0012', mPin: '12a3', email: ' a b@x.in ', priceListId: 'wholesale' });
    expect(c).toMatchObject({ name: 'Ravi', phone: '9876543210', gstin: '29ABCDE1234F1Z5', pincode: '560001', mPin: '123', email: 'ab@x.in', priceListId: 'wholesale', points: 1 });
  });

  it('refreshes a known customer: no name keeps the name, an empty street clears it, the placeholder never replaces a name', async () => {
    const first = await sale({ name: 'Ravi Kumar', phone: '9876543210', street: 'MG Road', city: 'Mysuru' });
    await sale({ phone: '09876543210', street: '' });
    expect(await db.customers.get(first!.id)).toMatchObject({ name: 'Ravi Kumar', street: '', city: 'Mysuru' });
    await sale({ name: 'Walking Customer', phone: '9876543210' });
    expect((await db.customers.get(first!.id))!.name).toBe('Ravi Kumar');
    expect(await db.customers.count()).toBe(1);
  });

  it('points never drop below 0, and a skipped save moves none', async () => {
    const c = await sale({ name: 'A', phone: '9000000001' }, { totals: { totalAmount: 500 } });
    expect(c!.points).toBe(5);
    await sale({ phone: '9000000001' }, { totals: { totalAmount: 90, pointsRedeemedCount: 10 } });
    expect((await db.customers.get(c!.id))!.points).toBe(0);
    await sale({ phone: '9000000001' }, { totals: { totalAmount: 900 }, skipSave: true });
    expect((await db.customers.get(c!.id))!.points).toBe(0);
  });

  it('an M-PIN held by another customer of the company is dropped, also for a customer who had one', async () => {
    await sale({ name: 'A', phone: '9000000001', mPin: '555' });
    const b = await sale({ name: 'B', phone: '9000000002', mPin: '777' });
    await sale({ phone: '9000000002', mPin: '555' });
    expect((await db.customers.get(b!.id))!.mPin).toBe('');
  });

  it('points of another company go to its own row, under the bill\'s company, with one id on every device', async () => {
    const c = await sale({ name: 'A', phone: '9000000003' }, { invoice: { companyId: 'co-b' }, activeCompanyId: 'default', settings: MULTI, totals: { totalAmount: 300 } });
    expect(c!.points).toBeUndefined();
    const rows = await db.customer_loyalty_points.toArray();
    expect(rows).toEqual([expect.objectContaining({ id: getLoyaltyRowId('s1', 'co-b', c!.id), companyId: 'co-b', customerId: c!.id, points: 3 })]);
    await sale({ phone: '9000000003' }, { invoice: { companyId: 'co-b' }, settings: MULTI, totals: { totalAmount: 200 } });
    expect((await db.customer_loyalty_points.get(rows[0].id))!.points).toBe(5);
  });
});

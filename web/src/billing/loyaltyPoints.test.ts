import { describe, expect, it } from 'vitest';
import { customerLoyaltyPoints } from './loyaltyPoints';

const settings = { companies: [{ id: 'default', name: 'Main', isDefault: true }, { id: 'c2', name: 'Second' }] } as never;
const customers = [
  { id: 'm', companyId: 'default', name: 'Meena', phone: '9876543210', points: 120 },
  { id: 'r', companyId: 'c2', name: 'Ravi', phone: '9123456780', points: 80 },
];
const rows = [{ id: 'x', companyId: 'c2', customerId: 'r', points: 35 }, { id: 'y', companyId: 'c3', customerId: 'r', points: 999 }];

describe('customerLoyaltyPoints', () => {
  it.each([
    ['main company: the customer row', '+91 98765 43210', 'default', 'm', 120],
    ['another company: its own row, not the customer row', '9123456780', 'c2', 'r', 35],
    ['fewer than 10 digits finds no one', '987654321', 'default', null, 0],
    ['a customer of another company is not found', '9876543210', 'c2', null, 0],
  ])('%s', (_name, phone, companyId, id, points) => {
    const r = customerLoyaltyPoints({ customers, rows, phone, companyId, settings });
    expect(r.customer?.id ?? null).toBe(id);
    expect(r.points).toBe(points);
  });

  it('a company without a points row has none, and negative points count as 0', () => {
    expect(customerLoyaltyPoints({ customers, rows: [], phone: '9123456780', companyId: 'c2', settings }).points).toBe(0);
    expect(customerLoyaltyPoints({ customers: [{ ...customers[0], points: -4 }], rows, phone: '9876543210', companyId: 'default', settings }).points).toBe(0);
  });
});

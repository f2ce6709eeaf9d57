import { describe, expect, it } from 'vitest';
import { cashInHand } from './collectionCards';

const day = '2026-06-10';

describe('cash in hand', () => {
  it('takes the day’s costs, paid supplier days and business supplier payouts off the collection', () => {
    const suppliers = [
      { name: 'Anand', dailyPayments: { [day]: { status: 'paid', amount: 400 } } },
      // a split day pays what its splits add up to; the older DD-MM-YYYY key still counts
      { name: 'Ravi Mart', dailyPayments: { '10-06-2026': { status: 'paid', mode: 'split', amount: 999, splits: [{ amount: 100 }, { amount: 150 }] } } },
      { name: 'Lakshmi', dailyPayments: { [day]: { status: 'partial', amount: 200 } } },
      { name: 'Old day', dailyPayments: { '2026-06-09': { status: 'paid', amount: 70 } } },
    ];
    const supplierPayouts = [
      { date: `${day}T11:00:00+05:30`, amount: 500 },
      { date: `${day}T12:00:00+05:30`, amount: 200, payment_source: 'personal' },
      { date: '2026-06-09T12:00:00+05:30', amount: 300 },
    ];
    expect(cashInHand({ day, totalCollection: 5000, operatingExpenses: 700, suppliers, supplierPayouts }))
      .toEqual({ amount: 3150, vendorPaid: 650, supplierPayouts: 500 });
  });

  it('goes below zero when more was paid out than came in', () => {
    expect(cashInHand({ day, totalCollection: 100, operatingExpenses: 250.5, suppliers: [], supplierPayouts: [] }).amount).toBe(-150.5);
  });
});

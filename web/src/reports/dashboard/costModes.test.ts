import { describe, expect, it } from 'vitest';
import { costModeFigures, supplierDueOf, vendorDailyPaid } from './costModes';

const day = '2026-06-10';
// standard stock: 10 bought from Anand on 1 June at 50 (that day unpaid) and 10 on 5 June at 60 (paid)
const rice = { id: 'p1', name: 'Sona Rice', category: 'Grocery', buyPrice: 60, qty: 12, vendor: 'Anand',
  purchaseHistory: [{ date: '2026-06-01', qty: 10, buyPrice: 50, vendor: 'Anand' }, { date: '2026-06-05', qty: 10, buyPrice: 60, vendor: 'Anand' }] };
const suppliers = [
  { id: 's1', name: 'Anand', dailyPayments: { '2026-06-05': { status: 'paid', amount: 600, items: {} } } },
  { id: 's2', name: 'Ravi Mart', dailyPayments: { [day]: { status: 'paid', amount: 150, items: {} } } },
];
const sale = (id: string, date: string, items: object[], over: object = {}) => ({ id, date: `${date}T10:00:00+05:30`, category: 'sales', grandTotal: 1000, items, ...over });
const earlier = sale('b0', '2026-06-08', [{ productId: 'p1', name: 'Sona Rice', qty: 8, rate: 80 }, { name: 'Charger', vendor: 'Ravi Mart', buyRate: 45, qty: 1 }]);
const today = [
  sale('b1', day, [{ productId: 'p1', name: 'Sona Rice', qty: 4, rate: 80 }, { name: 'Mobile cover', vendor: 'Ravi Mart', buyRate: 100, qty: 2, rate: 150 }]),
  sale('b2', day, [{ name: 'Screen guard', vendor: 'Ravi Mart', buyRate: 30, qty: 1 }], { category: 'service' }),
];
const expenses = [{ date: day, category: 'Purchase', amount: 150, supplierPayoutRef: `Ravi Mart|${day}|BULK` }];

describe('the dashboard cost modes', () => {
  it('daily mode costs the day-bought lines by channel and settles what the paid supplier day covers', () => {
    const f = costModeFigures({ mode: 'daily', day, bills: today, billsToDay: null, products: [rice], expenses, supplierPayouts: [], suppliers });
    expect(f).toMatchObject({ total: 230, unpaid: 80, settled: 150, sales: 200, service: 30, supplierCash: 150, vendorDaily: 150 });
    expect(f.paidNames).toEqual(['Ravi Mart — 10-06-2026']);
  });

  it('standard mode costs stock first in, first out: the day sold 2 of the unpaid lot and 2 of the paid one', () => {
    const f = costModeFigures({ mode: 'standard', day, bills: today, billsToDay: [earlier, ...today], products: [rice], expenses: [], supplierPayouts: [{ date: day, amount: 30 }], suppliers });
    // 2 × 50 unpaid + 2 × 60 paid = 220; the day's payout takes 30 off the unpaid 100
    expect(f).toMatchObject({ total: 220, unpaid: 70, settled: 150, sales: 220, service: 0, payouts: 30 });
  });

  it('a partly paid supplier day counts the products of that day marked paid', () => {
    const s = [{ name: 'Anand', dailyPayments: { [day]: { status: 'partial', items: {} } } }];
    const products = [{ vendor: 'anand', dateAdded: `${day}T09:00:00Z`, vendorStatus: 'paid', buyPrice: 40, purchaseQty: 3 }, { vendor: 'Anand', dateAdded: day, vendorStatus: 'unpaid', buyPrice: 99, qty: 1 }];
    expect(vendorDailyPaid(s, products, day).total).toBe(120);
  });

  it('the supplier due follows the mode: daily bill lines not paid, or standard lots not paid', () => {
    const a = { products: [rice], invoices: [earlier, ...today], suppliers, purchases: [] };
    // Ravi Mart's day of the 10th is paid; the charger of the 8th is not
    expect(supplierDueOf('daily', a)).toBe(45);
    expect(supplierDueOf('standard', a)).toBe(500);
  });
});

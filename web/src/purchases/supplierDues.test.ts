import { describe, expect, it } from 'vitest';
import { buildDailySupplierDues, buildDailySupplierPayables, buildSupplierBillLines, buildSupplierDailyStock, buildSupplierStatement } from './supplierDues';

const lot = (date: string, qty: number, buyPrice: number, vendor?: string) => ({ date, qty, buyPrice, ...(vendor ? { vendor } : {}) });
const product = (id: string, name: string, vendor: string, lots: object[]) => ({ id, name, category: 'Grocery', buyPrice: 10, vendor, qty: 1, purchaseHistory: lots });
const star = { id: 's1', name: 'Star Traders', shopName: 'Star Wholesale', phone: '98', dailyPayments: { '2026-03-01': { status: 'paid', items: {} } } };
const starSmall = { id: 's2', name: 'Star', dailyPayments: {} };
const products = [
  product('p1', 'Rice', 'Star Traders', [lot('2026-03-01', 2, 50)]),
  product('p2', 'Dal', 'STAR TRADERS', [lot('2026-03-02', 1, 80)]),
  product('p3', 'Tea', 'Star', [lot('2026-03-02', 3, 10)]),
];

describe('supplier payables and statements', () => {
  it('vendor texts differing in case are two rows that read one supplier\'s book', () => {
    expect(buildDailySupplierPayables(products, [star, starSmall]).map((r) => [r.id, r.name, r.billed, r.paid, r.balance])).toEqual([
      ['s1', 'Star Wholesale', 80, 0, 80], ['s2', 'Star', 30, 0, 30], ['s1', 'Star Wholesale', 100, 100, 0],
    ]);
  });

  it('a statement lists stock lines and the supplier\'s payments in the period by date; a missing bound lists nothing but keeps the all-time figures', () => {
    const expenses = [
      { category: 'Purchase', date: '2026-03-02', amount: 40, description: 'Cash to Star Traders', supplierPayoutRef: 'Mandi|2026-03-02|BULK', paymentSource: 'personal' },
      { category: 'Purchase', date: '2026-03-02', amount: 7, description: 'Star Traders payout' },
      { category: 'Rent', date: '2026-03-02', amount: 999, description: 'Star Traders' },
    ];
    const [st] = buildSupplierStatement(products.slice(0, 2), [star, starSmall], expenses, '2026-03-01', '2026-03-02', 's1');
    expect(st.rows.map((r) => [r.date, r.description, r.amount, r.paid, r.source, r.status.text])).toEqual([
      ['2026-03-01', 'Rice (Standard stock)', '₹100.00', '₹100.00', 'Stock', 'Paid'],
      ['2026-03-02', 'Dal (Standard stock)', '₹80.00', '₹0.00', 'Stock', 'Unpaid'],
      ['2026-03-02', 'Cash to Star Traders', '₹0.00', '₹40.00', 'Personal', 'Paid'],
      ['2026-03-02', 'Star Traders payout', '₹0.00', '₹7.00', 'Business', 'Paid'],
    ]);
    const open = buildSupplierStatement(products, [star, starSmall], expenses, '', '2026-03-02', 's2');
    expect([open[0].rows, open[0].khataAllTime]).toEqual([[], { billed: 30, paid: 0, due: 30 }]);
    // "Star" does not take "Star Traders"' payments
    expect(buildSupplierStatement(products, [star, starSmall], expenses, '2026-03-01', '2026-03-02', 's2')[0].rows.filter((r) => r.source !== 'Stock')).toEqual([]);
  });

  it('a paid day of stock marks every line paid; split days keep only their paid entries', () => {
    const stock = buildSupplierDailyStock(products, star, 'sales');
    expect(stock.map((d) => [d.date, d.items.map((l) => [l.name, l.perUnit, l.paid])])).toEqual([['2026-03-02', [['Dal', 80, false]]], ['2026-03-01', [['Rice', 50, true]]]]);
  });
});

describe('daily dues from bill lines', () => {
  const invoices = [
    { id: 'i1', invoiceNo: 'B1', date: '2026-03-01T10:00:00Z', items: [{ description: 'Chai', vendor: ' Star ', qty: 0, buyRate: 12 }, { name: 'Rice', productId: 'p1', vendor: 'Star', qty: 1, buyRate: 50 }] },
    { id: 'i2', invoiceNo: 'B2', date: '2026-03-01T11:00:00Z', category: 'repair', items: [{ name: 'Labour', vendor: 'Star', qty: 2, cost: 100 }] },
    { id: 'i3', type: 'credit_note', date: '2026-03-01', items: [{ name: 'Tea', vendor: 'Star', qty: 1, buyRate: 12 }] },
  ];
  it('quantity 0 counts as 1, stock lines and credit notes are left out, service apart, pending against the book', () => {
    const paidTea = { ...starSmall, dailyPayments: { '2026-03-01': { status: 'partial', items: { chai: { status: 'paid', name: 'Chai' } } } } };
    const dues = buildDailySupplierDues(invoices, products, new Map([['star', paidTea]]));
    expect(dues.sales.map((d) => [d.name, d.count, d.totalPending, d.byDate['2026-03-01'].items.map((i) => [i.name, i.qty, i.total, i.note])])).toEqual([
      ['Star', 1, 0, [['Chai', 1, 12, 'From sales bill (product not in stock)']]],
    ]);
    expect(dues.service.map((d) => [d.count, d.totalPending])).toEqual([[1, 200]]);
    expect(buildSupplierBillLines(invoices, products, paidTea, 'sales')[0].items.map((l) => [l.name, l.paid, l.invoiceNo])).toEqual([['Chai', true, 'B1']]);
  });
});

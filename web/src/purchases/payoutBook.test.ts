import { describe, expect, it } from 'vitest';
import { dayItemKey, type SupplierDayPayment } from './payables';
import { dayCard, dayMarkedUnpaid, markSupplierDayPaid, paymentUpdateText, remainingSplit, unpayPlan, withItemStatus, withLinesPaid, withSplit, type SupplierDayPort } from './payoutBook';
import { buildSupplierDueRows, indexPurchaseStockAdds, supplierBillDays, supplierStockDays, type SupplierDay } from './supplierDues';

const now = new Date('2026-03-02T10:15:00Z');
const star = { id: 's1', name: 'Star Traders', dailyPayments: {} };
// two lots of one product from one supplier on one day, and a second product
const dal = { id: 'p1', name: 'Toor Dal', category: 'Grocery', buyPrice: 100, vendor: 'Star Traders', qty: 9, purchaseHistory: [
  { date: '2026-03-01', at: '2026-03-01T09:00:00Z', qty: 5, buyPrice: 100, vendor: 'Star Traders' },
  { date: '2026-03-01', at: '2026-03-01T15:00:00Z', qty: 2, buyPrice: 110, vendor: 'star traders' },
] };
const oil = { id: 'p2', name: 'Mustard Oil', category: 'Grocery', buyPrice: 150, vendor: 'Star Traders', qty: 4, purchaseHistory: [{ date: '2026-02-27', qty: 4, buyPrice: 150 }] };
const spare = { id: 'p3', name: 'Screen', category: 'repair', type: 'spare', buyPrice: 900, vendor: 'Star Traders', qty: 1, purchaseHistory: [{ date: '2026-03-01', qty: 1, buyPrice: 900 }] };

describe('a supplier\'s days', () => {
  it('standard: each lot is a line, by day newest first, service parts apart from sales', () => {
    const days = supplierStockDays([dal, oil, spare], star, 'sales');
    expect(days.map((d) => [d.date, d.cost, d.items.map((l) => `${l.name} ${l.qty}@${l.cost}`)])).toEqual([
      ['2026-03-01', 720, ['Toor Dal 5@100', 'Toor Dal 2@110']],
      ['2026-02-27', 600, ['Mustard Oil 4@150']],
    ]);
    expect(supplierStockDays([dal, oil, spare], star, 'service').map((d) => d.cost)).toEqual([900]);
  });

  it('a lot without its own time takes the time its bill put it into stock', () => {
    const adds = indexPurchaseStockAdds([{ type: 'purchase_invoice', supplierName: 'Star Traders', date: '2026-02-27', stockAddedAt: '2026-02-27T11:00:00Z', items: [{ name: 'Mustard Oil' }] }]);
    expect(supplierStockDays([oil], star, 'sales', adds)[0].items[0].at).toBe('2026-02-27T11:00:00Z');
  });

  it('daily: bill lines naming the supplier that are not stock; quantity 0 counts as 1; credit notes and cancelled bills left out', () => {
    const inv = (id: string, extra: object, items: object[]) => ({ id, invoiceNo: id, date: '2026-03-01T12:00:00Z', created_at: '2026-03-01T12:00:00Z', items, ...extra });
    const invoices = [
      inv('B1', {}, [{ description: 'Tea', vendor: 'STAR TRADERS', qty: 0, buyRate: 40 }, { name: 'Toor Dal', productId: 'p1', vendor: 'Star Traders', qty: 1, buyRate: 100 }]),
      inv('B2', { type: 'credit_note' }, [{ name: 'Tea', vendor: 'Star Traders', qty: 1, buyRate: 40 }]),
      inv('B3', { status: 'cancelled' }, [{ name: 'Tea', vendor: 'Star Traders', qty: 1, buyRate: 40 }]),
      inv('B4', { category: 'service' }, [{ name: 'Labour', vendor: 'Star Traders', qty: 1, cost: 300 }]),
    ];
    expect(supplierBillDays(invoices, [dal], star, 'sales')[0].items.map((l) => [l.name, l.qty, l.total, l.invoiceNo])).toEqual([['Tea', 1, 40, 'B1']]);
    expect(supplierBillDays(invoices, [dal], star, 'service')[0].cost).toBe(300);
  });

  it('lists suppliers by what is pending; vendor texts differing in case meet one supplier and its book', () => {
    const paid = { ...star, dailyPayments: { '2026-02-27': { status: 'paid', items: {} } } };
    const rows = buildSupplierDueRows({ mode: 'standard', scope: 'sales', products: [dal, oil], invoices: [], suppliers: [paid] });
    expect(rows.map((r) => [r.name, r.count, r.totalPending])).toEqual([['Star Traders', 3, 720]]);
  });
});

const day: SupplierDay = supplierStockDays([dal], star, 'sales')[0];

describe('paying and un-paying a day', () => {
  it.each<[string, SupplierDayPayment | undefined, { status: string; due: number; locked: boolean }]>([
    ['no book entry', undefined, { status: 'unpaid', due: 720, locked: false }],
    ['the whole day paid without entries', { status: 'paid', items: {} }, { status: 'paid', due: 0, locked: true }],
    ['one lot of two paid', withLinesPaid(undefined, day, [0], { mode: 'cash' }, now, true), { status: 'partial', due: 220, locked: false }],
    ['splits below the cost', { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 500 }], items: {} }, { status: 'partial', due: 220, locked: true }],
  ])('%s', (_n, pay, want) => {
    const c = dayCard(day, pay);
    expect({ status: c.status, due: c.due, locked: c.locked }).toEqual(want);
  });

  it('a split day owes the difference and a last split settles it', () => {
    const pay = { status: 'paid', mode: 'split', splits: [{ mode: 'cash', amount: 500 }], items: {} };
    expect(remainingSplit(day, pay)).toBe(220);
    const after = withSplit(pay, { mode: 'upi', amount: 220, ref: 'T1' });
    expect([dayCard(day, after).status, remainingSplit(day, after)]).toEqual(['paid', 0]);
    expect(dayCard(day, after, true).locked).toBe(false);
  });

  it('paying both lots pays the day; each entry names the payment\'s expense', () => {
    const pay = withLinesPaid(undefined, day, [0, 1], { mode: 'upi', ref: ' R1 ', expenseId: 'e1', paymentSource: 'personal' }, now, true);
    expect(pay.status).toBe('paid');
    expect(Object.values(pay.items!).map((e) => [e.status, e.expenseId, e.ref, e.paymentSource])).toEqual([['paid', 'e1', 'R1', 'personal'], ['paid', 'e1', 'R1', 'personal']]);
  });

  it('un-paying a line shrinks a batch expense to its other lines, or deletes an expense of that line alone', () => {
    const batch = withLinesPaid(undefined, day, [0, 1], { mode: 'cash', expenseId: 'e1' }, now, true);
    expect(unpayPlan(day, batch, 1)).toEqual({ kind: 'shrink', expenseId: 'e1', amount: 500 });
    const single = withLinesPaid(undefined, day, [1], { mode: 'cash', expenseId: 'e2' }, now, true);
    expect(unpayPlan(day, single, 1)).toEqual({ kind: 'delete', expenseId: 'e2' });
    expect(unpayPlan(day, single, 0)).toEqual({ kind: 'none' });
    const back = withItemStatus(batch, day, 1, 'unpaid', now);
    expect([back.status, back.items![dayItemKey(day.items[1])].expenseId, dayCard(day, back).due]).toEqual(['partial', undefined, 220]);
  });

  it('a day marked unpaid hands back every expense that paid it and drops its splits', () => {
    const pay = { ...withLinesPaid(undefined, day, [0], { mode: 'upi', expenseId: 'e1' }, now, true), splits: [{ mode: 'cash', amount: 1 }] };
    const paid2 = withLinesPaid(pay, day, [1], { mode: 'upi', expenseId: 'e2' }, now, true);
    const r = dayMarkedUnpaid(paid2, day);
    expect(r.expenseIds).toEqual(['e1', 'e2']);
    expect([r.payment.status, r.payment.splits, dayCard(day, r.payment).due]).toEqual(['unpaid', undefined, 720]);
  });
});

function memoryPort(suppliers: Record<string, unknown>[], products: Record<string, unknown>[]) {
  const writes: { table: string; row: Record<string, unknown>; isNew?: boolean }[] = [];
  const port: SupplierDayPort = {
    suppliers: async () => suppliers, products: async () => products,
    saveSupplier: async (row, isNew) => (writes.push({ table: 'suppliers', row, isNew }), row),
    saveProduct: async (row) => writes.push({ table: 'products', row }),
    newId: () => 'new-id', now: () => now,
  };
  return { port, writes };
}

describe('markSupplierDayPaid', () => {
  it('refuses without a name or a day', async () => {
    expect(await markSupplierDayPaid({ vendorName: ' ', date: '2026-03-01' }, memoryPort([], []).port)).toEqual({ success: false, error: 'Vendor name and date are required' });
  });

  it('pays the day of the company\'s supplier and marks its products of that day paid', async () => {
    const other = { id: 's0', name: 'Star Traders', companyId: 'c2', dailyPayments: {} };
    const { port, writes } = memoryPort([other, { ...star, companyId: 'default', dailyPayments: { '2026-03-01': { status: 'partial', items: { 'toor dal': { status: 'unpaid', name: 'Toor Dal' } } } } }], [
      { id: 'p1', vendor: 'star traders', dateAdded: '2026-03-01' }, { id: 'p9', vendor: 'Star Traders', dateAdded: '2026-02-01' },
    ]);
    expect(await markSupplierDayPaid({ vendorName: 'STAR TRADERS', date: '2026-03-01T10:00', amount: 720.004, mode: 'upi', expenseId: 'e7' }, port)).toEqual({ success: true });
    const sup = writes.find((w) => w.table === 'suppliers')!;
    const entry = (sup.row.dailyPayments as Record<string, SupplierDayPayment>)['2026-03-01'];
    expect([sup.row.id, entry.status, entry.amount, entry.paidVia, entry.items!['toor dal'].status, entry.items!['toor dal'].expenseId]).toEqual(['s1', 'paid', 720, 'expense', 'paid', 'e7']);
    expect(writes.filter((w) => w.table === 'products').map((w) => w.row.id)).toEqual(['p1']);
  });

  it('makes the supplier when none exists, with one entry for the expense', async () => {
    const { port, writes } = memoryPort([], []);
    await markSupplierDayPaid({ vendorName: 'Mandi', date: '2026-03-01', expenseId: 'e1', companyId: 'c1', storeId: 'st' }, port);
    expect(writes[0]).toMatchObject({ isNew: true, row: { id: 'new-id', name: 'Mandi', companyId: 'c1', storeId: 'st', dailyPayments: { '2026-03-01': { items: { 0: { expenseId: 'e1' } } } } } });
  });
});

it('the payment update names the day, the mode and each item', () => {
  const t = paymentUpdateText({ shop: 'Kirana', supplier: 'Star Traders', cost: 720, date: '2026-03-01', mode: 'upi', items: [{ name: 'Toor Dal', qty: 5, cost: 100 }] });
  expect(t).toContain('We have released a payment of *₹720.00* for date *01-03-2026*.');
  expect(t).toContain('Mode: UPI\nPaid From: Business Account\nRef: N/A');
  expect(t).toContain('- Toor Dal (5 x ₹100.00)');
});

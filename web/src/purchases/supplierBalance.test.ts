import { describe, expect, it } from 'vitest';
import { billTotals, paidValue, purchaseItems } from './billLines';
import { billDue, billStatus, settleOldestFirst, supplierBalance, withPayment } from './supplierBalance';

const star = { id: 's1', name: 'Star Traders', shopName: 'Star Shop' };

describe('one supplier balance', () => {
  const rows = [
    { id: 'b1', supplierId: 's1', type: 'purchase_invoice', date: '2025-03-02', total: 1000, paidAmount: 400 },
    { id: 'b2', supplierName: 'star shop', type: 'purchase_invoice', date: '2025-03-01', total: 500, paid: 0 },
    { id: 'd1', supplierId: 's1', type: 'purchase_invoice', status: 'draft', total: 900 },
    // a payment against b1: already in b1's paid amount
    { id: 'p1', supplierId: 's1', type: 'payment_out', invoiceNo: 'PAYMENT-1', paid: 400, linkedPurchaseId: 'b1' },
    // a payment that settled no bill counts once, as an advance, with its tax withheld
    { id: 'p2', supplierId: 's1', type: 'payment_out', invoiceNo: 'PAYMENT', paid: 90, tdsAmount: 10 },
    { id: 'x', supplierId: 's2', type: 'purchase_invoice', total: 700 },
    { id: 'y', supplierName: 'Star', type: 'purchase_invoice', total: 700 },
  ];
  it('counts each rupee once and ignores drafts and other suppliers', () => {
    const b = supplierBalance(star, rows);
    expect(b).toMatchObject({ billed: 1500, paid: 500, advance: 100, due: 1000 });
    expect(b.openBills.map((x) => x.id)).toEqual(['b2', 'b1']);
  });
  it('Pay Balance settles oldest first and records the bills, so the balance falls by exactly the payment', () => {
    const b = supplierBalance(star, rows.filter((r) => r.id !== 'p2'));
    const { settled, leftover } = settleOldestFirst(b.openBills, 800);
    expect(settled).toEqual([{ billId: 'b2', amount: 500 }, { billId: 'b1', amount: 300 }]);
    expect(leftover).toBe(0);
    const after = rows.filter((r) => r.id !== 'p2').map((r) => {
      const s = settled.find((x) => x.billId === r.id);
      return s ? withPayment(r, s.amount) : r;
    });
    const payment = { id: 'p3', supplierId: 's1', type: 'payment_out', invoiceNo: 'PAYMENT', paid: 800, settledBills: settled };
    expect(supplierBalance(star, [...after, payment]).due).toBe(b.due - 800);
  });
  it('a lump sum whose bill was deleted keeps that share as an advance', () => {
    const payment = { supplierId: 's1', type: 'payment_out', invoiceNo: 'PAYMENT', paid: 800, settledBills: [{ billId: 'b1', amount: 300 }] };
    const b1 = { id: 'b1', supplierId: 's1', type: 'purchase_invoice', total: 1000, paidAmount: 300 };
    expect(supplierBalance(star, [b1, payment])).toMatchObject({ billed: 1000, advance: 500, paid: 800, due: 200 });
  });
  it('a lump sum above the due leaves the rest over', () => {
    expect(settleOldestFirst([{ id: 'a', total: 100 }], 150)).toEqual({ settled: [{ billId: 'a', amount: 100 }], leftover: 50 });
  });
  it.each([
    [{ total: 300, paidAmount: 300 }, 'Paid', 0],
    [{ total: 300, paidAmount: 299.999 }, 'Paid', 0],
    [{ total: 300, paidAmount: 350 }, 'Paid', 0],
    [{ total: 300, paidAmount: 100 }, 'Partial', 200],
    [{ total: 300 }, 'Unpaid', 300],
  ])('a bill %j reads %s, due %d', (bill, status, due) => {
    expect(billStatus(bill).status).toBe(status);
    expect(billDue(bill)).toBe(due);
  });
});

describe('money rounded once', () => {
  it('three lines with a third of a rupee of tax give bill, expense and balance equal to the paisa', () => {
    // 3.33 taxable at 10 %: 0.333 tax on each line
    const items = purchaseItems([1, 2, 3].map((n) => ({ description: `Item ${n}`, qty: 1, rate: 3.33, gstRate: 10 })), true);
    const totals = billTotals(items);
    const expense = paidValue(items, new Set(['item 1', 'item 2', 'item 3']));
    expect(items.map((i) => i.total)).toEqual([3.66, 3.66, 3.66]);
    expect(totals).toEqual({ taxable: 9.99, tax: 0.99, total: 10.98 });
    expect(expense).toBe(totals.total);
    const bill = { id: 'b', supplierId: 's1', type: 'purchase_invoice', total: totals.total };
    expect(supplierBalance(star, [withPayment(bill, expense)]).due).toBe(0);
    expect(supplierBalance(star, [bill]).due).toBe(10.98);
  });
  it('GST off stores a rate of 0; empty and zero-quantity lines are dropped', () => {
    const items = purchaseItems([{ description: 'A', qty: 2, rate: 10, gstRate: 18 }, { description: ' ', qty: 1, rate: 5 }, { description: 'B', qty: 0, rate: 5 }], false);
    expect(items).toEqual([expect.objectContaining({ name: 'A', gstRate: 0, tax: 0, total: 20 })]);
  });
});

describe('the supplier statement', () => {
  it('opens on the balance before the period and closes on the same due as the balance, each payment once', async () => {
    const { buildSupplierBillStatement } = await import('./purchasePdf');
    const rows = [
      { id: 'old', supplierId: 's1', type: 'purchase_invoice', date: '2025-02-10', invoiceNo: 'PI-0', total: 300, paidAmount: 100 },
      { id: 'b1', supplierId: 's1', type: 'purchase_invoice', date: '2025-03-02', invoiceNo: 'PI-1', total: 1000, paidAmount: 700 },
      { id: 'p1', supplierId: 's1', type: 'payment_out', invoiceNo: 'PAYMENT-PI-1', date: '2025-03-04', paid: 400, linkedPurchaseId: 'b1' },
    ];
    const st = buildSupplierBillStatement(star, rows, '2025-03-01', '2025-03-31');
    // 300 of b1 was paid with the bill, 400 on the payment row
    expect(st).toMatchObject({ opening: 200, billed: 1000, paid: 700, due: 500 });
    expect(st.due).toBe(supplierBalance(star, rows).due);
    expect(st.rows.map((r) => [r.description, r.balance])).toEqual([['Bill PI-1', 1200], ['Paid with bill PI-1', 900], ['Payment', 500]]);
    expect(buildSupplierBillStatement(star, rows, '', '')).toMatchObject({ rows: [], billed: 0 });
  });
});

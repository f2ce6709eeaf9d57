import { describe, expect, it } from 'vitest';
import { jobFigures, serviceGroups, stockToRestore } from './serviceRules';

const job = (over: Record<string, unknown>) => ({ id: 'j', category: 'service', date: '2026-06-10T06:00:00.000Z', grandTotal: 1000, items: [], ...over });

describe('service history', () => {
  it('groups the day’s service bills by customer, newest visit first, with the search on name or number', () => {
    const bills = [job({ id: 'a', customerName: 'Ravi', customerPhone: '98', invoiceNo: 'S-1', grandTotal: 500 }), job({ id: 'b', customerName: 'Ravi', customerPhone: '98', invoiceNo: 'S-2', date: '2026-06-10T09:00:00.000Z', grandTotal: -50 }),
      job({ id: 'c', customerName: 'Meena', invoiceNo: 'S-3', date: '2026-06-10T10:00:00.000Z' }), job({ id: 'd', customerName: 'Old', date: '2026-06-09T06:00:00.000Z' }), job({ id: 'e', category: 'sales', customerName: 'Shop' })];
    const groups = serviceGroups(bills, '2026-06-10', '');
    expect(groups.map((g) => [g.name, g.phone, g.jobCount, g.totalAmount])).toEqual([['Meena', 'N/A', 1, 1000], ['Ravi', '98', 2, 500]]);
    expect(serviceGroups(bills, '2026-06-10', 's-2').map((g) => g.bills.map((b) => b.id))).toEqual([['b']]);
  });

  it('a job with parts of 500 and a linked purchase expense of 200 has 300 still due', () => {
    const bill = job({ items: [{ buyRate: 250, qty: 2, vendor: 'Metro' }, { buyRate: 0, vendor: 'Metro' }] });
    expect(jobFigures(bill, [{ category: 'Purchase', amount: 200, linkedInvoiceId: 'j' }, { category: 'Rent', amount: 50, linkedInvoiceId: 'j' }]))
      .toEqual({ partsCost: 500, paid: 200, partDue: 300, serviceCost: 500, vendors: 'Metro' });
  });

  it('a deleted job gives back what its lines really took', () => {
    expect(stockToRestore(job({ items: [{ productId: 'p', name: 'Screen', qty: 3, trueDeductQty: 2 }, { productId: 'q', qty: 1 }, { name: 'Labour', qty: 1 }, { productId: 'r', qty: 0 }] })))
      .toEqual([{ productId: 'p', name: 'Screen', qty: 2 }, { productId: 'q', name: '', qty: 1 }]);
  });
});

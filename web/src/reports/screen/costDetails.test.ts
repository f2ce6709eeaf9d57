import { describe, expect, it } from 'vitest';
import { buildCogsByVendor, buildExpenseDetail, cogsSheetRows, NO_VENDOR } from './costDetails';

const rice = {
  id: 'p1', name: 'Rice', category: 'Grocery', buyPrice: 40, qty: 10,
  purchaseHistory: [
    { date: '2026-11-01', at: '2026-11-01T05:00:00Z', qty: 5, buyPrice: 40, vendor: 'Anand Traders' },
    { date: '2026-11-20', at: '2026-11-20T05:00:00Z', qty: 10, buyPrice: 40, vendor: 'Bharat Foods' },
  ],
};
const bill = (id: string, date: string, items: object[], extra: object = {}) => ({ id, invoiceNo: id, date: `${date}T06:30:00Z`, items, ...extra });

describe('buildCogsByVendor', () => {
  it('charges the first lot a line touches, after earlier sales took theirs', () => {
    const earlier = bill('B0', '2026-11-25', [{ productId: 'p1', qty: 4, buyRate: 40 }]);
    // 1 left in Anand's lot: this sale of 3 touches it first
    const a = bill('B1', '2026-12-02', [{ productId: 'p1', qty: 3, buyRate: 40 }]);
    const b = bill('B2', '2026-12-03', [{ description: 'rice', qty: 2, buyRate: 40 }]);
    const groups = buildCogsByVendor([b, a], [rice], [], [earlier, a, b], '2026-12-01');
    expect(groups.map((g) => [g.vendor, g.total, g.invoiceCount])).toEqual([['Anand Traders', 120, 1], ['Bharat Foods', 80, 1]]);
  });

  it('takes the line or product vendor for untracked goods, keeps unknown vendors last, and gives a return its cost back', () => {
    const loose = { id: 'p2', name: 'Bag', vendorStatus: 'paid', vendor: 'Crown' };
    const groups = buildCogsByVendor([
      bill('S1', '2026-12-01', [{ productId: 'p2', qty: 1, buyRate: 10 }, { description: 'Tea', qty: 2, buyRate: 500 }]),
      bill('S2', '2026-12-02', [{ productId: 'p2', qty: 2, buyRate: 10, vendor: 'Deep' }, { description: 'Free', qty: 1, buyRate: 0 }]),
      bill('CN', '2026-12-03', [{ productId: 'p2', qty: 1, buyRate: 10 }], { type: 'credit_note' }),
    ], [loose], [], [], '2026-12-01');
    expect(groups.map((g) => [g.key, g.total])).toEqual([['Deep', 20], ['Crown', 0], [NO_VENDOR, 1000]]);
    const crown = groups[1];
    expect(crown.invoices.map((i) => i.number)).toEqual(['CN', 'S1']);
    expect(crown.invoices[1].lines[0]).toMatchObject({ paid: true, cost: 10 });
    const sheets = cogsSheetRows(groups);
    expect(sheets.vendors[2]).toEqual({ Vendor: 'No Vendor Recorded', 'COGS Total': 1000, 'Invoice count': 1 });
    expect(sheets.lines.find((l) => l['Invoice No'] === 'S2')).toMatchObject({ Vendor: 'Deep', 'Line COGS': 20, 'Supplier pay (row)': 'Paid' });
  });
});

describe('buildExpenseDetail', () => {
  it('groups business spend by category and staff, leaving out personal, purchase and commission rows', () => {
    const groups = buildExpenseDetail([
      { category: 'Rent', amount: 500 }, { category: 'Rent', amount: 100, linkedInvoiceNo: 'INV-1' }, { category: '', amount: 50 },
      { category: 'Tea', amount: 80, paymentSource: 'personal' }, { category: 'Purchase', amount: 900 }, { category: 'Staff Commission', amount: 40 },
    ], [{ staff_id: 'u1', amount: 300 }, { staff_id: 'u1', amount: 200, payment_source: 'personal' }], [{ id: 'u1', name: 'Kiran' }]);
    expect(groups).toEqual([
      { label: 'Rent', total: 600, count: 2, linked: 1 }, { label: 'Staff: Kiran', total: 300, count: 1, linked: 0 }, { label: 'Other', total: 50, count: 1, linked: 0 },
    ]);
  });
});

import { describe, expect, it } from 'vitest';
import { firstRecentTab, inRecentTab, recentRows, RECENT_TABS } from './recentInvoices';

describe('the recent invoices card', () => {
  it.each([
    [{ category: 'sales' }, ['sales']],
    [{ category: 'repair', shipping: 40 }, ['service', 'shipping']],
    [{ category: 'sales', priceList: 'Bulk Retail' }, ['wholesale']],
    [{ type: 'credit_note', category: 'sales' }, ['refund']],
    [{ type: 'exchange', category: 'sales' }, ['sales', 'exchange']],
  ])('%j is under %j', (bill, tabs) => expect(RECENT_TABS.filter((t) => inRecentTab(bill, t))).toEqual(tabs));

  it('starts a service-only user on the service tab and lists the newest five with who served', () => {
    expect([firstRecentTab(true, {}), firstRecentTab(false, { serviceInvoicesCreate: true }), firstRecentTab(false, { invoicesCreate: true, serviceInvoicesCreate: true })])
      .toEqual(['sales', 'service', 'sales']);
    const bills = Array.from({ length: 7 }, (_, k) => ({ id: `abcdef${k}xyz`, date: `2026-06-0${k + 1}`, category: 'sales', grandTotal: 100 + k, createdBy: k === 6 ? 'u1' : k === 5 ? 'zz9988776655' : '' }));
    const rows = recentRows([...bills, { id: 'n1', invoiceNo: 'INV-9', date: '2026-06-09', category: 'service' }], 'sales', [{ id: 'u1', name: 'Ravi' }]);
    expect(rows.map((r) => [r.no, r.servedBy])).toEqual([['#INVABCDEF', 'Ravi'], ['#INVABCDEF', 'zz998877...'], ['#INVABCDEF', '-'], ['#INVABCDEF', '-'], ['#INVABCDEF', '-']]);
    expect(rows[0]).toMatchObject({ date: '2026-06-07', amount: 106 });
  });
});

import { describe, expect, it } from 'vitest';
import { fillStatusMessage, isActiveInvoice, setFulfillmentStatus, statusMessageTemplate, statusWhatsAppNumber, currentStatus } from './fulfillment';
import { billsByDay, bulkDeleteChoices, restockPhoneLines, typeBadgeTitle, bulkDeleteSummary, documentTitle, filterHistory, groupByCustomer, historyStart, matchesTab, typeBadge, viewerTotals, type HistoryTab } from './invoiceHistory';

const sale = { id: 's', category: 'sales', grandTotal: 100, items: [{ qty: 1, rate: 100 }], paymentMethod: 'cash', date: '2026-02-10T10:00:00+05:30' };
const credit = { id: 'c', type: 'credit_note', grandTotal: -118, items: [{ qty: 1, rate: 118, amount: 100, taxAmount: 18 }], paymentMethod: 'cash', date: '2026-02-10T11:00:00+05:30' };
const refund = { id: 'r', category: 'refund', grandTotal: -500, items: [{ qty: -1, rate: 500 }], date: '2026-02-10T12:00:00+05:30' };
const service = { id: 'v', category: 'service', grandTotal: 300, items: [{ qty: 1, rate: 300 }], paymentMethod: 'credit', balanceDue: 300, date: '2026-02-10T09:00:00+05:30' };
const shipped = { id: 'h', grandTotal: 250, isWholesale: true, shippingCharges: 50, items: [{ qty: 1, rate: 200 }], date: '2026-02-10T08:00:00+05:30' };
const all = [sale, credit, refund, service, shipped];

describe('history tabs and filters', () => {
  it.each<[HistoryTab, string[]]>([
    ['all', ['s', 'c', 'r', 'v', 'h']],
    ['sales', ['s']],
    ['wholesale', ['h']],
    ['service', ['v']],
    ['exchange', ['r']],
    ['refunded', ['c', 'r']],
    ['shipping', ['h']],
    ['credits', ['v']],
  ])('%s', (tab, ids) => {
    expect(all.filter((b) => matchesTab(b, tab)).map((b) => b.id)).toEqual(ids);
  });

  const base = { tab: 'all' as HistoryTab, search: '', day: '2026-02-10', inScope: () => true, mayView: () => true };
  it('shows the chosen day without a search and every date with one, newest first; drafts, cancelled-out companies never', () => {
    const old = { ...sale, id: 'o', customerName: 'Meena', date: '2026-01-01T10:00:00+05:30' };
    const draft = { ...sale, id: 'd', documentStatus: 'draft' };
    const other = { ...sale, id: 'x', companyId: 'c2' };
    const rows = [...all, old, draft, other];
    const f = { ...base, inScope: (c: unknown) => c !== 'c2' };
    expect(filterHistory(rows, f).map((b) => b.id)).toEqual(['r', 'c', 's', 'v', 'h']);
    expect(filterHistory(rows, { ...f, search: 'MEE' }).map((b) => b.id)).toEqual(['o']);
  });

  it('keeps three months of local history', () => {
    expect(historyStart('2026-05-31')).toBe('2026-02-28');
    expect(historyStart('2026-02-10')).toBe('2025-11-10');
  });

  it('groups a customer whose phone is written with and without a space, and keeps name-only bills apart', () => {
    const g = groupByCustomer([
      { customerName: 'Asha', customerPhone: '98450 12345', grandTotal: 100, date: '2026-02-10T12:00' },
      { customerName: 'Asha K', customerPhone: '9845012345', grandTotal: -40, date: '2026-02-10T10:00' },
      { customerName: 'Asha K', customerPhone: '9845012345', type: 'credit_note', grandTotal: 10, date: '2026-02-10T09:00' },
      { customerName: 'Asha', customerPhone: '', grandTotal: 50, receivedAmount: 20, date: '2026-02-09' },
      { customerName: 'Asha', customerPhone: 'N/A', grandTotal: 60, date: '2026-02-08' },
    ]);
    expect(g.map((x) => [x.key, x.invoiceCount, x.totalAmount, x.totalDue])).toEqual([
      // the refund and the credit note (stored positive) both come off what was spent
      ['p_9845012345', 3, 50, 100],
      ['n_Asha_', 1, 50, 30],
      ['p_N/A', 1, 60, 60],
    ]);
  });

  it.each([
    [credit, 'REFUNDED'], [{ ...credit, isExchangeCredit: true }, 'EXCH. CREDIT'], [{ ...sale, isDailyBill: true }, 'DAILY BILL'],
    [{ ...sale, exchangeStatus: 'has_exchanges' }, 'EXCHANGE'], [{ ...sale, items: [{ qty: 1, locked: true }] }, 'RETURN'], [shipped, 'WHOLESALE'], [service, 'SERVICE'], [sale, 'SALE'],
  ])('badge %#', (bill, badge) => expect(typeBadge(bill)).toBe(badge));

  it('writes the badge in title case for the table', () => {
    expect([credit, { ...credit, isExchangeCredit: true }, { ...sale, isDailyBill: true }, sale].map(typeBadgeTitle)).toEqual(['Refunded', 'Exchange Credit', 'Daily Bill', 'Sales']);
  });

  it('heads a customer\'s bills by India date, so a bill rung up after midnight IST lands on the next day', () => {
    const days = billsByDay([
      { invoiceNo: 'C', grandTotal: 300, date: '2026-03-01T19:00:00.000Z' },
      { invoiceNo: 'B', grandTotal: -100, date: '2026-03-01T10:00:00.000Z' },
      { invoiceNo: 'A', grandTotal: 250, date: '2026-03-01T05:00:00.000Z' },
      { invoiceNo: 'Z', grandTotal: 40, date: '2026-02-27' },
    ]);
    expect(days.map((d) => [d.day, d.bills.map((b) => b.invoiceNo).join(''), d.total])).toEqual([
      ['2026-03-02', 'C', 300], ['2026-03-01', 'BA', 150], ['2026-02-27', 'Z', 40],
    ]);
  });
});

describe('restock request on a phone', () => {
  it('shows at most 30 lines, with "-" for a missing vendor and the line quantity when no stock was noted', () => {
    const items = Array.from({ length: 32 }, (_, i) => ({ description: `Part ${i}`, qty: 5, ...(i === 0 ? { vendor: 'Ravi Agencies', currentQty: 0 } : {}) }));
    const shown = restockPhoneLines({ docType: 'restock', items });
    expect(shown).toHaveLength(30);
    expect(shown.slice(0, 2)).toEqual([
      { description: 'Part 0', vendor: 'Ravi Agencies', qty: 5, stock: 0 },
      { description: 'Part 1', vendor: '-', qty: 5, stock: 5 },
    ]);
  });
});

describe('bulk delete', () => {
  it('offers each bill of the chosen customers once, newest first, ticking only the chosen day and nothing while searching', () => {
    const groups = groupByCustomer([
      { id: 'a2', customerName: 'Asha', customerPhone: '9845012345', date: '2026-02-10T12:00:00+05:30' },
      { id: 'b1', customerName: 'Ravi', customerPhone: '9000000002', date: '2026-02-10T11:00:00+05:30' },
      { id: 'a1', customerName: 'Asha', customerPhone: '98450 12345', date: '2026-02-09T10:00:00+05:30' },
      { id: 'c1', customerName: 'Kiran', customerPhone: '9000000003', date: '2026-02-10T09:00:00+05:30' },
    ]);
    const chosen = new Set(['p_9845012345', 'p_9000000002']);
    const r = bulkDeleteChoices(groups, chosen, '2026-02-10', false);
    expect(r.bills.map((b) => b.id)).toEqual(['a2', 'b1', 'a1']);
    expect([...r.preticked].sort()).toEqual(['a2', 'b1']);
    expect(bulkDeleteChoices(groups, chosen, '2026-02-10', true).preticked.size).toBe(0);
  });

  it.each([
    [5, 0, 0, 'Successfully deleted 5 invoices.', 'success'],
    [3, 2, 0, 'Deleted 3 invoices; 2 will finish deleting on the server at the next sync.', 'warning'],
    [1, 1, 2, 'Deleted 1 invoices; 1 will finish deleting on the server at the next sync; 2 could not be deleted.', 'error'],
  ])('%i deleted, %i pending, %i failed', (d, p, f, message, type) => expect(bulkDeleteSummary(d, p, f)).toEqual({ message, type }));
});

describe('viewer', () => {
  it.each([
    [{ docType: 'service_estimate' }, false, 'SERVICE ESTIMATE'],
    [{ docType: 'quotation' }, true, 'QUOTATION'],
    [credit, true, 'REFUND TAX INVOICE'],
    [{ ...sale, isDailyBill: true }, false, 'DAILY BILL SALES INVOICE'],
    [{ items: [{ qty: 1 }, { qty: -1 }] }, true, 'EXCHANGE TAX INVOICE'],
  ])('title %#', (doc, gst, title) => expect(documentTitle(doc, gst)).toBe(title));

  it('shows the stored total, never a recomputation', () => {
    expect(viewerTotals(credit, true)).toMatchObject({ taxable: -100, tax: -18, total: -118 });
    // tax missing from the stored total: what was printed and charged is still what is shown
    const bill = { grandTotal: 100, items: [{ qty: 1, rate: 100, gstRate: 18 }], shippingCharges: 0 };
    expect(viewerTotals(bill, true)).toMatchObject({ taxable: 100, tax: 18, total: 100 });
    expect(viewerTotals({ items: [{ qty: 2, rate: 50 }], shippingCharges: 10 }, false).total).toBe(110);
  });
});

describe('job status', () => {
  it('records who changed it and from what; the same status changes nothing', () => {
    const doc = { category: 'service', invoiceNo: 'INV-1' };
    expect(currentStatus(doc)).toBe('Received');
    expect(currentStatus({ docType: 'sales_estimate' })).toBe('Order Placed');
    const next = setFulfillmentStatus(doc, 'Under Repair', { name: 'Ravi' }, 't1');
    expect(next).toMatchObject({ fulfillmentStatus: 'Under Repair', fulfillmentStatusType: 'Service', fulfillmentStatusUpdatedBy: 'Ravi', synced: 0, fulfillmentStatusHistory: [{ oldStatus: null, newStatus: 'Under Repair', time: 't1', who: 'Ravi' }] });
    expect(setFulfillmentStatus(next, 'Under Repair', {}, 't2')).toBe(next);
  });

  it('locks cancelled and deleted documents', () => {
    expect([{ status: 'Cancelled' }, { status: 'deleted' }, { deleted: true }, { deleted_at: 'x' }, {}].map(isActiveInvoice)).toEqual([false, false, false, false, true]);
  });

  it('puts back a placeholder a custom message dropped and fills the message', () => {
    const settings = { invoiceStatusTracking: { enabled: true, statusMessages: { Delivered: 'Delivered {invoiceNo} for {customerName} from {storeName}, ₹{amount}  ' } } };
    const text = statusMessageTemplate('Delivered', settings);
    expect(text).toBe('Delivered {invoiceNo} for {customerName} from {storeName}, ₹{amount}\n{link}');
    expect(fillStatusMessage(text, { invoiceNo: 'INV-4', grandTotal: 99.5 }, {})).toBe('Delivered INV-4 for Customer from our shop, Rs.99.50');
  });

  it.each([['919845012345', '919845012345'], ['09845012345', '919845012345'], ['98450 12345', '919845012345']])('whatsapp %s', (phone, out) => expect(statusWhatsAppNumber(phone)).toBe(out));
});

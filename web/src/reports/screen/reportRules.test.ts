import { describe, expect, it } from 'vitest';
import * as XLSX from '@e965/xlsx';
import { computeProfitAndLoss } from '../profitAndLoss';
import { buildStatementWorkbook, dayBookSheet, reportCsvText, storeWord } from './reportFiles';
import {
  buildDailyTrend, buildDayBookRows, buildPaymentModes, buildSalesPnlRows, buildStockSummaryBlocks, buildTopItems, getDocumentKind, mayOpenReports, visibleReportTabs,
} from './reportRules';
import { writeXlsx } from '../../core/files/workbook';

const bill = (over: Record<string, unknown> = {}) => ({
  id: 'b1', invoiceNo: 'INV-1', date: '2026-06-10T05:00:00.000Z', grandTotal: 1180, customerName: 'Asha', paymentMethod: 'cash',
  items: [{ description: 'Rice', rate: 500, qty: 2, buyRate: 400 }], ...over,
});
const note = bill({ id: 'cn1', invoiceNo: 'CN-1', type: 'credit_note', grandTotal: 1000, items: [{ description: 'Rice', rate: 1000, qty: 1, buyRate: 800 }], date: '2026-06-11T05:00:00.000Z' });

describe('who opens the reports', () => {
  it.each([
    ['owner', {}, true], ['cashier', { reportsView: true }, true], ['cashier', {}, false], ['manager', { reportsView: 'yes' }, false], ['staff', { reportsView: true }, true],
  ])('%s with %o → %s', (role, perms, ok) => expect(mayOpenReports(role, perms)).toBe(ok));
});

describe('the range reports', () => {
  it('a credit note of 1000 lowers revenue by 1000 in P&L, Sales P&L and Top Items alike', () => {
    const pnl = computeProfitAndLoss([bill(), note], [], []);
    const sales = buildSalesPnlRows([bill(), note], []);
    const top = buildTopItems([bill(), note]);
    expect(pnl.totalRevenue).toBe(0);
    expect(sales.totals.revenue).toBe(0);
    expect(sales.rows[0]).toMatchObject({ invoiceNo: 'CN-1', revenue: -1000, cogs: -800, creditNote: true });
    expect(top).toEqual([{ name: 'Rice', qty: 1, revenue: 0 }]);
  });

  it('Sales P&L takes the product cost where the line has no buying rate', () => {
    const r = buildSalesPnlRows([bill({ items: [{ name: 'Dal', rate: 100, qty: 3, buyRate: 0 }] })], [{ id: 'p', name: 'dal', buyPrice: 70 }]);
    expect(r.rows[0]).toMatchObject({ revenue: 300, cogs: 210, margin: 90 });
  });

  it('the trend of 31 days has 31 points, days without sales at 0', () => {
    const points = buildDailyTrend([bill({ date: '2026-05-31T20:00:00.000Z' })], '2026-05-01', '2026-05-31');
    expect(points).toHaveLength(31);
    // 20:00 UTC on the 31st is the 1st of June in India: outside the range's days
    expect(points.every((p) => p.total === 0)).toBe(true);
    expect(buildDailyTrend([bill()], '2026-06-01', '2026-06-30')[9]).toMatchObject({ day: '2026-06-10', total: 1180 });
  });

  it('payment modes split a split bill by its percentages', () => {
    expect(buildPaymentModes([bill(), bill({ paymentMethod: 'split', grandTotal: 1000, paymentSplit: { cash: 40, upi: 30, credit: 30 } }), bill({ paymentMethod: 'UPI', grandTotal: 50 }), bill({ paymentMethod: 'credit', grandTotal: 10 })]))
      .toEqual({ Cash: 1580, UPI: 350, Card: 0, Other: 10 });
  });

  it.each([
    [{ type: 'credit_note' }, 'credit_note'], [{ category: 'service' }, 'service'], [{ category: 'refund' }, 'refund'], [{ category: 'exchange' }, 'exchange'],
    [{ category: 'wholesale' }, 'wholesale'], [{ priceList: 'bulk_wholesale' }, 'wholesale'], [{ priceList: 'party' }, 'party'], [{}, 'sale'],
  ])('document kind of %o is %s', (over, kind) => expect(getDocumentKind(bill(over))).toBe(kind));
});

describe('the day book', () => {
  const input = {
    invoices: [bill(), note, bill({ id: 'z', invoiceNo: 'INV-0', grandTotal: 0, totalTax: 18, items: [{ rate: 100, qty: 1 }], date: '2026-06-01T05:00:00.000Z' }),
      bill({ id: 's', invoiceNo: 'SRV-1', category: 'service', date: '2026-06-09T05:00:00.000Z' })],
    expenses: [{ id: 'e', date: '2026-06-12', amount: 200, category: 'Rent', description: 'June rent' }],
    staffPayouts: [{ id: 'p', date: '2026-06-05', amount: 900, staff_id: 'u1' }, { id: 'q', date: '2026-06-04', amount: 50, notes: 'x'.repeat(50) }],
    supplierPayouts: [{ id: 'v', date: '2026-06-03', amount: 300, vendorName: 'Metro' }],
    users: [{ id: 'u1', name: 'Ravi' }],
  };

  it('has one row per money movement, newest first, outflows negative, a zero total rebuilt from lines and tax', () => {
    const rows = buildDayBookRows(input);
    expect(rows.map((r) => [r.reference, r.amount])).toEqual([
      ['Rent', -200], ['CN-1', -1000], ['INV-1', 1180], ['SRV-1', 1180], ['Staff payout', -900], ['Staff payout', -50], ['Supplier payout', -300], ['INV-0', 118],
    ]);
    expect(rows[5].party).toBe(`${'x'.repeat(37)}…`);
    expect(rows[4].party).toBe('Ravi');
  });

  it('keeps only matching rows for a search, and a non-owner sees only the bills they may create', () => {
    expect(buildDayBookRows({ ...input, search: 'metro' }).map((r) => r.kind)).toEqual(['supplier_payout']);
    const cashier = buildDayBookRows({ ...input, may: { invoicesCreate: true, serviceInvoicesCreate: false } });
    expect(cashier.some((r) => r.reference === 'SRV-1')).toBe(false);
  });
});

it('the stock summary adds variants into their parent, groups by category and sorts by name', () => {
  const blocks = buildStockSummaryBlocks([
    { id: 'a', name: 'Shirt', category: 'Clothes', qty: 0 }, { id: 'a1', parent_id: 'a', name: 'Shirt M', qty: 3 }, { id: 'a2', parent_id: 'a', name: 'Shirt L', qty: 2 },
    { id: 'o', parent_id: 'gone', name: 'Orphan', qty: 1 }, { id: 'b', name: 'apple', qty: 4 },
  ]);
  expect(blocks).toEqual([['Clothes', [{ name: 'Shirt', qty: 5 }]], ['General', [{ name: 'apple', qty: 4 }, { name: 'Orphan', qty: 1 }]]]);
});

it('search keeps the tabs whose shown label contains the text', () => {
  expect(visibleReportTabs('LOSS', (_id, en) => en)).toEqual(['pnl']);
  expect(visibleReportTabs('p&l', (_id, en) => en)).toEqual(['salesPl']);
  expect(visibleReportTabs('', (_id, en) => en)).toHaveLength(15);
});

describe('report files', () => {
  it('CSV quotes text with quotes doubled, writes numbers bare and neutralises formula-like text', () => {
    expect(reportCsvText([{ Name: 'Say "hi"', Amount: 12.5, Note: '=HYPERLINK("x")' }, { Name: '-5', Amount: 0, Note: '#1 ok' }]))
      .toBe('Name,Amount,Note\n"Say ""hi""",12.5,"\'=HYPERLINK(""x"")"\n"\'-5",0,"#1 ok"');
    expect(reportCsvText([])).toBe('');
  });

  it.each([['Asha Stores & Co.', 'Asha_Stores__Co.'], ['  ', 'Store'], ['ಅಂಗಡಿ', 'Store']])('store word of %j is %s', (n, w) => expect(storeWord(n)).toBe(w));

  it('the day book sheet says so when empty', () => {
    expect(dayBookSheet([])).toEqual({ name: 'Day_Book', columns: ['Info'], rows: [{ Info: 'No records in range' }] });
  });

  it('the statement opens with the P&L summary and keeps formula-like text as text', () => {
    const invoices = [bill({ customerName: '=cmd|calc' })];
    const pnl = computeProfitAndLoss(invoices, [{ amount: 100, category: 'Refund' }, { amount: 50, category: 'Rent' }], []);
    const book = buildStatementWorkbook({ from: '2026-06-01', to: '2026-06-30', invoices, expenses: [], quotations: [], purchases: [], supplierPayouts: [], staffPayouts: [],
      products: [], customers: [], suppliers: [], vouchers: [], earlierInvoices: [], pnl, personalRows: [{ amount: 20, expense_date: '2026-06-03' }], today: '2026-06-30' });
    expect(book.sheets.map((s) => s.name).slice(0, 6)).toEqual(['Summary', 'COGS_Vendor', 'COGS_Lines', 'Supplier_Standard', 'Supplier_Daily', 'Invoices']);
    expect(book.sheets[1].rows).toEqual([{ Vendor: 'No Vendor Recorded', 'COGS Total': 800, 'Invoice count': 1 }]);
    const summary = book.sheets[0].rows;
    expect(summary.find((r) => r.Metric === 'Operating expenses (excl. Purchase + personal)')?.Amount).toBe(50);
    expect(summary.find((r) => r.Metric === 'Final profit (net − personal)')?.Amount).toBe(pnl.netProfit - 20);
    const wb = XLSX.read(writeXlsx(book), { type: 'array' });
    const cell = wb.Sheets.Invoices.C2;
    expect([cell.v, cell.f]).toEqual(['=cmd|calc', undefined]);
    expect(XLSX.utils.sheet_to_json(wb.Sheets.Expenses)).toEqual([{ Info: 'No records found for this period' }]);
  });

  it('the statement counts a commission paid from the pocket once, as the staff payout', () => {
    const pnl = computeProfitAndLoss([], [], []);
    const book = buildStatementWorkbook({ from: '2026-06-01', to: '2026-06-30', invoices: [], expenses: [], quotations: [], purchases: [], supplierPayouts: [],
      staffPayouts: [{ id: 'sp-1', amount: 420, payment_source: 'personal', date: '2026-06-05' }],
      products: [], customers: [], suppliers: [], vouchers: [], earlierInvoices: [], pnl, today: '2026-06-30',
      personalRows: [{ id: 'r1', expense_date: '2026-06-05', amount: 420, category: 'Staff Payouts', notes: 'Full balance paid: ₹420 · staffPayoutId:sp-1' },
        { id: 'r2', expense_date: '2026-06-06', amount: 30, category: 'Food' }] });
    const metric = (m: string) => book.sheets[0].rows.find((r) => r.Metric === m)?.Amount;
    expect([metric('Personal deductions (pocket) — total'), metric('  • Manual (personal_expenses table)'), metric('Final profit (net − personal)')]).toEqual([450, 30, -450]);
  });
});

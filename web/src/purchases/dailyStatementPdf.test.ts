import { describe, expect, it } from 'vitest';
import { buildDailyPurchaseAllDatesPdfBlob, buildDailyPurchaseStatementPdfBlob, grandTotals, statementDay, statementFileName, type StatementRow } from './dailyStatementPdf';
import { withLinesPaid } from './payoutBook';
import type { SupplierDay } from './supplierDues';

const text = async (b: Blob) => new TextDecoder('latin1').decode(await b.arrayBuffer());
const count = (s: string, what: string) => s.split(what).length - 1;
const day: SupplierDay = { date: '2026-03-01', cost: 340, items: [
  { name: 'Tea', qty: 2, unit: 'pcs', cost: 20, total: 40, at: '', billedAt: '2026-03-01T06:30:00Z', invoiceNo: 'INV-7', isVariant: false, variationData: null },
  { name: 'Saree', qty: 1, unit: 'pcs', cost: 300, total: 300, at: '', billedAt: '', isVariant: true, variationData: { shadeCode: 'S1', colour: 'Red' } },
] };

describe('daily purchase statements', () => {
  it('a day: each row paid or not, its notes, and the balance only while something is due', async () => {
    const pay = withLinesPaid(undefined, day, [0], { mode: 'upi', expenseId: 'e1' }, new Date('2026-03-01T08:00:00Z'), false);
    const st = statementDay(day, pay);
    expect([st.status, st.totals, st.rows.map((r) => r.status)]).toEqual(['partial', { total: 340, paid: 40, balance: 300 }, ['paid', 'unpaid']]);
    const pdf = await text(await buildDailyPurchaseStatementPdfBlob({ shopName: 'Kirana', supplierName: 'Star Traders', date: st.date, rows: st.rows, totals: st.totals, paymentMode: 'upi' }));
    for (const want of ['DAILY PURCHASE STATEMENT', 'Date: 01-03-2026', 'Supplier: Star Traders', 'Payment mode: UPI', 'Bill No: INV-7', 'Variant: Shade: S1   |   Colour: Red', 'Not paid yet', 'Balance:', 'Rs 300.00']) expect(pdf).toContain(want);
    const settled = await text(await buildDailyPurchaseStatementPdfBlob({ shopName: '', supplierName: '', date: '2026-03-01', rows: [], totals: { total: 0, paid: 0, balance: 0 } }));
    expect(settled).toContain('Supplier: -');
    expect(settled).toContain('Total:');
    expect(settled).not.toContain('Balance:');
  });

  it('rows that do not fit start a new page with the head and the table head again', async () => {
    const rows: StatementRow[] = Array.from({ length: 30 }, (_, i) => ({ name: `A rather long item name number ${i} that wraps onto more than one line of the table`, qty: 1, unit: 'pcs', cost: 1, total: 1, status: 'unpaid' }));
    const pdf = await text(await buildDailyPurchaseStatementPdfBlob({ shopName: 'Kirana', supplierName: 'Star', date: '2026-03-01', rows, totals: { total: 30, paid: 0, balance: 30 } }));
    expect(count(pdf, 'DAILY PURCHASE STATEMENT')).toBeGreaterThan(1);
    expect(count(pdf, '(Status)')).toBe(count(pdf, 'DAILY PURCHASE STATEMENT'));
  });

  it('all dates: one day reads "1 day: <date>", and the grand summary adds the days', async () => {
    const st = statementDay(day, { status: 'paid', items: {} });
    const pdf = await text(await buildDailyPurchaseAllDatesPdfBlob({ shopName: 'Kirana', supplierName: 'Star', days: [st], grand: grandTotals([st, st]) }));
    for (const want of ['DAILY PURCHASES - ALL DATES', '1 day: 01-03-2026', 'PAID', 'GRAND SUMMARY \\(ALL DATES\\)', 'Rs 680.00']) expect(pdf).toContain(want);
    expect(statementFileName('Star & Sons / Co', 'all-dates')).toBe('daily-purchases_Star-Sons-Co_all-dates.pdf');
    expect(statementFileName('***', '2026-03-01')).toBe('daily-purchases_-_2026-03-01.pdf');
  });
});

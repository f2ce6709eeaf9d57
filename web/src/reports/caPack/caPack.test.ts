import { describe, expect, it } from 'vitest';
import { bill, creditNote, deepFreeze, line, SELLER } from '../fixtures.test-helpers';
import { buildCaPack, type CaPackInput } from './buildCaPack';
import { buildCaPackWorkbook } from './workbook';

const range = { companyId: 'default', from: '2024-09-01', to: '2024-09-30', today: '2024-10-15', seller: SELLER };
const pack = (over: Partial<CaPackInput>) => buildCaPack({ invoices: [], ...range, ...over });

describe('CA pack: sales', () => {
  it('lists bills, lines and notes, and nets the note out of the summary', () => {
    const sale = bill({ items: [line(1000)], grandTotal: 1150, taxableAmount: 1000, totalTax: 180, date: '2024-09-10' });
    const p = pack({ invoices: [sale, creditNote(sale), bill({ date: '2024-08-31' })] });
    expect(p.invoiceRows).toHaveLength(1);
    expect(p.creditNoteRows[0]).toMatchObject({ 'Original invoice': sale.invoiceNo, Taxable: 100, CGST: 9, Total: 118 });
    expect(p.summary).toMatchObject({ Taxable: 900, CGST: 81, SGST: 81, 'Credit note taxable': 100, 'Sales total': 1032, 'Invoice count': 1, 'Credit note count': 1 });
    // The bill's total differs from its lines by a discount: an adjustment line keeps them in agreement.
    expect(p.lineRows.at(-1)).toMatchObject({ Item: 'Invoice adjustment (discount/charges)', 'Line total': -30 });
  });
});

describe('CA pack: books', () => {
  it.each([[12000, 'Cash above INR 10,000 - CA to review'], [10000, '']])('a cash supplier payment of %s is flagged "%s"', (amount, flag) => {
    const p = pack({ purchases: [deepFreeze({ id: 'p1', type: 'payment_out', date: '2024-09-03', paid: amount, paymentMode: 'Cash' })] });
    expect(p.paymentRows[0]['CA review']).toBe(flag);
  });

  it('splits a loan payment into interest and principal by the loan\'s extra', () => {
    const p = pack({
      loanItems: [deepFreeze({ id: 'l1', title: 'Shop loan', category: 'Business Loan', takenAmount: 100000, amount: 120000, takenDate: '2024-01-01', company_id: 'default' })],
      loanPayments: [deepFreeze({ id: 'lp1', loanItemId: 'l1', amount: 12000, paidDate: '2024-09-05', mode: 'upi', pocket: 'personal' })],
    });
    expect(p.loanPaymentRows[0]).toMatchObject({ 'Interest part': 2000, 'Principal part': 10000, 'Business cost (income tax)': 2000 });
    expect(p.loanTotals).toEqual({ interest: 2000, principal: 10000, rent: 0 });
    expect(p.fundingRows).toEqual([expect.objectContaining({ ID: 'loan:lp1', 'Owner account': 'Owner funded business loan repayment' })]);
  });

  it('funds a personal-pocket business expense once, and lists a purchase mirror only as a mirror', () => {
    const own = deepFreeze({ id: 'e1', date: '2024-09-04', amount: 500, category: 'Repairs', paymentSource: 'personal', ca: { purpose: 'business' } });
    const mirror = deepFreeze({ ...own, id: 'e2', linkedPurchaseId: 'p1' });
    const p = pack({ expenses: [own, mirror] });
    expect(p.expenseRows.map((r) => r['Accounting role'])).toEqual(['Expense/movement', 'Payment mirror - not another expense']);
    expect(p.fundingRows).toHaveLength(1);
    expect(p.fundingRows[0]).toMatchObject({ ID: 'e1', 'Owner account': 'Owner funded business cost', Amount: 500 });
    expect(p.summary['Expenses recorded']).toBe(500);
  });

  it('counts TDS once when a payment carries the same TDS as its bill', () => {
    const billRow = deepFreeze({ id: 'b1', date: '2024-09-02', amount: 10000, ca: { tdsAmount: 100 } });
    const payment = deepFreeze({ id: 'pay1', type: 'payment_out', linkedPurchaseId: 'b1', date: '2024-09-09', paid: 9900, ca: { tdsAmount: 100 } });
    const p = pack({ purchases: [billRow, payment] });
    expect(p.tdsDeductedRows).toHaveLength(1);
    expect(p.summary['TDS deducted']).toBe(100);
  });

  it('notes that stock is as on today when the range ended earlier', () => {
    const p = pack({ stockProducts: [deepFreeze({ id: 'x', name: 'Rice', qty: 4, buyPrice: 50 }), deepFreeze({ id: 'y', name: 'Dal', qty: -1 }), deepFreeze({ id: 'z', name: 'Oil', qty: 2 })] });
    expect(p.stockTotals).toEqual({ value: 200, units: 6, missingCost: 1, negative: 1, asOfNote: 'Stock is as on 2024-10-15, not as on 2024-09-30: the app keeps no stock history' });
  });
});

describe('CA pack workbook', () => {
  const sale = bill({ date: '2024-09-10', customerGstin: '29AAACB1234C1Z9' });

  it('drops GST columns with the GST section off, and shows dates day first', () => {
    const wb = buildCaPackWorkbook(pack({ invoices: [sale], sections: { gst: false } }));
    const invoices = wb.sheets.find((s) => s.name === 'Invoices')!;
    for (const c of ['GSTIN/B2C', 'HSN', 'CGST', 'Taxable', 'Supply']) expect(invoices.columns).not.toContain(c);
    expect(invoices.rows[0].Date).toBe('10-09-2024');
    expect(wb.sheets.find((s) => s.name === 'Invoice lines')!.columns).not.toContain('HSN');
  });

  it('leaves the TDS and account sheets out when their sections are off, and fills empty sheets with a message', () => {
    const names = buildCaPackWorkbook(pack({ sections: { tds: false, accounts: false } })).sheets.map((s) => s.name);
    expect(names).toEqual(['Invoices', 'Invoice lines', 'Credit notes', 'Summary']);
    const all = buildCaPackWorkbook(pack({})).sheets;
    expect(all).toHaveLength(19);
    expect(all[0].rows).toEqual([{ Message: 'No invoices recorded' }]);
  });
});

describe('CA pack PDF', () => {
  it('writes a cover and one page per table, each footed as no official return', async () => {
    const { buildCaPackPdf } = await import('./pdf');
    const bytes = new Uint8Array(await buildCaPackPdf(pack({ invoices: [bill({ date: '2024-09-10' })], sections: { tds: false } })));
    const text = new TextDecoder('latin1').decode(bytes);
    expect(text.startsWith('%PDF-')).toBe(true);
    // Cover + 3 sales tables + 10 account tables (no expense links).
    expect(text.match(/\/Type \/Page\b/g)).toHaveLength(14);
    expect(text).toContain('CA accounting records pack');
    expect(text).toContain('Not an official return.');
  });
});

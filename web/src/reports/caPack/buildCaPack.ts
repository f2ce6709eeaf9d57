// The accountant's records pack of a date range, built in memory from the local tables.
import { getTodayIST } from '../../core/utils';
import { buildCustomerDues } from '../dues';
import type { ProductLookup, SellerSettings } from '../gstBreakdown';
import type { Row } from '../records';
import { buildAdvancePart, buildExpensePart, buildLoanPart, buildPurchasePart, buildStaffPart, buildStockPart } from './books';
import { money, type PackRow, type PackScope } from './common';
import { buildSalesPart } from './sales';
import { buildTdsPart } from './tds';

export interface CaPackInput {
  invoices: readonly Row[]; purchases?: readonly Row[]; suppliers?: readonly Row[]; products?: ProductLookup;
  seller?: SellerSettings | null; companyId: unknown; storeSettings?: Row; from: string; to: string;
  expenses?: readonly Row[]; personalExpenses?: readonly Row[]; supplierPayouts?: readonly Row[]; tdsChallans?: readonly Row[];
  ledgerEntries?: readonly Row[]; staffPayouts?: readonly Row[]; loanItems?: readonly Row[]; loanPayments?: readonly Row[];
  stockProducts?: readonly Row[]; customers?: readonly Row[]; staffAdvances?: readonly Row[]; ownerId?: string;
  includePersonal?: boolean; sections?: { accounts?: boolean; tds?: boolean; gst?: boolean }; today?: string;
}

export function buildCaPack(i: CaPackInput) {
  const s: PackScope = { companyId: i.companyId, settings: i.storeSettings, from: i.from, to: i.to };
  const today = i.today ?? getTodayIST();
  const includePersonal = !!i.includePersonal;
  const sales = buildSalesPart(i.invoices, i.seller, i.products, s);
  const buys = buildPurchasePart(i.purchases ?? [], i.supplierPayouts ?? [], i.suppliers ?? [], s);
  const staff = buildStaffPart(i.staffPayouts ?? [], i.expenses ?? [], s);
  const loans = buildLoanPart(i.loanItems ?? [], i.loanPayments ?? [], s, includePersonal);
  const personal = (i.personalExpenses ?? []).filter((e) => !i.ownerId || e.user_id === i.ownerId);
  const exp = buildExpensePart(i.expenses ?? [], personal, s, staff.payoutIds, loans.paymentIds, includePersonal);
  const stock = buildStockPart(i.stockProducts ?? [], today, i.to);
  const adv = buildAdvancePart(i.staffAdvances ?? [], s);
  const tds = buildTdsPart([...buys.deductions, ...exp.deductions], sales.receiptSources, i.tdsChallans ?? [], i.ledgerEntries ?? [], s);
  const dues = buildCustomerDues({ invoices: i.invoices, customers: i.customers, companyId: i.companyId, companySettings: i.storeSettings, today: i.to < today ? i.to : today });
  const customerDueRows: PackRow[] = dues.rows.map((r) => ({ Customer: r.name, Phone: r.phone, 'Amount due': r.due, 'Oldest unpaid bill': r.oldest, 'Days unpaid': r.days, Age: r.bucket }));
  const income = tds.tdsBalanceRows[0];
  const t = sales.totals;
  const summary: PackRow = {
    Company: String(i.seller?.name ?? i.storeSettings?.storeName ?? ''), GSTIN: String(i.seller?.gstin ?? ''), From: i.from, To: i.to,
    'Invoice count': t.invoiceCount, 'Credit note count': t.creditCount, 'Incl. GST invoices': t.incl, 'Excl. GST invoices': t.excl, 'Mixed invoices': t.mixed,
    Taxable: t.taxable, CGST: t.cgst, SGST: t.sgst, IGST: t.igst, 'Credit note taxable': t.creditTaxable,
    'TDS paid': money(buys.tdsPaidRows.reduce((a, r) => a + Number(r['TDS paid']), 0)), 'TDS received': t.tdsReceived,
    'HSN missing': t.hsnMissing, 'Invalid GSTIN': t.invalidGstin, 'Sales total': t.sales,
    'TDS deducted': income.Deducted, 'TDS deposited': income.Deposited, 'TDS payable': income.Payable, 'TDS receivable': income.Receivable,
    'Expenses recorded': exp.recorded, 'Staff pay total': money(staff.staffRows.reduce((a, r) => a + Number(r['Amount paid']), 0)),
    'Loan interest (estimated)': loans.totals.interest, 'Loan principal repaid': loans.totals.principal, 'Rent paid': loans.totals.rent,
    'Closing stock value (at cost)': stock.stockTotals.value, 'Stock units': stock.stockTotals.units, 'Stock note': stock.stockTotals.asOfNote,
    'Customer dues (unpaid)': dues.totalDue, 'Staff advances outstanding': adv.outstandingTotal,
  };
  return {
    invoiceRows: sales.invoiceRows, lineRows: sales.lineRows, creditNoteRows: sales.creditNoteRows, paidRows: buys.tdsPaidRows, receivedRows: sales.receivedRows,
    summary, sections: { accounts: i.sections?.accounts !== false, tds: i.sections?.tds !== false, gst: i.sections?.gst !== false },
    expenseRows: exp.expenseRows, fundingRows: [...exp.fundingRows, ...buys.fundingRows, ...staff.fundingRows, ...loans.fundingRows, ...adv.fundingRows],
    purchaseRows: buys.purchaseRows, paymentRows: buys.paymentRows, staffRows: staff.staffRows, loanRows: loans.loanRows, loanPaymentRows: loans.loanPaymentRows,
    loanTotals: loans.totals, ...tds, tdsReceiptSources: sales.receiptSources, tdsDeductionSources: [...buys.deductions, ...exp.deductions],
    stockRows: stock.stockRows, stockTotals: stock.stockTotals, customerDueRows, advanceRows: adv.advanceRows,
  };
}

export type CaPack = ReturnType<typeof buildCaPack>;

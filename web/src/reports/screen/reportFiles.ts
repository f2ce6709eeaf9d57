// The files the Business Reports screen saves: report CSVs, the Day Book and Sales P&L sheets and the
// business statement workbook. Builders are pure; the savers hand bytes to the device.
import { neutraliseFormula } from '../../core/files/cellSafety';
import { saveFileToDevice, saveWorkbook } from '../../core/files/saveFile';
import type { SheetTable, Workbook } from '../../core/files/workbook';
import { num, roundMoney } from '../money';
import type { ProfitAndLoss } from '../profitAndLoss';
import { lines, lower, text, type Row } from '../records';
import { buildCogsByVendor, cogsSheetRows } from './costDetails';
import { personalPocket } from './personalPocket';
import { buildPaymentModes, inRange, minStockOf, recordDay, type DayBookRow, type SalesPnlRow } from './reportRules';

/** Report CSV: the first row's keys as the heading, text quoted (quotes doubled), numbers bare. */
export function reportCsvText(rows: readonly Row[]): string {
  if (!rows.length) return '';
  const keys = Object.keys(rows[0]);
  const cell = (v: unknown) => (typeof v === 'number' ? (Number.isFinite(v) ? String(v) : '') : `"${neutraliseFormula(v === null || v === undefined ? '' : String(v)).replace(/"/g, '""')}"`);
  return [keys.join(','), ...rows.map((r) => keys.map((k) => cell(r[k])).join(','))].join('\n');
}

/** Letters, digits, "_", "." and "-" of the store's name, or "Store". */
export function storeWord(name: unknown): string {
  const w = text(name).trim().replace(/\s+/g, '_').replace(/[^A-Za-z0-9_.-]/g, '');
  return w || 'Store';
}

export type Progress = (fraction: number, step: string) => void;
/** Lets the page paint between steps of a long export. */
export const nextFrame = () => new Promise<void>((r) => setTimeout(r, 0));

export async function saveReportCsv(rows: readonly Row[], name: string, from: string, to: string): Promise<string | null> {
  if (!rows.length) return null;
  const file = `${name}_${from}_${to}.csv`;
  await saveFileToDevice(file, reportCsvText(rows), 'text/csv');
  return file;
}

export function dayBookSheet(rows: readonly DayBookRow[]): SheetTable {
  if (!rows.length) return { name: 'Day_Book', columns: ['Info'], rows: [{ Info: 'No records in range' }] };
  return { name: 'Day_Book', columns: ['Date', 'Type', 'Reference', 'Party', 'Amount', 'Detail'],
    rows: rows.map((r) => ({ Date: r.date, Type: r.kindLabel, Reference: r.reference, Party: r.party, Amount: r.amount, Detail: r.detail })) };
}

export function salesPnlSheet(rows: readonly SalesPnlRow[], totals: { revenue: number; cogs: number; margin: number }): SheetTable {
  if (!rows.length) return { name: 'Sales_PnL', columns: ['Info'], rows: [{ Info: 'No invoices in range' }] };
  return { name: 'Sales_PnL', columns: ['Date', 'Invoice no', 'Customer', 'Revenue (excl. tax)', 'COGS', 'Margin'],
    rows: [...rows.map((r) => ({ Date: r.date, 'Invoice no': r.creditNote ? `${r.invoiceNo} (CN)` : r.invoiceNo, Customer: r.customer, 'Revenue (excl. tax)': r.revenue, COGS: r.cogs, Margin: r.margin })),
      { Date: '', 'Invoice no': '', Customer: 'Total', 'Revenue (excl. tax)': totals.revenue, COGS: totals.cogs, Margin: totals.margin }] };
}

export async function saveSheet(sheet: SheetTable, file: string): Promise<void> {
  await saveWorkbook({ sheets: [sheet] }, file);
}

export interface StatementInput {
  from: string; to: string;
  invoices: readonly Row[]; expenses: readonly Row[]; quotations: readonly Row[]; purchases: readonly Row[];
  supplierPayouts: readonly Row[]; staffPayouts: readonly Row[];
  products: readonly Row[]; customers: readonly Row[]; suppliers: readonly Row[]; vouchers: readonly Row[];
  /** Bills before the range: they took their share of the purchase lots first. */
  earlierInvoices: readonly Row[];
  pnl: ProfitAndLoss;
  /** Personal pocket rows of the range (manual entries). */
  personalRows: readonly Row[];
  today: string;
}

const personal = (r: Row) => (r.payment_source ?? r.paymentSource) === 'personal';

/** Products added in the range with a vendor, and vendor lines of service or repair bills. */
export function buildStandardSupplierBasis(products: readonly Row[], invoices: readonly Row[], from: string, to: string): Array<{ vendor: string; amount: number }> {
  const m = new Map<string, number>();
  const add = (v: unknown, a: number) => { const k = text(v); if (k) m.set(k, (m.get(k) ?? 0) + a); };
  for (const p of products) if (text(p.vendor) && inRange({ date: p.dateAdded }, from, to)) add(p.vendor, num(p.buyPrice) * num(p.qty));
  for (const inv of invoices) {
    if (!['service', 'repair'].includes(lower(inv.category))) continue;
    for (const l of lines(inv)) add(l.vendor, num(l.buyRate ?? l.cost) * num(l.qty));
  }
  return [...m].filter(([, a]) => a > 0).map(([vendor, amount]) => ({ vendor, amount: roundMoney(amount) })).sort((a, b) => b.amount - a.amount);
}

export function buildDailySupplierBasis(invoices: readonly Row[]): Array<{ vendor: string; amount: number }> {
  const m = new Map<string, number>();
  for (const inv of invoices) {
    if (inv.type === 'credit_note') continue;
    for (const l of lines(inv)) {
      const v = text(l.vendor);
      if (v) m.set(v, (m.get(v) ?? 0) + num(l.buyRate ?? l.cost ?? l.buyPrice) * num(l.qty));
    }
  }
  return [...m].map(([vendor, amount]) => ({ vendor, amount: roundMoney(amount) })).sort((a, b) => b.amount - a.amount);
}

const itemsDetail = (r: Row) => lines(r).map((l) => `${text(l.description ?? l.name)} x${num(l.qty)}`).join(', ');
const sheet = (name: string, columns: string[], rows: Row[]): SheetTable =>
  rows.length ? { name, columns, rows } : { name, columns: ['Info'], rows: [{ Info: 'No records found for this period' }] };

/** The business statement workbook: the P&L summary and the range's records, sheet by sheet. */
export function buildStatementWorkbook(i: StatementInput): Workbook {
  // the screen's pocket figures, so a commission paid from the pocket counts once, as its payout
  const pocket = personalPocket({ from: i.from, to: i.to, rows: i.personalRows, expenses: i.expenses, staffPayouts: i.staffPayouts, supplierPayouts: i.supplierPayouts, invoices: [] });
  const { deductions, manual, stock: personalPurchase } = pocket;
  const businessPayouts = i.supplierPayouts.filter((p) => !personal(p)).reduce((s, p) => s + num(p.amount), 0);
  const standard = buildStandardSupplierBasis(i.products, i.invoices, i.from, i.to);
  const daily = buildDailySupplierBasis(i.invoices);
  const modes = buildPaymentModes(i.invoices);
  const cogs = cogsSheetRows(buildCogsByVendor(i.invoices, i.products, i.suppliers, i.earlierInvoices, i.from));
  const credit = i.invoices.reduce((s, inv) => {
    const m = lower(inv.paymentMethod ?? inv.paymentMode);
    if (m === 'credit') return s + num(inv.grandTotal);
    if (m === 'split') return s + (num(inv.grandTotal) * num(inv.paymentSplit?.credit)) / 100;
    return s;
  }, 0);
  const stockQty = i.products.reduce((s, p) => s + num(p.qty), 0);
  const cost = i.products.reduce((s, p) => s + num(p.buyPrice) * num(p.qty), 0);
  const retail = i.products.reduce((s, p) => s + num(p.sellPrice) * num(p.qty), 0);
  const p = i.pnl;
  const sections: Array<[string, Array<[string, unknown]>]> = [
    ['NOTE', [['Same P&L math as Business Reports (Profit & Loss tab)', '']]],
    ['PROFIT & LOSS', [
      ['Revenue (Excl. Tax)', p.totalRevenue], ['Cost of Goods Sold (COGS) — on invoices', p.totalCost], ['Gross Profit', p.grossProfit],
      ['Operating expenses (excl. Purchase + personal)', p.totalExpenses], ['Net Profit (accrual)', p.netProfit],
      ['Realized profit (business cash — before personal pocket)', p.realizedProfit], ['Personal deductions (pocket) — total', deductions],
      ['  • Manual (personal_expenses table)', manual], ['  • personal Purchase (Expenses)', personalPurchase],
      ['Realized after personal', roundMoney(p.realizedProfit - deductions)], ['Final profit (net − personal)', roundMoney(p.netProfit - deductions)],
      ['Supplier payouts logged (business, in range)', roundMoney(businessPayouts)], ['GST Collected (Liability)', p.totalTax], ['Credit sales (unpaid est.)', p.creditSalesAmount]]],
    ['SUPPLIER BASIS (see sheets)', [['Standard total (stock date + service jobs)', roundMoney(standard.reduce((s, x) => s + x.amount, 0))],
      ['Daily total (invoice-line / bill date)', roundMoney(daily.reduce((s, x) => s + x.amount, 0))]]],
    ['PAYMENT BREAKDOWN (sales by mode)', [['Cash', modes.Cash], ['UPI', modes.UPI], ['Card', modes.Card], ['Credit (incl. split credit %)', roundMoney(credit)]]],
    ['INVENTORY SNAPSHOT (as of export, all stock)', [['Total Products', i.products.length], ['Total Stock Quantity', stockQty], ['Stock Value (Cost)', roundMoney(cost)],
      ['Stock Value (Retail)', roundMoney(retail)], ['Potential Profit in Stock', roundMoney(retail - cost)]]],
    ['COUNTS', [['Invoices in range', i.invoices.length], ['Expense entries in range', i.expenses.length], ['Quotations in range', i.quotations.length],
      ['Purchase rows in range', i.purchases.length], ['Customers (all)', i.customers.length], ['Suppliers (all)', i.suppliers.length]]],
    ['PERIOD', [[`${i.from} to ${i.to}`, '']]],
  ];
  const summary: Row[] = [];
  sections.forEach(([section, rows], n) => {
    if (n > 0) summary.push({ Section: '', Metric: '', Amount: '' });
    rows.forEach(([metric, amount], k) => summary.push({ Section: k === 0 ? section : '', Metric: metric, Amount: amount }));
  });
  const invoiceRows = i.invoices.map((inv) => {
    const cogs = lines(inv).reduce((s, l) => s + num(l.buyRate) * num(l.qty), 0);
    const received = (Array.isArray(inv.payments) ? inv.payments : []).reduce((s: number, x: Row) => s + num(x.amount), 0);
    return { 'Invoice No': text(inv.invoiceNo), Date: recordDay(inv), Customer: text(inv.customerName), 'Sale classification': text(inv.category), Phone: text(inv.customerPhone),
      'Items Count': lines(inv).length, 'Items Detail': itemsDetail(inv), Subtotal: num(inv.subtotal ?? inv.subTotal), Tax: num(inv.totalTax ?? inv.taxTotal ?? inv.taxAmount),
      Discount: num(inv.discount ?? inv.totalDiscount), Shipping: num(inv.shipping ?? inv.shippingCharges), 'Grand Total': num(inv.grandTotal), COGS: roundMoney(cogs),
      Profit: roundMoney(num(inv.grandTotal) - cogs), 'Payment Mode': text(inv.paymentMethod ?? inv.paymentMode), 'Payment Status': text(inv.paymentStatus ?? inv.status),
      Received: roundMoney(received), 'Balance Due': num(inv.balanceDue), Type: inv.type === 'credit_note' ? 'Credit Note' : text(inv.category) || 'sales', Status: text(inv.status) || 'completed' };
  });
  const stockRows = i.products.map((x) => ({ Name: text(x.name), Category: text(x.category), Type: text(x.type), SKU: text(x.sku), HSN: text(x.hsn ?? x.hsnCode), Barcode: text(x.barcode),
    'Buy Price': num(x.buyPrice), 'Sell Price': num(x.sellPrice), 'Wholesale Price': num(x.wholesalePrice), 'GST Rate (%)': num(x.gstRate ?? x.gst), 'Stock Qty': num(x.qty),
    'Min Stock': minStockOf(x), Unit: text(x.unit), Vendor: text(x.vendor), 'Vendor Status': text(x.vendorStatus), 'Stock Value (Cost)': roundMoney(num(x.buyPrice) * num(x.qty)),
    'Stock Value (Retail)': roundMoney(num(x.sellPrice) * num(x.qty)), 'Potential Profit': roundMoney((num(x.sellPrice) - num(x.buyPrice)) * num(x.qty)),
    'Low Stock?': num(x.qty) <= minStockOf(x) ? 'YES' : 'NO', 'Date Added': text(x.dateAdded) }));
  const customerRows = i.customers.map((c) => {
    const mine = i.invoices.filter((inv) => (text(c.phone) && text(inv.customerPhone) === text(c.phone)) || lower(inv.customerName) === lower(c.name));
    return { Name: text(c.name), Phone: text(c.phone), Email: text(c.email), Address: [c.address, c.city, c.state, c.pincode].map(text).filter(Boolean).join(', '), GSTIN: text(c.gstin),
      Group: text(c.group), 'Total Purchases': roundMoney(mine.reduce((s, inv) => s + num(inv.grandTotal), 0)),
      'Balance Due': mine.length ? roundMoney(mine.reduce((s, inv) => s + num(inv.balanceDue), 0)) : num(c.balance), 'Loyalty Points': num(c.points) };
  });
  const today = i.today;
  return { sheets: [
    { name: 'Summary', columns: ['Section', 'Metric', 'Amount'], rows: summary, widths: [44, 58, 16] },
    sheet('COGS_Vendor', ['Vendor', 'COGS Total', 'Invoice count'], cogs.vendors),
    sheet('COGS_Lines', ['Vendor', 'Invoice No', 'Date', 'Description', 'Qty', 'Line COGS', 'Supplier pay (row)'], cogs.lines),
    sheet('Supplier_Standard', ['Vendor', 'Amount', 'Basis'], standard.map((x) => ({ Vendor: x.vendor, Amount: x.amount, Basis: 'Standard (stock date in range + service/repair line COGS)' }))),
    sheet('Supplier_Daily', ['Vendor', 'Amount', 'Basis'], daily.map((x) => ({ Vendor: x.vendor, Amount: x.amount, Basis: 'Daily (invoice / bill date — line vendor COGS)' }))),
    sheet('Invoices', Object.keys(invoiceRows[0] ?? {}), invoiceRows),
    sheet('Expenses', ['Date', 'Category', 'Description', 'Amount', 'Payment source', 'Payment Mode', 'Created By', 'Linked Invoice'], i.expenses.map((e) => ({
      Date: recordDay(e), Category: text(e.category), Description: text(e.description), Amount: num(e.amount), 'Payment source': text(e.payment_source ?? e.paymentSource),
      'Payment Mode': text(e.paymentMode ?? e.payment_mode), 'Created By': text(e.createdBy ?? e.created_by), 'Linked Invoice': text(e.linkedInvoiceNo ?? e.linkedInvoiceId) }))),
    sheet('Stock Inventory', Object.keys(stockRows[0] ?? {}), stockRows),
    sheet('Customers', Object.keys(customerRows[0] ?? {}), customerRows),
    sheet('Quotations', ['Quote No', 'Date', 'Customer', 'Phone', 'Items Count', 'Items Detail', 'Grand Total', 'Status', 'Valid Until'], i.quotations.map((q) => ({
      'Quote No': text(q.invoiceNo ?? q.quoteNo), Date: recordDay(q), Customer: text(q.customerName), Phone: text(q.customerPhone), 'Items Count': lines(q).length,
      'Items Detail': itemsDetail(q), 'Grand Total': num(q.grandTotal), Status: text(q.status), 'Valid Until': text(q.validUntil) }))),
    sheet('Purchases', ['Date', 'Supplier', 'Type', 'Description', 'Amount', 'Paid', 'Balance'], i.purchases.map((x) => ({
      Date: recordDay(x), Supplier: text(x.supplierName ?? x.vendor), Type: text(x.type), Description: text(x.description ?? x.billNo), Amount: num(x.amount ?? x.total),
      Paid: num(x.paid ?? x.paidAmount), Balance: roundMoney(num(x.amount ?? x.total) - num(x.paid ?? x.paidAmount)) }))),
    sheet('Supplier payouts', ['Date', 'Vendor', 'Amount', 'Payment source', 'Payment Mode', 'Note'], i.supplierPayouts.map((x) => ({
      Date: recordDay(x), Vendor: text(x.vendorName ?? x.vendor ?? x.supplierName), Amount: num(x.amount), 'Payment source': text(x.payment_source ?? x.paymentSource),
      'Payment Mode': text(x.paymentMode ?? x.payment_mode), Note: text(x.note ?? x.description) }))),
    sheet('Staff payouts', ['Date', 'Amount', 'Payment source', 'Notes', 'Staff id'], i.staffPayouts.map((x) => ({
      Date: recordDay(x), Amount: num(x.amount), 'Payment source': text(x.payment_source ?? x.paymentSource), Notes: text(x.notes), 'Staff id': text(x.staff_id ?? x.staffId) }))),
    sheet('Vouchers', ['Code', 'Discount Type', 'Value', 'Expiry Date', 'Status', 'Created'], i.vouchers.map((v) => ({
      Code: text(v.code), 'Discount Type': lower(v.type) === 'percent' || lower(v.discountType) === 'percent' ? 'Percent (%)' : 'Fixed (Rs)', Value: num(v.value),
      'Expiry Date': text(v.expiryDate), Status: text(v.expiryDate) && text(v.expiryDate).slice(0, 10) < today ? 'Expired' : text(v.status) || 'active', Created: text(v.createdAt ?? v.created_at) }))),
  ] };
}

/** Builds and saves the statement, reporting each step so the page can show a bar between them. */
export async function downloadBusinessStatement(load: () => Promise<StatementInput>, onProgress: Progress): Promise<string> {
  onProgress(0.05, 'load');
  await nextFrame();
  const input = await load();
  onProgress(0.4, 'build');
  await nextFrame();
  const book = buildStatementWorkbook(input);
  onProgress(0.6, 'write');
  await nextFrame();
  const file = `Kestrova_Statement_${input.from}_to_${input.to}.xlsx`;
  await saveWorkbook(book, file);
  onProgress(1, 'done');
  return file;
}


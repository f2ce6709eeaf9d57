// The pack as a workbook: one sheet per kind of record, with the sections the owner chose.
import type { SheetTable, Workbook } from '../../core/files/workbook';
import type { CaPack } from './buildCaPack';
import type { PackRow } from './common';

const GST_COLUMNS = new Set(['GSTIN', 'GSTIN/B2C', 'GSTIN/PAN', 'State', 'Supply', 'Price', 'Taxable', 'CGST', 'SGST', 'IGST', 'GST %', 'HSN', 'GST',
  'Eligible ITC', 'ITC review', 'ITC reason', 'HSN missing', 'Invalid GSTIN', 'Credit note taxable', 'Incl. GST invoices', 'Excl. GST invoices', 'Mixed invoices']);

const DATE = /^(\d{4})-(\d{2})-(\d{2})/;

function presentRow(row: PackRow, pack: CaPack): PackRow {
  const out: PackRow = {};
  for (const [k, v] of Object.entries(row)) {
    if (k === 'TDS paid') continue;
    if (!pack.sections.gst && GST_COLUMNS.has(k)) continue;
    if (!pack.sections.tds && k.startsWith('TDS')) continue;
    const isId = k === 'ID' || k.endsWith(' ID');
    out[k] = typeof v === 'string' && !isId ? v.replace(DATE, (_, y, m, d) => `${d}-${m}-${y}`) : v;
  }
  return out;
}

function sheet(name: string, rows: PackRow[], empty: string, pack: CaPack): SheetTable {
  if (rows.length === 0) return { name, columns: ['Message'], rows: [{ Message: empty }], widths: [12] };
  const shown = rows.map((r) => presentRow(r, pack));
  const columns: string[] = [];
  for (const r of shown) for (const k of Object.keys(r)) if (!columns.includes(k)) columns.push(k);
  // Wide enough for the title, within reason.
  return { name, columns, rows: shown, widths: columns.map((c) => Math.min(28, Math.max(12, c.length + 5))) };
}

export function buildCaPackWorkbook(pack: CaPack): Workbook {
  const { accounts, tds } = pack.sections;
  const received = pack.receivedRows.length ? [...pack.receivedRows, { 'Invoice no': 'TOTAL', 'TDS received': pack.summary['TDS received'] }] : [];
  const list: Array<[string, PackRow[], string, 'tds' | 'accounts' | null]> = [
    ['Invoices', pack.invoiceRows, 'No invoices recorded', null],
    ['Invoice lines', pack.lineRows, 'No invoice lines recorded', null],
    ['Credit notes', pack.creditNoteRows, 'No credit notes recorded', null],
    ['TDS deducted', pack.tdsDeductedRows, 'No TDS deductions recorded', 'tds'],
    ['TDS deposits', pack.tdsDepositRows, 'No government deposits recorded', 'tds'],
    ['TDS balances', pack.tdsBalanceRows, 'No TDS balances', 'tds'],
    ['TDS credit events', pack.tdsCreditRows, 'No credit events', 'tds'],
    ['Purchases', pack.purchaseRows, 'No purchases', 'accounts'],
    ['Supplier payments', pack.paymentRows, 'No supplier payments', 'accounts'],
    ['Expenses', pack.expenseRows, 'No expenses', 'accounts'],
    ['Staff pay', pack.staffRows, 'No staff payments', 'accounts'],
    ['Loans and rent', pack.loanRows, 'No loans or rent', 'accounts'],
    ['Loan payments', pack.loanPaymentRows, 'No loan or rent payments', 'accounts'],
    ['Closing stock', pack.stockRows, 'No stock on hand', 'accounts'],
    ['Customer dues', pack.customerDueRows, 'No customer dues', 'accounts'],
    ['Staff advances', pack.advanceRows, 'No staff advances', 'accounts'],
    ['Owner funding', pack.fundingRows, 'No owner movements', 'accounts'],
    ['TDS received', received, 'No TDS received recorded', 'tds'],
    ['Summary', [pack.summary], '', null],
  ];
  const sheets = list
    .filter(([, , , section]) => section === null || (section === 'tds' ? tds : accounts))
    .map(([name, rows, empty]) => sheet(name, rows, empty, pack));
  return { sheets };
}

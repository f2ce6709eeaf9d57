// The pack as a landscape PDF: a cover with the summary, then one table per kind of record.
import type { jsPDF } from 'jspdf';
import { pdfFit, pdfText } from '../../printing/pdf/pdfText';
import type { CaPack } from './buildCaPack';
import type { PackRow } from './common';

type Col = [title: string, width: number];
const ddmmyyyy = (v: string) => v.replace(/^(\d{4})-(\d{2})-(\d{2})/, (_, y, m, d) => `${d}-${m}-${y}`);

function drawPdfTable(doc: jsPDF, title: string, cols: Col[], rows: PackRow[], empty: string): void {
  doc.addPage();
  const width = doc.internal.pageSize.getWidth();
  const height = doc.internal.pageSize.getHeight();
  doc.setFont('helvetica', 'bold').setFontSize(13).text(title, 10, 13);
  let y = 24;
  const header = () => {
    doc.setFillColor(235, 240, 250).rect(10, y - 5, width - 20, 7, 'F');
    doc.setFont('helvetica', 'bold').setFontSize(7);
    let x = 10;
    for (const [t, w] of cols) { doc.text(t, x + 1, y, { maxWidth: w - 2 }); x += w; }
    y += 7;
  };
  header();
  if (rows.length === 0) {
    doc.setFont('helvetica', 'normal').setFontSize(9).text(empty, 12, y + 2);
    return;
  }
  doc.setFont('helvetica', 'normal').setFontSize(7);
  for (const r of rows) {
    if (y + 7 > height - 16) { doc.addPage(); y = 24; header(); doc.setFont('helvetica', 'normal').setFontSize(7); }
    let x = 10;
    for (const [t, w] of cols) {
      const v = r[t];
      pdfText(doc, pdfFit(doc, typeof v === 'number' ? v.toFixed(2) : ddmmyyyy(String(v ?? '')), w - 3), x + 1, y);
      x += w;
    }
    doc.setDrawColor(230, 230, 230).line(10, y + 1, width - 10, y + 1);
    y += 7;
  }
}

const C = (list: string): Col[] => list.split(', ').map((p) => { const i = p.lastIndexOf(' '); return [p.slice(0, i), Number(p.slice(i + 1))]; });

export async function buildCaPackPdf(pack: CaPack): Promise<ArrayBuffer> {
  // the PDF library comes with the first PDF, not with the screen
  const { jsPDF } = await import('jspdf');
  const { gst, accounts, tds } = pack.sections;
  const s = pack.summary;
  const doc = new jsPDF({ orientation: 'landscape', unit: 'mm', format: 'a4' });
  const m = (v: unknown) => Number(v ?? 0).toFixed(2);
  doc.setFont('helvetica', 'bold').setFontSize(23).text('CA accounting records pack', 15, 23);
  pdfText(doc.setFont('helvetica', 'normal').setFontSize(11), `${s.Company || 'Company'}   GSTIN: ${s.GSTIN || 'N/A'}`, 15, 36);
  doc.text(`Period: ${ddmmyyyy(String(s.From))} to ${ddmmyyyy(String(s.To))} (IST, inclusive)`, 15, 45);
  doc.setFont('helvetica', 'bold').setFontSize(14).text('Summary', 15, 61);
  const lines: Array<string | null> = [
    `Invoices: ${s['Invoice count']}     Sales total: INR ${m(s['Sales total'])}`,
    gst ? `Prices incl. GST: ${s['Incl. GST invoices']}     Excl. GST: ${s['Excl. GST invoices']}     Mixed: ${s['Mixed invoices']}` : null,
    `Credit notes: ${s['Credit note count']}${gst ? `     Credit note taxable: INR ${m(s['Credit note taxable'])}` : ''}`,
    gst ? `CGST: INR ${m(s.CGST)}     SGST: INR ${m(s.SGST)}     IGST: INR ${m(s.IGST)}` : null,
    tds ? `TDS deducted: INR ${m(s['TDS deducted'])}     Deposited: INR ${m(s['TDS deposited'])}` : null,
    gst ? `Missing HSN lines: ${s['HSN missing']}     Invalid customer GSTIN: ${s['Invalid GSTIN']}` : null,
  ];
  doc.setFont('helvetica', 'normal').setFontSize(11);
  lines.filter((l): l is string => l !== null).forEach((l, i) => pdfText(doc, l, 15, 72 + i * 10));
  doc.setFontSize(9).text('For your CA. This app does not file the return.', 15, 135);

  if (gst) {
    drawPdfTable(doc, 'Invoices', C('Date 19, No 23, Type 19, Customer type 22, Customer 26, GSTIN/B2C 29, Supply 15, Price 17, Taxable 22, CGST 19, SGST 19, IGST 19, Total 24'), pack.invoiceRows, 'No invoices recorded');
    drawPdfTable(doc, 'Invoice lines and HSN', C('Invoice no 24, Date 19, Item 36, HSN 19, Qty 12, Rate 19, Price 17, Taxable 23, GST % 15, CGST 19, SGST 19, IGST 19, Line total 24'), pack.lineRows, 'No invoice lines recorded');
    drawPdfTable(doc, 'Credit notes', C('Date 20, No 24, Original invoice 32, Customer 34, Customer type 25, Supply 18, Taxable 24, CGST 22, SGST 22, IGST 22, Total 26'), pack.creditNoteRows, 'No credit notes recorded');
  } else {
    drawPdfTable(doc, 'Invoices', C('Date 25, No 50, Type 35, Customer 120, Total 47'), pack.invoiceRows, 'No invoices recorded');
    drawPdfTable(doc, 'Invoice lines', C('Invoice no 40, Date 25, Item 100, Qty 25, Rate 40, Line total 47'), pack.lineRows, 'No invoice lines');
    drawPdfTable(doc, 'Credit notes', C('Date 25, No 45, Original invoice 65, Customer 95, Total 47'), pack.creditNoteRows, 'No credit notes');
  }
  if (accounts) {
    drawPdfTable(doc, 'Purchases', C('Date 25, Supplier 90, Number 45, Gross 35, Paid 35, Paid from 47'), pack.purchaseRows, 'No purchases');
    drawPdfTable(doc, 'Supplier payments', C('Date 25, Supplier 90, Amount 35, Paid from 40, Reference 87'), pack.paymentRows, 'No supplier payments');
    drawPdfTable(doc, 'Expenses and payment purpose', gst ? C('Date 24, Description 65, Purpose 38, Paid from 30, Gross 30, GST 25, Eligible ITC 30, ITC review 35') : C('Date 25, Description 100, Purpose 60, Paid from 45, Gross 47'), pack.expenseRows, 'No expenses recorded');
    const linked = pack.expenseRows.filter((r) => r['Linked payment']);
    if (linked.length) drawPdfTable(doc, 'Expense payment links', C('Date 24, Description 50, Linked payment 120, Linked record table 30, Linked record ID 53'), linked, '');
    drawPdfTable(doc, 'Staff pay', C('Date 24, Staff 60, Type 30, Payroll month 32, Amount paid 35, Paid from 30, Mode 66'), pack.staffRows, 'No staff payments recorded');
    drawPdfTable(doc, 'Loans and rent', C('Lender 50, Kind 20, Purpose 22, Amount taken 32, Amount to repay 34, Extra (interest/charges) 38, Paid so far 30, Balance to repay 51'), pack.loanRows, 'No loans or rent recorded');
    drawPdfTable(doc, 'Loan and rent payments', C('Date 22, Lender 50, Kind 28, Amount paid 30, Interest part 30, Principal part 32, Business cost (income tax) 52, Paid from 33'), pack.loanPaymentRows, 'No loan or rent payments recorded');
    drawPdfTable(doc, `Closing stock (at cost) - ${pack.stockTotals.asOfNote}`, C('Product 80, Category 50, Qty 25, Unit 25, Cost price 40, Stock value (at cost) 57'), pack.stockRows, 'No stock on hand');
    drawPdfTable(doc, 'Customer dues', C('Customer 80, Phone 40, Amount due 40, Oldest unpaid bill 45, Days unpaid 35, Age 37'), pack.customerDueRows, 'No customer dues');
    drawPdfTable(doc, 'Staff advances', C('Date 24, Staff 70, Advance given 40, Recovered so far 40, Outstanding 40, Given from 63'), pack.advanceRows, 'No staff advances');
    drawPdfTable(doc, 'Owner funding and reimbursements', C('Date 30, Purpose 60, Paid from 40, Amount 40, Reference 107'), pack.fundingRows, 'No owner movements recorded');
  }
  if (tds) {
    drawPdfTable(doc, 'TDS deducted', C('Date 30, Supplier 90, Kind 40, Section 70, TDS deducted 47'), pack.tdsDeductedRows, 'No deductions recorded');
    drawPdfTable(doc, 'TDS government deposits', C('Date 35, Kind 45, Reference 140, Principal 57'), pack.tdsDepositRows, 'No government deposits recorded');
    drawPdfTable(doc, 'TDS received', C('Date 28, Invoice no 50, Customer 89, TDS received 55, Net 55'), pack.receivedRows, 'No TDS received recorded');
    drawPdfTable(doc, 'TDS receivable and payable', C('Kind 22, Opening payable 34, Deducted 29, Deposited 29, Payable 29, Opening receivable 37, Customer deducted 36, Adjusted 27, Receivable 34'), pack.tdsBalanceRows, 'No balances');
    drawPdfTable(doc, 'TDS tax credit evidence', C('Date 25, Invoice ID 65, Action 35, Kind 25, Amount 30, Reference 97'), pack.tdsCreditRows, 'No credit events');
  }
  const pages = doc.getNumberOfPages();
  for (let p = 1; p <= pages; p++) {
    doc.setPage(p);
    doc.setFont('helvetica', 'normal').setFontSize(8).text('Not an official return.', 10, 201);
    doc.text(`${p} / ${pages}`, 283, 201);
  }
  return doc.output('arraybuffer');
}

// PDFs of the purchase side: a purchase bill, and the supplier statement (the supplier's bills and
// payments over a period with its totals). Names are drawn through pdfText so Hindi prints.
import type { jsPDF } from 'jspdf';
import { saveFileToDevice } from '../core/files/saveFile';
import { pdfFit, pdfFontsReady, pdfText } from '../printing/pdf/pdfText';
import type { LocalRow } from '../sync/localDb';
import { roundMoney } from '../sales/money';
import { billPaid, billTotal, isPaymentRow, isPurchaseBill, paymentValue, supplierBalance, belongsToSupplier } from './supplierBalance';

const rs = (n: unknown) => `Rs ${(Number(n) || 0).toFixed(2)}`;
const safeName = (s: unknown) => String(s ?? '').replace(/[^A-Za-z0-9._-]/g, '_') || 'supplier';

export async function purchaseInvoicePdf(bill: LocalRow, gst: boolean): Promise<jsPDF> {
  await pdfFontsReady();
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ unit: 'mm', format: 'a4' });
  const W = doc.internal.pageSize.getWidth();
  doc.setFont('helvetica', 'bold').setFontSize(16);
  pdfText(doc, 'PURCHASE INVOICE', 14, 18);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  pdfText(doc, `Date: ${String(bill.date ?? '').slice(0, 10)}`, 14, 26);
  pdfText(doc, `Scope: ${bill.scope === 'service' ? 'Service' : 'Sales'} (Standard)`, W - 14, 26, { align: 'right' });
  doc.setFont('helvetica', 'bold');
  pdfText(doc, `Supplier: ${String(bill.supplierName || '-')}`, 14, 32);
  doc.setFont('helvetica', 'normal');
  let y = 38;
  if (bill.gstin) {
    pdfText(doc, `Supplier GSTIN: ${bill.gstin}`, 14, y);
    y += 5;
  }
  if (bill.ownerGstin) {
    pdfText(doc, `Buyer GSTIN: ${bill.ownerGstin}`, 14, y);
    y += 5;
  }
  y += 3;
  doc.setFont('helvetica', 'bold');
  pdfText(doc, 'Item', 14, y); pdfText(doc, 'HSN', 90, y); pdfText(doc, 'Qty', 116, y, { align: 'right' }); pdfText(doc, 'Rate', 140, y, { align: 'right' });
  if (gst) pdfText(doc, 'GST%', 158, y, { align: 'right' });
  pdfText(doc, 'Amount', W - 14, y, { align: 'right' });
  doc.line(14, y + 2, W - 14, y + 2);
  doc.setFont('helvetica', 'normal');
  y += 7;
  for (const l of (bill.items ?? []) as LocalRow[]) {
    if (y > 270) {
      doc.addPage();
      y = 20;
    }
    pdfText(doc, String(l.name ?? '').slice(0, 40), 14, y); pdfText(doc, String(l.hsn || '-'), 90, y);
    pdfText(doc, String(l.qty ?? ''), 116, y, { align: 'right' }); pdfText(doc, rs(l.buyRate), 140, y, { align: 'right' });
    if (gst) pdfText(doc, String(l.gstRate ?? 0), 158, y, { align: 'right' });
    pdfText(doc, rs(l.total), W - 14, y, { align: 'right' });
    y += 6;
    const variant = [l.shadeCode && `Shade: ${l.shadeCode}`, l.size && `Size: ${l.size}`, (l.colour ?? l.color) && `Colour: ${l.colour ?? l.color}`].filter(Boolean);
    if (variant.length) {
      doc.setFontSize(7.5).setTextColor(120);
      pdfText(doc, `   ↳ ${variant.join('   |   ')}`, 14, y - 1.5);
      doc.setFontSize(9).setTextColor(0);
      y += 4;
    }
  }
  y += 4;
  if (gst) {
    pdfText(doc, `Taxable: ${rs(bill.taxable)}`, 150, y);
    pdfText(doc, `GST: ${rs(bill.tax)}`, 150, y + 5);
    y += 10;
  }
  const tds = roundMoney(Number(bill.tdsAmount) || 0);
  if (tds > 0) {
    pdfText(doc, `TDS Deducted: -${rs(tds)}`, 150, y);
    doc.setFont('helvetica', 'bold');
    pdfText(doc, `Net Payable: ${rs(roundMoney(billTotal(bill) - tds))}`, 150, y + 5);
    y += 5;
  } else {
    doc.setFont('helvetica', 'bold');
    pdfText(doc, `Total: ${rs(bill.total)}`, 150, y);
  }
  doc.setFont('helvetica', 'normal');
  y += 8;
  pdfText(doc, `Payment: ${String(bill.paymentStatus) === 'unpaid' || !bill.paymentStatus ? 'UNPAID' : `PAID (${bill.paymentSource} - ${String(bill.paymentMode || '').toUpperCase()})`}`, 14, y);
  return doc;
}

export async function downloadPurchaseInvoicePdf(bill: LocalRow, gst: boolean): Promise<void> {
  const doc = await purchaseInvoicePdf(bill, gst);
  await saveFileToDevice(`PurchaseInvoice_${safeName(bill.supplierName)}_${String(bill.date ?? '').slice(0, 10)}.pdf`, doc.output('arraybuffer'), 'application/pdf');
}

export interface StatementRow { date: string; description: string; billed: number; paid: number; balance: number }
export interface SupplierStatement { rows: StatementRow[]; billed: number; paid: number; due: number; opening: number }

/** A supplier's bills and payments from..to, each rupee once, closing on the one balance. */
export function buildSupplierBillStatement(supplier: LocalRow, purchases: readonly LocalRow[], from: string, to: string): SupplierStatement {
  const mine = purchases.filter((p) => belongsToSupplier(p, supplier));
  const inRange = (d: unknown) => { const s = String(d ?? '').slice(0, 10); return !!from && !!to && s >= from && s <= to; };
  const before = mine.filter((p) => String(p.date ?? '').slice(0, 10) < from);
  const opening = supplierBalance(supplier, before).due;
  const rows: StatementRow[] = [];
  for (const p of mine.filter((r) => inRange(r.date))) {
    if (isPurchaseBill(p)) rows.push({ date: String(p.date).slice(0, 10), description: `Bill ${String(p.invoiceNo ?? '')}`, billed: billTotal(p), paid: 0, balance: 0 });
    else if (isPaymentRow(p)) rows.push({ date: String(p.date).slice(0, 10), description: `Payment ${String(p.mode ?? '')}`.trim(), billed: 0, paid: paymentValue(p), balance: 0 });
  }
  // payments made against the bills are on the payment rows; bills paid at save carry their own paid part
  const paidOnRows = new Map<string, number>();
  for (const r of mine) {
    if (!isPaymentRow(r)) continue;
    if (r.linkedPurchaseId) paidOnRows.set(String(r.linkedPurchaseId), (paidOnRows.get(String(r.linkedPurchaseId)) ?? 0) + paymentValue(r));
    else if (Array.isArray(r.settledBills)) for (const x of r.settledBills as LocalRow[]) paidOnRows.set(String(x.billId), (paidOnRows.get(String(x.billId)) ?? 0) + Number(x.amount ?? 0));
  }
  for (const p of mine) {
    if (!inRange(p.date) || !isPurchaseBill(p)) continue;
    const atSave = roundMoney(billPaid(p) - (paidOnRows.get(String(p.id)) ?? 0));
    if (atSave > 0) rows.push({ date: String(p.date).slice(0, 10), description: `Paid with bill ${String(p.invoiceNo ?? '')}`, billed: 0, paid: atSave, balance: 0 });
  }
  rows.sort((a, b) => a.date.localeCompare(b.date) || b.billed - a.billed);
  let run = opening;
  for (const r of rows) r.balance = run = roundMoney(run + r.billed - r.paid);
  const billed = roundMoney(rows.reduce((s, r) => s + r.billed, 0));
  const paid = roundMoney(rows.reduce((s, r) => s + r.paid, 0));
  return { rows, billed, paid, opening, due: roundMoney(Math.max(0, opening + billed - paid)) };
}

/** The Supplier Statement document of one supplier. */
export async function supplierStatementPdf(store: LocalRow, supplier: LocalRow, st: SupplierStatement, from: string, to: string, generatedAt = new Date()): Promise<jsPDF> {
  await pdfFontsReady();
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ unit: 'mm', format: 'a4' });
  const W = doc.internal.pageSize.getWidth();
  const M = 14;
  doc.setFont('helvetica', 'bold').setFontSize(15);
  pdfText(doc, String(store.storeName ?? store.name ?? 'Store'), M, 16);
  doc.setFontSize(12);
  pdfText(doc, 'Supplier Statement', M, 24);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  pdfText(doc, `Period: ${from} to ${to}`, M, 30);
  pdfText(doc, `Supplier: ${String(supplier.shopName || supplier.name || '')}`, M, 35);
  let y = 44;
  const head = () => {
    doc.setFont('helvetica', 'bold');
    pdfText(doc, 'Date', M, y); pdfText(doc, 'Description', M + 24, y); pdfText(doc, 'Billed', 130, y, { align: 'right' });
    pdfText(doc, 'Paid', 160, y, { align: 'right' }); pdfText(doc, 'Balance', W - M, y, { align: 'right' });
    doc.line(M, y + 2, W - M, y + 2);
    doc.setFont('helvetica', 'normal');
    y += 7;
  };
  head();
  pdfText(doc, 'Opening balance', M + 24, y); pdfText(doc, rs(st.opening), W - M, y, { align: 'right' });
  y += 6;
  for (const r of st.rows) {
    if (y > 275) {
      doc.addPage();
      y = 20;
      head();
    }
    pdfText(doc, r.date, M, y); pdfText(doc, pdfFit(doc, r.description, 80), M + 24, y);
    pdfText(doc, r.billed ? rs(r.billed) : '', 130, y, { align: 'right' }); pdfText(doc, r.paid ? rs(r.paid) : '', 160, y, { align: 'right' });
    pdfText(doc, rs(r.balance), W - M, y, { align: 'right' });
    y += 6;
  }
  doc.line(M, y - 2, W - M, y - 2);
  y += 4;
  doc.setFont('helvetica', 'bold');
  pdfText(doc, `Total billed: ${rs(st.billed)}`, M, y); pdfText(doc, `Total paid: ${rs(st.paid)}`, 90, y); pdfText(doc, `Balance due: ${rs(st.due)}`, W - M, y, { align: 'right' });
  doc.setFont('helvetica', 'normal').setFontSize(7.5);
  pdfText(doc, `Generated: ${generatedAt.toLocaleString('en-IN')}`, M, y + 10);
  return doc;
}

export async function downloadSupplierStatement(store: LocalRow, supplier: LocalRow, purchases: readonly LocalRow[], from: string, to: string): Promise<SupplierStatement> {
  const st = buildSupplierBillStatement(supplier, purchases, from, to);
  const doc = await supplierStatementPdf(store, supplier, st, from, to);
  await saveFileToDevice(`SupplierStatement_${safeName(supplier.shopName || supplier.name)}_${from}_${to}.pdf`, doc.output('arraybuffer'), 'application/pdf');
  return st;
}

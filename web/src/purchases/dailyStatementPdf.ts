// Daily-mode purchase statements of a supplier: one day, or every listed day with a grand summary,
// drawn on A4 in millimetres. Names go through pdfText so Hindi and Kannada print.
import type { jsPDF } from 'jspdf';
import { pdfFontsReady, pdfSplit, pdfText } from '../printing/pdf/pdfText';
import { roundMoney } from '../sales/money';
import type { SupplierDayPayment } from './payables';
import { dayCard } from './payoutBook';
import type { SupplierDay } from './supplierDues';

export interface StatementRow {
  name: string; qty: number; unit: string; cost: number; total: number; status: string; paidAt?: string | null; unpaidAt?: string | null;
  mode?: string; billedAt?: string; invoiceNo?: string; isVariant?: boolean; variationData?: Record<string, unknown> | null;
}
export interface Totals { total: number; paid: number; balance: number }
export interface StatementDay { date: string; status: string; paymentMode?: string; rows: StatementRow[]; totals: Totals }

const PAID: [number, number, number] = [22, 130, 60];
const UNPAID: [number, number, number] = [200, 40, 40];
const PARTIAL: [number, number, number] = [180, 120, 10];
const M = 14;
const rs = (n: unknown) => `Rs ${roundMoney(Number(n) || 0).toFixed(2)}`;
const dmy = (ymd: string) => ymd.split('-').reverse().join('-');
function when(s: unknown): string {
  const d = new Date(String(s ?? ''));
  if (!s || Number.isNaN(d.getTime())) return String(s ?? '');
  return d.toLocaleString('en-IN', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit' });
}

/** A day of the payout book as statement rows and totals. */
export function statementDay(day: SupplierDay, payment: SupplierDayPayment | undefined): StatementDay {
  const card = dayCard(day, payment);
  const rows = day.items.map((l, i) => {
    const e = Object.values(payment?.items ?? {}).find((x) => String(x?.name ?? '').trim().toLowerCase() === l.name.trim().toLowerCase() && (!x.at || !l.at || x.at === l.at));
    return {
      name: l.name, qty: l.qty, unit: l.unit, cost: l.cost, total: l.total, status: card.flags[i] ? 'paid' : 'unpaid', paidAt: e?.paidAt ?? null, unpaidAt: e?.unpaidAt ?? null,
      mode: e?.mode || payment?.mode || '', billedAt: l.billedAt, invoiceNo: l.invoiceNo, isVariant: l.isVariant, variationData: l.variationData,
    };
  });
  const status = card.due <= 0.0001 ? 'paid' : day.cost - card.due > 0.0001 ? 'partial' : 'unpaid';
  return { date: day.date, status, paymentMode: payment?.mode || '', rows, totals: { total: day.cost, paid: roundMoney(day.cost - card.due), balance: card.due } };
}

export const grandTotals = (days: readonly StatementDay[]): Totals => ({
  total: roundMoney(days.reduce((s, d) => s + d.totals.total, 0)), paid: roundMoney(days.reduce((s, d) => s + d.totals.paid, 0)), balance: roundMoney(days.reduce((s, d) => s + d.totals.balance, 0)),
});

class Page {
  y = 16;
  readonly W: number;
  readonly H: number;
  constructor(readonly doc: jsPDF, readonly title: string, readonly subtitle: string, readonly shop: string, readonly supplier: string) {
    this.W = doc.internal.pageSize.getWidth();
    this.H = doc.internal.pageSize.getHeight();
    this.head();
  }
  head() {
    const { doc, W } = this;
    this.y = 16;
    doc.setTextColor(0).setFont('helvetica', 'bold').setFontSize(14);
    pdfText(doc, this.title, M, this.y);
    doc.setFont('helvetica', 'normal').setFontSize(9);
    pdfText(doc, this.subtitle, W - M, this.y, { align: 'right' });
    this.y += 6;
    doc.setFontSize(8).setTextColor(120);
    pdfText(doc, 'Daily Mode - bill-only purchases', M, this.y);
    this.y += 7;
    doc.setFontSize(9).setTextColor(0);
    const sup = `Supplier: ${this.supplier || '-'}`;
    if (this.shop) {
      doc.setFont('helvetica', 'bold');
      pdfText(doc, this.shop, M, this.y);
      doc.setFont('helvetica', 'normal');
      pdfText(doc, sup, W - M, this.y, { align: 'right' });
    } else pdfText(doc, sup, M, this.y);
    this.y += 6;
    doc.setDrawColor(180).line(M, this.y, W - M, this.y);
    this.y += 6;
  }
  need(space: number, limit = this.H - 16): boolean {
    if (this.y + space <= limit) return false;
    this.doc.addPage();
    this.head();
    return true;
  }
  tableHead() {
    const { doc, W } = this;
    doc.setFont('helvetica', 'bold').setFontSize(9).setTextColor(0);
    pdfText(doc, 'Item', M, this.y);
    pdfText(doc, 'Qty', 96, this.y, { align: 'right' });
    pdfText(doc, 'Rate', 118, this.y, { align: 'right' });
    pdfText(doc, 'Total', 142, this.y, { align: 'right' });
    pdfText(doc, 'Status', W - M, this.y, { align: 'right' });
    this.y += 2;
    doc.setDrawColor(180).line(M, this.y, W - M, this.y);
    this.y += 5;
  }
  row(r: StatementRow) {
    const { doc, W } = this;
    doc.setFont('helvetica', 'normal').setFontSize(9);
    const lines = pdfSplit(doc, r.name, 72);
    if (this.need(lines.length * 4.5 + 12, this.H - 20)) this.tableHead();
    const paid = r.status === 'paid';
    doc.setTextColor(0).setFont('helvetica', 'normal').setFontSize(9);
    pdfText(doc, lines, M, this.y);
    pdfText(doc, `${r.qty} ${r.unit ?? ''}`.trim(), 96, this.y, { align: 'right' });
    pdfText(doc, rs(r.cost), 118, this.y, { align: 'right' });
    doc.setFont('helvetica', 'bold');
    pdfText(doc, rs(r.total), 142, this.y, { align: 'right' });
    doc.setTextColor(...(paid ? PAID : UNPAID));
    pdfText(doc, paid ? 'PAID' : 'UNPAID', W - M, this.y, { align: 'right' });
    let y = this.y + lines.length * 4.5;
    doc.setFont('helvetica', 'normal').setFontSize(7.5);
    const note = (text: string, color: number | [number, number, number] = 110) => {
      if (Array.isArray(color)) doc.setTextColor(...color);
      else doc.setTextColor(color);
      pdfText(doc, text, M, y);
      y += 4;
    };
    if (r.isVariant) {
      const v = r.variationData ?? {};
      const parts = [v.shadeCode && `Shade: ${v.shadeCode}`, v.size && `Size: ${v.size}`, (v.colour ?? v.color) && `Colour: ${v.colour ?? v.color}`].filter(Boolean);
      if (parts.length) note(`Variant: ${parts.join('   |   ')}`, [110, 50, 180]);
    }
    const billed = [r.billedAt && `Billed: ${when(r.billedAt)}`, r.invoiceNo && `Bill No: ${r.invoiceNo}`].filter(Boolean).join('   ');
    if (billed) note(billed);
    if (paid && r.paidAt) note(`Paid at: ${r.paidAt}${r.mode ? ` (${String(r.mode).toUpperCase()})` : ''}`, PAID);
    if (!paid) note(r.unpaidAt ? `Marked unpaid at: ${r.unpaidAt}` : 'Not paid yet', UNPAID);
    this.y = y + 3;
    doc.setDrawColor(230).line(M, this.y - 2, W - M, this.y - 2);
  }
  totals(t: Totals, heavy = false) {
    const { doc, W } = this;
    this.need(24);
    doc.setFont('helvetica', 'bold').setFontSize(heavy ? 11 : 10).setTextColor(0);
    pdfText(doc, 'Total:', 118, this.y, { align: 'right' });
    pdfText(doc, rs(t.total), W - M, this.y, { align: 'right' });
    this.y += 6;
    doc.setTextColor(...PAID);
    pdfText(doc, 'Paid:', 118, this.y, { align: 'right' });
    pdfText(doc, rs(t.paid), W - M, this.y, { align: 'right' });
    if (roundMoney(t.balance) > 0) {
      this.y += 6;
      doc.setTextColor(...UNPAID);
      pdfText(doc, 'Balance:', 118, this.y, { align: 'right' });
      pdfText(doc, rs(t.balance), W - M, this.y, { align: 'right' });
    }
    this.y += 8;
    doc.setTextColor(0);
  }
  footer(now: Date) {
    this.need(8);
    this.doc.setFont('helvetica', 'normal').setFontSize(7.5).setTextColor(130);
    pdfText(this.doc, `Generated: ${when(now.toISOString())}`, M, this.y);
  }
}

export async function buildDailyPurchaseStatementPdfBlob(a: { shopName: string; supplierName: string; date: string; rows: StatementRow[]; totals: Totals; paymentMode?: string }, now = new Date()): Promise<Blob> {
  await pdfFontsReady();
  const { jsPDF } = await import('jspdf');
  const p = new Page(new jsPDF(), 'DAILY PURCHASE STATEMENT', `Date: ${dmy(a.date)}`, a.shopName, a.supplierName);
  if (a.paymentMode) {
    p.doc.setFontSize(9);
    pdfText(p.doc, `Payment mode: ${a.paymentMode.toUpperCase()}`, M, p.y);
    p.y += 6;
  }
  p.tableHead();
  for (const r of a.rows) p.row(r);
  p.y += 3;
  p.doc.setDrawColor(180).line(M, p.y, p.W - M, p.y);
  p.y += 6;
  p.totals(a.totals);
  p.footer(now);
  return p.doc.output('blob');
}

export async function buildDailyPurchaseAllDatesPdfBlob(a: { shopName: string; supplierName: string; days: StatementDay[]; grand: Totals }, now = new Date()): Promise<Blob> {
  await pdfFontsReady();
  const n = a.days.length;
  const oldest = n ? dmy(a.days[n - 1].date) : '';
  const newest = n ? dmy(a.days[0].date) : '';
  const span = n <= 1 ? newest : `${oldest} to ${newest}`;
  const { jsPDF } = await import('jspdf');
  const p = new Page(new jsPDF(), 'DAILY PURCHASES - ALL DATES', `${n} ${n === 1 ? 'day' : 'days'}: ${span}`, a.shopName, a.supplierName);
  for (const d of a.days) {
    p.need(30);
    p.doc.setFillColor(240, 242, 248).rect(M, p.y - 4.5, p.W - 2 * M, 7.5, 'F');
    p.doc.setFont('helvetica', 'bold').setFontSize(10).setTextColor(0);
    pdfText(p.doc, dmy(d.date), M + 2, p.y);
    const [label, color] = d.status === 'paid' ? ['PAID', PAID] : d.status === 'partial' ? ['PARTIALLY PAID', PARTIAL] : ['UNPAID', UNPAID];
    p.doc.setTextColor(...color);
    pdfText(p.doc, label, p.W - M - 2, p.y, { align: 'right' });
    if (d.paymentMode) {
      p.doc.setTextColor(0).setFont('helvetica', 'normal');
      pdfText(p.doc, `Mode: ${d.paymentMode.toUpperCase()}`, p.W / 2, p.y, { align: 'center' });
    }
    p.y += 7;
    p.tableHead();
    for (const r of d.rows) p.row(r);
    p.totals(d.totals);
    p.y += 2;
  }
  p.need(34);
  p.doc.setFillColor(30, 27, 75).rect(M, p.y - 4.5, p.W - 2 * M, 7.5, 'F');
  p.doc.setFont('helvetica', 'bold').setFontSize(10).setTextColor(255);
  pdfText(p.doc, 'GRAND SUMMARY (ALL DATES)', M + 2, p.y);
  p.y += 8;
  p.totals(a.grand, true);
  p.footer(now);
  return p.doc.output('blob');
}

/** The file name of a statement: the supplier's name with every run of other characters as "-". */
export const statementFileName = (supplier: string, date: string | 'all-dates') => `daily-purchases_${supplier.replace(/[^\p{L}\p{N}]+/gu, '-') || 'supplier'}_${date}.pdf`;

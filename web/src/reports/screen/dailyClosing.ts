// The day's closing: sales by mode, money paid out, and the cash that should be in the drawer; its
// text for WhatsApp and its one-page PDF.
import { getDateInIST } from '../../core/utils/dates';
import { pdfText } from '../../printing/pdf/pdfText';
import { formatReportDate } from '../dues';
import { fixed2, num, roundMoney } from '../money';
import { firstOf, lines, lower, text, type Row } from '../records';
import { buildPaymentModes, isCountedInvoice } from './reportRules';

export interface DailyClosing { sales: number; cash: number; upi: number; card: number; other: number; expenses: number; supplierPayments: number; staffCash: number; expectedCash: number }

const dayOf = (r: Row) => getDateInIST(text(r.date ?? r.createdAt ?? r.created_at));
const fromBusinessInCash = (r: Row) => lower(r.payment_source ?? r.paymentSource) !== 'personal' && (lower(r.paymentMode ?? r.payment_mode ?? r.paymentMethod) || 'cash') === 'cash';

export function buildDailyClosing(i: { invoices: readonly Row[]; expenses: readonly Row[]; supplierPayouts: readonly Row[]; staffPayouts: readonly Row[]; date: string }): DailyClosing {
  const on = (r: Row) => dayOf(r) === i.date;
  const bills = i.invoices.filter((r) => on(r) && isCountedInvoice(r));
  const sales = bills.reduce((s, inv) => {
    const g = Number(inv.grandTotal);
    const amount = Number.isFinite(g) && g !== 0 ? g : lines(inv).reduce((t, l) => t + num(l.rate) * num(l.qty), 0) + num(firstOf(inv, 'totalTax', 'taxTotal', 'taxAmount'));
    return s + (inv.type === 'credit_note' ? -Math.abs(amount) : Math.abs(amount));
  }, 0);
  const modes = buildPaymentModes(bills);
  const expenses = i.expenses.filter(on);
  const suppliers = i.supplierPayouts.filter(on);
  const staff = i.staffPayouts.filter(on);
  const cashOut = (rows: Row[]) => rows.filter(fromBusinessInCash).reduce((s, r) => s + Math.abs(num(r.amount)), 0);
  const staffCash = cashOut(staff);
  return {
    sales: roundMoney(sales), cash: modes.Cash, upi: modes.UPI, card: modes.Card, other: modes.Other,
    expenses: roundMoney(expenses.reduce((s, e) => s + Math.abs(num(e.amount)), 0)), supplierPayments: roundMoney(suppliers.reduce((s, p) => s + Math.abs(num(p.amount)), 0)),
    staffCash: roundMoney(staffCash), expectedCash: roundMoney(modes.Cash - cashOut(expenses) - cashOut(suppliers) - staffCash),
  };
}

const closingRows = (c: DailyClosing): Array<[string, number]> => [
  ['Sales', c.sales], ['Cash', c.cash], ['UPI', c.upi], ['Card', c.card], ...(c.other ? [['Other', c.other] as [string, number]] : []),
  ['Expenses', c.expenses], ['Supplier payments', c.supplierPayments], ['Expected cash in hand', c.expectedCash],
];

export function buildDailyClosingText(c: DailyClosing, a: { companyName?: string; date: string }): string {
  return [`${a.companyName || 'Shop'} — Daily closing`, formatReportDate(a.date), ...closingRows(c).map(([k, v]) => `${k}: ${fixed2(v)}`)].filter(Boolean).join('\n');
}

export async function buildDailyClosingPdf(c: DailyClosing, a: { companyName?: string; date: string }): Promise<ArrayBuffer> {
  // the PDF library comes with the first PDF, not with the screen
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  doc.setFont('helvetica', 'bold').setFontSize(18).text('Daily closing', 15, 22);
  pdfText(doc.setFont('helvetica', 'normal').setFontSize(12), a.companyName || 'Shop', 15, 32);
  doc.text(formatReportDate(a.date), 15, 40);
  closingRows(c).forEach(([k, v], i, all) => {
    doc.setFont('helvetica', i === all.length - 1 ? 'bold' : 'normal');
    doc.text(k, 15, 54 + i * 10);
    doc.text(`INR ${fixed2(v)}`, 120, 54 + i * 10);
  });
  return doc.output('arraybuffer');
}

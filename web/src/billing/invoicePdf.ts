// A saved document as an A4 PDF, drawn from the stored bill: the seller, buyer, lines and the
// totals the viewer shows (the stored total, never a fresh sum). No I/O.
import { jsPDF } from 'jspdf';
import { pdfSplit, pdfText } from '../printing/pdf/pdfText';
import { lineQty } from '../sales/invoiceRecord';
import type { ViewerTotals } from './invoiceHistory';

type Obj = Record<string, unknown>;

/** "{title}_{number}.pdf" with the characters file systems refuse replaced by "_". */
export function invoicePdfName(title: string, number: unknown): string {
  const clean = (s: string) => s.replace(/[/\\?%*:|"<>]/g, '_');
  return `${clean(title)}_${clean(String(number ?? ''))}.pdf`;
}

const money = (n: number) => `₹${(Math.round(n * 100) / 100).toFixed(2)}`;

export function buildInvoicePdf(doc: Obj, seller: Obj, title: string, totals: ViewerTotals, gstOn: boolean): ArrayBuffer {
  const pdf = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  const text = (v: unknown) => String(v ?? '');
  pdfText(pdf.setFont('helvetica', 'bold').setFontSize(15), text(seller.storeName || seller.name || 'Kestrova Store'), 105, 16, { align: 'center' });
  pdf.setFont('helvetica', 'normal').setFontSize(9);
  const sellerLines = [seller.address, seller.phone ? `Phone: ${text(seller.phone)}` : '', gstOn && seller.gstin ? `GSTIN: ${text(seller.gstin)}` : ''].filter(Boolean).map(text);
  sellerLines.forEach((l, i) => pdfText(pdf, l, 105, 22 + i * 4.5, { align: 'center' }));
  let y = 24 + sellerLines.length * 4.5;
  pdfText(pdf.setFont('helvetica', 'bold').setFontSize(12), title, 105, y, { align: 'center' });
  y += 9;
  pdfText(pdf.setFontSize(10), text(doc.customerName || 'Customer'), 14, y);
  pdfText(pdf.setFont('helvetica', 'normal'), `No: ${text(doc.invoiceNo)}`, 196, y, { align: 'right' });
  y += 5;
  if (doc.customerPhone) pdf.text(text(doc.customerPhone), 14, y);
  const date = new Date(text(doc.date));
  if (!Number.isNaN(date.getTime())) pdf.text(`Date: ${date.toLocaleDateString('en-IN', { timeZone: 'Asia/Kolkata', day: '2-digit', month: 'short', year: 'numeric' })}`, 196, y, { align: 'right' });
  y += 5;
  if (doc.customerGstin) { pdf.text(`GSTIN: ${text(doc.customerGstin)}`, 14, y); y += 5; }
  y += 3;
  const header = () => {
    pdf.setFont('helvetica', 'bold').setFontSize(9);
    pdf.text('Item', 14, y); pdf.text('Qty', 130, y, { align: 'right' }); pdf.text('Rate', 160, y, { align: 'right' }); pdf.text('Amount', 196, y, { align: 'right' });
    pdf.line(14, y + 1.5, 196, y + 1.5);
    pdf.setFont('helvetica', 'normal');
    y += 6;
  };
  header();
  for (const l of (Array.isArray(doc.items) ? doc.items : []) as Obj[]) {
    const rate = Number(l.rate ?? l.price) || 0;
    const parts = pdfSplit(pdf, text(l.description || l.name || 'Item'), 105);
    if (y + parts.length * 4.5 > 270) { pdf.addPage(); y = 16; header(); }
    pdfText(pdf, parts, 14, y);
    pdf.text(String(lineQty(l)), 130, y, { align: 'right' });
    pdfText(pdf, money(rate), 160, y, { align: 'right' });
    pdfText(pdf, money(lineQty(l) * rate), 196, y, { align: 'right' });
    y += parts.length * 4.5 + 1.5;
  }
  if (y > 240) { pdf.addPage(); y = 16; }
  y += 4;
  const row = (label: string, value: number, bold = false) => {
    pdf.setFont('helvetica', bold ? 'bold' : 'normal').setFontSize(bold ? 11 : 9);
    pdf.text(label, 150, y, { align: 'right' });
    pdfText(pdf, money(value), 196, y, { align: 'right' });
    y += bold ? 7 : 5;
  };
  row('Taxable value', totals.taxable);
  if (gstOn) row('Tax', totals.tax);
  if (totals.discount) row('Discount', -totals.discount);
  if (totals.shipping) row('Shipping', totals.shipping);
  if (totals.additional) row('Other charges', totals.additional);
  row('Grand Total', totals.total, true);
  return pdf.output('arraybuffer');
}

// A quotation as an A4 page: the shop, the customer, the lines with their tax and the totals,
// with the date it is valid until, in the screen's language. Drawn as text so the customer can search
// and copy from it (words in Indian scripts are drawn as pictures of their text by pdfText).
import { jsPDF } from 'jspdf';
import { t } from '../core/i18n';
import { pdfSplit, pdfText } from '../printing/pdf/pdfText';
import { amountInWords } from './amountWords';
import './quotePdfTexts';
import { indianDate } from './documentFormat';
import { num, roundMoney } from '../sales/money';

type Obj = Record<string, unknown>;
const amount = (v: unknown) => roundMoney(num(v)).toLocaleString('en-IN', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
const money = (v: unknown) => `₹${amount(v)}`;
const text = (v: unknown) => String(v ?? '').trim();

export function quotePdfName(number: unknown): string {
  return `quote_${text(number) || 'draft'}.pdf`;
}

export function buildQuotePdf(quote: Obj, seller: Obj, language = 'en'): ArrayBuffer {
  const w = (key: string, vars?: Record<string, string>) => t(`quotePdf.${key}`, { ...vars, lng: language, interpolation: { escapeValue: false } });
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  const width = doc.internal.pageSize.getWidth();
  const bottom = doc.internal.pageSize.getHeight() - 16;
  const right = width - 14;
  pdfText(doc.setFont('helvetica', 'bold').setFontSize(16), text(seller.name) || w('shop'), 14, 18);
  doc.setFont('helvetica', 'normal').setFontSize(9);
  let y = 24;
  for (const l of [text(seller.address), [text(seller.phone) && w('phone', { phone: text(seller.phone) }), text(seller.email)].filter(Boolean).join('   '), text(seller.gstin) && `GSTIN: ${text(seller.gstin)}`]) {
    if (!l) continue;
    for (const part of pdfSplit(doc, l, 120)) { pdfText(doc, part, 14, y); y += 4.5; }
  }
  pdfText(doc.setFont('helvetica', 'bold').setFontSize(14), w('title'), right, 18, { align: 'right' });
  doc.setFont('helvetica', 'normal').setFontSize(10);
  pdfText(doc, w('number', { number: text(quote.invoiceNo) }), right, 25, { align: 'right' });
  pdfText(doc, w('date', { date: indianDate(quote.date) }), right, 30, { align: 'right' });
  if (quote.validUntil) pdfText(doc, w('validUntil', { date: indianDate(quote.validUntil) }), right, 35, { align: 'right' });

  y = Math.max(y, 40) + 4;
  doc.setDrawColor(180).line(14, y, right, y);
  y += 6;
  pdfText(doc.setFont('helvetica', 'bold'), w('for'), 14, y);
  doc.setFont('helvetica', 'normal');
  y += 5;
  const address = [quote.customerStreet, quote.customerCity, quote.customerState, quote.customerPincode].map(text).filter(Boolean).join(', ') || text(quote.customerAddress);
  for (const l of [text(quote.customerName) || w('customer'), text(quote.customerPhone), address, text(quote.customerGstin) && `GSTIN: ${text(quote.customerGstin)}`]) {
    if (!l) continue;
    for (const part of pdfSplit(doc, l, 120)) { pdfText(doc, part, 14, y); y += 5; }
  }

  // the lines
  const cols: Array<[string, number, 'left' | 'right']> = [['#', 14, 'left'], [w('item'), 22, 'left'], [w('hsn'), 100, 'left'], [w('qty'), 128, 'right'], [w('rate'), 150, 'right'], [w('gst'), 166, 'right'], [w('amount'), right, 'right']];
  y += 4;
  const header = () => {
    doc.setFillColor(235, 240, 250).rect(14, y - 5, right - 14, 7, 'F');
    doc.setFont('helvetica', 'bold').setFontSize(9);
    for (const [title, x, align] of cols) pdfText(doc, title, x, y, { align });
    doc.setFont('helvetica', 'normal');
    y += 7;
  };
  header();
  const items = (Array.isArray(quote.items) ? quote.items : []) as Obj[];
  items.forEach((l, i) => {
    const name = pdfSplit(doc, text(l.description || l.name) || w('item'), 74);
    if (y + name.length * 4.5 > bottom - 40) { doc.addPage(); y = 20; header(); }
    const qty = num(l.qty);
    doc.text(String(i + 1), 14, y);
    pdfText(doc, name, 22, y);
    pdfText(doc, text(l.hsn), 100, y);
    doc.text(String(qty), 128, y, { align: 'right' });
    doc.text(amount(l.rate), 150, y, { align: 'right' });
    doc.text(l.gstRate === '' || l.gstRate === undefined ? '-' : String(num(l.gstRate)), 166, y, { align: 'right' });
    doc.text(amount(qty * num(l.rate)), right, y, { align: 'right' });
    y += Math.max(1, name.length) * 4.5 + 1.5;
    doc.setDrawColor(230).line(14, y - 4, right, y - 4);
  });

  // the totals
  y += 3;
  const row = (label: string, value: unknown, bold = false) => {
    doc.setFont('helvetica', bold ? 'bold' : 'normal').setFontSize(bold ? 11 : 10);
    pdfText(doc, label, 140, y, { align: 'right' });
    pdfText(doc, money(value), right, y, { align: 'right' });
    y += 6;
  };
  if (quote.taxableAmount !== undefined) row(w('taxable'), quote.taxableAmount);
  if (num(quote.totalTax)) row(w('tax'), quote.totalTax);
  if (num(quote.discount)) row(w('discount'), -num(quote.discount));
  if (num(quote.shippingCharges)) row(w('shipping'), quote.shippingCharges);
  if (num(quote.additionalCharges)) row(w('other'), quote.additionalCharges);
  row(w('grandTotal'), quote.grandTotal, true);
  // in words as the bill shows them: whole rupees, in the screen's language
  doc.setFont('helvetica', 'italic').setFontSize(9);
  for (const part of pdfSplit(doc, amountInWords(Math.round(Math.abs(num(quote.grandTotal))), language), right - 14)) { pdfText(doc, part, 14, y); y += 4.5; }
  doc.setFont('helvetica', 'normal').setFontSize(8);
  const footer = pdfSplit(doc, w('footer'), right - 14);
  pdfText(doc, footer, 14, bottom - (footer.length - 1) * 3.5);
  return doc.output('arraybuffer');
}

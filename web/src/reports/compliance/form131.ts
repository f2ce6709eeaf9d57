// The Form 131 certificate of a supplier's deposited deductions in a quarter, as an A4 page.
import { pdfText } from '../../printing/pdf/pdfText';
import { num } from '../money';
import { text, type Row } from '../records';
import { purchaseDay, type Quarter, type Seller } from './complianceRules';

export interface Form131Row { date: string; section: string; amount: number; rate: number; tds: number; challan: string }

const supplierKey = (p: Row) => text(p.supplierId) || text(p.supplierName ?? p.vendor).toLowerCase();

/** The supplier's deposited deductions of the quarter, oldest first, with their challan numbers. */
export function form131Rows(of: Row, deductions: readonly Row[], challans: readonly Row[]): Form131Row[] {
  const key = supplierKey(of);
  return deductions.filter((p) => p.tdsStatus === 'deposited' && supplierKey(p) === key)
    .sort((a, b) => (purchaseDay(a) < purchaseDay(b) ? -1 : 1))
    .map((p) => {
      const c = challans.find((x) => text(x.id) === text(p.tdsChallanId));
      return { date: purchaseDay(p), section: text(p.tdsSection) || 'Sec 393', amount: num(p.taxable ?? p.amount), rate: num(p.tdsRate), tds: num(p.tdsAmount), challan: text(c?.challan_no) || 'Pending' };
    });
}

export function form131FileName(supplier: string, q: Quarter): string {
  return `Form_131_${supplier.replace(/\s+/g, '_')}_${q.quarter}.pdf`;
}

export async function buildForm131Pdf(seller: Seller, supplier: { name: string; pan: string }, q: Quarter, rows: readonly Form131Row[]): Promise<ArrayBuffer> {
  // the PDF library comes with the first PDF, not with the screen
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ unit: 'mm', format: 'a4', orientation: 'portrait' });
  const W = doc.internal.pageSize.getWidth();
  const na = (v: unknown) => text(v) || 'N/A';
  const rule = (at: number) => doc.setDrawColor(160, 160, 160).line(14, at, W - 14, at);
  let y = 20;
  doc.setFont('helvetica', 'bold').setFontSize(16).text('FORM 131', W / 2, y, { align: 'center' });
  y += 7;
  doc.setFontSize(11).text('TDS Certificate for Non-Salary Deductions', W / 2, y, { align: 'center' });
  y += 5;
  doc.setFont('helvetica', 'normal').setFontSize(8).text('Issued under Section 203 of the Income Tax Act, 2025 (effective FY 2026-27)', W / 2, y, { align: 'center' });
  y += 10;
  rule(y);
  y += 8;
  doc.setFont('helvetica', 'bold').setFontSize(10).text('Deductor Details (Seller):', 14, y);
  doc.setFont('helvetica', 'normal');
  const left = [`Name: ${na(seller.storeName || seller.name)}`, `PAN: ${na(seller.storePan ?? seller.pan)}`, `TAN: ${na(seller.storeTan ?? seller.tan)}`, `Address: ${na(seller.address)}`];
  let ly = y;
  for (const l of left) { ly += 5; pdfText(doc, l, 14, ly); }
  let ry = ly - 20;
  doc.setFont('helvetica', 'bold').text('Deductee Details (Supplier):', W / 2, ry);
  doc.setFont('helvetica', 'normal');
  for (const l of [`Name: ${na(supplier.name)}`, `PAN: ${na(supplier.pan)}`, `Quarter: ${q.quarter}`, `FY: ${q.financialYear}`]) { ry += 5; pdfText(doc, l, W / 2, ry); }
  y = Math.max(ly, ry) + 12;
  rule(y);
  y += 8;
  doc.setFont('helvetica', 'bold').text('Summary of Payments and Tax Deducted:', 14, y);
  y += 7;
  const cols: Array<[number, string]> = [[14, 'Date'], [45, 'Section'], [80, 'Amount Paid'], [115, 'TDS Rate'], [140, 'TDS Deducted'], [170, 'Challan Ref']];
  doc.setFontSize(8);
  for (const [x, title] of cols) doc.text(title, x, y);
  y += 3;
  rule(y);
  y += 5;
  doc.setFont('helvetica', 'normal');
  let amount = 0, tds = 0;
  for (const r of rows) {
    if (y > 270) { doc.addPage(); y = 20; }
    const cells = [r.date.split('-').reverse().join('-'), r.section, `Rs ${r.amount.toFixed(2)}`, `${r.rate}%`, `Rs ${r.tds.toFixed(2)}`, r.challan];
    cols.forEach(([x], i) => doc.text(cells[i], x, y));
    amount += r.amount;
    tds += r.tds;
    y += 5;
  }
  y += 2;
  rule(y);
  y += 5;
  doc.setFont('helvetica', 'bold').text('Total:', 45, y).text(`Rs ${amount.toFixed(2)}`, 80, y).text(`Rs ${tds.toFixed(2)}`, 140, y);
  y += 15;
  if (y > 250) { doc.addPage(); y = 20; }
  doc.setFont('helvetica', 'normal').setFontSize(8).text('Verification: Certified that the tax has been deducted at source and paid to the credit of the Central Government.', 14, y);
  y += 5;
  doc.text('Digitally signed by Kestrova Compliance Engine', 14, y);
  return doc.output('arraybuffer');
}

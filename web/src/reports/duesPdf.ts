// Customer dues as an A4 page the owner can share or print.
import type { CustomerDuesReport } from './dues';
import { pdfSplit, pdfText } from '../printing/pdf/pdfText';
import { formatReportDate } from './dues';
import { fixed2 } from './money';

export async function buildCustomerDuesPdf(report: CustomerDuesReport, a: { companyName?: string; today: string }): Promise<ArrayBuffer> {
  // the PDF library comes with the first PDF, not with the screen
  const { jsPDF } = await import('jspdf');
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  doc.setFont('helvetica', 'bold').setFontSize(16).text('Customer dues', 14, 16);
  pdfText(doc.setFont('helvetica', 'normal').setFontSize(11), a.companyName || 'Shop', 14, 24);
  doc.text(formatReportDate(a.today), 14, 30);
  doc.text(`Total due: INR ${fixed2(report.totalDue)}`, 14, 38);
  let y = 48;
  const line = (t: string, bold = false) => {
    if (y > 280) { doc.addPage(); y = 16; }
    pdfText(doc.setFont('helvetica', bold ? 'bold' : 'normal').setFontSize(10), t, 14, y);
    y += 7;
  };
  const b = report.buckets;
  line(`0-7: INR ${fixed2(b['0-7'])}    8-30: INR ${fixed2(b['8-30'])}`, true);
  line(`31-60: INR ${fixed2(b['31-60'])}    60+: INR ${fixed2(b['60+'])}`, true);
  y += 2;
  if (report.rows.length === 0) line('No pending dues.');
  for (const r of report.rows) {
    const entry = [r.name, r.phone, `INR ${fixed2(r.due)}`, r.bucket, `(${r.days} days)`].filter(Boolean).join('  ');
    for (const part of pdfSplit(doc, entry, 180)) line(part);
  }
  return doc.output('arraybuffer');
}

// The stock list as an A4 PDF: the store's details, the filter shown, totals, a low-stock note and
// one line per listed product. Drawn as text, so it stays small and searchable.
import { jsPDF } from 'jspdf';
import { pdfFit, pdfText } from '../../printing/pdf/pdfText';
import type { ProductRecord } from '../productRecord';

export interface InventoryPdfArgs {
  store: { name?: string; phone?: string; address?: string; gstin?: string };
  products: readonly ProductRecord[];
  generatedAt: string;
  filterLabel: string;
}

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const minimum = (p: ProductRecord) => (p.minStock === undefined || p.minStock === null || (p.minStock as unknown) === '' ? 5 : num(p.minStock));
const inr = (v: number) => `₹${v.toLocaleString('en-IN', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
const qty = (v: number) => v.toLocaleString('en-IN', { maximumFractionDigits: 3 });

/** The first that applies: low stock, the sub-category, the category, then the tab. */
export function inventoryFilterLabel(f: { lowOnly: boolean; subCategory: string; category: string; tab: string }): string {
  if (f.lowOnly) return 'Low stock only (filtered view)';
  if (f.subCategory && f.subCategory !== 'All') return f.subCategory;
  if (f.category && f.category !== 'All') return f.category;
  if (f.tab === 'spare') return 'Service / spare parts';
  if (f.tab === 'damage') return 'Damaged items';
  if (f.tab === 'product') return 'All products (sales)';
  return 'All products';
}

export function inventoryPdfFileName(storeName: string | undefined, date: string): string {
  return `${(storeName || '').trim() || 'Store'}_Inventory_${date}.pdf`;
}

/** en-IN day, short month, year, hour and minute. */
export function generatedAtText(d: Date): string {
  return d.toLocaleString('en-IN', { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' });
}

const plain = (s: unknown) => String(s ?? '');

const COLS: [string, number, 'left' | 'right'][] = [
  ['#', 8, 'right'], ['Product', 52, 'left'], ['Category', 26, 'left'], ['HSN', 16, 'left'], ['Supplier', 26, 'left'],
  ['Qty', 14, 'right'], ['Unit', 10, 'left'], ['Buy', 20, 'right'], ['Sell', 20, 'right'],
];

export function buildInventoryPdf(a: InventoryPdfArgs): ArrayBuffer {
  const doc = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  const [top, right, bottom, left] = [8, 8, 12, 8];
  const width = doc.internal.pageSize.getWidth();
  const height = doc.internal.pageSize.getHeight();
  let y = top + 6;
  pdfText(doc.setFont('helvetica', 'bold').setFontSize(15), plain(a.store.name || 'Store'), left, y);
  doc.setFont('helvetica', 'normal').setFontSize(8);
  const details = [a.store.address, a.store.phone && `Phone: ${a.store.phone}`, a.store.gstin && `GSTIN: ${a.store.gstin}`].filter(Boolean).map(plain);
  for (const d of details) pdfText(doc, d, left, (y += 4));
  doc.setFont('helvetica', 'bold').setFontSize(12).text('Stock Inventory Report', width - right, top + 6, { align: 'right' });
  pdfText(doc.setFont('helvetica', 'normal').setFontSize(8), `Generated: ${plain(a.generatedAt)}`, width - right, top + 10, { align: 'right' });
  pdfText(doc, `Filter: ${plain(a.filterLabel)}`, width - right, top + 14, { align: 'right' });
  y = Math.max(y, top + 14) + 6;

  const ps = a.products;
  const units = ps.reduce((s, p) => s + num(p.qty), 0);
  const cost = ps.reduce((s, p) => s + num(p.buyPrice) * num(p.qty), 0);
  const retail = ps.reduce((s, p) => s + num(p.sellPrice) * num(p.qty), 0);
  pdfText(doc.setFont('helvetica', 'bold').setFontSize(9), `Total SKUs: ${ps.length}    Total Units: ${qty(units)}    Stock at cost: ${inr(cost)}    Stock at retail: ${inr(retail)}`, left, y);
  y += 6;
  const low = ps.filter((p) => num(p.qty) <= minimum(p));
  if (low.length) {
    doc.setTextColor(185, 28, 28).text(`Low stock: ${low.length} item${low.length > 1 ? 's' : ''} at or below their minimum`, left, y);
    doc.setTextColor(0, 0, 0);
    y += 6;
  }

  const header = () => {
    doc.setFillColor(30, 41, 59).rect(left, y - 4, width - left - right, 6, 'F');
    doc.setTextColor(255, 255, 255).setFont('helvetica', 'bold').setFontSize(7);
    let x = left;
    for (const [t, w, align] of COLS) {
      doc.text(t, align === 'right' ? x + w - 1 : x + 1, y, { align });
      x += w;
    }
    doc.setTextColor(0, 0, 0).setFont('helvetica', 'normal');
    y += 6;
  };
  header();
  if (ps.length === 0) doc.text('No products', left + 1, y);
  ps.forEach((p, i) => {
    if (y > height - bottom - 2) {
      doc.addPage();
      y = top + 6;
      header();
    }
    const isLow = num(p.qty) <= minimum(p);
    const cells = [String(i + 1), plain(p.name), plain(p.category || 'General'), plain(p.hsn), plain(p.vendor), qty(num(p.qty)), plain(p.unit || 'pcs'), inr(num(p.buyPrice)), inr(num(p.sellPrice))];
    if (isLow) doc.setTextColor(185, 28, 28);
    let x = left;
    COLS.forEach(([, w, align], c) => {
      pdfText(doc, pdfFit(doc, cells[c], w - 2), align === 'right' ? x + w - 1 : x + 1, y, { align });
      x += w;
    });
    doc.setTextColor(0, 0, 0).setDrawColor(226, 232, 240).line(left, y + 1.5, width - right, y + 1.5);
    y += 5;
  });
  const pages = doc.getNumberOfPages();
  for (let n = 1; n <= pages; n++) {
    doc.setPage(n).setFontSize(7).text(`Page ${n} of ${pages}`, width - right, height - 5, { align: 'right' });
  }
  return doc.output('arraybuffer');
}

// Exports: bills to buyers outside India, with or without payment of IGST. They are neither B2B
// nor B2C supplies and would misstate both if filed there.
import { lower, text, type Row } from '../../records';
import { returnDate } from '../returnDate';
import { perRateGroup } from '../section';

export const EXP_COLUMNS = ['Export Type', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Port Code', 'Shipping Bill Number',
  'Shipping Bill Date', 'Rate', 'Taxable Value', 'Cess Amount'] as const;

export function isExportInvoice(inv: Row): boolean {
  if (inv.isExport || inv.exportType) return true;
  const supply = lower(inv.supplyCategory ?? inv.exportSupply);
  return supply === 'export' || lower(inv.customerState) === 'other countries';
}

/** WPAY when IGST was charged, WOPAY under a bond or LUT. */
export function exportType(inv: Row, igst: number): string {
  const t = text(inv.exportType).toUpperCase();
  return t === 'WPAY' || t === 'WOPAY' ? t : igst > 0 ? 'WPAY' : 'WOPAY';
}

export const exp = perRateGroup('EXP', EXP_COLUMNS, (d) => d.kind === 'exp', (d, g) => ({
  'Export Type': exportType(d.invoice, d.gst.igst), 'Invoice Number': d.number, 'Invoice date': d.date, 'Invoice Value': d.value,
  'Port Code': text(d.invoice.portCode), 'Shipping Bill Number': text(d.invoice.shippingBillNo ?? d.invoice.shippingBillNumber),
  'Shipping Bill Date': d.invoice.shippingBillDate ? returnDate(d.invoice.shippingBillDate) : '', Rate: g.rate,
  'Taxable Value': g.taxable, 'Cess Amount': 0,
}));

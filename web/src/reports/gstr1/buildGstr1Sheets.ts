// The month's sales as the GSTR-1 offline tool's tabs.
import type { ProductLookup, SellerSettings } from '../gstBreakdown';
import { isGstReportableInvoice } from '../gstBreakdown';
import { invoicesById } from '../gstSummary';
import type { Row } from '../records';
import type { SheetTable } from '../../core/files/workbook';
import { toGstr1Document } from './document';
import { createGstr1Sections, SUMMARY_SHEET } from './registry';
import type { SheetRow } from './section';

export type Gstr1Sheets = Record<string, SheetRow[]>;

export const SUMMARY_NOTE = 'Import each sheet into the matching tab of the GST Returns Offline Tool (or copy columns as per current template). B2CS on portal is usually aggregated — use B2CS_aggregated when filing.';

/**
 * `originals` are the bills notes may point to (earlier months included); the month's own bills
 * are used when none are given.
 */
export function buildGstr1Tables(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, originals?: readonly Row[]): SheetTable[] {
  const sections = createGstr1Sections();
  const byId = invoicesById(originals ?? invoices);
  for (const inv of invoices) {
    for (const s of sections) s.see?.(inv);
    if (!isGstReportableInvoice(inv)) continue;
    const doc = toGstr1Document(inv, seller, products, byId);
    if (!doc) continue;
    for (const s of sections) s.add(doc);
  }
  const tables: SheetTable[] = sections.map((s) => ({ name: s.sheet, columns: s.columns, emptyColumns: s.emptyColumns, rows: s.rows() }));
  const count = (name: string) => tables.find((t) => t.name === name)!.rows.length;
  const summary: SheetRow[] = [
    { Field: 'Seller GSTIN', Value: String(seller?.gstin ?? '') },
    { Field: 'Seller State', Value: String(seller?.state ?? '') },
    { Field: 'GST enabled (billing)', Value: seller?.isGSTEnabled ? 'Yes' : 'No' },
    { Field: 'B2B line rows', Value: count('B2B') },
    { Field: 'Invoices needing GSTIN correction', Value: count('Needs_review') },
    { Field: 'B2CL line rows', Value: count('B2CL') },
    { Field: 'B2CS aggregated rows', Value: count('B2CS_aggregated') },
    { Field: 'B2CS invoice-detail rows', Value: count('B2CS_invoice_detail') },
    { Field: 'CDNR rows', Value: count('CDNR') },
    { Field: 'CDNUR rows', Value: count('CDNUR') },
    { Field: 'Export rows', Value: count('EXP') },
    { Field: 'HSN summary rows', Value: count('HSN_outward') },
    { Field: 'Document series', Value: count('Docs_issued') },
    { Field: 'Note', Value: SUMMARY_NOTE },
  ];
  return [{ name: SUMMARY_SHEET, columns: ['Field', 'Value'], rows: summary }, ...tables];
}

export function buildGstr1Sheets(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, originals?: readonly Row[]): Gstr1Sheets {
  const out: Gstr1Sheets = {};
  for (const t of buildGstr1Tables(invoices, seller, products, originals)) out[t.name] = t.rows as SheetRow[];
  return out;
}

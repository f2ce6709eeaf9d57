// One bill as the return sees it: its breakdown, where it is classified, and its lines grouped by
// rate. Every section reads these, so a bill is classified once and rounded once.
import { computeInvoiceGst, inheritSupplyType, type InvoiceGstBreakdown, type ProductLookup, type SellerSettings } from '../gstBreakdown';
import { getStateCodeByName, getStateFromGstin, getStateFromPincode, GST_STATE_CODES } from '../gstState';
import { roundMoney } from '../money';
import { getGstRecipientType } from '../recipient';
import { firstOf, text, type Row } from '../records';
import { isExportInvoice } from './sections/exp';
import { returnDate } from './returnDate';
import type { Gstr1Document, Gstr1Kind, RateGroup } from './documentModel';

export { returnDate };
export type { Gstr1Document, Gstr1Kind, RateGroup };

export function customerGstinOf(inv: Row): string {
  return text(firstOf(inv, 'customerGstin', 'customer_gstin', 'customerGst')).trim().toUpperCase();
}

/** The place of supply as the offline tool's lists write it ("29-Karnataka"). */
export function placeOfSupply(inv: Row, seller?: SellerSettings | null): string {
  const state = getStateFromGstin(customerGstinOf(inv))?.state
    || text(inv.customerState).trim()
    || (text(inv.customerPincode).replace(/\D/g, '').length >= 6 ? getStateFromPincode(text(inv.customerPincode).trim()) : null)
    || text(seller?.state).trim();
  const code = getStateCodeByName(state) ?? getStateCodeByName(seller?.state);
  return code ? `${code}-${GST_STATE_CODES[code]}` : '';
}

/** B2CL starts above ₹1 lakh from August 2024, above ₹2.5 lakh before. */
export function b2clLimit(date: unknown): number {
  return text(date).slice(0, 7) >= '2024-08' ? 100000 : 250000;
}

function groupByRate(gst: InvoiceGstBreakdown, positive: boolean): RateGroup[] {
  const groups = new Map<number, RateGroup>();
  for (const l of gst.lines) {
    let g = groups.get(l.gstRate);
    if (!g) groups.set(l.gstRate, (g = { rate: l.gstRate, taxable: 0, tax: 0, cgst: 0, sgst: 0, igst: 0 }));
    g.taxable = roundMoney(g.taxable + l.taxable);
    g.tax = roundMoney(g.tax + l.tax);
    g.cgst = roundMoney(g.cgst + l.cgst);
    g.sgst = roundMoney(g.sgst + l.sgst);
    g.igst = roundMoney(g.igst + l.igst);
  }
  const out = [...groups.values()];
  if (positive) for (const g of out) for (const k of ['taxable', 'tax', 'cgst', 'sgst', 'igst'] as const) g[k] = Math.abs(g[k]);
  return out;
}

export function toGstr1Document(invoice: Row, seller: SellerSettings | null | undefined, products: ProductLookup, originals: Map<string, Row>): Gstr1Document | null {
  const note = invoice.type === 'credit_note';
  const gst = computeInvoiceGst(note ? inheritSupplyType(invoice, originals) : invoice, seller, products);
  if (!gst.gstEnabled) return null;
  const recipient = getGstRecipientType({ customerGstin: customerGstinOf(invoice) });
  const grand = gst.total;
  let kind: Gstr1Kind;
  if (recipient === 'Needs review') kind = 'review';
  else if (note) kind = recipient === 'B2B' ? 'cdnr' : 'cdnur';
  else if (isExportInvoice(invoice)) kind = 'exp';
  else if (recipient === 'B2B') kind = 'b2b';
  else kind = gst.inter && Math.abs(grand) > b2clLimit(invoice.date) ? 'b2cl' : 'b2cs';
  return {
    invoice, gst, kind, note, effect: note ? -1 : 1,
    number: text(firstOf(invoice, 'invoiceNumber', 'invoiceNo')),
    date: returnDate(invoice.date),
    value: note ? Math.abs(grand) : grand,
    gstin: customerGstinOf(invoice),
    receiverName: text(firstOf(invoice, 'customerName', 'customer_name')),
    placeOfSupply: placeOfSupply(invoice, seller),
    // A note's rows carry one sign, as the return wants, however it was stored: the note type says it reduces the month.
    groups: groupByRate(gst, note),
  };
}

// One bill as the return sees it: its breakdown, where it is filed, and its lines grouped by rate.
// Every section reads these, so a bill is classified once and rounded once; GSTR-3B reads the same
// documents, so both returns file a bill alike.
import { computeInvoiceGst, getOriginalInvoiceId, inheritSupplyType, isCreditNoteOrReturn, type InvoiceGstBreakdown, type ProductLookup, type SellerSettings } from '../gstBreakdown';
import { num, roundMoney } from '../money';
import { getCustomerGstin, gstinProblem } from '../recipient';
import { firstOf, grandTotalOf, text, type Row } from '../records';
import { exportPaysTax, isDeemedExport, isExportInvoice, isSezInvoice, placeOfSupplyCode } from '../supplyKind';
import { returnDate } from './returnDate';
import { placeOfSupplyLabel, type InvoiceType, type UrType } from './template';
import type { Gstr1Document, Gstr1Kind, RateGroup } from './documentModel';

export { returnDate };
export type { Gstr1Document, Gstr1Kind, RateGroup };

export const REVIEW_REASONS = {
  format: 'GSTIN is not in the 15-character GSTIN format: correct it before filing',
  check: 'GSTIN check character is wrong: correct it before filing',
} as const;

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

function invoiceTypeOf(inv: Row, paid: boolean): InvoiceType {
  if (isSezInvoice(inv)) return paid ? 'SEZ supplies with payment' : 'SEZ supplies without payment';
  if (isDeemedExport(inv)) return 'Deemed Exp';
  return 'Regular B2B';
}

const isInter = (inv: Row) => (inv.gstSupplyType ?? inv.type) === 'inter';

/**
 * A note to an unregistered buyer follows the bill it reverses: an export's or a large inter-state
 * bill's note is filed in CDNUR, any other is netted into B2CS. Without the bill at hand the note
 * tells: an export note, or an inter-state note itself above the B2CL limit.
 */
function unregisteredNote(note: Row, gst: InvoiceGstBreakdown, original: Row | undefined, exported: boolean, paid: boolean): { kind: Gstr1Kind; urType: UrType | '' } {
  if (exported) return { kind: 'cdnur', urType: paid ? 'EXPWP' : 'EXPWOP' };
  const large = original
    ? isInter(original) && Math.abs(num(grandTotalOf(original))) > b2clLimit(original.date)
    : gst.inter && Math.abs(gst.total) > b2clLimit(note.date);
  return large ? { kind: 'cdnur', urType: 'B2CL' } : { kind: 'b2cs', urType: '' };
}

export function toGstr1Document(invoice: Row, seller: SellerSettings | null | undefined, products: ProductLookup, originals: Map<string, Row>): Gstr1Document | null {
  const note = isCreditNoteOrReturn(invoice);
  const gst = computeInvoiceGst(note ? inheritSupplyType(invoice, originals) : invoice, seller, products);
  if (!gst.gstEnabled) return null;
  const gstin = getCustomerGstin(invoice);
  const problem = gstin ? gstinProblem(gstin) : '';
  const original = note ? originals.get(getOriginalInvoiceId(invoice)) : undefined;
  const ref = original ?? invoice;
  const marked = isExportInvoice(ref);
  const sez = isSezInvoice(ref);
  const exported = !gstin && marked;
  // Whether an export or SEZ supply paid IGST is the bill's to say; a note follows the bill it reverses.
  const paid = exportPaysTax(ref, original && (exported || sez) ? computeInvoiceGst(original, seller, products).tax : gst.tax);
  let kind: Gstr1Kind;
  let urType: UrType | '' = '';
  if (problem) kind = 'review';
  else if (note && gstin) kind = 'cdnr';
  else if (note) ({ kind, urType } = unregisteredNote(invoice, gst, original, exported, paid));
  // A registered buyer marked as an export is an SEZ unit or a deemed export: B2B.
  else if (gstin) kind = 'b2b';
  else if (exported) kind = 'exp';
  else kind = gst.inter && Math.abs(gst.total) > b2clLimit(invoice.date) ? 'b2cl' : 'b2cs';
  const stateCode = placeOfSupplyCode(invoice, seller, gstin);
  return {
    invoice, gst, kind, note,
    zeroRated: exported || (!!gstin && (sez || marked)),
    invoiceType: invoiceTypeOf(ref, paid),
    urType,
    exportPaid: paid,
    number: text(firstOf(invoice, 'invoiceNumber', 'invoiceNo')),
    date: returnDate(invoice.date),
    value: note ? Math.abs(gst.total) : gst.total,
    gstin,
    receiverName: text(firstOf(invoice, 'customerName', 'customer_name')),
    stateCode,
    placeOfSupply: placeOfSupplyLabel(stateCode),
    // A note's rows carry one sign, as the return wants: the note type says it reduces the month.
    groups: groupByRate(gst, note),
    reviewReason: problem ? REVIEW_REASONS[problem] : '',
  };
}

/** A 0 % rate group of a supply that is not zero-rated: filed as nil-rated, not as a taxable row. */
export function isNilGroup(d: Gstr1Document, g: RateGroup): boolean {
  return g.rate === 0 && !d.zeroRated;
}

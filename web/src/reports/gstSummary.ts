// Month figures for the GST returns: outward tax (3.1), input tax credit (4) and the summary rows
// by recipient, HSN and rate.
import { computeInvoiceGst, computeLineGst, inheritSupplyType, isCreditNoteOrReturn, isGstReportableInvoice, splitGstByHead, type ProductLookup, type SellerSettings } from './gstBreakdown';
import { toGstr1Document } from './gstr1/document';
import { getExpenseCaView, itcShare } from '../sales/expenseCa';
import { num, roundMoney } from './money';
import { getGstRecipientType } from './recipient';
import { invoicesById, lines, text, type Row } from './records';

/** The month's outward supplies, notes netted. */
export interface OutwardGstSummary {
  /** Every outward supply: taxable value and tax by head. */
  taxableValue: number; cgst: number; sgst: number; igst: number; taxTotal: number;
  /** Exports and supplies to SEZ units (GSTR-3B 3.1(b)). */
  zeroRated: { taxableValue: number; igst: number };
  /** The 0 % lines of all other bills (3.1(c)). */
  nilExempt: number;
  /** Taxable inter-state supplies to unregistered buyers by place of supply, two-digit code (3.2). */
  unregisteredInterState: Array<{ pos: string; taxableValue: number; igst: number }>;
}
export interface InputTaxCreditSummary { taxableValue: number; cgst: number; sgst: number; igst: number; itcTotal: number; unreviewed: number; blocked: number }

/**
 * Read through the GSTR-1 documents, so both returns file a bill alike; `all` holds the bills notes
 * may point to (earlier months included).
 */
export function summarizeOutwardGst(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, all?: readonly Row[]): OutwardGstSummary {
  const byId = invoicesById(all ?? invoices);
  let taxableValue = 0, cgst = 0, sgst = 0, igst = 0, zeroTaxable = 0, zeroIgst = 0, nil = 0;
  const unregistered = new Map<string, { pos: string; taxableValue: number; igst: number }>();
  for (const inv of invoices) {
    if (!isGstReportableInvoice(inv)) continue;
    const d = toGstr1Document(inv, seller, products, byId);
    if (!d) continue;
    // A note's breakdown is negative already: it lowers the month.
    const g = d.gst;
    taxableValue += g.taxable;
    cgst += g.cgst;
    sgst += g.sgst;
    igst += g.igst;
    const toUnregistered = (d.kind === 'b2cl' || d.kind === 'b2cs' || d.kind === 'cdnur') && g.inter && !d.zeroRated;
    for (const l of g.lines) {
      if (d.zeroRated) {
        zeroTaxable += l.taxable;
        zeroIgst += l.igst;
      } else if (l.gstRate === 0) nil += l.taxable;
      else if (toUnregistered) {
        let u = unregistered.get(d.stateCode);
        if (!u) unregistered.set(d.stateCode, (u = { pos: d.stateCode, taxableValue: 0, igst: 0 }));
        u.taxableValue += l.taxable;
        u.igst += l.igst;
      }
    }
  }
  const out = { taxableValue: roundMoney(taxableValue), cgst: roundMoney(cgst), sgst: roundMoney(sgst), igst: roundMoney(igst) };
  return {
    ...out, taxTotal: roundMoney(out.cgst + out.sgst + out.igst),
    zeroRated: { taxableValue: roundMoney(zeroTaxable), igst: roundMoney(zeroIgst) },
    nilExempt: roundMoney(nil),
    unregisteredInterState: [...unregistered.values()]
      .map((u) => ({ pos: u.pos, taxableValue: roundMoney(u.taxableValue), igst: roundMoney(u.igst) }))
      .sort((a, b) => (a.pos < b.pos ? -1 : a.pos > b.pos ? 1 : 0)),
  };
}

const SALARY_LIKE = new Set(['Salary', 'Staff Commission']);

export function summarizeInputTaxCredit(purchases: readonly Row[], expenses: readonly Row[], seller?: SellerSettings | null): InputTaxCreditSummary {
  let taxableValue = 0, cgst = 0, sgst = 0, igst = 0, unreviewed = 0, blocked = 0;
  const sellerGstin = text(seller?.gstin).trim().toUpperCase();
  for (const p of purchases) {
    if (p.type === 'payment_out') continue;
    const ca: Row = p.ca ?? {};
    const gstOn = typeof ca.gstEnabledAtSave === 'boolean'
      ? ca.gstEnabledAtSave
      : p.tax !== undefined && p.tax !== null ? num(p.tax) > 0 : seller?.isGSTEnabled === true;
    if (!gstOn) continue;
    if (ca.gstr2b?.mismatch || !ca.itcStatus || ca.itcStatus === 'unreviewed') { unreviewed += 1; continue; }
    if ((ca.itcStatus !== 'eligible' && ca.itcStatus !== 'partial') || (ca.purpose ?? 'business') !== 'business') { blocked += 1; continue; }
    const share = itcShare(ca);
    const g = text(p.gstin).trim().toUpperCase();
    const inter = g.length >= 2 && sellerGstin.length >= 2 && g.slice(0, 2) !== sellerGstin.slice(0, 2);
    for (const line of lines(p)) {
      const l = computeLineGst(line, true, true);
      taxableValue += l.taxable * share;
      const h = splitGstByHead(roundMoney(l.tax * share), inter);
      cgst += h.cgst; sgst += h.sgst; igst += h.igst;
    }
  }
  for (const e of expenses) {
    if (SALARY_LIKE.has(e.category) || e.linkedPurchaseId || e.supplierPayoutRef) continue;
    const v = getExpenseCaView(e);
    if (v.tax > 0 && v.review === 'unreviewed') unreviewed += 1;
    if (!(v.eligibleTax > 0)) continue;
    taxableValue += v.taxable;
    const h = splitGstByHead(v.eligibleTax, v.ca.supplyType === 'inter');
    cgst += h.cgst; sgst += h.sgst; igst += h.igst;
  }
  const out = { taxableValue: roundMoney(taxableValue), cgst: roundMoney(cgst), sgst: roundMoney(sgst), igst: roundMoney(igst) };
  return { ...out, itcTotal: roundMoney(out.cgst + out.sgst + out.igst), unreviewed, blocked };
}

export interface GstSummaryRow {
  type: 'B2B' | 'B2C' | 'Needs review' | 'CDNR' | 'CDNUR';
  hsn: string;
  rate: number;
  taxable: number;
  tax: number;
  total: number;
  docType: 'Invoice' | 'Credit Note';
  category: 'Goods' | 'Service';
}

export function buildGstSummaryRows(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup): GstSummaryRow[] {
  const rows = new Map<string, GstSummaryRow>();
  const byId = invoicesById(invoices);
  for (const inv of invoices) {
    if (!isGstReportableInvoice(inv)) continue;
    const ret = isCreditNoteOrReturn(inv);
    const g = computeInvoiceGst(ret ? inheritSupplyType(inv, byId) : inv, seller, products);
    if (!g.gstEnabled) continue;
    const recipient = getGstRecipientType(inv);
    const type = recipient === 'Needs review' ? recipient : ret ? (recipient === 'B2B' ? 'CDNR' : 'CDNUR') : (recipient as 'B2B' | 'B2C');
    for (const l of g.lines) {
      const key = `${type}|${l.hsn}|${l.gstRate}`;
      let row = rows.get(key);
      if (!row) {
        row = { type, hsn: l.hsn, rate: l.gstRate, taxable: 0, tax: 0, total: 0, docType: ret ? 'Credit Note' : 'Invoice', category: inv.category === 'service' ? 'Service' : 'Goods' };
        rows.set(key, row);
      }
      row.taxable += l.taxable;
      row.tax += l.tax;
      row.total += l.total;
    }
  }
  return [...rows.values()].map((r) => ({ ...r, taxable: roundMoney(r.taxable), tax: roundMoney(r.tax), total: roundMoney(r.total) }));
}

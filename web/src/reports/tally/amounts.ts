// What a bill or a supplier bill posts in Tally: taxable value, tax heads, the grand total and the
// paisa left over for the round-off ledger. Everything is positive; the voucher decides the side.
import { computeInvoiceGst, invoiceGstOn, splitGstByHead, type SellerSettings } from '../gstBreakdown';
import { getStateCodeByName, getStateFromGstin, getStateFromPincode } from '../gstState';
import { num, roundMoney } from '../money';
import { firstOf, lines, text, type Row } from '../records';

export interface TallyAmounts { taxable: number; cgst: number; sgst: number; igst: number; grand: number; drift: number; inter: boolean }

function isInterState(sellerState: unknown, otherState: unknown): boolean {
  const a = getStateCodeByName(sellerState);
  const b = getStateCodeByName(otherState);
  return !!a && !!b && a !== b;
}

function finish(taxable: number, heads: { cgst: number; sgst: number; igst: number }, grand: number, inter: boolean): TallyAmounts {
  const t = Math.abs(roundMoney(taxable));
  const cgst = Math.abs(roundMoney(heads.cgst));
  const sgst = Math.abs(roundMoney(heads.sgst));
  const igst = Math.abs(roundMoney(heads.igst));
  const g = Math.abs(roundMoney(grand));
  // Worked on the positive figures, so a note stored with negative totals balances too.
  const drift = roundMoney(g - roundMoney(t + cgst + sgst + igst));
  return { taxable: t, cgst, sgst, igst, grand: g, drift, inter };
}

export function customerStateOf(inv: Row, seller?: SellerSettings | null): string {
  const gstin = text(firstOf(inv, 'customerGstin', 'customer_gstin', 'customerGst'));
  const pin = text(inv.customerPincode).trim();
  return getStateFromGstin(gstin.trim().toUpperCase())?.state
    || text(inv.customerState).trim()
    || (/^\d{6,}$/.test(pin) ? getStateFromPincode(pin) ?? '' : '')
    || text(seller?.state);
}

/** A bill's amounts from its GST breakdown, so Tally carries the same taxable value as the return. */
export function computeTallyInvoiceAmounts(inv: Row, seller?: SellerSettings | null): TallyAmounts {
  const inter = isInterState(seller?.state, customerStateOf(inv, seller));
  const gst = computeInvoiceGst({ ...inv, gstSupplyType: inter ? 'inter' : 'intra', gstEnabledAtSave: invoiceGstOn(inv, seller) }, seller);
  const grand = num(inv.grandTotal ?? inv.total ?? gst.total);
  return finish(gst.taxable, gst, grand, inter);
}

export function supplierStateOf(supplier: Row | undefined, seller?: SellerSettings | null): string {
  return getStateFromGstin(text(supplier?.gstin).trim().toUpperCase())?.state || text(supplier?.state).trim() || text(seller?.state);
}

export function computeTallyPurchaseAmounts(p: Row, supplier: Row | undefined, seller?: SellerSettings | null): TallyAmounts {
  const inter = isInterState(seller?.state, supplierStateOf(supplier, seller));
  const items = lines(p);
  let taxable = 0;
  let tax = 0;
  const heads = { cgst: 0, sgst: 0, igst: 0 };
  if (items.length > 0) {
    for (const line of items) {
      const qty = Math.abs(num(line.qty)) || 1;
      const rate = num(firstOf(line, 'buyPrice', 'cost', 'rate', 'price'));
      const gstRate = num(firstOf(line, 'gstRate', 'gst'));
      let lt: number;
      let lx: number;
      if (line.isTaxInclusive && gstRate > 0) {
        const net = (rate * 100) / (100 + gstRate);
        lt = roundMoney(net * qty);
        lx = roundMoney((rate - net) * qty);
      } else {
        lt = roundMoney(rate * qty);
        lx = roundMoney((lt * gstRate) / 100);
      }
      taxable = roundMoney(taxable + Math.abs(lt));
      tax = roundMoney(tax + Math.abs(lx));
      const h = splitGstByHead(Math.abs(lx), inter);
      heads.cgst = roundMoney(heads.cgst + h.cgst);
      heads.sgst = roundMoney(heads.sgst + h.sgst);
      heads.igst = roundMoney(heads.igst + h.igst);
    }
  } else {
    const storedTax = roundMoney(firstOf(p, 'totalTax', 'taxAmount', 'taxTotal'));
    taxable = Math.abs(roundMoney(p.amount) - storedTax);
    tax = Math.abs(storedTax);
    Object.assign(heads, splitGstByHead(tax, inter));
  }
  const grand = p.amount !== undefined && p.amount !== null && p.amount !== '' ? num(p.amount) : taxable + tax;
  return finish(taxable, heads, grand, inter);
}

// The GST figures of one saved invoice: per line and in total, split by head. Every tax file and
// report reads a bill through this, so the stored totals win over recomputed line values.
import { isNum, num, roundMoney } from './money';
import { firstOf, grandTotalOf, isDeleted, lines, lower, text, type Row } from './records';

export interface GstHeads { cgst: number; sgst: number; igst: number }

export interface GstLine extends GstHeads {
  item: Row;
  itemName: string;
  hsn: string;
  qty: number;
  rate: number;
  gstRate: number;
  taxable: number;
  tax: number;
  total: number;
}

export interface InvoiceGstBreakdown extends GstHeads {
  lines: GstLine[];
  taxable: number;
  tax: number;
  inter: boolean;
  gstEnabled: boolean;
  total: number;
}

export interface SellerSettings {
  isGSTEnabled?: boolean;
  gstin?: string;
  state?: string;
  name?: string;
  [key: string]: unknown;
}

export type ProductLookup = Map<string, Row> | Record<string, Row> | null | undefined;

export function splitGstByHead(tax: unknown, inter: boolean): GstHeads {
  const t = roundMoney(tax);
  if (inter) return { cgst: 0, sgst: 0, igst: t };
  const cgst = roundMoney(t / 2);
  return { cgst, sgst: roundMoney(t - cgst), igst: 0 };
}

const NOT_SALES = ['estimate', 'quotation', 'proforma'];

export function isGstReportableInvoice(inv: Row | null | undefined): boolean {
  if (!inv) return false;
  if (lower(inv.documentStatus ?? inv.document_status) === 'draft') return false;
  if (isDeleted(inv)) return false;
  if (['cancelled', 'canceled', 'draft', 'void'].includes(lower(inv.status))) return false;
  // A quotation or estimate may say so by its document type or by the billing mode it was made in.
  const kind = `${lower(inv.docType)} ${lower(inv.billingMode)}`;
  return !NOT_SALES.some((w) => kind.includes(w));
}

export function getOriginalInvoiceId(inv: Row): string {
  return text(firstOf(inv, 'originalInvoiceId', 'original_invoice_id', 'linkedInvoiceId', 'linked_invoice_id'));
}

export function isCreditNoteOrReturn(inv: Row): boolean {
  if (inv.type === 'credit_note') return true;
  const grand = num(grandTotalOf(inv));
  if (!(grand < 0)) return false;
  const pointsBack = getOriginalInvoiceId(inv) !== '' || !!firstOf(inv, 'returnCondition', 'return_condition');
  if (!pointsBack) return false;
  return !lines(inv).some((l) => num(l.qty) < 0);
}

function supplyOf(inv: Row | undefined): string | undefined {
  if (!inv) return undefined;
  if (inv.gstSupplyType) return String(inv.gstSupplyType);
  if (inv.type === 'inter' || inv.type === 'intra') return inv.type;
  return undefined;
}

/** A return takes the supply type of the bill it reverses; the record itself is left as it is. */
export function inheritSupplyType(inv: Row, byId: Map<string, Row> | Record<string, Row>): Row {
  if (supplyOf(inv)) return inv;
  const id = getOriginalInvoiceId(inv);
  if (!id) return inv;
  const original = byId instanceof Map ? byId.get(id) : byId[id];
  const supply = supplyOf(original);
  return supply ? { ...inv, gstSupplyType: supply } : inv;
}

export function computeLineGst(line: Row, gstOn = true, useBuyRate = false): { taxable: number; tax: number; gstRate: number; total: number } {
  const qty = num(line.qty);
  const rate = useBuyRate ? num(line.buyRate ?? line.rate) : num(line.rate);
  const gstRate = gstOn ? num(line.gstRate ?? line.taxRate) : 0;
  const amount = roundMoney(qty * rate);
  if (!gstOn || gstRate === 0) return { taxable: amount, tax: 0, gstRate, total: amount };
  if (line.isTaxInclusive) {
    const taxable = roundMoney((amount * 100) / (100 + gstRate));
    return { taxable, tax: roundMoney(amount - taxable), gstRate, total: amount };
  }
  const tax = roundMoney((amount * gstRate) / 100);
  return { taxable: amount, tax, gstRate, total: roundMoney(amount + tax) };
}

/** Moves the paisa difference between `target` and the lines' sum onto the lines, by weight. */
export function distributeRoundingDifference<T extends Row>(rows: T[], field: keyof T & string, target: number): void {
  if (rows.length === 0) return;
  const current = roundMoney(rows.reduce((s, r) => s + num(r[field]), 0));
  const diff = roundMoney(target - current);
  if (diff === 0) return;
  const base = rows.reduce((s, r) => s + Math.abs(num(r[field])), 0);
  let given = 0;
  rows.forEach((r, i) => {
    const share = i === rows.length - 1
      ? roundMoney(diff - given)
      : roundMoney(base === 0 ? diff / rows.length : (diff * Math.abs(num(r[field]))) / base);
    given = roundMoney(given + share);
    (r as Row)[field] = roundMoney(num(r[field]) + share);
  });
}

function productOf(products: ProductLookup, id: unknown): Row | undefined {
  if (!products || id === undefined || id === null) return undefined;
  return products instanceof Map ? products.get(String(id)) : products[String(id)];
}

export function lineHsn(line: Row, products?: ProductLookup): string {
  const own = firstOf(line, 'hsn', 'hsnCode', 'hsn_code');
  const p = own === undefined ? productOf(products, line.productId) : undefined;
  const code = text(own ?? firstOf(p, 'hsn', 'hsnCode')).trim();
  return code || 'MISSING';
}

export function lineName(line: Row): string {
  return text(firstOf(line, 'description', 'name', 'productName'));
}

/** Whether GST applied when the bill was saved; today's switch only decides for bills that never said. */
export function invoiceGstOn(inv: Row, seller?: SellerSettings | null): boolean {
  if (typeof inv.gstEnabledAtSave === 'boolean') return inv.gstEnabledAtSave;
  const storedTax = firstOf(inv, 'totalTax', 'taxTotal', 'tax_total', 'taxAmount');
  if (isNum(storedTax)) {
    if (storedTax !== 0) return true;
    if (lines(inv).some((l) => num(l.gstRate ?? l.taxRate) > 0)) return false;
  }
  return seller?.isGSTEnabled === true;
}

/**
 * A credit note or return comes out negative throughout (lines, heads and totals), whatever signs
 * its lines and stored totals were saved with: it is worked on the absolute values and turned over
 * once at the end, so a ₹1,000 + 18 % note is −1,000 / −180 / −1,180.
 */
export function computeInvoiceGst(inv: Row, seller?: SellerSettings | null, products?: ProductLookup): InvoiceGstBreakdown {
  const note = isCreditNoteOrReturn(inv);
  const size = (v: unknown): unknown => (note && isNum(v) ? Math.abs(v) : v);
  const storedTax = size(firstOf(inv, 'totalTax', 'taxTotal', 'tax_total', 'taxAmount'));
  const storedTaxable = size(firstOf(inv, 'taxableAmount', 'taxable_amount'));
  const grand = size(grandTotalOf(inv));
  const items = lines(inv);
  const gstOn = invoiceGstOn(inv, seller);
  const inter = (inv.gstSupplyType ?? inv.type) === 'inter';

  const out: GstLine[] = items.map((item) => {
    const g = computeLineGst(item, gstOn);
    const taxable = note ? Math.abs(g.taxable) : g.taxable;
    const tax = note ? Math.abs(g.tax) : g.tax;
    return {
      item, itemName: lineName(item), hsn: lineHsn(item, products), qty: note ? Math.abs(num(item.qty)) : num(item.qty), rate: num(item.rate),
      gstRate: g.gstRate, taxable, tax, total: roundMoney(taxable + tax), cgst: 0, sgst: 0, igst: 0,
    };
  });

  if (out.length > 0) {
    if (isNum(storedTaxable)) distributeRoundingDifference(out, 'taxable', storedTaxable);
    if (isNum(storedTax)) distributeRoundingDifference(out, 'tax', gstOn ? storedTax : 0);
  } else if (isNum(storedTaxable) || isNum(storedTax) || isNum(grand)) {
    const taxable = isNum(storedTaxable) ? roundMoney(storedTaxable) : roundMoney(num(grand) - num(storedTax));
    const tax = gstOn ? roundMoney(storedTax) : 0;
    out.push({
      item: {}, itemName: 'Invoice total (no lines)', hsn: 'MISSING', qty: 0, rate: 0,
      gstRate: taxable === 0 ? 0 : roundMoney((tax / taxable) * 100),
      taxable, tax, total: roundMoney(taxable + tax), cgst: 0, sgst: 0, igst: 0,
    });
  }

  let taxable = 0;
  let tax = 0;
  for (const l of out) {
    l.total = roundMoney(l.taxable + l.tax);
    Object.assign(l, splitGstByHead(l.tax, inter));
    taxable += l.taxable;
    tax += l.tax;
  }
  taxable = roundMoney(taxable);
  tax = roundMoney(tax);
  const heads = splitGstByHead(tax, inter);
  if (!inter && items.length > 0) {
    distributeRoundingDifference(out, 'cgst', heads.cgst);
    for (const l of out) l.sgst = roundMoney(l.tax - l.cgst);
  }
  const total = isNum(grand) ? roundMoney(grand) : roundMoney(taxable + tax);
  if (!note) return { lines: out, taxable, tax, ...heads, inter, gstEnabled: gstOn, total };
  const neg = (v: number) => (v === 0 ? 0 : -v);
  for (const l of out) {
    l.qty = neg(l.qty);
    for (const k of ['taxable', 'tax', 'total', 'cgst', 'sgst', 'igst'] as const) l[k] = neg(l[k]);
  }
  return {
    lines: out, taxable: neg(taxable), tax: neg(tax), cgst: neg(heads.cgst), sgst: neg(heads.sgst), igst: neg(heads.igst),
    inter, gstEnabled: gstOn, total: neg(total),
  };
}

export type PriceTaxLabel = 'Incl. GST' | 'Excl. GST' | '—';

export function getPriceTaxLabel(line: Row, gstOn = true): PriceTaxLabel {
  if (!gstOn || !(num(line.gstRate ?? line.taxRate) > 0)) return '—';
  return line.isTaxInclusive ? 'Incl. GST' : 'Excl. GST';
}

export function getInvoicePriceTaxLabel(rows: Row[], gstOn: boolean): PriceTaxLabel | 'Mixed' {
  const set = new Set(rows.map((l) => getPriceTaxLabel(l, gstOn)).filter((l) => l !== '—'));
  if (set.size === 0) return '—';
  return set.size === 1 ? [...set][0] : 'Mixed';
}

// The lines of a purchase bill as saved, and its totals. Each line is rounded once; the bill, the
// expense that pays it and the supplier's balance all add the same rounded line totals, so they agree
// to the paisa. Pure.
import { roundMoney } from '../sales/money';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export const PURCHASE_UNITS = ['pcs', 'kg', 'gram', 'litre', 'ml', 'packet', 'box', 'dozen', 'meter', 'set', 'pair', 'bag'] as const;

export interface EditorLine {
  description: string; qty: string | number; unit?: string; rate: string | number; hsn?: string; gstRate?: string | number;
  shadeCode?: string; size?: string; colour?: string; productId?: string | null; lineId?: string; stockImportedQty?: number;
  stockAdded?: boolean; stockAddedAt?: string | null;
}

export function purchaseItemOf(l: EditorLine, gst: boolean): Obj {
  const qty = num(l.qty);
  const rate = Math.max(0, num(l.rate));
  const gstRate = gst ? Math.max(0, num(l.gstRate)) : 0;
  const taxable = roundMoney(qty * rate);
  const tax = roundMoney((taxable * gstRate) / 100);
  const out: Obj = {
    name: text(l.description), qty, unit: text(l.unit) || 'pcs', buyRate: rate, hsn: text(l.hsn), gstRate, taxable, tax, total: roundMoney(taxable + tax),
    productId: l.productId ?? null,
  };
  for (const f of ['shadeCode', 'size', 'colour'] as const) if (text(l[f])) out[f] = text(l[f]);
  if (l.lineId) out.lineId = l.lineId;
  if (l.stockImportedQty !== undefined) out.stockImportedQty = l.stockImportedQty;
  return out;
}

/** Lines with a description and a quantity above 0 become the bill's items. */
export function purchaseItems(lines: readonly EditorLine[], gst: boolean): Obj[] {
  return lines.filter((l) => text(l.description) && num(l.qty) > 0).map((l) => purchaseItemOf(l, gst));
}

export interface BillTotals { taxable: number; tax: number; total: number }

export function billTotals(items: readonly Obj[]): BillTotals {
  return {
    taxable: roundMoney(items.reduce((s, i) => s + num(i.taxable), 0)),
    tax: roundMoney(items.reduce((s, i) => s + num(i.tax), 0)),
    total: roundMoney(items.reduce((s, i) => s + num(i.total), 0)),
  };
}

/** The paid value of the ticked lines: their saved totals, added once. */
export function paidValue(items: readonly Obj[], ticked: ReadonlySet<string>): number {
  return roundMoney(items.filter((i) => ticked.has(text(i.name).toLowerCase())).reduce((s, i) => s + num(i.total), 0));
}

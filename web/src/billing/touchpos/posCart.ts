// The touch screen's cart: adding a tile, the + and − buttons, and their stock guards. Lines are
// built by the billing screen's cart rules; the touch screen matches lines by product and counts
// stock in pack steps. Pure.
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { num } from '../../sales/money';
import { addProductToCart, baseQtyFor, hasBulkUnit, setLineUnit, type PriceList, type Toast } from '../cartRules';
import { applyHsnPriceTier, resolveHsnGstRate, suggestHsnCode } from '../../products/hsnSuggestions';
import { posPrice, type PosMode } from './posCatalogue';

const LOW_STOCK = 5;
const BULK_LISTS = new Set(['bulk_retail', 'bulk_wholesale']);

export interface PosAddOptions {
  mode: PosMode;
  priceList: PriceList;
  bulkUnitsOn: boolean;
  returnMode?: boolean;
  reservationNote?: string | null;
  replacementPending?: boolean;
  returnFields?: Partial<InvoiceItem>;
}

export interface PosChange {
  items: InvoiceItem[];
  toasts: Toast[];
  changed: boolean;
  replacementUsed: boolean;
}

const unchanged = (cart: readonly InvoiceItem[], toasts: Toast[]): PosChange => ({ items: cart.slice(), toasts, changed: false, replacementUsed: false });

function warrantyFor(p: Partial<ProductRecord>): string {
  if (p.type === 'service' || p.type === 'spare') return 'No Warranty';
  return String(p.warranty ?? '') || 'No Warranty';
}

function sameLine(l: InvoiceItem, product: ProductRecord, sign: number, rf: Partial<InvoiceItem> | undefined): boolean {
  if (l.locked || l.fromDailyBill || l.productId !== product.id || Math.sign(num(l.qty)) !== sign) return false;
  if (sign > 0) return true;
  return l.originalInvoiceId === rf?.originalInvoiceId && l.originalItemId === rf?.originalItemId && (l.returnCondition ?? null) === (rf?.returnCondition ?? null);
}

export function posAddProduct(cart: readonly InvoiceItem[], product: ProductRecord, o: PosAddOptions): PosChange {
  const returnMode = !!o.returnMode;
  const stock = num(product.qty);
  const toasts: Toast[] = [];
  const step = hasBulkUnit(product) && product.bulkUnit ? num(product.conversionRate) : 1;
  if (!returnMode) {
    if (stock < step || stock <= 0) return unchanged(cart, [{ message: 'No Stock! Please Add Stock', kind: 'error', key: 'posNoStock' }]);
    const min = num(product.minStock) || LOW_STOCK;
    if (stock > 0 && stock <= min) toasts.push({ message: `Low Stock Alert: Only ${stock} left! (min: ${min})`, kind: 'warning', key: 'posLowStock', vars: { n: stock, min } });
    if (o.reservationNote) toasts.push({ message: `⚠ ${o.reservationNote}`, kind: 'warning' });
  }
  const sign = returnMode ? -1 : 1;
  const markReplacement = !!o.replacementPending && !returnMode;
  const idx = cart.findIndex((l) => sameLine(l, product, sign, o.returnFields));
  if (idx >= 0) {
    const line = cart[idx];
    const nextQty = num(line.qty) + sign;
    const nextBase = baseQtyFor(line, nextQty);
    if (!returnMode && Math.abs(nextBase) > stock) return unchanged(cart, [...toasts, { message: 'Insufficient Stock Limit Reached!', kind: 'error', key: 'posLimitReached' }]);
    if (returnMode && Math.abs(nextQty) > (num(line.availableForReturn) || 1)) {
      return unchanged(cart, [{ message: 'No more units available to return from this sale.', kind: 'error', key: 'posNoMoreReturn' }]);
    }
    const items = cart.slice();
    items[idx] = { ...line, qty: nextQty, amount: num(line.rate) * nextQty, trueDeductQty: nextBase, ...(markReplacement ? { isExchangeReplacementLine: true } : {}) };
    return { items, toasts, changed: true, replacementUsed: markReplacement };
  }
  const bulkList = o.bulkUnitsOn && BULK_LISTS.has(String(o.priceList)) && hasBulkUnit(product);
  const built = addProductToCart([], { ...product, qty: Math.max(stock, 1) }, {
    priceList: o.bulkUnitsOn ? o.priceList : '', billKind: o.mode, returnMode, returnFields: o.returnFields,
  }).items[0];
  const rate = returnMode ? num(product.sellPrice) : posPrice(product, o.priceList, o.bulkUnitsOn);
  const conv = num(product.conversionRate) || 1;
  const line: InvoiceItem = {
    ...built,
    productId: product.id,
    rate,
    qty: sign,
    amount: rate * sign,
    maxStock: stock,
    warranty: warrantyFor(product),
    customWarranty: '',
    type: String(product.type || 'product'),
    locked: false,
    trueDeductQty: sign * (bulkList ? conv : 1),
    ...(returnMode ? { availableForReturn: num(o.returnFields?.availableForReturn) || 1 } : {}),
    ...(o.returnFields ?? {}),
    ...(markReplacement ? { isExchangeReplacementLine: true } : {}),
  };
  return { items: [...cart, line], toasts, changed: true, replacementUsed: markReplacement };
}

/** The + and − buttons: never below 1 (or above −1 for a return), never past the stock. */
export function stepLine(line: InvoiceItem, delta: 1 | -1, stock: number | null): { line: InvoiceItem; toast?: Toast } {
  if (line.locked || line.fromDailyBill) return { line, toast: { message: 'Cannot modify saved daily bill items', kind: 'error', key: 'posDailyLocked' } };
  const q = num(line.qty);
  const next = q + delta;
  if (q > 0 && next < 1) return { line };
  if (q < 0) {
    if (next > -1) return { line };
    if (Math.abs(next) > (num(line.availableForReturn) || 1)) return { line, toast: { message: 'No more units available to return from this sale.', kind: 'error', key: 'posNoMoreReturn' } };
  }
  const base = baseQtyFor(line, next);
  if (q > 0 && line.type !== 'service' && stock !== null && base > stock) return { line, toast: { message: 'Insufficient Stock!', kind: 'error', key: 'posInsufficient' } };
  return { line: { ...line, qty: next, amount: num(line.rate) * next, trueDeductQty: base } };
}

export function removeLine(cart: readonly InvoiceItem[], id: string): { items: InvoiceItem[]; toast?: Toast } {
  const line = cart.find((l) => l.id === id);
  if (line && (line.locked || line.fromDailyBill)) return { items: cart.slice(), toast: { message: 'Cannot remove saved daily bill items', kind: 'error', key: 'posDailyRemove' } };
  return { items: cart.filter((l) => l.id !== id) };
}

/** The cart after a company change: returns and lines of an earlier bill belong to the old company. */
export function dropForeignLines(cart: readonly InvoiceItem[]): InvoiceItem[] {
  return cart.filter((l) => num(l.qty) >= 0 && !l.originalInvoiceId && !l.fromDailyBill);
}

/** Base and bulk unit: rate by the price list, stock counted in base units. */
export function posSwitchUnit(line: InvoiceItem, unit: string, list: PriceList, stock: number | null): { line: InvoiceItem; toast?: Toast } {
  if (line.locked || line.fromDailyBill) return { line, toast: { message: 'Cannot modify saved daily bill items', kind: 'error', key: 'posDailyLocked' } };
  const q = num(line.qty);
  const base = baseQtyFor({ ...line, selectedUnit: unit }, q);
  if (q > 0 && line.type !== 'service' && stock !== null && base > stock) {
    return { line, toast: { message: `Insufficient stock! Available: ${stock} ${line.unit || 'pcs'}`, kind: 'error', key: 'posInsufficientUnit', vars: { n: stock, unit: line.unit || 'pcs' } } };
  }
  // The stock was checked above against the catalogue; the line's own copy may be stale.
  const r = setLineUnit({ ...line, maxStock: 0 }, unit, list);
  const next = { ...r.line, maxStock: line.maxStock };
  return { line: { ...next, amount: num(next.rate) * q, trueDeductQty: baseQtyFor(next, q) }, toast: r.toast };
}

export const WARRANTY_CHOICES = ['No Warranty', '3 months', '6 months', '1 Year', 'Custom'] as const;

/** The GST rate a typed HSN code gives at the line's price, with the note shown for it. */
export function hsnRateFor(line: InvoiceItem): { gstRate: number; note: string } | null {
  if (!String(line.hsn ?? '').trim()) return null;
  const r = resolveHsnGstRate(line.hsn, num(line.rate));
  if (!r) return null;
  return { gstRate: r.rate, note: `HSN → ${r.rate}%${r._priceTier ? ' (slab)' : ''}` };
}

/** The match button: an HSN code and rate from the line's description. */
export function matchHsn(line: InvoiceItem): { patch?: Partial<InvoiceItem>; toast: Toast } {
  if (!String(line.description ?? '').trim()) return { toast: { message: 'Enter description first', kind: 'warning', key: 'posDescribeFirst' } };
  const entry = suggestHsnCode(line.description, line.category, line.subCategory);
  if (!entry) return { toast: { message: 'No exact match found. Please enter manually.', kind: 'info', key: 'posHsnNoMatch' } };
  const rate = applyHsnPriceTier(entry, entry.code, num(line.rate))?.rate ?? entry.rate;
  return { patch: { hsn: entry.code, gstRate: rate }, toast: { message: `Auto-Matched: ${entry.code} (${rate}%)`, kind: 'success', key: 'posHsnMatched', vars: { code: entry.code, rate } } };
}

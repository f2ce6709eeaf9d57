// How products enter the cart and how a line is priced, counted and limited by stock. Pure: the
// screen passes the cart in and takes the new cart and its messages back.
import { holdsReservation } from './estimateRules';
import { generateId } from '../core/utils';
import type { InvoiceItem } from '../sales/invoiceRecord';
import { num } from '../sales/money';
import { toGstRate } from '../sales/supplyType';
import type { ProductRecord } from '../products/productRecord';

export type PriceList = '' | 'wholesale' | 'party' | 'bulk_retail' | 'bulk_wholesale' | string;
export type BillKind = 'sales' | 'service';
export type ToastKind = 'success' | 'error' | 'warning' | 'info';
export interface Toast {
  message: string;
  /** Key under billing.msg and its values, so a screen can show the message in its own language. */
  key?: string;
  vars?: Record<string, string | number>;
  kind: ToastKind;
}

export const LINE_UNITS: readonly string[] = Object.freeze(['pcs', 'kg', 'gram', 'litre', 'ml', 'packet', 'box', 'dozen', 'meter', 'set', 'pair', 'bag']);
const LOW_STOCK = 5;
const BULK_LISTS = new Set(['bulk_retail', 'bulk_wholesale']);

export function nameKey(text: unknown): string {
  return String(text ?? '').toLowerCase().replace(/[\s._\-/]/g, '');
}

export function hasBulkUnit(p: { hasConversion?: unknown; conversionRate?: unknown; bulkUnit?: unknown } | null | undefined): boolean {
  return !!p && !!p.hasConversion && num(p.conversionRate) > 1;
}

const positive = (v: unknown) => (num(v) > 0 ? num(v) : 0);

/**
 * A product's price on a custom list: its own tier price where products are kept per company,
 * else the list's price rows (numeric list ids only). None for retail and wholesale.
 */
export function customListPrice(
  product: { id?: unknown; tierPrices?: Record<string, number> },
  list: unknown,
  where: { isolated: boolean; rows: readonly { productId?: unknown; priceListId?: unknown; price?: unknown }[] },
): { price: number; fromRows: boolean } | null {
  const id = String(list ?? '');
  if (!id || id === 'wholesale') return null;
  if (where.isolated) {
    const tier = product.tierPrices?.[id];
    return tier !== undefined && Number.isFinite(Number(tier)) ? { price: Number(tier), fromRows: false } : null;
  }
  if (!/^\d+$/.test(id)) return null;
  const row = where.rows.find((r) => String(r.priceListId) === id && String(r.productId) === String(product.id));
  return row && Number.isFinite(Number(row.price)) ? { price: Number(row.price), fromRows: true } : null;
}

/** The rate a product gets on a bill of this price list. */
export function priceForList(
  product: Partial<ProductRecord>,
  list: PriceList,
  { returnMode = false, customPrice }: { returnMode?: boolean; customPrice?: number | null } = {},
): number {
  const sell = num(product.sellPrice);
  if (returnMode) return sell;
  if (customPrice !== null && customPrice !== undefined && Number.isFinite(customPrice)) return customPrice;
  const rate = num(product.conversionRate);
  const bulk = hasBulkUnit(product);
  switch (list) {
    case 'bulk_retail':
      return bulk ? num(product.bulkRetailPrice) * rate : sell;
    case 'bulk_wholesale':
      return bulk ? num(product.bulkWholesalePrice) * rate : positive(product.wholesalePrice) || sell;
    case 'party':
      return positive(product.partyPrice) || sell;
    case 'wholesale':
      return positive(product.wholesalePrice) || sell;
    default:
      return sell;
  }
}

/** The stock units a line moves: its quantity, times the pack size when sold in the bulk unit. */
export function baseQtyFor(line: Partial<InvoiceItem>, qty: number = num(line.qty)): number {
  const inBulk = hasBulkUnit(line) && !!line.selectedUnit && line.selectedUnit === (line.bulkUnit || 'Box');
  const magnitude = inBulk ? Math.abs(qty) * num(line.conversionRate) : Math.abs(qty);
  return qty < 0 ? -magnitude : magnitude;
}

export function isServiceKindProduct(p: Partial<ProductRecord>): boolean {
  return p.type === 'spare' || p.type === 'service';
}

export function productFitsBill(p: Partial<ProductRecord>, kind: BillKind): boolean {
  return kind === 'service' ? isServiceKindProduct(p) : !p.type || p.type === 'product';
}

export interface AddOptions {
  priceList: PriceList;
  billKind: BillKind;
  returnMode?: boolean;
  imei?: string;
  serialTracking?: boolean;
  customPrice?: number | null;
  replacementPending?: boolean;
  reservationNote?: string | null;
  /** Fields copied onto a return line (original bill, condition). */
  returnFields?: Partial<InvoiceItem>;
}

export interface CartChange {
  items: InvoiceItem[];
  toasts: Toast[];
  changed: boolean;
  replacementUsed: boolean;
}

function unitFields(p: Partial<ProductRecord>) {
  return {
    unit: p.unit || 'pcs',
    hasConversion: !!p.hasConversion,
    conversionRate: num(p.conversionRate) || 1,
    bulkUnit: p.bulkUnit || (p.hasConversion ? 'Box' : undefined),
    sellPrice: num(p.sellPrice),
    wholesalePrice: num(p.wholesalePrice),
    partyPrice: num(p.partyPrice),
    bulkRetailPrice: num(p.bulkRetailPrice),
    bulkWholesalePrice: num(p.bulkWholesalePrice),
  };
}

export function addProductToCart(cart: readonly InvoiceItem[], product: ProductRecord, opts: AddOptions): CartChange {
  const toasts: Toast[] = [];
  const returnMode = !!opts.returnMode;
  const stock = num(product.qty);
  const name = String(product.name ?? '');
  let items = cart.slice();
  if (!returnMode) {
    if (stock <= 0) return { items, toasts: [{ message: `Out of Stock!(${name})`, kind: 'error', key: 'outOfStock', vars: { name } }], changed: false, replacementUsed: false };
    if (stock <= LOW_STOCK) toasts.push({ message: `Low Stock Alert: ${name} has only ${stock} left!`, kind: 'warning', key: 'lowStock', vars: { name, n: stock } });
    if (opts.reservationNote) toasts.push({ message: `⚠ ${opts.reservationNote}`, kind: 'warning' });
  } else {
    items = items.filter((l) => String(l.description ?? '').trim() !== '');
  }
  const sign = returnMode ? -1 : 1;
  const bulkList = BULK_LISTS.has(String(opts.priceList)) && hasBulkUnit(product);
  const rate = priceForList(product, opts.priceList, { returnMode, customPrice: opts.customPrice });
  const serialLine = (opts.serialTracking && product.isSerialized) || !!opts.imei;
  const key = nameKey(name);
  const markReplacement = !!opts.replacementPending && !returnMode;

  if (!serialLine) {
    const idx = items.findIndex(
      (l) =>
        nameKey(l.description) === key &&
        !l.imei &&
        !l.locked &&
        !l.fromDailyBill &&
        Math.sign(num(l.qty)) === sign &&
        (!l.productId || l.productId === product.id),
    );
    if (idx >= 0) {
      const line = items[idx];
      const nextQty = num(line.qty) + sign;
      const nextBase = baseQtyFor(line, nextQty);
      if (!returnMode && Math.abs(nextBase) > stock) {
        return { items: cart.slice(), toasts: [...toasts, { message: `Limit Reached! Only ${stock} available.`, kind: 'error', key: 'limitReached', vars: { n: stock } }], changed: false, replacementUsed: false };
      }
      items[idx] = {
        ...line,
        ...unitFields(product),
        selectedUnit: line.selectedUnit,
        qty: nextQty,
        trueDeductQty: nextBase,
        rate: line.selectedUnit && line.selectedUnit === line.bulkUnit && !bulkList ? line.rate : rate,
        buyRate: num(product.buyPrice),
        category: product.category || line.category,
        hsn: product.hsn ?? line.hsn,
        gstRate: toGstRate(product.gstRate, toGstRate(line.gstRate)),
        maxStock: stock,
        vendor: product.vendor ?? line.vendor,
        productId: product.id,
        ...(markReplacement ? { isExchangeReplacementLine: true } : {}),
      };
      return { items, toasts, changed: true, replacementUsed: markReplacement };
    }
  }

  const conversion = num(product.conversionRate) || 1;
  const selectedUnit = bulkList ? product.bulkUnit || 'Box' : product.unit || 'pcs';
  const line: InvoiceItem = {
    id: generateId(),
    description: name,
    variation_data: (product.variation_data ?? product.variationData ?? null) as InvoiceItem['variation_data'],
    imei: opts.imei || product.imei1 || (product.imei as string | undefined) || '',
    imei2: opts.imei ? '' : product.imei2 || '',
    model: product.model || '',
    color: product.colour || '',
    serialNo: product.serialNo || '',
    ...(opts.billKind === 'service' ? { warranty: 'No Warranty', hasWarranty: false } : { warranty: '1 Year', hasWarranty: true }),
    hsn: product.hsn || '',
    qty: sign,
    maxStock: stock,
    rate,
    buyRate: num(product.buyPrice),
    gstRate: toGstRate(product.gstRate),
    isTaxInclusive: !!product.isTaxInclusive,
    newStock: 0,
    vendor: product.vendor || '',
    category: product.category || '',
    exchangeValidity: num(product.exchangeValidity) || undefined,
    vendorStatus: 'unpaid',
    productId: product.id,
    fromStandardStock: !product.createdFromBill,
    locked: false,
    returnedQty: 0,
    itemType: String(product.itemType || product.type || product.category || 'sales'),
    ...unitFields(product),
    selectedUnit,
    trueDeductQty: sign * (bulkList ? conversion : 1),
    ...(opts.returnFields ?? {}),
    ...(markReplacement ? { isExchangeReplacementLine: true } : {}),
  };
  items.push(line);
  return { items, toasts, changed: true, replacementUsed: markReplacement };
}

/** A typed quantity, limited to the stock on hand. */
export function setLineQty(line: InvoiceItem, value: unknown): { line: InvoiceItem; toast?: Toast } {
  const qty = num(value);
  const max = num(line.maxStock);
  if (hasBulkUnit(line) && line.selectedUnit === (line.bulkUnit || 'Box')) {
    const base = baseQtyFor(line, qty);
    if (qty > 0 && max > 0 && base > max) {
      // Whole packs that fit, and the base quantity no more than what is on hand.
      const packs = Math.floor(max / num(line.conversionRate));
      return {
        line: { ...line, qty: packs, trueDeductQty: packs * num(line.conversionRate) },
        toast: { message: `Limit exceeded! Only ${max} available.`, kind: 'error', key: 'onlyAvailable', vars: { n: max } },
      };
    }
    return { line: { ...line, qty, trueDeductQty: base } };
  }
  if (qty > 0 && max > 0 && qty > max) {
    return { line: { ...line, qty: max, trueDeductQty: max }, toast: { message: `Limit Exceeded! Max stock is ${max} `, kind: 'error', key: 'maxStock', vars: { n: max } } };
  }
  return { line: { ...line, qty, trueDeductQty: baseQtyFor(line, qty) } };
}

export function setLineUnit(line: InvoiceItem, unit: string, list: PriceList): { line: InvoiceItem; toast?: Toast } {
  if (!hasBulkUnit(line)) return { line: { ...line, selectedUnit: unit, unit } };
  const bulkUnit = line.bulkUnit || 'Box';
  const toBulk = unit === bulkUnit;
  const conv = num(line.conversionRate);
  const candidate = { ...line, selectedUnit: unit };
  const base = baseQtyFor(candidate, num(line.qty));
  const max = num(line.maxStock);
  if (max > 0 && Math.abs(base) > max) {
    const tail = conv > 1 ? ` (~${Math.floor(max / conv)} ${bulkUnit})` : '';
    return { line, toast: { message: `Stock limit exceeded! Available: ${max} ${line.unit || 'pcs'}${tail}`, kind: 'error', key: 'unitLimit', vars: { n: max, unit: line.unit || 'pcs', tail } } };
  }
  let rate: number;
  if (toBulk) {
    const per = list === 'bulk_wholesale' ? num(line.bulkWholesalePrice) : list === 'bulk_retail' ? num(line.bulkRetailPrice) : 0;
    const fallback = list === 'party' ? positive(line.partyPrice) || num(line.sellPrice) : list === 'wholesale' ? positive(line.wholesalePrice) || num(line.sellPrice) : num(line.sellPrice);
    rate = (per || fallback) * conv;
  } else {
    rate = list === 'party' ? positive(line.partyPrice) || num(line.sellPrice) : list === 'wholesale' || list === 'bulk_wholesale' ? positive(line.wholesalePrice) || num(line.sellPrice) : num(line.sellPrice);
  }
  return { line: { ...candidate, rate, trueDeductQty: base } };
}

/** Re-prices catalogue lines after the price list changes; hand-typed lines stay as they are. */
export function repriceLines(lines: readonly InvoiceItem[], products: readonly ProductRecord[], list: PriceList): InvoiceItem[] {
  const byName = new Map<string, ProductRecord>();
  for (const p of products) if (!byName.has(nameKey(p.name))) byName.set(nameKey(p.name), p);
  return lines.map((line) => {
    const p = byName.get(nameKey(line.description));
    if (!p || line.locked || line.fromDailyBill) return line;
    const bulk = hasBulkUnit(p);
    const conv = num(p.conversionRate) || 1;
    let unit = line.selectedUnit;
    let rate: number;
    if (BULK_LISTS.has(String(list)) && bulk) {
      unit = p.bulkUnit || 'Box';
      rate = priceForList(p, list);
    } else if (list === 'party' && bulk && line.selectedUnit === (p.bulkUnit || 'Box')) {
      rate = (positive(p.partyPrice) || num(p.sellPrice)) * conv;
    } else {
      if (bulk && line.selectedUnit === (p.bulkUnit || 'Box')) unit = p.unit || 'pcs';
      rate = priceForList(p, list);
    }
    const next = { ...line, ...unitFields(p), selectedUnit: unit, rate };
    next.trueDeductQty = baseQtyFor(next, num(line.qty));
    if (next.rate === line.rate && next.selectedUnit === line.selectedUnit && next.trueDeductQty === line.trueDeductQty) return line;
    return next;
  });
}

/** Names that start with the typed text, of the bill's kind, without variants; at most 8. */
export function suggestProducts<P extends Partial<ProductRecord>>(text: unknown, products: readonly P[], kind: BillKind, index?: NamePrefixIndex<P>): P[] {
  const key = nameKey(text);
  if (!key) return [];
  const first = index ? index.prefix(key, 20) : products.filter((p) => nameKey(p.name).startsWith(key)).slice(0, 20);
  return first.filter((p) => !p.parentId && !p.parent_id && productFitsBill(p, kind)).slice(0, 8);
}

/** Sorted name keys, so a prefix search is a binary search instead of a scan of the catalogue. */
export class NamePrefixIndex<P extends Partial<ProductRecord>> {
  private keys: string[];
  private items: P[];
  constructor(products: readonly P[]) {
    const pairs = products.map((p) => [nameKey(p.name), p] as const).sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
    this.keys = pairs.map((x) => x[0]);
    this.items = pairs.map((x) => x[1]);
  }
  private lowerBound(key: string): number {
    let lo = 0;
    let hi = this.keys.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (this.keys[mid] < key) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }
  prefix(key: string, limit: number): P[] {
    const out: P[] = [];
    for (let i = this.lowerBound(key); i < this.keys.length && out.length < limit && this.keys[i].startsWith(key); i++) out.push(this.items[i]);
    return out;
  }
  /** Puts `fresh` where `old` stood when both have the same name key; false when they do not. */
  replace(old: P, fresh: P): boolean {
    const key = nameKey(old.name);
    if (nameKey(fresh.name) !== key) return false;
    for (let i = this.lowerBound(key); i < this.keys.length && this.keys[i] === key; i++) {
      if (this.items[i] === old) {
        this.items[i] = fresh;
        return true;
      }
    }
    return false;
  }
  /** Every product whose name key is `key`, in the catalogue's order. */
  all(key: string): P[] {
    const out: P[] = [];
    for (let i = this.lowerBound(key); i < this.keys.length && this.keys[i] === key; i++) out.push(this.items[i]);
    return out;
  }
  /** The first product (in the catalogue's order) whose name key is `key` and that `fits`. */
  exact(key: string, fits: (p: P) => boolean = () => true): P | undefined {
    // the sort is stable: products of one key keep the catalogue's order
    for (let i = this.lowerBound(key); i < this.keys.length && this.keys[i] === key; i++) if (fits(this.items[i])) return this.items[i];
    return undefined;
  }
}

export interface Reserver {
  name: string;
  phone: string;
  qty: number;
  estimateNo: string;
}

export function getEstimateReservations(
  quotations: readonly { id?: unknown; status?: unknown; stockStatus?: unknown; docType?: unknown; items?: readonly Partial<InvoiceItem>[]; customerName?: unknown; customerPhone?: unknown; invoiceNo?: unknown }[],
): Map<string, { qty: number; reservers: Reserver[] }> {
  const out = new Map<string, { qty: number; reservers: Reserver[] }>();
  // one estimate met twice (a local copy and a pulled one) holds its stock once
  const seen = new Set<string>();
  for (const q of quotations) {
    if (!holdsReservation(q as Record<string, unknown>)) continue;
    if (q.id !== undefined && q.id !== null) {
      if (seen.has(String(q.id))) continue;
      seen.add(String(q.id));
    }
    for (const l of q.items ?? []) {
      const qty = num(l.qty);
      if (!l.productId || qty <= 0) continue;
      const entry = out.get(l.productId) ?? { qty: 0, reservers: [] };
      entry.qty += qty;
      entry.reservers.push({ name: String(q.customerName || 'Customer'), phone: String(q.customerPhone ?? ''), qty, estimateNo: String(q.invoiceNo ?? '') });
      out.set(l.productId, entry);
    }
  }
  return out;
}

export function describeReservation(entry: { reservers: Reserver[] } | undefined): string | null {
  const first = entry?.reservers[0];
  if (!first) return null;
  let text = `${first.qty} reserved in estimate for ${first.name}${first.phone ? ` (${first.phone})` : ''}`;
  if (first.estimateNo) text += ` · ${first.estimateNo}`;
  if (entry.reservers.length > 1) text += ` +${entry.reservers.length - 1} more`;
  return text;
}

// What the shop owes its suppliers. Standard stock is bought into stock lot by lot; a daily line is a
// bill line naming a supplier for an item never stocked. Payments are kept per supplier and day in the
// supplier's day book. Pure: every purchase screen, the payouts and the reports read these rules.
import { getDailyPaymentStatus } from '../products/supplierStock';
import { roundMoney } from '../sales/money';

type Obj = Record<string, unknown>;
export type DayStatus = 'paid' | 'partial' | 'unpaid';

export interface SupplierDayItem {
  status?: string; name?: string; at?: string; paidAt?: string | null; unpaidAt?: string | null; timestamp?: string | null;
  mode?: string; ref?: string; expenseId?: string; paymentSource?: string; prepaid?: boolean; purchaseInvoiceId?: string;
  stockAdded?: boolean; stockAddedAt?: string | null;
}
export interface SupplierDayPayment {
  status?: string; mode?: string; ref?: string; date?: string; amount?: number; paidVia?: string; paymentSource?: string;
  splits?: { mode: string; amount: number; date?: string; ref?: string }[]; screenshot?: string;
  items?: Record<string, SupplierDayItem>;
}
export interface DayLine { name?: unknown; at?: unknown; total?: unknown }

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
export const nameKey = (v: unknown) => text(v).toLowerCase();
const list = (v: unknown): Obj[] => (Array.isArray(v) ? (v as Obj[]) : []);

/** A service product or line: repairs, spares and services are bought for the service side. */
export function isServiceItem(x: Obj | null | undefined): boolean {
  if (!x) return false;
  const cat = nameKey(x.category);
  const src = nameKey(x.sourceCategory);
  return cat === 'service' || cat === 'repair' || x.type === 'spare' || src === 'service' || src === 'repair';
}

const lotQty = (l: Obj) => num(l.qty ?? l.quantity);
const lotPrice = (l: Obj) => num(l.buyPrice ?? l.rate);

export function isStandardStockProduct(p: Obj | null | undefined): boolean {
  if (!p) return false;
  const lots = list(p.purchaseHistory);
  if ((p.parent_id || p.parentId) && (num(p.qty) > 0 || num(p.purchaseQty) > 0 || lots.some((l) => lotQty(l) > 0))) return true;
  if (p.createdFromBill === true) return false;
  if (p.createdFromBill === false && (p.stockMode === 'standard' || p.isStandardStock === true)) return true;
  const cat = text(p.category);
  if (!cat || cat === 'General' || !(num(p.buyPrice) > 0)) return false;
  return num(p.purchaseQty) > 0 || num(p.qty) > 0 || lots.some((l) => lotQty(l) > 0 || lotPrice(l) > 0) || text(p.vendor) !== '';
}

export interface StandardIndex { standardIds: Set<string>; standardKeys: Set<string>; productsById: Map<string, Obj> }

export function indexStandardProducts(products: readonly Obj[]): StandardIndex {
  const out: StandardIndex = { standardIds: new Set(), standardKeys: new Set(), productsById: new Map() };
  for (const p of products) {
    if (p.id !== undefined && p.id !== null) out.productsById.set(String(p.id), p);
    if (!isStandardStockProduct(p)) continue;
    if (p.id !== undefined && p.id !== null) out.standardIds.add(String(p.id));
    const name = nameKey(p.name);
    const vendor = nameKey(p.vendor);
    if (name && vendor) out.standardKeys.add(`${vendor}|${name}`);
    if (name) out.standardKeys.add(`*|${name}`);
  }
  return out;
}

export function isStandardStockLine(line: Obj, index: StandardIndex): boolean {
  const pid = text(line.productId);
  if (pid) {
    if (index.standardIds.has(pid)) return true;
    const p = index.productsById.get(pid);
    if (p && (isStandardStockProduct(p) || (p.createdFromBill !== true && num(p.buyPrice) > 0 && text(p.vendor)))) return true;
  }
  const key = nameKey(line.description || line.name);
  if (key && (index.standardKeys.has(`*|${key}`) || index.standardKeys.has(`${nameKey(line.vendor)}|${key}`))) return true;
  if (line.addToStockMode === 'daily' || line.stockMode === 'daily' || line.fromStandardStock === false) return false;
  return line.fromStandardStock === true || line.stockMode === 'standard' || line.addToStockMode === 'standard';
}

/** A bill line bought on the day it is sold: it names a supplier and is not standard stock. */
export const isDailyLine = (line: Obj, index: StandardIndex) => text(line.vendor) !== '' && !isStandardStockLine(line, index);

/** The book key of a line: its name, with the lot's time when the line is one timed lot. */
export const dayItemKey = (line: DayLine) => (text(line.at) ? `${nameKey(line.name)}|${text(line.at)}` : nameKey(line.name));

export function indexDayItems(items: Record<string, SupplierDayItem> | null | undefined, lines: readonly DayLine[] = []): Map<string, SupplierDayItem> {
  const out = new Map<string, SupplierDayItem>();
  for (const [key, entry] of Object.entries(items ?? {})) {
    if (!entry || typeof entry !== 'object') continue;
    if (text(entry.name)) {
      out.set(nameKey(entry.name), entry);
      if (text(entry.at)) out.set(`${nameKey(entry.name)}|${text(entry.at)}`, entry);
    } else if (/^\d+$/.test(key)) {
      const line = lines[Number(key)];
      if (line) out.set(nameKey(line.name), entry);
    } else out.set(key, entry);
  }
  return out;
}

export function isDayLinePaid(lookup: Map<string, SupplierDayItem>, line: DayLine): boolean {
  const bare = lookup.get(nameKey(line.name));
  if (text(line.at)) {
    const timed = lookup.get(`${nameKey(line.name)}|${text(line.at)}`);
    if (timed) return timed.status === 'paid';
    // an entry for another lot of the same product never pays this one
    return !!bare && !text(bare.at) && bare.status === 'paid';
  }
  return bare?.status === 'paid';
}

export { getDailyPaymentStatus };

/** The amount of one supplier day still due. */
export function computeDailyPaymentState(day: { cost: unknown; items: readonly DayLine[] }, payment?: SupplierDayPayment | null): number {
  const pay = payment ?? { status: 'unpaid', items: {} };
  const cost = num(day.cost);
  if (pay.mode === 'split' && Array.isArray(pay.splits) && pay.splits.length) {
    return roundMoney(Math.max(0, cost - pay.splits.reduce((s, x) => s + num(x.amount), 0)));
  }
  const lookup = indexDayItems(pay.items, day.items);
  if (pay.status === 'paid' && lookup.size === 0) return 0;
  const paid = day.items.filter((l) => isDayLinePaid(lookup, l)).reduce((s, l) => s + num(l.total), 0);
  return roundMoney(Math.max(0, cost - paid));
}

export interface PurchasePaymentState { status: DayStatus; paid: number; paymentSource: string; paymentMode: string }

function lineAmount(l: Obj): number {
  if (num(l.total) > 0) return roundMoney(num(l.total));
  return roundMoney(roundMoney(num(l.qty) * num(l.buyRate ?? l.buyPrice)) + num(l.tax));
}

/** What the splits of a day paid, or null when the day is not paid in splits. */
export function daySplitTotal(day: SupplierDayPayment | null | undefined): number | null {
  if (day?.mode !== 'split' || !Array.isArray(day.splits) || day.splits.length === 0) return null;
  return roundMoney(day.splits.reduce((s, x) => s + Math.max(0, num(x?.amount)), 0));
}

/**
 * A bill's payment as its supplier's day book tells it. A day paid in splits pays what its splits
 * add up to (the caller passes the bill's share when the day has several bills), not the whole bill.
 */
export function derivePurchasePaymentState(bill: Obj, day: SupplierDayPayment | null | undefined, paidAmount?: number): PurchasePaymentState {
  const total = roundMoney(num(bill.total ?? bill.amount));
  const status = nameKey(day?.status);
  const unpaid: PurchasePaymentState = { status: 'unpaid', paid: 0, paymentSource: 'unpaid', paymentMode: '' };
  if (!day || status === 'unpaid') return unpaid;
  const split = daySplitTotal(day);
  if (split !== null) {
    const paid = roundMoney(Math.min(total, Math.max(0, paidAmount ?? split)));
    const state = total > 0 && paid >= total ? 'paid' : paid > 0 ? 'partial' : null;
    return state ? { status: state, paid, paymentSource: day.paymentSource || 'business', paymentMode: 'split' } : unpaid;
  }
  const entries = day.items ?? {};
  const anyItemPaid = Object.values(entries).some((e) => e?.status === 'paid');
  if (status === 'paid' && !anyItemPaid) return { status: 'paid', paid: total, paymentSource: day.paymentSource || 'business', paymentMode: day.mode || 'cash' };
  const byName = new Map<string, SupplierDayItem>();
  for (const [k, e] of Object.entries(entries)) if (e) byName.set(nameKey(e.name || k.split('|')[0]), e);
  const lines = list(bill.items);
  let count = 0;
  let sum = 0;
  let source = '';
  let mode = '';
  for (const l of lines) {
    const e = byName.get(nameKey(l.name));
    if (e?.status !== 'paid') continue;
    count += 1;
    sum += lineAmount(l);
    if (e.paymentSource) source = e.paymentSource;
    if (e.mode) mode = e.mode;
  }
  const paid = roundMoney(Math.min(total, sum));
  if (lines.length > 0 && count === lines.length) return { status: 'paid', paid: total, paymentSource: source || 'business', paymentMode: mode || 'cash' };
  if (paid > 0) return { status: 'partial', paid, paymentSource: source || 'business', paymentMode: mode || 'cash' };
  if (status === 'partial' && num(paidAmount) > 0) {
    return { status: 'partial', paid: roundMoney(Math.min(total, num(paidAmount))), paymentSource: source || day.paymentSource || 'business', paymentMode: mode || day.mode || 'cash' };
  }
  if (status === 'paid') return { status: 'paid', paid: total, paymentSource: source || day.paymentSource || 'business', paymentMode: mode || day.mode || 'cash' };
  return unpaid;
}

/** The fields a caller stores on the bill, or null when the stored state already says the same. */
export function purchasePaymentPatch(bill: Obj, state: PurchasePaymentState): Obj | null {
  const label = state.status === 'paid' ? 'Paid' : state.status === 'partial' ? 'Partial' : 'Unpaid';
  if (nameKey(bill.paymentStatus) === state.status && Math.abs(num(bill.paidAmount ?? bill.paid) - state.paid) < 0.01) return null;
  return {
    status: label, paymentStatus: state.status, paid: state.paid, paidAmount: state.paid,
    paymentSource: state.paymentSource, payment_source: state.paymentSource, paymentMode: state.paymentMode,
  };
}

/** One lot of standard stock as the payables see it. */
export interface PurchaseEntry { dateKey: string; at: string; qty: number; price: number; cost: number; vendor: string; name: string }

export function purchaseEntriesOf(p: Obj, parent?: Obj | null): PurchaseEntry[] {
  const fallbackVendor = text(p.vendor) || text(parent?.vendor);
  return list(p.purchaseHistory).filter((l) => lotQty(l) > 0).map((l) => {
    const qty = lotQty(l);
    const price = lotPrice(l) || num(p.buyPrice);
    return { dateKey: text(l.date).split('T')[0], at: text(l.at), qty, price, cost: roundMoney(qty * price), vendor: text(l.vendor) || fallbackVendor, name: text(p.name) };
  });
}

function supplierLookup(suppliers: readonly Obj[]): Map<string, Obj> {
  const out = new Map<string, Obj>();
  for (const s of suppliers) {
    const n = nameKey(s.name);
    if (n && !out.has(n)) out.set(n, s);
    const shop = nameKey(s.shopName);
    if (shop && shop !== n && !out.has(shop)) out.set(shop, s);
  }
  return out;
}

/** The day book entry of a supplier for a day; older books keyed the day DD-MM-YYYY. */
export function dayPaymentOf(supplier: Obj | null | undefined, day: string): SupplierDayPayment | undefined {
  const book = (supplier?.dailyPayments ?? {}) as Record<string, SupplierDayPayment>;
  if (book[day]) return book[day];
  const [y, m, d] = day.split('-');
  return d ? book[`${d}-${m}-${y}`] : undefined;
}

export interface SupplierDue { batches: (PurchaseEntry & { paid: boolean })[]; soldQty: number; paidCost: number; unpaidCost: number }

/** Cost of goods sold split first-in-first-out over the lots into paid and still owed to suppliers. */
export function buildSupplierDues(products: readonly Obj[], invoices: readonly Obj[], suppliers: readonly Obj[]): Map<string, SupplierDue> {
  const bySupplier = supplierLookup(suppliers);
  const sold = new Map<string, number>();
  for (const inv of invoices) {
    const credit = inv.type === 'credit_note';
    if (credit && inv.returnCondition === 'damaged') continue;
    for (const l of list(inv.items ?? inv.details)) {
      const id = text(l.productId ?? l.itemId);
      if (!id) continue;
      sold.set(id, (sold.get(id) ?? 0) + (credit ? -Math.abs(num(l.qty)) : num(l.qty)));
    }
  }
  const out = new Map<string, SupplierDue>();
  for (const p of products) {
    const id = text(p.id);
    if (!id || !isStandardStockProduct(p)) continue;
    const entries = purchaseEntriesOf(p).filter((e) => e.qty > 0 && e.cost > 0)
      .sort((a, b) => (Date.parse(a.at) || 0) - (Date.parse(b.at) || 0) || a.dateKey.localeCompare(b.dateKey));
    const batches = entries.map((e) => {
      const day = dayPaymentOf(bySupplier.get(nameKey(e.vendor)), e.dateKey);
      const lookup = indexDayItems(day?.items);
      const paid = (day?.status === 'paid' && lookup.size === 0) || isDayLinePaid(lookup, e);
      return { ...e, paid };
    });
    const soldQty = sold.get(id) ?? 0;
    let remaining = Math.max(0, soldQty);
    let paidCost = 0;
    let unpaidCost = 0;
    for (const b of batches) {
      if (remaining <= 0) break;
      const take = Math.min(b.qty, remaining);
      const cost = (b.cost * take) / b.qty;
      if (b.paid) paidCost += cost; else unpaidCost += cost;
      remaining -= take;
    }
    out.set(id, { batches, soldQty, paidCost: roundMoney(paidCost), unpaidCost: roundMoney(unpaidCost) });
  }
  return out;
}

const wholeWord = (name: string) => new RegExp(`(^|[^\\p{L}\\p{N}])${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(?=$|[^\\p{L}\\p{N}])`, 'gu');

/**
 * Whether an expense's description names the supplier, as whole words and not as part of a longer
 * supplier's name: a supplier "Star" does not take "Star Traders"' payments.
 */
export function mentionsSupplier(description: unknown, supplier: string, otherSuppliers: readonly string[] = []): boolean {
  const s = nameKey(supplier);
  if (!s) return false;
  let d = nameKey(description);
  for (const other of otherSuppliers.map(nameKey)) if (other.length > s.length && wholeWord(s).test(other)) d = d.replace(wholeWord(other), '$1 ');
  return wholeWord(s).test(d);
}

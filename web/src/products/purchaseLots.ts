// Purchase lots: the stock bought, lot by lot, that supplier payments are matched against.
// Sales never consume lots. Pure.
import { getDateInIST, getTodayIST } from '../core/utils';
import type { ProductRecord, PurchaseLot } from './productRecord';

const YMD = /^\d{4}-\d{2}-\d{2}$/;

export function getStockDateKey(value: unknown): string {
  const text = value === null || value === undefined ? '' : String(value).trim();
  if (text === '') return getTodayIST();
  if (YMD.test(text)) return text;
  if (text.includes('T')) return text.split('T')[0].slice(0, 10);
  return getDateInIST(text) || text.slice(0, 10);
}

const wholeQty = (v: unknown) => Math.max(0, Math.round(Number(v) || 0));
const price = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const trimmed = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function lot(date: unknown, qty: unknown, buyPrice: unknown, vendor: unknown, at = new Date().toISOString()): PurchaseLot {
  const out: PurchaseLot = { date: getStockDateKey(date), at, qty: wholeQty(qty), buyPrice: price(buyPrice) };
  if (trimmed(vendor)) out.vendor = trimmed(vendor);
  return out;
}

export function createPurchaseLot(date: unknown, qty: unknown, buyPrice: unknown, vendor?: unknown): PurchaseLot[] {
  return [lot(date, qty, buyPrice, vendor)];
}

export function getProductVendor(product: Partial<ProductRecord> | null | undefined): string {
  if (!product) return '';
  if (trimmed(product.vendor)) return trimmed(product.vendor);
  if (trimmed(product.brand)) return trimmed(product.brand);
  const lots = Array.isArray(product.purchaseHistory) ? product.purchaseHistory : [];
  for (let i = lots.length - 1; i >= 0; i--) if (trimmed(lots[i]?.vendor)) return trimmed(lots[i].vendor);
  return '';
}

function normalizeLots(lots: unknown, fallbackPrice: unknown, fallbackVendor: string): PurchaseLot[] {
  if (!Array.isArray(lots)) return [];
  const out: PurchaseLot[] = [];
  for (const l of lots) {
    if (!l || typeof l !== 'object') continue;
    const qty = wholeQty(l.qty);
    if (qty === 0) continue;
    const entry: PurchaseLot = { date: getStockDateKey(l.date), qty, buyPrice: Number(l.buyPrice) > 0 ? Number(l.buyPrice) : price(fallbackPrice) };
    if (l.at) entry.at = l.at;
    // the bill and line a lot came from, so deleting the bill takes back this lot and no other
    if (l.invoiceId) entry.invoiceId = l.invoiceId;
    if (l.lineKey) entry.lineKey = l.lineKey;
    const vendor = trimmed(l.vendor) || fallbackVendor;
    if (vendor) entry.vendor = vendor;
    out.push(entry);
  }
  return out;
}

/** The lots after the stock was raised to `newQty`: the increase becomes a new lot. */
export function extendPurchaseHistory(product: Partial<ProductRecord>, newQty: unknown, buyPrice?: unknown, vendor?: unknown, date?: unknown): PurchaseLot[] {
  const current = Number(product.qty) || 0;
  const added = (Number(newQty) || 0) - current;
  const existing = Array.isArray(product.purchaseHistory) ? product.purchaseHistory : [];
  if (added <= 0) return existing.slice();
  const productVendor = getProductVendor(product);
  const lots = normalizeLots(existing, product.buyPrice, productVendor);
  if (lots.length === 0 && current > 0) lots.push(lot(product.dateAdded, current, product.buyPrice, productVendor));
  const newPrice = Number(buyPrice) > 0 ? Number(buyPrice) : price(product.buyPrice);
  lots.push(lot(date || undefined, added, newPrice, trimmed(vendor) || productVendor));
  return lots;
}

export function fillLotVendor(lots: unknown, vendor: unknown): PurchaseLot[] {
  if (!Array.isArray(lots)) return (lots as PurchaseLot[]) ?? [];
  const v = trimmed(vendor);
  if (!v) return lots;
  return lots.map((l) => (trimmed(l?.vendor) ? l : { ...l, vendor: v }));
}

export function setFirstLotDate(lots: unknown, date: unknown, qty: unknown, buyPrice: unknown, vendor?: unknown): PurchaseLot[] {
  const list = normalizeLots(lots, buyPrice, trimmed(vendor));
  if (list.length === 0) return createPurchaseLot(date, qty, buyPrice, vendor);
  list[0] = { ...list[0], date: getStockDateKey(date) };
  return list;
}

/**
 * The lots after an opening stock of `added` units dated `date`: the new stock is its own lot
 * on that date, and lots already recorded keep their dates (a second opening stock must not
 * move the first one).
 */
export function addOpeningStockLot(lots: unknown, previousQty: unknown, added: unknown, date: unknown, buyPrice: unknown, vendor?: unknown, dateAdded?: unknown): PurchaseLot[] {
  const v = trimmed(vendor);
  const list = normalizeLots(lots, buyPrice, v);
  const before = wholeQty(previousQty);
  if (list.length === 0 && before > 0) list.push(lot(dateAdded ?? date, before, buyPrice, v));
  if (wholeQty(added) > 0) list.push(lot(date, added, buyPrice, v));
  return list;
}

export function getStockDate(product: Partial<ProductRecord> | null | undefined): string {
  if (!product) return getTodayIST();
  if (typeof product.stockDate === 'string' && YMD.test(product.stockDate)) return product.stockDate;
  const dates = (Array.isArray(product.purchaseHistory) ? product.purchaseHistory : [])
    .map((l) => (l && typeof l.date === 'string' ? getStockDateKey(l.date) : ''))
    .filter((d) => YMD.test(d))
    .sort();
  if (dates.length) return dates[0];
  if (product.dateAdded) {
    const key = getStockDateKey(product.dateAdded);
    if (YMD.test(key)) return key;
  }
  return getTodayIST();
}

export function formatStockDate(date: unknown): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(trimmed(date));
  if (!m) return '—';
  const d = new Date(`${m[1]}-${m[2]}-${m[3]}T00:00:00Z`);
  if (Number.isNaN(d.getTime()) || d.getUTCDate() !== Number(m[3])) return '—';
  return `${m[3]}/${m[2]}/${m[1]}`;
}

export interface PurchaseLotRow {
  dateKey: string;
  at: string;
  qty: number;
  buyPrice: number;
  itemTotal: number;
  name: string;
  currentQty: number;
  vendor: string;
}

export function getPurchaseLotRows(product: Partial<ProductRecord>): PurchaseLotRow[] {
  const name = trimmed(product.name);
  const currentQty = Number(product.qty) || 0;
  const productVendor = getProductVendor(product);
  const lots = Array.isArray(product.purchaseHistory) ? product.purchaseHistory : [];
  if (lots.length) {
    return lots
      .filter((l) => Number(l?.qty) > 0)
      .map((l) => {
        const buy = Number(l.buyPrice) > 0 ? Number(l.buyPrice) : price(product.buyPrice);
        return {
          dateKey: getStockDateKey(l.date), at: l.at ?? '', qty: Number(l.qty), buyPrice: buy, itemTotal: Number(l.qty) * buy,
          name, currentQty, vendor: trimmed(l.vendor) || productVendor,
        };
      });
  }
  const qty = wholeQty(product.purchaseQty ?? product.qty);
  if (qty === 0) return [];
  const buy = price(product.buyPrice);
  return [{ dateKey: getStockDateKey(product.dateAdded), at: '', qty, buyPrice: buy, itemTotal: qty * buy, name, currentQty, vendor: productVendor }];
}

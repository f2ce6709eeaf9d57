// Whether a sold line may come back: the company's exchange policy by category, the return
// window in India calendar days, and the marks a return leaves on the lines. Pure.
import type { InvoiceItem } from '../sales/invoiceRecord';
import { isExchangeAdditionLine, lineQty } from '../sales/invoiceRecord';
import { num } from '../sales/money';
import { ruleText } from './ruleText';

export interface CategoryRule {
  allowed?: boolean;
  salesValidity?: number;
  serviceValidity?: number;
  subCategories?: Record<string, { allowed?: boolean }>;
}

export interface ExchangePolicy {
  salesAllowed?: boolean;
  serviceAllowed?: boolean;
  salesValidity?: number;
  serviceValidity?: number;
  categories?: Record<string, CategoryRule>;
}

export interface ItemInfo {
  category?: unknown;
  subCategory?: unknown;
  type?: unknown;
  itemType?: unknown;
  billCategory?: unknown;
}

export interface Eligibility {
  allowed: boolean;
  reason: string;
  isExpired: boolean;
}

const DAY_MS = 24 * 60 * 60 * 1000;
const IST_MS = (5 * 60 + 30) * 60 * 1000;

function findKey<T>(rec: Record<string, T> | undefined, key: string): T | undefined {
  if (!rec) return undefined;
  if (key in rec) return rec[key];
  const lower = key.toLowerCase();
  const k = Object.keys(rec).find((x) => x.toLowerCase() === lower);
  return k === undefined ? undefined : rec[k];
}

export function isServiceItem(info: ItemInfo): boolean {
  const t = String(info.type ?? '').toLowerCase();
  const it = String(info.itemType ?? '').toLowerCase();
  return t === 'service' || t === 'spare' || it === 'service' || it === 'spare' ||
    String(info.category ?? '').toLowerCase() === 'service' || String(info.billCategory ?? '').toLowerCase() === 'service';
}

/** The last moment of a return window: the sale day is day 1, the window ends at 23:59:59.999 IST. */
export function returnWindowEnd(saleDate: unknown, days: number): number | null {
  const d = new Date(String(saleDate ?? ''));
  if (Number.isNaN(d.getTime())) return null;
  const istMidnight = Math.floor((d.getTime() + IST_MS) / DAY_MS) * DAY_MS - IST_MS;
  return istMidnight + days * DAY_MS - 1;
}

export function getReturnEligibility(info: ItemInfo | string, policy: ExchangePolicy | null | undefined, saleDate?: unknown, now: number = Date.now()): Eligibility {
  const item: ItemInfo = typeof info === 'string' ? { category: info } : info;
  const p = policy ?? {};
  const service = isServiceItem(item);
  const no = (reason: string, isExpired = false): Eligibility => ({ allowed: false, reason, isExpired });
  if (service && p.serviceAllowed !== true) return no('Global Service Returns are Disabled');
  if (!service && p.salesAllowed === false) return no('Global Sales Returns are Disabled');
  const category = String(item.category ?? '').trim() || 'General';
  const rule = findKey(p.categories, category);
  if (rule?.allowed === false) return no(`Returns disabled for category '${category}'`);
  const sub = String(item.subCategory ?? '').trim();
  const subs = rule?.subCategories;
  if (sub) {
    if (findKey(subs, sub)?.allowed === false) return no(`Returns disabled for '${category} → ${sub}'`);
  } else if (subs && Object.keys(subs).length && Object.values(subs).every((s) => s?.allowed === false)) {
    return no(`All subcategories in '${category}' are disabled`);
  }
  const pick = (...v: unknown[]) => v.find((x) => x !== undefined && x !== null && x !== '' && Number.isFinite(Number(x)));
  const days = Number(service ? pick(rule?.serviceValidity, p.serviceValidity) ?? 30 : pick(rule?.salesValidity, p.salesValidity) ?? 7);
  if (days <= 0) return no(`Returns disabled (0-Day Policy) for '${category}'`);
  if (saleDate !== undefined && saleDate !== null && saleDate !== '') {
    const end = returnWindowEnd(saleDate, days);
    if (end !== null && now > end) return no(`Return period ended (${days}-day policy, IST calendar)`, true);
  }
  return { allowed: true, reason: '', isExpired: false };
}

export function getRemainingQty(line: Partial<InvoiceItem> | null | undefined): number {
  if (!line || isExchangeAdditionLine(line)) return 0;
  return Math.max(0, lineQty(line) - num(line.returnedQty) - num(line.exchangedQty));
}

/** The tag a sold line of a recent bill shows in the return panel. */
export function returnPanelTag(line: Partial<InvoiceItem>, eligibility: Eligibility): { tag: string; note: string } {
  if (line.locked) return { tag: String(line.lockReason || 'LOCKED'), note: ruleText('lineDone') };
  if (getRemainingQty(line) <= 0) return { tag: 'RETURNED', note: ruleText('allReturned') };
  if (!eligibility.allowed && eligibility.isExpired) return { tag: 'EXPIRED', note: eligibility.reason || ruleText('periodEnded') };
  if (!eligibility.allowed) return { tag: 'BLOCKED', note: eligibility.reason || ruleText('returnNotAllowed') };
  return { tag: 'RETURN', note: '' };
}

/** A bill with at least one sold line still showing "RETURN": marked returnable among today's bills. */
export function isBillReturnable<L extends Partial<InvoiceItem>, B extends { items?: readonly L[] | null }>(bill: B, eligibility: (line: L, bill: B) => Eligibility): boolean {
  return (bill.items ?? []).some((l) => lineQty(l) > 0 && !l.isExchangeAddition && returnPanelTag(l, eligibility(l, bill)).tag === 'RETURN');
}

/** "(2/3)" for a partly returned line: remaining over sold. */
export function partlyReturnedLabel(line: Partial<InvoiceItem>): string {
  const sold = lineQty(line);
  const left = getRemainingQty(line);
  return left > 0 && left < sold ? `(${left}/${sold})` : '';
}

export type ReturnCheck = { ok: true; override?: string } | { ok: false; message: string };

/** The checks before the condition dialog opens for a line of an earlier bill. */
export function checkReturnFromHistory(args: {
  line: Partial<InvoiceItem>;
  billCompanyId: string;
  companyId: string;
  eligibility: Eligibility;
  canOverride: boolean;
}): ReturnCheck {
  const { line, eligibility } = args;
  if (args.billCompanyId !== args.companyId) return { ok: false, message: ruleText('otherCompany') };
  if (line.locked) return { ok: false, message: ruleText('lineLocked', { reason: line.lockReason || ruleText('processed') }) };
  if (getRemainingQty(line) <= 0) return { ok: false, message: ruleText('fullyReturned') };
  if (!eligibility.allowed) {
    if (!args.canOverride) return { ok: false, message: ruleText('blocked', { reason: eligibility.reason }) };
    return { ok: true, override: eligibility.isExpired ? ruleText('overrideExpired') : ruleText('permissionOverride', { reason: eligibility.reason }) };
  }
  return { ok: true };
}

/** Locks the lines of an exchange or refund bill and raises the returned count of what they return. */
export function applyReturnMode<T extends Partial<InvoiceItem>>(lines: readonly T[], mode: 'exchange' | 'pure_refund' | 'none' | 'auto', now: string = new Date().toISOString()): T[] {
  let m = mode;
  if (m === 'auto') {
    const hasReturn = lines.some((l) => lineQty(l) < 0);
    const hasNew = lines.some((l) => lineQty(l) > 0 && String(l.description ?? '').trim() !== '');
    m = hasReturn ? (hasNew ? 'exchange' : 'pure_refund') : 'none';
  }
  if (m === 'none') return lines.slice();
  const against = new Map<string, number>();
  for (const l of lines) if (lineQty(l) < 0 && l.originalItemId) against.set(String(l.originalItemId), (against.get(String(l.originalItemId)) ?? 0) + -lineQty(l));
  return lines.map((l) => {
    const q = lineQty(l);
    if (q === 0) return l;
    if (q < 0) return { ...l, locked: true, lockReason: l.lockReason || (m === 'pure_refund' ? 'Refunded' : 'Returned'), lockedAt: l.lockedAt || now };
    if (l.isExchangeAddition || l.isExchangeReplacementLine) return { ...l, locked: true, lockReason: 'Exchange replacement', lockedAt: l.lockedAt || now };
    const back = against.get(String(l.id ?? ''));
    if (!back) return l;
    const returnedQty = Math.max(num(l.returnedQty), back);
    if (returnedQty + num(l.exchangedQty) >= q) return { ...l, returnedQty, locked: true, lockReason: m === 'exchange' ? 'Exchanged' : 'Refunded', lockedAt: l.lockedAt || now };
    return { ...l, returnedQty };
  });
}

/** A replacement line picked from the catalogue for an exchange; quantity starts at 1. */
export function exchangeItemFromProduct(p: Record<string, unknown>, id: string) {
  const price = num(p.price ?? p.sellPrice);
  return {
    id, productId: String(p.id), name: String(p.name ?? ''), description: String(p.description || p.name || ''), price, rate: price, qty: 1,
    gstRate: num(p.gstRate), isTaxInclusive: p.isTaxInclusive === true, hsn: String(p.hsn ?? p.hsnCode ?? ''),
    category: String(p.category ?? ''), subCategory: String(p.subCategory ?? ''),
  };
}

/** What a replacement line costs the customer: GST is added only on an exclusive price. */
export function exchangeItemValue(item: { price?: unknown; qty?: unknown; gstRate?: unknown; isTaxInclusive?: unknown }, gstOn: boolean): { value: number; tax: number } {
  const qty = item.qty === undefined ? 1 : Number(item.qty);
  const base = qty * num(item.price);
  const tax = item.isTaxInclusive || !gstOn ? 0 : (base * num(item.gstRate)) / 100;
  return { value: base + tax, tax };
}

/** Which price book a refund on this bill follows, as shown under the dialog's total (a text key of docs.priceBooks). */
export function refundPriceBook(bill: { priceListId?: unknown; isWholesale?: unknown; category?: unknown }): 'bulkWholesale' | 'bulkRetail' | 'wholesale' | 'service' | 'retail' {
  if (bill.priceListId === 'bulk_wholesale') return 'bulkWholesale';
  if (bill.priceListId === 'bulk_retail') return 'bulkRetail';
  if (bill.isWholesale === true || bill.priceListId === 'wholesale' || bill.category === 'wholesale') return 'wholesale';
  return bill.category === 'service' ? 'service' : 'retail';
}

/** The toast after an exchange: what is still to be paid either way. */
export function exchangeOutcome(difference: number, format: (n: number) => string): string {
  const tail = difference > 0.005 ? ruleText('refundTail', { amount: format(difference) }) : difference < -0.005 ? ruleText('dueTail', { amount: format(-difference) }) : ruleText('evenTail');
  return ruleText('exchangeProcessed', { tail });
}

/**
 * Whether the screen offers exchange mode: the policy takes returns for the bill's category at all,
 * and something could come back (a cart line, a line of the buyer's recent bills, or a catalogue
 * item of the bill's kind whose category allows it).
 */
export function exchangeOffered(args: {
  billCategory: string;
  policy: ExchangePolicy | null | undefined;
  candidates: Iterable<{ info: ItemInfo; saleDate?: unknown }>;
  now?: number;
}): boolean {
  const p = args.policy ?? {};
  if (args.billCategory === 'service' ? p.serviceAllowed !== true : p.salesAllowed === false) return false;
  for (const c of args.candidates) {
    if (getReturnEligibility({ ...c.info, billCategory: args.billCategory }, p, c.saleDate, args.now).allowed) return true;
  }
  return false;
}

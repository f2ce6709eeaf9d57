// Whether a sold line may come back on the billing screen, and what the return panel and dialog show.
// The policy, window and line marks are the printed documents' rules (templates/documentRules). Pure.
import type { InvoiceItem } from '../sales/invoiceRecord';
import { lineQty } from '../sales/invoiceRecord';
import { num } from '../sales/money';
import {
  applyReturnMode as applyDocReturnMode, checkReturnPolicy, getRemainingQty, isValidityExpired, validityDays,
  type ExchangePolicy, type ReturnMode,
} from '../templates/documentRules';
import { ruleText } from './ruleText';

export { getRemainingQty, type ExchangePolicy };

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

export function isServiceItem(info: ItemInfo): boolean {
  const t = String(info.type ?? '').toLowerCase();
  const it = String(info.itemType ?? '').toLowerCase();
  return t === 'service' || t === 'spare' || it === 'service' || it === 'spare' ||
    String(info.category ?? '').toLowerCase() === 'service' || String(info.billCategory ?? '').toLowerCase() === 'service';
}

const readableDate = (d: unknown) =>
  d !== undefined && d !== null && d !== '' && Number.isFinite(new Date(d as string | number | Date).getTime());

/**
 * The billing screen's return check: the printed documents' policy rules and India-time window, with
 * service returns off until the shop turns them on.
 */
export function getReturnEligibility(info: ItemInfo | string, policy: ExchangePolicy | null | undefined, saleDate?: unknown, now: number = Date.now()): Eligibility {
  const item: ItemInfo = typeof info === 'string' ? { category: info } : info;
  const p = policy ?? {};
  const service = isServiceItem(item);
  const no = (reason: string, isExpired = false): Eligibility => ({ allowed: false, reason, isExpired });
  if (service && p.serviceAllowed !== true) return no('Global Service Returns are Disabled');
  const check = checkReturnPolicy(item.category, item.subCategory, { exchangePolicy: p }, service);
  if (!check.allowed) return no(check.reason);
  const category = String(item.category ?? '').trim() || 'General';
  const days = validityDays(p, category, service);
  if (days <= 0) return no(`Returns disabled (0-Day Policy) for '${category}'`);
  if (readableDate(saleDate) && isValidityExpired(saleDate, days, now)) {
    return no(`Return period ended (${days}-day policy, IST calendar)`, true);
  }
  return { allowed: true, reason: '', isExpired: false };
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
export function applyReturnMode<T extends Partial<InvoiceItem>>(lines: readonly T[], mode: ReturnMode, now: string = new Date().toISOString()): T[] {
  return applyDocReturnMode(lines as readonly (T & Record<string, unknown>)[], { mode, now });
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

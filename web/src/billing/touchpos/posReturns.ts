// Returns and exchanges picked from a customer's earlier bills on the touch screen: which bills
// are offered, the checks before a line may come back, and the return line's fields. The policy
// itself is the billing screen's. Pure.
import { normalizePhone } from '../../core/utils';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { getRemainingQty, getReturnEligibility, type Eligibility, type ExchangePolicy } from '../returnRules';
import type { PosMode } from './posCatalogue';
import { t } from '../../core/i18n';
import '../sellTexts';

export function returnsAllowedFor(mode: PosMode, policy: ExchangePolicy | null | undefined): boolean {
  return mode === 'service' ? policy?.serviceAllowed === true : policy?.salesAllowed !== false;
}

const HISTORY_CATEGORIES = new Set(['sales', 'exchange', 'refund', 'wholesale']);

/** The customer's five newest bills that can still take a return; a loaded daily bill shows the cart as its lines. */
export function returnHistory(invoices: readonly InvoiceRecord[], a: {
  phone: string; companyId: string; mode: PosMode; loaded: InvoiceRecord | null; cart: readonly InvoiceItem[];
  policy: ExchangePolicy | null | undefined; now?: number;
}): InvoiceRecord[] {
  const n = normalizePhone(a.phone);
  if (n.length < 10) return [];
  const fits = (b: InvoiceRecord) => {
    if (String(b.status ?? '').toLowerCase() === 'cancelled') return false;
    if (String(b.companyId || 'default') !== a.companyId) return false;
    const cat = String(b.category || 'sales');
    return a.mode === 'service' ? cat === 'service' : HISTORY_CATEGORIES.has(cat);
  };
  let list = invoices.filter((b) => normalizePhone(String(b.customerPhone ?? '')) === n && fits(b));
  if (a.loaded) {
    const live = { ...a.loaded, items: a.cart.filter((l) => l.fromDailyBill) } as InvoiceRecord;
    list = [live, ...list.filter((b) => b.id !== a.loaded!.id)];
  }
  return list
    .sort((x, y) => (a.loaded && x.id === a.loaded.id ? -1 : a.loaded && y.id === a.loaded.id ? 1 : String(y.date ?? '').localeCompare(String(x.date ?? ''))))
    .slice(0, 5)
    .filter((b) => (b.items ?? []).some((l) => Number(l.qty) > 0 && getReturnEligibility({ category: l.category, type: l.type, itemType: l.itemType, billCategory: a.mode }, a.policy, b.date, a.now).allowed));
}

export type StartReturn = { ok: true; remaining: number; override?: string } | { ok: false; message: string };

/** The checks, in order, before the resellable-or-damaged question. */
export function startReturnCheck(a: {
  line: Partial<InvoiceItem>; bill: Partial<InvoiceRecord>; companyId: string; eligibility: Eligibility; canOverride: boolean;
  intent: 'exchange' | 'refund'; cart: readonly Partial<InvoiceItem>[];
}): StartReturn {
  if (!a.bill.id || !a.bill.invoiceNo) return { ok: false, message: t('sellMsg.openBillFirst') };
  if (String(a.bill.companyId || 'default') !== a.companyId) return { ok: false, message: t('sellMsg.otherCompany') };
  let override: string | undefined;
  if (!a.eligibility.allowed) {
    if (!a.canOverride) return { ok: false, message: t('sellMsg.blocked', { reason: a.eligibility.reason }) };
    override = a.eligibility.isExpired ? t('sellMsg.overrideExpired') : t('sellMsg.override', { reason: a.eligibility.reason });
  }
  const remaining = getRemainingQty(a.line);
  if (a.line.locked || remaining <= 0) return { ok: false, message: t('sellMsg.fullyReturned') };
  if (a.intent === 'refund' && a.cart.some((l) => !l.fromDailyBill)) return { ok: false, message: 'Finish or clear the current POS cart before starting a refund.' };
  return { ok: true, remaining, ...(override ? { override } : {}) };
}

export function returnFieldsFor(line: Partial<InvoiceItem>, bill: Partial<InvoiceRecord>, remaining: number, condition: 'resellable' | 'damaged', reason: string, mode: PosMode): Partial<InvoiceItem> {
  return {
    originalInvoiceId: bill.id,
    originalInvoiceNo: bill.invoiceNo,
    originalItemId: line.id,
    originalInvoiceDate: bill.date,
    availableForReturn: remaining,
    isDamaged: condition === 'damaged',
    returnCondition: condition,
    damageReason: condition === 'damaged' ? reason : '',
    isTaxInclusive: !!line.isTaxInclusive,
    itemType: String(line.itemType || line.category || line.type || mode),
  };
}

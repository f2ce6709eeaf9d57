// Today's bills of a customer and the merge of a further sale into one of them (the consolidated
// daily bill), with the refund entry an exchange or a refund leaves. Pure.
import { generateId, getDateInIST, normalizePhone } from '../core/utils';
import { matchesCompanyScope } from '../stores/companies';
import { isDailyBillCandidate, lineQty, type InvoiceItem, type InvoicePayment, type InvoiceRecord, type PaymentSplit } from '../sales/invoiceRecord';
import { roundMoney } from '../sales/money';
import { classifyMergedBill, computeDailyBillTotals, computeMergedPaymentState, type CompanyTaxFields } from '../sales/totals';
import { applyReturnMode } from './returnRules';
import { ruleText } from './ruleText';

type Settings = Parameters<typeof matchesCompanyScope>[2];
type Bill = Partial<InvoiceRecord>;

export function phoneVariants(phone: unknown): string[] {
  const raw = String(phone ?? '').trim();
  const digits = raw.replace(/\D/g, '');
  const n = digits.slice(-10);
  const out: string[] = [];
  for (const v of [raw, digits, n, n && `+91${n}`, n && `+91 ${n}`, n && `0${n}`]) if (v && !out.includes(v)) out.push(v);
  return out;
}

const categoryOf = (b: Bill) => String(b.category || 'sales');
const priceListOf = (b: Bill) => String(b.priceListId ?? (b as Record<string, unknown>).price_list_id ?? '');
const isQuotation = (b: Bill) => [b.billingMode, b.category, b.type].some((v) => v === 'quotation');
const billDay = (b: Bill) => getDateInIST(b.date) || String(b.date ?? '').slice(0, 10);

function compatibleCategory(a: string, b: string): boolean {
  return a === b || ((a === 'sales' || a === 'exchange') && (b === 'sales' || b === 'exchange'));
}

/** Bills that can take a further sale today; never drafts, cancelled bills, quotations or credit notes. */
export function isOpenDailyBill(bill: Bill, today: string, companyId: unknown, settings?: Settings): boolean {
  return isDailyBillCandidate(bill) && !isQuotation(bill) && String(bill.status ?? '') !== 'Cancelled' &&
    billDay(bill) === today && matchesCompanyScope(bill.companyId, companyId, settings);
}

export function findTodaysDailyBills<B extends Bill>(
  invoices: readonly B[],
  args: { phone: unknown; today: string; companyId: unknown; category: string; priceListId: string; settings?: Settings },
): B[] {
  const variants = new Set(phoneVariants(args.phone));
  const n = normalizePhone(String(args.phone ?? ''));
  let found = invoices.filter((i) => variants.has(String(i.customerPhone ?? '')));
  if (!found.length && n.length === 10) found = invoices.filter((i) => billDay(i) === args.today && normalizePhone(String(i.customerPhone ?? '')) === n);
  return found
    .filter((b) => isOpenDailyBill(b, args.today, args.companyId, args.settings))
    .filter((b) => compatibleCategory(categoryOf(b), args.category || 'sales'))
    .filter((b) => priceListOf(b) === (args.priceListId ?? ''))
    .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
}

/** Whether the loaded daily bill still fits the customer typed now. */
export function loadedBillStillFits(loaded: Bill, args: { phone: unknown; companyId: unknown; category: string; priceListId: string; settings?: Settings }): boolean {
  const group = new Set(['sales', 'exchange', 'refund']);
  const a = categoryOf(loaded);
  const b = args.category || 'sales';
  const list = (v: string) => v || 'retail';
  return matchesCompanyScope(loaded.companyId, args.companyId, args.settings) &&
    normalizePhone(String(loaded.customerPhone ?? '')) === normalizePhone(String(args.phone ?? '')) &&
    (a === b || (group.has(a) && group.has(b))) &&
    list(priceListOf(loaded)) === list(args.priceListId ?? '');
}

/**
 * Lines as the totals of a merged daily bill must see them. Screen marks are dropped, and a
 * locked return keeps its credit unless the line it returns is in this bill and settled too: a
 * partly returned line is still charged in full, so without the credit the customer would pay
 * again for what came back.
 */
export function linesForTotals<T extends Partial<InvoiceItem>>(lines: readonly T[]): T[] {
  const byId = new Map(lines.map((l) => [String(l.id ?? ''), l]));
  return lines.map((l) => {
    let out: T = l.fromDailyBill ? { ...l, fromDailyBill: false } : l;
    if (lineQty(l) < 0 && l.locked) {
      const original = l.originalItemId ? byId.get(String(l.originalItemId)) : undefined;
      if (!original?.locked) out = { ...out, locked: false };
    }
    return out;
  });
}

export interface RefundEntryArgs {
  net: number;
  method: string;
  split?: PaymentSplit | null;
  note: 'Exchange Refund' | 'Pure Refund';
  ref: string;
  now?: string;
}

export function buildRefundEntry(a: RefundEntryArgs): InvoicePayment {
  const mode = a.method === 'split' ? 'split' : ['cash', 'upi', 'card'].includes(a.method) ? a.method : 'refund';
  return {
    id: generateId(),
    amount: roundMoney(Math.abs(a.net)),
    mode,
    ...(a.method === 'split' && a.split ? { refundSplit: { ...a.split } } : {}),
    type: 'refund',
    date: a.now ?? new Date().toISOString(),
    note: a.note,
    ref: a.ref,
  };
}

export function rupees(n: number): string {
  return `₹${Math.abs(n).toFixed(2)}`;
}

/** The message after an exchange or refund is saved, and whether a refund entry is due. */
export function returnOutcome(kind: 'exchange' | 'refund' | null, net: number, method: string): { message: string; kind: 'info' | 'warning' | 'success'; refund: 'Exchange Refund' | 'Pure Refund' | null } | null {
  if (kind === 'exchange') {
    if (Math.abs(net) <= 0.01) return { message: ruleText('exchangeEqual'), kind: 'info', refund: null };
    if (net < 0) return { message: ruleText('exchangeRefund', { amount: rupees(net) }), kind: 'warning', refund: 'Exchange Refund' };
    return { message: ruleText(method === 'credit' ? 'exchangeDue' : 'exchangeCollected', { amount: rupees(net) }), kind: 'success', refund: null };
  }
  if (kind === 'refund' && net < 0) return { message: ruleText('refundDone', { amount: rupees(net) }), kind: 'success', refund: 'Pure Refund' };
  return null;
}

export interface MergeInput {
  stored: InvoiceRecord;
  cart: readonly InvoiceItem[];
  discountType: string;
  discountValue: unknown;
  shippingCharges: unknown;
  additionalCharges: unknown;
  paymentMethod: string;
  paymentSplit?: PaymentSplit | null;
  gstOn: boolean;
  company?: CompanyTaxFields | null;
  tdsEnabled?: boolean;
  tdsEntered?: unknown;
  buyerGroup?: string;
  screenCategory?: string;
  wholesaleDoc?: boolean;
  isWholesale?: boolean;
  priceListId?: string;
  now?: string;
}

export interface MergeResult {
  record: InvoiceRecord;
  newLines: InvoiceItem[];
  message: string;
  kind: 'info' | 'warning' | 'success';
}

export function mergeIntoDailyBill(m: MergeInput): MergeResult {
  const storedLines = (m.stored.items ?? []).map((l) => (l.fromDailyBill ? { ...l, fromDailyBill: false } : l));
  const known = new Set(storedLines.map((l) => String(l.id)));
  const newLines = m.cart.filter((l) => !known.has(String(l.id))).map((l) => ({ ...l, fromDailyBill: false }));
  let merged: InvoiceItem[] = [...storedLines, ...newLines];
  const kind = classifyMergedBill(merged, newLines.map((l) => String(l.id)));
  if (kind) merged = applyReturnMode(merged, kind === 'exchange' ? 'exchange' : 'pure_refund', m.now);
  const totals = computeDailyBillTotals(linesForTotals(merged), m.discountType, m.discountValue, m.shippingCharges, m.additionalCharges, m.gstOn, m.company ?? null);
  const category = kind ?? (m.wholesaleDoc ? 'wholesale' : m.screenCategory || m.stored.category || 'sales');
  const pay = computeMergedPaymentState({
    total: totals.totalAmount,
    method: m.paymentMethod,
    split: m.paymentSplit,
    category,
    tdsEnabled: m.tdsEnabled,
    tdsEntered: m.tdsEntered,
    existingReceived: m.stored.receivedAmount,
    existingTds: m.stored.tdsReceived,
  });
  const record: InvoiceRecord = {
    ...m.stored,
    items: totals.items ? (totals.items as InvoiceItem[]) : merged,
    grandTotal: totals.totalAmount,
    purchaseTotal: totals.purchaseTotal,
    returnTotal: totals.returnTotal,
    totalTax: totals.totalTax,
    taxableAmount: totals.taxableAmount,
    discount: totals.discount,
    shippingCharges: Number(m.shippingCharges) || 0,
    additionalCharges: Number(m.additionalCharges) || 0,
    discountType: m.discountType === 'fixed' ? 'fixed' : 'percentage',
    discountValue: Number(m.discountValue) || 0,
    paymentMethod: m.paymentMethod,
    customerGroup: m.buyerGroup || m.stored.customerGroup || '',
    category,
    isWholesale: !!m.isWholesale,
    priceListId: m.priceListId || m.stored.priceListId || '',
    receivedAmount: pay.receivedAmount,
    tdsReceived: pay.tdsReceived,
    paymentStatus: pay.paymentStatus,
    balanceDue: pay.balanceDue,
  };
  const outcome = returnOutcome(kind, totals.totalAmount, m.paymentMethod);
  if (outcome?.refund) {
    record.payments = [
      ...(m.stored.payments ?? []),
      buildRefundEntry({ net: totals.totalAmount, method: m.paymentMethod, split: m.paymentSplit, note: outcome.refund, ref: m.stored.invoiceNo, now: m.now }),
    ];
  }
  const message = outcome?.message ?? 'Consolidated Invoice Updated';
  const toastKind = message.includes('Refund') ? 'warning' : message.includes('Equal') ? 'info' : 'success';
  return { record, newLines, message, kind: toastKind };
}

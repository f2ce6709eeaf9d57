// Money and record rules of estimates: the payment taken at booking, the settlement at delivery,
// and the invoice an estimate becomes. Pure; the handlers in documentHandlers.ts do the writes.
import { getDateInIST } from '../core/utils';
import type { InvoiceItem, InvoiceRecord, PaymentSplit } from '../sales/invoiceRecord';
import { WALKING_CUSTOMER } from '../sales/invoiceRecord';
import { num, roundMoney } from '../sales/money';

type Obj = Record<string, unknown>;

export interface EstimatePayment {
  paymentMethod: string;
  paymentSplit: PaymentSplit | null;
  advancePaid: number;
  balanceDue: number;
  paymentStatus: 'paid' | 'advance' | 'credit';
}

/** What the customer paid when booking: nothing on credit, the shares of a split, else everything. */
export function estimatePayment(total: number, method: string | null | undefined, split?: Partial<PaymentSplit> | null): EstimatePayment {
  const m = String(method || 'credit');
  const t = num(total);
  const shares = split ?? {};
  const received = m === 'credit' ? 0 : m === 'split' ? roundMoney((t * (num(shares.cash) + num(shares.upi) + num(shares.card))) / 100) : t;
  const advance = Math.min(received, t);
  return {
    paymentMethod: m,
    paymentSplit: m === 'split' ? { cash: num(shares.cash), upi: num(shares.upi), card: num(shares.card), credit: num(shares.credit) } : null,
    advancePaid: advance,
    balanceDue: Math.max(0, roundMoney(t - advance)),
    paymentStatus: advance >= t - 0.5 ? 'paid' : advance <= 0.5 ? 'credit' : 'advance',
  };
}

export interface ConversionPayment {
  paymentMethod: string;
  paymentSplit: PaymentSplit;
  paymentStatus: 'Paid' | 'Partial' | 'Unpaid';
  receivedAmount: number;
  balanceDue: number;
  advance: number;
  balanceSettled: number;
}

/**
 * The advance stays with the method it was paid by; the balance is settled now by `balanceMode`
 * ("cash", "upi", "card") or left on credit.
 */
export function conversionPayment(estimate: Obj, balanceMode: string = 'credit'): ConversionPayment {
  const total = num(estimate.grandTotal);
  const advance = Math.min(num(estimate.advancePaid), total);
  const balance = roundMoney(total - advance);
  const by = { cash: 0, upi: 0, card: 0, credit: 0 };
  const method = String(estimate.paymentMethod ?? '').toLowerCase();
  if (advance > 0) {
    const split = (estimate.paymentSplit ?? {}) as Partial<PaymentSplit>;
    const parts = { cash: num(split.cash), upi: num(split.upi), card: num(split.card) };
    const sum = parts.cash + parts.upi + parts.card;
    if (method === 'split' && estimate.paymentSplit && sum > 0) {
      by.cash += (advance * parts.cash) / sum;
      by.upi += (advance * parts.upi) / sum;
      by.card += (advance * parts.card) / sum;
    } else if (method === 'upi' || method === 'card') by[method] += advance;
    else by.cash += advance;
  }
  const mode = String(balanceMode || 'credit').toLowerCase();
  const settled = mode !== 'credit' && balance > 0 ? balance : 0;
  if (settled > 0) by[mode === 'upi' ? 'upi' : mode === 'card' ? 'card' : 'cash'] += settled;
  const received = roundMoney(advance + settled);
  by.credit = Math.max(0, roundMoney(total - received));
  const pct = (v: number) => (total === 0 ? 0 : roundMoney((v / total) * 100));
  const shares: PaymentSplit = { cash: pct(by.cash), upi: pct(by.upi), card: pct(by.card), credit: pct(by.credit) };
  const used = (Object.keys(by) as (keyof typeof by)[]).filter((k) => by[k] > 0.5);
  let paymentMethod: string;
  let paymentSplit: PaymentSplit;
  if (used.length === 1 && used[0] !== 'credit') {
    paymentMethod = used[0];
    paymentSplit = { cash: 0, upi: 0, card: 0, credit: 0, [used[0]]: 100 };
  } else if (used.length === 0 || (used.length === 1 && used[0] === 'credit')) {
    paymentMethod = 'credit';
    paymentSplit = { cash: 0, upi: 0, card: 0, credit: 100 };
  } else {
    paymentMethod = 'split';
    paymentSplit = shares;
  }
  return {
    paymentMethod,
    paymentSplit,
    paymentStatus: received >= total - 0.5 ? 'Paid' : received <= 0.5 ? 'Unpaid' : 'Partial',
    receivedAmount: received,
    balanceDue: by.credit,
    advance,
    balanceSettled: settled,
  };
}

export interface ConvertContext {
  id: string;
  invoiceNo: string;
  now: string;
  storeId: string;
  companyId: string;
  counterId: string | null;
  user: { id?: string | null; name?: string | null; role?: string | null };
}

/**
 * The invoice made from an estimate. It keeps the estimate's supply type, tax, taxable value,
 * discount and charges, so the bill matches what was quoted and GST reports count it.
 */
export function buildConvertedInvoice(estimate: Obj, pay: ConversionPayment, ctx: ConvertContext): InvoiceRecord {
  const total = num(estimate.grandTotal);
  const supply = estimate.type === 'inter' ? 'inter' : 'intra';
  const text = (k: string) => String(estimate[k] ?? '');
  // a row pulled from the cloud carries its tax as taxTotal only
  const tax = num(estimate.totalTax ?? estimate.taxTotal);
  return {
    id: ctx.id,
    invoiceNo: ctx.invoiceNo,
    date: ctx.now,
    createdAt: ctx.now,
    type: supply,
    gstSupplyType: supply,
    documentStatus: 'final',
    customerName: text('customerName') || WALKING_CUSTOMER,
    customerPhone: text('customerPhone'),
    customerAddress: text('customerAddress'),
    customerEmail: text('customerEmail'),
    customerStreet: text('customerStreet'),
    customerCity: text('customerCity'),
    customerState: text('customerState'),
    customerPincode: text('customerPincode'),
    customerDistrict: text('customerDistrict'),
    customerGstin: text('customerGstin'),
    customerGroup: text('customerGroup'),
    customerTradeName: '',
    grandTotal: total,
    totalTax: tax,
    taxableAmount: estimate.taxableAmount === undefined || estimate.taxableAmount === null ? total - tax - num(estimate.shippingCharges) - num(estimate.additionalCharges) + num(estimate.discount ?? estimate.discountTotal) : num(estimate.taxableAmount),
    shippingCharges: num(estimate.shippingCharges),
    additionalCharges: num(estimate.additionalCharges),
    items: ((estimate.items ?? []) as InvoiceItem[]).map((l) => ({ ...l })),
    category: estimate.docType === 'service_estimate' ? 'service' : 'sales',
    discount: num(estimate.discount ?? estimate.discountTotal),
    discountType: estimate.discountType === 'fixed' ? 'fixed' : 'percentage',
    discountValue: num(estimate.discountValue),
    paymentMethod: pay.paymentMethod,
    paymentSplit: pay.paymentSplit,
    payments: [],
    paymentStatus: pay.paymentStatus,
    receivedAmount: pay.receivedAmount,
    balanceDue: pay.balanceDue,
    tdsReceived: 0,
    tdsRate: 0,
    notes: text('notes'),
    counterId: ctx.counterId,
    storeId: ctx.storeId,
    companyId: ctx.companyId,
    createdBy: ctx.user.name ?? null,
    creatorId: ctx.user.id ?? null,
    creatorRole: ctx.user.role ?? null,
    isWholesale: false,
    priceListId: '',
    isDailyBill: false,
    estimateRef: estimate.id,
    estimateNo: estimate.invoiceNo,
    purchaseTotal: 0,
    returnTotal: 0,
    pointsRedeemed: 0,
    pointsRedeemedCount: 0,
    pointsEarned: 0,
    voucherCode: '',
    gstEnabledAtSave: tax > 0,
    gstSlabEnabledAtSave: false,
    customField1: '',
    customField2: '',
    synced: 0,
    updated_at: ctx.now,
  };
}

/** The calendar date a saved quote or estimate shows in the form: its India date. */
export function formDateOf(stored: unknown): string {
  return getDateInIST(stored as string) || String(stored ?? '').slice(0, 10);
}

/** Lines whose product lacks the stock the estimate needs, as "{name} (need q, stock s)". */
export function stockShortages(items: readonly Obj[], stockOf: (productId: string) => { stock: number; service: boolean } | null): string[] {
  const out: string[] = [];
  for (const l of items) {
    const id = l.productId ? String(l.productId) : '';
    const qty = num(l.qty);
    if (!id || qty <= 0) continue;
    const s = stockOf(id);
    if (!s || s.service) continue;
    if (s.stock < qty) out.push(`${String(l.description || l.name || 'Item')} (need ${qty}, stock ${s.stock})`);
  }
  return out;
}

/** An estimate may be delivered only with a total and both prices on every line. */
export function missingPrices(estimate: Obj): boolean {
  if (num(estimate.grandTotal) <= 0) return true;
  return ((estimate.items ?? []) as Obj[]).some((l) => num(l.rate ?? l.price) <= 0 || num(l.buyRate ?? l.buyPrice) <= 0);
}

/** Whether an estimate still holds stock back for its customer. */
export function holdsReservation(q: Obj): boolean {
  const status = String(q.status ?? '').toLowerCase();
  return status !== 'converted' && status !== 'cancelled' && !q.deleted && !q.deleted_at && q.stockStatus === 'reserved' && (q.docType === 'sales_estimate' || q.docType === 'service_estimate');
}

const readyByFormat = new Intl.DateTimeFormat('en-IN', { timeZone: 'Asia/Kolkata', day: '2-digit', month: 'short', year: 'numeric', hour: 'numeric', minute: '2-digit', hour12: true });

/** "05 Jan 2026, 6:00 pm" in India time; empty for no time. */
export function formatReadyBy(value: unknown): string {
  if (!value) return '';
  const d = new Date(String(value));
  return Number.isNaN(d.getTime()) ? '' : readyByFormat.format(d);
}

/** How an estimate is viewed, printed and shared. */
export function estimatePrintForm(e: Obj): Obj {
  const paid = e.paymentStatus === 'paid';
  const advance = num(e.advancePaid);
  const method = String(e.paymentMethod || 'Cash');
  return {
    ...e,
    type: 'estimate',
    category: e.docType === 'service_estimate' ? 'service' : 'sales',
    customField1: e.showReadyBy !== false ? formatReadyBy(e.readyBy) : '',
    payments: advance > 0 ? [{ method: paid ? method : 'Advance', amount: advance, date: e.date }] : [],
    paymentMethod: paid ? method : 'credit',
    paymentStatus: paid ? 'Paid' : e.paymentStatus,
    receivedAmount: advance,
    balanceDue: num(e.balanceDue),
  };
}

/** The audit line of a saved quotation, with the total in Indian digit grouping. */
export function quotationAuditSummary(updated: boolean, number: unknown, customer: unknown, total: unknown): string {
  const name = String(customer ?? '').trim();
  const amount = (Number(total) || 0).toLocaleString('en-IN', { maximumFractionDigits: 2 });
  return `${updated ? 'Updated' : 'Created'} quotation #${String(number ?? '').trim()}${name ? ` for ${name}` : ''} (₹${amount})`;
}

// Checkout of the touch screen: its refusals in the order the cashier meets them, the buyer and
// the totals record handed to the save path, and the kind of bill. Pure.
import type { InvoiceItem, PaymentSplit } from '../../sales/invoiceRecord';
import { num } from '../../sales/money';
import { classifyReturnBill } from '../../sales/totals';
import { getCustomerTypeMessage } from '../saveChecks';
import { getStateFromGstin } from '../../sales/supplyType';
import type { PosTotals } from './posTotals';
import { t } from '../../core/i18n';
import '../sellTexts';

export const POS_METHODS: readonly string[] = Object.freeze(['cash', 'upi', 'card', 'credit', 'split']);

export interface CheckoutState {
  gstOn: boolean;
  showGstCustomerType: boolean;
  buyer: { gstin?: unknown; gstCustomerChoice?: unknown; phone?: unknown; address?: unknown };
  canCreateSales: boolean;
  busy: boolean;
  cart: readonly Partial<InvoiceItem>[];
  paymentMethod: string;
  split: Partial<PaymentSplit>;
  total: number;
  shipping: unknown;
}

export type CheckoutRefusal = { kind: 'busy' } | { kind: 'toast'; message: string };

/** The first reason checkout cannot go on, or null. */
export function posCheckoutRefusal(s: CheckoutState): CheckoutRefusal | null {
  const gst = getCustomerTypeMessage(s.buyer, { isGSTEnabled: s.gstOn, showGstCustomerType: s.showGstCustomerType });
  if (gst) return { kind: 'toast', message: gst };
  if (!s.canCreateSales) return { kind: 'toast', message: t('sellMsg.noPermission') };
  if (s.busy) return { kind: 'busy' };
  if (!s.cart.length) return { kind: 'toast', message: t('sellMsg.cartEmpty') };
  if (!String(s.buyer.phone ?? '').trim()) return { kind: 'toast', message: t('sellMsg.phoneRequired') };
  if (!POS_METHODS.includes(s.paymentMethod)) return { kind: 'toast', message: t('sellMsg.selectMethod') };
  if (s.paymentMethod === 'split') {
    const sum = num(s.split.cash) + num(s.split.upi) + num(s.split.card) + num(s.split.credit);
    if (Math.abs(sum - 100) > 0.5) return { kind: 'toast', message: t('sellMsg.splitTotal', { total: s.total }) };
  }
  if (num(s.shipping) > 0 && !String(s.buyer.address ?? '').trim()) return { kind: 'toast', message: t('sellMsg.shippingAddress') };
  return null;
}

/** The shop's own state, from its GSTIN first, then its address: where a walk-in buyer is. */
export function shopState(seller: { gstin?: unknown; state?: unknown } | null | undefined): string {
  return getStateFromGstin(seller?.gstin)?.state ?? String(seller?.state ?? '').trim();
}

export interface PosBuyerForm {
  name?: string;
  phone?: string;
  street?: string;
  address?: string;
  city?: string;
  district?: string;
  state?: string;
  pincode?: string;
  gstin?: string;
  tradeName?: string;
  email?: string;
  group?: string;
  priceListId?: string;
  [key: string]: unknown;
}

export function posBuyerRecord(form: PosBuyerForm, seller: { gstin?: unknown; state?: unknown }): PosBuyerForm {
  const t = (v: unknown) => String(v ?? '').trim();
  return {
    name: t(form.name) || 'Walk-in Customer',
    phone: t(form.phone),
    street: t(form.street),
    address: t(form.address),
    city: t(form.city),
    district: t(form.district),
    state: t(form.state) || shopState(seller),
    pincode: t(form.pincode),
    gstin: t(form.gstin),
    tradeName: t(form.tradeName),
    email: t(form.email),
    group: t(form.group),
    priceListId: t(form.priceListId),
    ...(form.gstCustomerChoice ? { gstCustomerChoice: form.gstCustomerChoice } : {}),
  };
}

export function isWholesaleList(list: unknown): boolean {
  return list === 'wholesale' || list === 'bulk_wholesale';
}

/** exchange, refund, wholesale, or the mode. */
export function posBillCategory(lines: readonly Partial<InvoiceItem>[], priceList: unknown, mode: string): string {
  return classifyReturnBill(lines) ?? (isWholesaleList(priceList) ? 'wholesale' : mode);
}

export function posTotalsRecord(t: PosTotals, o: {
  discountType: string; discountValue: unknown; tds: unknown; paymentMode: string; split: PaymentSplit | null; voucherCode: string;
}) {
  return {
    totalAmount: t.totalAmount,
    subTotal: t.subTotal,
    totalTax: t.totalTax,
    taxableAmount: t.taxableAmount,
    purchaseTotal: t.purchaseTotal,
    returnTotal: t.returnTotal,
    discount: t.discount,
    discountType: o.discountType,
    discountValue: num(o.discountValue),
    shipping: t.shipping,
    additional: t.additional,
    pointsRedeemed: t.pointsRedeemed,
    pointsRedeemedCount: t.pointsRedeemedCount,
    pointsEarned: t.pointsEarned,
    voucherCode: o.voucherCode,
    tdsReceived: Math.min(Math.max(0, num(o.tds)), Math.max(0, t.totalAmount)),
    paymentMode: o.paymentMode,
    paymentSplit: o.paymentMode === 'split' ? o.split : null,
  };
}

/**
 * Printing after checkout, only inside the native shell: a phone (or a desktop whose thermal
 * printer prints without a dialog) prints the receipt at once, other desktops open the preview.
 */
export function autoPrintAfterCheckout(a: { nativeShell: boolean; phone: boolean; autoPrintMobile?: unknown; autoPrintPC?: unknown; silentThermalReady?: boolean }): 'none' | 'print' | 'preview' {
  if (!a.nativeShell) return 'none';
  if (a.phone) return a.autoPrintMobile ? 'print' : 'none';
  if (!a.autoPrintPC) return 'none';
  return a.silentThermalReady ? 'print' : 'preview';
}

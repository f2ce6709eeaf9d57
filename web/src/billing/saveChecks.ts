// The checks of the main button, in the order the cashier meets them, each with the words it
// shows. Pure: the screen acts on the first refusal and saves only when none is left.
import type { InvoiceItem, PaymentSplit } from '../sales/invoiceRecord';
import { num, roundMoney } from '../sales/money';
import { nameKey } from './cartRules';
import { isNonNegativeNumber } from '../sales/supplyType';
import { ruleText } from './ruleText';
import { gstCustomerProblem } from '../templates/documentRules';

export type BillingMode = 'invoice' | 'quote' | 'estimate';

export type Refusal =
  /** A message under the form; the named line or field is marked and scrolled to. */
  | { kind: 'validation'; message: string; toast?: string; lineId?: string; focus?: 'name' }
  | { kind: 'toast'; message: string; highlight?: 'payment' | 'supplier'; lineId?: string }
  | { kind: 'sendSignLink' }
  | { kind: 'busy' };

export const PAYMENT_METHODS: readonly string[] = Object.freeze(['cash', 'upi', 'card', 'credit', 'split']);

export function getCustomerTypeMessage(buyer: { gstin?: unknown; gstCustomerChoice?: unknown }, seller: { isGSTEnabled?: boolean; showGstCustomerType?: boolean }): string {
  const problem = gstCustomerProblem(buyer, seller?.isGSTEnabled === true, seller?.showGstCustomerType === true);
  return problem ? ruleText(problem) : '';
}

export function isValidLine(line: Partial<InvoiceItem>, mode: BillingMode, service: boolean): boolean {
  const described = String(line.description ?? '').trim() !== '';
  if (mode !== 'invoice') return described;
  if (service) return described && num(line.rate) > 0;
  return described && num(line.rate) > 0 && (num(line.qty) < 0 || num(line.buyRate) > 0);
}

export function noValidLineMessage(mode: BillingMode, service: boolean): string {
  if (mode !== 'invoice') return ruleText('noLineDoc');
  if (service) return ruleText('noLineService');
  return ruleText('noLine');
}

export function splitAmounts(total: number, split: Partial<PaymentSplit> | null | undefined): { cash: number; upi: number; card: number; credit: number } {
  const part = (p: unknown) => (total > 0 ? roundMoney((total * num(p)) / 100) : 0);
  return { cash: part(split?.cash), upi: part(split?.upi), card: part(split?.card), credit: part(split?.credit) };
}

export function paymentRefusal(method: unknown, total: number, split: Partial<PaymentSplit> | null | undefined): Refusal | null {
  if (!PAYMENT_METHODS.includes(String(method ?? ''))) return { kind: 'toast', message: ruleText('selectMethod'), highlight: 'payment' };
  if (method === 'split' && total > 0) {
    const a = splitAmounts(total, split);
    if (Math.abs(a.cash + a.upi + a.card + a.credit - total) > 0.01 + 1e-9) {
      return { kind: 'toast', message: ruleText('splitTotal', { total }), highlight: 'payment' };
    }
  }
  return null;
}

export interface MainButtonState {
  mode: BillingMode;
  service: boolean;
  items: readonly Partial<InvoiceItem>[];
  customerTypeMessage: string;
  signatureNeeded: boolean;
  saving: boolean;
  shippingCharges: unknown;
  buyer: { street?: unknown; pincode?: unknown };
  paymentMethod: unknown;
  total: number;
  split?: Partial<PaymentSplit> | null;
}

/**
 * The message under the form the bill as it now stands still earns ('' when none): a message shown
 * after a refused save goes once the line or field it names is put right.
 */
export function standingValidation(s: MainButtonState): string {
  const r = mainButtonRefusal({ ...s, customerTypeMessage: '', signatureNeeded: false, saving: false });
  return r?.kind === 'validation' ? r.message : '';
}

/** The first reason the main button does not save, or null to go ahead. */
export function mainButtonRefusal(s: MainButtonState): Refusal | null {
  if (s.customerTypeMessage) return { kind: 'toast', message: s.customerTypeMessage };
  if (s.signatureNeeded) return { kind: 'sendSignLink' };
  if (s.saving) return { kind: 'busy' };
  if (!s.items.some((l) => isValidLine(l, s.mode, s.service))) {
    const bad = s.items.find((l) => !isValidLine(l, s.mode, s.service));
    return { kind: 'validation', message: noValidLineMessage(s.mode, s.service), lineId: bad?.id };
  }
  const over = s.items.find((l) => {
    const max = num(l.maxStock);
    const base = Math.abs(num(l.trueDeductQty)) || num(l.qty);
    return String(l.description ?? '').trim() !== '' && num(l.qty) > 0 && max > 0 && base > max;
  });
  if (over) {
    return {
      kind: 'validation',
      message: ruleText('overStock', { name: over.description, n: over.maxStock }),
      toast: ruleText('overStockToast', { name: over.description, n: over.maxStock }),
      lineId: over.id,
    };
  }
  if (num(s.shippingCharges) > 0 && (!String(s.buyer.street ?? '').trim() || !String(s.buyer.pincode ?? '').trim())) {
    return {
      kind: 'validation',
      message: ruleText('shipping'),
      toast: ruleText('shippingToast'),
      focus: 'name',
    };
  }
  if (s.mode !== 'quote') return paymentRefusal(s.paymentMethod, s.total, s.split);
  return null;
}

export interface SaveBillState {
  items: readonly Partial<InvoiceItem>[];
  gstOn: boolean;
  slabsOn: boolean;
  catalogueNames: Pick<ReadonlySet<string>, 'has'>;
  paymentMethod: unknown;
  total: number;
  split?: Partial<PaymentSplit> | null;
}

/** The invoice path's own checks, after the main button's. */
export function saveBillRefusal(s: SaveBillState): Refusal | null {
  const pay = paymentRefusal(s.paymentMethod, s.total, s.split);
  if (pay) return pay;
  if (s.gstOn && !s.slabsOn) {
    const noRate = s.items.find((l) => String(l.description ?? '').trim() && num(l.qty) !== 0 && !l.fromDailyBill && !l.locked && !isNonNegativeNumber(l.gstRate));
    if (noRate) return { kind: 'toast', message: ruleText('gstRate', { name: noRate.description }), lineId: noRate.id };
  }
  // Lines of an already saved bill (a loaded daily bill) were checked when they were sold; a line of
  // a product (another company's, after a switch, too) is that product, never a hand-typed item.
  const noSupplier = s.items.filter(
    (l) => num(l.qty) > 0 && !l.fromDailyBill && !l.locked && !l.productId && String(l.description ?? '').trim() && !String(l.vendor ?? '').trim() && !s.catalogueNames.has(nameKey(l.description)),
  );
  if (noSupplier.length) {
    return { kind: 'toast', message: ruleText('supplier', { name: noSupplier[0].description || ruleText('item') }), highlight: 'supplier', lineId: noSupplier[0].id };
  }
  if (s.paymentMethod === 'split') {
    const sum = num(s.split?.cash) + num(s.split?.upi) + num(s.split?.card) + num(s.split?.credit);
    if (Math.abs(sum - 100) > 0.5 + 1e-9) return { kind: 'toast', message: ruleText('splitPercent') };
  }
  return null;
}

/** Enter in an item name saves only in invoice mode, with something in the cart, and no modifier held. */
/** What the cashier is told when a save fails; a refused check has said its piece already. */
export function saveFailureMessage(mode: BillingMode, error: unknown): string | null {
  if (mode === 'quote') return ruleText('quoteFailed');
  if (mode === 'estimate') return ruleText('estimateFailed');
  const message = error instanceof Error ? error.message : '';
  return message === 'Validation_Failed' ? null : ruleText('saveFailed', { message: message || ruleText('unknownError') });
}

export function enterSaves(e: { ctrlKey?: boolean; metaKey?: boolean }, mode: BillingMode, items: readonly Partial<InvoiceItem>[], listOpen: boolean): boolean {
  if (listOpen || e.ctrlKey || e.metaKey || mode !== 'invoice') return false;
  return items.some((l) => String(l.description ?? '').trim() !== '');
}

/**
 * One save at a time. The flag is taken synchronously when the press arrives, so a second press
 * in the same moment (before any state update renders) is refused.
 */
export class SaveGate {
  private busy = false;
  get running(): boolean {
    return this.busy;
  }
  tryEnter(): boolean {
    if (this.busy) return false;
    this.busy = true;
    return true;
  }
  leave(): void {
    this.busy = false;
  }
}

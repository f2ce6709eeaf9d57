// The one answer to "what do we owe this supplier". Suppliers, Pay Balance, Supplier Pay, a bill's
// "Due", the statement and the reports all read it, so they never disagree. Every rupee paid is on
// exactly one place: a payment against a bill (or settled by Pay Balance) is in that bill's paid
// amount; only a payment that settled no bill counts on its own, as an advance. Pure.
import { roundMoney } from '../sales/money';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const key = (v: unknown) => text(v).toLowerCase();

export const isPaymentRow = (p: Obj) => p.type === 'payment_out' || text(p.invoiceNo) === 'PAYMENT' || text(p.invoiceNo).startsWith('PAYMENT-');
export const isRestockDraft = (p: Obj) => p.isRestockDraft === true || key(p.status) === 'draft';
export const isPurchaseBill = (p: Obj) => !isPaymentRow(p) && text(p.type || 'purchase_invoice') === 'purchase_invoice' && !isRestockDraft(p);

/** Whether a purchase row belongs to the supplier: by its id, else by name or shop name. */
export function belongsToSupplier(row: Obj, supplier: Obj): boolean {
  if (text(row.supplierId) && text(supplier.id)) return text(row.supplierId) === text(supplier.id);
  const n = key(row.supplierName);
  return n !== '' && (n === key(supplier.name) || n === key(supplier.shopName));
}

export const billTotal = (b: Obj) => roundMoney(num(b.total ?? b.amount));
/** What a bill has had settled, never more than the bill. */
export const billPaid = (b: Obj) => roundMoney(Math.min(billTotal(b), Math.max(0, num(b.paidAmount ?? b.paid))));
export const billDue = (b: Obj) => roundMoney(Math.max(0, billTotal(b) - billPaid(b)));

/** "Paid" once nothing is due (to the paisa), "Partial" once anything is paid. */
export function billStatus(b: Obj): { status: 'Paid' | 'Partial' | 'Unpaid'; paymentStatus: 'paid' | 'partial' | 'unpaid' } {
  if (billTotal(b) > 0 && billDue(b) === 0) return { status: 'Paid', paymentStatus: 'paid' };
  if (billPaid(b) > 0) return { status: 'Partial', paymentStatus: 'partial' };
  return billTotal(b) === 0 && billPaid(b) === 0 && key(b.paymentStatus) === 'paid' ? { status: 'Paid', paymentStatus: 'paid' } : { status: 'Unpaid', paymentStatus: 'unpaid' };
}

/** A payment row already counted in the bills it settled. */
const settlesBills = (p: Obj) => text(p.linkedPurchaseId) !== '' || Array.isArray(p.settledBills);
/** Cash paid plus tax withheld: both settle the supplier. */
export const paymentValue = (p: Obj) => roundMoney(num(p.paid ?? p.amount) + num(p.tdsAmount));

export interface SupplierBalance { billed: number; paid: number; advance: number; due: number; openBills: Obj[] }

export function supplierBalance(supplier: Obj, purchases: readonly Obj[]): SupplierBalance {
  let billed = 0;
  let paid = 0;
  let advance = 0;
  const openBills: Obj[] = [];
  for (const p of purchases) {
    if (!belongsToSupplier(p, supplier)) continue;
    if (isPaymentRow(p)) {
      if (!settlesBills(p)) advance += paymentValue(p);
      // what a lump sum did not settle (or settled on a bill since deleted) stays an advance
      else if (!text(p.linkedPurchaseId)) advance += Math.max(0, paymentValue(p) - (p.settledBills as Settlement[]).reduce((s, x) => s + num(x.amount), 0));
      continue;
    }
    if (!isPurchaseBill(p)) continue;
    billed += billTotal(p);
    paid += billPaid(p);
    if (billDue(p) > 0) openBills.push(p);
  }
  billed = roundMoney(billed);
  advance = roundMoney(advance);
  paid = roundMoney(paid + advance);
  openBills.sort((a, b) => text(a.date).localeCompare(text(b.date)) || text(a.created_at).localeCompare(text(b.created_at)));
  return { billed, paid, advance, due: roundMoney(Math.max(0, billed - paid)), openBills };
}

export interface Settlement { billId: string; amount: number }

/** A lump sum spread over the open bills, oldest first; what is left over stays an advance. */
export function settleOldestFirst(openBills: readonly Obj[], amount: number): { settled: Settlement[]; leftover: number } {
  let left = roundMoney(Math.max(0, amount));
  const settled: Settlement[] = [];
  for (const b of openBills) {
    if (left <= 0) break;
    const take = roundMoney(Math.min(left, billDue(b)));
    if (take <= 0) continue;
    settled.push({ billId: String(b.id), amount: take });
    left = roundMoney(left - take);
  }
  return { settled, leftover: left };
}

/** The bill after a payment of `amount` was put on it. */
export function withPayment(bill: Obj, amount: number): Obj {
  const paid = roundMoney(Math.min(billTotal(bill), billPaid(bill) + Math.max(0, amount)));
  const next = { ...bill, paid, paidAmount: paid };
  return { ...next, ...billStatus(next) };
}

// The payment collection card's lower half: what should be in the drawer, what customers still owe,
// and the day's receipts grouped by the age of their bill. Pure.
import { dayPaymentOf, daySplitTotal } from '../../purchases/payables';
import { num, roundMoney } from '../money';
import { getDateInIST } from '../../core/utils/dates';
import { lower, text, type Row } from '../records';
import { dayOf } from './dashboardRules';

const personal = (r: Row) => (r.payment_source ?? r.paymentSource ?? r.ca?.paymentSource) === 'personal';

export interface CashInHandInput {
  day: string;
  /** the day's total collection, cash + UPI + card, after the day's expenses */
  totalCollection: number;
  /** business operating expenses of the day, with the business staff payouts that are not advances */
  operatingExpenses: number;
  suppliers: readonly Row[]; supplierPayouts: readonly Row[];
}

export interface CashInHand { amount: number; vendorPaid: number; supplierPayouts: number }

/** Money that should be left of the day's collection once the day's costs are paid out. */
export function cashInHand(i: CashInHandInput): CashInHand {
  let vendorPaid = 0;
  for (const s of i.suppliers) {
    const entry = dayPaymentOf(s, i.day);
    if (entry?.status === 'paid') vendorPaid += daySplitTotal(entry) ?? num(entry.amount);
  }
  const supplierPayouts = i.supplierPayouts.filter((p) => !personal(p) && dayOf(p) === i.day).reduce((s, p) => s + num(p.amount), 0);
  return {
    amount: roundMoney(i.totalCollection - (i.operatingExpenses + vendorPaid + supplierPayouts)),
    vendorPaid: roundMoney(vendorPaid), supplierPayouts: roundMoney(supplierPayouts),
  };
}

const payments = (inv: Row): Row[] => (Array.isArray(inv.payments) ? inv.payments : []);
const isRefundPayment = (p: Row) => lower(p.type) === 'refund' || lower(p.mode ?? p.method) === 'refund';
const paymentDay = (p: Row, inv: Row) => getDateInIST(text(p.date ?? inv.date));

function paidAtSale(inv: Row): number {
  const g = num(inv.grandTotal);
  const method = lower(inv.paymentMethod ?? inv.paymentMode);
  if (method === 'credit' || method === 'exchange_credit') return 0;
  if (method === 'split') {
    const sp: Row = inv.paymentSplit ?? {};
    return (g * (num(sp.cash) + num(sp.upi) + num(sp.card) + num(sp.cheque))) / 100;
  }
  return g;
}

export interface ToCollect { total: number; todayCredit: number; previousDue: number; collectedToday: number }

/** What customers owe as of the day: each customer's bills (by name and group) less what was paid at
 *  sale and since, only what is still owed counted, plus the open estimates' balance. */
export function toCollect(i: { day: string; bills: readonly Row[]; estimates: readonly Row[]; ledger: readonly Row[]; creditGivenToday: number }): ToCollect {
  const owed = new Map<string, number>();
  let collectedToday = 0;
  for (const inv of i.bills) {
    if (dayOf(inv) > i.day) continue;
    const key = `${lower(inv.customerName ?? inv.customer_name)}|${lower(inv.customerGroup ?? inv.customer_group)}`;
    let due = num(inv.grandTotal) - paidAtSale(inv);
    for (const p of payments(inv)) {
      if (isRefundPayment(p)) continue;
      const d = paymentDay(p, inv);
      if (d > i.day) continue;
      due -= num(p.amount);
      if (d === i.day && lower(p.accountType) !== 'personal') collectedToday += num(p.amount);
    }
    owed.set(key, (owed.get(key) ?? 0) + due);
  }
  let total = [...owed.values()].reduce((s, v) => s + (v > 0.005 ? v : 0), 0);
  for (const q of i.estimates) if (dayOf(q) <= i.day) total += Math.max(0, num(q.grandTotal ?? q.total) - num(q.advancePaid));
  for (const e of i.ledger) {
    const account = lower(e.accountType);
    if (lower(e.type) === 'got' && account !== 'personal' && !account.startsWith('ca_') && dayOf(e) === i.day) collectedToday += num(e.amount);
  }
  const todayCredit = roundMoney(Math.min(Math.max(0, i.creditGivenToday), total));
  return { total: roundMoney(total), todayCredit, previousDue: roundMoney(Math.max(0, total - todayCredit)), collectedToday: roundMoney(collectedToday) };
}

/** A khata receipt has no bill and no number; its party may be empty. */
export interface Receipt { key: string; invoiceId: string | null; no: string; party: string; amount: number; mode: string }
export interface ReceiptGroups { older: Receipt[]; sameDay: Receipt[]; other: Receipt[] }

/** The day's business receipts by the age of the bill they paid; khata receipts have no bill and sit
 *  with the older bills, being money for earlier credit. */
export function receiptsByInvoice(day: string, bills: readonly Row[], ledger: readonly Row[]): ReceiptGroups {
  const out: ReceiptGroups = { older: [], sameDay: [], other: [] };
  for (const inv of bills) {
    const billDay = dayOf(inv);
    const group = !billDay || billDay > day ? out.other : billDay < day ? out.older : out.sameDay;
    const id = text(inv.id);
    const no = text(inv.invoiceNo) ? `#${text(inv.invoiceNo)}` : `#INV${id.slice(0, 6).toUpperCase()}`;
    payments(inv).forEach((p, k) => {
      if (isRefundPayment(p) || lower(p.accountType) === 'personal' || paymentDay(p, inv) !== day) return;
      group.push({ key: `${id}:${k}`, invoiceId: id, no, party: text(inv.customerName ?? inv.customer_name), amount: roundMoney(num(p.amount)), mode: lower(p.mode ?? p.method) || 'cash' });
    });
  }
  for (const e of ledger) {
    const account = lower(e.accountType);
    if (lower(e.type) !== 'got' || account === 'personal' || account.startsWith('ca_') || dayOf(e) !== day) continue;
    const party = text(e.partyName ?? e.customerName);
    out.older.push({ key: `khata:${text(e.id) || out.older.length}`, invoiceId: null, no: '', party, amount: roundMoney(num(e.amount)), mode: lower(e.paymentMode) || 'cash' });
  }
  return out;
}

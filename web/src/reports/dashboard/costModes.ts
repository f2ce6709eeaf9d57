// The dashboard's two ways of costing a day's goods. Daily: goods bought for the bill on the day
// (lines that are not standard stock), settled by that day's supplier cash. Standard: stock bought
// earlier, costed first-in-first-out over its purchase lots and owed until the lot's supplier day is
// paid. Pure.
import { buildSupplierDues, dayPaymentOf, daySplitTotal, indexStandardProducts, isServiceItem, isStandardStockLine, nameKey } from '../../purchases/payables';
import { buildDailySupplierDues, buildSupplierDueRows } from '../../purchases/supplierDues';
import { num, roundMoney } from '../money';
import { lines, lower, text, type Row } from '../records';
import type { CostViewMode } from './dashboardRules';

const personal = (r: Row) => (r.payment_source ?? r.paymentSource ?? r.ca?.paymentSource) === 'personal';
const isNote = (inv: Row) => inv.type === 'credit_note';

/** Money a supplier's day entry says was paid for that day. */
export function vendorDailyPaid(suppliers: readonly Row[], products: readonly Row[], day: string): { total: number; names: string[] } {
  let total = 0;
  const names: string[] = [];
  for (const s of suppliers) {
    const entry = dayPaymentOf(s, day);
    if (!entry) continue;
    const who = new Set([nameKey(s.name), nameKey(s.shopName)].filter(Boolean));
    let paid = 0;
    if (entry.status === 'paid') paid = daySplitTotal(entry) ?? num(entry.amount);
    else if (entry.status === 'partial') {
      paid = products.filter((p) => who.has(nameKey(p.vendor)) && text(p.dateAdded).slice(0, 10) === day && p.vendorStatus === 'paid')
        .reduce((sum, p) => sum + num(p.buyPrice) * num(p.purchaseQty ?? p.qty), 0);
    }
    if (paid > 0) {
      total += paid;
      names.push(`${text(s.shopName) || text(s.name)} — ${day.split('-').reverse().join('-')}`);
    }
  }
  return { total: roundMoney(total), names };
}

export interface CostModeInput {
  mode: CostViewMode; day: string;
  /** the day's counted bills */
  bills: readonly Row[];
  /** every counted bill up to the day, for the first-in-first-out lots (standard) */
  billsToDay: readonly Row[] | null;
  products: readonly Row[]; expenses: readonly Row[]; supplierPayouts: readonly Row[]; suppliers: readonly Row[];
}

export interface CostModeFigures { total: number; settled: number; unpaid: number; sales: number; service: number; supplierCash: number; vendorDaily: number; payouts: number; paidNames: string[] }

const on = (day: string) => (r: Row) => text(r.date ?? r.createdAt).slice(0, 10) === day || text(r.expense_date).slice(0, 10) === day;

export function costModeFigures(i: CostModeInput): CostModeFigures {
  const index = indexStandardProducts(i.products);
  const byId = new Map(i.products.map((p) => [text(p.id), p]));
  const dayExpenses = i.expenses.filter(on(i.day)).filter((e) => lower(e.category) === 'purchase');
  const payouts = i.supplierPayouts.filter(on(i.day));
  const vendor = vendorDailyPaid(i.suppliers, i.products, i.day);
  const supplierCash = dayExpenses.filter((e) => !personal(e)).reduce((s, e) => s + num(e.amount), 0);
  let sales = 0, service = 0, cost = 0, remaining = 0;
  if (i.mode === 'daily') {
    for (const inv of i.bills) {
      let c = 0;
      for (const l of lines(inv)) {
        if (isStandardStockLine(l, index)) continue;
        c += (num(l.buyPrice) || num(l.buyRate) || num(l.cost) || num(byId.get(text(l.productId))?.buyPrice)) * num(l.qty);
      }
      if (isNote(inv)) c = -Math.abs(c);
      if (isServiceItem(inv) || lower(inv.category) === 'repair') service += c; else sales += c;
      cost += c;
    }
    // purchase cash of the day counts once its supplier's day is marked paid
    const paidDays = dayExpenses.filter((e) => {
      const ref = text(e.supplierPayoutRef).split('|')[0];
      const s = ref ? i.suppliers.find((x) => nameKey(x.name) === nameKey(ref) || nameKey(x.shopName) === nameKey(ref)) : null;
      return !personal(e) && dayPaymentOf(s, i.day)?.status === 'paid';
    }).reduce((s, e) => s + num(e.amount), 0);
    remaining = Math.max(0, cost - paidDays);
  } else {
    const upTo = i.billsToDay ?? i.bills;
    const before = upTo.filter((b) => text(b.date ?? b.createdAt).slice(0, 10) < i.day);
    const owed = (bills: readonly Row[]) => buildSupplierDues(i.products, bills, i.suppliers);
    const all = owed(upTo);
    const earlier = owed(before);
    for (const [id, due] of all) {
      const dayCost = due.paidCost + due.unpaidCost - ((earlier.get(id)?.paidCost ?? 0) + (earlier.get(id)?.unpaidCost ?? 0));
      const p = byId.get(id);
      if (p && (isServiceItem(p) || lower(p.type) === 'service')) service += dayCost; else sales += dayCost;
      cost += dayCost;
      remaining += due.unpaidCost - (earlier.get(id)?.unpaidCost ?? 0);
    }
    const allPurchase = dayExpenses.reduce((s, e) => s + num(e.amount), 0);
    remaining = Math.max(0, remaining - allPurchase - payouts.reduce((s, p) => s + num(p.amount), 0));
  }
  const unpaid = roundMoney(remaining);
  const settled = roundMoney(Math.max(0, cost - unpaid));
  return {
    total: roundMoney(settled + unpaid), settled, unpaid, sales: roundMoney(sales), service: roundMoney(service), supplierCash: roundMoney(supplierCash),
    vendorDaily: vendor.total, payouts: roundMoney(payouts.filter((p) => !personal(p)).reduce((s, p) => s + num(p.amount), 0)), paidNames: vendor.names,
  };
}

/** The Supplier Due card: what the day books still owe, by the mode's basis. */
export function supplierDueOf(mode: CostViewMode, a: { products: readonly Row[]; invoices: readonly Row[]; suppliers: readonly Row[]; purchases: readonly Row[] }): number {
  if (mode === 'daily') {
    const index = new Map<string, Row>();
    for (const s of a.suppliers) for (const k of [nameKey(s.name), nameKey(s.shopName)]) if (k && !index.has(k)) index.set(k, s);
    const d = buildDailySupplierDues(a.invoices, a.products, index);
    return roundMoney([...d.sales, ...d.service].reduce((s, g) => s + g.totalPending, 0));
  }
  const rows = (['sales', 'service'] as const).flatMap((scope) => buildSupplierDueRows({ mode: 'standard', scope, products: a.products, invoices: a.invoices, suppliers: a.suppliers, bills: a.purchases }));
  return roundMoney(rows.reduce((s, r) => s + r.totalPending, 0));
}

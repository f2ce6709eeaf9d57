// What each supplier delivered and is owed, day by day: the standard stock lots and the daily bill
// lines grouped by supplier and day against the supplier's day book. Read only; the payouts
// screen, the expense screen and the reports build their lists from these. Pure.
import { roundMoney } from '../sales/money';
import {
  computeDailyPaymentState, dayItemKey, dayPaymentOf, indexDayItems, indexStandardProducts, isDayLinePaid, isServiceItem,
  isStandardStockLine, isStandardStockProduct, mentionsSupplier, nameKey, purchaseEntriesOf, type SupplierDayPayment,
} from './payables';

type Obj = Record<string, unknown>;
export type Scope = 'sales' | 'service' | 'all';
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const list = (v: unknown): Obj[] => (Array.isArray(v) ? (v as Obj[]) : []);
const dayOf = (v: unknown) => text(v).split('T')[0];
const inScope = (service: boolean, scope: Scope) => scope === 'all' || (scope === 'service') === service;

/** A supplier matches a vendor text by its name or shop name, trimmed and in any case. */
export function supplierMatches(vendor: unknown, supplier: Obj | null | undefined): boolean {
  const v = nameKey(vendor);
  return v !== '' && !!supplier && (v === nameKey(supplier.name) || (text(supplier.shopName) !== '' && v === nameKey(supplier.shopName)));
}

/** When each purchase bill put its lines into stock: supplier|day|item to the time, the first bill winning. */
export function indexPurchaseStockAdds(bills: readonly Obj[]): Map<string, string> {
  const out = new Map<string, string>();
  for (const b of bills) {
    const at = text(b.stockAddedAt) || text(b.created_at);
    const supplier = nameKey(b.supplierName);
    if (text(b.type) !== 'purchase_invoice' || !at || !text(b.date) || !supplier) continue;
    for (const l of list(b.items)) {
      const k = `${supplier}|${text(b.date).slice(0, 10)}|${nameKey(l.name || l.invoiceItemName)}`;
      if (!out.has(k)) out.set(k, at);
    }
  }
  return out;
}

export function getStockAddedAt(entry: { at?: string; dateKey: string; name: string }, supplierName: unknown, adds: Map<string, string>): string {
  return text(entry.at) || adds.get(`${nameKey(supplierName)}|${entry.dateKey}|${nameKey(entry.name)}`) || '';
}

/** One line a supplier is paid for: a stock lot (standard) or a bill line (daily). */
export interface BookLine {
  name: string; qty: number; unit: string; cost: number; total: number; at: string; billedAt: string;
  invoiceNo?: string; invoiceId?: string; currentQty?: number; productId?: string; isVariant: boolean; variationData: Obj | null;
}
export interface SupplierDay { date: string; cost: number; items: BookLine[] }

const variationOf = (x: Obj): Obj | null => {
  if (text(x.shadeCode) || text(x.size) || text(x.colour ?? x.color)) return { shadeCode: text(x.shadeCode), size: text(x.size), colour: text(x.colour ?? x.color) };
  const v = x.variationData ?? x.variation_data;
  return v && typeof v === 'object' ? (v as Obj) : null;
};

function toDays(groups: Map<string, BookLine[]>): SupplierDay[] {
  return [...groups].map(([date, items]) => ({ date, items, cost: roundMoney(items.reduce((s, l) => s + l.total, 0)) }))
    .sort((a, b) => b.date.localeCompare(a.date));
}

const serviceProduct = (p: Obj) => isServiceItem(p) || nameKey(p.type) === 'service';

/** The standard stock lots a supplier delivered, by day, newest first. */
export function supplierStockDays(products: readonly Obj[], supplier: Obj, scope: Scope, adds: Map<string, string> = new Map()): SupplierDay[] {
  const byId = new Map(products.map((p) => [text(p.id), p]));
  const groups = new Map<string, BookLine[]>();
  for (const p of products) {
    if (!isStandardStockProduct(p) || !inScope(serviceProduct(p), scope)) continue;
    const parent = byId.get(text(p.parentId ?? p.parent_id)) ?? null;
    for (const e of purchaseEntriesOf(p, parent)) {
      if (!e.dateKey || !supplierMatches(e.vendor, supplier)) continue;
      const at = getStockAddedAt(e, supplier.name, adds);
      const line: BookLine = {
        name: e.name, qty: e.qty, currentQty: num(p.qty), unit: text(p.unit) || 'pcs', cost: e.price, total: e.cost, at, billedAt: at, productId: text(p.id),
        isVariant: !!parent || !!(p.parentId ?? p.parent_id) || !!variationOf(p), variationData: variationOf(p),
      };
      groups.set(e.dateKey, [...(groups.get(e.dateKey) ?? []), line]);
    }
  }
  return toDays(groups);
}

const skipInvoice = (inv: Obj) => inv.type === 'credit_note' || inv.deleted === true || nameKey(inv.status) === 'cancelled';
const lineTime = (l: Obj, inv: Obj) => text(l.at) || text(inv.stockAddedAt) || text(inv.created_at) || text(inv.createdAt) || text(inv.timestamp);

function dailyLine(l: Obj, inv: Obj): BookLine {
  const qty = num(l.qty) || 1;
  const cost = num(l.buyRate ?? l.cost ?? l.buyPrice);
  const at = lineTime(l, inv);
  const v = variationOf(l);
  return {
    name: text(l.description) || text(l.name), qty, unit: text(l.unit) || 'pcs', cost, total: roundMoney(cost * qty), at, billedAt: at,
    invoiceNo: text(inv.invoiceNo), invoiceId: text(inv.id), isVariant: !!v, variationData: v,
  };
}

/** The daily bill lines naming a supplier, by the bill's day, newest first. */
export function supplierBillDays(invoices: readonly Obj[], products: readonly Obj[], supplier: Obj, scope: Scope): SupplierDay[] {
  const index = indexStandardProducts(products);
  const groups = new Map<string, BookLine[]>();
  for (const inv of invoices) {
    if (skipInvoice(inv) || !inScope(isServiceItem(inv), scope)) continue;
    const date = dayOf(inv.date);
    for (const l of list(inv.items)) {
      if (!supplierMatches(l.vendor, supplier) || isStandardStockLine(l, index)) continue;
      groups.set(date, [...(groups.get(date) ?? []), dailyLine(l, inv)]);
    }
  }
  return toDays(groups);
}

/** Which lines of a day its book entry marks paid. */
export function paidFlags(day: SupplierDay, payment: SupplierDayPayment | undefined): boolean[] {
  const lookup = indexDayItems(payment?.items, day.items);
  if (payment?.status === 'paid' && lookup.size === 0) return day.items.map(() => true);
  return day.items.map((l) => isDayLinePaid(lookup, l));
}

export interface SupplierDueRow { key: string; name: string; count: number; totalPending: number; days: SupplierDay[]; supplier: Obj | null }

/** The suppliers the lots (standard) or the bill lines (daily) of a scope name, with what is pending. */
export function buildSupplierDueRows(a: { mode: 'standard' | 'daily'; scope: Scope; products: readonly Obj[]; invoices: readonly Obj[]; suppliers: readonly Obj[]; bills?: readonly Obj[] }): SupplierDueRow[] {
  const names = new Map<string, string>();
  const index = indexStandardProducts(a.products);
  if (a.mode === 'standard') {
    const byId = new Map(a.products.map((p) => [text(p.id), p]));
    for (const p of a.products) {
      if (!isStandardStockProduct(p) || !inScope(serviceProduct(p), a.scope)) continue;
      for (const e of purchaseEntriesOf(p, byId.get(text(p.parentId ?? p.parent_id)))) if (text(e.vendor) && !names.has(nameKey(e.vendor))) names.set(nameKey(e.vendor), text(e.vendor));
    }
  } else {
    for (const inv of a.invoices) {
      if (skipInvoice(inv) || !inScope(isServiceItem(inv), a.scope)) continue;
      for (const l of list(inv.items)) if (text(l.vendor) && !isStandardStockLine(l, index) && !names.has(nameKey(l.vendor))) names.set(nameKey(l.vendor), text(l.vendor));
    }
  }
  const adds = indexPurchaseStockAdds(a.bills ?? []);
  const out: SupplierDueRow[] = [];
  const seen = new Set<unknown>();
  for (const [key, name] of names) {
    const supplier = a.suppliers.find((s) => supplierMatches(name, s)) ?? null;
    if (supplier && seen.has(supplier)) continue;
    if (supplier) seen.add(supplier);
    const who = supplier ?? { name };
    const days = a.mode === 'standard' ? supplierStockDays(a.products, who, a.scope, adds) : supplierBillDays(a.invoices, a.products, who, a.scope);
    const totalPending = roundMoney(days.reduce((s, d) => s + computeDailyPaymentState(d, dayPaymentOf(supplier, d.date)), 0));
    out.push({ key, name: text(supplier?.shopName) || text(supplier?.name) || name, count: days.reduce((s, d) => s + d.items.length, 0), totalPending, days, supplier });
  }
  return out.sort((x, y) => y.totalPending - x.totalPending || x.name.localeCompare(y.name));
}

export { dayItemKey };

// ---- the lists the expense screen and the reports read ----

export interface PaidLine extends BookLine { perUnit: number; dateKey: string; paid: boolean }
const withPaid = (days: SupplierDay[], supplier: Obj | null) => days.map((d) => {
  const flags = paidFlags(d, dayPaymentOf(supplier, d.date));
  return { date: d.date, cost: d.cost, items: d.items.map((l, i): PaidLine => ({ ...l, perUnit: l.cost, dateKey: d.date, paid: flags[i] })) };
});

/** A supplier's standard stock lines by day, newest first, each with its paid mark. */
export const buildSupplierDailyStock = (products: readonly Obj[], supplier: Obj, scope: Scope, adds?: Map<string, string>) => withPaid(supplierStockDays(products, supplier, scope, adds), supplier);
/** A supplier's daily bill lines by day, newest first, each with its paid mark. */
export const buildSupplierBillLines = (invoices: readonly Obj[], products: readonly Obj[], supplier: Obj, scope: Scope) => withPaid(supplierBillDays(invoices, products, supplier, scope), supplier);

export interface PayableRow { id: string; name: string; phone: string; billed: number; paid: number; balance: number }

function findByName(suppliers: readonly Obj[], vendor: string): Obj | null {
  const k = nameKey(vendor);
  return suppliers.find((s) => nameKey(s.name) === k) ?? suppliers.find((s) => text(s.shopName) !== '' && nameKey(s.shopName) === k) ?? null;
}

/** What each vendor of standard stock billed and is still owed, largest balance first. */
export function buildDailySupplierPayables(products: readonly Obj[], suppliers: readonly Obj[]): PayableRow[] {
  const byVendor = new Map<string, Map<string, { cost: number; items: { name: string; at: string; total: number }[] }>>();
  for (const p of products) {
    if (!isStandardStockProduct(p)) continue;
    for (const e of purchaseEntriesOf(p)) {
      if (!e.vendor || !e.dateKey) continue;
      const days = byVendor.get(e.vendor) ?? new Map();
      byVendor.set(e.vendor, days);
      const d = days.get(e.dateKey) ?? { cost: 0, items: [] };
      d.cost = roundMoney(d.cost + e.cost);
      d.items.push({ name: e.name, at: e.at, total: e.cost });
      days.set(e.dateKey, d);
    }
  }
  const rows: PayableRow[] = [];
  for (const [vendor, days] of byVendor) {
    const s = findByName(suppliers, vendor);
    let billed = 0;
    let balance = 0;
    for (const [date, d] of days) {
      billed += d.cost;
      balance += computeDailyPaymentState(d, dayPaymentOf(s, date));
    }
    billed = roundMoney(billed);
    balance = roundMoney(balance);
    if (billed > 0.0001) rows.push({ id: text(s?.id) || vendor, name: text(s?.shopName) || text(s?.name) || vendor, phone: text(s?.phone), billed, paid: roundMoney(Math.max(0, billed - balance)), balance });
  }
  return rows.sort((a, b) => b.balance - a.balance);
}

const inr = (n: number) => `₹${roundMoney(n).toLocaleString('en-IN', { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
export interface StatementLine {
  date: string; description: string; qty: number | '—'; unitCost: string; amount: string; paid: string; balance: string; mode: string; source: 'Stock' | 'Personal' | 'Business';
  status: { text: 'Paid' | 'Partial' | 'Unpaid'; tone: 'green' | 'orange' | 'red' };
}
export interface SupplierStatement { supplier: Obj; rows: StatementLine[]; khataAllTime: { billed: number; paid: number; due: number } }

function lineStatus(amount: number, paid: number): StatementLine['status'] {
  if ((amount <= 0.01 && paid > 0) || paid + 0.01 >= amount) return { text: 'Paid', tone: 'green' };
  if (paid > 0.01) return { text: 'Partial', tone: 'orange' };
  return { text: 'Unpaid', tone: 'red' };
}

/** Each chosen supplier's stock lines and payments between two days, with its all-time figures. */
export function buildSupplierStatement(products: readonly Obj[], suppliers: readonly Obj[], expenses: readonly Obj[], from: string, to: string, selection = 'all'): SupplierStatement[] {
  const wanted = selection === 'all' ? null : new Set(selection.split(',').map((x) => x.trim()).filter(Boolean));
  const inRange = (d: string) => !!from && !!to && d >= from && d <= to;
  const allNames = suppliers.flatMap((x) => [text(x.name), text(x.shopName)]).filter(Boolean);
  return buildDailySupplierPayables(products, suppliers).filter((r) => !wanted || wanted.has(r.id)).map((r) => {
    const s = suppliers.find((x) => text(x.id) === r.id) ?? findByName(suppliers, r.name);
    const names = new Set([r.name, text(s?.name), text(s?.shopName)].map(nameKey).filter(Boolean));
    const rows: StatementLine[] = [];
    const days = new Map<string, { name: string; at: string; qty: number; price: number; cost: number }[]>();
    for (const p of products) {
      if (!isStandardStockProduct(p)) continue;
      for (const e of purchaseEntriesOf(p)) if (names.has(nameKey(e.vendor)) && inRange(e.dateKey)) days.set(e.dateKey, [...(days.get(e.dateKey) ?? []), e]);
    }
    for (const date of [...days.keys()].sort()) {
      const pay = dayPaymentOf(s, date);
      const items = days.get(date)!.map((e) => ({ ...e, total: e.cost }));
      const lookup = indexDayItems(pay?.items, items);
      const split = pay?.mode === 'split' && (pay.splits?.length ?? 0) > 0;
      for (const e of items) {
        const paid = isDayLinePaid(lookup, e) ? e.cost : pay?.status === 'paid' && lookup.size === 0 && !split ? e.cost : 0;
        rows.push({
          date, description: `${e.name} (Standard stock)`, qty: e.qty, unitCost: inr(e.price), amount: inr(e.cost), paid: inr(paid), balance: inr(e.cost - paid),
          mode: text(pay?.mode) || '—', source: 'Stock', status: lineStatus(e.cost, paid),
        });
      }
    }
    for (const x of expenses) {
      const date = dayOf(x.date);
      if (x.category !== 'Purchase' || !inRange(date)) continue;
      const refName = nameKey(text(x.supplierPayoutRef).split('|')[0]);
      if (!names.has(refName) && ![...names].some((n) => mentionsSupplier(x.description, n, allNames))) continue;
      const source = nameKey(x.paymentSource ?? x.payment_source) === 'personal' ? 'Personal' : 'Business';
      rows.push({ date, description: text(x.description) || 'Supplier payment', qty: '—', unitCost: '—', amount: inr(0), paid: inr(num(x.amount)), balance: inr(0), mode: text(x.paymentMode) || '—', source, status: { text: 'Paid', tone: 'green' } });
    }
    rows.sort((a, b) => a.date.localeCompare(b.date));
    return { supplier: s ?? { id: r.id, name: r.name, shopName: '', phone: r.phone }, rows, khataAllTime: { billed: r.billed, paid: r.paid, due: r.balance } };
  });
}

export interface DailyDue {
  name: string; totalPending: number; count: number; mode: 'daily'; isFromBill: true; category: 'sales' | 'service';
  byDate: Record<string, { cost: number; totalQty: number; items: (BookLine & { mode: 'daily'; isFromBill: true; category: string; note: string })[] }>;
}

/** The daily bill lines grouped into sales and service and by vendor, each with what is pending. */
export function buildDailySupplierDues(invoices: readonly Obj[], products: readonly Obj[], supplierIndex: Map<string, Obj>): { sales: DailyDue[]; service: DailyDue[] } {
  const index = indexStandardProducts(products);
  const groups = { sales: new Map<string, DailyDue>(), service: new Map<string, DailyDue>() };
  for (const inv of invoices) {
    if (inv.type === 'credit_note') continue;
    const category = isServiceItem(inv) ? 'service' : 'sales';
    const date = dayOf(inv.date);
    for (const l of list(inv.items)) {
      if (!text(l.vendor) || isStandardStockLine(l, index)) continue;
      const k = nameKey(l.vendor);
      const g = groups[category].get(k) ?? { name: text(l.vendor), totalPending: 0, count: 0, mode: 'daily', isFromBill: true, category, byDate: {} };
      groups[category].set(k, g);
      const line = dailyLine(l, inv);
      g.count += 1;
      const d = (g.byDate[date] ??= { cost: 0, totalQty: 0, items: [] });
      d.cost = roundMoney(d.cost + line.total);
      d.totalQty += line.qty;
      d.items.push({ ...line, mode: 'daily', isFromBill: true, category, note: category === 'service' ? 'From service bill (product not in stock)' : 'From sales bill (product not in stock)' });
    }
  }
  const finish = (m: Map<string, DailyDue>) => [...m.entries()].map(([k, g]) => {
    const s = supplierIndex.get(k) ?? supplierIndex.get(g.name) ?? null;
    g.totalPending = roundMoney(Object.entries(g.byDate).reduce((sum, [date, d]) => sum + computeDailyPaymentState(d, dayPaymentOf(s, date)), 0));
    return g;
  });
  return { sales: finish(groups.sales), service: finish(groups.service) };
}

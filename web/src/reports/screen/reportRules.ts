// What the Business Reports tabs show, worked out from the rows already loaded for the range. Pure.
import { getDateInIST } from '../../core/utils/dates';
import { num, roundMoney } from '../money';
import { firstOf, lines, lower, text, type Row } from '../records';

export const REPORT_TABS = [
  ['pnl', 'Profit & Loss'], ['ledger', 'Supplier Khata'], ['trends', 'Sales Trends'], ['modes', 'Payment Modes'],
  ['inventory', 'Inventory Value'], ['gstr1', 'GSTR-1 (Tax)'], ['items', 'Top Items'], ['daybook', 'Day Book'],
  ['dailyClosing', 'Daily Closing'], ['customerDues', 'Customer Dues'], ['attendanceReport', 'Attendance'],
  ['loanReport', 'Loans'], ['serviceReport', 'Service Jobs'], ['stockSummary', 'Stock Summary'], ['salesPl', 'Sales P&L'],
] as const;
export type ReportId = (typeof REPORT_TABS)[number][0];

/** Tabs whose label (as shown, in the user's language) contains the search text. */
export function visibleReportTabs(search: string, label: (id: ReportId, english: string) => string): ReportId[] {
  const q = search.trim().toLowerCase();
  return REPORT_TABS.filter(([id, en]) => !q || label(id, en).toLowerCase().includes(q)).map(([id]) => id);
}

/** The screen is the owner's and reportsView holders' only. */
export function mayOpenReports(role: unknown, perms: Record<string, unknown> | null | undefined): boolean {
  if (lower(role) === 'owner') return true;
  return perms?.reportsView === true;
}

const isNote = (inv: Row) => inv.type === 'credit_note';
const sign = (inv: Row) => (isNote(inv) ? -1 : 1);

/** Bills the range reports count: not deleted, not cancelled, not a draft. */
export function isCountedInvoice(inv: Row): boolean {
  if (inv.deleted || inv.is_deleted || inv.isDeleted) return false;
  if (lower(inv.status) === 'cancelled') return false;
  return lower(inv.documentStatus) !== 'draft';
}

export function recordDay(r: Row): string {
  return getDateInIST((r.date ?? r.createdAt ?? r.created_at) as string);
}

export const inRange = (r: Row, from: string, to: string) => {
  const d = recordDay(r);
  return !!d && d >= from && d <= to;
};

export type DocumentKind = 'credit_note' | 'service' | 'refund' | 'exchange' | 'wholesale' | 'party' | 'sale' | 'expense' | 'staff_payout' | 'supplier_payout';
export const DOCUMENT_KIND_LABELS: Record<DocumentKind, string> = {
  credit_note: 'Credit note', service: 'Service', refund: 'Refund', exchange: 'Exchange', wholesale: 'Wholesale', party: 'Party',
  sale: 'Sale', expense: 'Expense', staff_payout: 'Staff payout', supplier_payout: 'Supplier payout',
};

export function getDocumentKind(inv: Row): DocumentKind {
  if (isNote(inv)) return 'credit_note';
  const category = lower(inv.category);
  if (category === 'service' || category === 'refund' || category === 'exchange') return category;
  const list = lower(inv.priceList ?? inv.priceListId ?? inv.price_list);
  if (category === 'wholesale' || list === 'wholesale' || list === 'bulk_wholesale') return 'wholesale';
  if (list === 'party') return 'party';
  return 'sale';
}

/** A service bill: its category, or any line that is a service or a spare. */
export function isServiceBill(inv: Row): boolean {
  if (lower(inv.category) === 'service') return true;
  return lines(inv).some((l) => lower(l.category) === 'service' || ['service', 'spare'].includes(lower(l.itemType ?? l.type)));
}

export function staffName(payout: Row, users: readonly Row[], cut = 40): string {
  const id = text(firstOf(payout, 'staff_id', 'staffId', 'userId'));
  const u = users.find((x) => text(x.id) === id);
  const name = text(u?.name) || text(u?.username) || text(u?.phone);
  if (name) return name;
  const notes = text(payout.notes);
  if (notes) return notes.length > cut ? `${notes.slice(0, cut - 3)}…` : notes;
  return 'Staff';
}

const lineRevenue = (inv: Row) => lines(inv).reduce((s, l) => s + num(l.rate) * num(l.qty), 0);
const storedTax = (inv: Row) => num(firstOf(inv, 'totalTax', 'taxTotal', 'taxAmount'));

export interface DayBookRow { at: string; date: string; kind: DocumentKind; kindLabel: string; reference: string; party: string; detail: string; amount: number }

export interface DayBookInput {
  invoices: readonly Row[]; expenses: readonly Row[]; staffPayouts: readonly Row[]; supplierPayouts: readonly Row[]; users: readonly Row[];
  search?: string;
  /** The kind label of a bill ("Tax invoice", "Bill of supply"…). */
  invoiceKindLabel?: (inv: Row) => string;
  /** For a non-owner: which bills they may create; absent for the owner. */
  may?: { invoicesCreate: boolean; serviceInvoicesCreate: boolean };
}

const timeOf = (r: Row) => text(r.date ?? r.createdAt ?? r.created_at);

export function buildDayBookRows(i: DayBookInput): DayBookRow[] {
  const rows: DayBookRow[] = [];
  for (const inv of i.invoices) {
    if (i.may && !(isServiceBill(inv) ? i.may.serviceInvoicesCreate : i.may.invoicesCreate)) continue;
    const kind = getDocumentKind(inv);
    const g = num(inv.grandTotal);
    const whole = g !== 0 && Number.isFinite(Number(inv.grandTotal)) ? Math.abs(g) : Math.abs(lineRevenue(inv) + storedTax(inv));
    const kindText = i.invoiceKindLabel?.(inv) ?? '';
    rows.push({ at: timeOf(inv), date: recordDay(inv), kind, kindLabel: DOCUMENT_KIND_LABELS[kind], reference: text(inv.invoiceNo || inv.id).slice(0, 40),
      party: text(inv.customerName ?? inv.customer_name), detail: kindText ? `${DOCUMENT_KIND_LABELS[kind]} · ${kindText}` : DOCUMENT_KIND_LABELS[kind],
      amount: roundMoney(isNote(inv) ? -whole : whole) });
  }
  for (const e of i.expenses) {
    rows.push({ at: timeOf(e), date: recordDay(e), kind: 'expense', kindLabel: 'Expense', reference: text(e.category) || 'Expense',
      party: text(e.description) || text(e.notes), detail: text(e.paymentMode ?? e.payment_mode), amount: -Math.abs(num(e.amount)) });
  }
  for (const p of i.staffPayouts) {
    rows.push({ at: timeOf(p), date: recordDay(p), kind: 'staff_payout', kindLabel: 'Staff payout', reference: 'Staff payout',
      party: staffName(p, i.users), detail: text(p.payout_type ?? p.payoutType), amount: -Math.abs(num(p.amount)) });
  }
  for (const p of i.supplierPayouts) {
    rows.push({ at: timeOf(p), date: recordDay(p), kind: 'supplier_payout', kindLabel: 'Supplier payout', reference: 'Supplier payout',
      party: text(p.vendorName ?? p.vendor ?? p.supplierName), detail: text(p.note) || text(p.description) || 'Supplier payout', amount: -Math.abs(num(p.amount)) });
  }
  rows.sort((a, b) => (a.at < b.at ? 1 : a.at > b.at ? -1 : 0));
  const q = (i.search ?? '').trim().toLowerCase();
  if (!q) return rows;
  return rows.filter((r) => [r.kind, r.reference, r.party, r.detail, r.date, r.kindLabel].some((v) => v.toLowerCase().includes(q)));
}

function productFinder(products: readonly Row[]) {
  const byId = new Map<string, Row>();
  const byName = new Map<string, Row>();
  for (const p of products) {
    byId.set(text(p.id), p);
    const n = lower(p.name);
    if (n && !byName.has(n)) byName.set(n, p);
  }
  return (l: Row) => byId.get(text(l.productId ?? l.product_id)) ?? byName.get(lower(l.name ?? l.description));
}

export interface SalesPnlRow { id: string; date: string; invoiceNo: string; customer: string; revenue: number; cogs: number; margin: number; creditNote: boolean }

export function buildSalesPnlRows(invoices: readonly Row[], products: readonly Row[]): { rows: SalesPnlRow[]; totals: { revenue: number; cogs: number; margin: number } } {
  const find = productFinder(products);
  const rows = invoices.map((inv) => {
    let revenue = 0, cogs = 0;
    for (const l of lines(inv)) {
      revenue += num(l.rate) * num(l.qty);
      const buy = num(l.buyRate) > 0 ? num(l.buyRate) : num(find(l)?.buyPrice);
      cogs += num(l.qty) * buy;
    }
    const s = sign(inv);
    revenue = roundMoney(s * Math.abs(revenue));
    cogs = roundMoney(s * Math.abs(cogs));
    return { id: text(inv.id), date: recordDay(inv), invoiceNo: text(inv.invoiceNo || inv.id), customer: text(inv.customerName), revenue, cogs, margin: roundMoney(revenue - cogs), creditNote: isNote(inv), at: timeOf(inv) };
  }).sort((a, b) => (a.at < b.at ? 1 : a.at > b.at ? -1 : 0)).map(({ at: _at, ...r }) => r);
  const totals = rows.reduce((t, r) => ({ revenue: t.revenue + r.revenue, cogs: t.cogs + r.cogs, margin: t.margin + r.margin }), { revenue: 0, cogs: 0, margin: 0 });
  return { rows, totals: { revenue: roundMoney(totals.revenue), cogs: roundMoney(totals.cogs), margin: roundMoney(totals.margin) } };
}

export interface StockBlockItem { name: string; qty: number; unit?: string }

export function buildStockSummaryBlocks(products: readonly Row[]): Array<[string, StockBlockItem[]]> {
  const ids = new Set(products.map((p) => text(p.id)));
  const variantQty = new Map<string, number>();
  for (const p of products) {
    const parent = text(p.parent_id);
    if (parent && ids.has(parent)) variantQty.set(parent, (variantQty.get(parent) ?? 0) + num(p.qty));
  }
  const groups = new Map<string, StockBlockItem[]>();
  for (const p of products) {
    const parent = text(p.parent_id);
    if (parent && ids.has(parent)) continue;
    const cat = text(p.category) || 'General';
    const qty = variantQty.has(text(p.id)) ? variantQty.get(text(p.id))! : num(p.qty);
    (groups.get(cat) ?? groups.set(cat, []).get(cat)!).push({ name: text(p.name), qty, unit: text(p.unit) || undefined });
  }
  const byName = (a: string, b: string) => a.localeCompare(b, 'en', { sensitivity: 'base' });
  return [...groups.entries()].sort(([a], [b]) => byName(a, b)).map(([c, items]) => [c, items.sort((a, b) => byName(a.name, b.name))]);
}

export interface TopItem { name: string; qty: number; revenue: number }

export function buildTopItems(invoices: readonly Row[]): TopItem[] {
  const m = new Map<string, TopItem>();
  for (const inv of invoices) {
    const s = sign(inv);
    for (const l of lines(inv)) {
      const name = text(l.description ?? l.name) || 'Unknown';
      const it = m.get(name) ?? m.set(name, { name, qty: 0, revenue: 0 }).get(name)!;
      it.qty += s * Math.abs(num(l.qty));
      it.revenue += s * Math.abs(num(l.rate) * num(l.qty));
    }
  }
  return [...m.values()].map((x) => ({ ...x, revenue: roundMoney(x.revenue) })).sort((a, b) => b.qty - a.qty).slice(0, 20);
}

/** Every calendar day from `from` to `to` (YYYY-MM-DD, inclusive). */
export function daysOf(from: string, to: string): string[] {
  const out: string[] = [];
  const end = Date.parse(`${to}T00:00:00Z`);
  for (let t = Date.parse(`${from}T00:00:00Z`); Number.isFinite(t) && t <= end && out.length < 3700; t += 86_400_000) out.push(new Date(t).toISOString().slice(0, 10));
  return out;
}

export function buildDailyTrend(invoices: readonly Row[], from: string, to: string): Array<{ day: string; label: string; total: number }> {
  const sums = new Map<string, number>();
  for (const inv of invoices) sums.set(recordDay(inv), (sums.get(recordDay(inv)) ?? 0) + num(inv.grandTotal));
  return daysOf(from, to).map((day) => ({
    day, label: new Date(`${day}T12:00:00Z`).toLocaleDateString('en-IN', { day: 'numeric', month: 'short', timeZone: 'UTC' }), total: roundMoney(sums.get(day) ?? 0),
  }));
}

export function buildPaymentModes(invoices: readonly Row[]): { Cash: number; UPI: number; Card: number; Other: number } {
  const t = { Cash: 0, UPI: 0, Card: 0, Other: 0 };
  for (const inv of invoices) {
    const g = num(inv.grandTotal);
    const method = text(inv.paymentMethod ?? inv.paymentMode);
    if (lower(method) === 'split') {
      const sp: Row = inv.paymentSplit ?? {};
      t.Cash += (g * num(sp.cash)) / 100;
      t.UPI += (g * num(sp.upi)) / 100;
      t.Card += (g * num(sp.card)) / 100;
      continue;
    }
    const cap = method ? method[0].toUpperCase() + method.slice(1).toLowerCase() : '';
    if (cap === 'Cash') t.Cash += g;
    else if (cap === 'Upi') t.UPI += g;
    else if (cap === 'Card') t.Card += g;
    else t.Other += g;
  }
  return { Cash: roundMoney(t.Cash), UPI: roundMoney(t.UPI), Card: roundMoney(t.Card), Other: roundMoney(t.Other) };
}

export const minStockOf = (p: Row) => (p.minStock === undefined || p.minStock === null || p.minStock === '' ? 5 : num(p.minStock));

export function buildInventoryValue(products: readonly Row[]) {
  let cost = 0, retail = 0;
  for (const p of products) {
    cost += num(p.buyPrice) * num(p.qty);
    retail += num(p.sellPrice) * num(p.qty);
  }
  const low = products.filter((p) => num(p.qty) <= minStockOf(p));
  return { cost: roundMoney(cost), retail: roundMoney(retail), profit: roundMoney(retail - cost), low };
}

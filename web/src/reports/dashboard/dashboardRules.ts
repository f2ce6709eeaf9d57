// The home dashboard's figures for one day, and its per-device choices (widgets shown, cost view).
// Pure apart from the small storage readers at the end.
import { getDateInIST } from '../../core/utils/dates';
import { num, roundMoney } from '../money';
import { isOperatingExpense } from '../profitAndLoss';
import { lines, lower, text, type Row } from '../records';

export const DASHBOARD_WIDGETS = [
  ['totalSales', 'Total Sales'], ['totalServices', 'Total Services'], ['salesPlusService', 'Sales + Service'], ['gstCollected', 'GST Collected'],
  ['operatingExpenses', 'Operating Expenses'], ['netProfit', 'Net Profit'], ['supplierDue', 'Supplier Due'], ['cogs', 'COGS'],
  ['realizedProfit', 'Realized Profit'], ['paymentCollection', "Today's Payment Collection"], ['refundSummary', 'Refund Summary'],
  ['recentInvoices', 'Recent Invoices'], ['stockHistory', 'Stock History'], ['lowStockAlerts', 'Low Stock Alerts'], ['loansReminders', 'Loans & Reminders'],
] as const;
export type DashboardWidgetId = (typeof DASHBOARD_WIDGETS)[number][0];
export type WidgetVisibility = Record<DashboardWidgetId, boolean>;

export const WIDGETS_KEY = 'kestrova_dashboard_widgets_v1';

export function allWidgets(on: boolean): WidgetVisibility {
  return Object.fromEntries(DASHBOARD_WIDGETS.map(([id]) => [id, on])) as WidgetVisibility;
}

/** Every widget on, overlaid by the stored object; a widget is off only when stored exactly false. */
export function parseWidgetVisibility(raw: string | null): WidgetVisibility {
  const out = allWidgets(true);
  if (!raw) return out;
  try {
    const stored = JSON.parse(raw) as Record<string, unknown>;
    if (stored && typeof stored === 'object') for (const [id] of DASHBOARD_WIDGETS) out[id] = stored[id] !== false;
  } catch {
    // unreadable: all on
  }
  return out;
}

/** True when nothing but GST could show, and GST is not shown either. */
export function allHidden(v: WidgetVisibility, gstShown: boolean): boolean {
  return DASHBOARD_WIDGETS.every(([id]) => id === 'gstCollected' || !v[id]) && !gstShown;
}

const listeners = new Set<(v: WidgetVisibility) => void>();
const store = (): Storage | null => (typeof localStorage === 'undefined' ? null : localStorage);

export function readWidgetVisibility(): WidgetVisibility {
  return parseWidgetVisibility(store()?.getItem(WIDGETS_KEY) ?? null);
}

export function writeWidgetVisibility(v: WidgetVisibility): void {
  try {
    store()?.setItem(WIDGETS_KEY, JSON.stringify(v));
  } catch (error) {
    console.warn('[Dashboard] widget choice not saved:', error);
  }
  for (const l of listeners) l(v);
}

export function subscribeWidgetVisibility(l: (v: WidgetVisibility) => void): () => void {
  listeners.add(l);
  return () => listeners.delete(l);
}

export type CostViewMode = 'daily' | 'standard';

export function parseCostViewMode(primary: string | null, fallback: string | null): CostViewMode {
  for (const raw of [primary, fallback]) {
    if (raw === null || raw === undefined) continue;
    let v: unknown = raw;
    try {
      v = JSON.parse(raw);
    } catch {
      // plain text
    }
    if (v === true || ['daily', 'true', '1'].includes(String(v))) return 'daily';
    if (v === false || ['standard', 'false', '0'].includes(String(v))) return 'standard';
  }
  return 'daily';
}

export function readCostViewMode(): CostViewMode {
  const s = store();
  return parseCostViewMode(s?.getItem('cogs_view_mode') ?? null, s?.getItem('cogs_displayMode') ?? null);
}

export function writeCostViewMode(mode: CostViewMode): void {
  const s = store();
  const v = JSON.stringify(mode === 'daily');
  s?.setItem('cogs_view_mode', v);
  s?.setItem('supplierPayouts_dailyMode', v);
}

/** Rounded change against the day before; 100 from nothing, 0 when both are nothing. */
export function changePercent(today: number, yesterday: number): number {
  if (yesterday === 0) return today > 0 ? 100 : 0;
  return Math.round(((today - yesterday) / yesterday) * 100);
}

export const dayOf = (r: Row) => getDateInIST((r.date ?? r.createdAt) as string);
export const previousDay = (ymd: string) => new Date(Date.parse(`${ymd}T00:00:00Z`) - 86_400_000).toISOString().slice(0, 10);

const isNote = (inv: Row) => inv.type === 'credit_note';
const isExchangeBill = (inv: Row) => {
  const ls = lines(inv);
  return ls.some((l) => num(l.qty) < 0) && ls.some((l) => num(l.qty) > 0 && !l.isExchange && text(l.name ?? l.description));
};

export function isRefundLike(inv: Row): boolean {
  if (isNote(inv)) return true;
  const c = lower(inv.category);
  if (c === 'refund' && !isExchangeBill(inv)) return true;
  if (c === 'exchange' && num(inv.grandTotal) < 0) return true;
  return num(inv.grandTotal) < 0;
}

const serviceLike = (inv: Row | undefined) => !!inv && (['service', 'repair'].includes(lower(inv.category)) || lines(inv).some((l) => lower(l.category).includes('service')));

/** Credit notes count only when their original was a sale or service bill. */
export function cleanInvoices(invoices: readonly Row[], byId: Map<string, Row>): Row[] {
  return invoices.filter((inv) => {
    if (!isNote(inv)) return true;
    const orig = byId.get(text(inv.originalInvoiceId ?? inv.original_invoice_id));
    if (!orig) return true;
    const c = lower(orig.category);
    const ty = lower(orig.type);
    return c === 'sales' || c === 'service' || !ty || ty === 'invoice' || ty === 'intra' || ty === 'inter';
  });
}

export interface DayInput {
  day: string;
  invoices: readonly Row[]; expenses: readonly Row[]; staffPayouts: readonly Row[]; supplierPayouts: readonly Row[]; estimates: readonly Row[];
  products: readonly Row[];
  /** All company bills by id, for a credit note's original. */
  byId: Map<string, Row>;
}

const personal = (r: Row) => (r.payment_source ?? r.paymentSource ?? r.ca?.paymentSource) === 'personal';
const businessExpense = (e: Row) => e.ca?.purpose === 'business' || !personal(e);

export interface Collection { cash: number; upi: number; card: number }

export interface DayFigures {
  sales: number; service: number; salesRefunds: number; serviceRefunds: number; revenue: number;
  operatingExpenses: number; staffPaid: Array<{ name: string; amount: number }>;
  gst: number; advance: number; cogs: number; settled: number; unpaidCogs: number; netProfit: number;
  realizedRevenue: number; realizedProfit: number; creditGiven: number;
  billMoney: Collection; expensesByMode: Collection; collection: Collection & { total: number };
  refunds: { count: number; amount: number; byMode: Record<string, number>; exchanges: number; byList: Record<string, number> };
}

const modeOf = (v: unknown): keyof Collection | null => {
  const m = lower(v);
  return m === 'cash' ? 'cash' : m === 'upi' ? 'upi' : m === 'card' ? 'card' : null;
};

export function dayFigures(i: DayInput): DayFigures {
  const on = (r: Row) => dayOf(r) === i.day;
  const bills = cleanInvoices(i.invoices.filter(on), i.byId);
  let sales = 0, service = 0, salesRefunds = 0, serviceRefunds = 0, gst = 0, cogs = 0, realized = 0, creditGiven = 0;
  const billMoney: Collection = { cash: 0, upi: 0, card: 0 };
  const byProduct = new Map(i.products.map((p) => [text(p.id), p]));
  const refunds = { count: 0, amount: 0, byMode: {} as Record<string, number>, exchanges: 0, byList: {} as Record<string, number> };
  for (const inv of bills) {
    const g = num(inv.grandTotal);
    const refund = isRefundLike(inv);
    const channelService = serviceLike(inv) || serviceLike(i.byId.get(text(inv.originalInvoiceId)));
    if (refund) {
      if (channelService) serviceRefunds += Math.abs(g); else salesRefunds += Math.abs(g);
      refunds.count += 1;
      refunds.amount += Math.abs(g);
      const mode = text(inv.refundMode ?? inv.paymentMethod) || 'cash';
      refunds.byMode[mode] = (refunds.byMode[mode] ?? 0) + Math.abs(g);
      if (lower(inv.category) === 'exchange') refunds.exchanges += 1;
      const list = lower(inv.priceList ?? inv.price_list) || (lower(inv.category) === 'wholesale' ? 'wholesale' : '');
      if (['wholesale', 'bulk_retail', 'bulk_wholesale'].includes(list)) refunds.byList[list] = (refunds.byList[list] ?? 0) + Math.abs(g);
    } else if (channelService) service += g;
    else sales += g;
    if (!isNote(inv) && g >= 0) gst += num(inv.totalTax);
    let cost = 0;
    for (const l of lines(inv)) {
      const unit = num(l.buyPrice) || num(l.buyRate) || num(l.cost) || num(byProduct.get(text(l.productId))?.buyPrice);
      cost += unit * num(l.qty);
    }
    cogs += isNote(inv) ? -Math.abs(cost) : cost;
    const method = lower(inv.paymentMethod ?? inv.paymentMode);
    if (method === 'credit' || method === 'exchange_credit') creditGiven += refund ? 0 : g;
    else if (method === 'split') {
      const sp: Row = inv.paymentSplit ?? {};
      const paidPct = (num(sp.cash) + num(sp.upi) + num(sp.card)) / 100;
      realized += g * paidPct;
      creditGiven += (g * num(sp.credit)) / 100;
      if (!refund && g >= 0) {
        billMoney.cash += (g * num(sp.cash)) / 100;
        billMoney.upi += (g * num(sp.upi)) / 100;
        billMoney.card += (g * num(sp.card)) / 100;
      }
    } else {
      realized += g;
      const m = modeOf(method);
      const toCredit = ['credit', 'store_credit', 'exchange_credit'].includes(lower(inv.refundMode));
      if (m && (!refund ? g >= 0 : !toCredit)) billMoney[m] += g;
    }
  }
  const staffRows = i.staffPayouts.filter((p) => on(p) && !personal(p) && !['advance', 'advance_recovery'].includes(lower(p.payout_type)));
  const dayExpenses = i.expenses.filter(on);
  const opex = dayExpenses.filter((e) => businessExpense(e) && isOperatingExpense(e)).reduce((s, e) => s + num(e.amount), 0)
    + staffRows.reduce((s, p) => s + num(p.amount), 0);
  const staffMap = new Map<string, number>();
  for (const p of staffRows) {
    const notes = text(p.notes);
    const name = text(p.staff_name ?? p.staffName) || (notes ? (notes.length > 48 ? `${notes.slice(0, 45)}…` : notes) : 'Staff');
    staffMap.set(name, (staffMap.get(name) ?? 0) + num(p.amount));
  }
  const purchasePaid = dayExpenses.filter((e) => lower(e.category) === 'purchase' && businessExpense(e)).reduce((s, e) => s + num(e.amount), 0);
  const supplierPaid = i.supplierPayouts.filter((p) => on(p) && !personal(p)).reduce((s, p) => s + num(p.amount), 0);
  const settled = Math.min(Math.max(cogs, 0), purchasePaid + supplierPaid);
  const unpaidCogs = Math.max(0, cogs - settled);
  const expensesByMode: Collection = { cash: 0, upi: 0, card: 0 };
  for (const e of dayExpenses) {
    if (!businessExpense(e) || lower(e.category) === 'refund') continue;
    const m = modeOf(e.paymentMode ?? e.payment_mode ?? 'cash');
    if (m) expensesByMode[m] += num(e.amount);
  }
  const advance = i.estimates.filter(on).reduce((s, q) => s + num(q.advancePaid), 0);
  for (const q of i.estimates.filter(on)) {
    const m = modeOf(q.advanceMethod ?? q.paymentMethod ?? 'cash');
    if (m) billMoney[m] += num(q.advancePaid);
  }
  const collection = {
    cash: roundMoney(billMoney.cash - expensesByMode.cash), upi: roundMoney(billMoney.upi - expensesByMode.upi), card: roundMoney(billMoney.card - expensesByMode.card), total: 0,
  };
  collection.total = roundMoney(collection.cash + collection.upi + collection.card);
  const revenue = sales - salesRefunds + service - serviceRefunds;
  return {
    sales: roundMoney(sales), service: roundMoney(service), salesRefunds: roundMoney(salesRefunds), serviceRefunds: roundMoney(serviceRefunds), revenue: roundMoney(revenue),
    operatingExpenses: roundMoney(opex), staffPaid: [...staffMap].map(([name, amount]) => ({ name, amount })).sort((a, b) => b.amount - a.amount),
    gst: roundMoney(gst), advance: roundMoney(advance), cogs: roundMoney(cogs), settled: roundMoney(settled), unpaidCogs: roundMoney(unpaidCogs),
    netProfit: roundMoney(revenue - opex - cogs), realizedRevenue: roundMoney(realized), realizedProfit: roundMoney(realized - opex - cogs),
    creditGiven: roundMoney(creditGiven), billMoney, expensesByMode, collection, refunds,
  };
}

export function lowStockList(products: readonly Row[]): Row[] {
  const min = (p: Row) => (p.minStock === undefined || p.minStock === null || p.minStock === '' ? 5 : num(p.minStock));
  return products.filter((p) => num(p.qty) <= min(p)).sort((a, b) => num(a.qty) - num(b.qty)).slice(0, 8);
}

/** The day's credit and what came back of it: credit given that day less business payments on those
 *  bills that day (each up to the bill's credit part), and business payments that day on older bills. */
export function creditFlows(day: string, bills: readonly Row[]): { given: number; recovered: number; outstanding: number; oldCollected: number } {
  const paidOn = (inv: Row) => (Array.isArray(inv.payments) ? inv.payments : [])
    .filter((p: Row) => lower(p.accountType) !== 'personal' && lower(p.mode ?? p.method) !== 'refund' && getDateInIST(text(p.date ?? inv.date)) === day)
    .reduce((s: number, p: Row) => s + num(p.amount), 0);
  let given = 0, recovered = 0, oldCollected = 0;
  for (const inv of bills) {
    const d = dayOf(inv);
    if (d > day) continue;
    if (d < day) { oldCollected += paidOn(inv); continue; }
    if (isRefundLike(inv)) continue;
    const g = num(inv.grandTotal);
    const method = lower(inv.paymentMethod ?? inv.paymentMode);
    const portion = method === 'credit' || method === 'exchange_credit' ? g : method === 'split' ? (g * num(inv.paymentSplit?.credit)) / 100 : 0;
    if (!(portion > 0)) continue;
    given += portion;
    recovered += Math.min(portion, paidOn(inv));
  }
  return { given: roundMoney(given), recovered: roundMoney(recovered), outstanding: roundMoney(Math.max(0, given - recovered)), oldCollected: roundMoney(oldCollected) };
}

/** Money that came in on the day for earlier sales: business payments on older or credit bills, khata
 *  receipts and advance recoveries from staff, by mode. */
export function previousCollections(day: string, bills: readonly Row[], ledger: readonly Row[], staffPayouts: readonly Row[]): Collection {
  const out: Collection = { cash: 0, upi: 0, card: 0 };
  const add = (mode: unknown, amount: number) => { const m = modeOf(mode); if (m) out[m] += amount; };
  for (const inv of bills) {
    const d = dayOf(inv);
    if (d > day) continue;
    const method = lower(inv.paymentMethod ?? inv.paymentMode);
    const credit = method === 'credit' || method === 'exchange_credit' || (method === 'split' && num(inv.paymentSplit?.credit) > 0);
    if (d === day && !credit) continue;
    for (const p of Array.isArray(inv.payments) ? inv.payments : []) {
      if (lower(p.accountType) === 'personal' || lower(p.mode ?? p.method) === 'refund' || getDateInIST(text(p.date ?? inv.date)) !== day) continue;
      add(p.mode ?? p.method ?? 'cash', num(p.amount));
    }
  }
  for (const e of ledger) {
    const account = lower(e.accountType);
    if (lower(e.type) !== 'got' || account === 'personal' || account.startsWith('ca_') || dayOf(e) !== day) continue;
    add(e.paymentMode ?? 'cash', num(e.amount));
  }
  for (const p of staffPayouts) {
    if (lower(p.payout_type) !== 'advance_recovery' || (p.payment_source ?? p.paymentSource) === 'personal' || dayOf(p) !== day) continue;
    add(p.payment_method ?? p.paymentMethod ?? 'cash', num(p.amount));
  }
  return { cash: roundMoney(out.cash), upi: roundMoney(out.upi), card: roundMoney(out.card) };
}

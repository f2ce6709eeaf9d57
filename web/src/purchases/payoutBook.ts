// The supplier day book: what paying, un-paying and splitting a day's lines does to its entry.
// Every function returns a new entry and never changes the one it reads; the writes are elsewhere
// (payoutOperations.ts), and markSupplierDayPaid writes only through the port it is given, so the
// expense screen can call it from its own floor.
import { roundMoney } from '../sales/money';
import { computeDailyPaymentState, dayItemKey, dayPaymentOf, nameKey, type SupplierDayItem, type SupplierDayPayment } from './payables';
import { paidFlags, type SupplierDay } from './supplierDues';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const DUE_EPS = 0.0001;

export const emptyDay = (): SupplierDayPayment => ({ status: 'unpaid', mode: '', ref: '', date: '', items: {} });
/** Local time as YYYY-MM-DDTHH:mm, the day book's payment time. */
export function localMinute(now: Date): string {
  const p = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${p(now.getMonth() + 1)}-${p(now.getDate())}T${p(now.getHours())}:${p(now.getMinutes())}`;
}
export const shortStamp = (now: Date) => now.toLocaleString('en-IN', { dateStyle: 'short', timeStyle: 'short' });

export interface DayCard { due: number; paid: number; status: 'paid' | 'partial' | 'unpaid'; locked: boolean; paidCount: number; flags: boolean[]; last: SupplierDayItem | null }

/** How a day card reads: what is due, its badge, and whether it is locked against edits. */
export function dayCard(day: SupplierDay, payment: SupplierDayPayment | undefined, unlocked = false): DayCard {
  const due = computeDailyPaymentState(day, payment);
  const flags = paidFlags(day, payment);
  const paidCount = flags.filter(Boolean).length;
  const status = due <= DUE_EPS ? 'paid' : day.cost - due > DUE_EPS || paidCount > 0 ? 'partial' : 'unpaid';
  const hasSplits = Array.isArray(payment?.splits) && payment!.splits!.length > 0;
  const last = Object.values(payment?.items ?? {}).filter((e) => e?.status === 'paid' && e.timestamp).sort((a, b) => text(b.timestamp).localeCompare(text(a.timestamp)))[0] ?? null;
  return { due, paid: roundMoney(Math.max(0, day.cost - due)), status, locked: !unlocked && (status === 'paid' || hasSplits), paidCount, flags, last };
}

function statusOf(items: Record<string, SupplierDayItem>, lineCount: number): 'paid' | 'partial' | 'unpaid' {
  const entries = Object.values(items).filter(Boolean);
  const paid = entries.filter((e) => e.status === 'paid').length;
  if (paid === 0) return 'unpaid';
  return paid >= Math.max(lineCount, entries.length) ? 'paid' : 'partial';
}

/** One line set paid or unpaid by hand ("itemStatus"). */
export function withItemStatus(payment: SupplierDayPayment | undefined, day: SupplierDay, index: number, value: 'paid' | 'unpaid', now: Date): SupplierDayPayment {
  const base = payment ?? emptyDay();
  const line = day.items[index];
  if (!line) return base;
  const paid = value === 'paid';
  const prev = base.items?.[dayItemKey(line)] ?? {};
  const entry: SupplierDayItem = {
    ...prev, status: value, name: line.name, at: line.at || undefined, paidAt: paid ? shortStamp(now) : null, timestamp: paid ? now.toISOString() : null,
    mode: base.mode || 'cash',
  };
  if (!paid) {
    entry.unpaidAt = shortStamp(now);
    delete entry.expenseId;
  }
  const items = { ...(base.items ?? {}), [dayItemKey(line)]: entry };
  return { ...base, items, status: statusOf(items, day.items.length) };
}

/** Any other field of the day (mode, ref, status, screenshot…); marking a day paid without a mode pays it in cash now. */
export function withDayField(payment: SupplierDayPayment | undefined, field: string, value: unknown, now: Date): SupplierDayPayment {
  const out = { ...(payment ?? emptyDay()), [field]: value } as SupplierDayPayment;
  if (field === 'status' && value === 'paid' && !text(payment?.mode)) {
    out.mode = 'cash';
    out.date = localMinute(now);
  }
  return out;
}

export interface PayChoice { mode: string; ref?: string; expenseId?: string | null; paymentSource?: string }

/** Lines of a day paid by one payment: each gets a paid entry naming the payment's expense. */
export function withLinesPaid(payment: SupplierDayPayment | undefined, day: SupplierDay, indexes: readonly number[], pay: PayChoice, now: Date, standard: boolean): SupplierDayPayment {
  const base = payment ?? emptyDay();
  const items = { ...(base.items ?? {}) };
  for (const i of indexes) {
    const line = day.items[i];
    if (!line) continue;
    items[dayItemKey(line)] = {
      status: 'paid', name: line.name, at: line.at || undefined, paidAt: shortStamp(now), timestamp: now.toISOString(), mode: pay.mode, ref: text(pay.ref),
      ...(pay.expenseId ? { expenseId: pay.expenseId } : {}), ...(standard && pay.paymentSource ? { paymentSource: pay.paymentSource } : {}),
    };
  }
  const status = statusOf(items, day.items.length);
  return { ...base, items, status, mode: pay.mode, ref: text(pay.ref), date: localMinute(now), ...(standard && pay.paymentSource ? { paymentSource: pay.paymentSource } : {}) };
}

export type UnpayPlan = { kind: 'none' } | { kind: 'delete'; expenseId: string } | { kind: 'shrink'; expenseId: string; amount: number };

/**
 * What un-paying one line does to the expense that paid it: an expense that also paid other lines of
 * the day shrinks to their total; one that paid only this line goes.
 */
export function unpayPlan(day: SupplierDay, payment: SupplierDayPayment | undefined, index: number): UnpayPlan {
  const line = day.items[index];
  const entry = line ? payment?.items?.[dayItemKey(line)] ?? payment?.items?.[nameKey(line.name)] : undefined;
  const expenseId = text(entry?.expenseId);
  if (!line || !expenseId) return { kind: 'none' };
  const others = day.items.filter((l, i) => {
    if (i === index) return false;
    const e = payment?.items?.[dayItemKey(l)];
    return e?.status === 'paid' && e.expenseId === expenseId;
  });
  if (others.length === 0) return { kind: 'delete', expenseId };
  return { kind: 'shrink', expenseId, amount: roundMoney(others.reduce((s, l) => s + num(l.total), 0)) };
}

/** The whole day back to unpaid; the expenses that paid it are returned for deleting. */
export function dayMarkedUnpaid(payment: SupplierDayPayment | undefined, day: SupplierDay): { payment: SupplierDayPayment; expenseIds: string[] } {
  const expenseIds = [...new Set(Object.values(payment?.items ?? {}).map((e) => text(e?.expenseId)).filter(Boolean))];
  const mode = text(payment?.mode) || 'cash';
  const items: Record<string, SupplierDayItem> = {};
  for (const l of day.items) items[nameKey(l.name)] = { status: 'unpaid', name: l.name, paidAt: null, timestamp: null, mode };
  const next: SupplierDayPayment = { ...(payment ?? {}), status: 'unpaid', ref: '', date: '', mode: 'cash', items };
  delete next.splits;
  return { payment: next, expenseIds };
}

export interface Split { mode: string; amount: number; date?: string; ref?: string }

/** The split that pays what a split day still owes. */
export function remainingSplit(day: SupplierDay, payment: SupplierDayPayment | undefined): number {
  if (payment?.mode !== 'split') return 0;
  return roundMoney(Math.max(0, day.cost - (payment.splits ?? []).reduce((s, x) => s + num(x.amount), 0)));
}

export function withSplit(payment: SupplierDayPayment | undefined, split: Split): SupplierDayPayment {
  const base = payment ?? emptyDay();
  return { ...base, mode: 'split', splits: [...(base.splits ?? []), { ...split, amount: roundMoney(num(split.amount)) }] };
}

/** What markSupplierDayPaid needs of the store: the company's suppliers and products, and writes that also queue the change. */
export interface SupplierDayPort {
  suppliers(): Promise<Obj[]>;
  products(): Promise<Obj[]>;
  saveSupplier(row: Obj, isNew: boolean): Promise<Obj>;
  saveProduct(row: Obj): Promise<unknown>;
  newId(): string;
  now(): Date;
}

export interface MarkDayPaidArgs {
  vendorName: string; date: string; updatedPaymentObj?: SupplierDayPayment | null; amount?: number; mode?: string; ref?: string;
  expenseId?: string | null; companyId?: string; storeId?: string;
}

const companyOf = (r: Obj) => text(r.companyId ?? r.company_id) || 'default';

/** Writes a supplier's day as paid (or as the entry given), making the supplier when none exists. */
export async function markSupplierDayPaid(a: MarkDayPaidArgs, port: SupplierDayPort): Promise<{ success: boolean; error?: string }> {
  const name = text(a.vendorName);
  const date = text(a.date).slice(0, 10);
  if (!name || !date) return { success: false, error: 'Vendor name and date are required' };
  try {
    const companyId = text(a.companyId) || 'default';
    const all = await port.suppliers();
    const key = nameKey(name);
    const matches = (s: Obj) => nameKey(s.name) === key || nameKey(s.shopName) === key;
    let supplier = all.find((s) => companyOf(s) === companyId && matches(s)) ?? all.find((s) => nameKey(s.name) === key) ?? null;
    const isNew = !supplier;
    supplier ??= { id: port.newId(), companyId, name, created_at: port.now().toISOString(), dailyPayments: {}, storeId: a.storeId };
    const book = { ...((supplier.dailyPayments ?? {}) as Record<string, SupplierDayPayment>) };
    const old = dayPaymentOf(supplier, date);
    let entry: SupplierDayPayment;
    if (a.updatedPaymentObj) entry = a.updatedPaymentObj;
    else {
      const now = port.now();
      const mode = text(a.mode) || 'cash';
      const items: Record<string, SupplierDayItem> = {};
      for (const [k, e] of Object.entries(old?.items ?? {})) {
        items[k] = { ...e, status: 'paid', paidAt: shortStamp(now), timestamp: now.toISOString(), mode, ref: text(a.ref), ...(a.expenseId ? { expenseId: a.expenseId } : {}) };
      }
      if (Object.keys(items).length === 0 && a.expenseId) items['0'] = { status: 'paid', paidAt: shortStamp(now), timestamp: now.toISOString(), mode, ref: text(a.ref), expenseId: a.expenseId };
      entry = { ...(old ?? {}), status: 'paid', amount: roundMoney(num(a.amount)), mode, ref: text(a.ref), date: localMinute(now), paidVia: a.expenseId ? 'expense' : 'payout', items };
    }
    book[date] = entry;
    const saved = await port.saveSupplier({ ...supplier, dailyPayments: book }, isNew);
    if (entry.status === 'paid') {
      for (const p of await port.products()) {
        if (companyOf(p) !== companyId || text(p.dateAdded).slice(0, 10) !== date || p.vendorStatus === 'paid') continue;
        if (nameKey(p.vendor) === nameKey(saved.name) || (text(saved.shopName) && nameKey(p.vendor) === nameKey(saved.shopName))) await port.saveProduct({ ...p, vendorStatus: 'paid' });
      }
    }
    return { success: true };
  } catch (error) {
    console.error('Error in markSupplierDayPaid:', error);
    return { success: false, error: error instanceof Error ? error.message : String(error) };
  }
}

/** "Payment Update" for a settled day, as the supplier reads it on WhatsApp. */
export function paymentUpdateText(a: { shop: string; supplier: string; cost: number; date: string; mode?: string; source?: string; ref?: string; items: { name: string; qty: number; cost: number }[] }): string {
  const [y, m, d] = a.date.split('-');
  const rs = (n: number) => `₹${roundMoney(n).toFixed(2)}`;
  return [
    `*Payment Update from ${a.shop || 'Us'}*`, '', `Hello ${a.supplier},`, `We have released a payment of *${rs(a.cost)}* for date *${d}-${m}-${y}*.`, '',
    '*Details:*', 'Status: PAID', `Mode: ${(text(a.mode) || 'cash').toUpperCase()}`, `Paid From: ${a.source === 'personal' ? 'Personal Account' : 'Business Account'}`,
    `Ref: ${text(a.ref) || 'N/A'}`, '', '*Items Covered:*', ...a.items.map((i) => `- ${i.name} (${i.qty} x ${rs(i.cost)})`), '', 'Please acknowledge receipt.',
  ].join('\n');
}

// Writing supplier day payments: the day book, the "Purchase" expense (or the owner's personal row)
// of each payment, the paid marks on products and bill lines, and the purchase bills of that day.
import { emitWindowEvent } from '../core/events';
import { generateId, getTodayIST } from '../core/utils';
import { frameService } from '../core/views/frameServices';
import { supabase } from '../backend/supabaseClient';
import { roundMoney } from '../sales/money';
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { syncDailyPurchases } from './dailyPurchases';
import { dayPaymentOf, daySplitTotal, derivePurchasePaymentState, nameKey, type SupplierDayPayment } from './payables';
import {
  dayMarkedUnpaid, markSupplierDayPaid, unpayPlan, withDayField, withItemStatus, withLinesPaid, withSplit, type PayChoice, type Split, type SupplierDayPort,
} from './payoutBook';
import { createPersonalMirror, deletePersonalMirror } from './purchaseOperations';
import { withDayBill } from './supplierImages';
import { belongsToSupplier, billTotal, isPaymentRow, isPurchaseBill, paymentValue } from './supplierBalance';
import { paidFlags, supplierBillDays, supplierMatches, type SupplierDay } from './supplierDues';
import { PurchaseError } from './purchaseErrors';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const companyOf = (r: LocalRow) => text(r.companyId ?? r.company_id) || 'default';

export interface PayoutContext {
  db?: KestrovaDB; supplierName: string; mode: 'standard' | 'daily'; tab: 'sales' | 'service';
  storeId: string; companyId: string; userId?: string | null; online?: () => boolean;
}

/** The store behind markSupplierDayPaid: the local database, each write queued for the cloud. */
export function localSupplierDayPort(db: KestrovaDB = localDb): SupplierDayPort {
  return {
    suppliers: () => db.suppliers.toArray(),
    products: () => db.products.toArray(),
    saveSupplier: (row, isNew) => saveLocalRecord('suppliers', row, { action: isNew ? 'INSERT' : 'UPDATE', db }),
    saveProduct: (row) => saveLocalRecord('products', row, { action: 'UPDATE', db }),
    newId: generateId,
    now: () => new Date(),
  };
}

async function findSupplier(db: KestrovaDB, name: string, companyId: string): Promise<LocalRow | null> {
  const all = await db.suppliers.toArray();
  return all.find((s) => companyOf(s) === companyId && supplierMatches(name, s)) ?? all.find((s) => supplierMatches(name, s)) ?? null;
}

async function writeDay(ctx: PayoutContext, date: string, entry: SupplierDayPayment): Promise<void> {
  const r = await markSupplierDayPaid({ vendorName: ctx.supplierName, date, updatedPaymentObj: entry, companyId: ctx.companyId, storeId: ctx.storeId }, localSupplierDayPort(ctx.db ?? localDb));
  if (!r.success) throw r.error ? new Error(r.error) : new PurchaseError('paymentFailed');
}

const lan = (event: string, payload: unknown) => {
  Promise.resolve(frameService('lan')?.send?.(event, payload)).catch((error) => console.warn('[LAN] Send failed:', error));
};

/** The purchase bills of a supplier's day follow its book; a payment recorded against a bill itself still counts. */
export async function syncPurchaseInvoicesForSupplierDay(a: { db?: KestrovaDB; vendorName: string; dateKey: string; companyId?: string }): Promise<number> {
  const db = a.db ?? localDb;
  let changed = 0;
  try {
    const supplier = await findSupplier(db, a.vendorName, text(a.companyId) || 'default');
    const [y, m, d] = a.dateKey.split('-');
    const days = new Set([a.dateKey, `${d}-${m}-${y}`]);
    const rows = await db.purchases.toArray();
    const entry = supplier ? dayPaymentOf(supplier, a.dateKey) : undefined;
    // a restock draft is not a bill yet: no payment reaches it
    const bills = rows.filter((bill) => isPurchaseBill(bill) && bill.isDailyMode !== true
      && (!a.companyId || companyOf(bill) === a.companyId)
      && supplierMatches(bill.supplierName, supplier ?? { name: a.vendorName }) && days.has(text(bill.date).slice(0, 10)));
    // the splits of a day pay its bills in the order they were made, each up to its total
    let splitLeft = daySplitTotal(entry);
    if (splitLeft !== null) bills.sort((x, y) => text(x.created_at ?? x.createdAt).localeCompare(text(y.created_at ?? y.createdAt)));
    for (const bill of bills) {
      const state = derivePurchasePaymentState(bill, entry, splitLeft ?? undefined);
      if (splitLeft !== null) splitLeft = roundMoney(Math.max(0, splitLeft - state.paid));
      // 💰 Pay and Pay Balance write payment rows against the bill: those rupees stay on it
      const byRows = rows.filter((p) => isPaymentRow(p) && belongsToSupplier(p, supplier ?? bill))
        .reduce((s, p) => s + (p.linkedPurchaseId === bill.id ? paymentValue(p) : Array.isArray(p.settledBills) ? (p.settledBills as LocalRow[]).filter((x) => x.billId === bill.id).reduce((t, x) => t + num(x.amount), 0) : 0), 0);
      const total = billTotal(bill);
      // a purchase recorded with a paid part keeps that part whatever the day book says
      const paid = roundMoney(Math.min(total, state.paid + byRows + num(bill.paidAtSave)));
      const status = total > 0 && paid >= total ? 'paid' : paid > 0 ? 'partial' : 'unpaid';
      if (text(bill.paymentStatus).toLowerCase() === status && Math.abs(num(bill.paidAmount ?? bill.paid) - paid) < 0.01) continue;
      const label = status === 'paid' ? 'Paid' : status === 'partial' ? 'Partial' : 'Unpaid';
      await saveLocalRecord('purchases', {
        ...bill, status: label, paymentStatus: status, paid, paidAmount: paid, paymentSource: state.paymentSource, payment_source: state.paymentSource, paymentMode: state.paymentMode,
      }, { action: 'UPDATE', db });
      changed += 1;
    }
  } catch (error) {
    console.error('[supplierPayoutRevert] syncPurchaseInvoicesForSupplierDay failed:', error);
  }
  return changed;
}

/** Every standard bill of the company in step with its supplier's day book; answers how many changed. */
export async function reconcilePurchasesWithSuppliers(a: { db?: KestrovaDB; companyId: string; online?: () => boolean }): Promise<number> {
  const db = a.db ?? localDb;
  let changed = 0;
  try {
    const seen = new Set<string>();
    for (const bill of await db.purchases.toArray()) {
      if (text(bill.type) !== 'purchase_invoice' || bill.isDailyMode === true || !text(bill.supplierName) || companyOf(bill) !== a.companyId) continue;
      let date = text(bill.date).slice(0, 10);
      const dmy = /^(\d{2})-(\d{2})-(\d{4})$/.exec(date);
      if (dmy) date = `${dmy[3]}-${dmy[2]}-${dmy[1]}`;
      const k = `${nameKey(bill.supplierName)}|${date}`;
      if (!date || seen.has(k)) continue;
      seen.add(k);
      // a day without a book entry has nothing to bring: the bill keeps what was paid against it
      if (!dayPaymentOf(await findSupplier(db, text(bill.supplierName), a.companyId), date)) continue;
      changed += await syncPurchaseInvoicesForSupplierDay({ db, vendorName: text(bill.supplierName), dateKey: date, companyId: a.companyId });
    }
    if (changed > 0 && (a.online?.() ?? (typeof navigator === 'undefined' || navigator.onLine))) emitWindowEvent('sync-trigger');
  } catch (error) {
    console.error('[reconcilePurchasesWithSuppliers] failed:', error);
  }
  return changed;
}

/** Bill lines of a supplier on a day get a payment status (all, or the named items). */
export async function stampDailyInvoiceLines(a: { db?: KestrovaDB; vendorName: string; dateKey: string; names: readonly string[] | null; status: 'paid' | 'unpaid'; companyId?: string }): Promise<void> {
  const db = a.db ?? localDb;
  try {
    const names = a.names ? new Set(a.names.map(nameKey)) : null;
    // the day's bills by the date index: a date text starting with the day
    for (const inv of a.dateKey ? await db.invoices.where('date').startsWith(a.dateKey).toArray() : []) {
      if (inv.type === 'credit_note' || inv.deleted === true || text(inv.date).slice(0, 10) !== a.dateKey) continue;
      if (a.companyId && companyOf(inv) !== a.companyId) continue;
      let hit = false;
      const items = (Array.isArray(inv.items) ? inv.items : []).map((l: LocalRow) => {
        if (nameKey(l.vendor) !== nameKey(a.vendorName) || (names && !names.has(nameKey(l.description || l.name))) || l.vendorStatus === a.status) return l;
        hit = true;
        return { ...l, vendorStatus: a.status };
      });
      if (hit) await saveLocalRecord('invoices', { ...inv, items }, { action: 'UPDATE', db });
    }
  } catch (error) {
    console.error('[supplierPayoutRevert] stampDailyInvoiceLines failed', error);
  }
}

/** Deletes a payout expense with its personal row in the cloud and tells the shop's other devices. */
export async function deleteSupplierExpense(id: string, db: KestrovaDB = localDb): Promise<void> {
  try {
    const e = await db.expenses.get(id);
    if (!e) return;
    await deletePersonalMirror(text(e.personalExpenseMirrorId) || null).catch((error) => console.warn('[VendorPayouts] personal_expenses mirror delete failed', error));
    await deleteLocalRecord('expenses', id, { storeId: text(e.storeId) || null, db });
    lan('expense_deleted', { id, deleted_at: new Date().toISOString() });
  } catch (error) {
    console.warn('[VendorPayouts] expense delete failed', error);
  }
}

/** A batch expense that still pays other lines shrinks to them, and its personal row with it. */
export async function shrinkSupplierExpense(id: string, amount: number, db: KestrovaDB = localDb): Promise<void> {
  const e = await db.expenses.get(id);
  if (!e) return;
  await saveLocalRecord('expenses', { ...e, amount: roundMoney(amount) }, { action: 'UPDATE', db });
  const mirror = text(e.personalExpenseMirrorId);
  if (mirror) {
    const { error } = await supabase.from('personal_expenses').update({ amount: roundMoney(amount), updated_at: new Date().toISOString() }).eq('id', mirror);
    if (error) console.warn('[VendorPayouts] personal_expenses mirror update failed', error);
  }
}

async function setProductsStatus(ctx: PayoutContext, date: string, names: readonly string[] | null, status: 'paid' | 'unpaid'): Promise<void> {
  const db = ctx.db ?? localDb;
  const supplier = await findSupplier(db, ctx.supplierName, ctx.companyId);
  const who = supplier ?? { name: ctx.supplierName };
  const keys = names ? new Set(names.map(nameKey)) : null;
  for (const p of await db.products.toArray()) {
    if (!supplierMatches(p.vendor, who) || text(p.dateAdded).slice(0, 10) !== date || (keys && !keys.has(nameKey(p.name))) || p.vendorStatus === status) continue;
    await saveLocalRecord('products', { ...p, vendorStatus: status }, { action: 'UPDATE', db });
  }
}

async function afterChange(ctx: PayoutContext, date: string): Promise<void> {
  const db = ctx.db ?? localDb;
  await syncPurchaseInvoicesForSupplierDay({ db, vendorName: ctx.supplierName, dateKey: date, companyId: ctx.companyId });
  await syncDailyPurchases(null, { storeId: ctx.storeId, companyId: ctx.companyId, db });
  if (ctx.online?.() ?? (typeof navigator === 'undefined' || navigator.onLine)) emitWindowEvent('sync-trigger');
}

async function currentDay(ctx: PayoutContext, date: string): Promise<SupplierDayPayment | undefined> {
  return dayPaymentOf(await findSupplier(ctx.db ?? localDb, ctx.supplierName, ctx.companyId), date);
}

export interface PayLinesInput extends PayChoice { indexes: readonly number[]; source: 'business' | 'personal' }

/**
 * Pays some lines of a day with one payment: the book entries, one "Purchase" expense (with the
 * owner's personal row for personal money), the paid marks and the day's bills. Returns a warning
 * when the personal row did not reach the cloud.
 */
export async function payDayLines(ctx: PayoutContext, day: SupplierDay, input: PayLinesInput): Promise<{ warning: string | null }> {
  const db = ctx.db ?? localDb;
  const lines = input.indexes.map((i) => day.items[i]).filter(Boolean);
  if (lines.length === 0) throw new PurchaseError('noLinesToPay');
  const amount = roundMoney(lines.reduce((s, l) => s + l.total, 0));
  const expenseId = amount > 0 ? generateId() : null;
  const standard = ctx.mode === 'standard';
  const now = new Date();
  const before = await currentDay(ctx, day.date);
  const entry = withLinesPaid(before, day, input.indexes, { ...input, expenseId, paymentSource: input.source }, now, standard);
  await writeDay(ctx, day.date, entry);
  const one = lines.length === 1;
  const position = one ? String(input.indexes[0]) : 'BULK';
  const ref = `${ctx.supplierName}|${day.date}|${position}`;
  const label = `${lines.length} ${lines.length === 1 ? 'line' : 'lines'}`;
  const description = one
    ? (standard ? `Stock payment — ${lines[0].name} — ${ctx.supplierName}` : `Payment for ${lines[0].name} - ${ctx.supplierName}`)
    : `Payout batch — ${ctx.supplierName} — ${day.date} (${label})`;
  let warning: string | null = null;
  if (expenseId) {
    const source = standard ? input.source : 'business';
    let mirrorId: string | null = null;
    if (standard && source === 'personal' && ctx.userId) {
      const m = await createPersonalMirror({
        userId: ctx.userId, storeId: ctx.storeId, date: getTodayIST(), amount, mode: input.mode, companyId: ctx.companyId,
        description: `[Supplier (${ctx.tab === 'service' ? 'Service' : 'Sales'}): ${ctx.supplierName}] Standard — ${one ? lines[0].name : `batch ${day.date} (${label})`}`,
        notes: `supplierPayoutRef:${ref}${ctx.companyId ? `|companyId:${ctx.companyId}` : ''}`,
      }).catch(() => ({ id: null, error: 'exception' }));
      mirrorId = m.id;
      if (!m.id) warning = 'Purchase saved locally; Business Reports personal row did not sync (check connection or sign-in).';
    }
    const invoiceNos = [...new Set(lines.map((l) => text(l.invoiceNo)).filter(Boolean))];
    const linked = !standard && invoiceNos.length === 1 ? (await db.invoices.where('invoiceNo').equals(invoiceNos[0]).toArray()).find((i) => companyOf(i) === ctx.companyId) : null;
    const expense: LocalRow = {
      id: expenseId, storeId: ctx.storeId, companyId: ctx.companyId, category: 'Purchase', amount, date: standard ? getTodayIST() : day.date, paymentMode: input.mode,
      description, supplierPayoutRef: ref, linkedSupplierName: ctx.supplierName, paymentSource: source, payment_source: source,
      ...(mirrorId ? { personalExpenseMirrorId: mirrorId } : {}), ...(linked ? { linkedInvoiceId: linked.id, linkedInvoiceNo: linked.invoiceNo } : {}),
      ...(standard ? {} : { supplierDayStatus: entry.status === 'paid' ? 'paid' : 'partial' }),
    };
    const saved = await saveLocalRecord('expenses', expense, { action: 'INSERT', db });
    lan('expense_saved', saved);
    if (!standard) {
      const prefix = `${nameKey(ctx.supplierName)}|${day.date}|`;
      for (const e of await db.expenses.toArray()) {
        if (e.id === expenseId || e.category !== 'Purchase' || text(e.storeId) !== ctx.storeId || !nameKey(e.supplierPayoutRef).startsWith(prefix)) continue;
        await saveLocalRecord('expenses', { ...e, supplierDayStatus: expense.supplierDayStatus }, { action: 'UPDATE', db });
      }
    }
  }
  if (standard) await setProductsStatus(ctx, day.date, lines.map((l) => l.name), 'paid');
  else await stampDailyInvoiceLines({ db, vendorName: ctx.supplierName, dateKey: day.date, names: lines.map((l) => l.name), status: 'paid', companyId: ctx.companyId });
  await afterChange(ctx, day.date);
  return { warning };
}

/** Un-pays one line: the expense that paid it shrinks to its other lines, or goes. */
export async function unpayDayLine(ctx: PayoutContext, day: SupplierDay, index: number): Promise<void> {
  const db = ctx.db ?? localDb;
  const before = await currentDay(ctx, day.date);
  const plan = unpayPlan(day, before, index);
  if (plan.kind === 'delete') await deleteSupplierExpense(plan.expenseId, db);
  if (plan.kind === 'shrink') await shrinkSupplierExpense(plan.expenseId, plan.amount, db);
  await writeDay(ctx, day.date, withItemStatus(before, day, index, 'unpaid', new Date()));
  const line = day.items[index];
  if (ctx.mode === 'standard') await setProductsStatus(ctx, day.date, [line.name], 'unpaid');
  else await stampDailyInvoiceLines({ db, vendorName: ctx.supplierName, dateKey: day.date, names: [line.name], status: 'unpaid', companyId: ctx.companyId });
  await afterChange(ctx, day.date);
}

/** The whole day back to unpaid, with the expenses that paid it. */
export async function markDayUnpaid(ctx: PayoutContext, day: SupplierDay): Promise<void> {
  const db = ctx.db ?? localDb;
  const { payment, expenseIds } = dayMarkedUnpaid(await currentDay(ctx, day.date), day);
  for (const id of expenseIds) await deleteSupplierExpense(id, db);
  await writeDay(ctx, day.date, payment);
  await setProductsStatus(ctx, day.date, null, 'unpaid');
  await stampDailyInvoiceLines({ db, vendorName: ctx.supplierName, dateKey: day.date, names: null, status: 'unpaid', companyId: ctx.companyId });
  await afterChange(ctx, day.date);
}

/** One field of the day (mode, reference, proof, splits); the bills follow when the status changes. */
export async function setDayField(ctx: PayoutContext, day: SupplierDay, field: string, value: unknown): Promise<void> {
  await writeDay(ctx, day.date, withDayField(await currentDay(ctx, day.date), field, value, new Date()));
  if (field === 'status') await afterChange(ctx, day.date);
}

/**
 * Changes the bill pictures of a supplier's day (at most three), read fresh from the supplier so a
 * picture that landed meanwhile is kept. Answers the day's pictures, or null when the day is full.
 */
export async function changeDayBills(ctx: PayoutContext, date: string, change: { add: string } | { remove: number }): Promise<string[] | null> {
  const db = ctx.db ?? localDb;
  const found = await findSupplier(db, ctx.supplierName, ctx.companyId);
  const supplier = found ?? { id: generateId(), name: ctx.supplierName, companyId: ctx.companyId, storeId: ctx.storeId, created_at: new Date().toISOString(), dailyPayments: {} };
  const dailyBills = { ...((supplier.dailyBills as Record<string, unknown> | undefined) ?? {}) };
  const before = Array.isArray(dailyBills[date]) ? (dailyBills[date] as unknown[]).filter((b): b is string => typeof b === 'string' && b !== '') : [];
  let bills: string[];
  if ('add' in change) {
    const next = withDayBill(before, change.add);
    if ('error' in next) return null;
    bills = next.bills;
  } else bills = before.filter((_, i) => i !== change.remove);
  if (bills.length) dailyBills[date] = bills;
  else delete dailyBills[date];
  await saveLocalRecord('suppliers', { ...supplier, dailyBills }, { action: found ? 'UPDATE' : 'INSERT', db });
  return bills;
}

/** Pays what a split day still owes with one more split. */
export async function addDaySplit(ctx: PayoutContext, day: SupplierDay, split: Split): Promise<void> {
  if (!(num(split.amount) > 0)) throw new PurchaseError('amountPositive');
  await writeDay(ctx, day.date, withSplit(await currentDay(ctx, day.date), split));
  await afterChange(ctx, day.date);
}

/** Pays a daily purchase invoice, whole or one line, through its supplier's day; false when nothing was left to pay. */
export async function payDailyPurchase(ctx: PayoutContext, bill: LocalRow, lineName: string | null, pay: { mode: string; ref?: string }): Promise<boolean> {
  const db = ctx.db ?? localDb;
  const supplier = (await findSupplier(db, ctx.supplierName, ctx.companyId)) ?? { name: ctx.supplierName };
  const [invoices, products] = await Promise.all([billsNamingSuppliers(db, [supplier.name, supplier.shopName]), db.products.toArray()]);
  const date = text(bill.date).slice(0, 10);
  const mine = invoices.filter((i) => companyOf(i) === ctx.companyId && (!i.storeId || i.storeId === ctx.storeId));
  const day = supplierBillDays(mine, products, supplier, ctx.tab).find((d) => d.date === date);
  if (!day) return false;
  const flags = paidFlags(day, dayPaymentOf(supplier, date));
  const open = day.items.map((_, i) => i).filter((i) => !flags[i] && (!lineName || nameKey(day.items[i].name) === nameKey(lineName)));
  if (open.length === 0) return false;
  await payDayLines(ctx, day, { indexes: lineName ? [open[0]] : open, mode: pay.mode, ref: pay.ref, source: 'business' });
  return true;
}

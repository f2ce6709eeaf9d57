// Keeping a supplier payment's traces together when one goes: the day book, the "Purchase" expenses
// (with the owner's personal rows), the paid marks of products and bill lines, and the bills of the
// day. Each step writes and queues on its own; one failed record is logged and the rest still run.
import { roundMoney } from '../sales/money';
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { nameKey, type SupplierDayPayment } from './payables';
import { deleteSupplierExpense, stampDailyInvoiceLines, syncPurchaseInvoicesForSupplierDay } from './payoutOperations';
import { dayAfterExpenseReversal, dayAfterRemoval, parsePayoutRef } from './payoutReversal';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const companyOf = (r: LocalRow) => text(r.companyId ?? r.company_id) || 'default';
const TAG = '[supplierPayoutRevert]';
const reversed = (day: string) => day.split('-').reverse().join('-');

/** The supplier of a name or shop name, preferring one of the company. */
export async function findSupplierByName(name: string, a: { companyId?: string; db?: KestrovaDB }): Promise<LocalRow | null> {
  const k = nameKey(name);
  if (!k) return null;
  const all = await (a.db ?? localDb).suppliers.toArray();
  const hit = (s: LocalRow) => nameKey(s.name) === k || nameKey(s.shopName) === k;
  return all.find((s) => hit(s) && (!a.companyId || companyOf(s) === a.companyId)) ?? all.find(hit) ?? null;
}

function bookKey(supplier: LocalRow, date: string): string | null {
  const book = (supplier.dailyPayments ?? {}) as Record<string, SupplierDayPayment>;
  return book[date] ? date : book[reversed(date)] ? reversed(date) : null;
}

/** Drops the day entries the test picks; the day goes when nothing is left. True when something changed. */
export async function removeDayLines(a: { supplier: LocalRow; date: string; shouldRemoveLine: (key: string, entry: LocalRow) => boolean; db?: KestrovaDB }): Promise<boolean> {
  const k = bookKey(a.supplier, a.date);
  if (!k) return false;
  const book = { ...((a.supplier.dailyPayments ?? {}) as Record<string, SupplierDayPayment>) };
  const next = dayAfterRemoval(book[k], (key, e) => a.shouldRemoveLine(key, (e ?? {}) as LocalRow));
  if (!next) return false;
  if (next === 'removed') delete book[k];
  else book[k] = next;
  await saveLocalRecord('suppliers', { ...a.supplier, dailyPayments: book }, { action: 'UPDATE', db: a.db ?? localDb });
  return true;
}

/** Deletes the "Purchase" expenses of a bill, of a supplier's day, or linked to given sales bills. */
export async function deletePurchaseExpenses(a: { purchaseInvoiceId?: string | null; supplierName: string; date: string; linkedInvoiceIds?: readonly string[]; db?: KestrovaDB }) {
  const db = a.db ?? localDb;
  const out = { deletedIds: [] as string[], deletedCount: 0, deletedAmount: 0 };
  if (!text(a.supplierName)) return out;
  const prefix = `${nameKey(a.supplierName)}|${a.date.slice(0, 10)}|`;
  const linked = new Set(a.linkedInvoiceIds ?? []);
  for (const e of await db.expenses.toArray()) {
    if (e.category !== 'Purchase') continue;
    const mine = (a.purchaseInvoiceId && e.purchaseInvoiceId === a.purchaseInvoiceId) || nameKey(e.supplierPayoutRef).startsWith(prefix) || (e.linkedInvoiceId && linked.has(String(e.linkedInvoiceId)));
    if (!mine) continue;
    await deleteSupplierExpense(String(e.id), db);
    out.deletedIds.push(String(e.id));
    out.deletedAmount += num(e.amount);
  }
  out.deletedCount = out.deletedIds.length;
  out.deletedAmount = roundMoney(out.deletedAmount);
  return out;
}

/** Paid products of a supplier's day, among the named items, become unpaid. */
export async function resetProductsVendorStatus(a: { supplierName: string; shopName?: string; date: string; itemNames: readonly string[]; db?: KestrovaDB }): Promise<number> {
  const db = a.db ?? localDb;
  const who = new Set([nameKey(a.supplierName), nameKey(a.shopName)].filter(Boolean));
  const items = new Set(a.itemNames.map(nameKey).filter(Boolean));
  if (who.size === 0 || items.size === 0 || !a.date) return 0;
  let n = 0;
  for (const p of await db.products.toArray()) {
    if (p.vendorStatus !== 'paid' || !who.has(nameKey(p.vendor)) || text(p.dateAdded).slice(0, 10) !== a.date.slice(0, 10) || !items.has(nameKey(p.name))) continue;
    try {
      await saveLocalRecord('products', { ...p, vendorStatus: 'unpaid' }, { action: 'UPDATE', db });
      n += 1;
    } catch (error) {
      console.warn(TAG, 'product reset failed', error);
    }
  }
  return n;
}

const isOpenEntry = (e: LocalRow) => text(e.status) !== 'unpaid';

/** Takes back what a deleted "Purchase" expense paid. */
export async function revertExpensePayout(a: { expense: LocalRow; companyId?: string; db?: KestrovaDB }): Promise<{ changed: boolean }> {
  const db = a.db ?? localDb;
  const e = a.expense;
  if (e.category !== 'Purchase') return { changed: false };
  const ref = parsePayoutRef(e.supplierPayoutRef);
  const after = async (vendor: string, day: string, names: string[] | null) => {
    const s = await findSupplierByName(vendor, { companyId: a.companyId, db });
    if (names?.length) await resetProductsVendorStatus({ supplierName: vendor, shopName: text(s?.shopName), date: day, itemNames: names, db });
    await stampDailyInvoiceLines({ db, vendorName: vendor, dateKey: day, names, status: 'unpaid', companyId: a.companyId });
    await syncPurchaseInvoicesForSupplierDay({ db, vendorName: vendor, dateKey: day, companyId: a.companyId });
  };
  try {
    const picks = Array.isArray(e.standardPicks) ? (e.standardPicks as LocalRow[]) : [];
    if (picks.length) {
      const vendor = text(e.linkedSupplierName) || text(ref?.supplier);
      const byDay = new Map<string, string[]>();
      for (const p of picks) byDay.set(text(p.dateKey).slice(0, 10), [...(byDay.get(text(p.dateKey).slice(0, 10)) ?? []), text(p.name)]);
      let changed = false;
      for (const [day, names] of byDay) {
        const keys = new Set(names.map(nameKey));
        const s = await findSupplierByName(vendor, { companyId: a.companyId, db });
        if (s && (await removeDayLines({ supplier: s, date: day, db, shouldRemoveLine: (k, x) => isOpenEntry(x) && keys.has(nameKey(x.name || k.split('|')[0])) }))) changed = true;
        await after(vendor, day, names);
      }
      return { changed };
    }
    if (!ref?.supplier && e.linkedInvoiceId) {
      const inv = await db.invoices.get(String(e.linkedInvoiceId));
      if (!inv) return { changed: false };
      const day = text(inv.date).slice(0, 10) || text(e.date).slice(0, 10);
      const byVendor = new Map<string, string[]>();
      for (const l of (Array.isArray(inv.items) ? inv.items : []) as LocalRow[]) if (text(l.vendor)) byVendor.set(text(l.vendor), [...(byVendor.get(text(l.vendor)) ?? []), text(l.name || l.description)]);
      let changed = false;
      for (const [vendor, names] of byVendor) {
        const keys = new Set(names.map(nameKey));
        const s = await findSupplierByName(vendor, { companyId: a.companyId, db });
        if (s && (await removeDayLines({ supplier: s, date: day, db, shouldRemoveLine: (k, x) => isOpenEntry(x) && keys.has(nameKey(x.name || k.split('|')[0])) }))) changed = true;
        await resetProductsVendorStatus({ supplierName: vendor, shopName: text(s?.shopName), date: day, itemNames: names, db });
        await syncPurchaseInvoicesForSupplierDay({ db, vendorName: vendor, dateKey: day, companyId: a.companyId });
      }
      return { changed };
    }
    const vendor = text(e.linkedSupplierName) || text(ref?.supplier);
    const day = text(ref?.day) || text(e.date).slice(0, 10);
    if (!vendor || !day) return { changed: false };
    const s = await findSupplierByName(vendor, { companyId: a.companyId, db });
    const k = s ? bookKey(s, day) : null;
    const entry = s && k ? ((s.dailyPayments as Record<string, SupplierDayPayment>)[k]) : undefined;
    const names = Object.entries(entry?.items ?? {}).filter(([, x]) => x?.expenseId === e.id).map(([key, x]) => text(x.name || key.split('|')[0]));
    const next = dayAfterExpenseReversal(entry, { id: String(e.id), supplierPayoutRef: e.supplierPayoutRef ?? `${vendor}|${day}|` });
    let changed = false;
    if (s && k && next) {
      const book = { ...((s.dailyPayments ?? {}) as Record<string, SupplierDayPayment>) };
      if (next === 'removed') delete book[k];
      else book[k] = next;
      await saveLocalRecord('suppliers', { ...s, dailyPayments: book }, { action: 'UPDATE', db });
      changed = true;
    }
    const tag = text(ref?.tag);
    const plain = tag && !/^\d+$/.test(tag) && !['BULK', 'BALANCE', 'PURCHASE'].includes(tag.toUpperCase());
    if (changed || names.length) await after(vendor, day, names.length || plain ? [...names, ...(plain ? [tag] : [])] : null);
    else await syncPurchaseInvoicesForSupplierDay({ db, vendorName: vendor, dateKey: day, companyId: a.companyId });
    return { changed };
  } catch (error) {
    console.warn(TAG, 'revertExpensePayout failed', error);
    return { changed: false };
  }
}

/** A supplier deleted: every payout it had is taken back and its bills are left unpaid. */
export async function revertAllSupplierPayouts(a: { vendorName: string; companyId?: string; db?: KestrovaDB }) {
  const db = a.db ?? localDb;
  const out = { deletedCount: 0, deletedAmount: 0, billsUpdated: 0, days: [] as string[] };
  const vendor = nameKey(a.vendorName);
  if (!vendor) return out;
  const s = await findSupplierByName(a.vendorName, { companyId: a.companyId, db });
  const days = new Set(Object.keys((s?.dailyPayments ?? {}) as object).map((d) => (/^\d\d-\d\d-\d{4}$/.test(d) ? reversed(d) : d)));
  const bills = (await db.purchases.toArray()).filter((b) => text(b.type || 'purchase_invoice') === 'purchase_invoice' && (nameKey(b.supplierName) === vendor || (s && b.supplierId === s.id)));
  for (const b of bills) if (text(b.date)) days.add(text(b.date).slice(0, 10));
  const invoiceIds = new Set<string>();
  for (const inv of await billsNamingSuppliers(db, [a.vendorName])) {
    if ((Array.isArray(inv.items) ? inv.items : []).some((l: LocalRow) => nameKey(l.vendor) === vendor)) {
      invoiceIds.add(String(inv.id));
      if (text(inv.date)) days.add(text(inv.date).slice(0, 10));
    }
  }
  for (const e of await db.expenses.toArray()) {
    if (e.category !== 'Purchase') continue;
    const ref = parsePayoutRef(e.supplierPayoutRef);
    const mine = nameKey(ref?.supplier) === vendor || nameKey(e.linkedSupplierName) === vendor || (e.linkedInvoiceId && invoiceIds.has(String(e.linkedInvoiceId)));
    if (!mine) continue;
    await deleteSupplierExpense(String(e.id), db);
    out.deletedCount += 1;
    out.deletedAmount += num(e.amount);
  }
  out.deletedAmount = roundMoney(out.deletedAmount);
  if (s) await saveLocalRecord('suppliers', { ...s, dailyPayments: {} }, { action: 'UPDATE', db });
  for (const p of await db.products.toArray()) {
    if (p.vendorStatus === 'paid' && nameKey(p.vendor) === vendor) await saveLocalRecord('products', { ...p, vendorStatus: 'unpaid' }, { action: 'UPDATE', db });
  }
  for (const day of days) await stampDailyInvoiceLines({ db, vendorName: a.vendorName, dateKey: day, names: null, status: 'unpaid', companyId: a.companyId });
  for (const b of bills) {
    if (nameKey(b.paymentStatus) === 'unpaid' && num(b.paid ?? b.paidAmount) === 0) continue;
    const { paidItemNames: _gone, ...rest } = b;
    await saveLocalRecord('purchases', { ...rest, status: 'Unpaid', paymentStatus: 'unpaid', paid: 0, paidAmount: 0, paymentSource: 'unpaid', payment_source: 'unpaid', paymentMode: '' }, { action: 'UPDATE', db });
    out.billsUpdated += 1;
  }
  out.days = [...days].sort();
  return out;
}

/** An expense deleted from the expense screen: it goes with its personal row, then what it paid is taken back. */
export async function deleteSupplierExpenseAndRevert(id: string, a: { companyId?: string; db?: KestrovaDB } = {}): Promise<{ changed: boolean }> {
  const db = a.db ?? localDb;
  const e = await db.expenses.get(id);
  if (!e) return { changed: false };
  await deleteSupplierExpense(id, db);
  if (e.category !== 'Purchase') return { changed: false };
  try {
    return await revertExpensePayout({ expense: e, companyId: a.companyId ?? companyOf(e), db });
  } catch (error) {
    console.warn('[VendorPayouts] supplier/product reversal after expense delete failed', error);
    return { changed: false };
  }
}

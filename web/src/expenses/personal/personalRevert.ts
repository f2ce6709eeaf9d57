// Taking back what a personal expense row paid when the row goes: a purchase bill returns to unpaid
// with its day-book lines and stock, or a supplier payout's day lines return to unpaid. Every local
// change commits in one transaction, so a failure part-way leaves the bill and the day as they were.
import { lanSend } from '../../core/views/lanSend';
import { supabase } from '../../backend/supabaseClient';
import { localDb, type KestrovaDB, type LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { itemKey, type DayBook, type DayEntry } from '../expenseRules';
import { productDay } from '../supplierItems';
import { dayAfterBillRevert, dayAfterPayoutRevert, lineNameInDescription, parsePersonalExpenseNotes, supplierInDescription } from './personalLinks';

export type PersonalRevertResult =
  | { reverted: true; revertedType: 'purchase_invoice'; invoiceNo: string; expenseId: string | null }
  | { reverted: true; revertedType: 'supplier_payout'; expenseId: string | null }
  | { reverted: false; expenseId: string | null };

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const reversed = (day: string) => day.split('-').reverse().join('-');

async function readCloudRow(id: string): Promise<LocalRow | null> {
  try {
    const { data, error } = await supabase.from('personal_expenses').select('*').eq('id', id).maybeSingle();
    if (error) throw new Error(error.message);
    return (data as LocalRow | null) ?? null;
  } catch (error) {
    console.warn('[revertPE] failed to fetch from supabase', error);
    return null;
  }
}

function supplierOf(all: readonly LocalRow[], name: string): LocalRow | undefined {
  const k = itemKey(name);
  return k ? all.find((s) => itemKey(s.name) === k || itemKey(s.shopName) === k) : undefined;
}

/** The day-book key of a date, which older books wrote day first. */
function dayKey(book: DayBook, day: string): string | null {
  return book[day] ? day : book[reversed(day)] ? reversed(day) : null;
}

/** Products of a vendor added on a day (only the named item, when one is given) get the status "unpaid". */
export async function markVendorProductsUnpaid(vendor: string, day: string, itemName: string | null, db: KestrovaDB = localDb): Promise<number> {
  const supplier = supplierOf(await db.suppliers.toArray(), vendor);
  const who = new Set([itemKey(vendor), itemKey(supplier?.shopName), itemKey(supplier?.name)].filter(Boolean));
  let n = 0;
  for (const p of await db.products.toArray()) {
    if (!who.has(itemKey(p.vendor)) || productDay(p) !== day.slice(0, 10)) continue;
    if (itemName && itemKey(p.name) !== itemKey(itemName)) continue;
    if (p.vendorStatus === 'unpaid') continue;
    await saveLocalRecord('products', { ...p, vendorStatus: 'unpaid' }, { action: 'UPDATE', db });
    n += 1;
  }
  return n;
}

async function writeDay(db: KestrovaDB, supplier: LocalRow, key: string, entry: DayEntry) {
  const book = { ...((supplier.dailyPayments ?? {}) as DayBook), [key]: entry };
  await saveLocalRecord('suppliers', { ...supplier, dailyPayments: book }, { action: 'UPDATE', db });
}

const TABLES = ['purchases', 'suppliers', 'products', 'expenses'] as const;

/**
 * Undoes the supplier or purchase payment a personal expense row made. `row` is the row as the device
 * knows it; without it the row is read from the cloud.
 */
export async function revertPersonalExpense(id: string, opts: { row?: LocalRow | null; db?: KestrovaDB } = {}): Promise<PersonalRevertResult> {
  const db = opts.db ?? localDb;
  const row = opts.row ?? (await readCloudRow(id));
  const events: [string, unknown][] = [];
  const result = await db.transaction('rw', [...TABLES.map((t) => db.tableOf(t)), db.syncQueue], async (): Promise<PersonalRevertResult> => {
    const expenses = await db.expenses.toArray();
    const mirror = expenses.find((e) => e.category === 'Purchase' && text(e.personalExpenseMirrorId) === id);
    let links = parsePersonalExpenseNotes(row?.notes);
    if (!links.purchaseInvoiceId && !links.vendorName && mirror) links = parsePersonalExpenseNotes(mirror.notes);
    if (!links.purchaseInvoiceId && !links.vendorName && mirror?.supplierPayoutRef) links = parsePersonalExpenseNotes(`supplierPayoutRef:${text(mirror.supplierPayoutRef)}`);
    const mirrorId = mirror ? text(mirror.id) : null;
    const dropMirror = async () => { if (mirror) await deleteLocalRecord('expenses', text(mirror.id), { storeId: (mirror.storeId as string) ?? null, db }); };

    const purchases = await db.purchases.toArray();
    let bill = purchases.find((p) => text(p.personalExpenseMirrorId) === id) ?? (links.purchaseInvoiceId ? purchases.find((p) => text(p.id) === links.purchaseInvoiceId) : undefined);
    if (!bill && /purchase invoice/i.test(text(row?.description))) {
      const named = supplierInDescription(row?.description);
      const date = text(row?.expense_date ?? row?.date).slice(0, 10);
      bill = purchases.find((p) => named && itemKey(p.supplierName) === itemKey(named) && text(p.date).slice(0, 10) === date
        && Math.abs(num(p.paidAmount ?? p.paid ?? p.total) - num(row?.amount)) <= 1);
    }
    const suppliers = await db.suppliers.toArray();

    if (bill) {
      const items = Array.isArray(bill.items) ? (bill.items as LocalRow[]).map((l) => ({ ...l, vendorStatus: 'unpaid' })) : bill.items;
      const unpaid = await saveLocalRecord('purchases', {
        ...bill, status: 'Unpaid', paymentStatus: 'unpaid', paid: 0, paidAmount: 0, paymentSource: 'unpaid', payment_source: 'unpaid', paymentMode: '', personalExpenseMirrorId: null, items,
      }, { action: 'UPDATE', db });
      events.push(['purchase_invoice_updated', unpaid]);
      const vendor = text(bill.supplierName) || text(links.vendorName);
      const day = text(bill.date).slice(0, 10);
      const supplier = supplierOf(suppliers, vendor) ?? suppliers.find((s) => text(s.id) === text(bill.supplierId));
      const key = supplier ? dayKey((supplier.dailyPayments ?? {}) as DayBook, day) : null;
      if (supplier && key) await writeDay(db, supplier, key, dayAfterBillRevert(((supplier.dailyPayments as DayBook)[key]), text(bill.id), links.tail));
      if (bill.stockAdded) await markVendorProductsUnpaid(vendor, day, null, db);
      for (const e of expenses) {
        if (text(e.purchaseInvoiceId) === text(bill.id) || text(e.personalExpenseMirrorId) === id) await deleteLocalRecord('expenses', text(e.id), { storeId: (e.storeId as string) ?? null, db });
      }
      return { reverted: true, revertedType: 'purchase_invoice', invoiceNo: text(bill.invoiceNo) || text(bill.billNo) || 'Invoice', expenseId: mirrorId };
    }

    if (links.vendorName && links.dateKey) {
      const supplier = supplierOf(suppliers, links.vendorName);
      const day = links.dateKey.slice(0, 10);
      const key = supplier ? dayKey((supplier.dailyPayments ?? {}) as DayBook, day) : null;
      const lineName = /^\d+$/.test(text(links.tail)) || text(links.tail).toUpperCase() === 'BULK' ? lineNameInDescription(row?.description) : text(links.tail) || lineNameInDescription(row?.description);
      const next = supplier && key ? dayAfterPayoutRevert((supplier.dailyPayments as DayBook)[key], links.tail, lineName) : null;
      if (supplier && key && next) await writeDay(db, supplier, key, next);
      const bulk = text(links.tail).toUpperCase() === 'BULK';
      await markVendorProductsUnpaid(links.vendorName, day, bulk ? null : lineName, db);
      await dropMirror();
      return { reverted: true, revertedType: 'supplier_payout', expenseId: mirrorId };
    }

    await dropMirror();
    return { reverted: false, expenseId: mirrorId };
  });
  for (const [event, payload] of events) {
    try { lanSend(event, payload); } catch { /* other devices catch up through sync */ }
  }
  return result;
}

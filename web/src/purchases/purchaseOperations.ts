// Writing purchase bills and supplier payments: the bill, its supplier, the "Purchase" expense or the
// owner's personal expense that mirrors a payment, and the supplier's day book.
import { generateId, getTodayIST } from '../core/utils';
import { supabase } from '../backend/supabaseClient';
import { validateExpenseCaDetails } from '../sales/expenseCa';
import { roundMoney } from '../sales/money';
import { checkExpensePaymentLink, type LinkScope } from '../sales/paymentLinks';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { billTotals, paidValue, purchaseItems, type EditorLine } from './billLines';
import { getDailyPaymentStatus, type SupplierDayPayment } from './payables';
import { deletePurchaseBill, type DeleteBillResult } from './purchaseStock';
import { belongsToSupplier, billDue, settleOldestFirst, supplierBalance, withPayment } from './supplierBalance';
import { PurchaseError } from './purchaseErrors';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const key = (v: unknown) => text(v).toLowerCase();

export type PaymentChoice = 'unpaid' | 'business' | 'personal';

export interface PersonalMirrorArgs { userId: string; storeId: string | null; date: string; amount: number; description: string; mode: string; notes: string; companyId: string }

const personalMode = (m: string) => ({ upi: 'UPI', card: 'Card', credit: 'Credit' } as Record<string, string>)[key(m)] ?? 'Cash';

/** Inserts the owner's personal expense row and reads its id back; one retry without the company column for older back ends. */
export async function createPersonalMirror(a: PersonalMirrorArgs): Promise<{ id: string | null; error: string | null }> {
  if (!a.userId || !(a.amount > 0)) return { id: null, error: 'missing user or amount' };
  const row: LocalRow = {
    user_id: a.userId, store_id: a.storeId, expense_date: a.date, amount: a.amount, description: a.description, category: 'Supplier Payouts',
    payment_mode: personalMode(a.mode), notes: a.notes,
  };
  if (a.companyId && a.companyId !== 'default') row.company_id = a.companyId;
  let { data, error } = await supabase.from('personal_expenses').insert(row).select('id').single();
  if (error && /company_id|PGRST204/.test(`${error.message} ${error.code}`) && 'company_id' in row) {
    delete row.company_id;
    ({ data, error } = await supabase.from('personal_expenses').insert(row).select('id').single());
  }
  return error ? { id: null, error: error.message } : { id: String((data as LocalRow).id), error: null };
}

export async function deletePersonalMirror(id: string | null | undefined): Promise<void> {
  if (!id) return;
  const { error } = await supabase.from('personal_expenses').delete().eq('id', id);
  if (error) console.warn('[PurchaseInvoice] personal mirror delete failed', error);
}

export interface SaveBillInput {
  editing?: LocalRow | null;
  supplierName: string; gstin?: string; supplierAddress?: string; date: string; scope: 'sales' | 'service';
  lines: readonly EditorLine[]; gst: boolean; payment: PaymentChoice; mode: string; ticked: ReadonlySet<string>;
  storeId: string; companyId: string; owner: LocalRow; userId?: string | null;
  /** tax withheld: tdsAmount, tdsRate, tdsSection, netPayable */
  tds?: LocalRow;
  /** the accountant's details, and where a payment they link to may be found */
  ca?: LocalRow | null;
  linkScope?: LinkScope;
  db?: KestrovaDB;
}

export interface SaveBillResult { bill: LocalRow; supplier: LocalRow; warning: string | null }

/** Undoes what a paid bill wrote before it is saved again: its expenses, day-book entries and mirror. */
async function undoBillPayment(bill: LocalRow, db: KestrovaDB): Promise<void> {
  for (const e of await db.expenses.toArray()) {
    if (e.purchaseInvoiceId === bill.id) await saveLocalDelete('expenses', e, db);
  }
  const supplier = bill.supplierId ? await db.suppliers.get(bill.supplierId) : null;
  if (supplier) await writeDayEntries(supplier, text(bill.date).slice(0, 10), (items) => Object.fromEntries(Object.entries(items).filter(([, x]) => x?.purchaseInvoiceId !== bill.id)), db);
  await deletePersonalMirror(bill.personalExpenseMirrorId);
}

async function saveLocalDelete(table: string, row: LocalRow, db: KestrovaDB) {
  const { deleteLocalRecord } = await import('../sync/localWrite');
  await deleteLocalRecord(table, row.id, { storeId: row.storeId ?? null, db });
}

async function writeDayEntries(supplier: LocalRow, day: string, change: (items: NonNullable<SupplierDayPayment['items']>) => NonNullable<SupplierDayPayment['items']>, db: KestrovaDB, patch: Partial<SupplierDayPayment> = {}) {
  const book = { ...((supplier.dailyPayments ?? {}) as Record<string, SupplierDayPayment>) };
  const entry = book[day] ?? { status: 'unpaid', items: {} };
  const items = change({ ...(entry.items ?? {}) });
  book[day] = { ...entry, ...patch, items, status: getDailyPaymentStatus(items) };
  return saveLocalRecord('suppliers', { ...supplier, dailyPayments: book }, { action: 'UPDATE', db });
}

/** Finds the supplier of a name (or shop name) in the company, creating one when none exists. */
export async function ensureSupplier(name: string, a: { storeId: string; companyId: string; scope: 'sales' | 'service'; gstin?: string; address?: string; db: KestrovaDB }): Promise<LocalRow> {
  const k = key(name);
  const found = (await a.db.suppliers.toArray()).find((s) => (!s.storeId || s.storeId === a.storeId) && (text(s.companyId) || 'default') === (a.companyId || 'default') && (key(s.name) === k || key(s.shopName) === k));
  if (found) return found;
  return saveLocalRecord('suppliers', {
    id: generateId(), name: text(name), gstin: text(a.gstin).toUpperCase(), address: text(a.address), supplierBucket: `${a.scope}-standard`,
    vendorType: a.scope === 'service' ? 'service' : 'inventory', companyId: a.companyId || 'default', dailyPayments: {}, created_at: new Date().toISOString(), storeId: a.storeId,
  }, { action: 'INSERT', db: a.db });
}

export async function savePurchaseBill(input: SaveBillInput): Promise<SaveBillResult> {
  const db = input.db ?? localDb;
  const name = text(input.supplierName);
  const items = purchaseItems(input.lines, input.gst);
  const totals = billTotals(items);
  const ca = { ...(input.ca ?? {}) };
  const caProblem = validateExpenseCaDetails({ amount: totals.total, ca });
  if (caProblem) throw new Error(caProblem);
  if (!name) throw new PurchaseError('supplierRequired');
  if (items.length === 0) throw new PurchaseError('noItems');
  const editing = input.editing ?? null;
  if (ca.paymentLink) {
    const linkProblem = await checkExpensePaymentLink(ca, { ...(input.linkScope ?? { storeId: input.storeId, companyId: input.companyId }), currentId: editing?.id ? String(editing.id) : undefined, currentTable: 'purchases' }, db);
    if (linkProblem) throw new Error(linkProblem);
  }
  if (editing && key(editing.paymentStatus) !== 'unpaid') await undoBillPayment(editing, db);
  const paidItems = items.filter((i) => input.ticked.has(key(i.name)));
  const paying = input.payment !== 'unpaid' && paidItems.length > 0;
  const paidAmount = paying ? paidValue(items, input.ticked) : 0;
  const allPaid = paying && paidItems.length === items.length;
  const supplier = await ensureSupplier(name, { storeId: input.storeId, companyId: input.companyId, scope: input.scope, gstin: input.gstin, address: input.supplierAddress, db });
  const id = editing?.id ?? generateId();
  const o = input.owner;
  const now = new Date().toISOString();
  const stocked = editing ? items.every((i, n) => (editing.items as LocalRow[] | undefined)?.[n]?.stockAdded === true && key((editing.items as LocalRow[])[n].name) === key(i.name)) : false;
  if (editing) {
    // a line kept from the edited bill keeps its stock marks
    items.forEach((i, n) => {
      const old = (editing.items as LocalRow[] | undefined)?.[n];
      if (old && key(old.name) === key(i.name)) Object.assign(i, { stockAdded: old.stockAdded, stockAddedAt: old.stockAddedAt ?? null, stockImportedQty: old.stockImportedQty, lineId: old.lineId, productId: old.productId ?? i.productId });
    });
  }
  const bill: LocalRow = {
    ...(editing ?? {}),
    id, type: 'purchase_invoice', storeId: input.storeId, companyId: input.companyId, company_id: input.companyId, supplierId: supplier.id, supplierName: name,
    gstin: text(input.gstin).toUpperCase(), supplierAddress: text(input.supplierAddress),
    ownerGstin: text(o.gstin), ownerName: text(o.storeName ?? o.name), ownerAddress: text(o.address), ownerPhone: text(o.phone), ownerState: text(o.state), ownerPincode: text(o.pincode),
    scope: input.scope, invoiceKind: items.some((i) => i.shadeCode || i.size || i.colour) ? 'variant' : 'normal', date: input.date,
    invoiceNo: editing?.invoiceNo || `PI-${id.replace(/-/g, '').slice(-6).toUpperCase()}`,
    status: allPaid ? 'Paid' : paying ? 'Partial' : 'Unpaid', items, ...totals, amount: totals.total,
    stockAdded: stocked, stockAddedAt: stocked ? editing?.stockAddedAt ?? now : null, stockApplied: editing?.stockApplied ?? [],
    paymentStatus: allPaid ? 'paid' : paying ? 'partial' : 'unpaid', paymentSource: paying ? input.payment : 'unpaid', payment_source: paying ? input.payment : 'unpaid',
    paymentMode: paying ? input.mode : '', paidItemNames: paidItems.map((i) => i.name), paidAmount, paid: paidAmount,
    ca: { ...ca, v: 1, paymentSource: paying ? input.payment : 'business', gstEnabledAtSave: input.gst }, tdsStatus: editing?.tdsStatus ?? 'pending', personalExpenseMirrorId: null, ...(input.tds ?? {}),
  };
  bill.isVariantInvoice = bill.invoiceKind === 'variant';
  let saved = await saveLocalRecord('purchases', bill, { action: editing ? 'UPDATE' : 'INSERT', db });
  let warning: string | null = null;
  let sup = supplier;
  if (paying) {
    sup = await writeDayEntries(supplier, input.date, (book) => {
      for (const i of paidItems) book[key(i.name)] = { status: 'paid', name: String(i.name), prepaid: true, purchaseInvoiceId: id, paidAt: now, timestamp: now, mode: input.mode, paymentSource: input.payment };
      return book;
    }, db, { mode: input.mode });
    const partial = allPaid ? '' : ' (partial)';
    if (input.payment === 'personal') {
      const m = await createPersonalMirror({
        userId: text(input.userId), storeId: input.storeId, date: input.date, amount: paidAmount, mode: input.mode, companyId: input.companyId,
        description: `[Supplier (${input.scope === 'service' ? 'Service' : 'Sales'}): ${name}] Purchase invoice${partial}`,
        notes: `supplierPayoutRef:${name}|${input.date}|BULK · purchaseInvoiceId:${id}`,
      }).catch(() => ({ id: null, error: 'exception' }));
      if (m.id) saved = await saveLocalRecord('purchases', { ...saved, personalExpenseMirrorId: m.id }, { action: 'UPDATE', db });
      else warning = 'Saved, but the personal expense did not sync (check connection / sign-in).';
    } else {
      await saveLocalRecord('expenses', {
        id: generateId(), storeId: input.storeId, companyId: input.companyId, category: 'Purchase', amount: paidAmount, date: input.date, paymentMode: input.mode,
        description: `Purchase invoice — ${name}${partial}`, supplierPayoutRef: `${name}|${input.date}|BULK`, linkedSupplierId: supplier.id, linkedSupplierName: name,
        purchaseInvoiceId: id, paidItemNames: bill.paidItemNames, paymentSource: 'business', payment_source: 'business',
      }, { action: 'INSERT', db });
    }
  } else if (supplier.dailyPayments?.[input.date]) {
    const names = new Set(items.map((i) => key(i.name)));
    sup = await writeDayEntries(supplier, input.date, (book) => Object.fromEntries(Object.entries(book).filter(([k]) => !names.has(k))), db);
  }
  return { bill: saved, supplier: sup, warning };
}

export interface PaymentInput {
  supplier: LocalRow; amount: number; mode: string; ref?: string; source: 'business' | 'personal'; date?: string; tdsAmount?: number;
  storeId: string; companyId: string; userId?: string | null; db?: KestrovaDB;
  /** the payment proof: a hosted address, or a picture kept here until it is uploaded */
  screenshot?: string;
}

async function recordPayment(p: PaymentInput, settled: { billId: string; amount: number }[], tag: 'PURCHASE' | 'BALANCE', linked: LocalRow | null): Promise<LocalRow> {
  const db = p.db ?? localDb;
  const date = p.date ?? getTodayIST();
  const name = text(p.supplier.shopName) || text(p.supplier.name);
  const cash = roundMoney(p.amount);
  const payment = await saveLocalRecord('purchases', {
    id: generateId(), type: 'payment_out', storeId: p.storeId, companyId: p.companyId, supplierId: p.supplier.id, supplierName: text(p.supplier.name), date,
    mode: p.mode, ref: text(p.ref), remarks: '', invoiceNo: linked ? `PAYMENT-${text(linked.invoiceNo)}` : 'PAYMENT', payment_source: p.source, amount: 0, paid: cash,
    items: [], status: 'Paid', tdsAmount: roundMoney(p.tdsAmount ?? 0), tdsStatus: 'pending', linkedPurchaseId: linked?.id ?? null, settledBills: settled,
    ...(p.screenshot ? { screenshot: p.screenshot } : {}),
  }, { action: 'INSERT', db });
  const ref = `${name}|${date}|${tag}`;
  if (p.source === 'personal') {
    await createPersonalMirror({ userId: text(p.userId), storeId: p.storeId, date, amount: cash, mode: p.mode, companyId: p.companyId, description: `[Supplier: ${name}] Payment`, notes: `supplierPayoutRef:${ref}` })
      .catch(() => ({ id: null, error: 'exception' }));
  } else {
    await saveLocalRecord('expenses', {
      id: generateId(), storeId: p.storeId, companyId: p.companyId, category: 'Purchase', amount: cash, date, paymentMode: p.mode, description: `Supplier payment — ${name}`,
      supplierPayoutRef: ref, linkedSupplierId: p.supplier.id, linkedSupplierName: name, purchaseInvoiceId: linked?.id ?? undefined, paymentId: payment.id,
      paymentSource: 'business', payment_source: 'business',
    }, { action: 'INSERT', db });
  }
  return payment;
}

/** Pays part or all of one bill: the bill's paid amount grows and the payment row names it. */
export async function payBill(bill: LocalRow, p: PaymentInput): Promise<LocalRow> {
  const db = p.db ?? localDb;
  const gross = roundMoney(p.amount + (p.tdsAmount ?? 0));
  if (!(gross > 0)) throw new PurchaseError('amountPositive');
  if (gross > billDue(bill) + 0.001) throw new PurchaseError('overDue', { due: billDue(bill).toFixed(2) });
  await recordPayment(p, [{ billId: String(bill.id), amount: gross }], 'PURCHASE', bill);
  const next = { ...withPayment(bill, gross), paymentSource: p.source, payment_source: p.source, paymentMode: p.mode, paymentDate: p.date ?? getTodayIST() };
  return saveLocalRecord('purchases', next, { action: 'UPDATE', db });
}

/** A lump sum against the balance: it settles the oldest open bills first and records which. */
export async function payBalance(p: PaymentInput): Promise<{ settled: number; advance: number }> {
  const db = p.db ?? localDb;
  const gross = roundMoney(p.amount + (p.tdsAmount ?? 0));
  if (!(gross > 0)) throw new PurchaseError('amountPositive');
  const rows = (await db.purchases.toArray()).filter((r) => belongsToSupplier(r, p.supplier));
  const { openBills } = supplierBalance(p.supplier, rows);
  const { settled, leftover } = settleOldestFirst(openBills, gross);
  await recordPayment(p, settled, 'BALANCE', null);
  for (const s of settled) {
    const bill = openBills.find((b) => b.id === s.billId)!;
    await saveLocalRecord('purchases', { ...withPayment(bill, s.amount), paymentSource: p.source, payment_source: p.source, paymentMode: p.mode }, { action: 'UPDATE', db });
  }
  return { settled: roundMoney(gross - leftover), advance: leftover };
}

/** Deletes a bill with everything it added, then its personal mirror in the cloud. */
export async function deleteBillWithEffects(billId: string, opts: Parameters<typeof deletePurchaseBill>[1] = {}): Promise<DeleteBillResult> {
  const r = await deletePurchaseBill(billId, opts);
  if (r.personalMirrorId) await deletePersonalMirror(r.personalMirrorId);
  return r;
}

// Saving and deleting daily expenses with the records they are tied to: a staff payout, a supplier's
// day book, a sales invoice's supplier lines and a loan payment. The local side of a delete runs in
// one transaction, so a failure part-way leaves every link as it was.
import { generateId, getTodayIST, formatCurrency, EXPENSE_CATEGORY_STAFF_COMMISSION, EXPENSE_CATEGORY_SUPPLIER_DAILY, EXPENSE_CATEGORY_SUPPLIER_STANDARD } from '../core/utils';
import { lanSend } from '../core/views/lanSend';
import type { AuditDetails } from '../core/views/viewProps';
import { getExpenseCaView } from '../sales/expenseCa';
import { roundMoney } from '../sales/money';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { removeLoanPaymentPersonal, deletePersonalRow } from './personal/personalCloud';
import { productDay } from './supplierItems';
import { dueAfterRevert, findRevertPayment, type RevertTarget } from './loans/loanRevert';
import { isPersonalPocketPayment, type LoanPayment } from './schedule/paymentTags';
import type { LoanItem } from './schedule/loanSchedule';
import {
  bulkPayoutRef, isLoanPaymentRecord, isSupplierPayout, itemKey, markDayPaid, markPicksPaid, parsePayoutRef, revertPayoutRef, revertPicks,
  type DayBook, type ExpenseRecord, type StandardPick,
} from './expenseRules';

export interface ExpenseContext {
  storeId: string;
  companyId: string;
  db?: KestrovaDB;
  log?: (action: string, details?: AuditDetails) => void;
  now?: () => Date;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const key = (v: unknown) => text(v).toLowerCase();


const inr = (n: number) => `₹${roundMoney(n).toLocaleString('en-IN', { maximumFractionDigits: 2 })}`;

async function findSupplier(db: KestrovaDB, name: string, companyId: string): Promise<LocalRow | undefined> {
  const k = key(name);
  return (await db.suppliers.toArray()).find((s) => (key(s.name) === k || key(s.shopName) === k) && (text(s.companyId) || 'default') === (companyId || 'default'));
}

async function writeBook(db: KestrovaDB, supplier: LocalRow, book: DayBook) {
  return saveLocalRecord('suppliers', { ...supplier, dailyPayments: book }, { action: 'UPDATE', db });
}

/** Products of a supplier added on a day (standard) get a vendor status. */
async function setProductsStatus(db: KestrovaDB, supplier: string, day: string, status: string, names?: readonly string[]) {
  const wanted = names ? new Set(names.map(itemKey)) : null;
  for (const p of await db.products.toArray()) {
    if (key(p.vendor) !== key(supplier) || productDay(p) !== day) continue;
    if (wanted && !wanted.has(itemKey(p.name))) continue;
    if (p.vendorStatus !== status) await saveLocalRecord('products', { ...p, vendorStatus: status }, { action: 'UPDATE', db });
  }
}

/** Invoice lines of a supplier (optionally only some names) get a vendor status. */
async function setInvoiceLinesStatus(db: KestrovaDB, invoiceIds: readonly string[], supplier: string | null, status: string, names?: readonly string[]) {
  const wanted = names ? new Set(names.map(itemKey)) : null;
  for (const id of new Set(invoiceIds)) {
    const inv = await db.invoices.get(id);
    if (!inv || !Array.isArray(inv.items)) continue;
    let changed = false;
    const items = (inv.items as LocalRow[]).map((line) => {
      if (supplier && key(line.vendor) !== key(supplier)) return line;
      if (wanted && !wanted.has(itemKey(line.description ?? line.name))) return line;
      if (line.vendorStatus === status) return line;
      changed = true;
      return { ...line, vendorStatus: status };
    });
    if (changed) await saveLocalRecord('invoices', { ...inv, items }, { action: 'UPDATE', db });
  }
}

export interface SaveExpenseInput {
  form: Partial<ExpenseRecord> & { category: string; amount: number; date?: string; paymentMode?: string };
  editing?: ExpenseRecord | null;
  staffUsers?: readonly LocalRow[];
  /** The supplier's unpaid items the form offered (a payout's picks are some of them). */
  offeredItems?: readonly StandardPick[];
}

export type SaveResult = { ok: true; record: ExpenseRecord; toast: string } | { ok: false; error: string };

function staffName(staff: LocalRow | undefined): string {
  return text(staff?.name) || text(staff?.username) || text(staff?.phone) || 'Staff';
}

function commissionNotes(description: string) {
  return description ? `Daily Expenses — ${description}` : 'Staff commission (Daily Expenses)';
}

export async function saveExpense(input: SaveExpenseInput, ctx: ExpenseContext): Promise<SaveResult> {
  const db = ctx.db ?? localDb;
  const now = (ctx.now?.() ?? new Date()).toISOString();
  const { form, editing } = input;
  const typed = roundMoney(Number(form.amount) || 0);
  const date = form.date || getTodayIST();
  const mode = form.paymentMode || 'upi';
  const description = text(form.description);
  const ca = form.ca ? { ...form.ca, v: 1, baseAmount: typed } : form.ca ?? null;
  // with accountant's details the book holds the gross (GST added when the typed amount excludes it)
  const amount = ca ? getExpenseCaView({ amount: typed, ca }).gross : typed;
  const isCommission = form.category === EXPENSE_CATEGORY_STAFF_COMMISSION;
  const staff = input.staffUsers?.find((u) => text(u.id) === text(form.staffId));

  if (editing) {
    const current = (await db.expenses.get(editing.id)) as ExpenseRecord | undefined;
    if (!current) return { ok: false, error: 'Could not find that expense' };
    try {
      let next: ExpenseRecord;
      if (isCommission) {
        if (!form.staffId) return { ok: false, error: 'Select a staff member' };
        if (!(amount > 0)) return { ok: false, error: 'Enter a valid payment amount' };
        if (current.staffPayoutId) {
          const payout = await db.staff_payouts.get(current.staffPayoutId);
          if (payout) {
            await saveLocalRecord('staff_payouts', {
              ...payout, staff_id: form.staffId, staff_name: staffName(staff), amount, date, payment_method: mode, notes: commissionNotes(description), updated_at: now,
            }, { action: 'UPDATE', db });
          }
        }
        next = { ...current, staffId: form.staffId, amount, date, paymentMode: mode, ca, description: `Staff commission — ${staffName(staff)}${description ? ` · ${description}` : ''}` };
      } else {
        const keepLinks = form.category === 'Purchase' || isSupplierPayout(form.category);
        next = {
          ...current, ca, paymentSource: form.paymentSource ?? current.paymentSource ?? 'business', category: form.category, amount, date, paymentMode: mode, description,
          linkedInvoiceId: keepLinks ? current.linkedInvoiceId ?? null : null, linkedInvoiceNo: keepLinks ? current.linkedInvoiceNo ?? null : null,
          supplierPayoutRef: keepLinks ? current.supplierPayoutRef ?? null : null,
        };
      }
      next.updatedAt = now;
      const stored = await saveLocalRecord('expenses', next, { action: 'UPDATE', db }) as ExpenseRecord;
      lanSend('expense_updated', stored);
      ctx.log?.('expense_update', { entity: 'expense', entityId: stored.id, metadata: { amount, category: stored.category } });
      return { ok: true, record: stored, toast: 'Expense updated' };
    } catch (error) {
      console.warn('[Expenses] update failed', error);
      return { ok: false, error: 'Could not update expense' };
    }
  }

  const id = generateId();
  const base: ExpenseRecord = {
    id, storeId: ctx.storeId, companyId: ctx.companyId || 'default', category: form.category, amount, date, paymentMode: mode, description,
    paymentSource: form.paymentSource ?? 'business', ca, createdAt: now, updatedAt: now,
  };

  if (isCommission) {
    const payout: LocalRow = {
      id: generateId(), store_id: ctx.storeId, company_id: ctx.companyId || 'default', staff_id: form.staffId, staff_name: staffName(staff),
      payout_type: 'commission', amount, payment_method: mode, payment_source: 'business', notes: commissionNotes(description), date, created_at: now, updated_at: now,
    };
    let storedPayout: LocalRow | null = null;
    try {
      storedPayout = await saveLocalRecord('staff_payouts', payout, { action: 'INSERT', db });
      const record: ExpenseRecord = {
        ...base, staffId: form.staffId ?? null, staffPayoutId: String(storedPayout.id), paymentSource: 'business',
        description: `Staff commission — ${staffName(staff)}${description ? ` · ${description}` : ''}`,
      };
      const stored = await saveLocalRecord('expenses', record, { action: 'INSERT', db }) as ExpenseRecord;
      lanSend('expense_saved', stored);
      ctx.log?.('staff_commission_payout', { entity: 'expense', entityId: id, entityLabel: `Recorded Staff Commission payout of ₹${amount}`, metadata: { amount, severity: 'info', category: 'cash' } });
      return { ok: true, record: stored, toast: 'Staff commission recorded (business)' };
    } catch (error) {
      console.warn('[Expenses] staff commission failed', error);
      if (storedPayout) await deleteLocalRecord('staff_payouts', String(storedPayout.id), { storeId: ctx.storeId, db }).catch(() => undefined);
      return { ok: false, error: 'Could not save staff commission' };
    }
  }

  const picks = form.standardPicks ?? [];
  const record: ExpenseRecord = {
    ...base,
    linkedInvoiceId: form.linkedInvoiceId ?? null, linkedInvoiceNo: form.linkedInvoiceNo ?? null,
    linkedSupplierId: form.linkedSupplierId ?? null, linkedSupplierName: form.linkedSupplierName ?? null,
    standardPicks: picks, payoutScope: form.payoutScope,
    supplierPayoutRef: form.supplierPayoutRef ?? bulkPayoutRef({ ...form, date, standardPicks: picks }),
    loanItemId: form.loanItemId ?? null, loanPaymentId: form.loanPaymentId ?? null, notes: form.notes ?? null,
  };
  let stored: ExpenseRecord;
  try {
    stored = await saveLocalRecord('expenses', record, { action: 'INSERT', db }) as ExpenseRecord;
  } catch (error) {
    console.warn('[Expenses] save failed', error);
    return { ok: false, error: 'Could not save expense.' };
  }
  lanSend('expense_saved', stored);
  await linkNewExpense(stored, db, now, input.offeredItems ?? []);

  const supplier = text(stored.linkedSupplierName) || 'Supplier';
  if (stored.category === EXPENSE_CATEGORY_SUPPLIER_DAILY || stored.category === EXPENSE_CATEGORY_SUPPLIER_STANDARD) {
    const daily = stored.category === EXPENSE_CATEGORY_SUPPLIER_DAILY;
    ctx.log?.(daily ? 'supplier_payout_daily' : 'supplier_payout_standard', {
      entity: 'expense', entityId: id, entityLabel: `Recorded ${daily ? 'Daily' : 'Standard'} Supplier payout to "${supplier}" of ${inr(amount)}`, metadata: { amount, category: stored.category },
    });
  } else {
    ctx.log?.('expense_create', { entity: 'expense', entityId: id, entityLabel: `Recorded expense "${description || stored.category}" of ${inr(amount)}`, metadata: { amount, category: stored.category } });
  }
  return { ok: true, record: stored, toast: 'Expense added successfully' };
}

/** The day books, products and invoice lines a new expense pays; each step logs only its own failure. */
async function linkNewExpense(e: ExpenseRecord, db: KestrovaDB, at: string, offered: readonly StandardPick[]): Promise<void> {
  const picks = e.standardPicks ?? [];
  const supplierName = text(e.linkedSupplierName);
  if ((e.category === 'Purchase' || e.category === EXPENSE_CATEGORY_SUPPLIER_DAILY) && e.linkedInvoiceId && picks.length === 0) {
    try {
      const inv = await db.invoices.get(e.linkedInvoiceId);
      const day = text(inv?.date ?? inv?.createdAt).slice(0, 10) || e.date;
      const vendors = new Set<string>();
      const products = new Map((await db.products.toArray()).map((p) => [text(p.id), p]));
      for (const line of (inv?.items as LocalRow[] | undefined) ?? []) {
        const v = text(line.vendor) || text(products.get(text(line.productId))?.vendor);
        if (v) vendors.add(v);
      }
      for (const v of vendors) {
        const sup = (await findSupplier(db, v, text(e.companyId))) ?? await saveLocalRecord('suppliers', {
          name: v, companyId: e.companyId || 'default', storeId: e.storeId, dailyPayments: {}, created_at: at,
        }, { action: 'INSERT', db });
        const book = markDayPaid((sup.dailyPayments ?? {}) as DayBook, day, { expenseId: e.id, mode: e.paymentMode, amount: e.amount, ref: text(e.description), at });
        if (book !== sup.dailyPayments) await writeBook(db, sup, book);
        await setProductsStatus(db, v, day, 'paid');
        await setInvoiceLinesStatus(db, [e.linkedInvoiceId], v, 'paid');
      }
    } catch (error) {
      console.warn('[Expenses] invoice supplier link failed', error);
    }
  }
  if (supplierName && picks.length === 0 && parsePayoutRef(e.supplierPayoutRef)?.tag.toUpperCase() === 'BULK') {
    try {
      const sup = await findSupplier(db, supplierName, text(e.companyId));
      if (sup) {
        const book = markDayPaid((sup.dailyPayments ?? {}) as DayBook, e.date, { expenseId: e.id, mode: e.paymentMode, amount: e.amount, ref: text(e.supplierPayoutRef), at });
        if (book !== sup.dailyPayments) await writeBook(db, sup, book);
        await setProductsStatus(db, supplierName, e.date, 'paid');
      }
    } catch (error) {
      console.warn('[Expenses] supplier day link failed', error);
    }
  }
  if (supplierName && picks.length > 0) {
    try {
      const sup = await findSupplier(db, supplierName, text(e.companyId));
      if (sup) {
        await writeBook(db, sup, markPicksPaid((sup.dailyPayments ?? {}) as DayBook, picks, { expenseId: e.id, mode: e.paymentMode, at }, offered));
        await markPickedGoods(db, e, picks, 'paid');
      }
    } catch (error) {
      console.warn('[Expenses] picks link failed', error);
    }
  }
}

async function markPickedGoods(db: KestrovaDB, e: ExpenseRecord, picks: readonly StandardPick[], status: string) {
  const supplier = text(e.linkedSupplierName);
  if (e.category === EXPENSE_CATEGORY_SUPPLIER_DAILY) {
    const ids = picks.map((p) => text(p.invoiceId)).filter(Boolean);
    await setInvoiceLinesStatus(db, ids, supplier, status, picks.map((p) => p.name));
    return;
  }
  const byDay = new Map<string, string[]>();
  for (const p of picks) byDay.set(p.dateKey, [...(byDay.get(p.dateKey) ?? []), p.name]);
  for (const [day, names] of byDay) await setProductsStatus(db, supplier, day, status, names);
}

export type DeleteResult = { ok: true; toast: string; loanReverted: boolean } | { ok: false; error: string };

const DELETE_TABLES = ['expenses', 'suppliers', 'products', 'invoices', 'staff_payouts', 'loan_payments', 'loan_items'] as const;

/**
 * Deletes an expense and takes back what it paid. The cloud step (a personal-pocket loan payment's
 * personal rows) runs first and stops everything when it fails; then every local change commits together.
 */
export async function deleteExpense(expense: ExpenseRecord, ctx: ExpenseContext): Promise<DeleteResult> {
  const db = ctx.db ?? localDb;
  const now = (ctx.now?.() ?? new Date()).toISOString();
  let loanPayment: LoanPayment | null = null;
  if (isLoanPaymentRecord(expense)) {
    const payments = (await db.loan_payments.toArray()) as LoanPayment[];
    loanPayment = findRevertPayment({ expense, paymentId: expense.loanPaymentId }, payments);
    if (loanPayment && isPersonalPocketPayment(loanPayment)) {
      const removed = await removeLoanPaymentPersonal(loanPayment);
      if (!removed.ok) return { ok: false, error: 'Nothing was deleted. Connect to the internet to delete this payment; it also removes its Personal Expenses entry.' };
    }
  }
  let notice = '';
  const events: [string, unknown][] = [];
  try {
    await db.transaction('rw', [...DELETE_TABLES.map((t) => db.tableOf(t)), db.syncQueue], async () => {
      if (loanPayment) await revertLoanPaymentLocal(db, loanPayment, expense.id, events);
      const supplierName = text(expense.linkedSupplierName) || parsePayoutRef(expense.supplierPayoutRef)?.supplier || '';
      const supplier = supplierName ? await findSupplier(db, supplierName, text(expense.companyId)) : undefined;
      let book = (supplier?.dailyPayments ?? {}) as DayBook;
      let bookChanged = false;
      const ref = parsePayoutRef(expense.supplierPayoutRef);
      if (supplier && ref && (expense.category === 'Purchase' || expense.category === EXPENSE_CATEGORY_SUPPLIER_STANDARD)) {
        const reverted = revertPayoutRef(book, String(expense.supplierPayoutRef), expense.id);
        if (reverted) {
          book = reverted.book;
          bookChanged = true;
          if (reverted.bulk) {
            await setProductsStatus(db, supplierName, ref.day, 'unpaid');
            notice = 'Batch payout marked unpaid in Supplier Payouts';
          } else notice = 'Item marked as unpaid in Supplier Payouts';
        }
      }
      const picks = expense.standardPicks ?? [];
      if (supplier && picks.length > 0) {
        const { book: next, freed } = revertPicks(book, picks, expense.id);
        if (freed.length) {
          book = next;
          bookChanged = true;
          await markPickedGoods(db, expense, freed, 'unpaid');
          notice = 'Items marked unpaid in Supplier Payouts';
        }
      }
      if (supplier && bookChanged) await writeBook(db, supplier, book);
      if (expense.staffPayoutId) await deleteLocalRecord('staff_payouts', expense.staffPayoutId, { storeId: expense.storeId ?? null, db });
      await deleteLocalRecord('expenses', expense.id, { storeId: expense.storeId ?? null, db });
    });
  } catch (error) {
    console.warn('[Expenses] delete failed', error);
    return { ok: false, error: 'Could not delete expense' };
  }
  for (const [event, payload] of events) lanSend(event, payload);
  lanSend('expense_deleted', { id: expense.id, deleted_at: now });
  if (expense.personalExpenseMirrorId) await deletePersonalRow(expense.personalExpenseMirrorId).catch((error) => console.warn('[Expenses] personal mirror delete failed', error));

  const isPayout = expense.category === EXPENSE_CATEGORY_SUPPLIER_DAILY || expense.category === EXPENSE_CATEGORY_SUPPLIER_STANDARD;
  const label = isPayout
    ? `Deleted ${expense.category === EXPENSE_CATEGORY_SUPPLIER_DAILY ? 'Daily' : 'Standard'} Supplier payout to "${text(expense.linkedSupplierName) || 'Supplier'}" (${inr(expense.amount)})`
    : `Deleted expense "${text(expense.description) || expense.category}" (${inr(expense.amount)})`;
  ctx.log?.(isPayout ? 'supplier_payout_delete' : 'expense_delete', { entity: 'expense', entityId: expense.id, entityLabel: label, metadata: { amount: expense.amount, category: expense.category, severity: 'critical' } });
  const toast = loanPayment ? 'Expense removed and loan payment reverted' : 'Expense removed';
  return { ok: true, toast: notice && !loanPayment ? `${toast}. ${notice}` : toast, loanReverted: !!loanPayment };
}

/** The local half of a loan payment's revert: the payment, its other business expense, the loan's due date. */
export async function revertLoanPaymentLocal(db: KestrovaDB, payment: LoanPayment, deletingExpenseId: string | null, events: [string, unknown][]): Promise<{ loan: LoanItem | null; newDue: string | null }> {
  const now = new Date().toISOString();
  const loanId = text(payment.loanItemId ?? payment.loan_item_id);
  const all = (await db.loan_payments.toArray()) as LoanPayment[];
  const loan = loanId ? ((await db.loan_items.get(loanId)) as LoanItem | undefined) ?? null : null;
  const storeId = (payment.store_id as string | undefined) ?? null;
  await deleteLocalRecord('loan_payments', String(payment.id), { storeId, db });
  events.push(['loan_payment_deleted', { id: payment.id, deleted_at: now }]);
  const expenseId = text(payment.expenseId);
  if (expenseId && expenseId !== deletingExpenseId && (await db.expenses.get(expenseId))) {
    await deleteLocalRecord('expenses', expenseId, { storeId, db });
    events.push(['expense_deleted', { id: expenseId, deleted_at: now }]);
  }
  let newDue: string | null = null;
  if (loan) {
    const mine = all.filter((p) => text(p.loanItemId ?? p.loan_item_id) === loanId);
    newDue = dueAfterRevert(loan, payment, mine);
    if (newDue && newDue !== loan.nextDueDate) await saveLocalRecord('loan_items', { ...loan, nextDueDate: newDue }, { action: 'UPDATE', db });
  }
  return { loan, newDue };
}

export type RevertResult =
  | { reverted: true; loanId: string | null; title: string; amount: number; newDueDate: string | null }
  | { reverted: false; needsOnline?: boolean };

/** Takes back one loan payment with its expense rows. A personal-pocket payment needs the internet first. */
export async function revertLoanPayment(target: RevertTarget & { fromPersonalExpense?: boolean }, ctx: { db?: KestrovaDB } = {}): Promise<RevertResult> {
  const db = ctx.db ?? localDb;
  const payment = findRevertPayment(target, (await db.loan_payments.toArray()) as LoanPayment[]);
  if (!payment) return { reverted: false };
  if (isPersonalPocketPayment(payment) && !target.fromPersonalExpense) {
    const removed = await removeLoanPaymentPersonal(payment);
    if (!removed.ok) return { reverted: false, needsOnline: true };
  }
  const events: [string, unknown][] = [];
  const result = await db.transaction('rw', [db.loan_payments, db.loan_items, db.expenses, db.syncQueue], () =>
    revertLoanPaymentLocal(db, payment, target.expense?.id ?? null, events));
  for (const [event, payload] of events) lanSend(event, payload);
  return {
    reverted: true, loanId: result.loan?.id ?? null, title: text(result.loan?.title), amount: Number(payment.amount) || 0, newDueDate: result.newDue,
  };
}

export const formatExpenseAmount = (n: number) => formatCurrency(n);

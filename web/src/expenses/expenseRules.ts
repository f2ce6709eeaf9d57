// Rules of the daily expenses book with no storage: categories and chips, the supplier reference of
// a payout, and how an expense changes a supplier's day book when it is saved or deleted.
import {
  EXPENSE_CATEGORY_SALARY, EXPENSE_CATEGORY_STAFF_COMMISSION, EXPENSE_CATEGORY_SUPPLIER_DAILY, EXPENSE_CATEGORY_SUPPLIER_STANDARD,
} from '../core/utils';
import { getDailyPaymentStatus } from '../products/supplierStock';
import { roundMoney } from '../sales/money';

export interface StandardPick { dateKey: string; name: string; total: number; invoiceId?: string; invoiceNo?: string }

export interface ExpenseRecord {
  id: string;
  storeId?: string | null;
  companyId?: string;
  category: string;
  amount: number;
  date: string;
  paymentMode: string;
  description?: string;
  paymentSource?: 'business' | 'personal';
  linkedInvoiceId?: string | null;
  linkedInvoiceNo?: string | null;
  linkedSupplierId?: string | null;
  linkedSupplierName?: string | null;
  standardPicks?: StandardPick[];
  payoutScope?: 'sales' | 'service';
  supplierPayoutRef?: string | null;
  supplierDayStatus?: string | null;
  staffId?: string | null;
  staffPayoutId?: string | null;
  loanItemId?: string | null;
  loanPaymentId?: string | null;
  notes?: string | null;
  personalExpenseMirrorId?: string | null;
  ca?: Record<string, unknown> | null;
  synced?: number;
  createdAt?: string;
  updatedAt?: string;
  [key: string]: unknown;
}

/** The form's categories in order, each with its label. */
export const EXPENSE_CATEGORIES: readonly { value: string; label: string }[] = [
  { value: EXPENSE_CATEGORY_SUPPLIER_DAILY, label: EXPENSE_CATEGORY_SUPPLIER_DAILY },
  { value: EXPENSE_CATEGORY_SUPPLIER_STANDARD, label: EXPENSE_CATEGORY_SUPPLIER_STANDARD },
  { value: EXPENSE_CATEGORY_SALARY, label: 'Salary' },
  { value: EXPENSE_CATEGORY_STAFF_COMMISSION, label: 'Staff Commission' },
  { value: 'Rent', label: 'Rent' },
  { value: 'Utilities', label: 'Utilities & Bills' },
  { value: 'Purchase', label: 'Purchase / Inventory' },
  { value: 'Maintenance', label: 'Maintenance' },
  { value: 'Marketing', label: 'Marketing & Sales' },
  { value: 'Travel', label: 'Transport & Travel' },
  { value: 'Food', label: 'Food & Refreshments' },
  { value: 'Office', label: 'Office Supplies' },
  { value: 'Other', label: 'Other' },
];

export const PAYMENT_MODES = ['cash', 'upi', 'card', 'bank'] as const;

export type ExpenseType = 'supplierDaily' | 'supplierStandard' | 'salary' | 'staffCommission' | 'other';

export function expenseType(e: Pick<ExpenseRecord, 'category' | 'linkedInvoiceId' | 'supplierPayoutRef'>): ExpenseType {
  if (e.category === EXPENSE_CATEGORY_SUPPLIER_DAILY) return 'supplierDaily';
  if (e.category === EXPENSE_CATEGORY_SUPPLIER_STANDARD) return 'supplierStandard';
  if (e.category === EXPENSE_CATEGORY_SALARY) return 'salary';
  if (e.category === EXPENSE_CATEGORY_STAFF_COMMISSION) return 'staffCommission';
  if (e.category === 'Purchase' && e.linkedInvoiceId) return 'supplierDaily';
  if (e.category === 'Purchase' && e.supplierPayoutRef) return 'supplierStandard';
  return 'other';
}

export const isSupplierPayout = (category: string) => category === EXPENSE_CATEGORY_SUPPLIER_DAILY || category === EXPENSE_CATEGORY_SUPPLIER_STANDARD;

/** The links a category keeps when the category changes on the form. */
export function clearLinksForCategory<T extends Partial<ExpenseRecord>>(form: T, category: string): T {
  const next: T = { ...form, category, standardPicks: [] };
  if (category !== 'Purchase') { next.linkedInvoiceId = null; next.linkedInvoiceNo = null; }
  if (category !== 'Purchase' && !isSupplierPayout(category)) { next.linkedSupplierId = null; next.linkedSupplierName = null; }
  if (category !== EXPENSE_CATEGORY_STAFF_COMMISSION) next.staffId = null;
  return next;
}

/** A standard payout or a purchase naming a supplier without picking items pays the whole day. */
export function bulkPayoutRef(e: Pick<ExpenseRecord, 'category' | 'linkedSupplierName' | 'standardPicks' | 'date'>): string | null {
  const supplier = String(e.linkedSupplierName ?? '').trim();
  if (!supplier || (e.standardPicks?.length ?? 0) > 0) return null;
  if (e.category !== EXPENSE_CATEGORY_SUPPLIER_STANDARD && e.category !== 'Purchase') return null;
  return `${supplier}|${e.date}|BULK`;
}

export function parsePayoutRef(ref: unknown): { supplier: string; day: string; tag: string } | null {
  const parts = String(ref ?? '').split('|');
  if (parts.length < 3 || !parts[0].trim() || !parts[1].trim()) return null;
  return { supplier: parts[0].trim(), day: parts[1].trim().slice(0, 10), tag: parts.slice(2).join('|').trim() };
}

export const picksTotal = (picks: readonly StandardPick[]) => roundMoney(picks.reduce((s, p) => s + (Number(p.total) || 0), 0));

export const isLoanPaymentRecord = (e: Partial<ExpenseRecord> | null | undefined) =>
  !!e && (!!e.loanItemId || !!e.loanPaymentId || /loanItemId:|loanPaymentId:/.test(String(e.notes ?? '')));

// ---- the supplier's day book ----

export interface DayItem { status?: string; name?: string; paidAt?: string | null; timestamp?: string | null; mode?: string; expenseId?: string | null; [k: string]: unknown }
export interface DayEntry { status?: string; mode?: string; ref?: string; date?: string; amount?: number; paidVia?: string; items?: Record<string, DayItem>; [k: string]: unknown }
export type DayBook = Record<string, DayEntry>;

export const itemKey = (name: unknown) => String(name ?? '').trim().toLowerCase();

/** The day with these items and the status they give; an unpaid day loses its reference, date and mode. */
export function withStatus(entry: DayEntry, items: Record<string, DayItem>): DayEntry {
  const status = getDailyPaymentStatus(items);
  const out: DayEntry = { ...entry, items, status };
  if (status === 'unpaid') Object.assign(out, { ref: '', date: '', mode: 'cash' });
  return out;
}

/**
 * The picked items marked paid by this expense, each day's status recomputed. The other items the
 * supplier delivered that day (`offered`) are entered unpaid, so the day reads partial, not paid.
 */
export function markPicksPaid(book: DayBook, picks: readonly StandardPick[], a: { expenseId: string; mode: string; at: string }, offered: readonly StandardPick[] = []): DayBook {
  const out: DayBook = { ...book };
  for (const pick of picks) {
    const entry = out[pick.dateKey] ?? { status: 'unpaid', items: {} };
    const items = { ...(entry.items ?? {}) };
    for (const other of offered) {
      if (other.dateKey === pick.dateKey && !items[itemKey(other.name)]) items[itemKey(other.name)] = { status: 'unpaid', name: other.name };
    }
    items[itemKey(pick.name)] = { ...items[itemKey(pick.name)], status: 'paid', name: pick.name, paidAt: a.at, timestamp: a.at, mode: a.mode, expenseId: a.expenseId };
    out[pick.dateKey] = withStatus(entry, items);
  }
  return out;
}

/** A whole day paid at once; a day already paid is left as it is. */
export function markDayPaid(book: DayBook, day: string, a: { expenseId: string; mode: string; amount: number; ref: string; at: string }): DayBook {
  const entry = book[day];
  if (entry?.status === 'paid') return book;
  const items = Object.fromEntries(Object.entries(entry?.items ?? {}).map(([k, v]) => [k, v?.status === 'paid' ? v : { ...v, status: 'paid', paidAt: a.at, timestamp: a.at, mode: a.mode, expenseId: a.expenseId }]));
  return { ...book, [day]: { ...entry, items, status: 'paid', mode: a.mode, amount: a.amount, date: a.at.slice(0, 10), ref: a.ref, paidVia: 'expense', expenseId: a.expenseId } };
}

export function unpay(item: DayItem): DayItem {
  return { ...item, status: 'unpaid', paidAt: null, timestamp: null, expenseId: null };
}

/** Items go back to unpaid only when this expense paid them, or when no expense is named on them. */
const ownedBy = (item: DayItem | undefined, expenseId: string) => !!item && (!item.expenseId || item.expenseId === expenseId);

/**
 * The day of a supplier reference after its expense is deleted: BULK frees the day's items this
 * expense paid; an item tag frees that item. Another expense's items stay paid. Null when nothing changes.
 */
export function revertPayoutRef(book: DayBook, ref: string, expenseId: string): { book: DayBook; bulk: boolean } | null {
  const parsed = parsePayoutRef(ref);
  const entry = parsed ? book[parsed.day] : undefined;
  if (!parsed || !entry) return null;
  const bulk = parsed.tag.toUpperCase() === 'BULK';
  const items = { ...(entry.items ?? {}) };
  let changed = false;
  for (const [k, item] of Object.entries(items)) {
    const named = bulk || itemKey(item?.name || k) === itemKey(parsed.tag);
    if (named && item?.status === 'paid' && ownedBy(item, expenseId)) {
      items[k] = unpay(item);
      changed = true;
    }
  }
  const dayWasThisExpense = entry.status === 'paid' && (entry.expenseId === expenseId || !entry.expenseId);
  if (!changed && !(bulk && dayWasThisExpense && Object.keys(items).length === 0)) return null;
  return { book: { ...book, [parsed.day]: withStatus(entry, items) }, bulk };
}

/** The picked items this expense paid back to unpaid. */
export function revertPicks(book: DayBook, picks: readonly StandardPick[], expenseId: string): { book: DayBook; freed: StandardPick[] } {
  const out: DayBook = { ...book };
  const freed: StandardPick[] = [];
  for (const pick of picks) {
    const entry = out[pick.dateKey];
    const item = entry?.items?.[itemKey(pick.name)];
    if (!entry || !item || !ownedBy(item, expenseId)) continue;
    out[pick.dateKey] = withStatus(entry, { ...entry.items, [itemKey(pick.name)]: unpay(item) });
    freed.push(pick);
  }
  return { book: out, freed };
}

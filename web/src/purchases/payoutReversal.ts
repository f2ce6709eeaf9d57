// Undoing one supplier payout: the day-book entries that an expense paid leave the book when the
// expense is deleted. The expense says which through its reference, supplier|day|tag. Pure.
import { getDailyPaymentStatus, type SupplierDayPayment } from './payables';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const key = (v: unknown) => text(v).toLowerCase();

export interface PayoutRef { supplier: string; day: string; tag: string }

/** supplier|day|tag, where tag is a line position, an item name, BULK, BALANCE or PURCHASE. */
export function parsePayoutRef(ref: unknown): PayoutRef | null {
  const parts = text(ref).split('|');
  if (parts.length < 3 || !parts[0] || !parts[1]) return null;
  return { supplier: parts[0], day: parts[1].slice(0, 10), tag: parts.slice(2).join('|') };
}

/**
 * The day after the expense is taken back: entries naming the expense go; for a whole-day payment
 * (BULK) paid entries that no other expense owns go too, when the day holds more of them than this
 * expense named; for an item tag, that item's entry. Null when nothing changes; an empty day is removed.
 */
export function dayAfterExpenseReversal(day: SupplierDayPayment | undefined, expense: { id: string; supplierPayoutRef?: unknown }): SupplierDayPayment | 'removed' | null {
  const ref = parsePayoutRef(expense.supplierPayoutRef);
  if (!day?.items || !ref) return null;
  const entries = Object.entries(day.items);
  const mine = new Set(entries.filter(([, e]) => e?.expenseId === expense.id).map(([k]) => k));
  const paid = entries.filter(([, e]) => e?.status === 'paid');
  const ownedByOthers = paid.filter(([, e]) => e.expenseId && e.expenseId !== expense.id).length;
  const drop = new Set(mine);
  if (ref.tag.toUpperCase() === 'BULK') {
    if (paid.length > ownedByOthers && mine.size < paid.length - ownedByOthers) for (const [k, e] of paid) if (!e.expenseId) drop.add(k);
  } else if (!/^\d+$/.test(ref.tag) && !['BALANCE', 'PURCHASE'].includes(ref.tag.toUpperCase())) {
    for (const [k, e] of entries) if (key(e?.name || k.split('|')[0]) === key(ref.tag)) drop.add(k);
  }
  return dayAfterRemoval(day, (k) => drop.has(k));
}

/** The day without the entries the test picks: null when none, 'removed' when nothing is left, else re-stated. */
export function dayAfterRemoval(day: SupplierDayPayment | undefined, remove: (key: string, entry: NonNullable<SupplierDayPayment['items']>[string]) => boolean): SupplierDayPayment | 'removed' | null {
  if (!day?.items) return null;
  const entries = Object.entries(day.items);
  const drop = new Set(entries.filter(([k, e]) => remove(k, e)).map(([k]) => k));
  if (drop.size === 0) return null;
  const items = Object.fromEntries(entries.filter(([k]) => !drop.has(k)));
  if (Object.keys(items).length === 0) return 'removed';
  const status = getDailyPaymentStatus(items);
  const out: SupplierDayPayment = { ...day, items, status };
  if (status === 'unpaid') {
    out.ref = '';
    out.date = '';
    out.mode = day.mode || 'cash';
    delete out.splits;
  }
  return out;
}

// What a personal expense row paid, read from its notes and description, and how the supplier's day
// looks once that payment is taken back. Pure.
import { itemKey, unpay, withStatus, type DayEntry, type DayItem } from '../expenseRules';

export interface PersonalExpenseLinks {
  purchaseInvoiceId: string | null;
  companyId: string | null;
  linkedInvoiceId: string | null;
  vendorName: string | null;
  dateKey: string | null;
  tail: string | null;
}

const idTag = (notes: string, name: string) => new RegExp(`${name}:([A-Za-z0-9_-]+)`).exec(notes)?.[1] ?? null;

export function parsePersonalExpenseNotes(notes: unknown): PersonalExpenseLinks {
  const text = String(notes ?? '');
  const out: PersonalExpenseLinks = {
    purchaseInvoiceId: idTag(text, 'purchaseInvoiceId'), companyId: idTag(text, 'companyId'), linkedInvoiceId: idTag(text, 'linkedInvoiceId'),
    vendorName: null, dateKey: null, tail: null,
  };
  const ref = /supplierPayoutRef:(.*?)(?:\s·\s|$)/m.exec(text)?.[1];
  if (ref === undefined) return out;
  // a company tag may follow the reference with a bare "|"
  const parts = ref.split('|').map((p) => p.trim()).filter((p) => p && !p.includes(':'));
  if (parts.length >= 3) {
    out.vendorName = parts.slice(0, -2).join('|');
    out.dateKey = parts[parts.length - 2];
    out.tail = parts[parts.length - 1];
  } else if (parts.length === 2) {
    [out.vendorName, out.dateKey] = parts;
    out.tail = 'BULK';
  }
  return out;
}

/** The supplier a purchase-bill row names: "[Supplier (Sales): Star Traders] Purchase invoice". */
export function supplierInDescription(description: unknown): string | null {
  return /\[Supplier \([^)]*\):\s*([^\]]+)\]/.exec(String(description ?? ''))?.[1]?.trim() || null;
}

/** The day-book line a single payout row named: the text after "—", or after "Standard -". */
export function lineNameInDescription(description: unknown): string | null {
  const text = String(description ?? '');
  const dash = text.lastIndexOf('—');
  if (dash >= 0) return text.slice(dash + 1).trim() || null;
  return /Standard -\s*(.+)$/.exec(text)?.[1]?.trim() || null;
}

function unpaidDay(entry: DayEntry, items: Record<string, DayItem>): DayEntry {
  const { splits: _splits, ...rest } = entry;
  return { ...rest, items, status: 'unpaid', mode: 'cash', ref: '', date: '' };
}

/**
 * The day of a purchase bill once its personal payment is gone: lines of that bill or paid ahead go,
 * paid lines become unpaid; a whole-day payment, or a day left empty, is unpaid.
 */
export function dayAfterBillRevert(entry: DayEntry, billId: string, tail: string | null): DayEntry {
  const items: Record<string, DayItem> = {};
  for (const [k, item] of Object.entries(entry.items ?? {})) {
    if (item?.purchaseInvoiceId === billId || item?.prepaid) continue;
    items[k] = item?.status === 'paid' ? unpay(item) : item;
  }
  if (String(tail ?? '').toUpperCase() === 'BULK' || Object.keys(items).length === 0) return unpaidDay(entry, items);
  return withStatus(entry, items);
}

/**
 * The day of a payout once its personal row is gone: BULK makes every line unpaid, a numeric tail the
 * line at that place, a line name that line. Null when the row named nothing on the day.
 */
export function dayAfterPayoutRevert(entry: DayEntry, tail: string | null, lineName: string | null): DayEntry | null {
  const entries = Object.entries(entry.items ?? {});
  const t = String(tail ?? '').trim();
  if (t.toUpperCase() === 'BULK') return unpaidDay(entry, Object.fromEntries(entries.map(([k, v]) => [k, { ...unpay(v), mode: 'cash' }])));
  let target: string | undefined;
  if (/^\d+$/.test(t)) target = entries[Number(t)]?.[0];
  if (!target && lineName) target = entries.find(([k, v]) => itemKey(v?.name || k) === itemKey(lineName))?.[0];
  if (!target) return null;
  const items = Object.fromEntries(entries.map(([k, v]) => [k, k === target ? unpay(v) : v]));
  return withStatus(entry, items);
}

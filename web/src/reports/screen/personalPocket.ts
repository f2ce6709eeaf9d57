// The owner's personal pocket over a report range: what was paid from it (subtracted from the
// profit) and customer money received into it. Pure.
import { getDateInIST } from '../../core/utils/dates';
import { num, roundMoney } from '../money';
import { lower, text, type Row } from '../records';
import { inRange } from './reportRules';

const personal = (r: Row) => lower(r.payment_source ?? r.paymentSource ?? 'business') === 'personal';

export interface PocketInput { from: string; to: string; rows: readonly Row[]; expenses: readonly Row[]; staffPayouts: readonly Row[]; supplierPayouts: readonly Row[]; invoices: readonly Row[] }

export function personalPocket(i: PocketInput) {
  const rows = i.rows.filter((r) => { const d = text(r.expense_date ?? r.date).slice(0, 10); return d >= i.from && d <= i.to; });
  const ids = new Set(rows.map((r) => text(r.id)));
  // local expenses paid from the pocket that the cloud rows do not already stand for
  const local = i.expenses.filter((e) => personal(e) && inRange(e, i.from, i.to) && !ids.has(text(e.personalExpenseMirrorId)) && !ids.has(text(e.id)));
  // a pocket row written beside a personal staff payout records the same money: it is counted once, as the payout
  const payoutIds = new Set(i.staffPayouts.filter(personal).map((p) => text(p.id)));
  const copy = (r: Row) => { const id = /staffPayoutId:([\w-]+)/.exec(text(r.notes))?.[1]; return !!id && payoutIds.has(id); };
  const manual = rows.filter((r) => !copy(r)).reduce((s, r) => s + num(r.amount), 0);
  const staff = i.staffPayouts.filter(personal).reduce((s, p) => s + num(p.amount), 0);
  const suppliers = i.supplierPayouts.filter(personal).reduce((s, p) => s + num(p.amount), 0);
  const localTotal = local.reduce((s, e) => s + num(e.amount), 0);
  const stock = local.filter((e) => lower(e.category) === 'purchase' && !e.personalExpenseMirrorId).reduce((s, e) => s + num(e.amount), 0);
  const received = i.invoices.flatMap((inv) => (Array.isArray(inv.payments) ? inv.payments : [])
    .filter((p: Row) => lower(p.accountType) === 'personal' && num(p.amount) > 0 && (() => { const d = getDateInIST(text(p.date ?? inv.date)); return d >= i.from && d <= i.to; })())
    .map((p: Row) => ({ party: text(inv.customerName) || 'Customer', invoiceNo: text(inv.invoiceNo), mode: (text(p.mode ?? p.method) || 'cash').toUpperCase(), amount: num(p.amount) })));
  return {
    deductions: roundMoney(manual + localTotal + staff + suppliers),
    manual: roundMoney(manual), staff: roundMoney(staff), suppliers: roundMoney(suppliers), stock: roundMoney(stock),
    received, receivedTotal: roundMoney(received.reduce((s, r) => s + r.amount, 0)),
  };
}

const PAYOUT_CATEGORIES = new Set(['supplier payouts', 'staff payouts']);

/** A row the owner may edit or delete here: one that pays no supplier, staff member or loan. */
export function isPlainPocketRow(r: Row): boolean {
  const notes = text(r.notes);
  const description = text(r.description);
  return !PAYOUT_CATEGORIES.has(lower(r.category)) && !r.personalExpenseMirrorId && !notes.includes('supplierPayoutRef:') && !notes.includes('loanPaymentId:')
    && !description.startsWith('[Supplier') && !description.startsWith('[Staff');
}

/** The viewed day kept inside the report range. */
export const clampDay = (day: string, from: string, to: string) => (day < from ? from : day > to ? to : day);

/** The day's rows, newest first. */
export function pocketDay(rows: readonly Row[], day: string): Row[] {
  return rows.filter((r) => text(r.expense_date ?? r.date).slice(0, 10) === day)
    .sort((a, b) => text(b.created_at ?? b.updated_at).localeCompare(text(a.created_at ?? a.updated_at)));
}

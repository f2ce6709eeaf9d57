// What a staff member's own dashboard shows of their commissions: earned, paid, the balance and
// the newest entries. Pure.
import { num } from '../money';
import { lower, text, type Row } from '../records';

/** Two decimals; what rounds to nothing (and minus zero) shows as 0. */
export function cleanAmount(v: number): number {
  const r = Math.round((v + Number.EPSILON) * 100) / 100;
  return Math.abs(r) < 0.005 ? 0 : r;
}

const mine = (id: string) => (r: Row) => text(r.staff_id ?? r.staffId) === id;
const when = (r: Row) => text(r.date ?? r.created_at ?? r.createdAt);

export function staffCommissionSummary(memberId: string, commissions: readonly Row[], payouts: readonly Row[], invoices: readonly Row[]) {
  const earnedRows = commissions.filter(mine(memberId));
  const paidRows = payouts.filter((p) => mine(memberId)(p) && !['advance', 'advance_recovery'].includes(lower(p.payout_type)));
  const earned = earnedRows.reduce((s, c) => s + num(c.amount), 0);
  const paid = paidRows.reduce((s, p) => s + num(p.amount), 0);
  const byId = new Map(invoices.map((i) => [text(i.id), i]));
  const bills = new Set(earnedRows.map((c) => text(c.invoice_id ?? c.invoiceId)).filter(Boolean));
  const lastPaid = paidRows.map(when).sort().pop() ?? '';
  const invoiceNo = (c: Row) => text(c.invoice_no ?? c.invoiceNo) || text(byId.get(text(c.invoice_id ?? c.invoiceId))?.invoiceNo);
  const newest = (rows: readonly Row[]) => [...rows].sort((a, b) => (when(a) < when(b) ? 1 : when(a) > when(b) ? -1 : 0));
  // what the earned and paid cards open: every entry behind each figure, newest first
  const earnedList = newest(earnedRows).map((c) => ({ date: when(c).slice(0, 10), invoiceNo: invoiceNo(c), amount: cleanAmount(num(c.amount)) }));
  const paidList = newest(paidRows).map((p) => ({ date: when(p).slice(0, 10), amount: cleanAmount(num(p.amount)), mode: text(p.payment_method ?? p.paymentMethod ?? p.mode), notes: text(p.notes) }));
  const recent = earnedList.slice(0, 5);
  return { earned: cleanAmount(earned), paid: cleanAmount(paid), balance: cleanAmount(cleanAmount(earned) - cleanAmount(paid)), recent, billCount: bills.size, lastPaid: lastPaid.slice(0, 10), earnedList, paidList };
}

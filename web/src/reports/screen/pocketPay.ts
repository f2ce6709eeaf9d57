// Paying a supplier or a staff member from the owner's personal pocket on the reports screen: the
// pocket row (through the personal outbox, so it survives being offline), a named supplier's day
// marked paid in its day book, and a supplier's purchase bill paid from the pocket.
import { getTodayIST } from '../../core/utils/dates';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { fetchPersonalExpensesMonth, flushPersonalOutbox, queuePersonalExpense } from '../../expenses/personal/personalOutbox';
import { localSupplierDayPort, markSupplierDayPaid } from '../../purchases';
import { payBill } from '../../purchases/purchaseOperations';
import { belongsToSupplier, billDue, billTotal, isPaymentRow } from '../../purchases/supplierBalance';
import { localDb } from '../../sync/localDb';
import { num, roundMoney } from '../money';
import { text, type Row } from '../records';

export type PocketPayKind = 'Supplier Payouts' | 'Staff Payouts';
export type SupplierType = 'Sales' | 'Service';

export interface PocketPayForm {
  date: string; amount: string; description: string; category: PocketPayKind; mode: string;
  person: string; supplierType: SupplierType; notes: string;
}

export type PocketPayPlan =
  | { error: 'badAmount' | 'noDescription' }
  | { row: Row; supplierDay: { vendor: string; date: string; amount: number; mode: string; ref: string } | null };

/** The pocket row a filled form makes, or why it cannot be saved. */
export function planPocketPayment(f: PocketPayForm): PocketPayPlan {
  const amount = Number(String(f.amount).replace(/,/g, '').trim());
  if (!Number.isFinite(amount) || !(amount > 0)) return { error: 'badAmount' };
  const person = f.person.trim();
  const what = f.description.trim();
  const description = (person
    ? f.category === 'Staff Payouts' ? `[Staff: ${person}] ${what}` : `[Supplier (${f.supplierType}): ${person}] ${what}`
    : what).trim();
  if (!description) return { error: 'noDescription' };
  const date = f.date.slice(0, 10);
  const supplier = f.category === 'Supplier Payouts' && !!person;
  const tag = supplier ? `supplierPayoutRef:${person}|${date}|BULK` : '';
  const notes = [f.notes.trim(), tag].filter(Boolean).join(' | ') || null;
  const money = roundMoney(amount);
  return {
    row: { expense_date: date, date, amount: money, description, category: f.category, payment_mode: f.mode, notes },
    supplierDay: supplier ? { vendor: person, date, amount: money, mode: f.mode, ref: description } : null,
  };
}

export interface PocketScope { ownerId: string; storeId: string; companyId: string }

/** Saves the planned row; a named supplier's day is marked paid first (a failure there is only logged). */
export async function savePocketPayment(plan: Extract<PocketPayPlan, { row: Row }>, s: PocketScope, deps: { queue: typeof queuePersonalExpense; markDay: typeof markSupplierDayPaid; flush?: typeof flushPersonalOutbox } = { queue: queuePersonalExpense, markDay: markSupplierDayPaid, flush: flushPersonalOutbox }): Promise<Row> {
  if (plan.supplierDay) {
    const d = plan.supplierDay;
    try {
      const r = await deps.markDay({ vendorName: d.vendor, date: d.date, amount: d.amount, mode: d.mode.toLowerCase(), ref: d.ref, companyId: s.companyId, storeId: s.storeId }, localSupplierDayPort());
      if (!r.success) throw new Error(r.error);
    } catch (e) {
      console.warn('[ReportsView] Could not auto-mark standard supplier as paid:', e);
    }
  }
  const company = s.companyId && s.companyId !== 'default' ? { companyId: s.companyId, company_id: s.companyId } : {};
  const saved = await deps.queue({ ...plan.row, ...company }, s.ownerId, s.storeId, 'save');
  // online, the row goes up now rather than on the next month read
  if (deps.flush && isBrowserOnline()) void deps.flush(s.ownerId, s.storeId).catch((e) => console.warn('[ReportsView] personal outbox flush failed:', e));
  return saved;
}

export interface SupplierBill { id: string; no: string; date: string; total: number; remaining: number; paid: boolean; items: string }

/** A supplier's purchase bills (payment rows left out), unpaid first, then newest first. */
export function supplierBills(purchases: readonly Row[], supplier: Row): SupplierBill[] {
  return purchases.filter((p) => !isPaymentRow(p) && !p.deleted && (belongsToSupplier(p, supplier) || (!text(p.supplierId) && text(p.supplier_id) === text(supplier.id))))
    .map((p) => {
      const remaining = billDue(p);
      return { id: text(p.id), no: text(p.invoiceNo ?? p.billNo), date: text(p.date).slice(0, 10), total: billTotal(p), remaining, paid: remaining <= 0,
        items: (Array.isArray(p.items) ? p.items : []).map((l: Row) => text(l.name ?? l.description)).filter(Boolean).join(', ') };
    })
    .sort((a, b) => Number(a.paid) - Number(b.paid) || b.date.localeCompare(a.date));
}

/** Pays what is left of one bill from the pocket: the bill, a payment row and its pocket mirror. */
export async function payBillFromPocket(billId: string, supplier: Row, mode: string, s: PocketScope): Promise<number> {
  const bill = await localDb.purchases.get(billId);
  if (!bill) throw new Error('Purchase bill not found');
  const due = billDue(bill);
  if (!(due > 0)) return 0;
  const today = getTodayIST();
  await payBill(bill, { supplier, amount: due, mode: mode.toLowerCase(), source: 'personal', date: today, storeId: s.storeId, companyId: s.companyId || 'default', userId: s.ownerId });
  // the pocket row was written to the cloud: bring the month down so the pocket shows it now
  if (isBrowserOnline()) void fetchPersonalExpensesMonth(s.ownerId, s.storeId, today.slice(0, 7)).catch((e) => console.warn('[ReportsView] pocket month read failed:', e));
  return roundMoney(num(due));
}

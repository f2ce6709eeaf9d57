// The service desk's history: the day's service bills by customer, a customer's jobs with their
// parts cost and what is still due to vendors, and the stock a deleted job gives back. Pure.
import { getDateInIST } from '../../core/utils/dates';
import { num, roundMoney } from '../money';
import { lines, lower, text, type Row } from '../records';

export interface ServiceGroup { key: string; name: string; phone: string; email: string; gstin: string; address: string; totalAmount: number; jobCount: number; lastVisit: string; bills: Row[] }

const timeOf = (r: Row) => text(r.date ?? r.createdAt);
export const isServiceBill = (r: Row) => lower(r.category) === 'service';

export function serviceGroups(invoices: readonly Row[], day: string, search: string): ServiceGroup[] {
  const q = search.trim().toLowerCase();
  const bills = invoices
    .filter((r) => isServiceBill(r) && getDateInIST(timeOf(r)) === day)
    .filter((r) => !q || text(r.customerName).toLowerCase().includes(q) || text(r.invoiceNo).toLowerCase().includes(q))
    .sort((a, b) => (timeOf(a) < timeOf(b) ? 1 : -1));
  const groups = new Map<string, ServiceGroup>();
  for (const b of bills) {
    const name = text(b.customerName) || 'Unknown';
    const phone = text(b.customerPhone) || 'N/A';
    const key = `${name}|${phone}`;
    let g = groups.get(key);
    if (!g) {
      // the newest bill comes first: its contact fields stand for the customer
      g = { key, name, phone, email: text(b.customerEmail), gstin: text(b.customerGstin ?? b.customerGSTIN), address: text(b.customerAddress), totalAmount: 0, jobCount: 0, lastVisit: timeOf(b), bills: [] };
      groups.set(key, g);
    }
    g.totalAmount = roundMoney(g.totalAmount + Math.max(0, num(b.grandTotal)));
    g.jobCount += 1;
    g.bills.push(b);
  }
  return [...groups.values()].sort((a, b) => (a.lastVisit < b.lastVisit ? 1 : -1));
}

export interface JobFigures { partsCost: number; paid: number; partDue: number; serviceCost: number; vendors: string }

export function jobFigures(bill: Row, expenses: readonly Row[]): JobFigures {
  const partsCost = roundMoney(lines(bill).reduce((s, l) => s + num(l.buyRate) * (num(l.qty) || 1), 0));
  const paid = roundMoney(expenses.filter((e) => lower(e.category) === 'purchase' && text(e.linkedInvoiceId) === text(bill.id)).reduce((s, e) => s + num(e.amount), 0));
  const vendors = [...new Set(lines(bill).map((l) => text(l.vendor)).filter(Boolean))].join(', ') || '-';
  return { partsCost, paid, partDue: roundMoney(Math.max(0, partsCost - paid)), serviceCost: roundMoney(num(bill.grandTotal) - partsCost), vendors };
}

/** What each line of a deleted job gives back to stock: what it really took. */
export function stockToRestore(bill: Row): Array<{ productId: string; name: string; qty: number }> {
  return lines(bill)
    .filter((l) => text(l.productId))
    .map((l) => ({ productId: text(l.productId), name: text(l.description ?? l.name), qty: l.trueDeductQty !== undefined && l.trueDeductQty !== null ? num(l.trueDeductQty) : num(l.qty) }))
    .filter((m) => m.qty > 0);
}

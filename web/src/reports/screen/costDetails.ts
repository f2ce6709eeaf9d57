// What the P&L's cost and spend cards open: the cost of goods sold by the vendor who supplied it
// (first purchase lot first, after what was sold before the range took its share), and the
// range's business spend by category and by staff member. Pure.
import { buildSupplierDues } from '../../purchases/payables';
import { num, roundMoney } from '../money';
import { firstOf, lines, lower, text, type Row } from '../records';
import { recordDay, staffName } from './reportRules';

export const NO_VENDOR = '__NO_VENDOR_RECORDED__';

export interface CogsLine { description: string; paid: boolean; qty: number; buyRate: number; cost: number }
export interface CogsInvoice { id: string; number: string; date: string; type: string; category: string; subtotal: number; lines: CogsLine[] }
export interface CogsVendor { key: string; vendor: string; total: number; invoices: CogsInvoice[]; invoiceCount: number }

const at = (r: Row) => Date.parse(text(r.date ?? r.createdAt ?? r.created_at)) || 0;

export function buildCogsByVendor(rangeInvoices: readonly Row[], products: readonly Row[], suppliers: readonly Row[], allInvoices: readonly Row[], from: string): CogsVendor[] {
  const byId = new Map(products.map((p) => [text(p.id), p]));
  const byName = new Map<string, Row>();
  for (const p of products) if (lower(p.name) && !byName.has(lower(p.name))) byName.set(lower(p.name), p);
  const productOf = (l: Row) => byId.get(text(l.productId ?? l.itemId)) ?? byName.get(lower(l.description ?? l.name));
  const before = allInvoices.filter((inv) => { const d = recordDay(inv); return !!d && d < from; });
  // lots oldest first, with what earlier sales already took out of them
  const lots = new Map<string, { batches: Array<{ qty: number; vendor: string; paid: boolean }>; left: number[] }>();
  for (const [id, due] of buildSupplierDues(products, before, suppliers)) {
    let sold = Math.max(0, due.soldQty);
    const left = due.batches.map((b) => { const take = Math.min(b.qty, sold); sold -= take; return b.qty - take; });
    lots.set(id, { batches: due.batches, left });
  }
  const groups = new Map<string, CogsVendor>();
  for (const inv of [...rangeInvoices].sort((a, b) => at(a) - at(b))) {
    const note = inv.type === 'credit_note';
    const byVendor = new Map<string, CogsLine[]>();
    for (const l of lines(inv)) {
      const qty = Math.abs(num(l.qty));
      const rate = num(l.buyRate);
      if (!(qty > 0) || !(rate > 0)) continue;
      const p = productOf(l);
      let vendor = '';
      let paid = false;
      const lot = p ? lots.get(text(p.id)) : undefined;
      if (lot && !note) {
        let want = qty;
        for (let k = 0; k < lot.batches.length && want > 0; k++) {
          if (lot.left[k] <= 0) continue;
          if (!vendor && lot.batches[k].vendor) { vendor = lot.batches[k].vendor; paid = lot.batches[k].paid; }
          const take = Math.min(lot.left[k], want);
          lot.left[k] -= take;
          want -= take;
        }
      }
      if (!vendor) {
        vendor = text(l.vendor).trim() || text(p?.vendor).trim();
        paid = lower(p?.vendorStatus ?? l.vendorStatus) === 'paid';
      }
      // a return gives its cost back, so the detail adds up to the P&L's COGS
      const cost = roundMoney(rate * qty * (note ? -1 : 1));
      const key = vendor || NO_VENDOR;
      byVendor.set(key, [...(byVendor.get(key) ?? []), { description: text(l.description ?? l.name), paid, qty, buyRate: rate, cost }]);
    }
    for (const [key, ls] of byVendor) {
      const g = groups.get(key) ?? { key, vendor: key === NO_VENDOR ? 'No Vendor Recorded' : key, total: 0, invoices: [], invoiceCount: 0 };
      g.total = roundMoney(g.total + ls.reduce((s, l) => s + l.cost, 0));
      g.invoices.push({ id: text(inv.id), number: text(inv.invoiceNo ?? inv.id), date: recordDay(inv), type: text(inv.type), category: text(inv.category),
        subtotal: num(inv.subtotal ?? inv.subTotal), lines: ls });
      g.invoiceCount = g.invoices.length;
      groups.set(key, g);
    }
  }
  for (const g of groups.values()) g.invoices.reverse();
  return [...groups.values()].sort((a, b) => (a.key === NO_VENDOR ? 1 : 0) - (b.key === NO_VENDOR ? 1 : 0) || b.total - a.total);
}

export interface SpendGroup { label: string; total: number; count: number; linked: number }

const business = (r: Row) => (r.ca?.purpose === 'business') || (r.paymentSource ?? r.payment_source ?? r.ca?.paymentSource) !== 'personal';

/** Business expenses by category and business staff payouts by person, largest first. */
export function buildExpenseDetail(expenses: readonly Row[], staffPayouts: readonly Row[], users: readonly Row[]): SpendGroup[] {
  const m = new Map<string, SpendGroup>();
  const add = (label: string, amount: number, linked: boolean) => {
    const g = m.get(label) ?? { label, total: 0, count: 0, linked: 0 };
    g.total = roundMoney(g.total + amount);
    g.count += 1;
    if (linked) g.linked += 1;
    m.set(label, g);
  };
  for (const e of expenses) {
    if (!business(e) || ['staff commission', 'purchase'].includes(lower(e.category))) continue;
    add(text(e.category).trim() || 'Other', num(e.amount), !!firstOf(e, 'linkedInvoiceId', 'linkedInvoiceNo'));
  }
  for (const p of staffPayouts) if (business(p)) add(`Staff: ${staffName(p, users)}`, num(p.amount), false);
  return [...m.values()].sort((a, b) => b.total - a.total);
}

/** The statement's two cost sheets' rows: one per vendor, and one per costed line. */
export function cogsSheetRows(groups: readonly CogsVendor[]): { vendors: Row[]; lines: Row[] } {
  return {
    vendors: groups.map((g) => ({ Vendor: g.vendor, 'COGS Total': g.total, 'Invoice count': g.invoiceCount })),
    lines: groups.flatMap((g) => g.invoices.flatMap((inv) => inv.lines.map((l) => ({
      Vendor: g.vendor, 'Invoice No': inv.number, Date: inv.date, Description: l.description, Qty: l.qty, 'Line COGS': l.cost, 'Supplier pay (row)': l.paid ? 'Paid' : 'Pending',
    })))),
  };
}

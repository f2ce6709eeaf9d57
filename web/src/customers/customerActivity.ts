// What the Customers screen shows per customer for a date range: spend, visits, balance as of the
// to-date (by the ledger's bill rule), and the segment. Pure.
import { getDateInIST } from '../core/utils';
import { billOwedAsOf, billsForBalance, round2, type Row } from './ledgerRules';

export type Segment = 'credit' | 'shipping' | 'wholesale' | 'service' | 'sales';

export interface CustomerActivity {
  totalSpend: number;
  visitCount: number;
  lastVisit: string | null;
  daysSinceLastVisit: number;
  balanceDue: number;
  segment: Segment;
}

const lower = (v: unknown) => String(v ?? '').toLowerCase();
const isWholesale = (i: Row) => i.isWholesale === true || i.priceListId === 'wholesale' || lower(i.category) === 'wholesale';
const isService = (i: Row) => !isWholesale(i) && (i.category === 'service' || (i.items ?? []).some((l: Row) => l?.category === 'Service' || l?.itemType === 'service' || l?.itemType === 'spare'));

/** Bills of each phone that count: live, and credit notes only of a live bill. */
export function billsByPhone(invoices: readonly Row[]): Map<string, Row[]> {
  const map = new Map<string, Row[]>();
  for (const inv of billsForBalance(invoices)) {
    const phone = String(inv.customerPhone ?? '');
    if (!phone) continue;
    const list = map.get(phone) ?? [];
    list.push(inv);
    map.set(phone, list);
  }
  return map;
}

export function customerActivity(bills: readonly Row[], from: string, to: string, now = new Date()): CustomerActivity {
  const inRange = bills.filter((i) => {
    const d = getDateInIST(i.date);
    return d && d >= from && d <= to;
  });
  const totalSpend = round2(inRange.reduce((s, i) => s + (Number(i.grandTotal) || 0), 0));
  const lastVisit = inRange.reduce<string | null>((m, i) => (!m || String(i.date) > m ? String(i.date) : m), null);
  const daysSinceLastVisit = lastVisit ? Math.floor((now.getTime() - new Date(lastVisit).getTime()) / 86_400_000) : 999;
  const balanceDue = Math.max(0, round2(bills.reduce((s, i) => s + billOwedAsOf(i, to), 0)));
  const hasCredit = inRange.some((i) => i.paymentMethod === 'credit' || i.paymentStatus === 'Unpaid' || i.paymentStatus === 'Partial') || balanceDue > 0;
  const segment: Segment = hasCredit ? 'credit' : inRange.some((i) => Number(i.shippingCharges) > 0) ? 'shipping' : inRange.some(isWholesale) ? 'wholesale' : inRange.some(isService) ? 'service' : 'sales';
  return { totalSpend, visitCount: inRange.length, lastVisit, daysSinceLastVisit: Number.isFinite(daysSinceLastVisit) ? daysSinceLastVisit : 999, balanceDue, segment };
}

export const VIP_SPEND = 10_000;
export const isVip = (a: CustomerActivity) => a.totalSpend > VIP_SPEND;

/** The quick WhatsApp texts of the directory. */
export function quickMessage(kind: string, name: string): string {
  if (kind === 'miss_you') return `Hi ${name}, we miss you at our shop! It's been a while. Come visit us soon for a special offer!`;
  if (kind === 'vip' || kind === 'favorite') return `Hi ${name}, thank you for being a valued favorite customer! We have a special deal reserved just for you on your next visit.`;
  return '';
}

/** A customer row with what the list shows of its bills. */
export interface CustomerRow extends Row {
  activity: CustomerActivity;
}

// The Recent Invoices card's tabs and rows. Pure.
import { num } from '../money';
import { lower, text, type Row } from '../records';

export const RECENT_TABS = ['sales', 'service', 'wholesale', 'refund', 'exchange', 'shipping'] as const;
export type RecentTab = (typeof RECENT_TABS)[number];

const service = (inv: Row) => ['service', 'repair'].includes(lower(inv.category));
const note = (inv: Row) => inv.type === 'credit_note';
const wholesale = (inv: Row) => lower(inv.category) === 'wholesale' || lower(inv.priceMode ?? inv.priceType) === 'wholesale' || !!text(inv.priceList ?? inv.priceListId ?? inv.price_list);

export function inRecentTab(inv: Row, tab: RecentTab): boolean {
  switch (tab) {
    case 'sales': return !service(inv) && !note(inv) && !wholesale(inv);
    case 'service': return service(inv);
    case 'wholesale': return wholesale(inv);
    case 'refund': return note(inv) || lower(inv.type) === 'refund' || lower(inv.category) === 'refund';
    case 'exchange': return lower(inv.type) === 'exchange' || lower(inv.category) === 'exchange' || inv.isExchange === true;
    case 'shipping': return num(inv.shipping ?? inv.shippingCharges) > 0 || !!inv.shippingDetails;
  }
}

/** The tab a user starts on: the one kind of bill they may make, else sales. */
export function firstRecentTab(owner: boolean, perms: Record<string, unknown>): RecentTab {
  if (owner) return 'sales';
  const sales = perms.invoicesCreate === true, services = perms.serviceInvoicesCreate === true;
  return services && !sales ? 'service' : 'sales';
}

export interface RecentRow { id: string; no: string; customer: string; date: string; amount: number; status: string; servedBy: string }

/** The newest five bills of a tab, newest first. */
export function recentRows(bills: readonly Row[], tab: RecentTab, users: readonly Row[]): RecentRow[] {
  const names = new Map(users.map((u) => [text(u.id), text(u.name) || text(u.full_name) || text(u.username)]));
  return bills.filter((b) => inRecentTab(b, tab))
    .sort((a, b) => text(b.date ?? b.createdAt).localeCompare(text(a.date ?? a.createdAt)))
    .slice(0, 5)
    .map((b) => {
      const by = text(b.createdBy ?? b.created_by);
      return {
        id: text(b.id), no: text(b.invoiceNo) ? `#${text(b.invoiceNo)}` : `#INV${text(b.id).slice(0, 6).toUpperCase()}`, customer: text(b.customerName), date: text(b.date ?? b.createdAt).slice(0, 10),
        amount: num(b.grandTotal), status: text(b.status), servedBy: names.get(by) || (by ? `${by.slice(0, 8)}...` : '-'),
      };
    });
}

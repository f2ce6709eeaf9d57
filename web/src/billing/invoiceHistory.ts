// What the invoice history lists and how the viewer heads and totals a bill. Pure.
import { getDateInIST } from '../core/utils';
import { t } from '../core/i18n';
import './historyTexts';
import { isSettledReturnLine, lineQty } from '../sales/invoiceRecord';
import { num } from '../sales/money';
import { sumTaxableAndTax } from '../sales/supplyType';

type Obj = Record<string, unknown>;
type Line = Obj;

export const HISTORY_TABS = ['all', 'sales', 'wholesale', 'service', 'exchange', 'refunded', 'shipping', 'credits'] as const;
export type HistoryTab = (typeof HISTORY_TABS)[number];

const lines = (bill: Obj): Line[] => (Array.isArray(bill.items) ? (bill.items as Line[]) : []);

export function isServiceBill(bill: Obj): boolean {
  if (bill.category === 'service') return true;
  return lines(bill).some((l) => l.category === 'Service' || l.type === 'service' || l.itemType === 'service' || l.type === 'spare' || l.itemType === 'spare');
}

export function isWholesaleBill(bill: Obj): boolean {
  return bill.isWholesale === true || bill.priceListId === 'wholesale' || bill.category === 'wholesale';
}

export function isCreditNote(bill: Obj): boolean {
  return bill.type === 'credit_note';
}

const hasNegativeLine = (bill: Obj) => lines(bill).some((l) => lineQty(l) < 0);

export function matchesTab(bill: Obj, tab: HistoryTab): boolean {
  switch (tab) {
    case 'all':
      return true;
    case 'sales':
      // a credit note carries the category of the bill it credits, but it is not a sale
      return (!bill.category || bill.category === 'sales') && !isCreditNote(bill) && !hasNegativeLine(bill) && !isWholesaleBill(bill) && !isServiceBill(bill);
    case 'wholesale':
      return isWholesaleBill(bill);
    case 'service':
      return isServiceBill(bill);
    case 'exchange':
      return bill.category === 'exchange' || hasNegativeLine(bill);
    case 'refunded':
      return num(bill.grandTotal) < 0;
    case 'shipping':
      return num(bill.shippingCharges) > 0;
    case 'credits':
      return bill.paymentMethod === 'credit' || num(bill.balanceDue) > 0 || bill.paymentStatus === 'Unpaid' || bill.paymentStatus === 'Partial';
  }
}

/** The first day the local history shows: the same day three months back. */
export function historyStart(today: string): string {
  const [y, m, d] = today.split('-').map(Number);
  const month = m - 3;
  const year = month <= 0 ? y - 1 : y;
  const mm = month <= 0 ? month + 12 : month;
  const last = new Date(Date.UTC(year, mm, 0)).getUTCDate();
  return `${year}-${String(mm).padStart(2, '0')}-${String(Math.min(d, last)).padStart(2, '0')}`;
}

export interface HistoryFilter {
  tab: HistoryTab;
  search: string;
  day: string;
  inScope: (companyId: unknown) => boolean;
  mayView: (bill: Obj) => boolean;
}

export function filterHistory(bills: readonly Obj[], f: HistoryFilter): Obj[] {
  const q = f.search.trim().toLowerCase();
  return bills
    .filter((b) => b.documentStatus !== 'draft' && f.inScope(b.companyId) && matchesTab(b, f.tab) && f.mayView(b))
    .filter((b) => {
      if (!q) return getDateInIST(b.date as string) === f.day;
      return String(b.customerName ?? '').toLowerCase().includes(q) || String(b.invoiceNo ?? '').toLowerCase().includes(q) || String(b.customerPhone ?? '').includes(q);
    })
    .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
}

export function customerKey(bill: Obj): string {
  const phone = String(bill.customerPhone ?? '').replace(/\s/g, '');
  if (phone.length >= 3) return `p_${phone}`;
  return `n_${String(bill.customerName ?? '').trim() || 'Unknown'}_${String(bill.customerPhone ?? '')}`;
}

export interface CustomerGroup {
  key: string;
  name: string;
  phone: string;
  totalAmount: number;
  totalDue: number;
  totalShipping: number;
  invoiceCount: number;
  lastVisit: string;
  bills: Obj[];
  /** Contact block, from the first bill met. */
  email: string;
  gstin: string;
  address: string;
  street: string;
  city: string;
  state: string;
  pincode: string;
  totalDiscount: number;
}

/** Bills grouped by customer; `bills` must be newest first. */
export function groupByCustomer(bills: readonly Obj[]): CustomerGroup[] {
  const groups = new Map<string, CustomerGroup>();
  for (const b of bills) {
    const key = customerKey(b);
    let g = groups.get(key);
    if (!g) {
      const text = (k: string) => String(b[k] ?? '');
      g = {
        key, name: String(b.customerName || 'Unknown'), phone: String(b.customerPhone || 'N/A'), totalAmount: 0, totalDue: 0, totalShipping: 0, invoiceCount: 0, lastVisit: String(b.date ?? ''), bills: [],
        email: text('customerEmail'), gstin: text('customerGstin'), address: text('customerAddress'), street: text('customerStreet'), city: text('customerCity'),
        state: text('customerState'), pincode: text('customerPincode'), totalDiscount: 0,
      };
      groups.set(key, g);
    }
    // a refund takes back what was spent; a credit note may be stored with a positive total
    const total = isCreditNote(b) ? -Math.abs(num(b.grandTotal)) : num(b.grandTotal);
    const paid = num(b.receivedAmount) + (Array.isArray(b.payments) ? (b.payments as Obj[]).reduce((s, p) => s + num(p.amount), 0) : 0);
    g.totalAmount += total;
    g.totalDue += Math.max(0, total - paid);
    g.totalShipping += num(b.shippingCharges);
    g.totalDiscount += num(b.discountValue);
    g.invoiceCount += 1;
    g.bills.push(b);
  }
  return [...groups.values()].sort((a, b) => b.lastVisit.localeCompare(a.lastVisit));
}

/** A customer's bills (newest first) split by India date, days newest first, with each day's total. */
export function billsByDay(bills: readonly Obj[]): { day: string; bills: Obj[]; total: number }[] {
  const days = new Map<string, { day: string; bills: Obj[]; total: number }>();
  for (const b of bills) {
    const day = getDateInIST(String(b.date ?? ''));
    let d = days.get(day);
    if (!d) days.set(day, (d = { day, bills: [], total: 0 }));
    d.bills.push(b);
    d.total += num(b.grandTotal);
  }
  return [...days.values()].sort((a, b) => b.day.localeCompare(a.day));
}

/** The lines a phone shows of a restock request: at most 30, each with its vendor and the stock it was raised at. */
export function restockPhoneLines(doc: Obj): { description: string; vendor: string; qty: number; stock: number }[] {
  return lines(doc).slice(0, 30).map((l) => ({
    description: String(l.description || l.name || 'Item'),
    vendor: String(l.vendor || '-'),
    qty: num(l.qty),
    stock: l.currentQty == null ? num(l.qty) : num(l.currentQty),
  }));
}

const BADGE_KEYS: Record<string, string> = {
  'EXCH. CREDIT': 'exchangeCredit', REFUNDED: 'refunded', 'DAILY BILL': 'dailyBill', EXCHANGE: 'exchange', RETURN: 'return', WHOLESALE: 'wholesale', SERVICE: 'service', SALE: 'sales',
};

/** The badge as the history table writes it, in the screen's language. */
export function typeBadgeTitle(bill: Obj): string {
  return t(`docMsg.badges.${BADGE_KEYS[typeBadge(bill)]}`);
}

export function typeBadge(bill: Obj): string {
  const ls = lines(bill);
  if (isCreditNote(bill) || num(bill.grandTotal) < 0) return bill.isExchangeCredit ? 'EXCH. CREDIT' : 'REFUNDED';
  if (bill.isDailyBill || bill.consolidateDaily) return 'DAILY BILL';
  if (bill.exchangeStatus === 'has_exchanges' || ls.some((l) => l.exchanged || l.isExchangeAddition)) return 'EXCHANGE';
  if (bill.exchangeStatus === 'has_returns' || ls.some((l) => l.returned || l.locked)) return 'RETURN';
  if (isWholesaleBill(bill)) return 'WHOLESALE';
  if (bill.category === 'service') return 'SERVICE';
  return 'SALE';
}

export function documentTitle(doc: Obj, gstOn: boolean): string {
  const docType = String(doc.docType ?? '');
  let title: string;
  if (docType.includes('estimate') || doc.type === 'estimate') title = docType === 'service_estimate' || doc.category === 'service' ? 'SERVICE ESTIMATE' : 'SALES ESTIMATE';
  else if (doc.type === 'proforma') title = 'PROFORMA INVOICE';
  else if (docType === 'restock') title = `RESTOCK REQUEST - ${doc.restockCategory === 'service' ? 'SERVICE' : 'SALES'}`;
  else if (doc.type === 'quotation' || doc.category === 'quotation' || docType === 'quotation') title = 'QUOTATION';
  else if (doc.type === 'delivery_challan') title = 'DELIVERY CHALLAN';
  else {
    const ls = lines(doc);
    const neg = ls.some((l) => lineQty(l) < 0);
    const pos = ls.some((l) => lineQty(l) > 0);
    const kind = isCreditNote(doc) || (neg && !pos) || doc.status === 'Refunded' ? 'REFUND'
      : doc.category === 'exchange' || (neg && pos) ? 'EXCHANGE'
      : doc.category === 'service' ? 'SERVICE'
      : doc.priceListId === 'party' ? 'PARTY'
      : doc.priceListId === 'bulk_retail' ? 'BULK RETAIL'
      : doc.priceListId === 'bulk_wholesale' ? 'BULK WHOLESALE'
      : isWholesaleBill(doc) ? 'WHOLESALE' : 'SALES';
    title = `${kind} ${gstOn ? 'TAX INVOICE' : 'INVOICE'}`;
  }
  return doc.isDailyBill ? `DAILY BILL ${title}` : title;
}

export interface ViewerTotals {
  taxable: number;
  tax: number;
  discount: number;
  shipping: number;
  additional: number;
  total: number;
}

/**
 * The viewer's figures. The total is always the stored one when there is one: it is what was
 * printed, charged and reported, and a recomputation from today's rules could differ.
 */
export function viewerTotals(doc: Obj, gstOn: boolean): ViewerTotals {
  const s = isCreditNote(doc) ? -1 : 1;
  // credit-note lines carry positive quantities and their own taxable value and tax
  const sold = lines(doc).filter((l) => !isSettledReturnLine(l));
  const { taxable: t0, tax: x0 } = isCreditNote(doc)
    ? { taxable: sold.reduce((a, l) => a + num(l.amount), 0), tax: sold.reduce((a, l) => a + num(l.taxAmount), 0) }
    : sumTaxableAndTax(sold, gstOn);
  const taxable = t0 * s;
  const tax = x0 * s;
  const discount = doc.discountType === 'percentage' ? ((taxable + tax) * num(doc.discountValue)) / 100 : num(doc.discountValue) * s;
  const shipping = num(doc.shippingCharges) * s;
  const additional = num(doc.additionalCharges) * s;
  const computed = taxable + tax + shipping + additional - discount;
  const stored = Number(doc.grandTotal);
  const total = Number.isFinite(stored) && doc.grandTotal !== null && doc.grandTotal !== '' && doc.grandTotal !== undefined ? stored : computed;
  return { taxable, tax, discount, shipping, additional, total };
}

/**
 * The bills a bulk delete offers: every bill of the chosen customers once, newest first, with those
 * of the chosen day ticked in advance (none while searching, when the day is not what is shown).
 */
export function bulkDeleteChoices(groups: readonly CustomerGroup[], selected: ReadonlySet<string>, day: string, searching: boolean): { bills: Obj[]; preticked: Set<string> } {
  const seen = new Set<string>();
  const bills: Obj[] = [];
  for (const g of groups) {
    if (!selected.has(g.key)) continue;
    for (const b of g.bills) {
      const id = String(b.id);
      if (seen.has(id)) continue;
      seen.add(id);
      bills.push(b);
    }
  }
  bills.sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
  const preticked = new Set(searching ? [] : bills.filter((b) => getDateInIST(b.date as string) === day).map((b) => String(b.id)));
  return { bills, preticked };
}

/** The closing message of a bulk delete and how loud it is. */
export function bulkDeleteSummary(deleted: number, pending: number, failed: number): { message: string; type: 'success' | 'warning' | 'error' } {
  if (!pending && !failed) return { message: t('docMsg.bulkDeleted', { count: deleted }), type: 'success' };
  const parts = [t('docMsg.bulkDeletedSome', { count: deleted })];
  if (pending) parts.push(t('docMsg.bulkPending', { count: pending }));
  if (failed) parts.push(t('docMsg.bulkFailed', { count: failed }));
  return { message: `${parts.join('; ')}.`, type: failed ? 'error' : 'warning' };
}

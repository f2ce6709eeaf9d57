// What a supplier payout can pick: the supplier's unpaid items of a scope, from stock received
// (standard) or from the daily bills' lines (daily), and the sales invoices whose goods' cost a
// purchase payment covers. Pure.
import { roundMoney, num } from '../sales/money';
import { itemKey, type DayBook, type StandardPick } from './expenseRules';

type Row = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const key = (v: unknown) => text(v).toLowerCase();

function isService(x: Row): boolean {
  const cat = key(x.category);
  return x.type === 'spare' || cat === 'service' || cat === 'repair' || key(x.sourceCategory) === 'service';
}

function isPaid(book: DayBook, day: string, name: string): boolean {
  const entry = book[day];
  if (!entry) return false;
  const item = entry.items?.[itemKey(name)];
  return item ? item.status === 'paid' : entry.status === 'paid';
}

/** The day a product's stock came in: its added date, else its creation time's date. */
export const productDay = (p: Row) => text(p.dateAdded ?? p.createdAt ?? p.created_at).slice(0, 10);

export function unpaidStandardItems(supplier: Row | null | undefined, products: readonly Row[], scope: 'sales' | 'service'): StandardPick[] {
  if (!supplier) return [];
  const names = new Set([key(supplier.name), key(supplier.shopName)].filter(Boolean));
  const book = (supplier.dailyPayments ?? {}) as DayBook;
  const out: StandardPick[] = [];
  for (const p of products) {
    if (!names.has(key(p.vendor)) || isService(p) !== (scope === 'service')) continue;
    const day = productDay(p);
    const total = roundMoney(num(p.buyPrice) * (num(p.purchaseQty) || num(p.qty)));
    if (!day || total <= 0 || isPaid(book, day, text(p.name))) continue;
    out.push({ dateKey: day, name: text(p.name), total });
  }
  return out.sort((a, b) => (a.dateKey === b.dateKey ? a.name.localeCompare(b.name) : a.dateKey < b.dateKey ? -1 : 1));
}

const isLiveInvoice = (inv: Row) => !inv.deleted && !inv.deletedAt && key(inv.status) !== 'cancelled' && key(inv.type) !== 'credit_note' && !inv.isCreditNote;
const lineCost = (line: Row) => roundMoney(num(line.buyPrice ?? line.buyRate) * num(line.qty ?? line.quantity));

export function unpaidDailyItems(supplier: Row | null | undefined, invoices: readonly Row[], scope: 'sales' | 'service'): StandardPick[] {
  if (!supplier) return [];
  const names = new Set([key(supplier.name), key(supplier.shopName)].filter(Boolean));
  const book = (supplier.dailyPayments ?? {}) as DayBook;
  const out: StandardPick[] = [];
  for (const inv of invoices) {
    if (!isLiveInvoice(inv) || (key(inv.billKind ?? inv.invoiceKind) === 'service') !== (scope === 'service')) continue;
    const day = text(inv.date ?? inv.createdAt).slice(0, 10);
    for (const line of (inv.items as Row[] | undefined) ?? []) {
      const name = text(line.description ?? line.name);
      if (!names.has(key(line.vendor)) || line.vendorStatus === 'paid' || isPaid(book, day, name)) continue;
      const total = lineCost(line);
      if (total > 0) out.push({ dateKey: day, name, total, invoiceId: text(inv.id), invoiceNo: text(inv.invoiceNo ?? inv.invoiceNumber).replace(/^INV-/, '') });
    }
  }
  return out;
}

export interface InvoiceChoice { id: string; no: string; cost: number; description: string; date: string }

/** Sales invoices with bought goods, newest first: at most 20, or 20 matches of the search. */
export function purchaseInvoiceChoices(invoices: readonly Row[], search = ''): InvoiceChoice[] {
  const q = key(search);
  const out: InvoiceChoice[] = [];
  const sorted = invoices.filter(isLiveInvoice).sort((a, b) => text(b.date ?? b.createdAt).localeCompare(text(a.date ?? a.createdAt)));
  for (const inv of sorted) {
    const lines = ((inv.items as Row[] | undefined) ?? []).filter((l) => num(l.buyPrice ?? l.buyRate) > 0);
    if (!lines.length) continue;
    const no = text(inv.invoiceNo ?? inv.invoiceNumber).replace(/^INV-/, '');
    const names = lines.map((l) => text(l.description ?? l.name)).join(', ');
    if (q && !`${no} ${names} ${text(inv.customerName)}`.toLowerCase().includes(q)) continue;
    out.push({ id: text(inv.id), no, cost: roundMoney(lines.reduce((s, l) => s + lineCost(l), 0)), description: `${names} (INV-${no})`, date: text(inv.date).slice(0, 10) });
    if (out.length >= 20) break;
  }
  return out;
}

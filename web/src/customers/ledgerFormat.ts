// Date and amount helpers of the customer ledger screens.
import { getDateInIST, istNoon, toYMD } from '../core/utils';

type DateInput = Date | string | number | null | undefined;

/** The ledger screens show at most this many days of a longer range. */
export const LEDGER_MAX_RANGE_DAYS = 62;

export const toIsoYmd = toYMD;
export const toIstYmd = getDateInIST;

function isBlank(value: unknown): boolean {
  return value === null || value === undefined || (typeof value === 'string' && value.trim() === '');
}

export function toDateValue(value: DateInput): Date {
  if (value instanceof Date && !Number.isNaN(value.getTime())) return value;
  if (isBlank(value)) return new Date(0);
  const parsed = new Date(value instanceof Date ? NaN : value as string | number);
  if (!Number.isNaN(parsed.getTime())) return parsed;
  return istNoon(toIsoYmd(value)) ?? new Date(0);
}

export function formatDateIST(value: DateInput): string {
  const ymd = isBlank(value) ? '' : getDateInIST(value);
  if (!ymd) return '-';
  const [y, m, d] = ymd.split('-');
  return `${d}-${m}-${y}`;
}

const istTime = new Intl.DateTimeFormat('en-IN', {
  timeZone: 'Asia/Kolkata',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hour12: true,
});

export function formatTimeIST(value: DateInput): string {
  if (isBlank(value)) return '—';
  const date = value instanceof Date ? value : new Date(value as string | number);
  return Number.isNaN(date.getTime()) ? '—' : istTime.format(date);
}

export function isDateTimeText(value: unknown): boolean {
  if (typeof value !== 'string') return false;
  const text = value.trim();
  return text.length > 10 && text.includes('T');
}

/** Time of a ledger row: its own date when that carries a time, else when it was created. */
export function formatLedgerEntryTime(entry: { date?: unknown; createdAt?: unknown } | null | undefined): string {
  if (isDateTimeText(entry?.date)) return formatTimeIST(entry!.date as string);
  if (!isBlank(entry?.createdAt)) return formatTimeIST(entry!.createdAt as string);
  return '—';
}

const shortDates = new Map<string, Intl.DateTimeFormat>();
const shortDate = (locale: string) => {
  let f = shortDates.get(locale);
  if (!f) shortDates.set(locale, (f = new Intl.DateTimeFormat(locale, { timeZone: 'Asia/Kolkata', weekday: 'short', day: 'numeric', month: 'short', year: 'numeric' })));
  return f;
};

/** A day as "Mon, 31 Mar, 2025" in IST; the locale names the weekday and month in the screen's language. */
export function formatShortDateIN(ymd: string | null | undefined, locale = 'en-IN'): string {
  if (!ymd || ymd.length < 10) return ymd ?? '';
  const date = istNoon(ymd.slice(0, 10));
  return date ? shortDate(locale).format(date) : ymd;
}

interface InvoiceLine {
  description?: string | null;
  name?: string | null;
  qty?: number | string | null;
}

export function summarizeItems(invoice: { items?: InvoiceLine[] | null } | null | undefined): string {
  const items = invoice?.items;
  if (!items?.length) return '';
  const text = items
    .map((line) => {
      const label = String(line.description || line.name || '').trim();
      if (!label) return '';
      const qty = Number(line.qty);
      return qty > 1 ? `${label} ×${qty}` : label;
    })
    .filter(Boolean)
    .join(' · ');
  return text.length > 220 ? `${text.slice(0, 220)}…` : text;
}

interface InvoiceForCredit {
  isDeleted?: boolean | null;
  status?: string | null;
  grandTotal?: number | string | null;
  paymentMethod?: string | null;
  paymentSplit?: { cash?: number | string | null; upi?: number | string | null; card?: number | string | null; cheque?: number | string | null } | null;
  payments?: { amount?: number | string | null; type?: string | null }[] | null;
}

function num(value: unknown): number {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
}

/** The part of a bill paid when it was sold; a split bill's cheque share is paid like the rest. */
export function amountPaidAtSale(invoice: InvoiceForCredit): number {
  const total = num(invoice.grandTotal);
  if (invoice.paymentMethod === 'split') {
    const split = invoice.paymentSplit ?? {};
    return (total * (num(split.cash) + num(split.upi) + num(split.card) + num(split.cheque))) / 100;
  }
  if (invoice.paymentMethod === 'credit') return 0;
  return total;
}

/**
 * Payments received on a bill after the sale. A refund entry only records the money a credit note
 * already paid back through its own payment method, so it is not money received.
 */
export function paymentsReceived<P extends { type?: string | null }>(invoice: { payments?: P[] | null }): P[] {
  return (invoice.payments ?? []).filter((p) => p && String(p.type ?? '').toLowerCase() !== 'refund');
}

/** What is still owed on a bill, rounded to paise, never below 0. */
export function getInvoiceCreditAmount(invoice: InvoiceForCredit | null | undefined): number {
  if (!invoice || invoice.isDeleted || String(invoice.status ?? '').toLowerCase() === 'cancelled') return 0;
  const paidLater = paymentsReceived(invoice).reduce((sum, p) => sum + num((p as { amount?: unknown }).amount), 0);
  const owed = num(invoice.grandTotal) - amountPaidAtSale(invoice) - paidLater;
  return Math.max(0, Math.round(owed * 100) / 100);
}

export function countDaysInclusive(a: string, b: string): number {
  const from = istNoon(String(a ?? ''));
  const to = istNoon(String(b ?? ''));
  if (!from || !to) return 0;
  return Math.round(Math.abs(to.getTime() - from.getTime()) / 86_400_000) + 1;
}

// Loan payments: their time stamps (with a marker for "no time entered"), charges kept as negative
// payments, pockets, and the tags that tie a payment to its expense rows.
import { IST_OFFSET_MS } from '../../core/utils';
import { toYmd } from './cycleDates';

export interface LoanPayment {
  id?: string;
  loanItemId?: string;
  loan_item_id?: string;
  amount?: number | string;
  paidDate?: string;
  paidAt?: string;
  mode?: string;
  isExtra?: boolean;
  is_extra?: boolean;
  forDueDate?: string | null;
  previousDueDate?: string | null;
  newDueDate?: string | null;
  cyclesAdvanced?: number;
  pocket?: string;
  expenseId?: string | null;
  personalExpenseMirrorId?: string | null;
  personal_expense_mirror_id?: string | null;
  createdAt?: string;
  [key: string]: unknown;
}

/** Noon UTC on the paid date marks a payment whose time was never entered. */
const NOON_MARKER = /T12:00:00(?:\.0+)?(?:Z|\+00:00)$/;
const HHMM = /^(\d{1,2}):(\d{2})$/;

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

/** The instant of an Indian date and "HH:MM" time; the noon marker when no valid time is given. */
export function paymentTimestamp(date: string, time?: string | null): string {
  const ymd = toYmd(date);
  const marker = `${ymd}T12:00:00.000Z`;
  const m = HHMM.exec(String(time ?? '').trim());
  const [y, mo, d] = ymd.split('-').map(Number);
  if (!m || !y) return marker;
  const hour = Number(m[1]);
  const minute = Number(m[2]);
  if (hour > 23 || minute > 59) return marker;
  const iso = new Date(Date.UTC(y, mo - 1, d, hour, minute) - IST_OFFSET_MS).toISOString();
  // a real time that lands on the marker itself is kept a millisecond away from it
  return iso === marker ? `${ymd}T12:00:00.001Z` : iso;
}

export function hasPaymentTime(payment: Pick<LoanPayment, 'paidAt'> | null | undefined): boolean {
  const at = String(payment?.paidAt ?? '');
  return !!at && !Number.isNaN(Date.parse(at)) && !NOON_MARKER.test(at);
}

function istClock(paidAt: string): [number, number] {
  const d = new Date(Date.parse(paidAt) + IST_OFFSET_MS);
  return [d.getUTCHours(), d.getUTCMinutes()];
}

export function paymentTimeHHMM(payment: Pick<LoanPayment, 'paidAt'> | null | undefined): string {
  if (!hasPaymentTime(payment)) return '';
  const [h, m] = istClock(String(payment?.paidAt));
  return `${pad2(h)}:${pad2(m)}`;
}

export function formatPaymentTime(payment: Pick<LoanPayment, 'paidAt'> | null | undefined): string {
  const hhmm = paymentTimeHHMM(payment);
  if (!hhmm) return '';
  const { hour, minute, period } = splitTime12(hhmm);
  return `${pad2(hour)}:${pad2(minute)} ${period}`;
}

/** The current Indian time as "HH:MM". */
export function nowHHMM(now: Date = new Date()): string {
  const [h, m] = istClock(now.toISOString());
  return `${pad2(h)}:${pad2(m)}`;
}

export function splitTime12(hhmm: string): { hour: number; minute: number; period: 'AM' | 'PM' } {
  const m = HHMM.exec(String(hhmm ?? '').trim());
  const h = m ? Math.min(23, Number(m[1])) : 0;
  return { hour: h % 12 === 0 ? 12 : h % 12, minute: m ? Math.min(59, Number(m[2])) : 0, period: h >= 12 ? 'PM' : 'AM' };
}

/** "HH:MM" from a 12-hour entry; '' when the hour or minute is out of range. */
export function joinTime12(hour: unknown, minute: unknown, period: string): string {
  const h = Number(hour);
  const min = Number(minute);
  if (!Number.isInteger(h) || h < 1 || h > 12 || !Number.isInteger(min) || min < 0 || min > 59) return '';
  const h24 = (h % 12) + (String(period).toUpperCase() === 'PM' ? 12 : 0);
  return `${pad2(h24)}:${pad2(min)}`;
}

// a regular expression rather than a lower-cased copy: these run for every payment of every loan
const CHARGE = /^charge/i;
const DAILY_CHARGE = /^charge_daily/i;

export function isLoanCharge(p: Pick<LoanPayment, 'mode'> | null | undefined): boolean {
  return CHARGE.test(String(p?.mode ?? ''));
}

export function isDailyCharge(p: Pick<LoanPayment, 'mode'> | null | undefined): boolean {
  return DAILY_CHARGE.test(String(p?.mode ?? ''));
}

export function chargeReason(p: Pick<LoanPayment, 'mode'> | null | undefined): string {
  const mode = String(p?.mode ?? '');
  const at = mode.indexOf(':');
  return at < 0 ? '' : mode.slice(at + 1).trim();
}

export function excludeChargeEntries<T extends Pick<LoanPayment, 'mode'>>(payments: readonly T[] | null | undefined): T[] {
  return (payments ?? []).filter((p) => !isLoanCharge(p));
}

export function isPersonalPocketPayment(p: LoanPayment | null | undefined): boolean {
  return !!p && !isLoanCharge(p) && p.pocket === 'personal';
}

export function mirrorIdOf(p: LoanPayment | null | undefined): string {
  return String(p?.personalExpenseMirrorId ?? p?.personal_expense_mirror_id ?? '');
}

export function needsPersonalMirror(p: LoanPayment | null | undefined): boolean {
  return isPersonalPocketPayment(p) && Number(p?.amount) > 0 && !mirrorIdOf(p);
}

export function isLoanPaymentExpense(expense: { notes?: unknown } | null | undefined): boolean {
  return String(expense?.notes ?? '').includes('loanPaymentId:');
}

/** The loan and payment ids of "loanItemId:<id> · loanPaymentId:<id>"; an id ends at a space or "·". */
export function parseLoanLinks(notes: unknown): { loanItemId: string | null; loanPaymentId: string | null } {
  const text = String(notes ?? '');
  const item = /loanItemId:([^\s·]+)/.exec(text);
  const payment = /loanPaymentId:([^\s·]+)/.exec(text);
  return { loanItemId: item ? item[1] : null, loanPaymentId: payment ? payment[1] : null };
}

export function loanLinkNotes(loanItemId: string, loanPaymentId: string): string {
  return `loanItemId:${loanItemId} · loanPaymentId:${loanPaymentId}`;
}

export function payFromLabel(p: Pick<LoanPayment, 'pocket'> | null | undefined): string {
  if (p?.pocket === 'personal') return 'Personal Pocket';
  if (p?.pocket === 'loan_only') return 'Only in this loan';
  return 'Business Expense';
}

export function paymentDate(p: LoanPayment): string {
  const at = String(p.paidAt ?? '');
  return toYmd(p.paidDate) || (/^\d{4}-\d{2}-\d{2}/.test(at) ? at.slice(0, 10) : '');
}

export function paymentIsExtra(p: LoanPayment): boolean {
  return p.isExtra === true || p.is_extra === true;
}

/** The payment modes a loan payment is stored with, each with the key its shown name is found by. */
export const PAYMENT_MODES: readonly (readonly [string, string])[] = [
  ['Cash', 'cash'], ['UPI / QR', 'upi'], ['Bank Transfer / NEFT', 'bank'], ['Card', 'card'], ['Cheque', 'cheque'], ['Other', 'other'],
];
const MODE_KEYS = new Map(PAYMENT_MODES);

/** The shown name's key of a stored mode; null for a mode the app does not list (kept as written). */
export function paymentModeKey(mode: unknown): string | null {
  return MODE_KEYS.get(String(mode ?? '')) ?? null;
}

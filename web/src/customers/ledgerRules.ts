// The credit ledger's rules: what each bill and direct entry adds to or takes from a party, the
// party balances of the Ledger Book, the party statement, and how a received payment is placed
// over pending bills. Both screens read balances from ledgerMovements(), so one party shows one
// balance everywhere. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- invoices and entries are free-form rows */
import { getDateInIST, getTodayIST, istNoon, normalizePhone } from '../core/utils';
import { amountPaidAtSale, countDaysInclusive, LEDGER_MAX_RANGE_DAYS, getInvoiceCreditAmount, paymentsReceived, summarizeItems, toDateValue, formatDateIST, formatTimeIST, isDateTimeText } from './ledgerFormat';

export type Row = Record<string, any>;

export interface LedgerEntry {
  id: string;
  storeId: string | null;
  companyId: string;
  type: 'GAVE' | 'GOT';
  amount: number;
  date: string;
  partyName: string;
  partyPhone: string;
  accountType: string;
  paymentMode: string;
  note: string;
  linkedExpenseId?: string;
  synced?: 0 | 1;
  updated_at?: string;
  [key: string]: unknown;
}

export interface LedgerPartyRef {
  name: string;
  phone: string;
  group?: string;
}

/** Outstanding amounts at or below this count as settled. */
export const SETTLED_TOLERANCE = 0.1;
const ALL_TIME = '9999-12-31';

const num = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
export const round2 = (n: number) => Math.round(n * 100) / 100;
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export const isCancelled = (inv: Row) => text(inv.status).toLowerCase() === 'cancelled';
/** Deleted and cancelled bills owe nothing and are left out alike. */
export const isLiveBill = (inv: Row | null | undefined) => !!inv && !inv.isDeleted && !isCancelled(inv);
export const isCreditNote = (inv: Row) => inv.type === 'credit_note';
const isSalesOrService = (inv: Row) => inv.category === 'sales' || inv.category === 'service';

export const isKhataEntry = (entry: Row) => !text(entry.accountType).startsWith('ca_');

const PAID_OUTRIGHT = new Set(['cash', 'upi', 'card', 'bank', 'check', 'cheque']);
export const isPaidOutright = (inv: Row) => PAID_OUTRIGHT.has(text(inv.paymentMethod).toLowerCase());

/** The bills that count towards balances: live ones, and credit notes of a live sales or service bill. */
export function billsForBalance(invoices: readonly Row[]): Row[] {
  const liveIds = new Set(invoices.filter((i) => isLiveBill(i) && isSalesOrService(i)).map((i) => String(i.id)));
  return invoices.filter((i) => isLiveBill(i) && (!isCreditNote(i) || liveIds.has(String(i.originalInvoiceId))));
}

/** The group of a bill: its own, else its customer's (by phone), else none. */
export function billGroup(inv: Row, customers: readonly Row[]): string {
  if (text(inv.customerGroup)) return text(inv.customerGroup);
  const phone = text(inv.customerPhone);
  return phone ? text(customers.find((c) => text(c.phone) === phone)?.group) : '';
}

export const partyKey = (name: string, phone: string, group: string) => `${name}-${phone}-${group}`;

/** One money movement of a party: + raises what the party owes, − lowers it. */
export interface Movement {
  id: string;
  partyId: string;
  name: string;
  phone: string;
  group: string;
  kind: 'sales' | 'service';
  /** IST calendar day; '' when the date cannot be read (then it counts nowhere). */
  day: string;
  date: unknown;
  change: number;
  desc: string;
  ref: string;
  mode: string;
  accountType: string;
  invoice?: Row;
  entry?: Row;
  isBill?: boolean;
}

function billMovements(inv: Row, customers: readonly Row[]): Movement[] {
  const name = text(inv.customerName) || 'Unknown';
  const phone = text(inv.customerPhone);
  const group = billGroup(inv, customers);
  const base = { partyId: partyKey(name, phone, group), name, phone, group, kind: inv.category === 'service' ? 'service' as const : 'sales' as const, invoice: inv };
  const total = num(inv.grandTotal);
  const billDay = getDateInIST(inv.date);
  const ref = text(inv.invoiceNo || inv.number);
  const out: Movement[] = [{ ...base, id: `inv-${inv.id}`, day: billDay, date: inv.date, change: total, desc: 'Invoice Generated', ref, mode: '', accountType: '', isBill: true }];
  const method = text(inv.paymentMethod).toLowerCase();
  if (method === 'split') {
    const split = inv.paymentSplit ?? {};
    for (const mode of ['cash', 'upi', 'card', 'cheque']) {
      const pct = num(split[mode]);
      if (pct > 0) out.push({ ...base, id: `split-${inv.id}-${mode}`, day: billDay, date: inv.date, change: -(total * pct) / 100, desc: `Payment Received (${mode.toUpperCase()})`, ref, mode, accountType: 'business' });
    }
  } else if (method !== 'credit') {
    const paid = amountPaidAtSale(inv);
    out.push({ ...base, id: `initial-${inv.id}`, day: billDay, date: inv.date, change: -paid, desc: `Payment Received (${(method || 'cash').toUpperCase()})`, ref, mode: method || 'cash', accountType: 'business' });
  }
  paymentsReceived(inv).forEach((p: Row, index: number) => {
    const mode = text(p.mode) || 'cash';
    // a payment without a readable date counts on the bill's day
    out.push({
      ...base, id: p.id ? `pay-${p.id}` : `pay-${inv.id}-${index}`, day: getDateInIST(p.date) || billDay, date: p.date ?? inv.date,
      change: -num(p.amount), desc: `Payment Received (${mode.toUpperCase()})`, ref: text(p.ref), mode, accountType: text(p.accountType) || 'business',
    });
  });
  return out;
}

function entryMovement(e: Row, customers: readonly Row[]): Movement {
  const name = text(e.partyName) || 'Customer';
  const phone = text(e.partyPhone);
  const group = phone ? text(customers.find((c) => text(c.phone) === phone)?.group) : '';
  const gave = e.type === 'GAVE';
  return {
    id: `khata-${e.id}`, partyId: partyKey(name, phone, group), name, phone, group, kind: 'sales', day: getDateInIST(e.date), date: e.date,
    change: gave ? num(e.amount) : -num(e.amount), desc: gave ? 'You Gave (Maine Diye)' : 'You Got (Maine Liye)', ref: text(e.note),
    mode: text(e.paymentMode), accountType: text(e.accountType) || 'business', entry: e,
  };
}

/** Every movement of every party, from the company's bills, customers and direct entries. */
export function ledgerMovements(invoices: readonly Row[], entries: readonly Row[], customers: readonly Row[]): Movement[] {
  const out: Movement[] = [];
  for (const inv of billsForBalance(invoices)) out.push(...billMovements(inv, customers));
  for (const e of entries) if (e && isKhataEntry(e)) out.push(entryMovement(e, customers));
  return out;
}

export interface LedgerParty {
  id: string;
  name: string;
  phone: string;
  group: string;
  type: 'customer';
  salesTotal: number;
  salesPaid: number;
  salesLastDate: number;
  serviceTotal: number;
  servicePaid: number;
  serviceLastDate: number;
  lastDate: number;
  salesBalance: number;
  serviceBalance: number;
  totalBalance: number;
}

const instant = (v: unknown) => toDateValue(v as string).getTime();

/** The parties and their balances as of an IST day (empty: all time), latest activity first. */
export function partiesFromMovements(movements: readonly Movement[], asOfDay?: string | null): LedgerParty[] {
  const cut = asOfDay || ALL_TIME;
  const parties = new Map<string, LedgerParty>();
  for (const m of movements) {
    if (!m.day || m.day > cut) continue;
    let p = parties.get(m.partyId);
    if (!p) {
      p = { id: m.partyId, name: m.name, phone: m.phone, group: m.group, type: 'customer', salesTotal: 0, salesPaid: 0, salesLastDate: 0, serviceTotal: 0, servicePaid: 0, serviceLastDate: 0, lastDate: 0, salesBalance: 0, serviceBalance: 0, totalBalance: 0 };
      parties.set(m.partyId, p);
    }
    const at = instant(m.date);
    const raises = m.isBill || m.entry?.type === 'GAVE';
    if (m.kind === 'service') {
      if (raises) p.serviceTotal += m.change;
      else p.servicePaid -= m.change;
      p.serviceLastDate = Math.max(p.serviceLastDate, at);
    } else {
      if (raises) p.salesTotal += m.change;
      else p.salesPaid -= m.change;
      p.salesLastDate = Math.max(p.salesLastDate, at);
    }
    p.lastDate = Math.max(p.lastDate, at);
  }
  const list = [...parties.values()];
  for (const p of list) {
    p.salesBalance = round2(p.salesTotal - p.salesPaid);
    p.serviceBalance = round2(p.serviceTotal - p.servicePaid);
    p.totalBalance = round2(p.salesBalance + p.serviceBalance);
  }
  return list.sort((a, b) => b.lastDate - a.lastDate);
}

export function buildLedgerParties(invoices: readonly Row[], entries: readonly Row[], customers: readonly Row[], asOfDay?: string | null): LedgerParty[] {
  return partiesFromMovements(ledgerMovements(invoices, entries, customers), asOfDay);
}

/** A party's state as the lists show it. */
export function balanceState(balance: number): 'settled' | 'advance' | 'collect' {
  if (Math.abs(balance) <= SETTLED_TOLERANCE) return 'settled';
  return balance < 0 ? 'advance' : 'collect';
}

// ---------------------------------------------------------------- statement

export interface StatementRow {
  id: string;
  dateObj: Date;
  date: string;
  time: string;
  desc: string;
  ref: string;
  type: 'DEBIT' | 'CREDIT';
  amount: number;
  balanceChange: number;
  runningBalance: number;
  accountType?: string;
  itemSummary?: string;
  invoiceId?: string;
  invoiceNo?: string;
  khataEntryId?: string;
  isDirectKhata?: boolean;
  paymentMode?: string;
  note?: string;
}

function rowTime(m: Movement): string {
  if (m.isBill) {
    const inv = m.invoice!;
    if (isDateTimeText(inv.date)) return formatTimeIST(inv.date);
    return inv.createdAt ? formatTimeIST(inv.createdAt) : '—';
  }
  return formatTimeIST(m.date as string);
}

/**
 * The statement of one party, newest row first, with the running balance after each row. It is
 * made of exactly the movements the Ledger Book counts for that party, so the two agree.
 */
export function buildPartyStatement(partyId: string, movements: readonly Movement[]): StatementRow[] {
  const mine = movements.filter((m) => m.partyId === partyId && m.day);
  // bills paid outright and never paid on later net to nothing; the statement leaves them out
  const hidden = new Set(
    mine.filter((m) => m.isBill && isPaidOutright(m.invoice!) && paymentsReceived(m.invoice!).length === 0).map((m) => String(m.invoice!.id)),
  );
  const rows: StatementRow[] = mine
    .filter((m) => !(m.invoice && hidden.has(String(m.invoice.id))))
    .map((m) => {
      const debit = m.isBill || m.entry?.type === 'GAVE';
      const amount = Math.abs(m.change);
      const row: StatementRow = {
        id: m.id, dateObj: toDateValue(m.date as string), date: formatDateIST(m.date as string), time: rowTime(m), desc: m.desc,
        ref: m.ref || '-', type: debit ? 'DEBIT' : 'CREDIT', amount, balanceChange: m.change, runningBalance: 0,
      };
      if (m.invoice) {
        row.invoiceId = String(m.invoice.id);
        row.invoiceNo = text(m.invoice.invoiceNo || m.invoice.number);
        if (m.isBill) row.itemSummary = summarizeItems(m.invoice);
        else row.accountType = m.accountType || 'business';
      }
      if (m.entry) {
        Object.assign(row, { khataEntryId: String(m.entry.id), isDirectKhata: true, paymentMode: m.mode, note: text(m.entry.note), accountType: m.accountType });
      }
      return row;
    });
  rows.sort((a, b) => a.dateObj.getTime() - b.dateObj.getTime() || (a.type === b.type ? 0 : a.type === 'DEBIT' ? -1 : 1) || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  let running = 0;
  for (const r of rows) {
    running = round2(running + r.balanceChange);
    r.runningBalance = running;
  }
  return rows.reverse();
}

export interface StatementTotals {
  balance: number;
  toCollect: number;
  advance: number;
  totalCredit: number;
  business: number;
  personal: number;
  remaining: number;
}

/** Totals of a statement (rows newest first, as built). */
export function statementTotals(rows: readonly StatementRow[]): StatementTotals {
  const balance = rows.length ? rows[0].runningBalance : 0;
  let totalCredit = 0;
  let business = 0;
  let personal = 0;
  for (const r of rows) {
    if (r.type === 'DEBIT') totalCredit += r.balanceChange;
    else if (r.accountType === 'personal') personal -= r.balanceChange;
    else business -= r.balanceChange;
  }
  return {
    balance, toCollect: balance > 0 ? balance : 0, advance: balance < -0.01 ? -balance : 0,
    totalCredit: round2(totalCredit), business: round2(business), personal: round2(personal), remaining: round2(totalCredit - business - personal),
  };
}

// ---------------------------------------------------------------- customers screen balance

/** What one bill still owes as of an IST day: payments after that day do not count yet. */
export function billOwedAsOf(inv: Row, day: string): number {
  const billDay = getDateInIST(inv.date);
  if (!billDay || billDay > day) return 0;
  const paidLater = paymentsReceived(inv).filter((p: Row) => (getDateInIST(p.date) || billDay) <= day).reduce((s: number, p: Row) => s + num(p.amount), 0);
  return num(inv.grandTotal) - amountPaidAtSale(inv) - paidLater;
}

// ---------------------------------------------------------------- allocation

export interface PaymentFill {
  mode: string;
  amount: number;
}

export interface AllocationInput {
  /** The party's bills (already matched by name, phone and company). */
  candidates: readonly Row[];
  fills: readonly PaymentFill[];
  targetInvoiceId?: string | null;
  date: string;
  ref: string;
  accountType: string;
  counterId: string | null;
  newId: () => string;
}

export interface AllocationPlan {
  /** Bills that received payments, with their new payment lists. */
  updated: Row[];
  /** Payments placed, one per bill and mode. */
  count: number;
  placed: number;
  /** What no bill could take, per mode: kept as an advance. */
  leftOver: PaymentFill[];
}

/** Oldest bill first (by its date, then its id), so old dues clear before new ones. */
export function oldestFirst(bills: readonly Row[]): Row[] {
  return [...bills].sort((a, b) => instant(a.date) - instant(b.date) || (String(a.id) < String(b.id) ? -1 : String(a.id) > String(b.id) ? 1 : 0));
}

/** Places each fill over the pending bills, oldest first; deleted and cancelled bills take nothing. */
export function planAllocation(input: AllocationInput): AllocationPlan {
  const bills: Row[] = oldestFirst(input.candidates).map((b) => ({ ...b, payments: [...(b.payments ?? [])] }));
  const touched = new Set<Row>();
  let count = 0;
  let placed = 0;
  const leftOver: PaymentFill[] = [];
  for (const fill of input.fills) {
    let left = round2(fill.amount);
    for (const bill of bills) {
      if (left <= 0.01) break;
      if (input.targetInvoiceId && String(bill.id) !== String(input.targetInvoiceId)) continue;
      const pending = getInvoiceCreditAmount(bill);
      if (pending <= SETTLED_TOLERANCE) continue;
      const amount = round2(Math.min(pending, left));
      bill.payments.push({ id: input.newId(), date: input.date, amount, mode: fill.mode, ref: input.ref, accountType: input.accountType || 'business', counterId: input.counterId });
      left = round2(left - amount);
      placed = round2(placed + amount);
      touched.add(bill);
      count += 1;
    }
    if (left > 0.01) leftOver.push({ mode: fill.mode, amount: left });
  }
  return { updated: bills.filter((b) => touched.has(b)), count, placed, leftOver };
}

/** The bills of a ledger party a payment may go to. */
export function partyBills(invoices: readonly Row[], party: LedgerPartyRef): Row[] {
  const phone = text(party.phone);
  return invoices.filter((i) => text(i.customerName) === text(party.name) && (!phone || text(i.customerPhone) === phone));
}

/** A received payment goes over the party's bills when one of them still owes more than the tolerance. */
export function hasPendingBills(invoices: readonly Row[], party: LedgerPartyRef): boolean {
  return partyBills(invoices, party).some((i) => isLiveBill(i) && getInvoiceCreditAmount(i) > SETTLED_TOLERANCE);
}

/** The stored date of an entry: a date with a time as given, a bare date at noon UTC, none: now. */
export function entryDate(date: unknown, now = new Date()): string {
  const d = text(date).trim();
  if (!d) return now.toISOString();
  if (d.includes('T')) return d;
  return `${d}T12:00:00.000Z`;
}

/** The "Khata Given" expense that records the cash going out with a GAVE entry. */
export function khataExpense(entry: LedgerEntry, expenseId: string): Row {
  let description = `Khata / Credit given to ${entry.partyName}`;
  if (entry.partyPhone) description += ` (${entry.partyPhone})`;
  if (entry.note) description += ` · ${entry.note}`;
  return {
    id: expenseId, storeId: entry.storeId, companyId: entry.companyId, category: 'Khata Given', date: entry.date, amount: entry.amount,
    paymentMode: entry.paymentMode, expensePaySource: entry.accountType, paymentSource: entry.accountType, description, linkedLedgerEntryId: entry.id,
  };
}

/** Same phone by its last 10 digits, for matching a typed phone to a saved customer. */
export const samePhone = (a: unknown, b: unknown) => !!text(a) && (text(a) === text(b) || (normalizePhone(text(a)).length >= 10 && normalizePhone(text(a)) === normalizePhone(text(b))));

/** The days the day-by-day table lists: all of a short range, the last 62 of a long one. */
export function outstandingDays(from: string, to: string): { days: string[]; span: number } {
  const [a, b] = from <= to ? [from, to] : [to, from];
  const span = countDaysInclusive(a, b);
  const end = istNoon(b);
  if (!end || span <= 1) return { days: [], span };
  const count = Math.min(span, LEDGER_MAX_RANGE_DAYS);
  const days = Array.from({ length: count }, (_, i) => new Date(end.getTime() - (count - 1 - i) * 86_400_000).toISOString().slice(0, 10));
  return { days, span };
}

/** The stored date of a dialog's date field: today means now, another day that day at noon UTC. */
export function dialogDate(field: string, today = getTodayIST(), now = new Date()): string {
  return !field || field === today ? now.toISOString() : `${field}T12:00:00.000Z`;
}

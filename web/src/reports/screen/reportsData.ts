// The rows the reports read for one range and company, from the device's database. Bills come by
// their date index, so a range costs its own bills and not the whole table.
import type { Table } from 'dexie';
import { matchesCompanyScope } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import type { Row } from '../records';
import { inRange, isCountedInvoice, recordDay } from './reportRules';

export interface Scope { companyId: string; settings: unknown; storeId: string | null }

const shift = (ymd: string, days: number) => new Date(Date.parse(`${ymd}T00:00:00Z`) + days * 86_400_000).toISOString().slice(0, 10);

/** Bills whose stored date may fall on an IST day of the range (a day's margin either side). */
export async function invoicesInRange(from: string, to: string, db = localDb): Promise<Row[]> {
  const rows = (await (db.invoices as Table<Row>).where('date').between(shift(from, -1), `${shift(to, 1)}\uffff`, true, true).toArray());
  return rows.filter((r) => inRange(r, from, to));
}

/** Counted bills of the company dated before a day (by the date index). */
export async function invoicesBefore(day: string, scope: Scope, db = localDb): Promise<Row[]> {
  const keep = inScope(scope);
  const rows = await (db.invoices as Table<Row>).where('date').below(`${shift(day, 1)}`).toArray();
  return rows.filter((r) => keep(r) && isCountedInvoice(r) && recordDay(r) < day);
}

export function inScope(scope: Scope) {
  return (r: Row) => matchesCompanyScope(r.companyId ?? r.company_id, scope.companyId, scope.settings as never, scope.storeId);
}

/** Every row of a local table; a missing or unreadable table reads as empty. */
export async function allRows(table: string, db = localDb): Promise<Row[]> {
  const t = (db as unknown as Record<string, Table<Row> | undefined>)[table];
  if (!t) return [];
  try {
    return await t.toArray();
  } catch (error) {
    console.warn(`[Reports] ${table} unreadable:`, error);
    return [];
  }
}

export interface RangeRows {
  invoices: Row[]; expenses: Row[]; staffPayouts: Row[]; supplierPayouts: Row[]; users: Row[];
}

export async function loadRangeRows(from: string, to: string, scope: Scope): Promise<RangeRows> {
  const keep = inScope(scope);
  const live = (r: Row) => !r.deleted && !r.is_deleted && !r.isDeleted;
  try {
    const [invoices, expenses, staffPayouts, supplierPayouts, users] = await Promise.all([
      invoicesInRange(from, to), allRows('expenses'), allRows('staff_payouts'), allRows('supplier_payouts'), allRows('users'),
    ]);
    return {
      invoices: invoices.filter((r) => keep(r) && isCountedInvoice(r)),
      expenses: expenses.filter((r) => keep(r) && live(r) && inRange(r, from, to)),
      staffPayouts: staffPayouts.filter((r) => keep(r) && live(r) && inRange(r, from, to)),
      supplierPayouts: supplierPayouts.filter((r) => keep(r) && live(r) && inRange(r, from, to)),
      users,
    };
  } catch (error) {
    console.error('Error fetching invoice data', error);
    return { invoices: [], expenses: [], staffPayouts: [], supplierPayouts: [], users: [] };
  }
}

export interface StatementRows { quotations: Row[]; purchases: Row[]; customers: Row[]; suppliers: Row[]; vouchers: Row[]; earlierInvoices: Row[] }

export async function loadStatementRows(from: string, to: string, scope: Scope): Promise<StatementRows> {
  const keep = inScope(scope);
  const [quotations, purchases, customers, suppliers, vouchers, earlierInvoices] = await Promise.all([
    allRows('quotations'), allRows('purchases'), allRows('customers'), allRows('suppliers'), allRows('vouchers'), invoicesBefore(from, scope),
  ]);
  const ranged = (rows: Row[]) => rows.filter((r) => keep(r) && inRange(r, from, to));
  return { quotations: ranged(quotations), purchases: ranged(purchases), customers: customers.filter(keep), suppliers: suppliers.filter(keep), vouchers, earlierInvoices };
}

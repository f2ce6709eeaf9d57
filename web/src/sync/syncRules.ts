// Upload sizes, table lists and the reading of back-end errors for the push. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */

export interface CloudError {
  message?: string;
  code?: string;
  details?: string;
  hint?: string;
  status?: number;
}

const CHUNK_SIZES: Record<string, number> = {
  invoices: 8,
  quotations: 25, ledger_entries: 25, damaged_products: 25,
  products: 30, purchases: 30,
  customers: 35,
  audit_logs: 40, expenses: 40, suppliers: 40,
};

/** Refusals (timeouts included) after which a row is set aside and no longer pushed on its own. */
export const SYNC_RETRY_LIMIT = 3;

/** Rows per upsert request: big invoice rows travel in small chunks. */
export const chunkSizeFor = (table: string) => CHUNK_SIZES[table] ?? 45;

export const RLS_RETRY_TABLES: readonly string[] = [
  'stores', 'profiles', 'invoices', 'products', 'customers', 'quotations', 'service_jobs', 'ledger_entries', 'vouchers',
  'held_orders', 'damaged_products', 'expenses', 'suppliers', 'purchases', 'warehouses', 'audit_logs',
  'staff_commissions', 'staff_payouts', 'commission_rules',
];

/** Tables whose queued deletes with a non-UUID id never reached the cloud. */
export const UUID_CHECKED_DELETE_TABLES: readonly string[] = [
  'invoices', 'quotations', 'products', 'customers', 'expenses', 'purchases', 'vouchers', 'damaged_products',
  'service_jobs', 'staff_commissions', 'staff_payouts', 'supplier_payouts', 'held_orders', 'ledger_entries',
  'product_stock', 'stock_adjustments', 'customer_loyalty_points',
];

/** Parents go first, one table after another; the rest run side by side. */
export const ORDERED_QUEUE_TABLES: readonly string[] = ['customers', 'suppliers', 'invoices', 'purchases', 'supplier_payouts'];

/** The background cycle's table pushes, after invoices. */
export const CYCLE_PUSH_TABLES: readonly string[] = [
  'products', 'customers', 'expenses', 'staff_commissions', 'staff_payouts', 'commission_rules', 'quotations',
  'suppliers', 'purchases', 'vouchers', 'ledger_entries', 'held_orders', 'product_batches', 'product_serials',
  'label_templates', 'damaged_products', 'exchange_transactions', 'price_lists', 'product_prices',
  'product_variations', 'supplier_payouts', 'audit_logs', 'stores', 'warehouses', 'product_stock',
  'stock_adjustments', 'customer_loyalty_points', 'staff_attendance', 'staff_notices', 'staff_advances',
  'staff_members', 'owner_list_categories', 'loan_items', 'loan_payments', 'owner_notes',
];

/**
 * What a failed request means for its rows:
 * - `session`: the access token was refused; refresh and send again;
 * - `rls`: row-level security refused the rows (refresh once, then the rows are refused);
 * - `transient`: the network, a timeout or an overloaded server; the rows wait and are sent again;
 * - `refused`: the back end refuses these rows as they are (constraint, type, duplicate, foreign key).
 */
export type ErrorKind = 'session' | 'rls' | 'transient' | 'refused';

const TRANSIENT_CODES = new Set(['57014', '40001', '40P01', '53300', '53400', '55P03', '57P01', '57P03', 'PGRST000', 'PGRST001', 'PGRST002', 'PGRST003']);

export function isSessionError(error: CloudError | null | undefined): boolean {
  if (!error) return false;
  if (error.status === 401 || error.code === 'PGRST301' || error.code === 'PGRST303') return true;
  return /jwt expired|invalid jwt|token.*expired|session.*(expired|missing)/i.test(error.message ?? '');
}

export function classifyCloudError(error: CloudError | null | undefined): ErrorKind {
  if (!error) return 'transient';
  if (isSessionError(error)) return 'session';
  const code = String(error.code ?? '');
  if (code === '42501') return 'rls';
  if (TRANSIENT_CODES.has(code) || code.startsWith('08')) return 'transient';
  if (error.status !== undefined && (error.status >= 500 || error.status === 429 || error.status === 0)) return 'transient';
  if (!code) return 'transient';
  return 'refused';
}

export const describeCloudError = (error: CloudError | null | undefined) =>
  error ? [error.code, error.message, error.details].filter(Boolean).join(': ') || 'Unknown error' : 'Unknown error';

/** Back-off before a table whose upload failed for a passing reason is tried again. */
export function queueBackoffMs(failures: number): number {
  return Math.min(5_000 * 2 ** Math.max(0, failures - 1), 180_000);
}

/** Loose local rows order parents before variants so a variant never arrives before its parent. */
export function parentsFirst<T extends Record<string, any>>(rows: T[]): T[] {
  return [...rows.filter((r) => !r.parent_id), ...rows.filter((r) => !!r.parent_id)];
}

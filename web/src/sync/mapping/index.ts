// The mapping layer between local rows and cloud rows: one mapper pair per table, the
// sanitising before an upload, and the invoice line packing. Pure apart from compression.
import * as audit from './audit';
import { compressJsonForStorage, decompressJsonFromStorage } from './compression';
import * as customerExtras from './customers';
import * as expenses from './expenses';
import * as purchases from './purchases';
import { type Row, isUuidLike, resolveCreatorId, toUuidOrNull, withoutSecrets } from './rules';
import * as selling from './selling';
import type { MapperPair } from './selling';
import * as staff from './staff';
import * as stock from './stock';

export * from './rules';
export { compressJsonForStorage, decompressJsonFromStorage } from './compression';
export { keepLocalVoucherFields } from './customers';
export { mapPurchaseFromSupabase } from './purchases';
export { normalizeBarcodeAliases } from './selling';
export type { MapperPair } from './selling';

const REGISTRY: Record<string, MapperPair> = {
  products: selling.products,
  invoices: selling.invoices,
  customers: selling.customers,
  quotations: selling.quotations,
  suppliers: purchases.suppliers,
  vouchers: customerExtras.vouchers,
  service_jobs: customerExtras.service_jobs,
  exchange_transactions: customerExtras.exchange_transactions,
  product_batches: stock.product_batches,
  product_serials: stock.product_serials,
  commission_rules: staff.commission_rules,
  staff_commissions: staff.staff_commissions,
  staff_payouts: staff.staff_payouts,
  staff_attendance: staff.staff_attendance,
  staff_notices: staff.staff_notices,
  staff_advances: staff.staff_advances,
  staff_members: staff.staff_members,
  expenses: expenses.expenses,
  ledger_entries: selling.ledger_entries,
  warehouses: stock.warehouses,
  purchases: purchases.purchases,
  audit_logs: audit.audit_logs,
  label_templates: stock.label_templates,
  price_lists: stock.price_lists,
  profiles: selling.profiles,
  stores: selling.stores,
  damaged_products: stock.damaged_products,
  users: selling.users,
  supplier_payouts: purchases.supplier_payouts,
  tds_challans: purchases.tds_challans,
  product_stock: stock.product_stock,
  stock_adjustments: stock.stock_adjustments,
  customer_loyalty_points: customerExtras.customer_loyalty_points,
  owner_list_categories: expenses.owner_list_categories,
  loan_items: expenses.loan_items,
  loan_payments: expenses.loan_payments,
  owner_notes: expenses.owner_notes,
};

export const MAPPED_TABLES: readonly string[] = Object.keys(REGISTRY);

function fallbackToCloud(table: string, row: Row, storeId?: string | null): Row {
  const out: Row = { ...row };
  if (table === 'stores' && out.ownerId !== undefined) out.owner_id = out.ownerId;
  if (storeId) out.store_id = storeId;
  // the device's own sync counters; the cloud has no columns for them
  delete out.synced;
  delete out.syncRetryCount;
  if ('createdAt' in out) {
    out.created_at = out.createdAt;
    delete out.createdAt;
  }
  if ('updatedAt' in out) {
    out.updated_at = out.updatedAt;
    delete out.updatedAt;
  }
  // a whole-row copy must still not carry anyone's PIN or password
  return withoutSecrets(out);
}

export function mapToSupabase(table: string, row: Row | null | undefined, storeId?: string | null): Row | null {
  if (!row) return null;
  const pair = REGISTRY[table];
  if (pair) return pair.toCloud(row, storeId);
  console.warn(`[Mappers] No mapper found for table: ${table}, using fallback`);
  return fallbackToCloud(table, row, storeId);
}

export function mapFromSupabase(table: string, row: Row | null | undefined): Row | null {
  if (!row) return null;
  const pair = REGISTRY[table];
  if (pair) return pair.fromCloud(row);
  console.warn(`[Mappers] No mapper found for table: ${table}, using fallback`);
  return { ...row };
}

// Columns named like ids whose cloud column is text and holds more than ids: the company of
// the stock tables ("default" for the main company), a supplier's UPI address, and a
// commission rule's target (category names) and company ("all" for every company).
const TEXT_ID_COLUMNS: Record<string, readonly string[]> = {
  product_stock: ['company_id'],
  stock_adjustments: ['company_id'],
  customer_loyalty_points: ['company_id'],
  exchange_transactions: ['company_id'],
  damaged_products: ['company_id'],
  suppliers: ['upi_id'],
  commission_rules: ['target_id', 'company_id'],
};

// The ledger keeps its company in the cloud, so a second company's entries come back as its own.
const LEDGER_COLUMNS = [
  'id', 'store_id', 'company_id', 'customer_id', 'type', 'amount', 'description', 'date', 'invoice_id', 'balance',
  'created_at',
];

const isIdColumn = (col: string) => col === 'id' || col === 'created_by' || col === 'added_by' || col.endsWith('_id');

function sanitizeIds(table: string, row: Row): Row {
  for (const col of Object.keys(row)) {
    if (!isIdColumn(col) || TEXT_ID_COLUMNS[table]?.includes(col)) continue;
    const v = row[col];
    if (v === null || v === '') continue;
    row[col] = isUuidLike(v) ? String(v).trim() : null;
  }
  return row;
}

function invoiceCreator(row: Row): Row {
  const creator = resolveCreatorId(row);
  row.created_by = creator;
  row.creator_id = creator;
  return sanitizeIds('invoices', row);
}

export async function finalizeInvoicePayloadForSupabase(input: Row): Promise<Row> {
  const row = invoiceCreator(sanitizeIds('invoices', { ...input }));
  if (!Array.isArray(row.fulfillment_status_history)) row.fulfillment_status_history = [];
  if (!row.document_status) row.document_status = 'final';
  if (Array.isArray(row.items)) {
    const packed = await compressJsonForStorage(row.items);
    if (packed.ok && packed.base64) {
      row.items_compressed = packed.base64;
      row.items_is_compressed = true;
      row.items = null;
    } else {
      delete row.items_compressed;
      row.items_is_compressed = false;
    }
  }
  return row;
}

export async function hydrateInvoiceSupabaseRowForPull(input: Row): Promise<Row> {
  const row: Row = { ...input };
  const flag = row.items_is_compressed;
  const compressed = flag === true || flag === 'true' || flag === 't';
  if (compressed && typeof row.items_compressed === 'string' && row.items_compressed !== '') {
    const items = await decompressJsonFromStorage(row.items_compressed);
    if (items !== null) row.items = items;
  }
  return row;
}

export async function prepareRowsForCloud(table: string, rows: Row[]): Promise<Row[]> {
  const out: Row[] = [];
  for (const input of rows) {
    let row = sanitizeIds(table, { ...input });
    if (table === 'ledger_entries') {
      row = Object.fromEntries(LEDGER_COLUMNS.filter((c) => c in row).map((c) => [c, row[c]]));
    }
    if (table === 'invoices') row = invoiceCreator(row);
    if (table === 'quotations' || table === 'expenses') {
      const creator = resolveCreatorId(row);
      if (creator) row.created_by = creator;
      else if ('created_by' in row) row.created_by = toUuidOrNull(row.created_by);
    }
    if (table === 'invoices') row = await finalizeInvoicePayloadForSupabase(row);
    out.push(row);
  }
  return out;
}

// The mapping layer between local rows and cloud rows: one mapper pair per table, the
// sanitising before an upload, and the invoice line packing. Pure apart from compression.
import { compressJsonForStorage, decompressJsonFromStorage } from './compression';
import * as other from './other';
import { type Row, isUuidLike, resolveCreatorId, toUuidOrNull, withoutSecrets } from './rules';
import * as selling from './selling';
import type { MapperPair } from './selling';

export * from './rules';
export { compressJsonForStorage, decompressJsonFromStorage } from './compression';
export { keepLocalVoucherFields, mapPurchaseFromSupabase } from './other';
export { normalizeBarcodeAliases } from './selling';
export type { MapperPair } from './selling';

const REGISTRY: Record<string, MapperPair> = {
  products: selling.products,
  invoices: selling.invoices,
  customers: selling.customers,
  quotations: selling.quotations,
  suppliers: other.suppliers,
  vouchers: other.vouchers,
  service_jobs: other.service_jobs,
  exchange_transactions: other.exchange_transactions,
  product_batches: other.product_batches,
  product_serials: other.product_serials,
  commission_rules: other.commission_rules,
  staff_commissions: other.staff_commissions,
  staff_payouts: other.staff_payouts,
  staff_attendance: other.staff_attendance,
  staff_notices: other.staff_notices,
  staff_advances: other.staff_advances,
  staff_members: other.staff_members,
  expenses: other.expenses,
  ledger_entries: selling.ledger_entries,
  warehouses: other.warehouses,
  purchases: other.purchases,
  audit_logs: other.audit_logs,
  label_templates: other.label_templates,
  price_lists: other.price_lists,
  profiles: selling.profiles,
  stores: selling.stores,
  damaged_products: other.damaged_products,
  users: selling.users,
  supplier_payouts: other.supplier_payouts,
  tds_challans: other.tds_challans,
  product_stock: other.product_stock,
  stock_adjustments: other.stock_adjustments,
  customer_loyalty_points: other.customer_loyalty_points,
  owner_list_categories: other.owner_list_categories,
  loan_items: other.loan_items,
  loan_payments: other.loan_payments,
  owner_notes: other.owner_notes,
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

// Storage layout of the local database and every version an installation may still be at.
// Pure data: the Dexie handle reads it, and tests compare it with the layout on disk.

export const LOCAL_DB_NAME = 'KestrovaDB';
export const LOCAL_DB_VERSION = 47;

/** One index and the versions in which it exists (`until` is the first version without it). */
interface IndexSpan {
  name: string;
  since: number;
  until?: number;
}

interface TableLayout {
  /** Dexie primary-key notation: `id`, `++id` or a natural key. */
  key: string;
  since: number;
  indexes: IndexSpan[];
  /** Version from which the table indexes `synced`; absent when it never does. */
  syncedSince?: number;
}

const ix = (names: string, since: number): IndexSpan[] =>
  names
    .split(',')
    .map((n) => n.trim())
    .filter(Boolean)
    .map((name) => ({ name, since }));

// Indexes are listed in their final declaration order; `since` tells when each came in.
const TABLES = {
  products: {
    key: 'id', since: 1, syncedSince: 1,
    indexes: [...ix('vendor, category, type, dateAdded', 1), ...ix('barcode, name', 15), ...ix('exchangeValidity', 17),
      ...ix('parent_id', 26), ...ix('stockBaselineQty', 31), ...ix('companyId', 38)],
  },
  invoices: {
    key: 'id', since: 1, syncedSince: 1,
    indexes: [...ix('category, status, date, customer_name', 1), ...ix('invoiceNo', 15), ...ix('customerPhone', 24),
      ...ix('[customerPhone+date]', 15), ...ix('exchangeStatus', 28), ...ix('tds_challan_id', 33), ...ix('companyId', 37),
      ...ix('voucherCode', 44), ...ix('originalInvoiceId, linkedInvoiceId, customerId', 47)],
  },
  customers: {
    key: 'id', since: 1, syncedSince: 1,
    indexes: [...ix('phone, name', 1), ...ix('priceListId', 4), ...ix('points', 7),
      { name: 'm_pin', since: 34, until: 35 }, ...ix('mPin', 35)],
  },
  expenses: {
    key: 'id', since: 1, syncedSince: 1,
    indexes: [...ix('date', 1), ...ix('category', 8), ...ix('payment_source', 27), ...ix('companyId', 38), ...ix('linkedInvoiceId, linkedInvoiceNo', 47)],
  },
  syncQueue: { key: '++id', since: 1, indexes: ix('table, action, timestamp', 1) },
  vouchers: { key: '++id', since: 2, syncedSince: 2, indexes: ix('code, type, status, expiryDate', 2) },
  product_batches: {
    key: '++id', since: 2, syncedSince: 2,
    indexes: [...ix('productId, batchNumber, expiryDate', 2), ...ix('companyId', 38)],
  },
  product_serials: {
    key: '++id', since: 2, syncedSince: 2,
    indexes: [...ix('productId, imei, status', 2), ...ix('companyId', 38)],
  },
  price_lists: { key: '++id', since: 3, syncedSince: 3, indexes: ix('name', 3) },
  product_prices: { key: '++id', since: 3, syncedSince: 3, indexes: [...ix('[productId+priceListId]', 3), ...ix('priceListId', 44)] },
  params: { key: '++id', since: 5, syncedSince: 5, indexes: ix('key, value', 5) },
  held_orders: { key: '++id', since: 6, syncedSince: 25, indexes: ix('date, customerName, customerPhone, amount', 6) },
  suppliers: { key: 'id', since: 9, syncedSince: 9, indexes: [...ix('name, phone', 9), ...ix('companyId', 38)] },
  purchases: {
    key: 'id', since: 9, syncedSince: 9,
    indexes: [...ix('supplierId, date, status', 9), ...ix('companyId', 38)],
  },
  users: {
    key: 'id', since: 10, syncedSince: 10,
    indexes: [...ix('username, role, active', 10), ...ix('storeId', 13), ...ix('allowedCompanies', 38)],
  },
  audit_logs: {
    key: 'id', since: 16, syncedSince: 16,
    indexes: [...ix('userId, action, timestamp', 16), ...ix('companyId', 38)],
  },
  damaged_products: {
    key: 'id', since: 18, syncedSince: 18, indexes: ix('storeId, productId, originalInvoiceId, dateAdded', 18),
  },
  commission_rules: {
    key: 'id', since: 19, syncedSince: 19,
    indexes: [...ix('staff_id, name, type', 19), ...ix('payment_method', 20), ...ix('companyId', 38)],
  },
  staff_commissions: {
    key: 'id', since: 19, syncedSince: 19,
    indexes: [...ix('staff_id, invoice_id, date', 19), ...ix('companyId', 38)],
  },
  staff_payouts: {
    key: 'id', since: 20, syncedSince: 20,
    indexes: [...ix('staff_id, amount', 20), ...ix('gross_salary, extra_amount, advance_deducted', 41),
      ...ix('date', 20), ...ix('payment_source', 27), ...ix('companyId', 38)],
  },
  stores: { key: 'id', since: 21, syncedSince: 21, indexes: ix('ownerId, name', 21) },
  warehouses: { key: 'id', since: 22, syncedSince: 22, indexes: ix('storeId, name', 22) },
  quotations: {
    key: 'id', since: 23, syncedSince: 23,
    indexes: [...ix('storeId, date, customerName, invoiceNo', 23), ...ix('companyId', 37), ...ix('stockStatus', 44)],
  },
  product_variations: { key: 'id', since: 25, syncedSince: 25, indexes: ix('productId, name, sku, storeId', 25) },
  supplier_payouts: {
    key: 'id', since: 25, syncedSince: 25,
    indexes: [...ix('supplierId, amount, date, storeId', 25), ...ix('payment_source', 27), ...ix('tds_challan_id', 33),
      ...ix('companyId', 38)],
  },
  label_templates: { key: 'id', since: 25, syncedSince: 25, indexes: ix('name, storeId', 25) },
  ledger_entries: {
    key: 'id', since: 25, syncedSince: 25,
    indexes: [...ix('customerId, type, amount, date, storeId', 25), ...ix('companyId', 37)],
  },
  exchange_transactions: { key: 'id', since: 28, syncedSince: 28, indexes: ix('invoiceId, itemId, type, date', 28) },
  pincode_cache: { key: 'pin', since: 29, indexes: ix('fetchedAt', 29) },
  auto_backups: { key: 'date', since: 30, indexes: ix('savedAt', 30) },
  tds_challans: { key: 'id', since: 33, syncedSince: 33, indexes: ix('storeId, challan_no, date, section', 33) },
  template_thumbnails: { key: 'id', since: 36, indexes: ix('settingsHash, updatedAt', 36) },
  product_stock: {
    key: 'id', since: 38, syncedSince: 38, indexes: ix('storeId, companyId, productId, [companyId+productId]', 38),
  },
  stock_adjustments: { key: 'id', since: 38, syncedSince: 38, indexes: ix('storeId, companyId, productId, date', 38) },
  customer_loyalty_points: {
    key: 'id', since: 38, syncedSince: 38, indexes: ix('storeId, companyId, customerId, [companyId+customerId]', 38),
  },
  staff_attendance: {
    key: 'id', since: 39, syncedSince: 39,
    indexes: [...ix('staff_id, date, status, store_id', 39), ...ix('company_id', 41), ...ix('[staff_id+date]', 39)],
  },
  staff_notices: { key: 'id', since: 39, syncedSince: 39, indexes: ix('staff_id, store_id, read', 39) },
  staff_advances: {
    key: 'id', since: 39, syncedSince: 39,
    indexes: [...ix('staff_id, store_id, date, status', 39), ...ix('company_id', 41)],
  },
  staff_members: {
    key: 'id', since: 40, syncedSince: 40,
    indexes: [...ix('store_id, name, phone, active', 40), ...ix('company_id', 41)],
  },
  owner_list_categories: { key: 'id', since: 42, syncedSince: 42, indexes: ix('store_id, company_id, kind, name', 42) },
  loan_items: {
    key: 'id', since: 42, syncedSince: 42, indexes: ix('store_id, company_id, category, nextDueDate, archivedAt', 42),
  },
  loan_payments: {
    key: 'id', since: 42, syncedSince: 42, indexes: ix('store_id, company_id, loanItemId, forDueDate, paidAt', 42),
  },
  owner_notes: { key: 'id', since: 42, syncedSince: 42, indexes: ix('store_id, company_id, category, reminderAt', 42) },
  personal_expenses: { key: 'id', since: 43, syncedSince: 43, indexes: ix('user_id, storeId, companyId, date', 43) },
  ca_personal_outbox: { key: 'id', since: 43, indexes: ix('userId, storeId', 43) },
  invoice_number_highs: { key: 'id', since: 45, indexes: [] },
  bill_suppliers: { key: 'id', since: 46, indexes: ix('*keys', 46) },
} satisfies Record<string, TableLayout>;

export type LocalTableName = keyof typeof TABLES;
const LAYOUTS: Record<string, TableLayout> = TABLES;

export const LOCAL_TABLE_NAMES = Object.keys(TABLES) as LocalTableName[];

/** Tables whose rows carry the lifecycle flag `synced` in the current version. */
export const SYNCED_TABLE_NAMES: readonly string[] = LOCAL_TABLE_NAMES.filter((t) => LAYOUTS[t].syncedSince !== undefined);

/** Every declared version in order; 14 was never declared. */
export const DECLARED_VERSIONS: readonly number[] = Array.from({ length: LOCAL_DB_VERSION }, (_, i) => i + 1).filter(
  (v) => v !== 14,
);

/** Versions that register an (empty) upgrade step. */
export const VERSIONS_WITH_UPGRADE_STEP: ReadonlySet<number> = new Set(
  Array.from({ length: 13 }, (_, i) => 31 + i),
);

function schemaAt(layout: TableLayout, version: number): string {
  const present = layout.indexes.filter((i) => i.since <= version && (i.until === undefined || version < i.until));
  const names = [layout.key, ...present.map((i) => i.name)];
  if (layout.syncedSince !== undefined && layout.syncedSince <= version) names.push('synced');
  return names.join(', ');
}

/**
 * Dexie store declarations of one version: the tables that version creates or changes.
 * A table the version does not mention keeps its earlier layout.
 */
export function storesChangedAt(version: number): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [name, layout] of Object.entries(LAYOUTS)) {
    if (layout.since > version) continue;
    const now = schemaAt(layout, version);
    const before = layout.since === version ? null : schemaAt(layout, previousDeclared(version));
    if (now !== before) out[name] = now;
  }
  return out;
}

function previousDeclared(version: number): number {
  const idx = DECLARED_VERSIONS.indexOf(version);
  return idx > 0 ? DECLARED_VERSIONS[idx - 1] : 0;
}

/** The full layout of one version, table by table. */
export function storesAt(version: number): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [name, layout] of Object.entries(LAYOUTS)) {
    if (layout.since <= version) out[name] = schemaAt(layout, version);
  }
  return out;
}


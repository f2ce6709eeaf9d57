// Deletion tombstones: a deleted row's id remembered for a while so that pulls do not bring
// the row back. One local-storage map per table, id → expiry in milliseconds.
import { safeLocalStorage } from '../core/env/browserEnv';

export const TOMBSTONE_TTL_MS = 7 * 24 * 60 * 60 * 1000;
export const TOMBSTONE_KEY_PREFIX = 'kestrova_del_';

export const TOMBSTONED_TABLES: readonly string[] = [
  'invoices', 'quotations', 'products', 'customers', 'expenses', 'purchases', 'vouchers', 'damaged_products',
  'service_jobs', 'ledger_entries', 'product_stock', 'stock_adjustments', 'customer_loyalty_points',
  'owner_list_categories', 'loan_items', 'loan_payments', 'owner_notes',
];

/** Tables a company deletion purges: their tombstones keep a pull from bringing the rows back. */
export const COMPANY_PURGE_TABLES: readonly string[] = [
  'invoices', 'quotations', 'purchases', 'expenses', 'ledger_entries', 'staff_payouts', 'supplier_payouts',
  'commission_rules', 'staff_commissions', 'product_batches', 'product_serials', 'product_stock', 'stock_adjustments',
  'customer_loyalty_points', 'audit_logs', 'suppliers', 'products',
];

export const isTombstoneChecked = (table: string): boolean => TOMBSTONED_TABLES.includes(table) || COMPANY_PURGE_TABLES.includes(table);


type Map_ = Record<string, number>;

function read(storage: Storage, table: string): Map_ {
  try {
    const parsed = JSON.parse(storage.getItem(TOMBSTONE_KEY_PREFIX + table) ?? '{}');
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

function write(storage: Storage, table: string, map: Map_) {
  try {
    storage.setItem(TOMBSTONE_KEY_PREFIX + table, JSON.stringify(map));
  } catch {
    // storage full or unavailable: the tombstone is lost, the delete itself is not
  }
}

function prune(map: Map_, now: number): Map_ {
  for (const [id, until] of Object.entries(map)) if (!(Number(until) > now)) delete map[id];
  return map;
}

export function markLocallyDeleted(
  table: string,
  id: unknown,
  ttl = TOMBSTONE_TTL_MS,
  storage: Storage | null = safeLocalStorage(),
  now = Date.now(),
): void {
  if (!table || id === undefined || id === null || id === '' || !storage) return;
  const map = prune(read(storage, table), now);
  map[String(id)] = now + ttl;
  write(storage, table, map);
}

export function isDeletionTombstoned(
  table: string,
  id: unknown,
  storage: Storage | null = safeLocalStorage(),
  now = Date.now(),
): boolean {
  if (!table || id === undefined || id === null || id === '' || !storage) return false;
  const map = read(storage, table);
  const until = map[String(id)];
  if (until === undefined) return false;
  if (Number(until) > now) return true;
  delete map[String(id)];
  write(storage, table, prune(map, now));
  return false;
}

/** The name the feature code uses. */
export const isLocallyDeleted = (table: string, id: unknown) => isDeletionTombstoned(table, id);

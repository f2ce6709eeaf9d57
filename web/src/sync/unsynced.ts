// Counting what this device has not pushed yet, and releasing rows stuck after failed uploads.
import { safeLocalStorage } from '../core/env/browserEnv';
import { localDb, type KestrovaDB } from './localDb';

export const UNSYNCED_COUNTED_TABLES: readonly string[] = [
  'invoices', 'products', 'customers', 'expenses', 'staff_commissions', 'staff_payouts', 'commission_rules',
  'quotations', 'suppliers', 'purchases', 'vouchers', 'ledger_entries', 'held_orders', 'product_batches',
  'product_serials', 'label_templates', 'damaged_products', 'exchange_transactions', 'price_lists', 'product_prices',
  'product_variations', 'supplier_payouts', 'audit_logs', 'stores', 'warehouses', 'product_stock',
  'stock_adjustments', 'customer_loyalty_points', 'staff_attendance', 'staff_notices', 'staff_advances',
  'staff_members', 'owner_list_categories', 'loan_items', 'loan_payments', 'owner_notes',
];

export interface UnsyncedCount {
  total: number;
  byTable: Record<string, number>;
}

/**
 * Rows with `synced` 0 in the synced tables plus every queued entry; a missing table counts 0.
 * A table that cannot be read rejects the count: the owner guard wipes on a total of 0.
 */
export async function countUnsyncedRows(db: KestrovaDB = localDb): Promise<UnsyncedCount> {
  const names = new Set(db.tables.map((t) => t.name));
  const counts = await Promise.all(
    UNSYNCED_COUNTED_TABLES.map(async (table) =>
      names.has(table) ? ([table, await db.tableOf(table).where('synced').equals(0).count()] as const) : ([table, 0] as const),
    ),
  );
  const byTable: Record<string, number> = {};
  for (const [table, n] of counts) if (n > 0) byTable[table] = n;
  const queued = names.has('syncQueue') ? await db.syncQueue.count() : 0;
  if (queued > 0) byTable.syncQueue = queued;
  return { total: Object.values(byTable).reduce((a, b) => a + b, 0), byTable };
}

export const STUCK_RESET_KEY = 'kestrova_last_stuck_reset';
const STUCK_RESET_INTERVAL_MS = 5 * 60 * 1000;
const STUCK_TABLES = [
  'invoices', 'products', 'customers', 'expenses', 'quotations', 'stores', 'suppliers', 'purchases',
  'supplier_payouts', 'loan_items', 'loan_payments',
];

/** Gives rows that failed one to four uploads another chance, at most every 5 minutes. */
export async function resetStuckRecords(
  db: KestrovaDB = localDb,
  storage: Storage | null = safeLocalStorage(),
  now = Date.now(),
): Promise<void> {
  const last = Number(storage?.getItem(STUCK_RESET_KEY) ?? 0);
  if (last && now - last < STUCK_RESET_INTERVAL_MS) return;
  try {
    storage?.setItem(STUCK_RESET_KEY, String(now));
  } catch {
    // the release still runs
  }
  for (const table of STUCK_TABLES) {
    try {
      const stuck = db.tableOf(table).where('synced').equals(0).filter((r) => {
        const n = Number(r.syncRetryCount ?? 0);
        return n >= 1 && n < 5;
      });
      const n = await stuck.count();
      if (n === 0) continue;
      console.log(`[SyncService] Resetting ${n} stuck ${table} for re-sync`);
      await stuck.modify({ syncRetryCount: 0 });
    } catch {
      // the next table is tried
    }
  }
}

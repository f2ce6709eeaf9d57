// The commission port of the bill screens: the engine over the local database and the cloud.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { safeLocalStorage } from '../core/env/browserEnv';
import { withTimeout } from '../core/utils';
import { calculateAndRecord, reverseForRefund, type CommissionPorts } from './commissionEngine';
import { defaultStaffWritePorts } from './staffPorts';
import { writeStaffRow, type StaffWritePorts } from './staffWrites';

type Row = Record<string, any>;

const RULES_PULL_KEY = 'lastPullSync_commission_rules';

/** Brings the store's rules up to date when the cloud says something changed; silent on failure. */
export async function refreshCommissionRules(ports: StaffWritePorts, storeId: string, storage: Storage | null = safeLocalStorage()): Promise<void> {
  if (!ports.online() || !storeId) return;
  const started = new Date().toISOString();
  try {
    const client = ports.client();
    const since = storage?.getItem(RULES_PULL_KEY) ?? null;
    const total: any = await withTimeout(Promise.resolve(client.from('commission_rules').select('id', { count: 'exact', head: true }).eq('store_id', storeId)), 3500, 'Commission rules');
    if (total.error) throw total.error;
    let changed = 1;
    if (since) {
      const c: any = await withTimeout(Promise.resolve(client.from('commission_rules').select('id', { count: 'exact', head: true }).eq('store_id', storeId).gte('updated_at', since)), 3500, 'Commission rules');
      if (c.error) throw c.error;
      changed = c.count ?? 0;
    }
    const table = ports.db.tableOf('commission_rules');
    const local = (await table.toArray()).filter((r) => String(r.store_id ?? r.storeId) === storeId);
    if ((total.count ?? 0) === local.filter((r) => r.synced !== 0).length && changed === 0) return;
    const all: any = await withTimeout(Promise.resolve(client.from('commission_rules').select('*').eq('store_id', storeId)), 3500, 'Commission rules');
    if (all.error) throw all.error;
    const ids = new Set<string>();
    for (const row of all.data ?? []) {
      ids.add(String(row.id));
      const mine = local.find((r) => String(r.id) === String(row.id));
      if (mine && mine.synced === 0) continue;
      await table.put({ ...(mine ?? {}), ...row, storeId: row.store_id, staffId: row.staff_id, synced: 1 });
    }
    const gone = local.filter((r) => r.synced !== 0 && !ids.has(String(r.id))).map((r) => r.id);
    if (gone.length) await table.bulkDelete(gone);
    storage?.setItem(RULES_PULL_KEY, started);
  } catch (error) {
    console.warn('[Commission] Rule refresh skipped:', error);
  }
}

export function createCommissionPorts(w: StaffWritePorts = defaultStaffWritePorts(), settings: () => Row | null = () => null): CommissionPorts {
  const db = w.db;
  return {
    rules: async (storeId) => {
      await refreshCommissionRules(w, storeId);
      return db.tableOf('commission_rules').toArray();
    },
    products: async (ids) => {
      const rows = await db.tableOf('products').bulkGet(ids);
      return new Map(rows.filter(Boolean).map((p) => [String(p!.id), p!]));
    },
    invoicesSince: async (storeId, from) => (await db.tableOf('invoices').where('date').aboveOrEqual(from).toArray())
      .filter((i) => String(i.store_id ?? i.storeId) === storeId),
    invoice: async (id) => (await db.tableOf('invoices').get(id)) ?? null,
    commissions: () => db.tableOf('staff_commissions').toArray(),
    payouts: () => db.tableOf('staff_payouts').toArray(),
    saveCommission: async (rec, isNew) => {
      await writeStaffRow(w, 'staff_commissions', rec, isNew ? 'INSERT' : 'UPDATE', { retrySession: true });
    },
    activeStoreId: () => safeLocalStorage()?.getItem('activeStoreId') ?? null,
    settings,
  };
}

export const CommissionService = {
  calculateAndRecord: (invoice: Row, user: Row, ports: CommissionPorts = createCommissionPorts()) => calculateAndRecord(ports, invoice, user),
  reverseForRefund: (invoice: Row, options: { returnItems?: Row[] } = {}, ports: CommissionPorts = createCommissionPorts()) => reverseForRefund(ports, invoice, options),
};

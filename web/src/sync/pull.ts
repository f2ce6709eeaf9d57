// The pull: the cloud's rows of the active shop into the local database, never over a local change
// that has not been uploaded. Each table by the delta protocol where the back end has it, else by a
// cursor on the server's clock.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import type { KestrovaDB, LocalRow } from './localDb';
import { hydrateInvoiceSupabaseRowForPull, keepLocalVoucherFields, mapFromSupabase } from './mapping';
import { TOMBSTONED_TABLES, isDeletionTombstoned, isTombstoneChecked, markLocallyDeleted } from './tombstones';
import {
  type CheckpointStorage, type DeltaResult, type Manifest, FETCH_GROUP, createSingleFlight, fetchSyncManifest, syncTableDelta,
} from './deltaSync';
import { isSessionError } from './syncRules';
import { mergeCampaignLists } from './campaignLists';

export const SYNC_TABLES: readonly string[] = [
  'products', 'invoices', 'customers', 'expenses', 'stores', 'suppliers', 'purchases', 'tds_challans',
  'damaged_products', 'exchange_transactions', 'warehouses', 'commission_rules', 'staff_commissions',
  'staff_payouts', 'product_stock', 'quotations', 'audit_logs', 'vouchers', 'product_batches', 'product_serials',
  'label_templates', 'ledger_entries', 'held_orders', 'price_lists', 'product_prices', 'product_variations',
  'supplier_payouts', 'staff_notices', 'owner_list_categories', 'loan_items', 'loan_payments', 'owner_notes',
  'staff_members', 'staff_attendance', 'staff_advances', 'stock_adjustments', 'customer_loyalty_points', 'profiles',
];

export const PULL_WAVES: readonly (readonly string[])[] = [
  ['products', 'invoices', 'customers', 'expenses'],
  ['stores', 'suppliers', 'purchases', 'tds_challans', 'damaged_products', 'exchange_transactions', 'warehouses',
    'commission_rules', 'staff_commissions', 'staff_payouts', 'product_stock', 'stock_adjustments',
    'customer_loyalty_points'],
  ['quotations', 'audit_logs', 'vouchers', 'product_batches', 'product_serials', 'label_templates', 'ledger_entries',
    'held_orders', 'price_lists', 'product_prices', 'product_variations', 'supplier_payouts', 'staff_notices',
    'owner_list_categories', 'loan_items', 'loan_payments', 'owner_notes', 'staff_members', 'staff_attendance',
    'staff_advances'],
];

const OVERLAY_TABLES = new Set(['invoices', 'products', 'customers', 'suppliers', 'purchases', 'expenses', 'owner_notes']);
const INVOICE_WINDOW_MS = 60 * 24 * 60 * 60 * 1000;
/** A cursor steps back this far, so a row whose write committed late is still read. */
export const CURSOR_OVERLAP_MS = 2 * 60 * 1000;

export interface PullDeps {
  db: KestrovaDB;
  client: () => any;
  storage: Storage | null;
  versions: CheckpointStorage;
  canSync: () => boolean;
  isConfirmed: (storeId: string) => boolean;
  principal: () => string | null;
  refreshSession?: (source: string) => Promise<boolean>;
  reportSyncResult?: (scope: string, ok: boolean) => void;
  emit?: (name: string, detail?: unknown) => void;
  /** Stores pulled store rows (the settings document's own rules); answers the rows it stored. */
  applyStoreRows?: (rows: LocalRow[]) => Promise<LocalRow[]>;
  /** Whether a pull of the store row is worth doing. */
  storeRowStale?: (storeId: string) => Promise<boolean>;
  challanDeltaEnabled?: boolean;
  /** The page's single flight per table, shared with the staff pull. */
  runExclusive?: ReturnType<typeof createSingleFlight>;
  generations?: Map<string, number>;
}

const localTableOf = (table: string) => (table === 'profiles' ? 'users' : table);
const rowStore = (r: LocalRow) => r.storeId ?? r.store_id ?? null;

function scopeQuery(table: string, storeId: string, principal: string | null) {
  return (q: any) => {
    if (table === 'stores') return q.eq('id', storeId);
    if (table === 'audit_logs') return q.or(`store_id.eq.${storeId},store_id.is.null`);
    if (table === 'personal_expenses' && principal) return q.eq('store_id', storeId).eq('user_id', principal.split(':')[0]);
    return q.eq('store_id', storeId);
  };
}

export function createPuller(deps: PullDeps) {
  const { db } = deps;
  const runExclusive = deps.runExclusive ?? createSingleFlight();
  const generations = deps.generations ?? new Map<string, number>();
  const emit = deps.emit ?? ((name: string, detail?: unknown) => {
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(name, { detail }));
  });
  let pulling = false;

  async function serverNow(): Promise<number> {
    try {
      const { data, error } = await deps.client().rpc('kestrova_sync_now');
      const t = Date.parse(String(data));
      if (!error && Number.isFinite(t)) return t;
    } catch {
      // an older back end: the device clock, with the overlap
    }
    return Date.now();
  }

  /** Prepares pulled rows and stores them, skipping rows changed here; answers the ids written. */
  async function storePulled(table: string, cloudRows: any[], options: { ping?: boolean } = {}): Promise<{ written: string[]; dirty: number }> {
    const localName = localTableOf(table);
    const t = db.tableOf(localName);
    const prepared: LocalRow[] = [];
    for (const raw of cloudRows) {
      const row0 = table === 'invoices' ? await hydrateInvoiceSupabaseRowForPull(raw) : raw;
      const mapped = mapFromSupabase(table, row0);
      if (!mapped || mapped.id === undefined || mapped.id === null) continue;
      if (isTombstoneChecked(table) && isDeletionTombstoned(table, mapped.id, deps.storage)) continue;
      prepared.push(mapped);
    }
    if (table === 'stores' && deps.applyStoreRows) {
      const stored = await deps.applyStoreRows(prepared);
      return { written: stored.map((r) => String(r.id)), dirty: prepared.length - stored.length };
    }
    const written: string[] = [];
    let dirty = 0;
    // the unsynced check and the write share one transaction, so a save in between is never lost
    await db.transaction('rw', t, async () => {
      const locals = await t.bulkGet(prepared.map((r) => r.id));
      const out: LocalRow[] = [];
      for (let i = 0; i < prepared.length; i++) {
        const pulled = prepared[i];
        const local = locals[i];
        if (local && Number(local.synced) === 0) {
          dirty++;
          continue;
        }
        let row: LocalRow = local && (OVERLAY_TABLES.has(table) || options.ping) ? { ...local, ...pulled } : { ...pulled };
        if (table === 'products' || table === 'product_stock') {
          const q = Number(pulled.qty);
          row.stockBaselineQty = Number.isFinite(q) ? q : 0;
          row.stockPendingOp = null;
        }
        if (table === 'vouchers') row = keepLocalVoucherFields(row, local);
        if (options.ping && table === 'invoices' && !pulled.paymentSplit && local?.paymentSplit) row.paymentSplit = local.paymentSplit;
        row.synced = 1;
        out.push(row);
        written.push(String(row.id));
      }
      if (table === 'product_stock') {
        // one local row per company and product: the cloud's id wins over ids made on this device
        for (const row of out) {
          const pair = await t.where('[companyId+productId]').equals([row.companyId || 'default', row.productId]).toArray();
          for (const other of pair) if (other.id !== row.id && Number(other.synced) !== 0) await t.delete(other.id);
        }
      }
      await t.bulkPut(out);
    });
    return { written, dirty };
  }

  /** Rows the cloud no longer has leave the device, unless changed here; only this store's rows. */
  async function removeMissing(table: string, storeId: string, present: Set<string>, invoiceSince: string | null) {
    if (table === 'audit_logs' || table === 'stores' || table === 'profiles') return 0;
    const t = db.tableOf(localTableOf(table));
    const since = invoiceSince ? Date.parse(invoiceSince) : null;
    let gone = (await t.toArray()).filter((r) => {
      if (Number(r.synced) === 0 || rowStore(r) !== storeId || present.has(String(r.id))) return false;
      if (table === 'invoices' && since !== null) {
        const created = Date.parse(String(r.created_at ?? r.createdAt ?? ''));
        return Number.isFinite(created) && created >= since;
      }
      if (table === 'product_stock' && r.productDetails?.archived) return false;
      return true;
    });
    if (gone.length === 0) return 0;
    // the list may be older than a push that ran meanwhile: only rows the cloud still lacks now go
    const still = new Set<string>();
    for (let i = 0; i < gone.length; i += FETCH_GROUP) {
      const ids = gone.slice(i, i + FETCH_GROUP).map((r) => r.id);
      const { data, error } = await scopeQuery(table, storeId, deps.principal())(deps.client().from(table).select('id').in('id', ids));
      if (error) throw Object.assign(new Error(error.message ?? 'Removal check failed'), { code: error.code });
      for (const r of data ?? []) still.add(String(r.id));
    }
    gone = gone.filter((r) => !still.has(String(r.id)));
    if (gone.length === 0) return 0;
    await db.transaction('rw', t, async () => {
      for (const r of gone) {
        const current = await t.get(r.id);
        if (current && Number(current.synced) !== 0) await t.delete(r.id);
      }
    });
    if (TOMBSTONED_TABLES.includes(table)) for (const r of gone) markLocallyDeleted(table, r.id, undefined, deps.storage);
    console.log(`[Sync] Removed ${gone.length} deleted ${table} records from local DB`);
    return gone.length;
  }

  /** Rows changed since the cursor: updated (server-stamped) or newly arrived (created_at, also the server's). */
  async function cursorQuery(table: string, storeId: string, cursor: string | null, invoiceSince: string | null, limit?: number) {
    if (!cursor || table === 'stores') return cursorPages(table, storeId, null, null, invoiceSince, limit);
    const byId = new Map<string, any>();
    for (const column of ['updated_at', 'created_at']) {
      for (const r of await cursorPages(table, storeId, column, cursor, invoiceSince, limit)) byId.set(String(r.id), r);
    }
    return [...byId.values()];
  }

  async function cursorPages(table: string, storeId: string, column: string | null, cursor: string | null, invoiceSince: string | null, limit?: number) {
    const client = deps.client();
    const page = 1000;
    const rows: any[] = [];
    for (let from = 0; ; from += page) {
      let q = scopeQuery(table, storeId, deps.principal())(client.from(table).select('*'));
      if (column && cursor) q = q.gte(column, cursor);
      if (table === 'invoices' && invoiceSince) q = q.gte('created_at', invoiceSince);
      const size = limit ? Math.min(page, limit - rows.length) : page;
      q = q.order('id', { ascending: true }).range(from, from + size - 1);
      let { data, error } = await q;
      if (error && isSessionError(error) && deps.refreshSession) {
        console.log(`[useSync] ${table}: auth/session error, refreshing once and retrying pull…`);
        if (await deps.refreshSession(`pull-retry-${table}`)) ({ data, error } = await q);
      }
      if (error) throw Object.assign(new Error(error.message ?? 'Pull failed'), { code: error.code });
      rows.push(...(data ?? []));
      if (!data || data.length < size || (limit && rows.length >= limit)) break;
    }
    return rows;
  }

  /** One table, by delta or by cursor. */
  async function pullTable(storeId: string, table: string, options: {
    full?: boolean; manifest?: Manifest | null; invoiceSince?: string | null; ping?: boolean; stamp?: number;
  } = {}): Promise<boolean> {
    const full = !!options.full;
    const since = table === 'invoices' ? options.invoiceSince ?? null : null;
    const key = options.ping ? 'lastPingSync_' : 'lastPullSync_';
    try {
      let delta: DeltaResult | null = null;
      if (options.manifest) {
        delta = await syncTableDelta({
          client: deps.client(), storage: deps.versions, storeId, table, manifest: options.manifest, invoiceSince: since,
          principal: deps.principal() ?? 'session', repair: full && !options.ping, generations,
          scope: scopeQuery(table, storeId, deps.principal()),
          localIds: async () => new Set((await db.tableOf(localTableOf(table)).toCollection().primaryKeys()).map(String)),
        });
      } else if (options.manifest === undefined && table === 'tds_challans') return true;
      if (table === 'stores' && !delta && !full && deps.storeRowStale && !(await deps.storeRowStale(storeId))) return true;

      const stamp = options.stamp ?? (await serverNow());
      let rows: any[];
      if (delta) rows = delta.data;
      else {
        const cursor = full ? null : deps.storage?.getItem(key + table) ?? (options.ping ? null : deps.storage?.getItem('lastSyncTime') ?? null);
        const limit = options.ping ? (table === 'invoices' ? 100 : table === 'products' || table === 'customers' ? undefined : 500) : undefined;
        rows = await cursorQuery(table, storeId, cursor, since, limit);
      }
      if (delta && !delta.unchanged) await removeMissing(table, storeId, new Set(delta.presentIds), since);
      else if (full && table !== 'ledger_entries') await removeMissing(table, storeId, new Set(rows.map((r) => String(r.id))), since);

      const { written, dirty } = await storePulled(table, rows, { ping: options.ping });
      if (written.length) console.log(`Synced ${written.length} ${table} to local DB (Ignored ${dirty} dirty)`);
      if (delta) await delta.acknowledge(written);
      deps.storage?.setItem(key + table, new Date(stamp - CURSOR_OVERLAP_MS).toISOString());
      if (table === 'stores' && written.length) await afterStoreRows(storeId);
      if (options.ping && written.length) emit('remote-change', { table: localTableOf(table), eventType: 'PING_SYNC', record: null });
      deps.reportSyncResult?.(`scope:${table}`, true);
      return true;
    } catch (error) {
      console.warn(`Pull Sync ${table} Error:`, (error as Error)?.message ?? error);
      deps.reportSyncResult?.(`scope:${table}`, false);
      return false;
    }
  }

  async function afterStoreRows(storeId: string) {
    const store = await db.stores.get(storeId);
    const settings = store?.settings;
    if (!settings || typeof settings !== 'object' || Object.keys(settings).length === 0) return;
    const putParam = async (key: string, value: unknown) => {
      try {
        const existing = await db.params.where('key').equals(key).first();
        await db.params.put({ ...(existing ?? {}), key, value, synced: 1 });
      } catch (error) {
        console.warn('[useSync] params update failed:', error);
      }
    };
    await putParam('seller', settings);
    if (Array.isArray(settings.whatsapp_campaigns)) {
      const local = (await db.params.where('key').equals('whatsapp_campaigns').first().catch(() => undefined))?.value;
      await putParam('whatsapp_campaigns', mergeCampaignLists(settings.whatsapp_campaigns, local));
    }
    if (Array.isArray(settings.favorite_customer_ids)) await putParam('favorite_customer_ids', settings.favorite_customer_ids);
    for (const key of ['global_wa_cooldown', 'global_wa_customer_history']) if (key in settings) await putParam(key, settings[key]);
    emit('settings-changed', { settings });
  }

  async function pullChanges(storeId: string | null, full = false, options: { scopes?: string[]; includeFullInvoiceHistory?: boolean } = {}) {
    if (!deps.canSync()) {
      console.log('[useSync] Offline - skipping pull');
      return { success: false, skipped: true };
    }
    if (!storeId || !deps.isConfirmed(storeId)) {
      console.log('[useSync] Pull skipped: local data not confirmed for this shop yet');
      return { success: false, skipped: true };
    }
    const fullHistory = options.includeFullInvoiceHistory ?? full;
    return runExclusive(storeId, JSON.stringify([full, options]), async () => {
      if (pulling) return { success: false, skipped: true };
      pulling = true;
      emit('kestrova-sync-status', { isSyncing: true });
      try {
        console.log(`useSync: Starting Pull Sync...${full ? ' (FULL PULL)' : ''}`);
        const invoiceSince = fullHistory ? null : new Date(Date.now() - INVOICE_WINDOW_MS).toISOString();
        const tables = options.scopes ?? SYNC_TABLES;
        let manifest: Manifest | null = null;
        try {
          manifest = await fetchSyncManifest(deps.client(), storeId, tables, invoiceSince, { challanDeltaEnabled: deps.challanDeltaEnabled });
        } catch (error) {
          console.warn('[Sync] Manifest failed; tables use the cursor pull this time:', (error as Error)?.message);
        }
        if (manifest === null) console.log('[Sync] Lightweight endpoints are not installed; existing cursor sync remains active.');
        let ok = true;
        const stamp = await serverNow();
        const run = (table: string) => runExclusive(`scope:${storeId}:${table}`, table === 'invoices' && invoiceSince ? 'recent' : 'all',
          () => pullTable(storeId, table, { full, manifest, invoiceSince, stamp }));
        for (const wave of [...PULL_WAVES, ['profiles']]) {
          const chosen = wave.filter((t) => tables.includes(t));
          if (chosen.includes('tds_challans') && !manifest?.tds_challans?.revision) chosen.splice(chosen.indexOf('tds_challans'), 1);
          const results = await Promise.all(chosen.map(run));
          if (results.some((r) => !r)) ok = false;
        }
        if (ok && !options.scopes) {
          deps.storage?.setItem('lastSyncTime', new Date().toISOString());
          if (!deps.storage?.getItem('kestrova_bootstrap_complete')) {
            deps.storage?.setItem('kestrova_bootstrap_complete', new Date().toISOString().slice(0, 10));
          }
        } else if (!ok) console.log('[useSync] Not advancing legacy lastSyncTime because one or more pulls failed.');
        deps.reportSyncResult?.('pull', ok);
        return { success: ok };
      } catch (error) {
        console.error('Pull Sync failed:', error);
        return { success: false };
      } finally {
        pulling = false;
        emit('kestrova-sync-status', { isSyncing: false });
      }
    });
  }

  /**
   * A realtime ping for one table. Its deleted ids are only a hint: each is checked with the back
   * end, and a row changed here is never removed because of a ping.
   */
  async function pingPull(storeId: string, table: string, deletedIds: string[] = []): Promise<boolean> {
    const localName = localTableOf(table);
    if (deletedIds.length) {
      try {
        const { data, error } = await deps.client().from(table).select('id').in('id', deletedIds);
        if (error) throw error;
        const still = new Set((data ?? []).map((r: any) => String(r.id)));
        const t = db.tableOf(localName);
        const gone: string[] = [];
        await db.transaction('rw', t, async () => {
          for (const id of deletedIds) {
            if (still.has(id)) continue;
            const local = await t.get(id);
            if (local && Number(local.synced) === 0) continue;
            if (local) await t.delete(id);
            gone.push(id);
          }
        });
        if (TOMBSTONED_TABLES.includes(table)) for (const id of gone) markLocallyDeleted(table, id, undefined, deps.storage);
        if (gone.length) emit('remote-change', { table: localName, eventType: 'PING_SYNC', record: null });
      } catch (error) {
        console.warn(`[Realtime] Deletion check failed for ${table}:`, error);
      }
    }
    if (!deps.principal() || table === 'audit_logs') return true;
    const since = table === 'invoices' ? new Date(Date.now() - INVOICE_WINDOW_MS).toISOString() : null;
    return runExclusive(`scope:${storeId}:${table}`, table === 'invoices' ? 'recent' : 'all', async () => {
      let manifest: Manifest | null;
      try {
        manifest = await fetchSyncManifest(deps.client(), storeId, [table], since);
      } catch (error) {
        console.warn(`[Realtime] Delta fetch failed for ${table}:`, (error as Error)?.message);
        return false;
      }
      const ok = await pullTable(storeId, table, { manifest, invoiceSince: since, ping: true });
      if (ok) console.log(`[Realtime] ✅ ${table} synced via ping`);
      return ok;
    }, { afterCurrent: true });
  }

  return { pullChanges, pullTable, pingPull, runExclusive, storePulled };
}

export type Puller = ReturnType<typeof createPuller>;

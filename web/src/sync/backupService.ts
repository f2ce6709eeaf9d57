// Backups on the device: the full export and restore, the daily snapshot (last five days), the
// owner's wipe of the shop's cloud tables, and the once-a-day cache reset.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { getTodayIST } from '../core/utils';
import { t } from '../core/i18n';
import './backupTexts';
import { withoutSecrets } from './mapping/rules';
import type { KestrovaDB, LocalRow } from './localDb';
import { clearCacheTables, clearSessionState } from './sessionReset';
import { APP_VERSION } from './backupCrypto';

export const LEGACY_PREFIX = 'billing_app_backup_';
export const CACHE_RESET_KEY = 'kestrova_last_cache_reset';
const SNAPSHOT_TABLES = ['products', 'invoices', 'customers', 'expenses'] as const;
const USER_DROPPED = ['session', 'session_id', 'sessionId', 'lastLoginInfo', 'loginAttempts', 'lockedUntil', 'token', 'accessToken', 'refreshToken', 'access_token', 'refresh_token'];

/** A person's record as a backup keeps it: no PIN, password, session or token. */
export function backupSafeUser(user: LocalRow): LocalRow {
  const out = withoutSecrets({ ...user });
  for (const key of USER_DROPPED) delete out[key];
  return out;
}
const safeRows = (rows: LocalRow[]) => rows.map((r) => withoutSecrets({ ...r }));

function readJson(storage: Storage | null, key: string, fallback: unknown) {
  try {
    const v = storage?.getItem(key);
    return v ? JSON.parse(v) : fallback;
  } catch {
    return fallback;
  }
}

async function gzip(text: string): Promise<Uint8Array | null> {
  if (typeof CompressionStream === 'undefined') return null;
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}
async function gunzip(bytes: Uint8Array): Promise<string> {
  if (typeof DecompressionStream === 'undefined') throw new Error('Cannot read compressed backup: browser lacks DecompressionStream.');
  const stream = new Blob([bytes as BlobPart]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(stream).text();
}

export interface BackupDeps {
  db: KestrovaDB;
  storage: Storage | null;
  session?: Storage | null;
  client?: () => any;
  storeId?: () => string | null;
  /** Pull cursors and delta checkpoints, dropped after a snapshot restore. */
  resetPullState?: () => Promise<void>;
  companyTemplates?: () => unknown[];
  templateSettings?: () => Record<string, unknown>;
  stageCompanyTemplates?: (list: unknown[]) => Promise<void> | void;
  userAgent?: string;
}

export type BackupTemplatePort = Pick<BackupDeps, 'companyTemplates' | 'templateSettings' | 'stageCompanyTemplates'>;

export function createBackupService(inputDeps: BackupDeps) {
  // the templates live above this layer: the frame hands their reader and stager in later
  const deps: BackupDeps = { ...inputDeps };
  const { db, storage } = deps;
  let migrated = false;

  async function migrateLegacy() {
    if (migrated || !storage) return;
    try {
      const keys: string[] = [];
      for (let i = 0; i < storage.length; i++) {
        const k = storage.key(i);
        if (k && /^billing_app_backup_\d{4}-\d{2}-\d{2}$/.test(k)) keys.push(k);
      }
      for (const key of keys) {
        const date = key.slice(LEGACY_PREFIX.length);
        if (!(await db.auto_backups.get(date))) {
          const text = storage.getItem(key) ?? '';
          const packed = await gzip(text);
          await db.auto_backups.put(packed ? { date, savedAt: Date.now(), format: 'gzip', data: packed } : { date, savedAt: Date.now(), format: 'json', data: text });
        }
        storage.removeItem(key);
      }
      migrated = true;
    } catch (error) {
      console.warn('[BackupService] Legacy localStorage backup migration:', error);
    }
  }

  async function createSnapshot() {
    const [products, invoices, customers, expenses] = await Promise.all(SNAPSHOT_TABLES.map((t) => db.tableOf(t).toArray()));
    return {
      products: safeRows(products), invoices: safeRows(invoices), customers: safeRows(customers), expenses: safeRows(expenses),
      seller: readJson(storage, 'seller', {}),
      settings: deps.templateSettings?.() ?? {},
      companyTemplates: deps.companyTemplates?.() ?? [],
      users: (readJson(storage, 'users', []) as LocalRow[]).map(backupSafeUser),
      auditLogs: readJson(storage, 'auditLogs', []),
      templates: readJson(storage, 'templates', []),
      backupDate: new Date().toISOString(),
      version: '1.0.0',
      metadata: { app: 'Kestrova', platform: deps.userAgent ?? (typeof navigator !== 'undefined' ? navigator.userAgent : 'node') },
    };
  }

  async function pruneBackups(keep = 5) {
    const rows = await db.auto_backups.orderBy('date').reverse().toArray();
    for (const r of rows.slice(keep)) {
      await db.auto_backups.delete(r.date);
      console.log(`Pruned old backup: ${r.date}`);
    }
  }

  return {
    createSnapshot,
    pruneBackups,

    provideTemplates(port: BackupTemplatePort) {
      Object.assign(deps, port);
    },

    /** The full backup file's content (before any encryption). */
    async buildFullExport(extra: { seller?: unknown; invoiceDetails?: unknown; templateSettings?: unknown; users?: LocalRow[]; exportedBy?: string; exportedByRole?: string }) {
      const [products, invoices, expenses, savedCustomers, auditLogs] = await Promise.all(
        ['products', 'invoices', 'expenses', 'customers', 'audit_logs'].map((t) => db.tableOf(t).toArray()));
      const users = (extra.users ?? []).map(backupSafeUser);
      const now = new Date().toISOString();
      return {
        version: APP_VERSION, timestamp: now, seller: extra.seller ?? {},
        products: safeRows(products), invoices: safeRows(invoices), expenses: safeRows(expenses), savedCustomers: safeRows(savedCustomers),
        invoiceDetails: extra.invoiceDetails ?? {}, templateSettings: extra.templateSettings ?? {},
        companyTemplates: deps.companyTemplates?.() ?? [], users, auditLogs,
        metadata: {
          app: 'Kestrova', exportedBy: extra.exportedBy || 'Unknown', exportedByRole: extra.exportedByRole || 'Unknown', exportTimestamp: now,
          recordCounts: { products: products.length, invoices: invoices.length, expenses: expenses.length, customers: savedCustomers.length, users: users.length, auditLogs: auditLogs.length },
        },
      };
    },

    /**
     * Writes a backup's rows back as changes to push (the cloud receives them again); the owner's
     * earlier deletions of those rows are forgotten first so the back end takes them.
     */
    async restoreRows(backup: Record<string, any>) {
      if (!Array.isArray(backup.products) || !Array.isArray(backup.invoices) || !Array.isArray(backup.expenses) || !Array.isArray(backup.savedCustomers)) {
        throw new Error(t('backupFile.badData'));
      }
      const sets: [string, LocalRow[]][] = [['products', backup.products], ['invoices', backup.invoices], ['expenses', backup.expenses], ['customers', backup.savedCustomers]];
      const store = deps.storeId?.();
      if (store && deps.client) {
        for (const [table, rows] of sets) {
          const ids = rows.map((r) => r?.id).filter(Boolean).map(String);
          if (ids.length) await deps.client().rpc('kestrova_forget_deletions', { p_store_id: store, p_table: table, p_ids: ids });
        }
      }
      const now = new Date().toISOString();
      const counts: Record<string, number> = {};
      await db.transaction('rw', [db.products, db.invoices, db.expenses, db.customers, db.syncQueue], async () => {
        for (const [table, rows] of sets) {
          const kept = rows.filter((r) => r && r.id !== undefined && r.id !== null && r.id !== '').map((r) => ({ ...withoutSecrets({ ...r }), synced: 0, updated_at: now }));
          await db.tableOf(table).bulkPut(kept);
          await db.syncQueue.bulkAdd(kept.map((r) => ({ table, action: 'UPDATE', payload: r, timestamp: Date.now() })));
          counts[table] = kept.length;
        }
      });
      return counts;
    },

    async autoBackup() {
      try {
        await migrateLegacy();
        const today = new Date().toISOString().slice(0, 10);
        if (await db.auto_backups.get(today)) {
          console.log('Backup for today already exists.');
          return;
        }
        const text = JSON.stringify(await createSnapshot());
        let row: LocalRow;
        try {
          const packed = await gzip(text);
          row = packed ? { date: today, savedAt: Date.now(), format: 'gzip', data: packed } : { date: today, savedAt: Date.now(), format: 'json', data: text };
        } catch (error) {
          console.warn('[BackupService] gzip failed, storing uncompressed in IndexedDB:', error);
          row = { date: today, savedAt: Date.now(), format: 'json', data: text };
        }
        try {
          await db.auto_backups.put(row);
        } catch {
          console.warn('IndexedDB auto-backup save failed, pruning older snapshots…');
          await pruneBackups(2);
          try {
            await db.auto_backups.put(row);
          } catch {
            console.error('Critical: Cannot save backup even after pruning.');
            return;
          }
        }
        await pruneBackups(5);
        storage?.setItem('lastBackupTime', new Date().toISOString());
      } catch (error) {
        console.error('Auto-Backup Failed:', error);
      }
    },

    async getAutoBackups() {
      await migrateLegacy();
      const rows = await db.auto_backups.orderBy('date').reverse().toArray();
      return rows.map((r) => {
        const bytes = r.format === 'gzip' ? (r.data?.byteLength ?? r.data?.length ?? 0) : String(r.data ?? '').length * 2;
        const kb = bytes / 1024;
        const size = !bytes ? '0 KB' : kb > 1024 ? `${(kb / 1024).toFixed(2)} MB` : `${kb.toFixed(2)} KB`;
        return { key: LEGACY_PREFIX + r.date, date: r.date, size };
      });
    },

    async restoreAutoBackup(key: string) {
      try {
        const date = key.startsWith(LEGACY_PREFIX) ? key.slice(LEGACY_PREFIX.length) : key;
        const row = await db.auto_backups.get(date);
        if (!row) throw new Error('Backup not found!');
        let text: string;
        if (row.format === 'gzip') text = await gunzip(row.data instanceof Uint8Array ? row.data : new Uint8Array(row.data));
        else if (row.format === 'json') text = String(row.data);
        else throw new Error('Unknown auto-backup record format');
        const snap = JSON.parse(text);
        const keep = await db.auto_backups.toArray();
        await db.delete();
        await db.open();
        await db.auto_backups.bulkPut(keep);
        await db.transaction('rw', [db.products, db.invoices, db.customers, db.expenses], async () => {
          for (const t of SNAPSHOT_TABLES) if (Array.isArray(snap[t])) await db.tableOf(t).bulkPut(snap[t]);
        });
        storage?.setItem('seller', JSON.stringify(snap.seller ?? {}));
        storage?.setItem('users', JSON.stringify(snap.users ?? []));
        // the local tables went back in time: the next pull must read everything again
        if (storage) {
          const keys = Array.from({ length: storage.length }, (_, i) => storage.key(i) ?? '');
          for (const k of keys) if (k.startsWith('lastPullSync_') || k.startsWith('lastPingSync_') || k === 'lastSyncTime') storage.removeItem(k);
        }
        await deps.resetPullState?.();
        const templates = Array.isArray(snap.companyTemplates) && snap.companyTemplates.length
          ? snap.companyTemplates : snap.settings && Object.keys(snap.settings).length ? [{ templates: snap.settings }] : [];
        if (templates.length) await deps.stageCompanyTemplates?.(templates);
        return true;
      } catch (error) {
        console.error('Auto-Restore Failed:', error);
        throw error;
      }
    },

    /** The owner's wipe of products, invoices, customers and expenses of the active store only. */
    async wipeServerData() {
      const store = deps.storeId?.();
      if (!store || !deps.client) throw new Error('Partial failure during wipe');
      const { error } = await deps.client().rpc('kestrova_wipe_store_data', { p_store_id: store, p_tables: ['products', 'invoices', 'customers', 'expenses'] });
      if (error) throw new Error('Partial failure during wipe');
      return true;
    },

    isCacheResetDue(): boolean {
      return storage?.getItem(CACHE_RESET_KEY) !== getTodayIST();
    },

    /** Clears caches and the session; the queue, tombstones and unsynced rows stay. */
    async resetAppCache(navigate?: (url: string) => void) {
      clearSessionState(storage, deps.session ?? null);
      storage?.setItem(CACHE_RESET_KEY, getTodayIST());
      await clearCacheTables(db);
      try {
        await deps.client?.().auth.signOut({ scope: 'local' });
      } catch (error) {
        console.warn('[CacheReset] Sign-out failed:', error);
      }
      if (navigate) navigate(`?cache_bust=${Date.now()}`);
      else if (typeof window !== 'undefined') {
        try {
          window.location.href = `${window.location.origin}${window.location.pathname}?cache_bust=${Date.now()}`;
        } catch {
          window.location.reload();
        }
      }
    },
  };
}

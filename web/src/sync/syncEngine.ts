// The page's sync objects, wired to the page's back-end client, local database and storage.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { supabase, cloudRecovery, refreshSupabaseSessionExclusive } from '../backend/supabaseClient';
import { safeLocalStorage } from '../core/env/browserEnv';
import { emitWindowEvent } from '../core/events';
import { flushPendingLanguageSync } from '../core/i18n';
import { applyServerStoreSettings, isSettingsRevisionStale, saveStoreSettingsWithRevision } from './storeSettings';
import { type DeltaResult, type Manifest, createSingleFlight, createSyncVersionStorage, syncTableDelta as deltaFor } from './deltaSync';
import { createBackupService } from './backupService';
import { getDeviceId, getTabId } from './identity';
import { localDb } from './localDb';
import { networkMonitor } from '../backend/networkMonitor';
import { isLocalDataConfirmed } from './ownerGuard';
import { createPingSender } from './realtimePing';
import { createPuller } from './pull';
import { createManualSync } from './manualSync';
import { syncVersionsDb } from './sisterDbs';
import { createSyncService } from './syncService';

const emit = (name: string, detail?: unknown) => {
  if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(name, { detail }));
};

export const canSync = () => networkMonitor.getBestConnection().canSync && !networkMonitor.isCloudUnreachable();

async function refreshSession(source: string): Promise<boolean> {
  const outcome = await refreshSupabaseSessionExclusive({ force: true, source });
  return 'ok' in outcome && outcome.ok;
}

function currentUser(): Record<string, any> | null {
  try {
    return JSON.parse(safeLocalStorage()?.getItem('currentUser') ?? 'null');
  } catch {
    return null;
  }
}

export const pingSender = createPingSender({ client: () => supabase, deviceId: () => getDeviceId(), tabId: () => getTabId() });
export const sendRealtimePing = pingSender.sendRealtimePing;
export const sendRealtimePings = pingSender.sendRealtimePings;

export const manualSync = createManualSync({ db: localDb, client: () => supabase, canSync });

/** The push, and the manual operations of single screens. */
export const SyncService = Object.assign(createSyncService({
  db: localDb,
  client: () => supabase,
  storage: safeLocalStorage(),
  canSync,
  isConfirmed: (storeId) => isLocalDataConfirmed(storeId),
  refreshSession,
  isStaffSession: () => {
    const role = String(currentUser()?.role ?? '').toLowerCase();
    return role !== '' && role !== 'owner';
  },
  reportSyncResult: (scope, ok) => cloudRecovery.reportSyncResult(scope, ok),
  sendPings: (storeId, items) => pingSender.sendRealtimePings(storeId, items),
  saveStoreRow: (row, cloud) => saveStoreSettingsWithRevision(localDb, supabase, row.id, cloud),
  emit,
  flushPendingLanguage: flushPendingLanguageSync,
}), manualSync);

export const syncVersionStorage = createSyncVersionStorage(syncVersionsDb);
/** One run per table and store at a time, shared by every pull of the page. */
export const runTableSyncExclusive = createSingleFlight();
const deltaGenerations = new Map<string, number>();

export const puller = createPuller({
  db: localDb,
  client: () => supabase,
  storage: safeLocalStorage(),
  versions: syncVersionStorage,
  runExclusive: runTableSyncExclusive,
  generations: deltaGenerations,
  canSync,
  isConfirmed: (storeId) => isLocalDataConfirmed(storeId),
  principal: () => currentUser()?.id ?? null,
  refreshSession,
  reportSyncResult: (scope, ok) => cloudRecovery.reportSyncResult(scope, ok),
  emit,
  applyStoreRows: (rows) => applyServerStoreSettings(localDb, rows),
  storeRowStale: (storeId) => isSettingsRevisionStale(localDb, supabase, storeId),
});

/** The store the sync works for: local storage's active store, else the stored user's. */
export function activeStoreId(): string | null {
  const s = safeLocalStorage();
  const user = currentUser();
  return s?.getItem('activeStoreId') || user?.storeId || user?.store_id || null;
}

export const notifySettingsChanged = (settings: Record<string, unknown>) => emitWindowEvent('settings-changed', { settings });

/** The delta pull of one table for other features (the staff pull): the local ids come from `localTable`. */
export function syncTableDelta(args: {
  storage?: typeof syncVersionStorage; client?: any; storeId: string; table: string; localTable?: string; manifest: Manifest;
  principal?: string | null; repair?: boolean; invoiceSince?: string | null;
  /** the ids the device holds in the scope, when that is narrower than the whole table */
  localIds?: () => Promise<Set<string>>;
  scope?: (query: any) => any;
}): Promise<DeltaResult | null> {
  return deltaFor({
    client: args.client ?? supabase, storage: args.storage ?? syncVersionStorage, storeId: args.storeId, table: args.table,
    manifest: args.manifest, principal: args.principal ?? currentUser()?.id ?? 'session', repair: args.repair,
    invoiceSince: args.invoiceSince, generations: deltaGenerations, scope: args.scope ?? ((q) => q.eq('store_id', args.storeId)),
    localIds: args.localIds ?? (async () => new Set((await localDb.tableOf(args.localTable ?? args.table).toCollection().primaryKeys()).map(String))),
  });
}

export const BackupService = createBackupService({
  db: localDb,
  storage: safeLocalStorage(),
  session: typeof sessionStorage === 'undefined' ? null : sessionStorage,
  client: () => supabase,
  storeId: activeStoreId,
  resetPullState: () => syncVersionsDb.checkpoints.clear(),
});

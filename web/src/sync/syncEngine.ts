// The page's sync objects, wired to the page's back-end client, local database and storage.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { supabase, cloudRecovery } from '../auth/supabaseClient';
import { safeLocalStorage } from '../frame/browserEnv';
import { emitWindowEvent } from '../frame/events';
import { applyServerStoreSettings, isSettingsRevisionStale, saveStoreSettingsWithRevision } from '../stores/storeSettings';
import { createSyncVersionStorage } from './deltaSync';
import { getDeviceId, getTabId } from './identity';
import { localDb } from './localDb';
import { networkMonitor } from './networkMonitor';
import { isLocalDataConfirmed } from './ownerGuard';
import { createPingSender } from './realtimePing';
import { createPuller } from './pull';
import { syncVersionsDb } from './sisterDbs';
import { createSyncService } from './syncService';

const emit = (name: string, detail?: unknown) => {
  if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(name, { detail }));
};

export const canSync = () => networkMonitor.getBestConnection().canSync && !networkMonitor.isCloudUnreachable();

async function refreshSession(source: string): Promise<boolean> {
  try {
    const { data, error } = await supabase.auth.refreshSession();
    if (error) {
      console.warn(`[SyncService] Session refresh (${source}) failed:`, error.message);
      return false;
    }
    return !!data.session;
  } catch (error) {
    console.warn('[SyncService] Session refresh exception:', error);
    return false;
  }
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

export const SyncService = createSyncService({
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
});

export const puller = createPuller({
  db: localDb,
  client: () => supabase,
  storage: safeLocalStorage(),
  versions: createSyncVersionStorage(syncVersionsDb),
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

// What other features use of the local database and the cloud sync.
export { localDb, withDbRetry, type KestrovaDB, type LocalRow } from './localDb';
export { useLiveQuery } from './useLiveQuery';
export { isLocallyDeleted, markLocallyDeleted } from './tombstones';
export { countUnsyncedRows } from './unsynced';
export { SyncQueue } from './syncQueue';
export { saveLocalRecord, deleteLocalRecord, subscribeLocalChanges } from './localWrite';
export { mapToSupabase, mapFromSupabase } from './mapping';
export { fetchSyncManifest, withSyncTimeout } from './deltaSync';
export { createJobSchedule, getSyncPrincipal } from './jobSchedule';
export { createPeriodicSync } from './periodicSync';
export { listSetAside, SET_ASIDE_EVENT, type SetAsideSummary } from './setAside';
export { useSetAside } from './useSetAside';
export { useSync } from './useSync';
export { useRealtimeSync } from './useRealtimeSync';
export {
  SyncService, BackupService, puller, sendRealtimePing, sendRealtimePings, syncTableDelta, syncVersionStorage,
  runTableSyncExclusive, activeStoreId,
} from './syncEngine';

// Hands the sync engine to the main component's service slots, and the revision-checked store
// settings protocol to the store context.
import { isPageVisible } from '../../core/env/browserEnv';
import { isPrintDialogOpen } from '../updater';
import { setStoreSettingsProtocol } from '../../stores/storeSettingsPort';
import { markStoreSettingsPushed, saveStoreSettingsLocal, saveStoreSettingsWithRevision } from '../../sync/storeSettings';
import { setStoreSettingsPing } from '../../stores/updateStore';
import { isLocalDataConfirmed } from '../../sync/ownerGuard';
import { createPeriodicSync } from '../../sync/periodicSync';
import { BackupService, canSync, puller, sendRealtimePing, SyncService } from '../../sync/syncEngine';
import { provideFrameServices } from '../../core/views/frameServices';
import { backupTemplatePort, getCompanyTemplatesStore, syncCompanyTemplatesToCloud } from '../../templates/companyTemplates';
import { RollReceiptPage, setPrinterRegistryScope } from '../../printing';
import { provideRollReceipt } from '../../templates/receipts/rollReceiptSlot';
import { installPrintSources } from './printSources';

export function installSyncServices(): void {
  // The printer list travels with the active company's templates.
  setPrinterRegistryScope(getCompanyTemplatesStore);
  // the page draws roll receipts from the printer's own receipt model
  provideRollReceipt(RollReceiptPage);
  installPrintSources();
  setStoreSettingsProtocol({
    saveStoreSettingsLocal,
    saveStoreSettingsWithRevision: (db, client, storeId, row) => saveStoreSettingsWithRevision(db, client, storeId, row),
    markStoreSettingsPushed: (db, row) => markStoreSettingsPushed(db, row),
    revisionOf: (row) => {
      const rev = Number((row?.settings as { __settingsRev?: unknown } | undefined)?.__settingsRev);
      return Number.isFinite(rev) && rev > 0 ? rev : null;
    },
  });
  setStoreSettingsPing(async (storeId) => {
    await sendRealtimePing(storeId, 'stores');
  });
  const activeStore = () => {
    try {
      return localStorage.getItem('activeStoreId');
    } catch {
      return null;
    }
  };
  BackupService.provideTemplates(backupTemplatePort(activeStore));
  provideFrameServices({
    backup: BackupService,
    sync: {
      init: () => SyncService.init(),
      pullChanges: (full = false, options = {}) => puller.pullChanges(activeStore(), full, options) as Promise<unknown>,
      runSyncCycle: (storeId, options) => SyncService.runSyncCycle(storeId, options),
      isBusy: () => SyncService.state.isSyncing || SyncService.state.isForceSyncing || SyncService.state.isProcessingQueue,
      forceResyncAll: (storeId) => SyncService.forceResyncAll(storeId),
      syncCompanyTemplatesToCloud: (storeId) => syncCompanyTemplatesToCloud(storeId),
      runScheduledJobs: async (storeId, userId) => {
        const periodic = jobsFor(storeId, userId);
        await periodic.check();
      },
    },
  });

  // one gate per store and person, so a job acknowledged once is not run again by a new timer
  const gates = new Map<string, ReturnType<typeof createPeriodicSync>>();
  function jobsFor(storeId: string, userId: string) {
    const key = `${storeId}|${userId}`;
    let periodic = gates.get(key);
    if (!periodic) {
      periodic = createPeriodicSync({
        storeId,
        principal: userId,
        storage: localStorage,
        blocked: () => !canSync() || !isPageVisible() || isPrintDialogOpen() || SyncService.state.isForceSyncing || !isLocalDataConfirmed(storeId),
        runSyncCycle: (id) => SyncService.runSyncCycle(id, { background: true }),
        pullChanges: async (scopes) => {
          const r = (await puller.pullChanges(storeId, false, { scopes })) as { success?: boolean } | undefined;
          return { success: r?.success !== false };
        },
      });
      gates.set(key, periodic);
    }
    return periodic;
  }
}

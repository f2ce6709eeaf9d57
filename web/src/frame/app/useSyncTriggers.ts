// What sets the sync going for a session: a periodic trigger, the first cloud pull of an
// account, the cloud recovery's sync handler and the realtime subscriptions of the active store.
import { useEffect, useState } from 'react';
import { cloudRecovery } from '../../backend/supabaseClient';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { emitWindowEvent } from '../../core/events';
import { frameService } from '../../core/views/frameServices';
import type { SessionUser } from '../../core/views/sessionUser';
import { localDb } from '../../sync/localDb';
import { useRealtimeSync } from '../../sync/useRealtimeSync';
import { retainSyncEngineListener } from '../../sync/syncEngineListener';
import { SyncService } from '../../sync/syncEngine';
import { isPrintDialogOpen } from '../updater';

const SYNC_TRIGGER_MS = 300_000;

/** Every five minutes while online and not printing; armed again with the store and the session user, like the jobs beside it. */
export function usePeriodicSyncTrigger(storeId: string | null, currentUser: SessionUser, isOwner: boolean): void {
  useEffect(() => {
    const trigger = setInterval(() => {
      if (isBrowserOnline() && !isPrintDialogOpen()) emitWindowEvent('sync-trigger');
    }, SYNC_TRIGGER_MS);
    return () => clearInterval(trigger);
  }, [storeId, currentUser, isOwner]);
}

/** Answers the "sync-trigger" every queued local write sends: the queue goes up at once, not at the next scheduled cycle. */
export function useInstantSyncListener(storeId: string | null): void {
  useEffect(() => {
    if (!storeId) return;
    return retainSyncEngineListener({ storeId: () => storeId, triggerSync: (id, instant) => SyncService.triggerSync(id, instant) });
  }, [storeId]);
}

/** Once per account: a device with no bills and no products pulls the whole invoice history. */
export function useFirstCloudPull(currentUser: SessionUser): void {
  const [pulledFor, setPulledFor] = useState<string | null>(null);
  useEffect(() => {
    const sync = frameService('sync');
    const email = String(currentUser.email ?? '');
    if (!sync || !email || email.endsWith('@local.kestrova') || pulledFor === currentUser.id) return;
    if (!isBrowserOnline() || cloudRecovery.getSnapshot().connection === 'unreachable') return;
    void (async () => {
      setPulledFor(currentUser.id);
      try {
        const empty = (await localDb.invoices.count()) === 0 && (await localDb.products.count()) === 0;
        await (empty ? sync.pullChanges(true, { includeFullInvoiceHistory: true }) : sync.pullChanges());
      } catch (error) {
        console.warn('initial pull skipped:', (error as Error)?.message ?? error);
      }
    })();
  }, [currentUser.id, currentUser.email, pulledFor]);
}

/** The active store's recovery sync (push, then pull and the print templates) and its realtime channels. */
export function useStoreSync(storeId: string | null, userId: string): void {
  useEffect(() => {
    const sync = frameService('sync');
    if (!storeId || !sync) return;
    return cloudRecovery.setSyncHandler(storeId, async ({ pushOnly } = {}) => {
      if (sync.isBusy()) return { skipped: true };
      const cycle = await sync.runSyncCycle(storeId, { background: true });
      if (pushOnly) return cycle;
      const pull = (await sync.pullChanges().catch(() => ({ success: false }))) as { success?: boolean; skipped?: boolean } | undefined;
      const templates: { success?: boolean; skipped?: boolean } = (await sync.syncCompanyTemplatesToCloud?.(storeId).catch(() => ({ success: false }))) ?? { success: true };
      return { success: Boolean(cycle.success && pull?.success !== false && templates.success !== false), skipped: Boolean(cycle.skipped || pull?.skipped || templates.skipped) };
    });
  }, [storeId]);

  useRealtimeSync(storeId);
  useEffect(() => {
    const realtime = frameService('realtime');
    if (!storeId || !realtime) return;
    const stops = [realtime.subscribeStore(storeId), realtime.subscribeStaffLive?.(storeId, userId)];
    return () => stops.forEach((s) => s?.());
  }, [storeId, userId]);
}

// The one hook through which views reach the sync: its state for status badges and the manual
// operations behind the sync buttons.
import { useCallback, useEffect, useRef, useState } from 'react';
import { emitToast } from '../core/toast';
import { isBrowserOnline } from '../core/env/browserEnv';
import { cloudRecovery } from '../backend/supabaseClient';
import { localDb } from './localDb';
import { networkMonitor } from '../backend/networkMonitor';
import { SyncQueue } from './syncQueue';
import { SyncService, activeStoreId, canSync, puller } from './syncEngine';
import { retainSyncEngineListener } from './syncEngineListener';
import { syncText } from './texts';

export const RESYNC_CURSOR_TABLES = [
  'products', 'invoices', 'customers', 'expenses', 'suppliers', 'purchases', 'damaged_products', 'warehouses',
  'commission_rules', 'staff_commissions', 'staff_payouts', 'quotations', 'audit_logs', 'vouchers', 'product_batches',
  'product_serials', 'label_templates', 'ledger_entries', 'held_orders', 'price_lists', 'product_prices',
  'product_variations', 'supplier_payouts', 'staff_attendance', 'staff_notices', 'staff_advances', 'staff_members',
  'product_stock', 'stores', 'profiles', 'stock_adjustments', 'customer_loyalty_points',
];

export function useSync(storeIdFromContext?: string | null) {
  const [isOnline, setOnline] = useState(() => canSync());
  const [isSyncing, setSyncing] = useState(false);
  const [queueSize, setQueueSize] = useState(0);
  const store = useRef<string | null>(null);
  const currentStore = storeIdFromContext || activeStoreId();
  useEffect(() => {
    store.current = currentStore;
  }, [currentStore]);

  const readQueue = useCallback(() => {
    SyncQueue.getQueueCount().then(setQueueSize, () => {});
  }, []);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | null = null;
    const offNet = networkMonitor.subscribe((type) => {
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => {
        console.log(`[useSync] Network event: ${type}`);
        setOnline(canSync());
      }, 2_500);
    });
    const onOnline = () => setOnline(canSync());
    const onOffline = () => setOnline(false);
    const onStatus = (e: Event) => {
      setSyncing(!!(e as CustomEvent<{ isSyncing?: boolean }>).detail?.isSyncing);
      readQueue();
    };
    window.addEventListener('online', onOnline);
    window.addEventListener('offline', onOffline);
    window.addEventListener('kestrova-sync-status', onStatus);
    window.addEventListener('sync-trigger', readQueue);
    const poll = setInterval(readQueue, 10_000);
    readQueue();
    const release = retainSyncEngineListener({
      storeId: () => store.current,
      triggerSync: (id, instant) => SyncService.triggerSync(id, instant),
    });
    return () => {
      if (timer) clearTimeout(timer);
      offNet();
      window.removeEventListener('online', onOnline);
      window.removeEventListener('offline', onOffline);
      window.removeEventListener('kestrova-sync-status', onStatus);
      window.removeEventListener('sync-trigger', readQueue);
      clearInterval(poll);
      release();
    };
  }, [readQueue]);

  const addToQueue = useCallback(async (table: string, action: string, payload: unknown) => {
    try {
      await SyncQueue.add(table, action, payload);
    } catch (error) {
      console.error('Failed to add to queue:', error);
    }
  }, []);

  const pullChanges = useCallback((full = false, options: { scopes?: string[]; includeFullInvoiceHistory?: boolean } = {}) =>
    puller.pullChanges(store.current, full, options), []);

  const syncNow = useCallback(async () => {
    if (!canSync()) {
      if (isBrowserOnline()) {
        void cloudRecovery.request({ reason: 'retry' });
        emitToast(syncText('checkingCloud'), 'warning');
      } else emitToast(syncText('offlineWillSync'), 'warning');
      return { success: false, error: 'Offline' };
    }
    const storeId = store.current;
    if (!storeId) {
      emitToast(syncText('noStore'), 'error');
      return { success: false, error: 'No active store' };
    }
    window.dispatchEvent(new CustomEvent('kestrova-sync-status', { detail: { isSyncing: true } }));
    try {
      console.log('[useSync] ⚡ Starting regular delta sync...');
      const pushed = await SyncService.runSyncCycle(storeId, { background: false });
      const pulled = await puller.pullChanges(storeId, false);
      if (pushed.setAside?.count) {
        const reason = pushed.setAside.reasons[0]?.reason ?? '';
        emitToast(syncText('setAside', { count: String(pushed.setAside.count), reason }), 'warning');
        return { success: false, error: reason, setAside: pushed.setAside };
      }
      if (!pushed.success || !pulled.success) {
        const message = syncText('partial');
        emitToast(syncText('error', { message }), 'error');
        return { success: false, error: message };
      }
      emitToast(syncText('complete'), 'success');
      return { success: true };
    } catch (error) {
      emitToast(syncText('error', { message: String((error as Error)?.message ?? error) }), 'error');
      return { success: false, error };
    } finally {
      window.dispatchEvent(new CustomEvent('kestrova-sync-status', { detail: { isSyncing: false } }));
    }
  }, []);

  const reSync = useCallback(async () => {
    if (!canSync()) {
      emitToast(syncText('offlineResync'), 'warning');
      return { success: false, error: 'Offline' };
    }
    const storeId = store.current;
    if (!storeId) {
      emitToast(syncText('noStoreResync'), 'error');
      return { success: false, error: 'No active store' };
    }
    window.dispatchEvent(new CustomEvent('kestrova-sync-status', { detail: { isSyncing: true } }));
    emitToast(syncText('resyncStarting'), 'info');
    try {
      for (const t of RESYNC_CURSOR_TABLES) localStorage.removeItem(`lastPullSync_${t}`);
      localStorage.removeItem('lastSyncTime');
      const forced = await SyncService.forceResyncAll(storeId);
      if (!forced.success) throw new Error(String((forced as { error?: string }).error ?? 'Re-sync failed'));
      await puller.pullChanges(storeId, true, { includeFullInvoiceHistory: true });
      window.dispatchEvent(new CustomEvent('kestrova-full-resync-complete'));
      window.dispatchEvent(new CustomEvent('sync-trigger'));
      emitToast(syncText('resyncComplete'), 'success');
      return { success: true, results: (forced as { results?: unknown }).results };
    } catch (error) {
      emitToast(syncText('resyncFailed', { message: String((error as Error)?.message ?? error) }), 'error');
      return { success: false, error };
    } finally {
      window.dispatchEvent(new CustomEvent('kestrova-sync-status', { detail: { isSyncing: false } }));
    }
  }, []);

  return { isOnline, isSyncing, queueSize, addToQueue, syncNow, performSync: syncNow, reSync, performResync: reSync, pullChanges };
}

/** Views that only count unsynced rows read the database directly. */
export const countQueue = () => localDb.syncQueue.count();

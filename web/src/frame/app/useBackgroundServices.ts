// The background services of a signed-in session, started once and stopped when the frame goes:
// the window title, sync and meta events, the LAN link (with the owner's auto-connect and the
// shell's resume), the updater, an integrity look at the cloud, the automatic backup and the
// local database's first pass over the bills after an upgrade.
import { useEffect } from 'react';
import { supabase } from '../../backend/supabaseClient';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { WINDOW_TITLE } from '../../core/env/buildSettings';
import { hasShellBridge, invoke, isNativeShell, listen } from '../../core/platform';
import { isOwnerRole } from '../../core/views/access';
import { attempt, frameService } from '../../core/views/frameServices';
import { localDb } from '../../sync/localDb';
import { fillLocalIndexes } from '../../sync/localIndexes';
import { updaterService } from '../updater';

// the LAN link and the update check wait for the first screen to settle
const SERVICE_DELAY_MS = 1500;

export function useBackgroundServices(initialRole: string): void {
  useEffect(() => {
    document.title = WINDOW_TITLE;
    if (isNativeShell()) void invoke('plugin:window|set_title', { value: WINDOW_TITLE }).catch(() => {});
    const sync = frameService('sync');
    void attempt('[Sync] init failed:', () => sync?.init());
    void attempt('[Meta] init failed:', () => frameService('metaEvents')?.initialize());
    let cancelled = false;
    let unlistenResume: (() => void) | null = null;
    const lan = frameService('lan');
    const onUnload = () => {
      console.info('[LAN] App closing, disconnecting...');
      void attempt('[LAN] Disconnect failed on unload:', () => lan?.disconnect());
    };
    const timer = setTimeout(async () => {
      if (cancelled) return;
      void attempt('[LocalDB] Building the bill indexes failed:', () => fillLocalIndexes(localDb));
      await attempt('[LAN] Init failed, continuing without LAN sync:', async () => {
        await lan?.init();
        await lan?.initLanReceiver();
      });
      if (isOwnerRole(initialRole)) await attempt('[LAN] Owner auto-connect failed:', () => lan?.attemptOwnerAutoConnect());
      if (hasShellBridge()) {
        unlistenResume = await listen('shell-resume', async () => {
          console.info('[LAN] App resumed, flushing missed messages...');
          await attempt('[LAN] Failed to flush missed messages:', () => lan?.flushMissedMessages());
          await attempt('[Updater] Resume check failed:', () => updaterService.applyAutoUpdateIfAvailable());
        }).catch(() => null);
        if (cancelled) unlistenResume?.();
      } else console.info('[LAN] Not in the desktop shell; resume events are not watched.');
      window.addEventListener('beforeunload', onUnload);
      await attempt('Update check failed:', () => updaterService.applyAutoUpdateIfAvailable());
      if (isOwnerRole(initialRole) && isBrowserOnline()) {
        // expenses saved without a store are invisible to every screen; say so in the console
        try {
          const { count, error } = await supabase.from('expenses').select('id', { count: 'exact', head: true }).is('store_id', null);
          if (error) throw error;
          if (count) console.warn('Data Integrity Warning:', `expenses (${count} records)`);
        } catch (error) {
          console.warn('Audit failed:', error);
        }
      }
    }, SERVICE_DELAY_MS);
    void attempt('Auto-backup skipped:', () => frameService('backup')?.autoBackup());
    return () => {
      cancelled = true;
      clearTimeout(timer);
      unlistenResume?.();
      window.removeEventListener('beforeunload', onUnload);
    };
  }, [initialRole]);
}

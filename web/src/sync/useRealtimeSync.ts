// The main component's receiver of the store's realtime pings.
import { useEffect } from 'react';
import { refreshSupabaseSessionExclusive, supabase } from '../backend/supabaseClient';
import { isBrowserOnline } from '../core/env/browserEnv';
import { getTabId } from './identity';
import { networkMonitor } from '../backend/networkMonitor';
import { RealtimeReceiver } from './realtimeReceiver';
import { puller } from './syncEngine';

const isAndroid = () => typeof navigator !== 'undefined' && /android/i.test(navigator.userAgent);

export function useRealtimeSync(storeId: string | null | undefined): void {
  useEffect(() => {
    if (!storeId) {
      console.log('[Realtime] Skipped: No supabase or storeId');
      return;
    }
    const receiver = new RealtimeReceiver({
      client: () => supabase,
      storeId,
      tabId: getTabId,
      onPing: (table, ids) => puller.pingPull(storeId, table, ids),
      online: isBrowserOnline,
      cloudUnreachable: () => networkMonitor.isCloudUnreachable(),
      printDialogOpen: () => !!(window as { __KESTROVA_PRINT_DIALOG_OPEN__?: boolean }).__KESTROVA_PRINT_DIALOG_OPEN__,
      refreshSession: async () => {
        const outcome = await refreshSupabaseSessionExclusive({ force: true, source: 'realtime' });
        return { networkFailure: 'network' in outcome && !!outcome.network };
      },
      emit: (status, error) => window.dispatchEvent(new CustomEvent('realtime-status', { detail: { status, error } })),
      firstDelayMs: isAndroid() ? 3_000 : 800,
    });
    const onOnline = () => receiver.wentOnline();
    const onOffline = () => receiver.wentOffline();
    window.addEventListener('online', onOnline);
    window.addEventListener('offline', onOffline);
    const stopWatching = networkMonitor.subscribe((event) => {
      if (event === 'cloud' && !networkMonitor.isCloudUnreachable()) receiver.cloudAnswered();
    });
    const { data } = supabase.auth.onAuthStateChange((event) => {
      if (event === 'TOKEN_REFRESHED') receiver.tokenRefreshed();
    });
    receiver.start();
    return () => {
      receiver.stop();
      window.removeEventListener('online', onOnline);
      window.removeEventListener('offline', onOffline);
      data.subscription.unsubscribe();
      stopWatching();
    };
  }, [storeId]);
}

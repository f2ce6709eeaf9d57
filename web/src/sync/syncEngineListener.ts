// The one "sync-trigger" listener of a window, however many views use the sync hook.
import { safeLocalStorage } from '../core/env/browserEnv';
import { networkMonitor as defaultMonitor, type NetworkMonitor } from '../backend/networkMonitor';

interface EngineSlot {
  count: number;
  listener: () => void;
}

type EngineWindow = Window & { __KESTROVA_SYNC_ENGINE__?: EngineSlot };

export interface SyncEngineOptions {
  /** The hook's store, used when local storage names none. */
  storeId: () => string | null | undefined;
  triggerSync: (storeId: string, force: boolean) => Promise<unknown> | unknown;
  network?: Pick<NetworkMonitor, 'getBestConnection'>;
  win?: Window;
}

/** Takes a reference on the window's listener, installing it on the first; returns the release. */
export function retainSyncEngineListener(options: SyncEngineOptions): () => void {
  const win = (options.win ?? window) as EngineWindow;
  let slot = win.__KESTROVA_SYNC_ENGINE__;
  if (!slot || slot.count <= 0) {
    const network = options.network ?? defaultMonitor;
    const listener = () => {
      const best = network.getBestConnection();
      const store = safeLocalStorage()?.getItem('activeStoreId') || options.storeId();
      if (!best.canSync || !store) {
        console.log('[SyncEngine] No connection - skipping sync');
        return;
      }
      console.log(`[SyncEngine] Running sync on ${best.type} (${best.speed})`);
      Promise.resolve()
        .then(() => options.triggerSync(store, true))
        .catch((error) => console.warn('[SyncEngine] Sync failed:', error));
    };
    win.addEventListener('sync-trigger', listener);
    slot = { count: 0, listener };
    win.__KESTROVA_SYNC_ENGINE__ = slot;
  }
  slot.count++;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    const current = win.__KESTROVA_SYNC_ENGINE__;
    if (!current) return;
    current.count--;
    if (current.count <= 0) {
      win.removeEventListener('sync-trigger', current.listener);
      delete win.__KESTROVA_SYNC_ENGINE__;
    }
  };
}

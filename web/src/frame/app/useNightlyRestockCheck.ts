// The nightly low-stock check: at 21:00 IST, once a day, for whoever may see low stock, the
// restock drafts are made while online.
import { useEffect } from 'react';
import { isBrowserOnline, safeLocalStorage } from '../../core/env/browserEnv';
import { frameService } from '../../core/views/frameServices';
import type { SessionUser } from '../../core/views/sessionUser';
import { saveLocal } from './localKeys';
import { istClock, nightlyCheckDue } from './nightlyClock';

const NIGHTLY_CHECK_MS = 60_000;
const LAST_RUN_KEY = 'lastRestockNightlyYMD';

export function useNightlyRestockCheck(storeId: string | null, currentUser: SessionUser, isOwner: boolean): void {
  useEffect(() => {
    let nightlyRunning = false;
    const nightly = async () => {
      const lowStock = frameService('lowStock');
      if (!lowStock || !storeId || nightlyRunning || !isBrowserOnline()) return;
      if (!(isOwner || currentUser.permissions.inventoryViewLowStock === true)) return;
      const clock = istClock();
      if (!nightlyCheckDue(clock, safeLocalStorage()?.getItem(LAST_RUN_KEY))) return;
      nightlyRunning = true;
      try {
        const result = await lowStock.checkLowStock(storeId, currentUser);
        if (!result?.error) {
          saveLocal(LAST_RUN_KEY, clock.ymd);
          console.info('[Restock] Nightly drafts:', result);
        }
      } catch (error) {
        console.warn('[Restock] Nightly check failed:', error);
      } finally {
        nightlyRunning = false;
      }
    };
    void nightly();
    const nightlyTimer = setInterval(() => void nightly(), NIGHTLY_CHECK_MS);
    return () => clearInterval(nightlyTimer);
  }, [storeId, currentUser, isOwner]);
}

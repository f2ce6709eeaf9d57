// Decisions of the local-data owner guard. Pure.

export const LOCAL_DATA_OWNER_KEY = 'kestrova_local_data_owner';

export interface LocalDataOwnerMark {
  storeId: string;
  storeName: string | null;
  setAt: string;
}

export type LocalDataAction = 'wait' | 'adopt' | 'keep' | 'ask' | 'clear';

/** A mark read from JSON text or an object; null unless it names a store. */
export function parseOwnerMark(value: unknown): LocalDataOwnerMark | null {
  let obj: unknown = value;
  if (typeof value === 'string') {
    try {
      obj = JSON.parse(value);
    } catch {
      return null;
    }
  }
  if (!obj || typeof obj !== 'object') return null;
  const m = obj as Record<string, unknown>;
  const storeId = typeof m.storeId === 'string' ? m.storeId.trim() : '';
  if (!storeId) return null;
  return {
    storeId,
    storeName: typeof m.storeName === 'string' ? m.storeName : null,
    setAt: typeof m.setAt === 'string' ? m.setAt : '',
  };
}

export function decideLocalDataAction(
  mark: LocalDataOwnerMark | null,
  storeId: string | null | undefined,
  unsyncedTotal: number,
): LocalDataAction {
  const store = (storeId ?? '').trim();
  if (!store) return 'wait';
  if (!mark) return 'adopt';
  if (mark.storeId === store) return 'keep';
  return unsyncedTotal > 0 ? 'ask' : 'clear';
}

/**
 * When the check failed or ran out of time: confirm only when the mark names this store, or
 * when it is known that no mark exists anywhere. An unreadable database copy blocks, since it
 * may name another shop whose records are not uploaded yet.
 */
export function decideAfterFailedCheck(
  storageMark: LocalDataOwnerMark | null,
  paramsMark: LocalDataOwnerMark | null | 'unknown',
  storeId: string,
): { confirm: boolean; previousShopName: string | null } {
  const mark = storageMark ?? (paramsMark === 'unknown' ? null : paramsMark);
  if (mark) return { confirm: mark.storeId === storeId.trim(), previousShopName: mark.storeName };
  return { confirm: paramsMark !== 'unknown', previousShopName: null };
}

// Device-level keys that survive the wipe of another shop's data.
const SURVIVING_KEYS = new Set([
  'currentUser', 'cached_role', 'cached_permissions', 'current_session_id', 'kestrova_last_session_refresh',
  'kestrova_pkce_verifier_backup', 'kestrova_device_id', 'kestrova_printers_v1', 'kestrova_printer_format',
  'kestrova_language', 'kestrova_wallpaper_mode', 'kestrova_sidebar_rail_mode', 'pos_cart_width',
  'kestrova_bulkColVis', 'cogs_view_mode', 'cogs_displayMode', 'supplierPayouts_dailyMode',
  'kestrova_dashboard_widgets_v1', 'kestrova_staff_dashboard_widgets_v1', 'wa_desktop_channel',
  'wa_desktop_channel_rev', 'gst_offline_tool_exe_path', 'kestrova_faqs_cache', 'kestrova_tutorials_cache',
  'kestrova_last_cache_reset', 'kestrova_bootstrap_complete', LOCAL_DATA_OWNER_KEY,
]);

export function survivesShopWipe(key: string): boolean {
  return SURVIVING_KEYS.has(key) || key.startsWith('sb-') || key.startsWith('kestrova_faq_votes_');
}

/**
 * Keys a session reset ("Clear & Login Again", the cache reset) must keep: they belong to the
 * device and its unsent work, not to the session.
 */
export function survivesSessionReset(key: string): boolean {
  return (
    key === 'kestrova_device_id' ||
    key === LOCAL_DATA_OWNER_KEY ||
    key === 'kestrova_last_cache_reset' ||
    key === 'kestrova_sync_set_aside' ||
    key.startsWith('kestrova_del_')
  );
}

/** Settles with the promise's value, or with the fallback once `ms` pass; the promise runs on. */
export function promiseWithFallback<T, F>(promise: Promise<T>, ms: number, fallback?: F | (() => F)): Promise<T | F> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      resolve(typeof fallback === 'function' ? (fallback as () => F)() : (fallback as F));
    }, ms);
    promise.then(
      (v) => {
        clearTimeout(timer);
        resolve(v);
      },
      (e) => {
        clearTimeout(timer);
        reject(e);
      },
    );
  });
}

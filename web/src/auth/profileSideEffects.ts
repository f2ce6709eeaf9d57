// What a profile brings along besides the user: the sharing switches kept on the device, and the
// hooks by which later features (staff sharing settings, the first sync) plug in.
import type { ProfileRecord } from './sessionUser';

export function storeSharingSettingsFromProfile(storage: Storage | null, profile: ProfileRecord | null): void {
  if (!profile || !storage) return;
  try {
    if (profile.wa_sharing_enabled !== undefined && profile.wa_sharing_enabled !== null) storage.setItem('wa_sharing_enabled', String(profile.wa_sharing_enabled));
    for (const key of ['sms_sharing_enabled', 'email_sharing_enabled'] as const) {
      const v = profile[key];
      if (v !== undefined && v !== null) storage.setItem(key, v === true || v === 'true' ? 'true' : 'false');
    }
    for (const key of ['wa_custom_message', 'wa_custom_links'] as const) {
      const v = profile[key];
      if (v === null || v === undefined || v === '' || (Array.isArray(v) && v.length === 0)) storage.removeItem(key);
      else storage.setItem(key, typeof v === 'string' ? v : JSON.stringify(v));
    }
  } catch (err) {
    console.warn('[Auth] Could not store the sharing settings:', err);
  }
}

type StoreFetcher = (storeId: string) => Promise<unknown>;
let staffSharingFetcher: StoreFetcher | null = null;
/** The sharing feature registers how staff read their store's sharing settings. */
export function setStaffSharingSettingsFetcher(fn: StoreFetcher | null): void {
  staffSharingFetcher = fn;
}
export async function fetchStaffSharingSettings(storeId: string | null): Promise<void> {
  if (!storeId || !staffSharingFetcher) return;
  try {
    await staffSharingFetcher(storeId);
  } catch (err) {
    console.warn('[Auth] Could not fetch the store sharing settings:', err);
  }
}

type FirstSync = (storeId: string) => Promise<unknown> | unknown;
let firstSync: FirstSync | null = null;
/** The sync service registers its full sync; until then a sync is only asked for. */
export function setFirstSyncRunner(fn: FirstSync | null): void {
  firstSync = fn;
}
export async function runFirstSync(storeId: string): Promise<void> {
  if (firstSync) {
    await firstSync(storeId);
    return;
  }
  if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('sync-trigger'));
}

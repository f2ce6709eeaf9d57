// This device's and this tab's identity, carried by realtime pings.
import { generateId } from '../core/utils';
import { safeLocalStorage, safeSessionStorage } from '../core/env/browserEnv';

export const DEVICE_ID_KEY = 'kestrova_device_id';
export const TAB_ID_KEY = 'kestrova_tab_id';

function getOrCreate(storage: Storage | null, key: string, fallback: string): string {
  if (!storage) return fallback;
  try {
    const existing = storage.getItem(key);
    if (existing) return existing;
    const fresh = generateId();
    storage.setItem(key, fresh);
    return fresh;
  } catch {
    return fallback;
  }
}

export const getDeviceId = (storage: Storage | null = safeLocalStorage()) => getOrCreate(storage, DEVICE_ID_KEY, 'unknown');
export const getTabId = (storage: Storage | null = safeSessionStorage()) => getOrCreate(storage, TAB_ID_KEY, 'tab-unknown');

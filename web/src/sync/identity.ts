// This device's and this tab's identity, carried by realtime pings.
import { safeLocalStorage, safeSessionStorage } from './browserEnv';

export const DEVICE_ID_KEY = 'kestrova_device_id';
export const TAB_ID_KEY = 'kestrova_tab_id';

function randomUuid(): string {
  const c = (globalThis as { crypto?: Crypto }).crypto;
  if (c?.randomUUID) return c.randomUUID();
  return 'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (ch) => {
    const r = Math.floor(Math.random() * 16);
    return (ch === 'x' ? r : (r & 0x3) | 0x8).toString(16);
  });
}

function getOrCreate(storage: Storage | null, key: string, fallback: string): string {
  if (!storage) return fallback;
  try {
    const existing = storage.getItem(key);
    if (existing) return existing;
    const fresh = randomUuid();
    storage.setItem(key, fresh);
    return fresh;
  } catch {
    return fallback;
  }
}

export const getDeviceId = (storage: Storage | null = safeLocalStorage()) => getOrCreate(storage, DEVICE_ID_KEY, 'unknown');
export const getTabId = (storage: Storage | null = safeSessionStorage()) => getOrCreate(storage, TAB_ID_KEY, 'tab-unknown');

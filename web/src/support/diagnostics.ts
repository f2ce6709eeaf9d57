// The sync diagnostics' own rules: three manual syncs a day per device, when a tap needs no sync at
// all, and which sync an empty device needs.
export const DAILY_SYNC_LIMIT = 3;
export const DATE_KEY = 'forceSyncDailyDate';
export const COUNT_KEY = 'forceSyncDailyCount';
export const LAST_PINCH_KEY = 'lastPinchAt';
export const UP_TO_DATE_MS = 60_000;
export const LOG_LINES = 50;

export function localDay(now: Date): string {
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
}

/** Manual syncs used today; a new day resets the counter. */
export function syncsUsed(storage: Storage | null, now: Date): number {
  const today = localDay(now);
  try {
    if (storage?.getItem(DATE_KEY) !== today) {
      storage?.setItem(DATE_KEY, today);
      storage?.setItem(COUNT_KEY, '0');
      return 0;
    }
    return Math.max(0, Number(storage?.getItem(COUNT_KEY)) || 0);
  } catch {
    return 0;
  }
}

export function spendOneSync(storage: Storage | null, now: Date): number {
  const n = syncsUsed(storage, now) + 1;
  try {
    storage?.setItem(COUNT_KEY, String(n));
    storage?.setItem(LAST_PINCH_KEY, String(now.getTime()));
  } catch {
    // the counter is a courtesy limit on this device
  }
  return n;
}

export interface DeviceState { realtime: string; queueSize: number; counts: { products: number; invoices: number; customers: number }; lastPinchAt: number; now: number }

export const isEmptyDevice = (s: DeviceState) => !s.counts.products && !s.counts.invoices && !s.counts.customers;

export function isUpToDate(s: DeviceState): boolean {
  return s.realtime === 'SUBSCRIBED' && s.now - s.lastPinchAt < UP_TO_DATE_MS && s.queueSize === 0 && !isEmptyDevice(s);
}

/** What a manual sync tap does. */
export function plannedSync(s: DeviceState, used: number, online: boolean, storeId: string | null): 'no-store' | 'offline' | 'limit' | 'up-to-date' | 'full' | 'quick' {
  if (!storeId) return 'no-store';
  if (!online) return 'offline';
  if (used >= DAILY_SYNC_LIMIT) return 'limit';
  if (isUpToDate(s)) return 'up-to-date';
  return isEmptyDevice(s) ? 'full' : 'quick';
}

/** Seconds under a minute, minutes under an hour, else hours; nothing without a time. */
export function agoParts(at: number | null | undefined, now: number): { unit: 'agoS' | 'agoM' | 'agoH'; n: number } | null {
  if (!at) return null;
  const s = Math.max(0, Math.floor((now - at) / 1000));
  if (s < 60) return { unit: 'agoS', n: s };
  if (s < 3600) return { unit: 'agoM', n: Math.floor(s / 60) };
  return { unit: 'agoH', n: Math.floor(s / 3600) };
}

/** The LAN connection dot: live on a hub or a signed-in connection, waiting with any other role, off without one. */
export function lanDot(role: 'hub' | 'node' | null, lastStatus: string | null): 'live' | 'waiting' | 'off' {
  if (role === 'hub' || lastStatus === 'connected' || lastStatus === 'auth_ok') return 'live';
  return role ? 'waiting' : 'off';
}

/** What "Check Wi-Fi" shows for the LAN client's answer. */
export function wifiCheckText(result: { matched: boolean | null } | { error: string }): { key: 'wifiMatched' | 'wifiNot' | 'wifiFailed'; message?: string } {
  if ('error' in result) return { key: 'wifiFailed', message: result.error || 'check failed' };
  return result.matched === true ? { key: 'wifiMatched' } : { key: 'wifiNot' };
}

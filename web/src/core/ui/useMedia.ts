import { useSyncExternalStore } from 'react';

export const PHONE_MAX_WIDTH = 1024;

function subscribeResize(notify: () => void) {
  window.addEventListener('resize', notify);
  return () => window.removeEventListener('resize', notify);
}

/** The phone frame is used up to 1,024 px wide. */
export function useIsPhone(): boolean {
  return useSyncExternalStore(subscribeResize, () => window.innerWidth <= PHONE_MAX_WIDTH, () => false);
}

export function useOnlineStatus(): boolean {
  return useSyncExternalStore(
    (notify) => {
      window.addEventListener('online', notify);
      window.addEventListener('offline', notify);
      return () => {
        window.removeEventListener('online', notify);
        window.removeEventListener('offline', notify);
      };
    },
    () => navigator.onLine !== false,
    () => true,
  );
}

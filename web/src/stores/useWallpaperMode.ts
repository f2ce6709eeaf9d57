// The home screen's photo background switch, shared by every holder on the device.
import { useCallback, useSyncExternalStore } from 'react';
import { emitWindowEvent, onWindowEvent } from '../core/events';
import { safeLocalStorage } from '../core/env/browserEnv';

export const WALLPAPER_MODE_KEY = 'kestrova_wallpaper_mode';

export function readWallpaperMode(): boolean {
  try {
    return JSON.parse(safeLocalStorage()?.getItem(WALLPAPER_MODE_KEY) ?? 'false') === true;
  } catch {
    return false;
  }
}

export function useWallpaperMode(): [boolean, (on: boolean) => void] {
  const flag = useSyncExternalStore((notify) => onWindowEvent('wallpaper-mode-changed', notify), readWallpaperMode, () => false);
  const set = useCallback((on: boolean) => {
    try {
      safeLocalStorage()?.setItem(WALLPAPER_MODE_KEY, JSON.stringify(on));
    } catch {
      // the switch still applies to this page
    }
    emitWindowEvent('wallpaper-mode-changed');
  }, []);
  return [flag, set];
}

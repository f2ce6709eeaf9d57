// The one place that knows which platform the page runs on. Feature code asks `platform()` for a
// facility and never looks at the window's bridge objects itself.
import { createBrowserPlatform } from './browser';
import { createShellPlatform } from './shell';
import type { Platform } from './types';

export type { Platform, Unlisten, UpdateInfo, UpdateProgress, Updater } from './types';
export { NativeCommandUnavailableError } from './types';

let override: Platform | null = null;
let detected: Platform | null = null;

function shellFacilities(shell: unknown): string[] {
  const list = (shell as { platform?: { facilities?: unknown } } | undefined)?.platform?.facilities;
  return Array.isArray(list) ? list.filter((f): f is string => typeof f === 'string') : [];
}

function detect(): Platform {
  const w = typeof window === 'undefined' ? undefined : window;
  const nav = typeof navigator === 'undefined' ? undefined : navigator;
  const internals = w?.__KESTROVA_INTERNALS__;
  if (internals && typeof internals.invoke === 'function') {
    return createShellPlatform(internals, nav?.userAgent ?? '', shellFacilities(w?.__KESTROVA__));
  }
  return createBrowserPlatform(nav, w?.__KESTROVA__ !== undefined);
}

export function platform(): Platform {
  if (override) return override;
  // The shell injects its bridge before page scripts run; detect once and keep the answer.
  detected ??= detect();
  return detected;
}

/** Tests install their own platform; `null` goes back to detection. */
export function setPlatform(next: Platform | null): void {
  override = next;
  detected = null;
}

export function isNativeShell(): boolean {
  return platform().isNativeShell;
}

export function isDesktopShell(): boolean {
  return isNativeShell() && !/android|iphone|ipad|ipod/i.test(platform().userAgent);
}

/** A facility the shell reports, such as `raw-printing`; always false in a browser. */
export function hasFacility(name: string): boolean {
  return platform().facilities.includes(name);
}

export function isAndroidShell(): boolean {
  return isNativeShell() && /android/i.test(platform().userAgent);
}

/** Either shell bridge object is present. */
export function hasShellBridge(): boolean {
  return platform().hasShellBridge;
}

export function invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return platform().invoke<T>(cmd, args);
}

export function listen<T = unknown>(event: string, handler: (payload: T) => void) {
  return platform().listen<T>(event, handler);
}

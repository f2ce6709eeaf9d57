// Window events by which the frame's modules talk to each other. Payloads travel in `detail`.

export type ToastType = 'success' | 'error' | 'warning' | 'info';

export interface WindowEventMap {
  'kestrova-toast': { message: string; type: ToastType };
  'kestrova-change-view': string;
  'kestrova-settings-tab': string;
  'kestrova-settings-tab-request': string;
  'app-close-drawer': undefined;
  'settings-changed': { settings: Record<string, unknown> };
  'sync-trigger': undefined;
  'remote-change': { table: string; eventType: string; record: unknown };
  'language-changed': { language: string };
  'invoice-sync-failed': { message: string; code?: string };
  'company-templates-save-error': { message: string };
  'wallpaper-mode-changed': undefined;
  'global-search': { type: string; searchTerm: string };
  /** A call queued while offline reached the back end: done, or refused with its message. */
  'queued-call-settled': { function: string; args: unknown; ok: boolean; message?: string };
}

export type WindowEventName = keyof WindowEventMap;

function target(): EventTarget | null {
  return typeof window === 'undefined' ? null : window;
}

export function emitWindowEvent<K extends WindowEventName>(name: K, ...detail: WindowEventMap[K] extends undefined ? [] : [WindowEventMap[K]]): void {
  const t = target();
  if (!t) return;
  t.dispatchEvent(new CustomEvent(name, detail.length ? { detail: detail[0] } : undefined));
}

/** Subscribes to a frame event; the returned function unsubscribes. */
export function onWindowEvent<K extends WindowEventName>(name: K, handler: (detail: WindowEventMap[K]) => void): () => void {
  const t = target();
  if (!t) return () => {};
  const listener = (event: Event) => handler((event as CustomEvent<WindowEventMap[K]>).detail);
  t.addEventListener(name, listener);
  return () => t.removeEventListener(name, listener);
}

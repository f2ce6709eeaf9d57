// The website build keeps its files for offline use; the shells serve them from inside the program.
import { hasShellBridge } from '../../core/platform';

export function shouldRegisterOfflineWorker(protocol: string, shell: boolean, supported: boolean): boolean {
  return supported && !shell && (protocol === 'http:' || protocol === 'https:');
}

export function registerOfflineWorker(): void {
  if (typeof window === 'undefined') return;
  if (!shouldRegisterOfflineWorker(window.location.protocol, hasShellBridge(), 'serviceWorker' in navigator)) return;
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('/offline-worker.js', { scope: '/' }).catch(() => {
      console.warn('[Offline] App files could not be prepared yet.');
    });
  });
}

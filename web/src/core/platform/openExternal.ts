// Opens a link outside the app: the shell's opener, else a new browser tab.
import { invoke, isNativeShell } from './index';

export async function openExternalUrl(url: string): Promise<void> {
  if (isNativeShell()) {
    await invoke('plugin:opener|open_url', { url });
    return;
  }
  globalThis.open?.(url, '_blank', 'noopener');
}

// Opens a WhatsApp or other outside link: the shell's opener, else a new browser tab.
import { invoke, isNativeShell } from '../core/platform';

export async function openLink(url: string): Promise<void> {
  if (isNativeShell()) {
    await invoke('plugin:opener|open_url', { url });
    return;
  }
  globalThis.open?.(url, '_blank', 'noopener');
}

// Picks a phone contact through the shell's contact-picker plugin (desktop and Android shells).
import { useCallback, useRef } from 'react';
import { invoke, isNativeShell } from '../core/platform';
import { normalizeContactPhone } from './contactPhone';

export function useContactPicker(): { pickContact: () => Promise<{ name: string; phone: string } | null>; isSupported: boolean } {
  const running = useRef(false);
  const pickContact = useCallback(async () => {
    if (!isNativeShell() || running.current) return null;
    running.current = true;
    try {
      const answer = await invoke<unknown>('plugin:contactpicker|pick_contact');
      console.log('[ContactPicker] Result:', answer);
      if (!answer || typeof answer !== 'object') return null;
      const a = answer as { status?: string; name?: string; phone?: string };
      if (a.status === 'ok') return { name: a.name ?? '', phone: normalizeContactPhone(a.phone) };
      if (a.status === 'error') window.alert('Could not access contacts. Please try again.');
      return null;
    } catch {
      window.alert('Could not access contacts. Please try again.');
      return null;
    } finally {
      running.current = false;
    }
  }, []);
  return { pickContact, isSupported: isNativeShell() };
}

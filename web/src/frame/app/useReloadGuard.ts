// Reload shortcuts would drop an unsaved bill, so the frame swallows them.
import { useEffect } from 'react';
import { isReloadShortcut } from './screenGate';

export function useReloadGuard(): void {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (isReloadShortcut(e)) e.preventDefault();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, []);
}

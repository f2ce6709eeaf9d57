import { useCallback, useEffect, useRef, useState } from 'react';
import { onWindowEvent } from '../events';
import type { Toast } from '../toast';
import { generateId } from '../utils';
import { ToastStack } from './ToastStack';

export const TOAST_LIFETIME_MS = 4000;

/** Shows every toast raised through `emitToast`. */
export function ToastHost() {
  const [toasts, setToasts] = useState<Toast[]>([]);
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());

  const remove = useCallback((id: string) => {
    const timer = timers.current.get(id);
    if (timer) clearTimeout(timer);
    timers.current.delete(id);
    setToasts((list) => list.filter((toast) => toast.id !== id));
  }, []);

  useEffect(() => {
    const active = timers.current;
    const stop = onWindowEvent('kestrova-toast', (detail) => {
      if (!detail?.message) return;
      const toast: Toast = { id: generateId(), message: String(detail.message), type: detail.type ?? 'success' };
      setToasts((list) => [...list, toast]);
      active.set(toast.id, setTimeout(() => remove(toast.id), TOAST_LIFETIME_MS));
    });
    return () => {
      stop();
      for (const timer of active.values()) clearTimeout(timer);
      active.clear();
    };
  }, [remove]);

  return <ToastStack toasts={toasts} onRemove={remove} />;
}

import { emitWindowEvent, type ToastType } from './events';

export type { ToastType } from './events';

export interface Toast {
  id: string;
  message: string;
  type: ToastType;
}

/** Raises a toast from anywhere; the frame's toast host shows it. */
export function emitToast(message: string | null | undefined, type: ToastType = 'success'): void {
  if (!message) return;
  emitWindowEvent('kestrova-toast', { message, type });
}

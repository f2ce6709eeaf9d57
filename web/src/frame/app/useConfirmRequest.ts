// The one confirmation the frame shows at a time, asked for by any view.
import { useCallback, useState } from 'react';

export interface ConfirmRequest {
  title: string;
  message: string;
  onConfirm: () => void;
}

export function useConfirmRequest() {
  const [confirm, setConfirm] = useState<ConfirmRequest | null>(null);
  const requestConfirm = useCallback((title: string, message: string, onConfirm: () => void) => setConfirm({ title, message, onConfirm }), []);
  const closeConfirm = useCallback(() => setConfirm(null), []);
  return { confirm, requestConfirm, closeConfirm };
}

// Bill shares queued while offline are sent at the start and whenever the device comes online.
import { useEffect } from 'react';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { emitToast } from '../../core/toast';
import { frameService } from '../../core/views/frameServices';
import { readJson, saveLocal } from './localKeys';
import { PENDING_SHARES_KEY, flushQueuedShares, type QueuedShare } from './queuedShares';

export function useQueuedShares(): void {
  useEffect(() => {
    let running = false;
    const flush = async () => {
      const shares = frameService('shares');
      const queue = readJson<QueuedShare[]>(PENDING_SHARES_KEY) ?? [];
      if (running || !shares || queue.length === 0 || !isBrowserOnline()) return;
      running = true;
      try {
        const send = { wa: shares.whatsapp, sms: shares.sms, email: shares.email };
        const { kept, toasts } = await flushQueuedShares(queue, async (c, s) => Boolean((await send[c]((s.payload as Record<string, unknown> | undefined) ?? s))?.success), (ms) => new Promise((r) => setTimeout(r, ms)));
        // shares queued meanwhile are kept too
        const now = readJson<QueuedShare[]>(PENDING_SHARES_KEY) ?? [];
        saveLocal(PENDING_SHARES_KEY, JSON.stringify([...kept, ...now.slice(queue.length)]));
        for (const t of toasts) emitToast(t.message, t.type);
      } finally {
        running = false;
      }
    };
    void flush();
    window.addEventListener('online', flush);
    return () => window.removeEventListener('online', flush);
  }, []);
}

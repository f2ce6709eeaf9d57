// Bill shares queued while offline, sent when the device is back online. An entry remembers
// which channels are still owed, so a retry sends only those and a customer never gets the same
// message twice.

export type ShareChannel = 'wa' | 'sms' | 'email';

export interface QueuedShare {
  createdAt?: string | number;
  pendingChannels?: Partial<Record<ShareChannel, boolean>>;
  [key: string]: unknown;
}

export const PENDING_SHARES_KEY = 'pending_whatsapp_shares';
const ORDER: ShareChannel[] = ['wa', 'sms', 'email'];
export const CHANNEL_PAUSE_MS = 600;

export type ShareSender = (channel: ShareChannel, share: QueuedShare) => Promise<boolean>;

function wanted(share: QueuedShare): ShareChannel[] {
  const p = share.pendingChannels;
  if (!p || !ORDER.some((c) => p[c] !== undefined)) return ['wa'];
  return ORDER.filter((c) => p[c]);
}

export interface FlushResult {
  kept: QueuedShare[];
  toasts: Array<{ message: string; type: 'info' | 'success' | 'warning' }>;
}

/** Sends every entry's owed channels in order; answers the entries still owing something. */
export async function flushQueuedShares(queue: readonly QueuedShare[], send: ShareSender, pause: (ms: number) => Promise<void>): Promise<FlushResult> {
  if (queue.length === 0) return { kept: [], toasts: [] };
  const toasts: FlushResult['toasts'] = [{ message: `Sending ${queue.length} queued bill share(s)...`, type: 'info' }];
  const kept: QueuedShare[] = [];
  for (const share of queue) {
    const channels = wanted(share);
    const failed: ShareChannel[] = [];
    for (let i = 0; i < channels.length; i++) {
      if (i > 0) await pause(CHANNEL_PAUSE_MS);
      let ok = false;
      try {
        ok = await send(channels[i], share);
      } catch (error) {
        console.warn('[Share] Queued share failed:', error);
      }
      if (!ok) failed.push(channels[i]);
    }
    if (failed.length) kept.push({ ...share, pendingChannels: { wa: failed.includes('wa'), sms: failed.includes('sms'), email: failed.includes('email') } });
  }
  toasts.push(kept.length ? { message: `${kept.length} share(s) still pending`, type: 'warning' } : { message: 'All queued bill shares sent!', type: 'success' });
  return { kept, toasts };
}

import { describe, expect, it, vi } from 'vitest';
import { flushQueuedShares, type QueuedShare, type ShareChannel } from './queuedShares';
import { showStaffNotices, type StaffNotice } from './staffNotices';

const noPause = async () => {};

describe('queued bill shares', () => {
  it('keeps only the entry whose SMS failed, owing only the SMS', async () => {
    const queue: QueuedShare[] = [
      { id: 'a', pendingChannels: { wa: true, sms: true } },
      { id: 'b', pendingChannels: { wa: true, sms: true, email: true } },
      { id: 'c' },
    ];
    const sent: string[] = [];
    const send = async (channel: ShareChannel, share: QueuedShare) => {
      sent.push(`${share.id}:${channel}`);
      return !(share.id === 'b' && channel === 'sms');
    };
    const { kept, toasts } = await flushQueuedShares(queue, send, noPause);
    expect(sent).toEqual(['a:wa', 'a:sms', 'b:wa', 'b:sms', 'b:email', 'c:wa']);
    expect(kept).toEqual([{ id: 'b', pendingChannels: { wa: false, sms: true, email: false } }]);
    expect(toasts.map((t) => t.message)).toEqual(['Sending 3 queued bill share(s)...', '1 share(s) still pending']);

    // the retry sends the SMS alone: the customer does not get the WhatsApp message again
    sent.length = 0;
    const again = await flushQueuedShares(kept, async (c, s) => (sent.push(`${s.id}:${c}`), true), noPause);
    expect(sent).toEqual(['b:sms']);
    expect(again.kept).toEqual([]);
    expect(again.toasts[1]).toEqual({ message: 'All queued bill shares sent!', type: 'success' });
  });

  it('counts a throwing channel as failed and pauses between channels', async () => {
    const pause = vi.fn(noPause);
    const { kept } = await flushQueuedShares([{ id: 'x', pendingChannels: { wa: true, email: true } }], async (c) => {
      if (c === 'wa') throw new Error('offline');
      return true;
    }, pause);
    expect(kept[0].pendingChannels).toEqual({ wa: true, sms: false, email: false });
    expect(pause).toHaveBeenCalledTimes(1);
  });
});

describe('staff notices', () => {
  const setup = (online: boolean, cloud: () => Promise<boolean>) => {
    const saved: StaffNotice[] = [];
    const toasts: string[] = [];
    const ports = {
      unread: async () => [{ id: 'n1', staff_id: 's', message: 'Stock count at 6', read: 0, synced: 1 }],
      saveLocal: async (r: StaffNotice) => void saved.push(r),
      markReadInCloud: cloud,
      online: () => online,
      toast: (m: string) => void toasts.push(m),
    };
    return { ports, saved, toasts };
  };

  it.each([
    ['accepted by the back end', true, async () => true, 1],
    ['refused by the back end', true, async () => false, 0],
    ['the cloud call failing', true, async () => Promise.reject(new Error('503')), 0],
    ['offline', false, async () => true, 0],
  ])('marks the notice read and synced only when %s', async (_n, online, cloud, synced) => {
    const { ports, saved, toasts } = setup(online, cloud);
    await showStaffNotices('s', ports);
    expect(toasts).toEqual(['Stock count at 6']);
    expect(saved).toEqual([expect.objectContaining({ id: 'n1', read: 1, synced })]);
  });
});

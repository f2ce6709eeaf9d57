// The owner's unread support replies, polled every minute away from the support screen and less
// often while the back end refuses or fails.
import { useEffect, useState } from 'react';
import { cloudRecovery } from '../../backend/supabaseClient';
import { frameService } from '../../core/views/frameServices';

const POLL_MS = 60_000;
const MAX_WAIT_MS = 600_000;
const FIRST_POLL_MS = 3000;

export function useSupportUnread(isOwner: boolean, view: string, email: string | null) {
  const [supportUnread, setSupportUnread] = useState(0);
  useEffect(() => {
    const support = frameService('support');
    if (!isOwner || !support || view === 'support') return;
    let wait = POLL_MS;
    let timer: ReturnType<typeof setTimeout>;
    let stopped = false;
    const poll = async () => {
      if (stopped) return;
      if (cloudRecovery.getSnapshot().connection === 'unreachable') wait = POLL_MS;
      else {
        try {
          setSupportUnread(await support.unreadCount(String(email ?? '').trim().toLowerCase()));
          wait = POLL_MS;
        } catch (error) {
          const status = (error as { status?: number })?.status;
          wait = Math.min(MAX_WAIT_MS, wait * (status === 429 ? 4 : 2));
        }
      }
      timer = setTimeout(() => void poll(), wait);
    };
    timer = setTimeout(() => void poll(), FIRST_POLL_MS);
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, [isOwner, view, email]);
  return { supportUnread, setSupportUnread };
}

// The staff write ports over this device's database, the back end and the sync queue.
import { isBrowserOnline } from '../core/env/browserEnv';
import { refreshSupabaseSessionExclusive, supabase } from '../backend/supabaseClient';
import { localDb } from '../sync/localDb';
import { SyncQueue } from '../sync/syncQueue';
import { sendRealtimePing } from '../sync';
import type { StaffWritePorts } from './staffWrites';

export const defaultStaffWritePorts = (): StaffWritePorts => ({
  db: localDb,
  client: () => supabase,
  online: isBrowserOnline,
  queue: (table, action, payload) => SyncQueue.add(table, action, payload),
  ping: (storeId, table, deletedIds) => {
    void sendRealtimePing(storeId, table, deletedIds ? { deletedIds } : {}).catch(() => {});
  },
  refreshSession: async () => {
    try {
      const outcome = await refreshSupabaseSessionExclusive({ force: true, source: 'commission-upsert' });
      return 'ok' in outcome && !!outcome.ok;
    } catch {
      return false;
    }
  },
});


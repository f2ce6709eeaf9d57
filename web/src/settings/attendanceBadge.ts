// The owner's count of attendance entries waiting for approval: the device's rows, refreshed from
// the cloud when the settings open and kept current by the store's realtime changes.
/* eslint-disable @typescript-eslint/no-explicit-any -- rows are free-form */
import { useEffect } from 'react';
import { supabase } from '../backend/supabaseClient';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';

type Row = Record<string, any>;
const table = () => localDb.tableOf('staff_attendance');

/** Keeps a cloud row unless the device holds an unsaved change of it. */
async function storeCloudRow(row: Row) {
  const local = await table().get(row.id);
  if (local && local.synced === 0) return;
  await table().put({ ...row, synced: 1 });
}

export function usePendingAttendance(storeId: string | null, isOwner: boolean): number {
  const count = useLiveQuery(async () => (isOwner ? (await table().where('status').equals('pending').count()) : 0), [isOwner]) ?? 0;
  useEffect(() => {
    if (!isOwner || !storeId) return;
    let live = true;
    void (async () => {
      try {
        const { data, error } = await supabase.from('staff_attendance').select('*').eq('store_id', storeId).eq('status', 'pending');
        if (error) throw error;
        for (const row of data ?? []) if (live) await storeCloudRow(row as Row);
      } catch (err) {
        console.warn('[Settings] pending attendance read failed:', err);
      }
    })();
    const channel = supabase.channel(`settings_att_badge_${storeId}`)
      .on('postgres_changes', { event: '*', schema: 'public', table: 'staff_attendance', filter: `store_id=eq.${storeId}` }, (p: any) => {
        const run = p.eventType === 'DELETE' ? table().delete((p.old as Row)?.id) : storeCloudRow(p.new as Row);
        void Promise.resolve(run).catch((err) => console.warn('[Settings] attendance change failed:', err));
      })
      .subscribe();
    return () => {
      live = false;
      void supabase.removeChannel(channel);
    };
  }, [storeId, isOwner]);
  return count;
}

// A staff member's unread notices, shown once at the start and marked read on the device and in
// the cloud.
import { useEffect } from 'react';
import { supabase } from '../../backend/supabaseClient';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { emitToast } from '../../core/toast';
import { localDb } from '../../sync/localDb';
import { showStaffNotices, type StaffNotice } from './staffNotices';

export function useStaffNotices(isOwner: boolean, userId: string): void {
  useEffect(() => {
    if (isOwner) return;
    void showStaffNotices(userId, {
      unread: async () =>
        ((await localDb.staff_notices.where('staff_id').equals(userId).toArray()) as StaffNotice[]).filter((n) => !n.read),
      saveLocal: async (row) => void (await localDb.staff_notices.put(row)),
      markReadInCloud: async (id) => {
        const { data, error } = await supabase.from('staff_notices').update({ read: 1 }).eq('id', id).select('id');
        return !error && Array.isArray(data) && data.length > 0;
      },
      online: isBrowserOnline,
      toast: (m) => emitToast(m, 'info'),
    }).catch((error) => console.warn('[Notices] Staff notices skipped:', error));
  }, [isOwner, userId]);
}

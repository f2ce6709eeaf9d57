// What the attendance and payroll screen shares: the store's staff rows from the local database (live),
// the cloud month read on opening, the staff pull and the live feed while the screen is open.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { useEffect } from 'react';
import { supabase } from '../../backend/supabaseClient';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { pullStaffPayroll, subscribeStaffLive } from '../staffServices';
import { purgeExpiredSignatures, saveAttendanceRow } from '../staffSync';

type Row = Record<string, any>;
export interface AttendanceData {
  members: Row[]; users: Row[]; attendance: Row[]; advances: Row[]; payouts: Row[]; expenses: Row[]; notices: Row[];
  /** false until the first local read answers: empty lists mean "not read yet", not "no staff" */
  loaded: boolean;
}

const EMPTY: AttendanceData = { members: [], users: [], attendance: [], advances: [], payouts: [], expenses: [], notices: [], loaded: true };
const LOADING: AttendanceData = { ...EMPTY, loaded: false };
const ofStore = (rows: Row[], storeId: string) => rows.filter((r) => String(r.store_id ?? r.storeId ?? '') === storeId);

export function useAttendanceData(storeId: string | null, month: string): AttendanceData {
  const data = useLiveQuery(async () => {
    if (!storeId) return EMPTY;
    const [members, users, attendance, advances, payouts, expenses, notices] = await Promise.all(
      ['staff_members', 'users', 'staff_attendance', 'staff_advances', 'staff_payouts', 'expenses', 'staff_notices']
        .map((t) => localDb.tableOf(t).toArray()),
    );
    return {
      members: ofStore(members, storeId), users, attendance: ofStore(attendance, storeId), advances: ofStore(advances, storeId),
      payouts: ofStore(payouts, storeId), expenses: ofStore(expenses, storeId), notices: ofStore(notices, storeId), loaded: true,
    };
  }, [storeId]) ?? LOADING;

  useEffect(() => {
    if (!storeId) return;
    let live = true;
    const deps = { db: localDb, client: () => supabase };
    void (async () => {
      try {
        const [y, m] = month.split('-').map(Number);
        const last = new Date(Date.UTC(y, m, 0)).getUTCDate();
        const { data: rows, error } = await supabase.from('staff_attendance').select('*').eq('store_id', storeId)
          .gte('date', `${month}-01`).lte('date', `${month}-${String(last).padStart(2, '0')}`);
        if (error) throw error;
        for (const row of rows ?? []) if (live) await saveAttendanceRow(deps, { ...row, synced: 1 }, { storeId });
      } catch (error) {
        console.warn('[Attendance] Month read failed:', error);
      }
    })();
    void pullStaffPayroll(storeId).catch(() => {});
    const stop = subscribeStaffLive(storeId);
    return () => {
      live = false;
      stop();
    };
  }, [storeId, month]);

  useEffect(() => {
    if (!storeId) return;
    const timer = setTimeout(() => {
      void purgeExpiredSignatures({ db: localDb, client: () => supabase }, data.attendance, storeId);
    }, 600);
    return () => clearTimeout(timer);
  }, [storeId, data.attendance]);

  return data;
}

// "Daily Attendance": today's state of the member's own row, re-read from the back end every 30 s,
// on focus and on reconnection, and the submission for the owner's approval.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { getTodayIST } from '../../core/utils/dates';
import type { FrameViewProps } from '../../core/views/viewProps';
import { supabase } from '../../backend/supabaseClient';
import { sendRealtimePing } from '../../sync';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import type { Row } from '../records';
import { memberStaffIds, refreshMyAttendance, submitTodayAttendance, todayRecord, type AttendanceDeps } from './staffAttendance';

const deps = (): AttendanceDeps => ({
  db: localDb, client: () => supabase, online: isBrowserOnline,
  ping: (storeId, table) => { void sendRealtimePing(storeId, table).catch(() => {}); },
});

const STATES: Record<string, string> = { pending: 'submitted', present: 'present', half_day: 'halfDay' };

export function AttendanceCard(props: { userId: string; storeId: string | null; companyId: string | null; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const [remembered, setRemembered] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const today = getTodayIST();
  const view = useLiveQuery(async () => {
    const [staff, rows] = await Promise.all([localDb.staff_members.toArray(), localDb.staff_attendance.where('date').equals(today).toArray()]);
    const ids = memberStaffIds(staff as Row[], props.userId, props.storeId, remembered);
    return { ids, record: todayRecord(rows as Row[], ids, props.storeId, today) };
  }, [props.userId, props.storeId, remembered, today]);

  useEffect(() => {
    const storeId = props.storeId;
    if (!storeId) return;
    const read = () => {
      if (!isBrowserOnline()) return;
      void refreshMyAttendance(deps(), storeId).then((id) => { if (id) setRemembered(id); })
        .catch((e) => console.warn('[StaffDashboard] Attendance status refresh:', e));
    };
    read();
    const timer = setInterval(read, 30_000);
    window.addEventListener('focus', read);
    window.addEventListener('online', read);
    return () => { clearInterval(timer); window.removeEventListener('focus', read); window.removeEventListener('online', read); };
  }, [props.storeId]);

  const submit = async () => {
    if (running.current || !props.storeId || !view) return;
    running.current = true;
    setBusy(true);
    try {
      const out = await submitTodayAttendance(deps(), { storeId: props.storeId, companyId: props.companyId, ids: view.ids });
      if (out.state === 'offline') return props.showToast(t('staffDash.attendance.offline'), 'info');
      setRemembered(out.staffId || null);
      props.showToast(t(out.state === 'created' ? 'staffDash.attendance.submittedToast' : 'staffDash.attendance.already'), out.state === 'created' ? 'success' : 'info');
    } catch (e) {
      console.error('[Attendance] Staff submission failed:', e);
      props.showToast(e instanceof Error && e.message ? e.message : t('staffDash.attendance.failed'), 'error');
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  const record = view?.record;
  const status = String(record?.status ?? '');
  return (
    <section className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm" aria-label={t('staffDash.attendance.title')}>
      <div className="flex items-center justify-between gap-2">
        <h3 className="font-semibold">{t('staffDash.attendance.title')}</h3>
        {record ? <span className="rounded-full bg-gray-100 px-2 py-0.5 text-xs font-semibold" data-testid="attendance-badge">{t(`staffDash.attendance.badges.${STATES[status] ?? 'absent'}`)}</span> : null}
      </div>
      {record ? <p className="mt-1 text-sm">{t(`staffDash.attendance.${STATES[status] ?? 'absent'}`)}</p> : (
        <>
          <p className="mt-1 text-sm text-gray-600">{t('staffDash.attendance.hint')}</p>
          <button type="button" className="mt-2 rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50" disabled={busy || !view}
            onClick={() => void submit()}>{busy ? t('staffDash.attendance.submitting') : t('staffDash.attendance.mark')}</button>
        </>
      )}
    </section>
  );
}

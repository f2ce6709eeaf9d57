// The day's register: submissions waiting for approval, then each member with its mark and actions.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { buildMapLink, shiftState } from '../attendance';
import { buildSettings } from '../../core/env/buildSettings';
import { openExternalUrl } from '../../core/platform/openExternal';
import { findStaffAttendance, formatSubmittedAt } from '../payroll';
import { AUTO_CLOSE_TAG } from '../shiftClosing';
import { displayableSignature } from '../staffSync';
import { statusText } from '../texts';
import { btn, type Row } from './ui';

export interface DailyActions {
  mark: (member: Row, status: string) => void;
  present: (member: Row, row: Row | null) => void;
  holiday: (member: Row) => void;
  approve: (item: { staff: Row; row: Row }) => void;
  sendLink: (member: Row) => void;
  shareStatus: (member: Row, row: Row | null) => void;
  override: (member: Row, row: Row, preset: string) => void;
  halfDay: (member: Row, row: Row | null) => void;
  clockOut: (member: Row, row: Row) => void;
  edit: (member: Row) => void;
  remove: (member: Row) => void;
  report: (member: Row) => void;
}

type Pending = { staff: Row; row: Row }[];

export function DailyPanel({ roster, attendance, pending, unassigned, companyName, date, today, storeId, halfDays, actions }: {
  roster: Row[]; attendance: Row[]; pending: Pending; unassigned: Pending; companyName: (id: unknown) => string | null;
  date: string; today: string; storeId: string; halfDays: boolean; actions: DailyActions;
}) {
  const { t } = useTranslation();
  const [onlyUnassigned, setOnlyUnassigned] = useState(false);
  const waiting = onlyUnassigned ? unassigned : pending;
  // a list of one goes straight to its approval
  const pick = (list: Pending, unassignedOnly: boolean) => {
    setOnlyUnassigned(unassignedOnly);
    if (list.length === 1) actions.approve(list[0]);
  };
  return (
    <div className="space-y-3">
      {pending.length > 0 && (
        <div className="rounded-xl border border-amber-300 bg-amber-50 p-3">
          <h3 className="font-semibold">{t('staff.daily.waiting')}</h3>
          <div className="mt-1 flex flex-wrap gap-1">
            <button type="button" aria-pressed={!onlyUnassigned} className={`${btn} border`} onClick={() => pick(pending, false)}>{t('staff.daily.allPending', { n: pending.length })}</button>
            <button type="button" aria-pressed={onlyUnassigned} className={`${btn} border`} disabled={unassigned.length === 0} onClick={() => pick(unassigned, true)}>{t('staff.daily.unassigned', { n: unassigned.length })}</button>
          </div>
          <ul className="mt-2 space-y-1">
            {waiting.map((p) => (
              <li key={p.row.id}>
                <button type="button" className="text-left text-sm underline" onClick={() => actions.approve(p)}>
                  {p.staff.name} — {formatSubmittedAt(p.row.submitted_at) || p.row.check_in_time || t('staff.daily.submitted')}
                </button>
                <span className="ml-2 text-xs text-gray-600">{companyName(p.row.company_id) ?? t('staff.daily.unassignedLabel')}</span>
              </li>
            ))}
          </ul>
        </div>
      )}
      {roster.length === 0 && <p className="text-sm text-gray-500">{t('staff.daily.noStaff')}</p>}
      <ul className="space-y-2">
        {roster.map((m) => {
          const row = findStaffAttendance(attendance, m, date, null, storeId);
          // a link submission not yet given a company is the approval list's, not the day's mark
          const shown = row && !(row.status === 'pending' && !row.company_id) ? row : null;
          const sig = shown ? displayableSignature(shown) : null;
          const { locked, active } = shiftState(shown, today);
          // a marked day changes only through the override, with a reason
          const press = (status: string, plain: () => void) => () => (shown && (locked || active) ? actions.override(m, shown, status) : plain());
          return (
            <li key={m.id} aria-label={t('staff.daily.row', { name: m.name })} className="rounded-xl border p-3">
              <div className="flex flex-wrap items-center justify-between gap-2">
                <div>
                  <b>{m.name}</b>
                  <span className="ml-2 text-sm text-gray-600">{statusText(shown ? shown.status : '')}</span>
                  {shown?.check_in_time && <span className="ml-2 text-xs text-gray-500">{shown.check_in_time}{shown.check_out_time ? ` – ${shown.check_out_time}` : ''}{String(shown.notes ?? '').includes(AUTO_CLOSE_TAG) ? ` ${AUTO_CLOSE_TAG}` : ''}</span>}
                </div>
                <div className="flex flex-wrap gap-1">
                  <button type="button" className={`${btn} bg-green-600 text-white`} onClick={row?.status === 'pending' ? () => actions.approve({ staff: m, row }) : press('present', () => actions.present(m, shown))}>{t('staff.daily.present')}</button>
                  {halfDays && <button type="button" className={`${btn} bg-amber-500 text-white`} onClick={press('half_day', () => actions.halfDay(m, shown))}>{t('staff.shift.halfDay')}</button>}
                  <button type="button" className={`${btn} bg-red-600 text-white`} onClick={press('absent', () => actions.mark(m, 'absent'))}>{t('staff.daily.absent')}</button>
                  <button type="button" className={`${btn} border`} onClick={press('holiday', () => actions.holiday(m))}>{t('staff.daily.holiday')}</button>
                  <button type="button" className={`${btn} border`} disabled={!!row} title={row ? t('staff.daily.linkUsed') : undefined} onClick={() => actions.sendLink(m)}>{t('staff.daily.link')}</button>
                  <button type="button" className={`${btn} border`} disabled={!shown} onClick={() => actions.shareStatus(m, shown)}>{t('staff.daily.statusBtn')}</button>
                  <button type="button" className={`${btn} border`} onClick={() => actions.report(m)}>{t('staff.daily.report')}</button>
                  <button type="button" className={`${btn} border`} onClick={() => actions.edit(m)}>{t('staff.remove.edit')}</button>
                  <button type="button" className={`${btn} border text-red-700`} onClick={() => actions.remove(m)}>{t('staff.remove.remove')}</button>
                  {active && shown && <button type="button" className={`${btn} bg-gray-900 text-white`} onClick={() => actions.clockOut(m, shown)}>{t('staff.shift.clockOut')}</button>}
                </div>
              </div>
              {shown && buildMapLink(buildSettings.mapBase, shown.location_lat, shown.location_lng) && (
                <button type="button" aria-label={t('staff.daily.mapLabel')} title={t('staff.daily.mapLabel')} className={`${btn} mt-2 mr-2 border`}
                  onClick={() => void openExternalUrl(buildMapLink(buildSettings.mapBase, shown.location_lat, shown.location_lng)!)}>📍 {t('staff.daily.mapBtn')}</button>
              )}
              {sig && <img src={sig} alt={t('staff.daily.signatureOf', { name: m.name })} className="mt-2 h-12 rounded border bg-white" />}
            </li>
          );
        })}
      </ul>
    </div>
  );
}

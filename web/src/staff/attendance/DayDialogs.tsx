// Marking an unmarked day: present with its times (and a reason), or a paid or unpaid holiday.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { holidayNote, reasonProblem } from '../attendance';
import { formatLongDateIN, formatShiftDuration, nowTime12hIST } from '../payroll';
import { ReasonField, TimePicker, useSave, type DayChange } from './ShiftDialogs';
import { btn, type Row } from './ui';
import '../texts';

type Done = Promise<void>;
type Save = (change: DayChange) => Done;

export function PresentDialog({ member, row, date, openTime, closeTime, onClose, onSave }: {
  member: Row; row: Row | null; date: string; openTime: string; closeTime: string; onClose: () => void; onSave: Save;
}) {
  const { t } = useTranslation();
  const [checkIn, setCheckIn] = useState<string | null>(row?.check_in_time || nowTime12hIST());
  const [checkOut, setCheckOut] = useState<string | null>(row?.check_out_time || null);
  const [reason, setReason] = useState('');
  const { error, setError, busy, run } = useSave(onSave, onClose);
  const now = nowTime12hIST();
  // every save of this dialog carries its reason
  const save = (change: Omit<DayChange, 'status' | 'reason'>) => {
    const problem = reasonProblem(reason);
    if (problem) return setError(t(problem === 'short' ? 'staff.shift.reasonShort' : 'staff.shift.reasonLong'));
    void run({ status: 'present', reason: reason.trim(), ...change });
  };
  return (
    <PanelDialog title={t('staff.day.presentTitle')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p>{t('staff.date')}: <b>{formatLongDateIN(date) || date}</b></p>
        <TimePicker label={t('staff.shift.checkIn')} value={checkIn} onChange={setCheckIn} />
        <TimePicker label={t('staff.shift.checkOut')} value={checkOut} optional onChange={setCheckOut} />
        <button type="button" className={`${btn} w-full border`} onClick={() => { setCheckIn(openTime); setCheckOut(closeTime); }}>
          {t('staff.day.fullHours', { open: openTime, close: closeTime, hours: formatShiftDuration(openTime, closeTime) })}
        </button>
        <ReasonField value={reason} onChange={(v) => { setReason(v); setError(''); }} />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <div className="grid gap-2 sm:grid-cols-3">
          <button type="button" disabled={busy} className={`${btn} bg-green-600 text-white`}
            onClick={() => save({ checkInTime: checkIn ?? now, checkOutTime: checkOut })}>{t('staff.day.checkInOnly')}</button>
          <button type="button" disabled={busy} className={`${btn} bg-gray-900 text-white`}
            onClick={() => save({ checkInTime: checkIn ?? now, checkOutTime: nowTime12hIST(), isCheckOut: true })}>{t('staff.day.clockOut', { time: now })}</button>
          <button type="button" disabled={busy} className={`${btn} bg-indigo-600 text-white`}
            onClick={() => save({ checkInTime: checkIn ?? now, checkOutTime: checkOut, isCheckOut: !!checkOut })}>{t('staff.day.confirmCustom')}</button>
        </div>
      </div>
    </PanelDialog>
  );
}

export function HolidayDialog({ member, onClose, onSave }: { member: Row; onClose: () => void; onSave: Save }) {
  const { t } = useTranslation();
  const [status, setStatus] = useState<'holiday' | 'unpaid_holiday'>('holiday');
  const [reason, setReason] = useState('');
  const { error, setError, busy, run } = useSave(onSave, onClose);
  return (
    <PanelDialog title={t('staff.day.holidayTitle')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <fieldset><legend className="sr-only">{t('staff.day.holidayTitle')}</legend>
          <label className="mr-3"><input type="radio" name="day-holiday" checked={status === 'holiday'} onChange={() => setStatus('holiday')} /> {t('staff.shift.paidHoliday')}</label>
          <label><input type="radio" name="day-holiday" checked={status === 'unpaid_holiday'} onChange={() => setStatus('unpaid_holiday')} /> {t('staff.shift.unpaidHoliday')}</label>
        </fieldset>
        <ReasonField label={t('staff.day.reasonOptional')} value={reason} quick="staff.day.holidayReasons" onChange={(v) => { setReason(v); setError(''); }} />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" disabled={busy} className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => {
          if (reason.trim().length > 400) return setError(t('staff.shift.reasonLong'));
          void run({ status, notes: reason.trim() || holidayNote(status) });
        }}>{t('staff.day.holidaySave')}</button>
      </div>
    </PanelDialog>
  );
}

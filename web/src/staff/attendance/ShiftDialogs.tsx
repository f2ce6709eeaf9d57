// Changing a day with a reason: a half day, checking out an open shift, and the override of a marked day.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { reasonProblem } from '../attendance';
import { normalizeTime12h, nowTime12hIST } from '../payroll';
import { btn, input, type Row } from './ui';
import '../texts';

export interface DayChange {
  status: string; notes?: string; checkInTime?: string | null; checkOutTime?: string | null; shiftType?: string;
  reason?: string; isCheckOut?: boolean; isOverride?: boolean; overrideReason?: string;
}
type Done = Promise<void>;
type Save = (change: DayChange) => Done;

const HOURS = Array.from({ length: 12 }, (_, i) => String(i + 1).padStart(2, '0'));
const MINUTES = Array.from({ length: 12 }, (_, i) => String(i * 5).padStart(2, '0'));

/** A 12-hour time as hour, minute (steps of 5) and AM/PM; `optional` offers no time at all. */
export function TimePicker({ label, value, onChange, optional }: { label: string; value: string | null; onChange: (v: string | null) => void; optional?: boolean }) {
  const { t } = useTranslation();
  const m = value ? /^(\d{2}):(\d{2}) (AM|PM)$/.exec(normalizeTime12h(value)) : null;
  const [h, mm, ap] = m ? [m[1], m[2], m[3]] : ['', '00', 'AM'];
  // a time taken from the clock keeps its own minute among the steps of 5
  const minutes = MINUTES.includes(mm) ? MINUTES : [...MINUTES, mm].sort();
  const set = (nh: string, nm: string, na: string) => onChange(nh ? `${nh}:${nm} ${na}` : null);
  return (
    <fieldset className="text-sm"><legend>{label}</legend>
      <div className="flex gap-1">
        <select aria-label={t('staff.shift.hour', { label })} className="rounded border px-2 py-1" value={h} onChange={(e) => set(e.target.value, mm, ap)}>
          {optional && <option value="">{t('staff.shift.noTime')}</option>}
          {HOURS.map((x) => <option key={x} value={x}>{x}</option>)}
        </select>
        <select aria-label={t('staff.shift.minute', { label })} className="rounded border px-2 py-1" value={mm} disabled={!h} onChange={(e) => set(h, e.target.value, ap)}>
          {minutes.map((x) => <option key={x} value={x}>{x}</option>)}
        </select>
        <select aria-label={t('staff.shift.half', { label })} className="rounded border px-2 py-1" value={ap} disabled={!h} onChange={(e) => set(h, mm, e.target.value)}>
          <option value="AM">AM</option><option value="PM">PM</option>
        </select>
      </div>
    </fieldset>
  );
}

/** A reason box; `quick` offers the override's quick reasons, or the table of reasons at that key. */
export function ReasonField({ value, onChange, quick, label }: { value: string; onChange: (v: string) => void; quick?: boolean | string; label?: string }) {
  const { t } = useTranslation();
  const reasons = t(typeof quick === 'string' ? quick : 'staff.shift.quickReasons', { returnObjects: true }) as Record<string, string>;
  return (
    <div className="space-y-1">
      <label className="block text-sm">{label ?? t('staff.shift.reason')}<textarea className={input} rows={2} maxLength={400} value={value} onChange={(e) => onChange(e.target.value)} /></label>
      {quick && (
        <div role="group" aria-label={t('staff.shift.quick')} className="flex flex-wrap gap-1">
          {Object.entries(reasons).map(([k, r]) => <button key={k} type="button" className="rounded-full border px-2 py-0.5 text-xs" onClick={() => onChange(r)}>{r}</button>)}
        </div>
      )}
    </div>
  );
}

export function useSave(onSave: Save, onClose: () => void) {
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const run = async (change: DayChange) => {
    setBusy(true);
    try {
      await onSave(change);
      onClose();
    } catch (e) {
      setError(e instanceof Error ? e.message : String(e));
    } finally {
      setBusy(false);
    }
  };
  return { error, setError, busy, run };
}

const SHIFTS = { first_half: ['09:00 AM', '01:30 PM'], second_half: ['01:30 PM', '06:00 PM'] } as const;

export function HalfDayDialog({ member, row, onClose, onSave }: { member: Row; row: Row | null; onClose: () => void; onSave: Save }) {
  const { t } = useTranslation();
  // a member already on shift keeps the check-in and leaves now
  const onShift = !!row?.check_in_time && !row?.check_out_time;
  const [shift, setShift] = useState<'first_half' | 'second_half' | 'custom'>(onShift ? 'custom' : 'first_half');
  const [checkIn, setCheckIn] = useState<string | null>(onShift ? row!.check_in_time : SHIFTS.first_half[0]);
  const [checkOut, setCheckOut] = useState<string | null>(onShift ? nowTime12hIST() : SHIFTS.first_half[1]);
  const [reason, setReason] = useState('');
  const { error, setError, busy, run } = useSave(onSave, onClose);
  const pick = (s: 'first_half' | 'second_half' | 'custom') => {
    setShift(s);
    if (s !== 'custom') { setCheckIn(SHIFTS[s][0]); setCheckOut(SHIFTS[s][1]); }
  };
  return (
    <PanelDialog title={t('staff.shift.halfTitle')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <fieldset><legend className="sr-only">{t('staff.shift.halfTitle')}</legend>
          {(['first_half', 'second_half', 'custom'] as const).map((s) => (
            <label key={s} className="mr-3"><input type="radio" checked={shift === s} onChange={() => pick(s)} /> {t(`staff.shift.${s === 'first_half' ? 'first' : s === 'second_half' ? 'second' : 'custom'}`)}</label>
          ))}
        </fieldset>
        <TimePicker label={t('staff.shift.checkIn')} value={checkIn} onChange={(v) => { setCheckIn(v); setShift('custom'); }} />
        <TimePicker label={t('staff.shift.checkOut')} value={checkOut} optional onChange={(v) => { setCheckOut(v); setShift('custom'); }} />
        <p className="text-xs text-gray-500">{t('staff.shift.halfNote')}</p>
        <ReasonField value={reason} onChange={(v) => { setReason(v); setError(''); }} />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" disabled={busy} className={`${btn} w-full bg-amber-600 py-2 text-white`} onClick={() => {
          const problem = reasonProblem(reason);
          if (problem) return setError(t(problem === 'short' ? 'staff.shift.reasonShort' : 'staff.shift.reasonLong'));
          void run({ status: 'half_day', checkInTime: checkIn ?? '09:00 AM', checkOutTime: checkOut, shiftType: shift, reason: reason.trim(), isCheckOut: !!checkOut && onShift });
        }}>{t('staff.shift.skipSave')}</button>
      </div>
    </PanelDialog>
  );
}

export function ClockOutDialog({ member, row, openTime, onClose, onSave }: { member: Row; row: Row; openTime: string; onClose: () => void; onSave: Save }) {
  const { t } = useTranslation();
  const [reason, setReason] = useState('');
  const { error, setError, busy, run } = useSave(onSave, onClose);
  return (
    <PanelDialog title={t('staff.shift.outTitle')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p className="text-xs text-gray-500">{t('staff.shift.outHint')}</p>
        <ReasonField value={reason} onChange={(v) => { setReason(v); setError(''); }} />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" disabled={busy} className={`${btn} w-full bg-gray-900 py-2 text-white`} onClick={() => {
          const problem = reasonProblem(reason);
          if (problem) return setError(t(problem === 'short' ? 'staff.shift.reasonShort' : 'staff.shift.reasonLong'));
          void run({ status: row.status || 'present', checkInTime: row.check_in_time || openTime || '09:00 AM', checkOutTime: nowTime12hIST(), isCheckOut: true, reason: reason.trim() });
        }}>{t('staff.shift.outSave')}</button>
      </div>
    </PanelDialog>
  );
}

export function OverrideDialog({ member, row, preset, halfDays, onClose, onSave }: { member: Row; row: Row | null; preset: string; halfDays: boolean; onClose: () => void; onSave: Save }) {
  const { t } = useTranslation();
  const [status, setStatus] = useState(preset);
  const [checkIn, setCheckIn] = useState<string | null>(row?.check_in_time || '09:00 AM');
  const [checkOut, setCheckOut] = useState<string | null>(row?.check_out_time || null);
  const [shift, setShift] = useState<string>(row?.half_day_type || 'first_half');
  const [reason, setReason] = useState('');
  const { error, setError, busy, run } = useSave(onSave, onClose);
  const options: [string, string][] = [
    ['present', t('staff.status.present')], ...(halfDays ? [['half_day', t('staff.status.half_day')] as [string, string]] : []),
    ['absent', t('staff.status.absent')], ['holiday', t('staff.shift.paidHoliday')], ['unpaid_holiday', t('staff.shift.unpaidHoliday')],
  ];
  const working = status === 'present' || status === 'half_day';
  return (
    <PanelDialog title={t('staff.shift.overTitle')} subtitle={member.name} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <fieldset><legend>{t('staff.shift.newStatus')}</legend>
          <div className="flex flex-wrap gap-x-3">
            {options.map(([v, label]) => <label key={v}><input type="radio" name="override-status" checked={status === v} onChange={() => setStatus(v)} /> {label}</label>)}
          </div>
        </fieldset>
        {working && <TimePicker label={t('staff.shift.checkIn')} value={checkIn} onChange={setCheckIn} />}
        {working && <TimePicker label={t('staff.shift.checkOut')} value={checkOut} optional onChange={setCheckOut} />}
        {status === 'half_day' && (
          <fieldset><legend className="sr-only">{t('staff.shift.halfTitle')}</legend>
            {(['first_half', 'second_half', 'custom'] as const).map((s) => (
              <label key={s} className="mr-3"><input type="radio" name="override-shift" checked={shift === s} onChange={() => setShift(s)} /> {t(`staff.shift.${s === 'first_half' ? 'first' : s === 'second_half' ? 'second' : 'custom'}`)}</label>
            ))}
          </fieldset>
        )}
        <ReasonField value={reason} onChange={(v) => { setReason(v); setError(''); }} quick />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" disabled={busy} className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={() => {
          const problem = reasonProblem(reason);
          if (problem) return setError(t(problem === 'short' ? 'staff.shift.overShort' : 'staff.shift.reasonLong'));
          const r = reason.trim();
          void run(working
            ? { status, checkInTime: checkIn ?? '09:00 AM', checkOutTime: checkOut, shiftType: status === 'half_day' ? shift : undefined, isOverride: true, overrideReason: r }
            : { status, isOverride: true, overrideReason: r });
        }}>{t('staff.shift.overSave')}</button>
      </div>
    </PanelDialog>
  );
}

// Declaring a store holiday or half day for every employee, with the notice to send them.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternalUrl as openLink } from '../../core/platform/openExternal';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { buildHolidayNoticeText, type HolidayInput, type SalaryPolicy, type ScheduleType } from '../holidays';
import { btn, input, waLink, type Row } from './ui';
import '../texts';
import { DateField } from '../../core/ui/DateField';

type Done = Promise<void>;
type Apply = (input: HolidayInput) => Done;
const nextDay = (d: string) => new Date(Date.parse(`${d}T00:00:00Z`) + 86_400_000).toISOString().slice(0, 10);

export function StoreHolidayDialog({ date: initial, today, roster, storeName, onClose, onApply }: {
  date: string; today: string; roster: Row[]; storeName: string; onClose: () => void; onApply: Apply;
}) {
  const { t } = useTranslation();
  const [date, setDate] = useState(initial);
  const [scheduleType, setSchedule] = useState<ScheduleType>('full_day');
  const [salaryPolicy, setPolicy] = useState<SalaryPolicy>('paid');
  const [timing, setTiming] = useState('09:00 AM – 02:00 PM');
  const [reason, setReason] = useState('Festival / Store Holiday');
  const [copied, setCopied] = useState(false);
  const [sent, setSent] = useState<Set<string>>(new Set());
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const form = { date, scheduleType, salaryPolicy, reason, timing: scheduleType === 'half_day' ? timing : '' };
  const notice = buildHolidayNoticeText({ ...form, storeName });
  const occasions = t('staff.holiday.occasions', { returnObjects: true }) as Record<string, string>;
  const schedule = (s: ScheduleType) => {
    setSchedule(s);
    if (s === 'half_day' && salaryPolicy === 'paid') setPolicy('half_pay');
    if (s === 'full_day' && salaryPolicy !== 'unpaid') setPolicy('paid');
  };
  const policies: [SalaryPolicy, string][] = scheduleType === 'full_day'
    ? [['paid', t('staff.holiday.paid')], ['unpaid', t('staff.holiday.unpaid')]]
    : [['full_pay', t('staff.holiday.fullPay')], ['half_pay', t('staff.holiday.halfPay')], ['unpaid', t('staff.holiday.noPay')]];

  return (
    <PanelDialog title={t('staff.holiday.title')} onClose={onClose} wide wideClass="max-w-2xl">
      <div className="space-y-3 text-sm">
        <div className="flex flex-wrap items-end gap-2">
          <label className="block">{t('staff.holiday.date')}<DateField className={input} label={t('staff.holiday.date')} value={date} onChange={setDate} /></label>
          <button type="button" className={`${btn} border`} onClick={() => setDate(today)}>{t('staff.holiday.today')}</button>
          <button type="button" className={`${btn} border`} onClick={() => setDate(nextDay(today))}>{t('staff.holiday.tomorrow')}</button>
        </div>
        <fieldset><legend className="font-semibold">{t('staff.holiday.status')}</legend>
          <label className="mr-3"><input type="radio" name="holiday-schedule" checked={scheduleType === 'full_day'} onChange={() => schedule('full_day')} /> {t('staff.holiday.fullDay')}</label>
          <label><input type="radio" name="holiday-schedule" checked={scheduleType === 'half_day'} onChange={() => schedule('half_day')} /> {t('staff.holiday.halfDay')}</label>
        </fieldset>
        {scheduleType === 'half_day' && <label className="block">{t('staff.holiday.hours')}<input className={input} value={timing} onChange={(e) => setTiming(e.target.value)} /></label>}
        <fieldset><legend className="font-semibold">{t('staff.holiday.salary')}</legend>
          {policies.map(([v, label]) => <label key={v} className="mr-3"><input type="radio" name="holiday-policy" checked={salaryPolicy === v} onChange={() => setPolicy(v)} /> {label}</label>)}
        </fieldset>
        <label className="block">{t('staff.holiday.reason')}<input className={input} value={reason} onChange={(e) => setReason(e.target.value)} /></label>
        <div className="flex flex-wrap gap-1">
          {Object.entries(occasions).map(([k, o]) => <button key={k} type="button" className="rounded-full border px-2 py-0.5 text-xs" onClick={() => setReason(o)}>{o}</button>)}
        </div>
        <div>
          <p className="font-semibold">{t('staff.holiday.notice')}</p>
          <pre aria-label={t('staff.holiday.notice')} className="max-h-40 overflow-y-auto whitespace-pre-wrap rounded border bg-gray-50 p-2 text-xs">{notice}</pre>
          <div className="mt-1 flex gap-1">
            <button type="button" className={`${btn} border`} onClick={() => {
              void navigator.clipboard?.writeText(notice).then(() => { setCopied(true); setTimeout(() => setCopied(false), 2500); });
            }}>{copied ? t('staff.holiday.copied') : t('staff.holiday.copy')}</button>
            <button type="button" className={`${btn} border`} onClick={() => void openLink(`https://wa.me/?text=${encodeURIComponent(notice)}`)}>{t('staff.holiday.sendAll')}</button>
          </div>
          <ul className="mt-2 space-y-1">
            {roster.map((m) => (
              <li key={m.id} className="flex items-center justify-between rounded border px-2 py-1">
                <span>{m.name}</span>
                <button type="button" className={`${btn} border`} onClick={() => {
                  if (String(m.phone ?? '').replace(/\D/g, '').length < 10) return window.alert(t('staff.holiday.noPhone', { name: m.name }));
                  void openLink(waLink(m, buildHolidayNoticeText({ ...form, storeName, staffName: m.name })));
                  setSent((s) => new Set(s).add(String(m.id)));
                }}>{sent.has(String(m.id)) ? t('staff.holiday.sent') : t('staff.holiday.send')}</button>
              </li>
            ))}
          </ul>
        </div>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" disabled={busy} className={`${btn} w-full bg-indigo-600 py-2 text-white`} onClick={async () => {
          setBusy(true);
          setError('');
          try {
            await onApply(form);
            onClose();
          } catch (e) {
            setError(e instanceof Error && e.message ? e.message : t('staff.holiday.failed'));
          } finally {
            setBusy(false);
          }
        }}>{t('staff.holiday.apply')}</button>
      </div>
    </PanelDialog>
  );
}

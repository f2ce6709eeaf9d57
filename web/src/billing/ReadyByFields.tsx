// An estimate's promised time: date, 12-hour clock in five-minute steps (and the minute it is now),
// and whether the printed bill shows it. Writes readyByDate / readyByTime ("HH:MM", 24-hour).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../core/utils';
import { DEFAULT_READY_TIME, HOUR_OPTIONS, fromClock, indiaMinute, minuteOptions, readyByFields, toClock, type ClockTime } from './readyByTime';
import './detailTexts';
import { DateField } from '../core/ui/DateField';

type Obj = Record<string, unknown>;

export function ReadyByFields({ details, setDetails }: { details: Obj; setDetails: (u: (d: Obj) => Obj) => void }) {
  const { t } = useTranslation();
  const [nowMinute] = useState(() => indiaMinute(new Date()));
  const stored = readyByFields(details.readyBy);
  const date = String(details.readyByDate ?? (stored?.date || getTodayIST()));
  const clock = toClock(details.readyByTime ?? (stored?.time || DEFAULT_READY_TIME));
  const setClock = (change: Partial<ClockTime>) => setDetails((d) => ({ ...d, readyByTime: fromClock({ ...clock, ...change }) }));
  const shown = details.showReadyBy !== false;
  const select = 'rounded border px-2 py-1';
  return (
    <fieldset className="space-y-2 text-sm">
      <legend className="font-semibold">{t('billDetails.readyBy')}</legend>
      <div className="flex flex-wrap items-center gap-2">
        <DateField className={select} label={t('billDetails.readyDate')} value={date} onChange={(readyByDate) => setDetails((d) => ({ ...d, readyByDate }))} />
        <select className={select} aria-label={t('billDetails.hour')} value={clock.hour} onChange={(e) => setClock({ hour: Number(e.target.value) })}>
          {HOUR_OPTIONS.map((h) => <option key={h} value={h}>{h}</option>)}
        </select>
        <span aria-hidden>:</span>
        <select className={select} aria-label={t('billDetails.minute')} value={clock.minute} onChange={(e) => setClock({ minute: e.target.value })}>
          {minuteOptions(nowMinute, clock.minute).map((m) => <option key={m} value={m}>{m}</option>)}
        </select>
        <select className={select} aria-label={t('billDetails.meridiem')} value={clock.meridiem} onChange={(e) => setClock({ meridiem: e.target.value === 'AM' ? 'AM' : 'PM' })}>
          <option value="AM">AM</option>
          <option value="PM">PM</option>
        </select>
      </div>
      <label className="flex items-center gap-1">
        <input type="checkbox" checked={shown} onChange={(e) => setDetails((d) => ({ ...d, showReadyBy: e.target.checked }))} />
        {t('billDetails.showTiming')}
        {!shown && <span className="text-gray-500">{t('billDetails.hidden')}</span>}
      </label>
    </fieldset>
  );
}

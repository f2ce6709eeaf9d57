// The billing form's extra fields for a quote (valid until) and an estimate (ready-by time).
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../frame/utils';
import { addDays } from './quoteSave';
import './documentTexts';

type Obj = Record<string, unknown>;

export function EstimateFields({ mode, details, setDetails }: { mode: string; details: Obj; setDetails: (u: (d: Obj) => Obj) => void }) {
  const { t } = useTranslation();
  const input = 'w-full rounded border px-2 py-1';
  if (mode === 'quote') {
    return (
      <label className="block text-sm">
        {t('docs.validUntilLabel')}
        <input className={input} type="date" aria-label={t('docs.validUntilLabel')} value={String(details.validUntil || addDays(getTodayIST(), 7))} onChange={(e) => setDetails((d) => ({ ...d, validUntil: e.target.value }))} />
      </label>
    );
  }
  if (mode !== 'estimate') return null;
  const stored = String(details.readyBy ?? '');
  const date = String(details.readyByDate ?? (stored.slice(0, 10) || getTodayIST()));
  const time = String(details.readyByTime ?? (stored.slice(11, 16) || '18:00'));
  return (
    <div className="grid grid-cols-3 items-end gap-2 text-sm">
      <label>
        {t('docs.readyByDate')}
        <input className={input} type="date" aria-label={t('docs.readyByDate')} value={date} onChange={(e) => setDetails((d) => ({ ...d, readyByDate: e.target.value }))} />
      </label>
      <label>
        {t('docs.readyByTime')}
        <input className={input} type="time" aria-label={t('docs.readyByTime')} value={time} onChange={(e) => setDetails((d) => ({ ...d, readyByTime: e.target.value }))} />
      </label>
      <label className="flex items-center gap-1">
        <input type="checkbox" checked={details.showReadyBy !== false} onChange={(e) => setDetails((d) => ({ ...d, showReadyBy: e.target.checked }))} />
        {t('docs.showReadyBy')}
      </label>
    </div>
  );
}

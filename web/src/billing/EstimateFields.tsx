// The billing form's extra fields for a quote (valid until) and an estimate (ready-by time).
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../core/utils';
import { addDays } from './quoteSave';
import { ReadyByFields } from './ReadyByFields';
import './documentTexts';
import { DateField } from '../core/ui/DateField';

type Obj = Record<string, unknown>;

export function EstimateFields({ mode, details, setDetails }: { mode: string; details: Obj; setDetails: (u: (d: Obj) => Obj) => void }) {
  const { t } = useTranslation();
  const input = 'w-full rounded border px-2 py-1';
  if (mode === 'quote') {
    return (
      <label className="block text-sm">
        {t('docs.validUntilLabel')}
        <DateField className={input} label={t('docs.validUntilLabel')} value={String(details.validUntil || addDays(getTodayIST(), 7))} onChange={(validUntil) => setDetails((d) => ({ ...d, validUntil }))} />
      </label>
    );
  }
  if (mode !== 'estimate') return null;
  return <ReadyByFields details={details} setDetails={setDetails} />;
}

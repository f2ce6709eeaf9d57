// The buyer's GST customer type (B2B/B2C) where the company offers the choice. "Automatic" leaves
// it to the GSTIN; the note under it shows what the bill will count as, or what to fix first.
import { useTranslation } from 'react-i18next';
import { isValidGstin } from '../customers/gstin';
import { getCustomerTypeMessage } from './saveChecks';
import './texts';

export function GstCustomerTypeSelect({ value, gstin, gstOn, showChoice, onChange, note }: {
  value: string;
  /** The line under the select in place of the default "counts as" note. */
  note?: (type: 'B2B' | 'B2C') => string;
  gstin: string;
  gstOn: boolean;
  showChoice: boolean;
  onChange(choice: string): void;
}) {
  const { t } = useTranslation();
  if (!gstOn || !showChoice) return null;
  const problem = getCustomerTypeMessage({ gstin, gstCustomerChoice: value }, { isGSTEnabled: true, showGstCustomerType: true });
  const trimmed = gstin.trim();
  const counted = trimmed && !isValidGstin(trimmed) ? null : (value || (trimmed ? 'b2b' : 'b2c')) === 'b2b' ? 'B2B' : 'B2C';
  // what the GSTIN alone says, shown on the automatic choice
  const detected = !trimmed ? 'B2C' : isValidGstin(trimmed) ? 'B2B' : null;
  return (
    <div className="text-sm">
      <label className="flex items-center gap-2">
        {t('billing.gstType.label')}
        <select className="rounded border px-2 py-1" aria-label={t('billing.gstType.label')} value={value.toLowerCase()} onChange={(e) => onChange(e.target.value)}>
          <option value="">{t('billing.gstType.auto', { type: detected ? detected : t('billing.gstType.needsReview') })}</option>
          <option value="b2b">{t('billing.gstType.b2b')}</option>
          <option value="b2c">{t('billing.gstType.b2c')}</option>
        </select>
      </label>
      {problem ? (
        <p role="alert" className="mt-1 text-xs text-red-600">{t(`billing.gstType.problem.${problemKey(problem)}`, { defaultValue: problem })}</p>
      ) : counted ? (
        <p className="mt-1 text-xs text-gray-500">{note ? note(counted) : t('billing.gstType.countsAs', { type: counted })}</p>
      ) : null}
    </div>
  );
}

function problemKey(message: string): string {
  if (message.startsWith('Correct')) return 'badGstin';
  if (message.startsWith('B2B')) return 'needsGstin';
  return 'hasGstin';
}

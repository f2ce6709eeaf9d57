// The GST % picker of product and bill forms: the usual rates, the current one when it is off the
// list, and "Custom…" for a rate typed by hand (0 to 100).
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatRateOption, getGstRateOptions, isNonNegativeNumber } from '../sales/supplyType';
import './gstPickerTexts';

const CUSTOM = 'custom';

export function GstRateSelect({ value, onChange, placeholder, label, disabled, className }: {
  value: unknown;
  onChange(rate: number | ''): void;
  placeholder?: string;
  label?: string;
  disabled?: boolean;
  className?: string;
}) {
  const { t } = useTranslation();
  const [custom, setCustom] = useState(false);
  const valid = isNonNegativeNumber(value) && Number(value) <= 100;
  const name = label ?? t('gstPicker.gst');
  if (custom) {
    return (
      <input className={className} aria-label={name} type="number" min={0} max={100} step="any" autoFocus disabled={disabled}
        placeholder={t('gstPicker.customRatePlaceholder')} defaultValue={valid ? String(value) : ''}
        onBlur={() => setCustom(false)}
        onKeyDown={(e) => e.key === 'Enter' && setCustom(false)}
        onChange={(e) => {
          const text = e.target.value;
          const n = Number(text);
          if (text === '') onChange('');
          else if (Number.isFinite(n) && n >= 0 && n <= 100) onChange(n);
        }} />
    );
  }
  return (
    <select className={className} aria-label={name} value={valid ? String(Number(value)) : ''} disabled={disabled}
      onChange={(e) => (e.target.value === CUSTOM ? setCustom(true) : onChange(e.target.value === '' ? '' : Number(e.target.value)))}>
      {!valid && <option value="">{placeholder ?? t('gstPicker.selectGst')}</option>}
      {getGstRateOptions(valid ? value : null).map((r) => <option key={r} value={String(r)}>{formatRateOption(r)}</option>)}
      <option value={CUSTOM}>{t('gstPicker.customRate')}</option>
    </select>
  );
}

// The features panel: the owner turns the company's bulk units, serial and batch tracking on or off
// and names the serial detail fields.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SERIAL_FIELD_KEYS, SERIAL_FIELD_LABELS, type SerialFieldKey, type SerialFieldLabels } from '../../stores/inventoryFeatures';
import { Dialog, fieldInput } from '../DialogFrame';
import '../editorTexts';

export const FEATURE_ROWS = [
  ['bulkUnitsEnabled', 'productNotices.bulkUnits', 'productNotices.bulkUnitsHint'],
  ['serialTrackingEnabled', 'productNotices.serialTracking', 'productNotices.serialTrackingHint'],
  ['batchTrackingEnabled', 'productNotices.batchTracking', 'productNotices.batchTrackingHint'],
] as const;
export type FeatureKey = (typeof FEATURE_ROWS)[number][0];

/** The owner's switches for the company's inventory features. */
export function InventoryFeatureCustomize(props: {
  companyName: string; values: Record<FeatureKey, boolean>; busy: boolean; onChange: (key: FeatureKey, on: boolean) => void;
  labels?: SerialFieldLabels; onLabel?: (key: SerialFieldKey, value: string) => void;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const on = FEATURE_ROWS.filter(([k]) => props.values[k]).length;
  return (
    <>
      <button type="button" className="rounded border border-gray-300 bg-white px-3 py-1 text-sm" onClick={() => setOpen(true)}>{t('productNotices.customize', { on, total: FEATURE_ROWS.length })}</button>
      {open && (
        <Dialog title={t('productNotices.featuresTitle')} onClose={() => setOpen(false)} sheet>
          <p className="mb-3 text-sm text-gray-600">{t('productNotices.featuresScope', { company: props.companyName || t('productNotices.thisCompany') })}</p>
          {FEATURE_ROWS.map(([key, label, hint]) => (
            <label key={key} className="mb-2 flex items-start gap-2">
              <input type="checkbox" role="switch" disabled={props.busy} checked={props.values[key]} onChange={(e) => props.onChange(key, e.target.checked)} />
              <span><span className="font-medium">{t(label)}</span><br /><span className="text-xs text-gray-500">{t(hint)}</span></span>
            </label>
          ))}
          {props.values.serialTrackingEnabled && props.labels && props.onLabel && (
            <fieldset className="mt-2 border-t pt-2" aria-label={t('productNotices.fieldNames')}>
              <legend className="font-medium">{t('productNotices.fieldNames')}</legend>
              <p className="mb-1 text-xs text-gray-500">{t('productNotices.fieldNamesHint')}</p>
              {SERIAL_FIELD_KEYS.map((k) => (
                <div key={`${k}-${props.labels![k]}`} className="mb-1 flex items-center gap-2">
                  <input aria-label={t('productNotices.fieldName', { name: SERIAL_FIELD_LABELS[k] })} maxLength={24} placeholder={SERIAL_FIELD_LABELS[k]} disabled={props.busy} className={`${fieldInput} flex-1`}
                    defaultValue={props.labels![k] === SERIAL_FIELD_LABELS[k] ? '' : props.labels![k]}
                    onBlur={(e) => e.target.value.trim() !== (props.labels![k] === SERIAL_FIELD_LABELS[k] ? '' : props.labels![k]) && props.onLabel!(k, e.target.value)}
                    onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()} />
                  <button type="button" className="text-xs underline" disabled={props.busy} onClick={() => props.onLabel!(k, '')}>{t('productNotices.resetDefault')}</button>
                </div>
              ))}
            </fieldset>
          )}
        </Dialog>
      )}
    </>
  );
}

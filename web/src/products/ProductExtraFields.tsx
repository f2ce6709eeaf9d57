// Tracking, batch and expiry, serials, serial detail fields and bulk units: the part of the product
// form that the dialog and the phone card editor share.
import { useTranslation } from 'react-i18next';
import { SERIAL_FIELD_KEYS } from '../stores/inventoryFeatures';
import { Field, fieldInput } from './DialogFrame';
import './editorTexts';
import type { ProductExtraOptions, ProductExtraState } from './productForm';
import { DateField } from '../core/ui/DateField';

/** Tracking, batch and expiry, serials, serial detail fields and bulk units of the product form. */
export function ProductExtraFields(props: { value: ProductExtraState; onChange: (v: ProductExtraState) => void; options: ProductExtraOptions }) {
  const { t } = useTranslation();
  const v = props.value;
  const o = props.options;
  const set = (k: keyof ProductExtraState) => (e: { target: { value: string } }) => props.onChange({ ...v, [k]: e.target.value });
  const box = (k: keyof ProductExtraState, label: string, type = 'text') => (
    <Field label={label}>{type === 'date'
      ? <DateField className={fieldInput} label={label} value={String(v[k] ?? '')} onChange={(d) => props.onChange({ ...v, [k]: d })} />
      : <input className={fieldInput} type={type} value={String(v[k] ?? '')} onChange={set(k)} />}</Field>
  );
  const batch = o.batch || v.trackingType === 'batch';
  const serial = o.serial || v.trackingType === 'serial';
  const bulk = o.bulk || v.hasConversion;
  return (
    <>
      {(batch || serial) && (
        <div className="col-span-2">
          <Field label={t('productEditors.tracking')}>
            <select className={fieldInput} value={v.trackingType} onChange={set('trackingType')}>
              <option value="none">{t('productEditors.formNoTracking')}</option>
              {batch && <option value="batch">{t('productEditors.formBatch')}</option>}
              {serial && <option value="serial">{t('productEditors.formSerial')}</option>}
            </select>
          </Field>
        </div>
      )}
      {v.trackingType === 'batch' && (
        <>
          {box('batchNumber', t('productEditors.batchNumber'))}
          {box('expiryDate', t('productEditors.expiryDate'), 'date')}
        </>
      )}
      {v.trackingType === 'serial' && (
        <div className="col-span-2">
          <Field label={t('productEditors.serialPrompt')}>
            <textarea className={fieldInput} rows={3} value={v.serialList} onChange={set('serialList')} />
          </Field>
        </div>
      )}
      {(serial || SERIAL_FIELD_KEYS.some((k) => v[k])) && SERIAL_FIELD_KEYS.map((k) => <div key={k}>{box(k, o.labels[k])}</div>)}
      {bulk && (
        <>
          <label className="col-span-2 flex items-center gap-2 text-sm">
            <input type="checkbox" checked={v.hasConversion} onChange={(e) => props.onChange({ ...v, hasConversion: e.target.checked })} />
            {t('productEditors.enableBulk')}
          </label>
          {v.hasConversion && (
            <>
              {box('conversionRate', t('productEditors.perBulk'), 'number')}
              {box('bulkUnit', t('productEditors.bulkUnitName'))}
              {box('bulkRetailPrice', t('productEditors.bulkRetail'), 'number')}
              {box('bulkWholesalePrice', t('productEditors.bulkWholesale'), 'number')}
              {box('bulkMinStock', t('productEditors.bulkMinStock'), 'number')}
            </>
          )}
        </>
      )}
    </>
  );
}

// The serial detail fields of one product row, under the company's own labels; each saves on blur.
import { useTranslation } from 'react-i18next';
import { SERIAL_FIELD_KEYS, type SerialFieldKey, type SerialFieldLabels } from '../stores/inventoryFeatures';
import type { ProductRecord } from './productRecord';
import './editorTexts';

export function SerialFieldCells(props: { product: ProductRecord; labels: SerialFieldLabels; disabled: boolean; onSave: (field: SerialFieldKey, value: string) => void }) {
  const { t } = useTranslation();
  const p = props.product;
  return (
    <div className="grid grid-cols-2 gap-0.5" role="group" aria-label={`${t('productEditors.serialDetails')} ${p.name}`} title={t('productEditors.autoSaves')}>
      {SERIAL_FIELD_KEYS.map((k) => (
        <input key={`${k}-${String(p[k] ?? '')}`} aria-label={`${props.labels[k]} ${p.name}`} placeholder={props.labels[k]} disabled={props.disabled}
          className="w-24 rounded border border-gray-300 px-1 text-xs" defaultValue={String(p[k] ?? '')}
          onBlur={(e) => props.onSave(k, e.target.value)} onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()} />
      ))}
    </div>
  );
}

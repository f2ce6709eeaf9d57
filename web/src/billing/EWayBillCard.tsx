// The E-Way Bill transport details of a bill, folded away until needed. Shared by the billing
// screen and the touch point of sale: <EWayBillCard value={details.ewayDetails} onChange={(d) => …} />
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../core/utils';
import { checkEwayDetails, cleanEwayField, type EwayDetails } from './ewayDetails';
import type { EwayDetails as StoredEway } from '../sales/invoiceRecord';
import './billDocTexts';
import { DateField } from '../core/ui/DateField';

export function EWayBillCard({ value, onChange, defaultOpen = false }: { value: EwayDetails | null | undefined; onChange: (d: EwayDetails) => void; defaultOpen?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(defaultOpen);
  const d: EwayDetails = value ?? {};
  const errors = checkEwayDetails(d, getTodayIST());
  const set = (field: keyof StoredEway, v: string) => onChange({ ...d, [field]: cleanEwayField(field, v) });
  const input = 'w-full rounded border px-2 py-1';
  const field = (key: keyof StoredEway, label: string, props: Record<string, unknown> = {}) => (
    <label className="block text-sm">
      {label}
      <input className={`${input} ${errors[key] ? 'border-red-500' : ''}`} aria-label={label} aria-invalid={!!errors[key]} value={String(d[key] ?? '')} onChange={(e) => set(key, e.target.value)} {...props} />
      {errors[key] && <span className="text-xs text-red-700">{errors[key]}</span>}
    </label>
  );
  return (
    <section className="rounded-xl border bg-white p-3 shadow-sm" aria-label={t('billdoc.eway')}>
      <div className="flex items-center justify-between">
        <h2 className="text-sm font-semibold">{t('billdoc.eway')}</h2>
        <button type="button" className="text-sm text-indigo-700" aria-expanded={open} onClick={() => setOpen((o) => !o)}>{open ? t('billdoc.hide') : t('billdoc.show')}</button>
      </div>
      {open && (
        <div className="mt-2 grid grid-cols-2 gap-2">
          {field('transporterName', t('billdoc.transporterName'), { placeholder: t('billdoc.transporterNameHint') })}
          {field('transporterId', t('billdoc.transporterId'), { placeholder: t('billdoc.transporterIdHint'), maxLength: 15 })}
          {field('vehicleNo', t('billdoc.vehicleNo'), { placeholder: t('billdoc.vehicleNoHint') })}
          {field('transDistance', t('billdoc.distance'), { inputMode: 'numeric' })}
          <label className="block text-sm">
            {t('billdoc.mode')}
            <select className={input} aria-label={t('billdoc.mode')} value={String(d.transMode || '1')} onChange={(e) => set('transMode', e.target.value)}>
              <option value="1">{t('billdoc.road')}</option>
              <option value="2">{t('billdoc.rail')}</option>
              <option value="3">{t('billdoc.air')}</option>
              <option value="4">{t('billdoc.ship')}</option>
            </select>
          </label>
          <label className="block text-sm">
            {t('billdoc.vehicleType')}
            <select className={input} aria-label={t('billdoc.vehicleType')} value={String(d.vehicleType || 'R')} onChange={(e) => set('vehicleType', e.target.value)}>
              <option value="R">{t('billdoc.regular')}</option>
              <option value="O">{t('billdoc.overDim')}</option>
            </select>
          </label>
          {field('transDocNo', t('billdoc.docNo'))}
          <label className="block text-sm">
            {t('billdoc.docDate')}
            <DateField className={input} label={t('billdoc.docDate')} value={String(d.transDocDate ?? '')} onChange={(v) => set('transDocDate', v)} />
            {errors.transDocDate && <span className="block text-xs text-red-700">{errors.transDocDate}</span>}
          </label>
        </div>
      )}
    </section>
  );
}

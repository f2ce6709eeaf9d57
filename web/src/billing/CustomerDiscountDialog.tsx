// "Apply Discount" for one customer of the history: a percentage or a fixed amount.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { CustomerGroup } from './invoiceHistory';
import './documentTexts';

export function CustomerDiscountDialog({ group, onClose, onApply }: {
  group: CustomerGroup;
  onClose: () => void;
  onApply: (type: 'percentage' | 'fixed', value: number) => void;
}) {
  const { t } = useTranslation();
  const [type, setType] = useState<'percentage' | 'fixed'>('percentage');
  const [value, setValue] = useState('');
  const n = Number(value);
  const valid = Number.isFinite(n) && n > 0 && (type === 'fixed' || n <= 100);
  return (
    <div role="dialog" aria-modal="true" aria-label={t('docs.applyDiscount')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
      <form className="w-[24rem] space-y-3 rounded-lg bg-white p-4 text-sm shadow-xl" onSubmit={(e) => { e.preventDefault(); if (valid) onApply(type, n); }}>
        <h2 className="text-lg font-bold">{t('docs.applyDiscount')}</h2>
        <p>{t('docs.customerIs', { name: group.name })}</p>
        <label className="block">
          <span className="font-semibold">{t('docs.discountType')}</span>
          <select className="mt-1 w-full rounded border px-2 py-1" value={type} onChange={(e) => setType(e.target.value as 'percentage' | 'fixed')}>
            <option value="percentage">{t('docs.percentage')}</option>
            <option value="fixed">{t('docs.fixedAmount')}</option>
          </select>
        </label>
        <label className="block">
          <span className="font-semibold">{type === 'percentage' ? t('docs.discountPercent') : t('docs.discountAmount')}</span>
          <input type="number" className="mt-1 w-full rounded border px-2 py-1" min={0} max={type === 'percentage' ? 100 : undefined} step={type === 'percentage' ? 1 : 0.01}
            value={value} onChange={(e) => setValue(e.target.value)} />
        </label>
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('docs.cancel')}</button>
          <button type="submit" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!valid}>{t('docs.apply')}</button>
        </div>
      </form>
    </div>
  );
}

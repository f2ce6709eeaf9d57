// Pieces of the touch screen drawn apart from its panels: its dialog frame and the quick add form.
// They show state and report the cashier's actions.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../core/ui/Icon';
import type { QuickAddForm } from './posQuickAdd';
import './texts';

export function Dialog({ title, onClose, children, closeLabel }: { title: string; onClose: () => void; children: ReactNode; closeLabel: string }) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3" onClick={onClose}>
      <div role="dialog" aria-label={title} className="max-h-[85vh] w-full max-w-lg overflow-auto rounded-xl bg-white p-4 shadow-xl" onClick={(e) => e.stopPropagation()}>
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-lg font-bold">{title}</h2>
          <button type="button" aria-label={closeLabel} onClick={onClose} className="rounded p-1 hover:bg-gray-100"><Icon name="close" /></button>
        </div>
        {children}
      </div>
    </div>
  );
}

const box = 'w-full rounded border px-2 py-1';

export function QuickAddDialog({ form, mode, saving, suggestions, onChange, onSave, onClose }: {
  form: QuickAddForm;
  mode: 'sales' | 'service';
  saving: boolean;
  suggestions: { categories: string[]; subCategories: string[]; vendors: string[] };
  onChange(next: QuickAddForm): void;
  onSave(): void;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const set = (k: keyof QuickAddForm) => (e: React.ChangeEvent<HTMLInputElement | HTMLSelectElement>) => onChange({ ...form, [k]: e.target.value });
  const field = (k: keyof QuickAddForm, label: string, extra: Record<string, unknown> = {}) => (
    <label className="block text-sm">
      {label}
      <input aria-label={label} value={form[k]} onChange={set(k)} className={box} {...extra} />
    </label>
  );
  return (
    <Dialog title={`Quick Add ${mode === 'service' ? 'Spare/Service' : 'Product'}`} onClose={onClose} closeLabel={t('pos.close')}>
      <form className="space-y-2" onSubmit={(e) => (e.preventDefault(), onSave())}>
        <label className="block text-sm">
          {t('pos.itemUsage')}
          <select aria-label={t('pos.itemUsage')} value={form.usage} onChange={set('usage')} className={box}>
            <option value="product">{t('pos.usageProduct')}</option>
            <option value="spare">{t('pos.usageSpare')}</option>
          </select>
        </label>
        {field('name', `${t('pos.itemName')} *`)}
        <div className="grid grid-cols-2 gap-2">
          {field('category', t('pos.category'), { list: 'pos-qa-categories' })}
          {field('subCategory', t('pos.subCategory'), { list: 'pos-qa-subs' })}
        </div>
        {field('vendor', t('pos.vendor'), { list: 'pos-qa-vendors' })}
        <div className="grid grid-cols-3 gap-2">
          {field('qty', `${t('pos.openingStock')} *`, { type: 'number', min: 0, inputMode: 'decimal' })}
          {field('buyPrice', t('pos.buyPrice'), { type: 'number', min: 0, step: '0.01', inputMode: 'decimal' })}
          {field('sellPrice', `${t('pos.sellPrice')} *`, { type: 'number', min: 0, step: '0.01', inputMode: 'decimal' })}
        </div>
        <datalist id="pos-qa-categories">{suggestions.categories.map((c) => <option key={c} value={c} />)}</datalist>
        <datalist id="pos-qa-subs">{suggestions.subCategories.map((c) => <option key={c} value={c} />)}</datalist>
        <datalist id="pos-qa-vendors">{suggestions.vendors.map((c) => <option key={c} value={c} />)}</datalist>
        <button type="submit" disabled={saving} className="w-full rounded-lg bg-emerald-600 py-2 font-bold text-white disabled:opacity-60">SAVE &amp; ADD STOCK</button>
      </form>
    </Dialog>
  );
}

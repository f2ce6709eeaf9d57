// Pieces of the touch screen drawn apart from the view: its dialog frame, the quick add form and
// the editor of one cart line. They show state and report the cashier's actions.
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../core/ui/Icon';
import { searchHsn } from '../../products/hsnSuggestions';
import { hasBulkUnit } from '../cartRules';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { formatRateOption, getGstRateOptions, isNonNegativeNumber } from '../../sales/supplyType';
import { WARRANTY_CHOICES } from './posCart';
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

export interface LineEditHandlers {
  onGst(rate: number | ''): void;
  onInclusive(on: boolean): void;
  onHsn(code: string): void;
  onMatchHsn(): void;
  onWarranty(choice: string): void;
  onCustomWarranty(text: string): void;
  onUnit(unit: string): void;
}

/** The per-line fields under a cart line: GST rate and inclusive flag, HSN, warranty, unit. */
export function LineEditor({ line, gstOn, showWarranty, h }: { line: InvoiceItem; gstOn: boolean; showWarranty: boolean; h: LineEditHandlers }) {
  const { t } = useTranslation();
  const [hsnOpen, setHsnOpen] = useState(false);
  const ro = !!line.locked || !!line.fromDailyBill;
  const hsn = String(line.hsn ?? '');
  const hsnList = hsnOpen && hsn.trim().length >= 2 ? searchHsn(hsn).slice(0, 8) : [];
  const name = line.description;
  const warranty = String(line.warranty || 'No Warranty');
  return (
    <div className="mt-1 grid grid-cols-2 gap-1 rounded bg-gray-50 p-2 text-xs" role="group" aria-label={`${t('pos.lineDetails')} ${name}`}>
      {gstOn ? (
        <>
          <label className="flex items-center gap-1">{t('pos.gstRate')}
            <select aria-label={`${t('pos.gstRate')} ${name}`} disabled={ro} value={isNonNegativeNumber(line.gstRate) ? String(line.gstRate) : ''}
              onChange={(e) => h.onGst(e.target.value === '' ? '' : Number(e.target.value))} className="rounded border px-1">
              {!isNonNegativeNumber(line.gstRate) ? <option value="">—</option> : null}
              {getGstRateOptions(line.gstRate).map((r) => <option key={r} value={String(r)}>{formatRateOption(r)}</option>)}
            </select>
          </label>
          <label className="flex items-center gap-1">
            <input type="checkbox" disabled={ro} checked={!!line.isTaxInclusive} onChange={(e) => h.onInclusive(e.target.checked)} aria-label={`${t('pos.taxInclusive')} ${name}`} />
            {t('pos.taxInclusive')}
          </label>
          <div className="relative col-span-2 flex items-center gap-1">
            <input aria-label={`HSN ${name}`} placeholder="HSN" disabled={ro} value={hsn} onFocus={() => setHsnOpen(true)} onBlur={() => setTimeout(() => setHsnOpen(false), 150)}
              onChange={(e) => h.onHsn(e.target.value)} className="w-28 rounded border px-1 py-0.5" />
            <button type="button" disabled={ro} onClick={h.onMatchHsn} className="rounded border px-2 py-0.5">{t('pos.matchHsn')}</button>
            {hsnList.length ? (
              <ul role="listbox" aria-label={`HSN ${name}`} className="absolute left-0 top-7 z-20 w-64 rounded border bg-white shadow">
                {hsnList.map((e) => (
                  <li key={e.code} role="option" aria-selected={false} className="cursor-pointer px-2 py-1 hover:bg-indigo-50" onMouseDown={() => (h.onHsn(e.code), setHsnOpen(false))}>
                    <strong>{e.code}</strong> {e.description} · {e.rate}%
                  </li>
                ))}
              </ul>
            ) : null}
          </div>
        </>
      ) : null}
      {showWarranty ? (
        <label className="col-span-2 flex items-center gap-1">{t('pos.warranty')}
          <select aria-label={`${t('pos.warranty')} ${name}`} disabled={ro} value={(WARRANTY_CHOICES as readonly string[]).includes(warranty) ? warranty : 'Custom'} onChange={(e) => h.onWarranty(e.target.value)} className="rounded border px-1">
            {WARRANTY_CHOICES.map((w) => <option key={w} value={w}>{w}</option>)}
          </select>
          {warranty === 'Custom' ? (
            <input aria-label={`${t('pos.customWarranty')} ${name}`} placeholder={t('pos.customWarranty')} disabled={ro} value={String(line.customWarranty ?? '')}
              onChange={(e) => h.onCustomWarranty(e.target.value)} className="min-w-0 flex-1 rounded border px-1" />
          ) : null}
        </label>
      ) : null}
      {hasBulkUnit(line) ? (
        <label className="col-span-2 flex items-center gap-1">{t('pos.unit')}
          <select aria-label={`${t('pos.unit')} ${name}`} disabled={ro || Number(line.qty) < 0} value={line.selectedUnit || line.unit || 'pcs'} onChange={(e) => h.onUnit(e.target.value)} className="rounded border px-1">
            {[...new Set([line.unit || 'pcs', line.bulkUnit || 'Box'])].map((u) => <option key={u} value={u}>{u}</option>)}
          </select>
        </label>
      ) : null}
    </div>
  );
}

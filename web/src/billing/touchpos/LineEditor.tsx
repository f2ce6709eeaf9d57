// The editor under one cart line: GST rate and inclusive flag, HSN with its suggestions, warranty and
// unit. A locked line or one from a loaded daily bill is shown but not changed.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { searchHsn } from '../../products/hsnSuggestions';
import { hasBulkUnit } from '../cartRules';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { formatRateOption, getGstRateOptions, isNonNegativeNumber } from '../../sales/supplyType';
import { WARRANTY_CHOICES } from './posCart';
import './texts';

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

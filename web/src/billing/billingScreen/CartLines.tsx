// The cart's table: a line's item (typed with suggestions, or picked), its HSN, picture and
// serials, quantity, unit, rates and GST, and the buttons of a saved or returnable line.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { ProductRecord } from '../../products/productRecord';
import { searchHsn } from '../../products/hsnSuggestions';
import { GstRateSelect } from '../../products/GstRateSelect';
import type { SerialFieldLabels } from '../../stores/inventoryFeatures';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { LINE_UNITS, hasBulkUnit, suggestProducts, type BillKind, type NamePrefixIndex } from '../cartRules';
import { partlyReturnedLabel } from '../returnRules';
import { LineSerialFields } from '../LineSerialFields';
import { LineImagePicker } from '../LineImagePicker';
import { FIELD_CLASS as input } from '../BillingParts';
import { NewItemPanel } from './NewItemPanel';
import type { LineHandlers } from './lineHandlers';
import '../texts';
import '../billDocTexts';

const money = (n: number) => formatCurrency(n);

function HsnCell({ line, h, disabled }: { line: InvoiceItem; h: LineHandlers; disabled?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const text = String(line.hsn ?? '');
  const list = open && text.trim().length >= 2 ? searchHsn(text).slice(0, 8) : [];
  return (
    <div className="relative mt-1 flex flex-wrap gap-x-1">
      <input
        className="w-28 rounded border border-gray-300 px-1 py-0.5 text-xs"
        aria-label={t('billing.hsn')}
        placeholder={t('billing.hsn')}
        value={text}
        disabled={disabled}
        onFocus={() => setOpen(true)}
        onBlur={() => setTimeout(() => setOpen(false), 150)}
        onChange={(e) => h.onHsn(line.id, e.target.value)}
      />
      <button type="button" className="text-xs text-indigo-700" disabled={disabled} onClick={() => h.onAutoHsn(line.id)}>{t('billing.autoHsn')}</button>
      {h.onHsnSearch && <button type="button" className="text-xs text-indigo-700" disabled={disabled} onClick={() => h.onHsnSearch!(line.id)}>{t('billing.hsnSearchOpen')}</button>}
      {list.length > 0 && (
        <ul role="listbox" aria-label={t('billing.hsn')} className="absolute top-6 z-20 w-72 rounded border bg-white text-xs shadow">
          {list.map((e) => (
            <li key={e.code} role="option" aria-selected={false} className="cursor-pointer px-2 py-1 hover:bg-indigo-50" onMouseDown={() => (h.onHsn(line.id, e.code), setOpen(false))}>
              <strong>{e.code}</strong> {e.description} · {e.rate}% GST
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function NameCell({ line, products, index, kind, h, markEmpty }: { line: InvoiceItem; products: ProductRecord[]; index: NamePrefixIndex<ProductRecord>; kind: BillKind; h: LineHandlers; markEmpty?: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [hi, setHi] = useState(0);
  const list = useMemo(() => (open ? suggestProducts(line.description, products, kind, index) : []), [open, line.description, products, kind, index]);
  const invalid = !!markEmpty && !String(line.description ?? '').trim();
  return (
    <div className="relative">
      <input
        className={invalid ? `${input} border-red-500 bg-red-50` : input}
        aria-invalid={invalid || undefined}
        aria-label={t('billing.itemName')}
        value={line.description}
        disabled={line.locked || line.fromDailyBill}
        onChange={(e) => {
          h.onName(line.id, e.target.value);
          setOpen(true);
          setHi(0);
        }}
        onBlur={() => setTimeout(() => setOpen(false), 150)}
        onKeyDown={(e) => {
          if (open && list.length) {
            if (e.key === 'ArrowDown') return (e.preventDefault(), setHi((i) => Math.min(list.length - 1, i + 1)));
            if (e.key === 'ArrowUp') return (e.preventDefault(), setHi((i) => Math.max(0, i - 1)));
            if (e.key === 'Enter') {
              e.preventDefault();
              h.onPick(line.id, list[hi] ?? list[0]);
              return setOpen(false);
            }
          }
          if (e.key === 'Escape') return setOpen(false);
          if (e.key === 'Enter') h.onEnterEmpty(e);
        }}
      />
      {open && list.length > 0 && (
        <ul role="listbox" className="absolute z-20 mt-1 max-h-64 w-full overflow-auto rounded border bg-white shadow">
          {list.map((p, i) => (
            <li key={p.id} role="option" aria-selected={i === hi} className={`cursor-pointer px-2 py-1 text-sm ${i === hi ? 'bg-indigo-100' : ''}`} onMouseDown={() => (h.onPick(line.id, p), setOpen(false))}>
              {p.name} <span className="text-gray-500">· {money(Number(p.sellPrice) || 0)} · {Number(p.qty) || 0}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function CartLines({ items, products, index, kind, gstOn, h, supplyLabel, isNewItem, serialLabels, suppliersFor, markEmpty }: {
  /** After a refused save: empty descriptions are shown in red. */
  markEmpty?: boolean;
  /** The supplier names offered for a hand-typed item in daily or standard mode. */
  suppliersFor?: (mode: 'daily' | 'standard') => string[];
  isNewItem: (line: InvoiceItem) => boolean;
  /** The company's serial field labels when it tracks serials. */
  serialLabels?: SerialFieldLabels | null;
  items: InvoiceItem[];
  products: ProductRecord[];
  index: NamePrefixIndex<ProductRecord>;
  kind: BillKind;
  gstOn: boolean;
  h: LineHandlers;
  supplyLabel: (rate: unknown) => string;
}) {
  const { t } = useTranslation();
  return (
    // Each figure's field keeps room for its longest value and the row fits the bill card at 1,280 px;
    // a phone scrolls the table sideways instead.
    <div className="overflow-x-auto">
    <table className="w-full min-w-[36rem] text-sm" aria-label={t('billing.items')}>
      <thead>
        <tr className="text-left text-xs text-gray-500">
          <th className="min-w-[9rem]">{t('billing.item')}</th>
          <th>{t('billing.qty')}</th>
          <th>{t('billing.unit')}</th>
          <th>{t('billing.rate')}</th>
          <th>{t('billing.buy')}</th>
          {gstOn && <th>{t('billing.gst')}</th>}
          <th className="text-right">{t('billing.amount')}</th>
          <th />
        </tr>
      </thead>
      <tbody>
        {items.map((line) => {
          const ro = line.locked || line.fromDailyBill;
          const units = hasBulkUnit(line) ? [line.unit || 'pcs', line.bulkUnit || 'Box'] : LINE_UNITS;
          return (
            <tr key={line.id} data-line-id={line.id} className={`border-t align-top ${Number(line.qty) < 0 ? 'bg-red-50' : ''}`}>
              <td className="py-1 pr-1">
                <NameCell line={line} products={products} index={index} kind={kind} h={h} markEmpty={markEmpty} />
                {gstOn && <HsnCell line={line} h={h} disabled={ro} />}
                {h.onImage && <LineImagePicker line={line} disabled={ro} onImage={h.onImage} />}
                {serialLabels && line.productId && <LineSerialFields line={line} labels={serialLabels} disabled={ro} onField={h.onField} />}
                {!ro && isNewItem(line) && <NewItemPanel line={line} kind={kind} h={h} products={products} suppliers={line.addToStockMode && suppliersFor ? suppliersFor(line.addToStockMode) : []} />}
                {Number(line.qty) < 0 && <span className="text-xs font-semibold text-red-700">{t('billing.returnLine', { part: partlyReturnedLabel(line) }).trim()}</span>}
                {line.lockReason && <span className="ml-1 text-xs text-gray-500">{line.lockReason}</span>}
                {h.onStartReturn && !ro && String(line.description ?? '').trim() && <button type="button" className="mt-1 block text-xs text-rose-700" onClick={() => h.onStartReturn?.()}>{h.startReturnLabel}</button>}
              </td>
              <td className="w-14 min-w-[3.5rem] pr-1">
                <input className={input} aria-label={t('billing.qty')} inputMode="decimal" value={String(line.qty)} disabled={ro} onChange={(e) => h.onQty(line.id, e.target.value)} />
              </td>
              <td className="w-20 min-w-[4.5rem] pr-1">
                <select className={input} aria-label={t('billing.unit')} value={line.selectedUnit || line.unit || 'pcs'} disabled={ro} onChange={(e) => h.onUnit(line.id, e.target.value)}>
                  {[...new Set([line.selectedUnit || line.unit || 'pcs', ...units])].map((u) => <option key={u}>{u}</option>)}
                </select>
              </td>
              <td className="w-20 min-w-[5rem] pr-1">
                <input className={input} aria-label={t('billing.rate')} inputMode="decimal" value={String(line.rate ?? '')} disabled={ro} onChange={(e) => h.onField(line.id, 'rate', e.target.value === '' ? '' : Number(e.target.value))} />
              </td>
              <td className="w-20 min-w-[5rem] pr-1">
                <input className={input} aria-label={t('billing.buy')} inputMode="decimal" value={String(line.buyRate ?? '')} disabled={ro} onChange={(e) => h.onField(line.id, 'buyRate', e.target.value === '' ? '' : Number(e.target.value))} />
              </td>
              {gstOn && (
                <td className="w-24 min-w-[5.5rem] pr-1">
                  <GstRateSelect className={input} value={line.gstRate} disabled={ro} onChange={(r) => h.onField(line.id, 'gstRate', r)} />
                  <span className="text-[10px] text-gray-500">{supplyLabel(line.gstRate) === 'Nil' ? t('billing.nil') : supplyLabel(line.gstRate)}</span>
                  <label className="flex items-center gap-1 text-[10px] text-gray-600" title={t('billing.taxInclusive')}>
                    <input type="checkbox" aria-label={t('billing.taxInclusive')} checked={!!line.isTaxInclusive} disabled={ro} onChange={(e) => h.onField(line.id, 'isTaxInclusive', e.target.checked)} />
                    {t('billing.inclusive')}
                  </label>
                </td>
              )}
              <td className="w-24 whitespace-nowrap text-right">{money((Number(line.qty) || 0) * (Number(line.rate) || 0))}</td>
              <td className="w-8 whitespace-nowrap pl-2 text-right">
                {h.onRefundSaved && line.fromDailyBill && !line.locked && Number(line.qty) > 0 && <button type="button" aria-label={`${t('billdoc.refundSaved')}: ${line.description}`} title={t('billdoc.refundSaved')} className="mr-1 text-amber-700" onClick={() => h.onRefundSaved?.(line.id)}>↩</button>}
                {!ro && <button type="button" aria-label={t('billing.remove')} className="text-red-600" onClick={() => h.onRemove(line.id)}>✕</button>}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
    </div>
  );
}

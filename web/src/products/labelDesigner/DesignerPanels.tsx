// The Label Designer's side panels: the products to pick from, the stickers to print, the
// elements of the design, and a typed sticker size.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ProductRecord } from '../productRecord';
import { canList, inUnit, moveElement, typedSideMm, type DesignElement, type ListedProduct, type SizeUnit } from './designerRules';
import './designerTexts';

const btn = 'rounded border border-gray-300 px-2 py-0.5 text-xs disabled:opacity-40';

export function ProductsPanel({ products, categories, category, query, onCategory, onQuery, onAdd, onAddStock, onAddAll }: {
  products: ProductRecord[]; categories: string[]; category: string; query: string;
  onCategory: (c: string) => void; onQuery: (q: string) => void;
  onAdd: (p: ProductRecord) => void; onAddStock: (p: ProductRecord) => void; onAddAll: () => void;
}) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  return (
    <section aria-label={d('products')} className="space-y-2 rounded-lg border bg-white p-3 text-sm">
      <h3 className="font-semibold">{d('products')}</h3>
      <select aria-label={d('allCategories')} className="w-full rounded border px-2 py-1" value={category} onChange={(e) => onCategory(e.target.value)}>
        <option value="">{d('allCategories')}</option>
        {categories.map((c) => <option key={c} value={c}>{c}</option>)}
      </select>
      <input aria-label={d('search')} placeholder={d('search')} className="w-full rounded border px-2 py-1" value={query} onChange={(e) => onQuery(e.target.value)} />
      <ul className="max-h-72 space-y-1 overflow-y-auto">
        {products.slice(0, 50).map((p) => (
          <li key={String(p.id)} className="flex items-center justify-between gap-2 border-b py-1">
            <span><span className="font-medium">{String(p.name)}</span> <span className="text-xs text-gray-500">{d('stock', { n: Number(p.qty) || 0 })} · {String(p.barcode ?? p.sku ?? '')}</span></span>
            <span className="flex gap-1">
              <button type="button" className={btn} disabled={!canList(p)} aria-label={d('addOne', { name: p.name })} onClick={() => onAdd(p)}>+</button>
              <button type="button" className={btn} disabled={!canList(p)} aria-label={d('addStockOf', { name: p.name })} onClick={() => onAddStock(p)}>{d('addStock')}</button>
            </span>
          </li>
        ))}
      </ul>
      <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={onAddAll}>{d('addAll', { n: products.filter(canList).length })}</button>
    </section>
  );
}

export function PrintListPanel({ list, focusedId, onFocus, onCount }: { list: ListedProduct[]; focusedId: string | null; onFocus: (id: string) => void; onCount: (id: string, n: number) => void }) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  return (
    <section aria-label={d('toPrint')} className="space-y-2 rounded-lg border bg-white p-3 text-sm">
      <h3 className="font-semibold">{d('toPrint')}</h3>
      <ul className="space-y-1">
        {list.map((p) => (
          <li key={p.id} className={`flex items-center justify-between gap-2 rounded px-1 ${focusedId === p.id ? 'bg-indigo-50' : ''}`}>
            <button type="button" className="text-left font-medium" onClick={() => onFocus(p.id)}>{p.name}</button>
            <span className="flex items-center gap-1">
              <input aria-label={d('count', { name: p.name })} inputMode="numeric" className="w-14 rounded border px-1" value={String(p.labelQty)}
                onChange={(e) => onCount(p.id, e.target.value === '' ? p.labelQty : Number(e.target.value))} />
              <button type="button" className={btn} aria-label={d('removeOf', { name: p.name })} onClick={() => onCount(p.id, 0)}>×</button>
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function ElementsPanel({ elements, onChange, onSelect }: { elements: DesignElement[]; onChange: (next: DesignElement[]) => void; onSelect: (id: string) => void }) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const set = (i: number, patch: Partial<DesignElement>) => onChange(elements.map((e, j) => (j === i ? { ...e, ...patch } : e)));
  return (
    <section aria-label={d('elements')} className="space-y-2 rounded-lg border bg-white p-3 text-sm">
      <h3 className="font-semibold">{d('elements')}</h3>
      <ul className="space-y-1">
        {elements.map((e, i) => (
          <li key={e.id} className="flex flex-wrap items-center gap-1">
            <input type="checkbox" aria-label={d('show', { name: e.label })} checked={e.enabled !== false} onChange={(ev) => set(i, { enabled: ev.target.checked })} />
            <button type="button" className="min-w-32 flex-1 text-left" onClick={() => onSelect(e.id)}>{e.label}</button>
            {e.id.startsWith('customText') && (
              <input aria-label={d('value', { name: e.label })} className="w-32 rounded border px-1" value={e.value ?? ''}
                onChange={(ev) => set(i, { value: ev.target.value, ...(ev.target.value ? { enabled: true } : {}) })} />
            )}
            <button type="button" className={btn} aria-label={d('moveUp', { name: e.label })} disabled={i === 0} onClick={() => onChange(moveElement(elements, i, -1))}>↑</button>
            <button type="button" className={btn} aria-label={d('moveDown', { name: e.label })} disabled={i === elements.length - 1} onClick={() => onChange(moveElement(elements, i, 1))}>↓</button>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** Width and height typed in millimetres or inches; a side out of range keeps the last good size. */
export function CustomSizeFields({ size, unit, onSize, onUnit }: {
  size: { widthMm: number; heightMm: number }; unit: SizeUnit; onSize: (s: { widthMm: number; heightMm: number }) => void; onUnit: (u: SizeUnit) => void;
}) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const [typed, setTyped] = useState<{ unit: SizeUnit; width: string; height: string }>({ unit, width: String(inUnit(size.widthMm, unit)), height: String(inUnit(size.heightMm, unit)) });
  const texts = typed.unit === unit ? typed : { unit, width: String(inUnit(size.widthMm, unit)), height: String(inUnit(size.heightMm, unit)) };
  const bad = typedSideMm(texts.width, unit, 'width') == null || typedSideMm(texts.height, unit, 'height') == null;
  const type = (side: 'width' | 'height', text: string) => {
    setTyped({ ...texts, [side]: text });
    const mmValue = typedSideMm(text, unit, side);
    if (mmValue != null) onSize({ ...size, [side === 'width' ? 'widthMm' : 'heightMm']: mmValue });
  };
  const unitName = d(unit === 'in' ? 'unitIn' : 'unitMm');
  return (
    <div className="grid gap-2 sm:grid-cols-3">
      <label className="block text-sm">{d('unit')}
        <select className="mt-1 block w-full rounded border px-2 py-1" value={unit} onChange={(e) => onUnit(e.target.value as SizeUnit)}>
          <option value="mm">{d('unitMm')}</option><option value="in">{d('unitIn')}</option>
        </select>
      </label>
      <label className="block text-sm">{d('customWidth', { unit: unitName })}
        <input className="mt-1 block w-full rounded border px-2 py-1" inputMode="decimal" value={texts.width} onChange={(e) => type('width', e.target.value)} />
      </label>
      <label className="block text-sm">{d('customHeight', { unit: unitName })}
        <input className="mt-1 block w-full rounded border px-2 py-1" inputMode="decimal" value={texts.height} onChange={(e) => type('height', e.target.value)} />
      </label>
      {bad && <p role="alert" className="text-xs text-red-700 sm:col-span-3">{d('customRange')}</p>}
    </div>
  );
}

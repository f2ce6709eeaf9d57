// The bulk product grid: many rows saved at once, with columns shown or hidden per device, fill down
// by right-dragging, duplicates listed and merged, HSN from the names and barcode clean-up.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import './texts';
import { Dialog } from './DialogFrame';
import type { GridRow } from './bulkSave';
import { mergeDuplicateRows } from './bulkSave';
import {
  COLUMN_VISIBILITY_KEY, TOGGLE_COLUMNS, addRows, autoFillHsn, clearBarcodes, duplicateGroups, fillDown, matchRowName, normalizeBarcodes, phoneFillTap, type PhoneFillSource,
  readColumnVisibility, removeRows, rowFromProduct, type ColumnVisibility, type ToggleColumn,
} from './bulkGrid';
import { SuggestInput } from './SuggestInput';
import { productNameMatcher } from '../core/utils';
import type { ProductRecord } from './productRecord';
import { SERIAL_FIELD_KEYS, type InventoryBillingFeatures } from '../stores/inventoryFeatures';
import { useIsPhone } from '../core/ui/useMedia';
import './editorTexts';
import { DateField } from '../core/ui/DateField';

type Toast = (message: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
type Col = { key: keyof GridRow | 'tracking'; label: string; width: number; toggle?: ToggleColumn; type?: string; list?: string };
const PACKAGE_TYPES = ['Box', 'Carton', 'Pack', 'Bundle', 'Case', 'Dozen', 'Gross'];
const cell = 'w-full rounded border border-gray-300 px-1 py-0.5';
type CardTab = 'basic' | 'pricing' | 'stock' | 'bulk';
const PRICING: readonly string[] = ['buy', 'sell', 'wholesale', 'party'];
const STOCK: readonly string[] = ['qty', 'stockDate', 'unit', 'min', 'tracking', ...SERIAL_FIELD_KEYS];
const BULK: readonly string[] = ['hasConversion', 'conversionRate', 'bulkUnit', 'bulkRetailPrice', 'bulkWholesalePrice', 'bulkMinStock'];
const tabOf = (k: string): CardTab => (PRICING.includes(k) ? 'pricing' : STOCK.includes(k) ? 'stock' : BULK.includes(k) ? 'bulk' : 'basic');

// the phone keyboard shrinks the visible part of the page; the dialog keeps to it
function useVisibleHeight(on: boolean): number | null {
  const [h, setH] = useState<number | null>(null);
  useEffect(() => {
    const vv = window.visualViewport;
    if (!on || !vv) return;
    const update = () => setH(vv.height);
    update();
    vv.addEventListener('resize', update);
    return () => vv.removeEventListener('resize', update);
  }, [on]);
  return on ? h : null;
}

function readStoredVisibility(): ColumnVisibility {
  try {
    return readColumnVisibility(localStorage.getItem(COLUMN_VISIBILITY_KEY));
  } catch {
    return readColumnVisibility(null);
  }
}

export function BulkProductModal(props: {
  rows: GridRow[]; setRows: (rows: GridRow[]) => void; newRow: () => GridRow; onReset: () => void; saving: boolean; onSave: () => void; onClose: () => void;
  existingProducts: readonly ProductRecord[]; suppliers: readonly string[]; features: InventoryBillingFeatures; showToast: Toast;
  onVariantStockUpdate: (parentId: string) => void; requestConfirm: (title: string, message: string, onYes: () => void) => void;
}) {
  const { t } = useTranslation();
  const { rows, setRows, features } = props;
  const [vis, setVis] = useState<ColumnVisibility>(readStoredVisibility);
  const [shown, setShown] = useState(20);
  const [count, setCount] = useState('5');
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [status, setStatus] = useState<Record<string, string>>({});
  const [widths, setWidths] = useState<Record<string, number>>({});
  const moreTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => { if (moreTimer.current) clearTimeout(moreTimer.current); }, []);
  const drag = useRef<{ from: number; key: keyof GridRow | 'select'; over: Set<number> } | null>(null);
  const [dragOver, setDragOver] = useState<Set<number>>(new Set());
  const phone = useIsPhone();
  const visibleHeight = useVisibleHeight(phone);
  const [cardsShown, setCardsShown] = useState(10);
  const [cardTab, setCardTab] = useState<Record<string, CardTab>>({});
  const [fillOn, setFillOn] = useState(false);
  const [fillSource, setFillSource] = useState<PhoneFillSource>(null);
  useEffect(() => {
    if (!phone) return;
    document.body.classList.add('allow-landscape');
    return () => document.body.classList.remove('allow-landscape');
  }, [phone]);
  const tracking = features.serialTrackingEnabled || features.batchTrackingEnabled;
  const serialOn = features.serialTrackingEnabled;

  const setVisible = (k: ToggleColumn, on: boolean) => {
    const next = { ...vis, [k]: on };
    setVis(next);
    try {
      localStorage.setItem(COLUMN_VISIBILITY_KEY, JSON.stringify(next));
    } catch {
      // a full or blocked storage only loses the choice
    }
  };

  const cols = useMemo<Col[]>(() => {
    const all: Col[] = [
      { key: 'name', label: t('products.name'), width: 200, list: 'names' }, { key: 'barcode', label: t('products.barcode'), width: 110, toggle: 'barcode' },
      { key: 'hsn', label: t('products.hsn'), width: 100, toggle: 'hsn' }, { key: 'category', label: t('products.category'), width: 120, toggle: 'category', list: 'categories' },
      { key: 'subCategory', label: t('productEditors.subCat'), width: 120, toggle: 'subCategory', list: 'subCategories' },
      { key: 'buy', label: t('products.buy'), width: 80, type: 'number' }, { key: 'sell', label: t('products.sell'), width: 80, type: 'number' },
      { key: 'wholesale', label: t('products.wholesale'), width: 80, type: 'number', toggle: 'wholesale' }, { key: 'party', label: t('productEditors.partyShort'), width: 72, type: 'number', toggle: 'party' },
      { key: 'qty', label: t('products.qty'), width: 80, type: 'number' }, { key: 'stockDate', label: t('products.stockDate'), width: 110, type: 'date' },
      { key: 'unit', label: t('products.unit'), width: 70 }, { key: 'min', label: t('productEditors.min'), width: 60, type: 'number', toggle: 'min' },
      { key: 'vendor', label: `${t('products.supplier')} *`, width: 120, list: 'suppliers' },
    ];
    if (tracking) all.push({ key: 'tracking', label: t('productEditors.tracking'), width: 120, toggle: 'tracking' });
    if (serialOn && vis.tracking) {
      const w: Record<string, number> = { imei1: 130, imei2: 130, model: 110, colour: 100, serialNo: 120 };
      for (const k of SERIAL_FIELD_KEYS) all.push({ key: k, label: features.serialFieldLabels[k], width: w[k] });
    }
    if (features.bulkUnitsEnabled) {
      all.push(
        { key: 'hasConversion', label: t('productEditors.bulkQ'), width: 50, toggle: 'bulk' }, { key: 'conversionRate', label: t('productEditors.qtyInBox'), width: 70, type: 'number', toggle: 'bulk' },
        { key: 'bulkUnit', label: t('productEditors.packageType'), width: 80, toggle: 'bulk' }, { key: 'bulkRetailPrice', label: t('productEditors.boxRetail'), width: 90, type: 'number', toggle: 'bulk' },
        { key: 'bulkWholesalePrice', label: t('productEditors.boxWholesale'), width: 90, type: 'number', toggle: 'bulk' }, { key: 'bulkMinStock', label: t('productEditors.bulkMin'), width: 70, type: 'number', toggle: 'bulk' },
      );
    }
    return all.filter((c) => !c.toggle || vis[c.toggle]);
  }, [t, vis, tracking, serialOn, features]);

  const dupes = useMemo(() => duplicateGroups(rows), [rows]);
  const nameMatch = useMemo(() => productNameMatcher(props.existingProducts), [props.existingProducts]);
  const lists = useMemo(() => ({
    names: props.existingProducts.filter((p) => !(p.parentId || p.parent_id)).map((p) => p.name),
    categories: props.existingProducts.map((p) => p.category), subCategories: props.existingProducts.map((p) => p.subCategory), suppliers: props.suppliers,
  }), [props.existingProducts, props.suppliers]);

  const set = (i: number, patch: Partial<GridRow>) => setRows(rows.map((r, j) => (j === i ? { ...r, ...patch } : r)));
  // a name typed or picked: the product it names fills the row; a changed name drops an earlier link
  const onNameDone = (i: number, name = rows[i]?.name ?? '') => {
    const r = { ...rows[i], name };
    const m = matchRowName(name, props.existingProducts, nameMatch);
    if (m.kind === 'variants') {
      set(i, { name: '' });
      return props.onVariantStockUpdate(String(m.product.id));
    }
    if (m.kind === 'exists') {
      setRows(rows.map((x, j) => (j !== i ? x : r.existingProductId === String(m.product.id) ? r : rowFromProduct(r, m.product))));
      return setStatus((s) => ({ ...s, [r.id]: t('productEditors.exists', { n: Number(m.product.qty) || 0 }) }));
    }
    if (r.existingProductId && !r.isBulkEdit) {
      const { existingProductId: _dropped, ...unlinked } = r;
      setRows(rows.map((x, j) => (j === i ? unlinked : x)));
    } else if (name !== rows[i]?.name) set(i, { name });
    setStatus((s) => ({ ...s, [r.id]: m.kind === 'multiple' ? t('productEditors.multiple') : '' }));
  };

  const move = (e: React.KeyboardEvent, i: number, c: number) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      return props.onSave();
    }
    const to = e.key === 'ArrowDown' ? [i + 1, c] : e.key === 'ArrowUp' ? [i - 1, c] : e.key === 'ArrowRight' && (e.target as HTMLInputElement).selectionEnd === String((e.target as HTMLInputElement).value).length ? [i, c + 1] : e.key === 'ArrowLeft' && (e.target as HTMLInputElement).selectionStart === 0 ? [i, c - 1] : null;
    if (!to) return;
    const el = document.getElementById(`cell-${to[0]}-${to[1]}`) as HTMLInputElement | null;
    if (!el) return;
    e.preventDefault();
    el.focus();
    el.select?.();
  };

  // fill mode: the right button held on a cell copies it into the cells of its column it passes over
  useEffect(() => {
    const up = () => {
      const d = drag.current;
      drag.current = null;
      setDragOver(new Set());
      if (!d || d.over.size === 0) return;
      if (d.key === 'select') return setSelected((s) => new Set([...s, ...[...d.over, d.from].map((i) => rows[i]?.id).filter(Boolean) as string[]]));
      setRows(fillDown(rows, d.from, [...d.over], d.key));
    };
    window.addEventListener('mouseup', up);
    return () => window.removeEventListener('mouseup', up);
  }, [rows, setRows]);
  const fillHandlers = (i: number, key: keyof GridRow | 'select') => ({
    onContextMenu: (e: React.MouseEvent) => e.preventDefault(),
    onMouseDown: (e: React.MouseEvent) => { if (e.button === 2) { e.preventDefault(); drag.current = { from: i, key, over: new Set() }; } },
    onMouseEnter: () => {
      const d = drag.current;
      if (!d || d.key !== key || i === d.from) return;
      d.over.add(i);
      setDragOver(new Set(d.over));
    },
  });

  const toast = (r: { rows: GridRow[]; count: number }, yes: string, no: string) => {
    if (r.count) setRows(r.rows);
    props.showToast(r.count ? t(yes, { n: r.count }) : t(no), r.count ? 'success' : 'info');
  };
  const visibleRows = rows.slice(0, shown);
  const btn = 'rounded border px-2 py-1 text-sm';

  const input = (r: GridRow, i: number, c: Col, ci: number) => {
    const id = `cell-${i}-${ci}`;
    const common = { id, 'aria-label': `${c.label} ${i + 1}`, readOnly: fillOn, onKeyDown: (e: React.KeyboardEvent) => move(e, i, ci), ...fillHandlers(i, c.key as keyof GridRow) };
    if (c.key === 'tracking') {
      return (
        <div className="flex flex-col gap-0.5">
          <select {...common} className={cell} value={r.trackingType} onChange={(e) => set(i, { trackingType: e.target.value })}>
            <option value="none">{t('productEditors.noTracking')}</option>
            {features.batchTrackingEnabled && <option value="batch">{t('productEditors.batchTracking')}</option>}
            {features.serialTrackingEnabled && <option value="serial">{t('productEditors.serialTracking')}</option>}
          </select>
          {r.trackingType === 'batch' && <>
            <input aria-label={`${t('productEditors.batchNo')} ${i + 1}`} placeholder={t('productEditors.batchNo')} className={cell} value={r.batchNumber} onChange={(e) => set(i, { batchNumber: e.target.value })} />
            <DateField label={`${t('productEditors.expiry')} ${i + 1}`} className={cell} value={r.expiryDate} onChange={(expiryDate) => set(i, { expiryDate })} />
          </>}
          {r.trackingType === 'serial' && <textarea aria-label={`${t('productEditors.serials')} ${i + 1}`} placeholder={t('productEditors.serials')} className={cell} value={r.serialList} onChange={(e) => set(i, { serialList: e.target.value })} />}
        </div>
      );
    }
    if (c.key === 'hasConversion') return <input {...common} type="checkbox" checked={!!r.hasConversion} onChange={(e) => set(i, { hasConversion: e.target.checked })} />;
    if (c.key === 'bulkUnit') {
      return <select {...common} className={cell} value={r.bulkUnit} onChange={(e) => set(i, { bulkUnit: e.target.value })}><option value="" />{PACKAGE_TYPES.map((p) => <option key={p} value={p}>{p}</option>)}</select>;
    }
    const k = c.key as keyof GridRow;
    const hot = dragOver.has(i) && drag.current?.key === k ? 'bg-yellow-100' : '';
    if (c.list) {
      return (
        <SuggestInput {...common} className={`${cell} ${hot}`} known={lists[c.list as keyof typeof lists]} value={String(r[k] ?? '')}
          onChange={(v) => set(i, { [k]: v } as Partial<GridRow>)} onPick={k === 'name' ? (v) => onNameDone(i, v) : undefined} onBlur={k === 'name' ? () => onNameDone(i) : undefined} />
      );
    }
    if (c.type === 'date') {
      const { id: cellId, 'aria-label': cellLabel, ...cellProps } = common;
      return <DateField inputProps={{ id: cellId, ...cellProps }} label={cellLabel} className={`${cell} ${hot}`} value={String(r[k] ?? '')} onChange={(d) => set(i, { [k]: d } as Partial<GridRow>)} />;
    }
    return (
      <input {...common} type={c.type ?? 'text'} className={`${cell} ${hot}`}
        value={String(r[k] ?? '')} onChange={(e) => set(i, { [k]: e.target.value } as Partial<GridRow>)} />
    );
  };

  return (
    <Dialog title={t('productNotices.gridTitle')} onClose={props.onClose} wide panelStyle={visibleHeight ? { maxHeight: visibleHeight - 16 } : undefined}>
      <div className="mb-2 flex flex-wrap items-center gap-2 text-sm">
        <details className="rounded border px-2 py-1">
          <summary>{t('productEditors.columns')}</summary>
          <div className="flex flex-wrap gap-2 pt-1">
            {TOGGLE_COLUMNS.filter((k) => (k !== 'bulk' || features.bulkUnitsEnabled) && (k !== 'tracking' || tracking)).map((k) => (
              <label key={k} className="flex items-center gap-1"><input type="checkbox" checked={vis[k]} onChange={(e) => setVisible(k, e.target.checked)} />{columnName(k, t)}</label>
            ))}
          </div>
        </details>
        <button type="button" className={btn} onClick={() => toast(autoFillHsn(rows), 'productNotices.hsnFilled', 'productNotices.hsnNone')}>{t('productEditors.autoHsn')}</button>
        {!vis.barcode && <button type="button" className={btn} onClick={() => (setVisible('barcode', true), props.showToast(t('productNotices.barcodeShown'), 'info'))}>{t('productEditors.showBarcode')}</button>}
        <button type="button" className={btn} onClick={() => toast(normalizeBarcodes(rows), 'productNotices.barcodesNormalized', 'productNotices.barcodesNothing')}>{t('productEditors.normalizeBarcodes')}</button>
        <button type="button" className={btn} onClick={() => toast(clearBarcodes(rows), 'productNotices.barcodesCleared', 'productNotices.barcodesNone')}>{t('productEditors.clearBarcodes')}</button>
      </div>
      {phone ? (
        <div className="mb-1 flex flex-wrap items-center gap-2 text-xs">
          <button type="button" aria-pressed={fillOn} className={`${btn} ${fillOn ? 'bg-amber-100' : ''}`} onClick={() => { setFillOn(!fillOn); setFillSource(null); }}>{fillOn ? t('productNotices.disableFill') : t('productNotices.enableFill')}</button>
          {fillOn && <span className="text-gray-600">{fillSource ? t('productNotices.fillSource', { field: cols.find((c) => c.key === fillSource.field)?.label ?? '', row: rows.findIndex((r) => r.id === fillSource.rowId) + 1 }) : t('productNotices.fillHint')}</span>}
        </div>
      ) : <p className="mb-1 text-xs text-gray-500">{t('productEditors.fillMode')}</p>}
      {dupes.length > 0 && (
        <div role="status" aria-label={t('productEditors.duplicates')} className="mb-2 rounded border border-amber-300 bg-amber-50 p-2 text-sm">
          <b>{t('productEditors.duplicates')}</b>
          <ul>{dupes.map((d) => <li key={d.name}>{d.name} — {t('productEditors.rowsTimes', { n: d.count })}, {t('productEditors.combinedQty', { n: d.qty })}</li>)}</ul>
          <button type="button" className={`${btn} mt-1 bg-white`} onClick={() => {
            const r = mergeDuplicateRows(rows);
            if (r.merged) setRows(r.rows);
            props.showToast(r.merged ? t('productNotices.merged', { n: r.merged }) : t('productNotices.mergedNone'), r.merged ? 'success' : 'info');
          }}>{t('productEditors.merge')}</button>
        </div>
      )}
      {phone ? (
        <div className="overflow-auto" style={{ maxHeight: visibleHeight ? Math.max(200, visibleHeight - 260) : '60vh' }}>
          {rows.slice(0, cardsShown).map((r, i) => {
            const tab = cardTab[r.id] ?? 'basic';
            const tabs: CardTab[] = features.bulkUnitsEnabled && vis.bulk ? ['basic', 'pricing', 'stock', 'bulk'] : ['basic', 'pricing', 'stock'];
            const names: Record<CardTab, string> = { basic: t('productNotices.tabBasic'), pricing: t('productNotices.tabPricing'), stock: t('productNotices.tabStock'), bulk: t('productNotices.tabBulk') };
            return (
              <section key={r.id} aria-label={t('productNotices.row', { n: i + 1 })} className={`mb-2 rounded-lg border p-2 ${selected.has(r.id) ? 'border-blue-400 bg-blue-50' : 'border-gray-200'}`}>
                <div className="mb-1 flex items-center gap-2 text-sm">
                  <input type="checkbox" aria-label={`${t('productEditors.selectRow')} ${i + 1}`} checked={selected.has(r.id)} onChange={(e) => setSelected((s) => { const n = new Set(s); if (e.target.checked) n.add(r.id); else n.delete(r.id); return n; })} />
                  <b className="flex-1">{t('productNotices.row', { n: i + 1 })}</b>
                  <label className="flex items-center gap-1"><input type="checkbox" aria-label={`${t('productEditors.include')} ${i + 1}`} checked={r.includedInSave !== false} onChange={(e) => set(i, { includedInSave: e.target.checked })} />{t('productEditors.include')}</label>
                  <button type="button" className="px-2 text-lg" aria-label={`${t('products.removeRow')} ${i + 1}`} onClick={() => (rows.length > 1 ? setRows(removeRows(rows, new Set([r.id]))) : undefined)}>×</button>
                </div>
                <div role="tablist" className="mb-1 flex gap-1">
                  {tabs.map((k) => <button key={k} type="button" role="tab" aria-selected={tab === k} className={`flex-1 rounded px-1 py-1 text-xs ${tab === k ? 'bg-blue-600 text-white' : 'bg-gray-100'}`} onClick={() => setCardTab((c) => ({ ...c, [r.id]: k }))}>{names[k]}</button>)}
                </div>
                <div role="tabpanel" className="grid grid-cols-2 gap-2">
                  {cols.map((c, ci) => (tabOf(String(c.key)) !== tab ? null : (
                    <div key={String(c.key)} className={`flex flex-col text-xs ${c.key === 'name' || c.key === 'tracking' ? 'col-span-2' : ''} ${fillSource?.rowId === r.id && fillSource.field === c.key ? 'rounded ring-2 ring-amber-400' : ''}`}
                      onPointerDownCapture={(e) => fillOn && e.preventDefault()}
                      onClickCapture={(e) => {
                        if (!fillOn || c.key === 'tracking') return;
                        e.preventDefault();
                        e.stopPropagation();
                        const res = phoneFillTap(rows, fillSource, r.id, c.key as keyof GridRow);
                        setFillSource(res.source);
                        if (res.copied) setRows([...res.rows]);
                      }}>
                      <span className="text-gray-600">{c.label}</span>
                      {input(r, i, c, ci)}
                      {c.key === 'name' && status[r.id] && <span className="text-gray-600">{status[r.id]}</span>}
                    </div>
                  )))}
                </div>
              </section>
            );
          })}
          {cardsShown < rows.length && <button type="button" className="w-full rounded border py-2 text-sm" onClick={() => setCardsShown((n) => n + 10)}>{t('productNotices.loadMore', { n: rows.length - cardsShown })}</button>}
        </div>
      ) : (
      <div className="max-h-[55vh] overflow-auto" onScroll={(e) => {
        // 20 more rows once the end is near
        const el = e.currentTarget;
        if (shown < rows.length && el.scrollHeight - el.scrollTop - el.clientHeight < 100 && !moreTimer.current) {
          moreTimer.current = setTimeout(() => { moreTimer.current = null; setShown((n) => n + 20); }, 300);
        }
      }}>
        <table className="table-fixed text-sm" aria-label={t('products.bulkManager')}>
          <thead className="sticky top-0 bg-white">
            <tr>
              <th style={{ width: 40 }}><span className="sr-only">{t('productEditors.selectRow')}</span></th>
              <th style={{ width: 44 }}>{t('productEditors.include')}</th>
              {cols.map((c) => (
                <th key={String(c.key)} className="relative px-1 text-left" style={{ width: widths[String(c.key)] ?? c.width }}>
                  {c.label}
                  <span aria-hidden="true" className="absolute right-0 top-0 h-full w-1 cursor-col-resize" onMouseDown={(e) => {
                    const x0 = e.clientX;
                    const w0 = widths[String(c.key)] ?? c.width;
                    const onMove = (m: MouseEvent) => setWidths((w) => ({ ...w, [String(c.key)]: Math.max(40, w0 + m.clientX - x0) }));
                    const onUp = () => (window.removeEventListener('mousemove', onMove), window.removeEventListener('mouseup', onUp));
                    window.addEventListener('mousemove', onMove);
                    window.addEventListener('mouseup', onUp);
                  }} />
                </th>
              ))}
              <th style={{ width: 40 }} />
            </tr>
          </thead>
          <tbody>
            {visibleRows.map((r, i) => (
              <tr key={r.id} className={selected.has(r.id) ? 'bg-blue-50' : ''}>
                <td {...fillHandlers(i, 'select')}><input type="checkbox" aria-label={`${t('productEditors.selectRow')} ${i + 1}`} checked={selected.has(r.id)} onChange={(e) => setSelected((s) => { const n = new Set(s); if (e.target.checked) n.add(r.id); else n.delete(r.id); return n; })} /></td>
                <td><input type="checkbox" aria-label={`${t('productEditors.include')} ${i + 1}`} checked={r.includedInSave !== false} onChange={(e) => set(i, { includedInSave: e.target.checked })} /></td>
                {cols.map((c, ci) => (
                  <td key={String(c.key)} className="px-0.5 align-top">
                    {input(r, i, c, ci)}
                    {c.key === 'name' && status[r.id] && <div className="text-xs text-gray-600">{status[r.id]}</div>}
                  </td>
                ))}
                <td>
                  {r.existingProductId && <button type="button" title={t('productEditors.variantHint')} aria-label={`${t('productEditors.addVariant')} ${i + 1}`} onClick={() => props.showToast(t('productEditors.variantHint'), 'info')}>＋</button>}
                  <button type="button" aria-label={`${t('products.removeRow')} ${i + 1}`} onClick={() => (rows.length > 1 ? setRows(removeRows(rows, new Set([r.id]))) : undefined)}>×</button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="py-1 text-center text-sm">
          {shown < rows.length ? <button type="button" className="underline" onClick={() => setShown((n) => n + 20)}>{t('productEditors.loadMoreRows', { n: rows.length - shown })}</button> : <span>{t('productEditors.allRowsLoaded', { n: rows.length })}</span>}
        </div>
      </div>
      )}
      <div className="mt-3 flex flex-wrap items-center justify-between gap-2">
        <div className="flex flex-wrap items-center gap-2">
          <button type="button" className={btn} onClick={() => setRows([...rows, props.newRow()])}>{t('productNotices.addOneRow')}</button>
          <input aria-label={t('productEditors.rowCount')} type="number" min={1} max={50} className="w-16 rounded border px-1" value={count} onChange={(e) => setCount(e.target.value)} />
          <button type="button" className={btn} onClick={() => setRows(addRows(rows, Number(count) || 5, props.newRow))}>{t('productEditors.addRows', { n: Math.min(50, Math.max(1, Number(count) || 5)) })}</button>
          {selected.size > 0 && <button type="button" className={`${btn} text-red-700`} onClick={() => (setRows(removeRows(rows, selected)), setSelected(new Set()))}>{t('productEditors.deleteRows', { n: selected.size })}</button>}
          <button type="button" className={btn} onClick={() => props.requestConfirm(t('productNotices.resetTitle'), t('productNotices.resetBody'), props.onReset)}>{t('productEditors.reset')}</button>
        </div>
        <button type="button" disabled={props.saving} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50" onClick={props.onSave}>{props.saving ? t('productNotices.saving') : t('productNotices.saveChanges')}</button>
      </div>
    </Dialog>
  );
}

function columnName(k: ToggleColumn, t: (k: string) => string): string {
  const names: Record<ToggleColumn, string> = {
    barcode: t('products.barcode'), hsn: t('products.hsn'), category: t('products.category'), subCategory: t('productEditors.subCat'), wholesale: t('products.wholesale'),
    party: t('productEditors.partyShort'), min: t('productEditors.min'), tracking: t('productEditors.tracking'), bulk: t('productEditors.bulkQ'),
  };
  return names[k];
}

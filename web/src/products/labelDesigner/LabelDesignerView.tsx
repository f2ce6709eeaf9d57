// "Label Designer": pick products and sticker counts, arrange what a sticker shows per shop type
// (and per product), and print on the saved label printer or through the system print.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { isDesktopShell } from '../../core/platform';
import { buildProductLabel, jobSetup, labelWarningText, mmToDots, PrinterManager, printBarcodeLabel, printErrorText, openSystemPrintDialog, setPrintingState, ShellPrint, toPrintError, type LabelSetup } from '../../printing';
import { getCompanyTemplatesStore, readCompanyTemplates } from '../../templates/companyTemplates';
import { getCompanyEffectiveSettings, type CompanySettingsSource } from '../../stores/companies';
import { useStoreContext } from '../../stores/StoreContext';
import { readParam } from '../../sync/settingsParams';
import { useCompanyProducts } from '../useCompanyProducts';
import { CustomSizeFields, ElementsPanel, PrintListPanel, ProductsPanel } from './DesignerPanels';
import { CUSTOM_SIZE, checkPrintList, directFailureKey, firstBlockedLabel, withDesigns, headerText, savedLabelPick, type PickedLabelPrinter, inches, LABEL_SHOP_TYPES, LABEL_SIZE_PRESETS, patchElement, placeAt, previewGeometry, printerLanguage, resizeBars, resizeBarsWidth, resizeText, skippedNames, shopType as shopTypeOf, stickerStoreName, tapLock, withTextHeight, type BarcodeRoom, type DesignElement, type Handle, type LockTap } from './designerRules';
import { BarcodePanel, DesignActions, TextStylePanel } from './StylePanel';
import { LabelPreview, type PreviewEditing, type ResizeStart } from './LabelPreview';
import { LabelPrinterPicker } from './LabelPrinterPicker';
import { useLabelDesigner } from './useLabelDesigner';
import { reconnectReceiptPrinter } from './receiptReconnect';
import './designerTexts';

const SAMPLE = { name: '', sellPrice: 199, sku: '8901234567890', barcode: '8901234567890' };

export default function LabelDesignerView({ currentUser, showToast, seller }: FrameViewProps) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const store = useStoreContext();
  const storeId = store.activeStore?.id ? String(store.activeStore.id) : '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const { products } = useCompanyProducts({ storeId, settings, companyId: store.activeCompanyId, user: currentUser });
  const ld = useLabelDesigner(store.activeCompanyId ? String(store.activeCompanyId) : null);
  const [category, setCategory] = useState('');
  const [query, setQuery] = useState('');
  const [managerOpen, setManagerOpen] = useState(false);
  const preview = useRef<HTMLDivElement>(null);
  // a Bluetooth label print took the receipt printer's link: it is given back on leaving
  const btLabelPrinted = useRef(false);
  useEffect(() => () => {
    if (btLabelPrinted.current) void reconnectReceiptPrinter();
  }, []);
  const [snap, setSnap] = useState(true);
  const [picked, setPicked] = useState<PickedLabelPrinter | null>(() => savedLabelPick(readCompanyTemplates().labels as Record<string, unknown> | undefined));
  const [picking, setPicking] = useState(false);
  // items resized in this visit show the ✓; a locked one keeps its size while it moves
  const [resized, setResized] = useState<Record<string, true>>({});
  const [locks, setLocks] = useState<Record<string, LockTap>>({});

  // what this device kept of the shop's name, for a store record that has none
  const [sellerProfile] = useState<string | null>(() => {
    try {
      return localStorage.getItem('sellerProfile');
    } catch {
      // no device storage: the params table may still know
      return null;
    }
  });
  const [params, setParams] = useState<{ storeName?: unknown; businessName?: unknown }>({});
  useEffect(() => {
    let live = true;
    void Promise.all([readParam('storeName'), readParam('businessName')])
      .then(([storeName, businessName]) => { if (live) setParams({ storeName, businessName }); })
      .catch(() => undefined);
    return () => { live = false; };
  }, []);
  const storeName = useMemo(() => {
    const eff = getCompanyEffectiveSettings(settings as never, store.activeCompanyId, (store.activeStore ?? {}) as Record<string, unknown>);
    return stickerStoreName({ effective: eff.storeName, store: store.activeStore?.name, params, seller, sellerProfile });
  }, [settings, store.activeCompanyId, store.activeStore, seller, params, sellerProfile]);
  const categories = useMemo(() => [...new Set(products.map((p) => String(p.category ?? '')).filter(Boolean))].sort(), [products]);
  const shown = products.filter((p) => (!category || p.category === category) && String(p.name ?? '').toLowerCase().includes(query.trim().toLowerCase()));
  const focused = ld.list.find((p) => p.id === ld.focusedId) ?? ld.list[0] ?? null;
  const previewProduct = focused ?? { ...SAMPLE, name: d('sample') };
  // a tap on the sticker says what it shows: the sample, or the product now being edited (5 s)
  const [tapHint, setTapHint] = useState('');
  useEffect(() => {
    if (!tapHint) return;
    const timer = setTimeout(() => setTapHint(''), 5_000);
    return () => clearTimeout(timer);
  }, [tapHint]);
  const onPreviewTap = () => {
    if (ld.list.length === 0) setTapHint(d('sampleTap'));
    else if (!ld.focusedId) {
      ld.focus(ld.list[0].id);
      setTapHint(d('editingTap', { name: String(ld.list[0].name ?? '') }));
    }
  };

  async function keepPick(pick: PickedLabelPrinter) {
    setPicked(pick);
    setPicking(false);
    const scope = getCompanyTemplatesStore();
    if (scope) {
      const all = scope.read();
      const result = await scope.save({ ...all, labels: { ...((all.labels as Record<string, unknown>) ?? {}), ...pick } });
      if (result.error && !result.savedLocally) showToast(d('pickNotSaved'), 'warning');
    }
    void print(pick);
  }

  async function systemPrint(copies: number, printerName: string) {
    const el = preview.current;
    if (!el) return;
    const host = document.createElement('div');
    host.id = 'kestrova-label-print';
    // the sticker as printed: no handles or selection outline
    const sticker = el.cloneNode(true) as HTMLElement;
    sticker.querySelectorAll('[data-edit-control]').forEach((n) => n.remove());
    sticker.querySelectorAll('[aria-pressed]').forEach((n) => n.classList.remove('outline'));
    host.innerHTML = Array.from({ length: Math.max(1, copies) }, () => `<div style="page-break-after:always">${sticker.outerHTML}</div>`).join('');
    const style = document.createElement('style');
    style.textContent = `@page { size: ${ld.size.widthMm}mm ${ld.size.heightMm}mm; margin: 0 } @media print { body > *:not(#kestrova-label-print) { display: none !important } }`;
    document.head.appendChild(style);
    document.body.appendChild(host);
    setPrintingState(true);
    let previous = '';
    try {
      // the system dialog opens on the chosen printer: it is made the default for this print
      if (printerName && isDesktopShell()) {
        previous = await ShellPrint.setDefaultPrinter(printerName).catch(() => '');
        await new Promise((r) => setTimeout(r, 80));
      }
      await openSystemPrintDialog();
    } finally {
      host.remove();
      style.remove();
      setPrintingState(false);
      if (previous && previous !== printerName) await ShellPrint.restoreDefaultPrinter(previous);
    }
  }

  async function print(pick: PickedLabelPrinter | null = picked) {
    const check = checkPrintList(ld.list);
    if (!check.ok) {
      showToast(d(check.message === 'none' ? 'noLabels' : 'noCodes'), 'warning');
      return;
    }
    if (check.skipped.length && !window.confirm(d('skipped', { n: check.skipped.length, names: skippedNames(check.skipped) }))) return;
    if (!ld.printer && !pick) {
      setPicking(true);
      return;
    }
    ld.flush();
    const total = check.printable.reduce((n, p) => n + p.labelQty, 0);
    const designed = withDesigns(check.printable, ld.store, ld.shopType, { productId: ld.focusedId, elements: ld.elements });
    if (ld.printer) {
      // nothing goes to the printer while one label would print cut or overlapping
      const blocked = firstBlockedLabel(designed, (p) => buildProductLabel(p, { widthMm: ld.size.widthMm, heightMm: ld.size.heightMm }, { elements: p.elements, businessName: storeName, setup: labelSetup }));
      if (blocked) {
        window.alert(`${blocked.name || d('labelWord')}: ${blocked.error ? labelWarningText(blocked.error) : d('doesNotFit')}\n\n${d('correctLayout')}`);
        return;
      }
    }
    if (ld.printer || pick?.printerType === 'thermal') {
      try {
        const outcome = await printBarcodeLabel({
          category: 'labels',
          products: designed.map((p) => ({ ...p, copies: p.labelQty })),
          labelSize: { widthMm: ld.size.widthMm, heightMm: ld.size.heightMm, gapMm: ld.size.gapMm, language: pick?.labelLanguage || 'tspl' },
          labelLayout: { elements: ld.elements, businessName: storeName },
        });
        if (outcome.silent) {
          if ((ld.printer?.connection ?? pick?.printerConnection) === 'bluetooth') btLabelPrinted.current = true;
          showToast(d('sent'), 'success');
          return;
        }
      } catch (error) {
        const key = directFailureKey(error, ld.printer?.connection ?? pick?.printerConnection ?? null);
        showToast(d(key, { message: printErrorText(toPrintError(error)) }), 'error');
        return;
      }
    }
    await systemPrint(total, pick && pick.printerConnection !== 'bluetooth' ? pick.defaultPrinterName : '');
  }

  // what the printer would be told about this design: its canvas and each layout warning once
  const dpi = ld.printer?.dpi === 300 || ld.printer?.dpi === 600 ? ld.printer.dpi : 203;
  const band = ld.style === 'header' ? 5 : 0;
  const rotation = ld.printer?.rotation ?? 0;
  // the layout the printer gets: its own setup, on the sticker turned as it prints
  const labelSetup: Partial<LabelSetup> = ld.printer ? jobSetup(ld.printer) : { dpi: dpi as LabelSetup['dpi'] };
  const geo = previewGeometry(ld.size, rotation, band);
  const laid = buildProductLabel(previewProduct, geo.layoutSize, { elements: ld.elements, businessName: storeName, setup: labelSetup });
  const laidBarcode = laid.items.find((i) => i.kind === 'barcode' && i.id === 'barcode');
  const barcode = laidBarcode?.kind === 'barcode' ? laidBarcode : null;
  const room: BarcodeRoom | null = barcode && laid.area ? { value: barcode.value, labelWidthMm: geo.canvas.widthMm, dpi, area: laid.area } : null;

  const resize = (id: string, kind: 'text' | 'barcode', handle: Handle, start: ResizeStart, dx: number, dy: number) => {
    if (locks[id]?.locked) return;
    let next: DesignElement[];
    if (kind === 'text') {
      const r = resizeText(handle, start, dx, dy);
      next = withTextHeight(ld.elements, id, r.heightMm);
      // a top or left handle moves the text so the opposite side stays put
      if (/[nw]/.test(handle)) next = patchElement(next, id, { xMm: r.x, yMm: r.y });
    } else if (handle === 'n' || handle === 's') {
      const r = resizeBars(handle, start, dy);
      next = patchElement(ld.elements, id, handle === 'n' ? { barHeightMm: r.heightMm, xMm: start.x, yMm: r.y } : { barHeightMm: r.heightMm });
    } else if ((handle === 'e' || handle === 'w') && room) {
      const r = resizeBarsWidth(handle, room, start, dx);
      next = patchElement(ld.elements, id, handle === 'w' ? { barNarrow: r.narrow, xMm: r.x, yMm: start.y } : { barNarrow: r.narrow });
    } else return;
    ld.setElements(next);
    if (!resized[id]) setResized((all) => ({ ...all, [id]: true }));
  };
  const editing: PreviewEditing = {
    selectedId: ld.selectedId,
    onSelect: ld.setSelectedId,
    onMove: (id, x, y, box) => {
      const at = placeAt(x, y, box, geo.room, snap);
      ld.setElements(patchElement(ld.elements, id, { xMm: at.x, yMm: at.y }));
    },
    onResize: resize,
    isLocked: (id) => !!locks[id]?.locked,
  };
  const selected = ld.elements.find((e) => e.id === ld.selectedId);
  // where a placed item really stands: the layout keeps a barcode clear of its blank margins
  const laidSelected = selected?.xMm != null && selected.yMm != null ? laid.items.find((i) => i.id === selected.id) : undefined;
  const placedAt = laidSelected ? { x: Math.round(laidSelected.x * 10) / 10, y: Math.round(laidSelected.y * 10) / 10 } : null;
  const selectedLock = ld.selectedId ? locks[ld.selectedId] : undefined;
  const showLock = !!ld.selectedId && (!!resized[ld.selectedId] || !!selectedLock?.locked);
  const warnings = [...new Set(laid.warnings.map(labelWarningText))];
  const sizeLine = d('sizeLine', { w: ld.size.widthMm, h: ld.size.heightMm, wi: inches(ld.size.widthMm), hi: inches(ld.size.heightMm) });
  return (
    <div className="mx-auto max-w-7xl space-y-4 p-4" data-view="labelDesigner">
      <header className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <h1 className="text-2xl font-bold">{d('title')}</h1>
          <p className="text-sm text-gray-500">{d('subtitle')}</p>
        </div>
        <button type="button" className="rounded border border-gray-300 px-3 py-1.5" title={d('printersTitle')} onClick={() => setManagerOpen(true)}>{d('printers')}</button>
      </header>
      {!ld.printer && (
        <div role="note" className="rounded border border-amber-300 bg-amber-50 p-2 text-sm">
          <strong>{d('noPrinter')}</strong>
          <p>{d('noPrinterNote')}</p>
        </div>
      )}
      <div className="grid gap-4 lg:grid-cols-[320px_minmax(0,1fr)_320px]">
        <div className="space-y-4">
          <ProductsPanel products={shown} categories={categories} category={category} query={query} onCategory={setCategory} onQuery={setQuery}
            onAdd={ld.add} onAddStock={ld.addStock} onAddAll={() => ld.addAll(shown)} />
          <PrintListPanel list={ld.list} focusedId={focused?.id ?? null} onFocus={ld.focus} onCount={ld.count} />
        </div>
        <section aria-label={d('preview')} className="space-y-3 rounded-lg border bg-white p-3">
          <div className="grid gap-2 sm:grid-cols-3">
            <label className="block text-sm">{d('shopType')}
              <select className="mt-1 block w-full rounded border px-2 py-1" value={ld.shopType} onChange={(e) => {
                ld.setShopType(e.target.value);
                const hint = shopTypeOf(e.target.value).hint;
                if (hint && categories.includes(hint)) setCategory(hint);
              }}>
                {LABEL_SHOP_TYPES.map((s) => <option key={s.id} value={s.id}>{s.name}</option>)}
              </select>
            </label>
            <label className="block text-sm">{d('size')}
              {ld.size.fromPrinter ? (
                <select className="mt-1 block w-full rounded border px-2 py-1" disabled value="printer">
                  <option value="printer">{d('fromPrinter', { name: ld.size.fromPrinter, w: ld.size.widthMm, h: ld.size.heightMm })}</option>
                </select>
              ) : (
                <select className="mt-1 block w-full rounded border px-2 py-1" value={ld.presetId} onChange={(e) => ld.setPresetId(e.target.value)}>
                  {(['normal', 'wide'] as const).map((g) => (
                    <optgroup key={g} label={d(g === 'normal' ? 'normalGroup' : 'wideGroup')}>
                      {LABEL_SIZE_PRESETS.filter((p) => p.group === g).map((p) => <option key={p.id} value={p.id}>{p.label}</option>)}
                      {g === 'wide' && <option value={CUSTOM_SIZE.id}>{CUSTOM_SIZE.label}</option>}
                    </optgroup>
                  ))}
                </select>
              )}
            </label>
            {!ld.size.fromPrinter && (
              <label className="block text-sm">{d('gap')}
                <input className="mt-1 block w-full rounded border px-2 py-1" inputMode="decimal" value={String(ld.gapMm)}
                  onChange={(e) => { const n = Number(e.target.value); if (e.target.value !== '' && n >= 0) ld.setGapMm(n); }} />
              </label>
            )}
          </div>
          {!ld.size.fromPrinter && ld.presetId === CUSTOM_SIZE.id && <CustomSizeFields size={ld.custom} unit={ld.unit} onSize={ld.setCustom} onUnit={ld.setUnit} />}
          <p className="text-xs text-gray-600">{ld.size.fromPrinter ? d('fromPrinterNote') : d('gapNote')}</p>
          <p className="text-sm">{sizeLine}</p>
          <div className="overflow-auto bg-gray-100 p-6" onClick={onPreviewTap}>
            {/* a sticker wider than the panel scrolls rather than being cut on the left */}
            <div className="mx-auto w-fit">
              <LabelPreview ref={preview} product={previewProduct} size={ld.size} elements={ld.elements} storeName={storeName} label={d('preview')}
                dpi={dpi} setup={labelSetup} header={ld.style === 'header' ? headerText(ld.header, storeName) : null} editing={editing} />
            </div>
          </div>
          {tapHint && <p role="status" className="text-center text-sm text-indigo-700">{tapHint}</p>}
          <p className="text-center text-xs text-gray-600">{d('caption', { w: ld.size.widthMm, h: ld.size.heightMm, wd: mmToDots(ld.size.widthMm, dpi), hd: mmToDots(ld.size.heightMm, dpi), dpi })}
            {rotation ? d('captionRotated', { r: rotation }) : ''}{ld.printer?.direction === 180 ? d('captionFlipped') : ''}</p>
          {warnings.length > 0 && <ul role="alert" className="list-disc pl-5 text-xs text-amber-700">{warnings.map((w) => <li key={w}>{w}</li>)}</ul>}
          <div className="flex flex-wrap items-center justify-between gap-2 text-xs text-gray-600">
            <span>{d('arrowsHint')}</span>
            {placedAt && <span aria-live="polite">{d('position', placedAt)}</span>}
            <label className="flex items-center gap-1"><input type="checkbox" checked={snap} onChange={(e) => setSnap(e.target.checked)} />{d('snap')}</label>
          </div>
          <p className="text-center text-xs text-gray-600">{d('dragHint')}</p>
          {showLock && ld.selectedId && (
            <div className="flex items-center justify-center gap-2 text-xs text-gray-700">
              <button type="button" aria-pressed={!!selectedLock?.locked} title={d(selectedLock?.locked ? 'unlockTitle' : 'lockTitle')} aria-label={d(selectedLock?.locked ? 'unlockTitle' : 'lockTitle')}
                className={`h-7 w-7 rounded-full border font-bold ${selectedLock?.locked ? 'border-green-600 bg-green-600 text-white' : 'border-gray-400 bg-white text-green-700'}`}
                onClick={(e) => { const id = ld.selectedId!; const now = e.timeStamp || Date.now(); setLocks((all) => ({ ...all, [id]: tapLock(all[id], now) })); }}>{d('lockMark')}</button>
              <span>{d(selectedLock?.locked ? 'lockedHint' : 'lockHint')}</span>
            </div>
          )}
          <div className="grid gap-2 sm:grid-cols-2">
            <label className="block text-sm">{d('designStyle')}
              <select className="mt-1 block w-full rounded border px-2 py-1" value={ld.style} onChange={(e) => ld.setStyle(e.target.value as 'standard' | 'header')}>
                <option value="standard">{d('styleStandard')}</option><option value="header">{d('styleHeader')}</option>
              </select>
            </label>
            {ld.style === 'header' && (
              <label className="block text-sm">{d('headerText')}
                <input className="mt-1 block w-full rounded border px-2 py-1" value={ld.header} placeholder={d('headerNote')} onChange={(e) => ld.setHeader(e.target.value)} />
              </label>
            )}
          </div>
          <DesignActions focusedName={focused?.name ?? null} shopTypeName={shopTypeOf(ld.shopType).name}
            onSave={ld.saveNow} onCancel={ld.cancelEdits} onSaveTemplate={ld.saveTemplate} onReset={ld.reset} />
          <div className="flex justify-end">
            <button type="button" className="rounded bg-indigo-600 px-5 py-2 font-semibold text-white" onClick={() => void print()}>{d('print')}</button>
          </div>
        </section>
        <div className="space-y-4">
          <ElementsPanel elements={ld.elements} onChange={ld.setElements} onSelect={ld.setSelectedId} />
          <TextStylePanel elements={ld.elements} selectedId={ld.selectedId} language={printerLanguage(ld.printer)} onChange={ld.setElements} />
          <BarcodePanel elements={ld.elements} selectedId={ld.selectedId} laid={barcode && barcode.narrow ? { x: barcode.x, narrow: barcode.narrow } : null} room={room} onChange={ld.setElements} />
        </div>
      </div>
      <PrinterManager open={managerOpen} onClose={() => setManagerOpen(false)} />
      {picking && <LabelPrinterPicker onClose={() => setPicking(false)} onPick={(p) => void keepPick(p)} />}
    </div>
  );
}

// The Label Designer's state: the print list, the focused product, the design being edited (saved
// 250 ms after the last change, and at once before the focus moves), and the size in use.
import { useEffect, useMemo, useRef, useState } from 'react';
import { printerRegistry, type PrinterRecord } from '../../printing';
import { loadElements, saveElements, sizeInUse, addAll, addOne, addStock, setCount, shopType as shopTypeOf, shopTypeKey, productKey, LAST_TEMPLATE_KEY, type DesignElement, type KeyValue, type SizeUnit, type ListedProduct, type ProductRow } from './designerRules';
import type { ProductRecord } from '../productRecord';

const SAVE_DELAY_MS = 250;

function storage(): KeyValue {
  try {
    if (typeof localStorage !== 'undefined') return localStorage;
  } catch {
    // no device storage: designs live for this visit only
  }
  const mem = new Map<string, string>();
  return { getItem: (k) => mem.get(k) ?? null, setItem: (k, v) => void mem.set(k, v), removeItem: (k) => void mem.delete(k) };
}

function readLabelPrinter(): PrinterRecord | null {
  try {
    return printerRegistry.getLabelPrinter();
  } catch {
    return null;
  }
}

export const toListed = (p: ProductRecord): ProductRow => ({
  id: String(p.id), name: String(p.name ?? ''), barcode: p.barcode ? String(p.barcode) : undefined, sku: p.sku ? String(p.sku) : undefined,
  qty: Number(p.qty) || 0, sellPrice: p.sellPrice, category: p.category ? String(p.category) : undefined,
});

/** The designer's state for one company: switching companies starts an empty print list on the shop type's design. */
export function useLabelDesigner(companyKey: string | null = null) {
  const store = useMemo(() => storage(), []);
  const [shopType, setShopTypeState] = useState('general');
  const [presetId, setPresetId] = useState('thermal_50x25');
  const [gapMm, setGapMm] = useState(3);
  const [custom, setCustom] = useState({ widthMm: 50, heightMm: 25 });
  const [unit, setUnit] = useState<SizeUnit>('mm');
  const [list, setList] = useState<ListedProduct[]>([]);
  const [focusedId, setFocusedId] = useState<string | null>(null);
  const [elements, setElementsState] = useState<DesignElement[]>(() => loadElements(store, 'general', null));
  // the design as it was when its product was focused, for "Cancel edits"
  const [baseline, setBaseline] = useState<DesignElement[]>(elements);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [style, setStyle] = useState<'standard' | 'header'>('standard');
  const [header, setHeader] = useState('');
  const [printer, setPrinter] = useState<PrinterRecord | null>(readLabelPrinter);
  const pending = useRef<{ type: string; productId: string | null; elements: DesignElement[] } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const flush = () => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    const p = pending.current;
    pending.current = null;
    if (p) saveElements(store, p.type, p.productId, p.elements);
  };

  useEffect(() => {
    const reload = () => setPrinter(readLabelPrinter());
    window.addEventListener('kestrova-printers-changed', reload);
    return () => {
      window.removeEventListener('kestrova-printers-changed', reload);
      flush();
    };
    // flush reads refs only
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const setElements = (next: DesignElement[]) => {
    setElementsState(next);
    // the edit belongs to the product focused now, whatever is focused when the timer fires
    pending.current = { type: shopType, productId: focusedId, elements: next };
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(flush, SAVE_DELAY_MS);
  };

  const load = (type: string, id: string | null) => {
    const next = loadElements(store, type, id);
    setElementsState(next);
    setBaseline(next);
  };

  const focus = (id: string | null) => {
    flush();
    setFocusedId(id);
    load(shopType, id);
  };

  const setShopType = (type: string) => {
    flush();
    setShopTypeState(type);
    load(type, focusedId);
  };

  /** "Save Template": the shop type's design and the last template, and the focused product's own. */
  const saveTemplate = () => {
    flush();
    const json = JSON.stringify(elements);
    store.setItem(shopTypeKey(shopType), json);
    store.setItem(LAST_TEMPLATE_KEY, json);
    if (focusedId) saveElements(store, shopType, focusedId, elements);
  };

  /** Reset: a focused product loses its own design; otherwise the shop type goes back to its defaults. */
  const reset = () => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    pending.current = null;
    if (focusedId) {
      store.removeItem(productKey(shopType, focusedId));
    } else {
      store.removeItem(shopTypeKey(shopType));
      store.setItem(LAST_TEMPLATE_KEY, JSON.stringify(shopTypeOf(shopType).elements));
      setStyle('standard');
      setHeader('');
    }
    load(shopType, focusedId);
  };

  // another company's products are not this one's: its print list and focus go
  const [company, setCompany] = useState(companyKey);
  if (company !== companyKey) {
    setCompany(companyKey);
    setList([]);
    setFocusedId(null);
    setSelectedId(null);
    // a product's waiting edit still saves to it; with none focused the design shown is already the shop type's
    if (focusedId) load(shopType, null);
  }

  const withFocus = (next: ListedProduct[]) => {
    setList(next);
    if (!focusedId && next.length) focus(next[0].id);
    if (focusedId && !next.some((p) => p.id === focusedId)) {
      const after = next[0]?.id ?? null;
      focus(after);
    }
  };

  const size = sizeInUse(printer, presetId, custom, gapMm);
  return {
    store, shopType, setShopType, presetId, setPresetId, gapMm, setGapMm, custom, setCustom, unit, setUnit, list, focusedId, focus, elements, setElements, printer, size, flush,
    selectedId, setSelectedId, style, setStyle, header, setHeader, saveTemplate, reset,
    cancelEdits: () => setElements(baseline),
    saveNow: () => { flush(); saveElements(store, shopType, focusedId, elements); },
    add: (p: ProductRecord) => withFocus(addOne(list, toListed(p))),
    addStock: (p: ProductRecord) => withFocus(addStock(list, toListed(p))),
    addAll: (ps: ProductRecord[]) => withFocus(addAll(list, ps.map(toListed))),
    count: (id: string, n: number) => withFocus(setCount(list, id, n)),
  };
}

// The Label Designer's rules apart from the screen: shop types and their elements, sticker sizes,
// the size in use (a saved label printer's wins), the print list, and what may be printed.
import { code128ModuleCount, getProductCode, narrowestModule, QUIET_MODULES, type LabelElement, type LabelWarning, type SafeArea } from '../../printing';

export interface DesignElement extends LabelElement {
  label: string;
}

export interface ShopType { id: string; name: string; hint: string | null; elements: DesignElement[] }

const el = (id: string, label: string, enabled = true): DesignElement => ({ id, label, enabled });
const STORE = el('storeName', 'Store Name');
const NAME = el('name', 'Product Name');
const CODE = el('barcode', 'Barcode');
const PRICE = el('price', 'Price');

export const LABEL_SHOP_TYPES: readonly ShopType[] = [
  { id: 'general', name: 'General / Kirana', hint: null, elements: [STORE, NAME, CODE, PRICE, el('customText1', 'Custom Line 1', false)] },
  { id: 'stationery', name: 'Stationery Shop', hint: 'Stationery', elements: [STORE, NAME, el('customText1', 'Line 1 (e.g. Pack of 10)', false), CODE, el('price', 'MRP / Price')] },
  { id: 'garments', name: 'Garments / Clothing', hint: 'Garments', elements: [STORE, NAME, el('customText1', 'Line 1 (e.g. Size: M)', false), el('customText2', 'Line 2 (e.g. Colour: Blue)', false), CODE, PRICE] },
  { id: 'hardware', name: 'Hardware / Tools', hint: 'Hardware', elements: [STORE, NAME, el('customText1', 'Line 1 (e.g. Batch No)', false), CODE, PRICE] },
  { id: 'electronics', name: 'TV / Electronics', hint: 'Electronics', elements: [STORE, NAME, el('customText1', 'Line 1 (e.g. Model)', false), el('customText2', 'Line 2 (e.g. Warranty: 1yr)', false), CODE, PRICE] },
];

export const shopType = (id: string) => LABEL_SHOP_TYPES.find((s) => s.id === id) ?? LABEL_SHOP_TYPES[0];

export interface SizePreset { id: string; label: string; widthMm: number; heightMm: number; group: 'normal' | 'wide' }
const mm = (id: string, label: string, w: number, h: number, group: 'normal' | 'wide'): SizePreset => ({ id, label, widthMm: w, heightMm: h, group });

export const LABEL_SIZE_PRESETS: readonly SizePreset[] = [
  mm('thermal_50x25', '50×25 mm', 50, 25, 'normal'), mm('thermal_50x30', '50×30 mm', 50, 30, 'normal'), mm('thermal_40x30', '40×30 mm', 40, 30, 'normal'),
  mm('thermal_40x20', '40×20 mm — small / jewellery', 40, 20, 'normal'), mm('thermal_38x25', '38×25 mm', 38, 25, 'normal'),
  mm('thermal_58x40', '58×40 mm — price tag', 58, 40, 'normal'), mm('thermal_60x40', '60×40 mm', 60, 40, 'normal'),
  mm('thermal_80x40', '80×40 mm', 80, 40, 'wide'), mm('thermal_80x50', '80×50 mm', 80, 50, 'wide'),
  mm('thermal_4x6', '4×6 inch (101.6×152.4 mm)', 101.6, 152.4, 'wide'), mm('thermal_4x8', '4×8 inch (101.6×203.2 mm)', 101.6, 203.2, 'wide'),
];
export const DEFAULT_GAP_MM = 3;

/** The typed size, offered after the presets. */
export const CUSTOM_SIZE = { id: 'thermal_custom', label: 'Custom width, height, and gap' } as const;
export type SizeUnit = 'mm' | 'in';
const SIDE_LIMIT_MM = { width: 220, height: 600 } as const;

/** A typed custom side in the chosen unit, in millimetres; null when it is not a size the printer can take. */
export function typedSideMm(text: string, unit: SizeUnit, side: 'width' | 'height'): number | null {
  const t = text.trim().replace(',', '.');
  if (!/^\d*\.?\d+$|^\d+\.$/.test(t)) return null;
  const mmValue = Math.round(Number(t) * (unit === 'in' ? 25.4 : 1) * 100) / 100;
  return mmValue >= 0.01 && mmValue <= SIDE_LIMIT_MM[side] ? mmValue : null;
}

/** A size in millimetres as shown in the unit: inches to 3 places, millimetres to 2. */
export const inUnit = (mmValue: number, unit: SizeUnit) => (unit === 'in' ? Math.round((mmValue / 25.4) * 1000) / 1000 : Math.round(mmValue * 100) / 100);

export interface LabelSize { widthMm: number; heightMm: number; gapMm: number; fromPrinter: string | null }

/** A saved label printer's stock wins over the chosen preset, so the preview matches the roll. */
export function sizeInUse(printer: { name: string; label?: { widthMm: number; heightMm: number; gapMm: number } } | null, presetId: string, custom: { widthMm: number; heightMm: number }, gapMm: number): LabelSize {
  if (printer?.label && printer.label.widthMm > 0 && printer.label.heightMm > 0) {
    return { widthMm: printer.label.widthMm, heightMm: printer.label.heightMm, gapMm: printer.label.gapMm, fromPrinter: printer.name };
  }
  const preset = presetId === CUSTOM_SIZE.id ? undefined : LABEL_SIZE_PRESETS.find((p) => p.id === presetId);
  const size = preset ?? { widthMm: custom.widthMm, heightMm: custom.heightMm };
  return { widthMm: size.widthMm, heightMm: size.heightMm, gapMm, fromPrinter: null };
}

export interface PreviewGeometry {
  /** The sticker as drawn: a printer turned a quarter prints the design across the roll, so the sides swap. */
  canvas: { widthMm: number; heightMm: number };
  /** The size handed to the product layout: the label's own, less the header band, which the layout turns itself. */
  layoutSize: { widthMm: number; heightMm: number };
  /** Where items may stand on the canvas, under the band. */
  room: { widthMm: number; heightMm: number };
}

export function previewGeometry(size: { widthMm: number; heightMm: number }, rotation: number | null | undefined, bandMm = 0): PreviewGeometry {
  const turned = rotation === 90 || rotation === 270;
  const canvas = turned ? { widthMm: size.heightMm, heightMm: size.widthMm } : { widthMm: size.widthMm, heightMm: size.heightMm };
  // the band sits on top of the drawn sticker, which on a turned label is the label's width
  const layoutSize = turned ? { widthMm: size.widthMm - bandMm, heightMm: size.heightMm } : { widthMm: size.widthMm, heightMm: size.heightMm - bandMm };
  return { canvas, layoutSize, room: { widthMm: canvas.widthMm, heightMm: canvas.heightMm - bandMm } };
}

export const inches = (mmValue: number) => Math.round((mmValue / 25.4) * 100) / 100;

// ---- elements kept on the device ----

export interface KeyValue { getItem(k: string): string | null; setItem(k: string, v: string): void; removeItem(k: string): void }

export const shopTypeKey = (type: string) => `labelTemplate_${type}`;
export const productKey = (type: string, productId: string) => `labelDesign_${type}_${productId}`;
export const LAST_TEMPLATE_KEY = 'labelTemplate_v1';

function parseElements(raw: string | null): DesignElement[] | null {
  try {
    const list = raw ? JSON.parse(raw) : null;
    if (!Array.isArray(list) || !list.length) return null;
    return list.filter((e) => e && typeof e.id === 'string').map((e) => ({ ...e, id: e.id === 'customText' ? 'customText1' : e.id, label: String(e.label ?? e.id) }));
  } catch {
    return null;
  }
}

/** The product's own design, else the shop type's, else its defaults. */
export function loadElements(store: KeyValue, type: string, productId: string | null): DesignElement[] {
  const own = productId ? parseElements(store.getItem(productKey(type, productId))) : null;
  return own ?? parseElements(store.getItem(shopTypeKey(type))) ?? shopType(type).elements.map((e) => ({ ...e }));
}

export function saveElements(store: KeyValue, type: string, productId: string | null, elements: DesignElement[]): void {
  store.setItem(productId ? productKey(type, productId) : shopTypeKey(type), JSON.stringify(elements));
}

export function moveElement(list: DesignElement[], index: number, by: -1 | 1): DesignElement[] {
  const to = index + by;
  if (to < 0 || to >= list.length) return list;
  const next = [...list];
  [next[index], next[to]] = [next[to], next[index]];
  return next;
}

// ---- the print list ----

export interface ProductRow { id: string; name: string; barcode?: string; sku?: string; qty?: number; sellPrice?: unknown; category?: string; [key: string]: unknown }
export interface ListedProduct extends ProductRow { labelQty: number }

export const canList = (p: { id?: unknown; barcode?: unknown; sku?: unknown }) => !!(String(p.barcode ?? '').trim() || String(p.sku ?? '').trim() || String(p.id ?? '').trim());
const stockCount = (p: { qty?: unknown }) => Math.max(1, Math.floor(Number(p.qty) || 0));

export function addOne(list: ListedProduct[], p: ProductRow): ListedProduct[] {
  if (!canList(p)) return list;
  const at = list.findIndex((x) => x.id === p.id);
  if (at < 0) return [...list, { ...p, labelQty: 1 }];
  return list.map((x, i) => (i === at ? { ...x, labelQty: x.labelQty + 1 } : x));
}

export function addStock(list: ListedProduct[], p: ProductRow): ListedProduct[] {
  if (!canList(p)) return list;
  const at = list.findIndex((x) => x.id === p.id);
  if (at < 0) return [...list, { ...p, labelQty: stockCount(p) }];
  return list.map((x, i) => (i === at ? { ...x, labelQty: stockCount(p) } : x));
}

export function addAll(list: ListedProduct[], products: ProductRow[]): ListedProduct[] {
  return products.reduce(addStock, list);
}

/** A typed count; below 1 takes the product off the list. */
export function setCount(list: ListedProduct[], id: string, count: number): ListedProduct[] {
  if (!(count >= 1)) return list.filter((x) => x.id !== id);
  return list.map((x) => (x.id === id ? { ...x, labelQty: Math.floor(count) } : x));
}

export type PrintCheck =
  | { ok: false; message: 'none' | 'noCodes' }
  | { ok: true; printable: ListedProduct[]; skipped: string[] };

export function checkPrintList(list: ListedProduct[]): PrintCheck {
  if (!list.length) return { ok: false, message: 'none' };
  const printable = list.filter((p) => getProductCode(p));
  if (!printable.length) return { ok: false, message: 'noCodes' };
  return { ok: true, printable, skipped: list.filter((p) => !getProductCode(p)).map((p) => p.name) };
}

/** Each product with the design it prints with: the one being edited, else its own kept design. */
export function withDesigns(printable: ListedProduct[], store: KeyValue, type: string, editing: { productId: string | null; elements: DesignElement[] }): (ListedProduct & { elements: DesignElement[] })[] {
  return printable.map((p) => ({ ...p, elements: p.id === editing.productId ? editing.elements : loadElements(store, type, p.id) }));
}

/** The first product whose label cannot print as laid out, and its layout's first error. */
export function firstBlockedLabel<P extends { name?: unknown }>(products: P[], lay: (p: P) => { blocked: boolean; warnings: LabelWarning[] }): { name: string; error: LabelWarning | null } | null {
  for (const p of products) {
    const laid = lay(p);
    if (laid.blocked) return { name: String(p.name ?? '').trim(), error: laid.warnings.find((w) => w.severity === 'error') ?? null };
  }
  return null;
}

/** "<n> product(s) have no barcode or SKU (<up to 3 names>< (+<k> more)>) and will be skipped. Continue?" parts. */
export function skippedNames(names: string[]): string {
  return names.slice(0, 3).join(', ') + (names.length > 3 ? ` (+${names.length - 3} more)` : '');
}

/** The words of a failed direct print, by what failed. */
export function directFailureKey(error: unknown, connection: string | null): 'failName' | 'failBluetooth' | 'failNetwork' | 'failOther' {
  const text = (error instanceof Error ? error.message : String(error ?? '')).toLowerCase();
  if (!connection || /1801|openprinter|cannot find|not found|does not exist/.test(text)) return 'failName';
  if (connection === 'bluetooth') return 'failBluetooth';
  if (connection === 'network') return 'failNetwork';
  return 'failOther';
}

// ---- editing on the preview ----

const r1 = (n: number) => Math.round(n * 10) / 10;
const SNAP_MM = 0.45;

/** Where a dragged item lands: on 0.1 mm, pulled to an edge or the centre when close, never outside the label. */
export function placeAt(x: number, y: number, box: { w: number; h: number }, label: { widthMm: number; heightMm: number }, snap: boolean): { x: number; y: number } {
  const axis = (v: number, size: number, room: number) => {
    let out = Math.min(Math.max(0, room - size), Math.max(0, v));
    if (snap) {
      const near = [0, (room - size) / 2, room - size].find((s) => Math.abs(out - s) <= SNAP_MM);
      if (near !== undefined) out = near;
    }
    return r1(out);
  };
  return { x: axis(x, box.w, label.widthMm), y: axis(y, box.h, label.heightMm) };
}

export const TEXT_MIN_MM = 1.5;
export const TEXT_MAX_MM = 12;
export const sizeClassOf = (h: number): 1 | 2 | 3 => (h >= 5.5 ? 3 : h >= 3.5 ? 2 : 1);
const TEXT_HEIGHTS: Record<number, number> = { 1: 2.5, 2: 4, 3: 6 };

/** The height a text element shows: its own, else that of its size class. */
export const textHeightOf = (e: DesignElement) => e.textHeightMm ?? TEXT_HEIGHTS[e.fontSize ?? 1] ?? 2.5;

export function patchElement(list: DesignElement[], id: string, patch: Partial<DesignElement>): DesignElement[] {
  return list.map((e) => (e.id === id ? { ...e, ...patch } : e));
}

/** A text height typed or dragged: within 1.5..12 mm on 0.1, and the size class that goes with it. */
export function withTextHeight(list: DesignElement[], id: string, h: number): DesignElement[] {
  const height = r1(Math.min(TEXT_MAX_MM, Math.max(TEXT_MIN_MM, Number.isFinite(h) ? h : 2.5)));
  return patchElement(list, id, { textHeightMm: height, fontSize: sizeClassOf(height) });
}

export const withBarHeight = (list: DesignElement[], id: string, h: number) => patchElement(list, id, { barHeightMm: r1(Math.min(20, Math.max(3, h))) });

// ---- resizing and the size lock ----

export type Handle = 'n' | 's' | 'e' | 'w' | 'ne' | 'nw' | 'se' | 'sw';
export const TEXT_HANDLES: readonly Handle[] = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];
export const BARCODE_HANDLES: readonly Handle[] = ['n', 'e', 's', 'w'];
const MAX_MODULE_DOTS = 10;

/** A text scaled from one of its eight handles: the opposite side or corner stays where it was. */
export function resizeText(handle: Handle, box: { x: number; y: number; w: number; h: number }, dx: number, dy: number): { heightMm: number; x: number; y: number } {
  const byY = handle.includes('s') ? box.h + dy : handle.includes('n') ? box.h - dy : null;
  const byX = handle.includes('e') ? box.h * (box.w + dx) / (box.w || 1) : handle.includes('w') ? box.h * (box.w - dx) / (box.w || 1) : null;
  // a corner follows whichever way the pointer went further
  const wanted = byY != null && byX != null ? (Math.abs(byY - box.h) >= Math.abs(byX - box.h) ? byY : byX) : byY ?? byX ?? box.h;
  const heightMm = r1(Math.min(TEXT_MAX_MM, Math.max(TEXT_MIN_MM, wanted)));
  const w = box.h ? box.w * heightMm / box.h : box.w;
  return {
    heightMm,
    x: r1(Math.max(0, handle.includes('w') ? box.x + box.w - w : box.x)),
    y: r1(Math.max(0, handle.includes('n') ? box.y + box.h - heightMm : box.y)),
  };
}

/** Bars from the top or bottom handle, within 3..20 mm; the top handle keeps the bars' foot in place. */
export function resizeBars(handle: 'n' | 's', box: { y: number; h: number }, dy: number): { heightMm: number; y: number } {
  const heightMm = r1(Math.min(20, Math.max(3, handle === 's' ? box.h + dy : box.h - dy)));
  return { heightMm, y: r1(Math.max(0, handle === 'n' ? box.y + box.h - heightMm : box.y)) };
}

export interface BarcodeRoom { value: string; labelWidthMm: number; dpi: number; area: Pick<SafeArea, 'left' | 'right' | 'shiftLeft' | 'shiftRight'> }

const dotMm = (dpi: number) => 25.4 / dpi;
const round2 = (n: number) => Math.round(n * 100) / 100;

/** The bars' width and the blank margin each side keeps, for a module width in dots. */
export function barcodeFacts(value: string, narrow: number, dpi: number): { widthMm: number; quietMm: number } {
  return { widthMm: round2(code128ModuleCount(value) * narrow * dotMm(dpi)), quietMm: round2(QUIET_MODULES * narrow * dotMm(dpi)) };
}
/** Where bars of this module width start when asked to start at x, and whether they fit with their
 *  blank margins before the label's right edge; the same test the printed layout makes. */
function barsAt(room: BarcodeRoom, n: number, x: number): { left: number; fits: boolean } {
  const quiet = QUIET_MODULES * n * dotMm(room.dpi);
  const left = Math.max(x, room.area.left, quiet + room.area.shiftLeft);
  const right = Math.min(room.area.right, room.labelWidthMm - quiet - room.area.shiftRight);
  return { left, fits: left + code128ModuleCount(room.value) * n * dotMm(room.dpi) <= right + 1e-9 };
}

/** The widest module width (whole dots) that still fits from x with its blank margins; 0 when even the narrowest readable does not. */
export function widestModule(room: BarcodeRoom, x: number): number {
  if (!code128ModuleCount(room.value)) return 0;
  for (let n = MAX_MODULE_DOTS; n >= narrowestModule(room.dpi); n--) if (barsAt(room, n, x).fits) return n;
  return 0;
}

/** A side handle dragged by dx: the module width in whole dots nearest the dragged width, between the
 *  narrowest readable and the widest that fits. The left handle keeps the bars' right end in place. */
export function resizeBarsWidth(handle: 'e' | 'w', room: BarcodeRoom, start: { x: number; narrow: number }, dx: number): { narrow: number; x: number } {
  const perDot = code128ModuleCount(room.value) * dotMm(room.dpi);
  if (!perDot) return start;
  const low = narrowestModule(room.dpi);
  const wanted = Math.min(MAX_MODULE_DOTS, Math.max(low, Math.round((start.narrow * perDot + (handle === 'e' ? dx : -dx)) / perDot)));
  const rightEnd = start.x + start.narrow * perDot;
  const xFor = (n: number) => (handle === 'e' ? start.x : rightEnd - n * perDot);
  for (let n = wanted; n >= low; n--) {
    const at = barsAt(room, n, xFor(n));
    if (at.fits) return { narrow: n, x: r1(at.left) };
  }
  return start;
}

export interface LockTap { locked: boolean; at: number }
export const UNLOCK_TAP_MS = 280;

/** The ✓ after a resize: a tap locks the size; a second tap within 280 ms unlocks it. */
export function tapLock(prev: LockTap | undefined, now: number): LockTap {
  if (prev?.at && now - prev.at <= UNLOCK_TAP_MS) return { locked: false, at: 0 };
  return { locked: true, at: now };
}

/** Bold and italic reach paper only in these languages. */
export const styledLanguage = (lang: string | null | undefined) => lang === 'escpos' || lang === 'tspl';

/** The language the saved label printer speaks: its own, else the one it was last tested in. */
export function printerLanguage(printer: { language?: string; lastTestLanguage?: string } | null): string | null {
  if (!printer) return null;
  if (printer.language && printer.language !== 'auto') return printer.language;
  return printer.lastTestLanguage || null;
}

/** The red header's text: typed, else the store name, else a bin label. */
export const headerText = (typed: string, storeName: string) => typed.trim() || storeName.trim() || 'BIN NUMBER';

// ---- the label printer picked without the Printer Manager ----

export interface PickedLabelPrinter {
  printerLabel: string;
  defaultPrinterName: string;
  printerConnection: 'bluetooth' | 'usb' | 'system';
  printerType: 'thermal' | 'laser';
  btDeviceId: string;
  btDeviceName: string;
  labelLanguage: string;
}

const LABEL_PRINTER_NAME = /pos|thermal|receipt|label|tsc|zebra|xp-|tm-|barcode/i;

/** An installed printer's kind by its name: label and receipt printers print stickers directly in TSPL. */
export const usbKind = (name: string): 'thermal' | 'laser' => (LABEL_PRINTER_NAME.test(name) ? 'thermal' : 'laser');

export function pickUsb(name: string, kind: 'thermal' | 'laser', language = ''): PickedLabelPrinter {
  return {
    printerLabel: name, defaultPrinterName: name, printerConnection: kind === 'thermal' ? 'usb' : 'system', printerType: kind,
    btDeviceId: '', btDeviceName: '', labelLanguage: kind === 'thermal' ? language || 'tspl' : language,
  };
}

export function pickBluetooth(id: string, name: string, language = ''): PickedLabelPrinter {
  return { printerLabel: name || id, defaultPrinterName: '', printerConnection: 'bluetooth', printerType: 'thermal', btDeviceId: id, btDeviceName: name, labelLanguage: language || 'tspl' };
}

/** The printer kept in the labels print settings, when one was picked there. */
export function savedLabelPick(labels: Record<string, unknown> | null | undefined): PickedLabelPrinter | null {
  const s = labels ?? {};
  const name = String(s.defaultPrinterName ?? '').trim();
  const bt = String(s.btDeviceId ?? '').trim();
  if (!name && !bt) return null;
  const connection = s.printerConnection === 'bluetooth' || s.printerConnection === 'usb' ? s.printerConnection : 'system';
  return {
    printerLabel: String(s.printerLabel ?? (name || bt)), defaultPrinterName: name, printerConnection: connection,
    printerType: s.printerType === 'thermal' ? 'thermal' : 'laser', btDeviceId: bt, btDeviceName: String(s.btDeviceName ?? ''), labelLanguage: String(s.labelLanguage ?? ''),
  };
}

// ---- the store name on the sticker ----

export interface StoreNameSources {
  effective?: unknown;
  store?: unknown;
  params?: { storeName?: unknown; businessName?: unknown };
  seller?: { storeName?: unknown; name?: unknown } | null;
  /** The raw "sellerProfile" value kept on the device. */
  sellerProfile?: string | null;
}

const named = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

function profileName(raw: string | null | undefined): string {
  if (!raw) return '';
  try {
    const p = JSON.parse(raw);
    if (p && typeof p === 'object') return named(p.storeName) || named(p.businessName) || named(p.name);
    return named(p);
  } catch {
    return raw.trim();
  }
}

/** The company's name, else the store's, else what this device last knew of the shop. */
export function stickerStoreName(s: StoreNameSources): string {
  return named(s.effective) || named(s.store) || named(s.params?.storeName) || named(s.params?.businessName)
    || named(s.seller?.storeName) || named(s.seller?.name) || profileName(s.sellerProfile) || 'Kestrova';
}

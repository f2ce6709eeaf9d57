// Products to labels: which fields, in which order, shrinking then dropping what does not fit.
import { buildSettings } from '../../core/env/buildSettings';
import { layoutLabel, TEXT_SIZES_MM, digitsHeightMm, BARCODE_BOTTOM_MM, type LayoutResult } from './layout';
import { computeSafeArea, copyWith, formatLabelMoney, normalizeLabelSetup, round2, type LabelItem, type LabelSetup, type LabelSpec, type LabelWarning, type TextItem } from './labelModel';

export interface LabelProduct {
  name?: string;
  businessName?: string;
  sellPrice?: unknown;
  price?: unknown;
  mrp?: unknown;
  sku?: string;
  code?: string;
  barcode?: string;
  batch?: string;
  batchNumber?: string;
  expiry?: string;
  expiryDate?: string;
  serial?: string;
  imei?: string;
  customText?: string;
  qrValue?: string;
  copies?: number;
  elements?: LabelElement[];
  [key: string]: unknown;
}

export interface LabelElement {
  id: string;
  enabled?: boolean;
  xMm?: number;
  yMm?: number;
  fontSize?: number;
  textHeightMm?: number;
  bold?: boolean;
  italic?: boolean;
  qrSizeMm?: number;
  barHeightMm?: number;
  barNarrow?: number;
  value?: string;
}

export interface ProductLabelOptions {
  fields?: Partial<Record<'businessName' | 'name' | 'price' | 'mrp' | 'details' | 'customText' | 'qr' | 'barcode', boolean>>;
  businessName?: string;
  elements?: LabelElement[];
  setup?: Partial<LabelSetup>;
  safeMarginMm?: number;
  dpi?: number;
}

export interface LaidOutLabel extends LabelSpec {
  warnings: LabelWarning[];
  blocked: boolean;
}

const DEFAULT_FIELDS: NonNullable<ProductLabelOptions['fields']> = { name: true, price: true, barcode: true };
const str = (v: unknown) => (v == null ? '' : String(v).trim());

interface Pending {
  kind: 'text' | 'barcode' | 'qr';
  text?: string;
  value?: string;
  size?: number;
  textHeightMm?: number;
  locked?: boolean;
  priority: number;
  what: string;
  bold?: boolean;
  italic?: boolean;
  x?: number;
  y?: number;
  qrSizeMm?: number;
  barHeightMm?: number;
  barNarrow?: number;
  id: string;
}

export function parseLabelSize(size: unknown): { widthMm: number; heightMm: number } {
  if (size && typeof size === 'object') {
    const s = size as { widthMm?: number; heightMm?: number };
    return { widthMm: Number(s.widthMm) || 50, heightMm: Number(s.heightMm) || 25 };
  }
  const m = String(size ?? '').match(/^(\d+(?:\.\d+)?)\s*[xX×]\s*(\d+(?:\.\d+)?)/);
  return m ? { widthMm: Number(m[1]), heightMm: Number(m[2]) } : { widthMm: 50, heightMm: 25 };
}

function productItems(p: LabelProduct, compact: boolean, options: ProductLabelOptions): Pending[] {
  const nameSize = compact ? 1 : 2;
  const elements = p.elements ?? options.elements;
  const money = (v: unknown) => formatLabelMoney(v === '' ? null : v);
  const price = money(p.sellPrice ?? p.price);
  const mrp = money(p.mrp);
  const barcodeValue = str(p.barcode) || str(p.sku) || str(p.code);
  const business = str(options.businessName ?? p.businessName);
  if (elements?.length) {
    const out: Pending[] = [];
    const PRI: Record<string, number> = { price: 1, name: 2, mrp: 3, sku: 4, storeName: 5 };
    for (const el of elements) {
      if (el.enabled === false) continue;
      const locked = el.fontSize != null || el.textHeightMm != null;
      const common = {
        id: el.id,
        priority: PRI[el.id] ?? 6,
        bold: el.bold,
        italic: el.italic,
        locked,
        textHeightMm: el.textHeightMm,
        x: el.xMm != null && el.yMm != null ? el.xMm : undefined,
        y: el.xMm != null && el.yMm != null ? el.yMm : undefined,
      };
      const text = (t: string, size: number, what: string) => t && out.push(copyWith(common, { kind: 'text' as const, text: t, size: el.fontSize ?? size, what }));
      if (el.id === 'storeName') text(business || str(el.value), 1, 'store name');
      else if (el.id === 'name') text(str(p.name), nameSize, '');
      else if (el.id === 'price') text(price, nameSize, '');
      else if (el.id === 'mrp') text(mrp ? `MRP ${mrp}` : '', 1, '');
      else if (el.id === 'sku') text(str(p.sku) ? `SKU ${str(p.sku)}` : '', 1, '');
      else if (el.id.startsWith('customText')) text(str(el.value), 1, 'custom text');
      else if (el.id === 'qr') {
        const v = str(p.qrValue) || barcodeValue || str(p.name);
        if (v) out.push(copyWith(common, { kind: 'qr' as const, value: v, qrSizeMm: el.qrSizeMm, what: 'QR code' }));
      } else if (el.id === 'barcode' && barcodeValue)
        out.push(copyWith(common, { kind: 'barcode' as const, value: barcodeValue, barHeightMm: el.barHeightMm, barNarrow: el.barNarrow, what: 'barcode' }));
    }
    return out;
  }
  const f = options.fields ?? DEFAULT_FIELDS;
  const out: Pending[] = [];
  if (f.businessName && business) out.push({ id: 'storeName', kind: 'text', text: business, size: 1, priority: 5, what: 'store name' });
  if (f.name && str(p.name)) out.push({ id: 'name', kind: 'text', text: str(p.name), size: nameSize, priority: 2, what: '' });
  const priceLine = [f.mrp && mrp ? `MRP ${mrp}` : '', f.price ? price : ''].filter(Boolean).join('  ');
  if (priceLine) out.push({ id: 'price', kind: 'text', text: priceLine, size: nameSize, priority: 1, what: '' });
  if (f.details) {
    const parts = [
      str(p.sku) && `SKU ${str(p.sku)}`,
      str(p.code) && `Code ${str(p.code)}`,
      str(p.batch ?? p.batchNumber) && `B ${str(p.batch ?? p.batchNumber)}`,
      str(p.expiry ?? p.expiryDate) && `Exp ${str(p.expiry ?? p.expiryDate)}`,
      str(p.serial ?? p.imei) && `S/N ${str(p.serial ?? p.imei)}`,
    ].filter(Boolean);
    if (parts.length) out.push({ id: 'details', kind: 'text', text: parts.join(' '), size: 1, priority: 4, what: 'product details' });
  }
  if (f.customText && str(p.customText)) out.push({ id: 'customText', kind: 'text', text: str(p.customText), size: 1, priority: 6, what: 'custom text' });
  if (f.qr) {
    const v = str(p.qrValue) || barcodeValue || str(p.name);
    if (v) out.push({ id: 'qr', kind: 'qr', value: v, priority: 6, what: 'QR code' });
  }
  if (f.barcode && barcodeValue) out.push({ id: 'barcode', kind: 'barcode', value: barcodeValue, priority: 3, what: 'barcode' });
  return out;
}

export function buildProductLabel(product: LabelProduct, size?: unknown, options: ProductLabelOptions = {}): LaidOutLabel {
  const { widthMm, heightMm } = parseLabelSize(size);
  const setup = normalizeLabelSetup((options.setup ?? {}) as Record<string, unknown>);
  const turned = setup.rotation === 90 || setup.rotation === 270;
  const W = turned ? heightMm : widthMm;
  const H = turned ? widthMm : heightMm;
  const compact = H <= 28 || W <= 32;
  const margin = compact ? 1.5 : 2;
  const gap = compact ? 0.4 : 0.8;
  // a row under a barcode starts past the blank space the fit check keeps below its digits
  const belowBarcode = Math.max(gap, BARCODE_BOTTOM_MM);
  const area = computeSafeArea(W, H, options.safeMarginMm ?? 1, setup.edgeMm, setup.offsetXmm, setup.offsetYmm, setup.rotation, setup.direction);
  const digits = digitsHeightMm(setup.dpi);
  const pending = productItems(product, compact, options);
  const shrinkWarnings: LabelWarning[] = [];
  const flowing = () => pending.filter((p) => p.x === undefined && p.kind !== 'qr');
  const heightOf = (p: Pending) => p.textHeightMm ?? TEXT_SIZES_MM[p.size ?? 1] ?? 2.5;
  const needed = () => flowing().reduce((sum, p) => sum + (p.kind === 'text' ? heightOf(p) + gap : 5 + digits + belowBarcode), 0);
  for (let round = 0; round < 200 && needed() > area.heightMm; round++) {
    const shrinkable = flowing()
      .filter((p) => p.kind === 'text' && !p.locked && heightOf(p) >= 2.5)
      .sort((a, b) => heightOf(b) - heightOf(a))[0];
    if (shrinkable) {
      shrinkable.textHeightMm = Math.round((heightOf(shrinkable) - 0.5) * 10) / 10;
      continue;
    }
    const texts = flowing().filter((p) => p.kind === 'text');
    if (!texts.length) break;
    const drop = texts.reduce((a, b) => (b.priority >= a.priority ? b : a));
    pending.splice(pending.indexOf(drop), 1);
    const what = drop.what || `"${String(drop.text).slice(0, 18)}"`;
    shrinkWarnings.push({
      id: drop.id,
      severity: 'warn',
      message: `No room for ${what} on a ${round2(W)} x ${round2(H)} mm label, so it was left out. Use a bigger label or turn it off.`,
      key: 'leftOut',
      params: { what, width: round2(W), height: round2(H) },
    });
  }
  const items: LabelItem[] = [];
  let y = Math.max(area.top, Math.min(margin, area.bottom - needed()));
  const qr = pending.find((p) => p.kind === 'qr');
  if (qr) {
    const sizeMm = qr.qrSizeMm ? Math.min(30, Math.max(6, qr.qrSizeMm)) : Math.min(H - 2 * margin, compact ? 10 : 14, 0.45 * (W - 2 * margin));
    items.push({ kind: 'qr', id: 'qr', x: qr.x ?? W - margin - sizeMm, y: qr.y ?? margin, value: qr.value!, sizeMm, sizeLocked: !!qr.qrSizeMm });
  }
  const flow = flowing();
  flow.forEach((p, i) => {
    if (p.kind === 'text') {
      const h = heightOf(p);
      items.push({ kind: 'text', id: p.id, x: margin, y, text: p.text!, size: p.size, textHeightMm: h, bold: p.bold, italic: p.italic, sizeLocked: p.locked, label: p.what } as TextItem);
      y += h + gap;
    } else {
      const after = flow.slice(i + 1).reduce((s, q) => s + (q.kind === 'text' ? heightOf(q) + gap : 0), 0);
      const given = p.barHeightMm ? Math.min(20, Math.max(3, p.barHeightMm)) : null;
      const h = given ?? Math.min(16, Math.max(4, area.bottom - y - digits - after - (after > 0 ? belowBarcode - gap : 0)));
      const narrow = p.barNarrow ? Math.min(10, Math.max(1, Math.round(p.barNarrow))) : undefined;
      items.push({ kind: 'barcode', id: p.id, x: margin, y, value: p.value!, heightMm: h, sizeLocked: given != null, narrow, narrowLocked: narrow != null, humanReadable: true });
      y += h + digits + belowBarcode;
    }
  });
  for (const p of pending.filter((q) => q.x !== undefined && q.kind !== 'qr')) {
    if (p.kind === 'text')
      items.push({ kind: 'text', id: p.id, x: p.x!, y: p.y!, text: p.text!, size: p.size, textHeightMm: p.textHeightMm, bold: p.bold, italic: p.italic, sizeLocked: p.locked } as TextItem);
    else {
      // a placed barcode keeps the bar height and module width chosen for it, as a flowing one does
      const given = p.barHeightMm ? Math.min(20, Math.max(3, p.barHeightMm)) : undefined;
      const narrow = p.barNarrow ? Math.min(10, Math.max(1, Math.round(p.barNarrow))) : undefined;
      items.push({ kind: 'barcode', id: p.id, x: p.x!, y: p.y!, value: p.value!, heightMm: given, sizeLocked: given != null, narrow, narrowLocked: narrow != null, humanReadable: true });
    }
  }
  const laid: LayoutResult = layoutLabel({ widthMm, heightMm, items }, setup.dpi, margin, area, options.setup ?? null);
  const warnings = [...shrinkWarnings, ...laid.warnings];
  return { widthMm, heightMm, items: laid.items, warnings, blocked: laid.blocked, area };
}

export function buildProductLabels(products: LabelProduct[], size?: unknown, options: ProductLabelOptions = {}): LaidOutLabel[] {
  const out: LaidOutLabel[] = [];
  for (const p of products ?? []) {
    const copies = Math.max(1, Math.floor(Number(p.copies) || 1));
    const label = buildProductLabel(p, size, p.elements ? { ...options, elements: p.elements } : options);
    for (let i = 0; i < copies; i++) out.push(label);
  }
  return out;
}

/** The web address the QR test label carries: the product's own web host. */
export const MAKER_WEB_ADDRESS = `https://${buildSettings.webHost}`;

export function buildTestLabel(size?: unknown, kind: 'label' | 'barcode' | 'qr' = 'label', options: ProductLabelOptions = {}): LaidOutLabel {
  if (kind === 'barcode') return buildProductLabel({ name: 'Barcode test', barcode: '123456789012' }, size, { ...options, fields: { name: true, barcode: true } });
  if (kind === 'qr') return buildProductLabel({ name: 'QR test', qrValue: MAKER_WEB_ADDRESS }, size, { ...options, fields: { name: true, qr: true } });
  return buildProductLabel(
    { name: 'Kestrova Test', sellPrice: 99, mrp: 120, barcode: '8901234567890', sku: 'TEST01' },
    size,
    { ...options, fields: { name: true, mrp: true, price: true, barcode: true, details: true } },
  );
}

export function buildSizeBorderLabel(size?: unknown): LabelSpec {
  const { widthMm: W, heightMm: H } = parseLabelSize(size);
  const t = Math.min(0.4, W, H);
  return {
    widthMm: W,
    heightMm: H,
    items: [
      { kind: 'rect', id: 'top', x: 0, y: 0, widthMm: W, heightMm: t },
      { kind: 'rect', id: 'bottom', x: 0, y: H - t, widthMm: W, heightMm: t },
      { kind: 'rect', id: 'left', x: 0, y: 0, widthMm: t, heightMm: H },
      { kind: 'rect', id: 'right', x: W - t, y: 0, widthMm: t, heightMm: H },
    ],
  };
}

export function buildAlignmentLabel(size?: unknown, options: { setup?: Partial<LabelSetup> } = {}): LaidOutLabel {
  const { widthMm: W, heightMm: H } = parseLabelSize(size);
  const setup = normalizeLabelSetup((options.setup ?? {}) as Record<string, unknown>);
  const items: LabelItem[] = [...buildSizeBorderLabel({ widthMm: W, heightMm: H }).items];
  for (let at = 5; at < W; at += 5) items.push({ kind: 'rect', id: `tick-x-${at}`, x: at, y: 0, widthMm: 0.3, heightMm: at % 10 === 0 ? 3 : 1.8 });
  for (let at = 5; at < H; at += 5) items.push({ kind: 'rect', id: `tick-y-${at}`, x: 0, y: at, widthMm: at % 10 === 0 ? 3 : 1.8, heightMm: 0.3 });
  items.push({ kind: 'text', id: 'corner', x: 4.5, y: 4.5, text: 'TL', size: 2 });
  items.push({ kind: 'text', id: 'size', x: 4.5, y: 4.5 + 2 * 4, text: `${round2(W)}x${round2(H)}mm ${setup.dpi}dpi`, size: 1 });
  if (H >= 20) items.push({ kind: 'text', id: 'dir', x: 4.5, y: 4.5 + 2 * 4 + 3.5, text: `dir ${setup.direction} rot ${setup.rotation}`, size: 1 });
  if (H >= 25) items.push({ kind: 'text', id: 'feed', x: 4.5, y: H - 4.5 - 2.5, text: 'FEED  v', size: 1 });
  const laid = layoutLabel({ widthMm: W, heightMm: H, items }, setup.dpi, 0.5, null, options.setup ?? null);
  return { widthMm: W, heightMm: H, items: laid.items, warnings: laid.warnings, blocked: false };
}

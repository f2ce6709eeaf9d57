// The print settings record of a store company: its defaults, how older shapes fold into the current
// one, how one document's settings resolve, and the pure updates the settings page applies to a draft.
// Nothing here writes anywhere; every operation returns new objects.
import { TEMPLATE_THEME_PRESETS, THERMAL_LAYOUT_PRESETS, type ThemePreset, type ThermalPreset } from './templates';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form template settings

export const CATEGORY_KEYS = ['sales', 'service', 'wholesale', 'quotation', 'estimate', 'purchase', 'shipping'] as const;
export type CategoryKey = (typeof CATEGORY_KEYS)[number];
export const PRINT_CATEGORIES = ['sales', 'service', 'wholesale', 'quotation', 'estimate', 'purchase'] as const;

export const TROVATY_OPTIONS = [
  'tyShowShipTo', 'tyShowReferences', 'tyShowEinvoice', 'tyShowSerialColumn', 'tyShowHsnSummary', 'tyShowExtraDetails',
  'tyShowPaymentSummary', 'tyMonochromeAssets',
] as const;
export const ROLL_OPTIONS = ['rollShowPaymentBlock', 'rollShowAmountInWords', 'rollShowZeroGst', 'rollPrintAsImage'] as const;
export const SIGNATURE_LAYOUT_FIELDS = [
  'signatureSize', 'signaturePosition', 'signatureLayoutCustom', 'signatureBoxX', 'signatureBoxY', 'signatureBoxW',
  'signatureBoxH', 'signatureDisplayHeightPx', 'signatureDisplayWidthPx',
] as const;
export const PER_TEMPLATE_FIELDS: readonly string[] = [
  ...TROVATY_OPTIONS, 'tySerialColumnTitle', 'tyExtraDetailsTitle', ...ROLL_OPTIONS, 'textStyles',
  'primaryColor', 'secondaryColor', 'textColor', 'accentColor', 'customColors', 'fontSize', 'padding', 'logoSize',
  'logoPosition', ...SIGNATURE_LAYOUT_FIELDS, 'headerTitle', 'customFieldTitle1', 'customFieldTitle2', 'compress',
  'imageQuality', 'scale',
];
export const CATEGORY_PRINTER_FIELDS: readonly string[] = [
  'printerType', 'thermalLayout', 'paperWidth', 'printerConnection', 'btDeviceId', 'defaultPrinterName', 'paperSize',
  'enabledTemplates', 'marginTop', 'marginBottom', 'marginLeft', 'marginRight',
];
export const CATEGORY_VISIBILITY_FLAGS: readonly string[] = [
  'showQR', 'showInvoiceBarcode', 'showBillTime', 'showBillMadeBy', 'showItemBuySellPrice', 'showBankDetails', 'showTerms',
  'showTaxBreakdown', 'showGSTBreakdown', 'showHSN', 'logo', 'showSellerStreet', 'showSellerState', 'showSellerPhone',
  'showSellerEmail', 'showBuyerName', 'showBuyerAddress', 'showFooter', 'showSignature', 'showWarranty', 'showBuyerStreet',
  'showBuyerEmail', 'showBuyerGSTIN', 'showSellerPincode', 'showBuyerPincode',
];
export const THERMAL_LAYOUTS = ['standard', 'classic', 'modern', 'bold', 'eco', 'roll1', 'roll2', 'roll3'] as const;
export const LEGACY_TEMPLATE_IDS = ['trova3', 'trova4', 'trova9', 'trova10', 'trova11', 'trova15', 'trova16', 'trova17'] as const;
export const PAPER_WIDTHS = ['58mm', '80mm', '110mm', '203mm'] as const;

const perTemplate = new Set(PER_TEMPLATE_FIELDS);
const printerFields = new Set(CATEGORY_PRINTER_FIELDS);
const visibilityFlags = new Set(CATEGORY_VISIBILITY_FLAGS);
const signatureFields = new Set<string>(SIGNATURE_LAYOUT_FIELDS);
const legacyIds = new Set<string>(LEGACY_TEMPLATE_IDS);

export const isPlainObject = (v: unknown): v is Obj => v != null && typeof v === 'object' && !Array.isArray(v);
const clone = <T>(v: T): T => (v === undefined ? v : JSON.parse(JSON.stringify(v)));
const lower = (v: unknown): string => String(v ?? '').toLowerCase();
const hasValue = (v: unknown): boolean => v !== undefined && v !== null && v !== '';

function categoryDefaults(template: string, primaryColor: string, accentColor: string, headerTitle: string,
  showWarranty: boolean, showBankDetails: boolean, showQR: boolean): Obj {
  return {
    template, fontSize: 'base', marginTop: 10, marginBottom: 10, marginLeft: 10, marginRight: 10,
    showHSN: true, showGSTBreakdown: true, showTerms: true, customColors: false, logoPosition: 'left', logoSize: 'md',
    customField1: '', customFieldTitle1: '', customField2: '', customFieldTitle2: '', secondaryColor: '#64748b',
    primaryColor, accentColor, headerTitle, showWarranty, showBankDetails, showQR,
  };
}

export function getDefaultTemplateSettings(): Obj {
  const sales = categoryDefaults('classic', '#1e40af', '#dc2626', 'TAX INVOICE', true, true, true);
  return {
    sales,
    service: categoryDefaults('modern', '#16a34a', '#dc2626', 'SERVICE INVOICE', true, true, true),
    wholesale: categoryDefaults('professional', '#7c3aed', '#f59e0b', 'WHOLESALE INVOICE', false, true, true),
    quotation: categoryDefaults('modern', '#0d9488', '#facc15', 'QUOTATION', true, false, false),
    estimate: { ...sales, template: 'modern', headerTitle: 'ESTIMATE' },
    purchase: { ...sales, template: 'modern', headerTitle: 'PURCHASE INVOICE' },
    shipping: {},
    printers: [],
  };
}

/** A complete record with all seven blocks; a flat record of older versions becomes the sales and service blocks. */
export function normalizeCategoryTemplates(value: unknown): Obj {
  const defaults = getDefaultTemplateSettings();
  const v: Obj = isPlainObject(value) ? value : {};
  const legacyFlat = !CATEGORY_KEYS.some((k) => v[k]) && ['template', 'theme', 'printerType'].some((k) => v[k] !== undefined);
  const out: Obj = { ...defaults, ...clone(v) };
  for (const k of CATEGORY_KEYS) {
    const given = legacyFlat ? ((k === 'sales' || k === 'service') ? v : {}) : (isPlainObject(v[k]) ? v[k] : {});
    out[k] = { ...defaults[k], ...clone(given) };
  }
  return out;
}

export function normalizeThermalLayout(id: unknown): string {
  const l = lower(id);
  if (!l || legacyIds.has(l)) return 'standard';
  return (THERMAL_LAYOUTS as readonly string[]).includes(l) ? l : 'standard';
}

export function getActiveTemplateId(block: Obj | null | undefined): string {
  const b = block ?? {};
  if (b.printerType === 'thermal' && hasValue(b.thermalLayout)) return normalizeThermalLayout(b.thermalLayout);
  return lower(b.template || b.theme || 'classic');
}

/** The block with its per-template fields folded into `byTemplate` under the active template. */
export function normalizeTemplateSettings(block: unknown): Obj {
  if (block == null) return {};
  if (!isPlainObject(block)) return block as Obj;
  const active = getActiveTemplateId(block);
  const picked: Obj = {};
  const rest: Obj = {};
  for (const [k, v] of Object.entries(block)) (perTemplate.has(k) ? picked : rest)[k] = v;
  const hasPicked = Object.keys(picked).length > 0;
  if (isPlainObject(block.byTemplate)) {
    if (!hasPicked) return block;
    return { ...rest, byTemplate: { ...block.byTemplate, [active]: { ...picked, ...(block.byTemplate[active] ?? {}) } } };
  }
  return { ...rest, byTemplate: { [active]: picked } };
}

export function syncTaxBreakdownFlags(s: Obj): Obj {
  const r = { ...s };
  if (r.showTaxBreakdown !== undefined) r.showGSTBreakdown = r.showTaxBreakdown;
  else if (r.showGSTBreakdown !== undefined) r.showTaxBreakdown = r.showGSTBreakdown;
  return r;
}

/** Flat effective settings of one template of a block: the block overlaid by the template's own look. */
export function resolveTemplateSettings(block: unknown, options: { templateId?: string | null } = {}): Obj {
  const s = normalizeTemplateSettings(isPlainObject(block) ? block : {});
  const id = options.templateId ? lower(options.templateId) : getActiveTemplateId(s);
  const base: Obj = {};
  for (const [k, v] of Object.entries(s)) if (!perTemplate.has(k) && k !== 'byTemplate') base[k] = v;
  const overrides: Obj = {};
  for (const [k, v] of Object.entries(s.byTemplate?.[id] ?? {})) if (!printerFields.has(k) && !visibilityFlags.has(k)) overrides[k] = v;
  const r: Obj = { ...base, ...overrides };
  if (s.printerType === 'thermal') {
    r.thermalLayout = normalizeThermalLayout(s.thermalLayout);
    r.template = r.template || s.template || 'classic';
  } else {
    r.template = s.template || id;
  }
  r.theme = r.theme || r.template;
  for (const k of [...CATEGORY_PRINTER_FIELDS, ...CATEGORY_VISIBILITY_FLAGS]) if (s[k] !== undefined) r[k] = s[k];
  if (s.printerType === 'thermal') r.thermalLayout = normalizeThermalLayout(s.thermalLayout);
  if (r.showBillTime === undefined) r.showBillTime = true;
  if (r.showBillMadeBy === undefined) r.showBillMadeBy = true;
  const synced = syncTaxBreakdownFlags(r);
  if (s.printerType === 'thermal') synced.showInvoiceBarcode = synced.showInvoiceBarcode === true;
  return synced;
}

const isNonEmpty = (v: unknown): v is Obj => isPlainObject(v) && Object.keys(v).length > 0;

/** The kind of a document as the template settings see it. */
export function documentTemplateKind(doc: Obj | null | undefined): 'purchase' | 'estimate' | 'quotation' | 'wholesale' | 'other' {
  const d = doc ?? {};
  if (d.type === 'purchase_invoice' || d.type === 'purchase' || d.category === 'purchase' || d.invoiceType === 'purchase') return 'purchase';
  if (d.docType === 'sales_estimate' || d.docType === 'service_estimate' || [d.type, d.category, d.invoiceType].includes('estimate')) return 'estimate';
  if ([d.type, d.category, d.invoiceType].includes('quotation')) return 'quotation';
  if (d.isWholesale || d.priceListId === 'wholesale' || d.priceListId === 'bulk_wholesale') return 'wholesale';
  return 'other';
}

/** Flat effective settings for one document (invoice, quotation, purchase ...). */
export function getCategoryTemplateSettings(doc: Obj | null | undefined, record: unknown, options: { templateId?: string | null } = {}): Obj {
  if (!isNonEmpty(record)) return {};
  const d = doc ?? {};
  if (!CATEGORY_KEYS.some((k) => isPlainObject(record[k]))) return resolveTemplateSettings(record, options);
  const kind = documentTemplateKind(d);
  let chosen: Obj | undefined;
  if (kind === 'purchase') chosen = isNonEmpty(record.purchase) ? record.purchase : record.sales;
  else if (kind === 'estimate') chosen = isNonEmpty(record.estimate) ? record.estimate : (d.category === 'service' ? record.service : record.sales);
  else if (kind === 'quotation') chosen = record.quotation;
  else if (kind === 'wholesale') chosen = record.wholesale;
  else chosen = record[d.category || 'sales'] ?? record.sales ?? record.service;
  chosen = isPlainObject(chosen) ? chosen : {};
  const templateId = options.templateId ?? d.printTemplateId ?? d.print_template_id ?? null;
  const k = resolveTemplateSettings(chosen, { templateId });
  const g: Obj = {};
  for (const [key, v] of Object.entries(record)) if (!(CATEGORY_KEYS as readonly string[]).includes(key)) g[key] = v;
  const sales: Obj = isPlainObject(record.sales) ? record.sales : {};
  const out: Obj = { ...g, ...k };
  for (const f of ['printerType', 'paperWidth', 'thermalLayout', 'thermalPrinterName']) {
    const v = k[f] ?? g[f] ?? sales[f];
    if (v !== undefined) out[f] = v;
  }
  for (const f of ['laserInvoiceTemplate', 'digitalInvoiceTemplate']) {
    const v = k[f] ?? chosen[f] ?? g[f] ?? sales[f];
    if (v !== undefined) out[f] = v;
  }
  return out;
}

function sortedJson(v: unknown): string {
  if (Array.isArray(v)) return `[${v.map((x) => (x === undefined ? 'null' : sortedJson(x))).join(',')}]`;
  if (isPlainObject(v)) {
    const keys = Object.keys(v).filter((k) => v[k] !== undefined).sort();
    return `{${keys.map((k) => `${JSON.stringify(k)}:${sortedJson(v[k])}`).join(',')}}`;
  }
  return JSON.stringify(v ?? null);
}
export const canonicalJson = sortedJson;

export function fnv1a(text: string): string {
  let h = 2166136261;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h.toString(16);
}

/** The key under which a document's A4 rendering (and its shared PDF) is cached. */
export function getInvoiceTemplateCacheKey(doc: Obj | null | undefined, record: unknown): string {
  const d = doc ?? {};
  const s = getCategoryTemplateSettings(d, record);
  const laser = lower(s.laserInvoiceTemplate || s.digitalInvoiceTemplate);
  const id = isThermalTemplateSettings(s) ? (laser || 'modern') : lower(s.template || s.theme || laser || 'modern');
  const hash = fnv1a(sortedJson({
    company: d.companyId ?? d.company_id ?? 'default', category: d.docType ?? d.type ?? d.category ?? 'sales', settings: record,
  }));
  return `a4:${id}:${hash}`;
}

/** Thermal when the block says so, or when it names a thermal layout without a printer type; laser otherwise. */
export function isThermalTemplateSettings(settings: Obj | null | undefined): boolean {
  const s = settings ?? {};
  if (s.printerType === 'thermal') return true;
  if (s.printerType) return false;
  return hasValue(s.thermalLayout);
}

export function getPaperWidth(settings: Obj | null | undefined): string {
  const w = lower(settings?.paperWidth).replace(/\s+/g, '');
  return (PAPER_WIDTHS as readonly string[]).includes(w) ? w : '80mm';
}
export function getPaperWidthMm(width: unknown): number {
  const w = lower(width).replace(/\s+/g, '');
  return w === '58mm' ? 58 : w === '110mm' ? 110 : w === '203mm' ? 203 : 80;
}
export const isRollTemplate = (id: unknown): boolean => /^roll[123]$/i.test(String(id ?? ''));
export function rollTemplateNumber(id: unknown): number {
  const n = Number(/^roll(\d+)$/i.exec(String(id ?? ''))?.[1]);
  return n >= 1 && n <= 3 ? n : 1;
}
export const isLegacyTemplateId = (id: unknown): boolean => legacyIds.has(lower(id));
export const readTyOption = (s: Obj | null | undefined, key: string): boolean => s?.[key] !== false;
export const readRollOption = (s: Obj | null | undefined, key: string): boolean => s?.[key] !== false;
export const isRollOptionOn = (s: Obj | null | undefined, key: string): boolean => s?.[key] === true;

export function getThermalLayoutOf(settings: Obj | null | undefined): string {
  const s = settings ?? {};
  return normalizeThermalLayout(s.thermalLayout || s.template || 'standard');
}

export function toThermalTemplateSettings(settings: Obj | null | undefined, layout?: string): Obj {
  const s = settings ?? {};
  const l = layout ? normalizeThermalLayout(layout) : getThermalLayoutOf(s);
  return { ...s, printerType: 'thermal', thermalLayout: l, template: l, theme: l, showInvoiceBarcode: s.showInvoiceBarcode === true, paperWidth: getPaperWidth(s) };
}

export function withPrintDefaults(config: Obj | null | undefined, fallback: Obj | null | undefined, merge = false): Obj {
  return { showQR: true, showBankDetails: true, ...(merge ? fallback ?? {} : {}), ...(config ?? fallback ?? {}) };
}

// ---------------------------------------------------------------------------------------------------
// Updates applied by the settings page

export interface UpdateFieldArgs {
  category?: string; field: string; value: unknown;
  templatePresets?: Readonly<Record<string, ThemePreset>>; thermalLayoutPresets?: Readonly<Record<string, ThermalPreset>>;
}

const presetColours = (presets: Readonly<Record<string, ThemePreset>>, id: string): ThemePreset => {
  const p = presets[id] ?? presets.default ?? TEMPLATE_THEME_PRESETS.default;
  return { primaryColor: p.primaryColor, secondaryColor: p.secondaryColor, textColor: p.textColor, accentColor: p.accentColor };
};

function withOverride(block: Obj, id: string, patch: Obj): Obj {
  const by = isPlainObject(block.byTemplate) ? block.byTemplate : {};
  return { ...block, byTemplate: { ...by, [id]: { ...(by[id] ?? {}), ...patch } } };
}

function setPrinterField(block: Obj, field: string, value: unknown): Obj {
  let b: Obj = { ...block, [field]: value };
  if (field === 'printerType' && value === 'thermal' && block.printerType !== 'thermal') {
    b.laserInvoiceTemplate = lower(block.template || block.theme || 'modern');
  }
  const active = getActiveTemplateId(block);
  if (isPlainObject(block.byTemplate?.[active])) b = withOverride(b, active, { [field]: value });
  return b;
}

function propagateSignatureLayout(all: Obj, fromCategory: string): Obj {
  const src = all[fromCategory];
  const active = getActiveTemplateId(src);
  const override = src?.byTemplate?.[active] ?? {};
  const sig: Obj = {};
  for (const f of SIGNATURE_LAYOUT_FIELDS) if (override[f] !== undefined) sig[f] = override[f];
  // The same template's override in every category, so its signature sits alike on every kind of document.
  for (const c of PRINT_CATEGORIES) {
    if (c === fromCategory) continue;
    all[c] = withOverride(normalizeTemplateSettings(all[c] ?? {}), active, sig);
  }
  return all;
}

export function updateCategoryTemplateField(settings: unknown, args: UpdateFieldArgs): Obj {
  const { field, value } = args;
  const category = args.category || 'sales';
  const templatePresets = args.templatePresets ?? TEMPLATE_THEME_PRESETS;
  const thermalPresets = args.thermalLayoutPresets ?? THERMAL_LAYOUT_PRESETS;
  const all: Obj = { ...normalizeCategoryTemplates(settings) };
  for (const c of CATEGORY_KEYS) all[c] = normalizeTemplateSettings(all[c]);
  let block: Obj = all[category] ?? {};
  const active = getActiveTemplateId(block);

  if (field === 'template') {
    const id = lower(value);
    block = withOverride(block, id, { ...presetColours(templatePresets, id), customColors: true });
    block.template = id;
    block.laserInvoiceTemplate = id;
    all[category] = block;
    return all;
  }
  if (field === 'thermalLayout') {
    const id = normalizeThermalLayout(value);
    const p = thermalPresets[id] ?? thermalPresets.standard ?? THERMAL_LAYOUT_PRESETS.standard;
    all[category] = {
      ...block, showQR: p.showQR, showBankDetails: p.showBankDetails, showTerms: p.showTerms, showTaxBreakdown: p.showTaxBreakdown,
      showGSTBreakdown: p.showTaxBreakdown, showHSN: p.showHSN, logo: p.logo, showSellerStreet: p.showSellerStreet,
      showSellerState: p.showSellerState, showSellerPhone: p.showSellerPhone, showFooter: p.showFooter, showSignature: p.showSignature,
      showInvoiceBarcode: p.showInvoiceBarcode === true, showBillTime: p.showBillTime !== false, showBillMadeBy: p.showBillMadeBy !== false,
      showItemBuySellPrice: p.showItemBuySellPrice === true, thermalLayout: id,
    };
    for (const c of PRINT_CATEGORIES) if (c !== category) all[c] = { ...all[c], thermalLayout: id };
    return all;
  }
  if (field === 'laserInvoiceTemplate' || field === 'digitalInvoiceTemplate') {
    all[category] = { ...block, [field]: lower(value) };
    return all;
  }
  if (printerFields.has(field)) {
    all[category] = setPrinterField(block, field, value);
    for (const c of PRINT_CATEGORIES) if (c !== category) all[c] = setPrinterField(all[c] ?? {}, field, value);
    return all;
  }
  if (perTemplate.has(field)) {
    const patch: Obj = { [field]: value };
    if (field === 'customColors' && value === false) Object.assign(patch, presetColours(templatePresets, lower(block.template || block.theme || 'classic')));
    all[category] = withOverride(block, active, patch);
    return signatureFields.has(field) ? propagateSignatureLayout(all, category) : all;
  }
  all[category] = { ...block, [field]: value };
  return all;
}

export function patchTemplateFields(settings: unknown, args: { category?: string; fields: Obj }): Obj {
  const category = args.category || 'sales';
  const look: Obj = {};
  let all: Obj = { ...normalizeCategoryTemplates(settings) };
  // printer fields and show flags are read from the block, never from a template's own look
  for (const [field, value] of Object.entries(args.fields ?? {})) {
    if (printerFields.has(field) || visibilityFlags.has(field)) all = updateCategoryTemplateField(all, { category, field, value });
    else look[field] = value;
  }
  if (Object.keys(look).length === 0) return all;
  const block = normalizeTemplateSettings(all[category] ?? {});
  all[category] = withOverride(block, getActiveTemplateId(block), look);
  return Object.keys(look).some((f) => signatureFields.has(f)) ? propagateSignatureLayout(all, category) : all;
}

export interface PrinterSelection { printerType?: string; printerName?: string; paperWidth?: string; printerConnection?: string }

export function applyPrinterSelection(settings: unknown, category: string, selection: PrinterSelection): Obj {
  const all: Obj = { ...normalizeCategoryTemplates(settings) };
  const block: Obj = all[category] ?? {};
  const wasThermal = isThermalTemplateSettings(block);
  const next: Obj = {
    ...block, printerType: selection.printerType, defaultPrinterName: selection.printerName,
    paperWidth: selection.paperWidth, printerConnection: selection.printerConnection,
  };
  if (selection.printerType === 'thermal') {
    next.laserInvoiceTemplate = !wasThermal
      ? lower(block.template || block.theme || 'modern')
      : lower(block.laserInvoiceTemplate || block.digitalInvoiceTemplate || 'modern');
  }
  all[category] = next;
  return all;
}

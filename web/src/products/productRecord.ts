// The product record, its variants and units, and the batch and serial rows of tracked
// products. Pure.
import { generateId } from '../core/utils';

export type ProductType = 'product' | 'spare' | 'service' | 'damage';

export interface ProductVariation {
  shadeCode: string;
  size: string;
  colour: string;
}

export interface PurchaseLot {
  date: string;
  at?: string;
  qty: number;
  buyPrice: number;
  vendor?: string;
  /** The purchase bill and line that brought the lot in. */
  invoiceId?: string;
  lineKey?: string;
}

export interface ProductRecord {
  id: string;
  storeId?: string;
  companyId?: string;
  name: string;
  description?: string;
  sku?: string;
  hsn?: string;
  type?: ProductType | string;
  category?: string;
  subCategory?: string;
  vendor?: string;
  brand?: string;
  buyPrice?: number;
  sellPrice?: number;
  wholesalePrice?: number;
  partyPrice?: number;
  tierPrices?: Record<string, number>;
  unit?: string;
  minStock?: number;
  gstRate?: number;
  exchangeValidity?: number | '';
  isBatchTracked?: boolean;
  isSerialized?: boolean;
  imei1?: string;
  imei2?: string;
  model?: string;
  colour?: string;
  serialNo?: string;
  hasConversion?: boolean;
  conversionRate?: number;
  bulkUnit?: string;
  bulkRetailPrice?: number;
  bulkWholesalePrice?: number;
  bulkMinStock?: number;
  barcode?: string;
  barcodeSource?: 'auto' | 'manual';
  barcodeAliases?: string[];
  image?: string | null;
  imageUrl?: string | null;
  image_url?: string | null;
  parentId?: string;
  parent_id?: string;
  variationData?: ProductVariation | string | null;
  variation_data?: ProductVariation | string | null;
  warehouseId?: string;
  qty?: number;
  purchaseQty?: number;
  purchaseHistory?: PurchaseLot[];
  stockDate?: string;
  dateAdded?: string;
  stockBaselineQty?: number;
  vendorStatus?: 'unpaid' | 'paid';
  createdFromBill?: boolean;
  synced?: 0 | 1;
  updated_at?: string;
  lan_synced?: 0 | 1;
  syncRetryCount?: number;
  [key: string]: unknown;
}

export interface ProductBatchRecord {
  id: string;
  storeId?: string;
  companyId?: string;
  productId: string;
  batchNumber: string;
  expiryDate: string;
  qty: number;
  dateAdded?: string;
  inwardDate?: string;
  synced: 0 | 1;
}

export interface ProductSerialRecord {
  id: string;
  storeId?: string;
  companyId?: string;
  productId: string;
  imei: string;
  status: 'available' | string;
  dateAdded?: string;
  inwardDate?: string;
  soldInvoiceId?: string;
  synced: 0 | 1;
}

/**
 * A batch row. Its id is always a UUID: the cloud column is a UUID and an integer id would be
 * sent as null and lost.
 */
export function newBatchRecord(fields: Omit<ProductBatchRecord, 'id' | 'synced'> & { id?: string }): ProductBatchRecord {
  return { ...fields, id: fields.id && isUuid(fields.id) ? fields.id : generateId(), synced: 0 };
}

/** A serial row, in stock from the start; its id is a UUID for the same reason as batches. */
export function newSerialRecord(fields: Omit<ProductSerialRecord, 'id' | 'synced' | 'status'> & { id?: string; status?: string }): ProductSerialRecord {
  return { ...fields, status: fields.status ?? 'available', id: fields.id && isUuid(fields.id) ? fields.id : generateId(), synced: 0 };
}

export function isUuid(value: unknown): boolean {
  return typeof value === 'string' && /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i.test(value);
}

// ---------------------------------------------------------------- units

export const UNIT_OPTIONS: readonly string[] = Object.freeze([
  'pcs', 'nos', 'ea', 'pair', 'set', 'doz', 'gross', 'mg', 'g', 'gm', 'kg', 'ton', 'ml', 'ltr', 'mm', 'cm', 'm', 'ft',
  'sqft', 'sqm', 'pkt', 'pack', 'box', 'strip', 'sachet', 'pouch', 'tube', 'bottle', 'can', 'tin', 'jar', 'bag', 'bundle',
  'roll', 'sheet',
]);

export const BULK_UNIT_OPTIONS: readonly string[] = Object.freeze([
  'box', 'carton', 'case', 'inner', 'sleeve', 'pack', 'bundle', 'bag', 'pouch', 'sachet', 'strip', 'tray', 'crate',
  'roll', 'pallet', 'jar', 'bottle', 'can', 'tin', 'drum', 'dozen', 'gross', 'pair', 'set', 'kg', 'g', 'gm', 'ltr',
  'ml', 'pcs', 'nos',
]);

const LITRE_WORDS = new Set(['l', 'liter', 'litre', 'liters', 'litres']);

export function normalizeUnit(list: readonly string[], value: unknown, fallback: string): string {
  const text = value === null || value === undefined ? '' : String(value).trim();
  if (text === '') return fallback;
  const lower = text.toLowerCase();
  const hit = list.find((u) => u.toLowerCase() === lower);
  if (hit) return hit;
  if (LITRE_WORDS.has(lower) && list.includes('ltr')) return 'ltr';
  return text;
}

/** The options a unit picker shows: a typed unit outside the list comes first so it survives editing. */
export function unitPickerOptions(list: readonly string[], value: unknown, fallback: string): string[] {
  const unit = normalizeUnit(list, value, fallback);
  return list.includes(unit) ? list.slice() : [unit, ...list];
}

// ---------------------------------------------------------------- variants

const trimText = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function readVariationObject(value: unknown): Record<string, unknown> | null {
  if (!value) return null;
  if (typeof value === 'string') {
    try {
      const parsed = JSON.parse(value);
      return parsed && typeof parsed === 'object' ? parsed : null;
    } catch {
      return null;
    }
  }
  return typeof value === 'object' ? (value as Record<string, unknown>) : null;
}

type VariantSource = Record<string, unknown> | null | undefined;

export function getProductVariation(record: VariantSource): ProductVariation {
  const r = record ?? {};
  const data = readVariationObject(r.variation_data) ?? readVariationObject(r.variationData) ?? {};
  const detected = (r.detectedVariation && typeof r.detectedVariation === 'object' ? r.detectedVariation : {}) as Record<string, unknown>;
  const first = (...values: unknown[]) => {
    for (const v of values) if (trimText(v) !== '') return trimText(v);
    return '';
  };
  return {
    shadeCode: first(data.shadeCode, data.shade, r.shadeCode, r.shade, detected.shadeCode, detected.shade),
    size: first(data.size, r.size, detected.size),
    colour: first(data.colour, data.color, r.colour, r.color, detected.colour, detected.color),
  };
}

export function hasVariation(v: ProductVariation): boolean {
  return v.shadeCode !== '' || v.size !== '' || v.colour !== '';
}

export function isSameVariation(a: ProductVariation | VariantSource, b: ProductVariation | VariantSource): boolean {
  const va = toVariation(a);
  const vb = toVariation(b);
  const k = (s: string) => s.trim().toLowerCase();
  return k(va.shadeCode) === k(vb.shadeCode) && k(va.size) === k(vb.size) && k(va.colour) === k(vb.colour);
}

function toVariation(v: ProductVariation | VariantSource): ProductVariation {
  if (v && typeof v === 'object' && 'shadeCode' in v && 'size' in v && 'colour' in v && !('variation_data' in v) && !('variationData' in v)) {
    return { shadeCode: trimText(v.shadeCode), size: trimText(v.size), colour: trimText(v.colour) };
  }
  return getProductVariation(v as VariantSource);
}

export function formatVariationLabel(record: VariantSource): string {
  const v = getProductVariation(record);
  const parts: string[] = [];
  if (v.shadeCode) parts.push(`Shade code: ${v.shadeCode}`);
  if (v.size) parts.push(`Size: ${v.size}`);
  if (v.colour) parts.push(`Colour: ${v.colour}`);
  return parts.join(' · ');
}

export function getVariationKey(record: VariantSource): ProductVariation {
  const r = record ?? {};
  const v = r.variation_data || r.variationData
    ? getProductVariation(r)
    : { shadeCode: trimText(r.shadeCode ?? r.shade), size: trimText(r.size), colour: trimText(r.colour ?? r.color) };
  return { shadeCode: v.shadeCode.toLowerCase(), size: v.size.toLowerCase(), colour: v.colour.toLowerCase() };
}

export function isVariantInvoiceLine(bill: { invoiceKind?: unknown; isVariantInvoice?: unknown } | null | undefined, line: Record<string, unknown> | null | undefined): boolean {
  if (bill?.invoiceKind === 'variant' || bill?.isVariantInvoice === true) return true;
  const l = line ?? {};
  return [l.shadeCode, l.shade, l.size, l.colour, l.color].some((v) => trimText(v) !== '');
}

const parentOf = (p: Partial<ProductRecord>) => trimText(p.parentId ?? p.parent_id);

export function getVariantFamily<P extends Partial<ProductRecord>>(products: readonly P[], product: P | null | undefined): P[] {
  if (!product) return [];
  const parentId = parentOf(product);
  const parent = parentId ? products.find((p) => String(p.id) === parentId) ?? null : product;
  if (!parent) return [product];
  const family: P[] = [parent];
  const seen = new Set([String(parent.id)]);
  for (const p of products) {
    if (parentOf(p) === String(parent.id) && !seen.has(String(p.id))) {
      seen.add(String(p.id));
      family.push(p);
    }
  }
  return family;
}

/** A variant without its own company belongs to its parent's. */
export function getProductCompanyId(product: Partial<ProductRecord> | null | undefined, products: readonly Partial<ProductRecord>[] = []): string {
  if (!product) return 'default';
  if (trimText(product.companyId)) return trimText(product.companyId);
  const parentId = parentOf(product);
  const parent = parentId ? products.find((p) => String(p.id) === parentId) : undefined;
  return trimText(parent?.companyId) || 'default';
}

export function isLowStock(product: Partial<ProductRecord>): boolean {
  const qty = Number(product.qty) || 0;
  const rate = Number(product.conversionRate) || 1;
  const bulkMin = Number(product.bulkMinStock) || 0;
  if (rate > 1 && bulkMin > 0) return Math.floor(qty / rate) <= bulkMin;
  const min = product.minStock === undefined || product.minStock === null ? 5 : Number(product.minStock);
  return qty <= min;
}

// ---------------------------------------------------------------- company copies

export const PRODUCT_DETAIL_KEYS = Object.freeze([
  'name', 'description', 'sku', 'type', 'hsn', 'barcode', 'barcodeSource', 'barcodeAliases', 'category', 'subCategory',
  'vendor', 'buyPrice', 'sellPrice', 'wholesalePrice', 'partyPrice', 'unit', 'minStock', 'gstRate', 'exchangeValidity',
  'isBatchTracked', 'isSerialized', 'hasConversion', 'conversionRate', 'bulkUnit', 'bulkRetailPrice',
  'bulkWholesalePrice', 'bulkMinStock', 'image', 'imageUrl', 'image_url', 'parentId', 'parent_id', 'variationData',
  'variation_data', 'warehouseId', 'createdFromBill', 'vendorStatus', 'stockDate', 'dateAdded', 'tierPrices', 'imei1',
  'imei2', 'model', 'colour', 'serialNo',
] as const);

export type ProductDetails = { [K in (typeof PRODUCT_DETAIL_KEYS)[number]]: unknown } & { archived?: boolean };

export function pickProductDetails(product: Partial<ProductRecord> | null | undefined): ProductDetails {
  const p = (product ?? {}) as Record<string, unknown>;
  const out: Record<string, unknown> = {};
  for (const key of PRODUCT_DETAIL_KEYS) out[key] = p[key] === undefined ? null : p[key];
  return out as ProductDetails;
}

// ---------------------------------------------------------------- name guesses from purchase lines

const COLOURS = ['black', 'white', 'blue', 'red', 'green', 'yellow', 'grey', 'gray', 'pink', 'navy', 'brown', 'orange', 'purple', 'beige'];
const SIZES = ['xxxl', 'xxl', 'xs', 'xl', 'l', 'm', 's', '28', '30', '32', '34', '36', '38', '40', '42'];

export function guessVariationFromItemName(name: unknown): { colour: string; size: string } {
  const lower = trimText(name).toLowerCase();
  let colour = '';
  const found = COLOURS.find((c) => lower.includes(c));
  if (found) colour = found[0].toUpperCase() + found.slice(1);
  else if (lower.endsWith('-w') || lower.includes('-w ') || lower.includes(' w ')) colour = 'White';
  else if (lower.endsWith('-b') || lower.includes('-b ') || lower.includes(' b ')) colour = 'Black';
  else if (lower.endsWith('-bl') || lower.includes('blue')) colour = 'Blue';
  const tokens = lower.split(/[\s\-_]+/);
  const size = SIZES.find((s) => tokens.includes(s));
  return { colour, size: size ? size.toUpperCase() : '' };
}

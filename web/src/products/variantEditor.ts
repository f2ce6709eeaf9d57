// Variants of a parent product: the editor's form, its checks, and what a save writes (a new variant
// row, more stock on the variant of the same shade, size and colour, or the parent's own variation).
// Pure.
import { generateId, getTodayIST } from '../core/utils';
import { sanitizeBarcode } from './barcodes';
import { getProductVariation, hasVariation, isSameVariation, type ProductRecord, type ProductVariation } from './productRecord';
import { createPurchaseLot, extendPurchaseHistory, getProductVendor, getStockDateKey } from './purchaseLots';

export type VariantMode = 'new' | 'details';

/** A purchase bill line the variant is taken from; marked stocked when the variant is saved. */
export interface VariantBillLine { invoiceId: string; itemName: string; lineIndex: number; qty: number; buyRate: number }

export interface VariantForm {
  name: string; shadeCode: string; size: string; colour: string;
  buy: string; sell: string; wholesale: string; party: string;
  qty: string; stockDate: string; minStock: string; gstRate: string; barcode: string;
  billLine: VariantBillLine | null;
}

/** The fields a variant takes from its parent and never sets itself. */
export const INHERITED_KEYS = [
  'category', 'subCategory', 'vendor', 'hsn', 'unit', 'hasConversion', 'conversionRate', 'bulkUnit',
  'bulkRetailPrice', 'bulkWholesalePrice', 'bulkMinStock', 'type', 'storeId', 'companyId',
] as const;

const parentOf = (p: Partial<ProductRecord>) => String(p.parentId ?? p.parent_id ?? '').trim();
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const num = (v: unknown, fallback = 0) => (text(v).trim() === '' || !Number.isFinite(Number(v)) ? fallback : Number(v));

export function variantsOfParent<P extends Partial<ProductRecord>>(products: readonly P[], parent: { id?: unknown }): P[] {
  return products.filter((p) => parentOf(p) === String(parent.id));
}

/** "details" sets a plain product's own shade, size and colour; a product with either gets variants. */
export function variantEditorMode(parent: ProductRecord, products: readonly ProductRecord[]): VariantMode {
  return hasVariation(getProductVariation(parent)) || variantsOfParent(products, parent).length > 0 ? 'new' : 'details';
}

export function initialVariantForm(parent: ProductRecord, mode: VariantMode): VariantForm {
  const v = mode === 'details' ? getProductVariation(parent) : { shadeCode: '', size: '', colour: '' };
  return {
    name: mode === 'details' ? parent.name : '', ...v,
    buy: text(parent.buyPrice), sell: text(parent.sellPrice), wholesale: text(parent.wholesalePrice), party: text(parent.partyPrice),
    qty: '', stockDate: getTodayIST(), minStock: '5', gstRate: text(parent.gstRate), barcode: '', billLine: null,
  };
}

export function variationOf(form: Pick<VariantForm, 'shadeCode' | 'size' | 'colour'>): ProductVariation {
  return { shadeCode: form.shadeCode.trim(), size: form.size.trim(), colour: form.colour.trim() };
}

/** The first problem that stops the save, or null. */
export function checkVariantForm(form: VariantForm, mode: VariantMode, gst: boolean): string | null {
  if (mode === 'details') return hasVariation(variationOf(form)) ? null : 'Enter at least one of shade code, size or colour';
  if (!form.name.trim()) return 'Name for this variant';
  if (gst && (form.gstRate.trim() === '' || !(Number(form.gstRate) >= 0))) return 'Choose the GST % for this variant';
  if (!(num(form.qty) >= 0)) return 'Opening Stock must be 0 or more';
  for (const p of [form.buy, form.sell, form.wholesale, form.party]) if (p.trim() !== '' && !(Number(p) >= 0)) return 'Prices must be numbers of 0 or more';
  return null;
}

export type VariantPlan =
  | { kind: 'details'; productId: string; patch: { variationData: ProductVariation; variation_data: ProductVariation } }
  | { kind: 'topup'; record: ProductRecord; added: number }
  | { kind: 'new'; record: ProductRecord; added: number };

/** What a save writes. A variant whose shade, size and colour match an existing one (any case) gains
 * the stock instead of becoming a second row. */
export function planVariantSave(args: { parent: ProductRecord; products: readonly ProductRecord[]; form: VariantForm; mode: VariantMode; gst: boolean }): VariantPlan {
  const { parent, form } = args;
  const variation = variationOf(form);
  if (args.mode === 'details') return { kind: 'details', productId: String(parent.id), patch: { variationData: variation, variation_data: variation } };
  const n = Math.max(0, Math.round(num(form.qty)));
  const stockDate = getStockDateKey(form.stockDate);
  const vendor = getProductVendor(parent);
  const same = variantsOfParent(args.products, parent).find((v) => isSameVariation(getProductVariation(v), variation));
  const prices = (base: Partial<ProductRecord>) => ({
    buyPrice: num(form.buy, num(base.buyPrice)), sellPrice: num(form.sell, num(base.sellPrice)),
    wholesalePrice: num(form.wholesale, num(base.wholesalePrice)), partyPrice: num(form.party, num(base.partyPrice)),
  });
  if (same) {
    const p = prices(same);
    const qty = num(same.qty) + n;
    return {
      kind: 'topup', added: n,
      record: {
        ...same, ...p, qty, purchaseQty: num(same.purchaseQty, num(same.qty)) + n,
        purchaseHistory: n > 0 ? extendPurchaseHistory(same, qty, p.buyPrice, vendor, stockDate) : same.purchaseHistory,
      },
    };
  }
  const inherited: Record<string, unknown> = {};
  for (const k of INHERITED_KEYS) if (parent[k] !== undefined) inherited[k] = parent[k];
  const code = sanitizeBarcode(form.barcode);
  const p = prices(parent);
  const record: ProductRecord = {
    ...inherited, id: generateId(), name: form.name.trim(), ...p,
    parentId: String(parent.id), parent_id: String(parent.id), variationData: variation, variation_data: variation,
    qty: n, purchaseQty: n, purchaseHistory: createPurchaseLot(stockDate, n, p.buyPrice, vendor), dateAdded: stockDate,
    minStock: num(form.minStock, 5), gstRate: args.gst && form.gstRate.trim() !== '' ? num(form.gstRate) : num(parent.gstRate),
    vendorStatus: 'unpaid', createdFromBill: false, unit: parent.unit || 'pcs', type: parent.type || 'product',
    ...(code ? { barcode: code, barcodeSource: 'manual' as const } : {}),
  };
  return { kind: 'new', record, added: n };
}

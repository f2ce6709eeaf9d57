// The product form's state: the fields as typed, empty or filled from a product, and the tracking,
// serial detail and bulk unit fields turned back into the product's own.
import { getTodayIST } from '../core/utils';
import type { SerialFieldLabels } from '../stores/inventoryFeatures';
import { getBarcodeSource } from './barcodes';
import type { TrackingType } from './productFormChecks';
import type { ProductRecord } from './productRecord';

export interface ProductFormState {
  name: string; category: string; subCategory: string; vendor: string; buyPrice: string; sellPrice: string; wholesalePrice: string;
  partyPrice: string; exchangeValidity: string; type: 'product' | 'spare'; barcodeSource?: 'auto' | 'manual';
  qty: string; unit: string; minStock: string; gstRate: string; hsn: string; barcode: string; stockDate: string; image: string | null;
  /** price-list id → typed price */
  tierPrices?: Record<string, string>;
  /** tracking, serial detail and bulk unit fields */
  extra?: ProductExtraState;
  /** the purchase bill line the form was filled from */
  importedInvoice?: { invoiceId: string; invoiceNo: string; itemName: string; itemIndex: number; qty: number; buyRate: number } | null;
}

export interface ProductExtraState {
  trackingType: TrackingType; batchNumber: string; expiryDate: string; serialList: string;
  imei1: string; imei2: string; model: string; colour: string; serialNo: string;
  hasConversion: boolean; conversionRate: string; bulkUnit: string; bulkRetailPrice: string; bulkWholesalePrice: string; bulkMinStock: string;
}

export const emptyExtra = (): ProductExtraState => ({
  trackingType: 'none', batchNumber: '', expiryDate: '', serialList: '', imei1: '', imei2: '', model: '', colour: '', serialNo: '',
  hasConversion: false, conversionRate: '', bulkUnit: '', bulkRetailPrice: '', bulkWholesalePrice: '', bulkMinStock: '',
});

export function extraFromProduct(p: ProductRecord): ProductExtraState {
  const s = (v: unknown) => (v === undefined || v === null || v === 0 ? '' : String(v));
  return {
    ...emptyExtra(), trackingType: p.isSerialized ? 'serial' : p.isBatchTracked ? 'batch' : 'none',
    imei1: s(p.imei1), imei2: s(p.imei2), model: s(p.model), colour: s(p.colour), serialNo: s(p.serialNo),
    hasConversion: p.hasConversion === true, conversionRate: s(p.conversionRate), bulkUnit: s(p.bulkUnit),
    bulkRetailPrice: s(p.bulkRetailPrice), bulkWholesalePrice: s(p.bulkWholesalePrice), bulkMinStock: s(p.bulkMinStock),
  };
}

/** The product's own fields from the extra state; batch, expiry and serials are kept in their own records. */
export function extraRecordFields(v: ProductExtraState): Partial<ProductRecord> {
  const n = (x: string) => Number(x) || 0;
  return {
    isBatchTracked: v.trackingType === 'batch', isSerialized: v.trackingType === 'serial',
    imei1: v.imei1.trim(), imei2: v.imei2.trim(), model: v.model.trim(), colour: v.colour.trim(), serialNo: v.serialNo.trim(),
    hasConversion: v.hasConversion, conversionRate: Number(v.conversionRate) || 1, bulkUnit: v.bulkUnit.trim() || undefined,
    bulkRetailPrice: n(v.bulkRetailPrice), bulkWholesalePrice: n(v.bulkWholesalePrice), bulkMinStock: n(v.bulkMinStock),
  };
}

/** What the form may offer: a tracking kind shows when the company has it on or the product already uses it. */
export interface ProductExtraOptions { batch: boolean; serial: boolean; bulk: boolean; labels: SerialFieldLabels }

export const emptyForm = (type: string): ProductFormState => ({
  name: '', category: type === 'spare' ? 'Service' : 'General', subCategory: '', vendor: '', buyPrice: '', sellPrice: '', wholesalePrice: '',
  partyPrice: '', exchangeValidity: '', type: type === 'spare' ? 'spare' : 'product',
  qty: '', unit: 'pcs', minStock: '5', gstRate: '', hsn: '', barcode: '', stockDate: getTodayIST(), image: null, extra: emptyExtra(),
});

export function formFromProduct(p: ProductRecord, vendor: string = String(p.vendor ?? '')): ProductFormState {
  const s = (v: unknown) => (v === undefined || v === null ? '' : String(v));
  return {
    name: p.name, category: p.category || 'General', subCategory: s(p.subCategory), vendor, buyPrice: s(p.buyPrice), sellPrice: s(p.sellPrice),
    wholesalePrice: s(p.wholesalePrice), partyPrice: s(p.partyPrice), exchangeValidity: s(p.exchangeValidity), type: p.type === 'spare' ? 'spare' : 'product', qty: s(p.qty ?? 0), unit: p.unit || 'pcs', minStock: s(p.minStock ?? 5), gstRate: s(p.gstRate), hsn: s(p.hsn),
    barcode: s(p.barcode), barcodeSource: getBarcodeSource(p), stockDate: getTodayIST(), image: (p.image || p.imageUrl || null) as string | null, extra: extraFromProduct(p),
  };
}

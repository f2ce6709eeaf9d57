// The bulk grid's save in a multi-company store: one company save, so each row changes only the
// active company's own copy of a product (prices, codes, supplier, stock) and every row lands or
// none does. Purchase records follow per product once the stock stands.
import { getTodayIST, normalizeProductNameKey } from '../core/utils';
import { emitWindowEvent } from '../core/events';
import { localDb } from '../sync/localDb';
import { applyBarcodeChange, sanitizeBarcode } from './barcodes';
import type { BulkSaveArgs, BulkSaveResult, GridRow } from './bulkSaveTypes';
import { loadCompanyProducts } from './companyStock';
import { saveCompanyProductChanges, type CompanyProductChange } from './companyProductService';
import { reconcilePurchaseStock } from './pendingPurchaseLines';
import { returnDays } from './productFormChecks';
import type { ProductRecord } from './productRecord';
import { getStockDate, getStockDateKey } from './purchaseLots';
import { ensureSupplierAndCreatePurchaseInvoice } from './purchaseRecording';

const n = (v: unknown, fallback = 0) => (v === '' || v === null || v === undefined || !Number.isFinite(Number(v)) ? fallback : Number(v));

export const GONE_MESSAGE = 'A selected product is no longer available in this company.';
export const NO_RIGHT_MESSAGE = 'You do not have permission to save these products.';

/** The company save's changes for the grid rows (already checked and merged). */
export function companyBulkChanges(rows: readonly GridRow[], products: readonly ProductRecord[], args: Pick<BulkSaveArgs, 'type' | 'can'>, today = getTodayIST()): { changes: CompanyProductChange[]; existing: boolean[] } {
  const byId = new Map(products.map((p) => [String(p.id), p]));
  const byKey = new Map<string, ProductRecord>();
  for (const p of products) {
    if (p.parentId || p.parent_id) continue;
    const k = normalizeProductNameKey(p.name);
    if (k && !byKey.has(k)) byKey.set(k, p);
  }
  const changes: CompanyProductChange[] = [];
  const existing: boolean[] = [];
  for (const r of rows) {
    const name = String(r.name).trim();
    const product = byId.get(String(r.existingProductId ?? '')) ?? byId.get(String(r.id)) ?? byKey.get(normalizeProductNameKey(name));
    if (r.isBulkEdit && !product) throw new Error(GONE_MESSAGE);
    if (product ? !args.can.edit : !args.can.create) throw new Error(NO_RIGHT_MESSAGE);
    const code = sanitizeBarcode(r.barcode);
    const codeFields = !product
      ? (code ? { barcode: code, barcodeSource: r.barcodeSource === 'auto' ? 'auto' as const : 'manual' as const } : {})
      : !code || code === sanitizeBarcode(product.barcode) ? {} : applyBarcodeChange(product, code, { keepOld: true, source: 'manual' });
    const tracking = r.trackingType === 'batch' || r.trackingType === 'serial' ? r.trackingType : 'none';
    const patch: Partial<ProductRecord> = {
      name, type: product?.type || args.type, ...codeFields,
      hsn: r.hsn || product?.hsn || '', category: r.category || product?.category || 'General', subCategory: r.subCategory || product?.subCategory || '',
      vendor: String(r.vendor).trim(), buyPrice: n(r.buy, n(product?.buyPrice)), sellPrice: n(r.sell, n(product?.sellPrice)),
      wholesalePrice: n(r.wholesale, n(product?.wholesalePrice)), partyPrice: n(r.party, n(product?.partyPrice)),
      unit: r.unit || 'pcs', minStock: n(r.min, 5), gstRate: Math.max(0, n(r.gst, n(product?.gstRate))),
      ...(tracking === 'none' ? {} : { isBatchTracked: tracking === 'batch', isSerialized: tracking === 'serial' }),
      hasConversion: !!r.hasConversion, conversionRate: n(r.conversionRate, 0), bulkUnit: r.bulkUnit || undefined,
      bulkRetailPrice: n(r.bulkRetailPrice), bulkWholesalePrice: n(r.bulkWholesalePrice), bulkMinStock: n(r.bulkMinStock),
      ...(returnDays(r.exchangeValidity ?? '') !== '' ? { exchangeValidity: returnDays(r.exchangeValidity ?? '') } : {}),
    };
    changes.push({
      id: product ? String(product.id) : r.id, patch, quantity: Math.max(0, n(r.qty)), quantityMode: r.isBulkEdit ? 'set' : 'add',
      stockDate: getStockDateKey(r.stockDate || (product ? getStockDate(product) : '') || today),
      serialList: tracking === 'serial' ? r.serialList : undefined, batchNumber: tracking === 'batch' ? r.batchNumber : undefined, expiryDate: tracking === 'batch' ? r.expiryDate : undefined,
      skipPurchaseInvoice: !!r.billLine,
    });
    existing.push(!!product);
  }
  return { changes, existing };
}

export async function saveCompanyBulkRows(args: BulkSaveArgs, rows: readonly GridRow[]): Promise<BulkSaveResult> {
  const db = args.db ?? localDb;
  const companyId = args.companyId || 'default';
  args.onProgress?.(0, rows.length);
  const products = await loadCompanyProducts({ db, storeId: args.storeId, settings: args.settings, companyId });
  const { changes, existing } = companyBulkChanges(rows, products, args);
  const results = await saveCompanyProductChanges({ db, storeId: args.storeId, settings: args.settings, companyId, changes });
  args.onProgress?.(rows.length, rows.length);

  // the products stand by now: a purchase record that fails is reported on its own
  let purchases = 0;
  const supplierBills: NonNullable<BulkSaveResult['supplierBills']> = [];
  for (const [i, saved] of results.entries()) {
    const added = Number(saved._qtyDelta) || 0;
    const r = rows[i];
    if (added <= 0) continue;
    if (r.billLine) {
      try {
        await reconcilePurchaseStock({ ...r.billLine, productId: String(saved.id), qtyAdded: added, wasNew: !existing[i] }, db);
      } catch (error) {
        console.error('[Bulk save] bill line reconcile failed', error);
      }
      continue;
    }
    const supplier = String(saved.vendor ?? '').trim();
    if (!supplier) continue;
    let made: unknown = null;
    try {
      made = await ensureSupplierAndCreatePurchaseInvoice({
        db, items: [{ name: saved.name, qty: added, buyRate: Number(saved.buyPrice) || 0, unit: saved.unit || 'pcs', hsn: String(saved.hsn ?? ''), gstRate: Number(saved.gstRate) || 0 }],
        vendorName: supplier, date: changes[i].stockDate, storeId: args.storeId, companyId, scope: args.type === 'spare' ? 'service' : 'sales', gst: args.gst,
      });
    } catch (error) {
      console.error('[Bulk save] purchase invoice failed', error);
    }
    if (made) purchases += 1;
    supplierBills.push({ supplier, items: 1, ok: !!made });
  }
  emitWindowEvent('sync-trigger');
  const updated = existing.filter(Boolean).length;
  return { updated, created: existing.length - updated, purchases, skipped: [], supplierBills, companySaved: results.length };
}

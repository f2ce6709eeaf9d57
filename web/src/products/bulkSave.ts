// Saving the bulk grid: existing products gain (or, for bulk edits, are set to) the row's stock, new
// ones are created, batches and serials recorded, and each supplier gets one purchase invoice for the
// stock added. A multi-company store saves through the company save instead (bulkCompanySave).
import { createBulkStockRow, generateId, getTodayIST, normalizeProductNameKey, productNameMatcher } from '../core/utils';
import { isMultiCompanyStore } from '../stores/companies';
import { localDb, type LocalRow } from '../sync/localDb';
import { saveLocalRecordsBulk } from './bulkWrite';
import { newBatchRecord, newSerialRecord, type ProductRecord } from './productRecord';
import { createPurchaseLot, extendPurchaseHistory, fillLotVendor, getStockDateKey, setFirstLotDate } from './purchaseLots';
import { ensureSupplierAndCreatePurchaseInvoice, type PurchaseItemInput } from './purchaseRecording';
import { sanitizeBarcode } from './barcodes';
import { getStockTag } from './stockRules';
import { reconcilePurchaseStock } from './pendingPurchaseLines';
import { returnDays } from './productFormChecks';
import { saveCompanyBulkRows } from './bulkCompanySave';
import type { BulkSaveArgs, BulkSaveResult, GridRow } from './bulkSaveTypes';

export type { BulkSaveArgs, BulkSaveResult, GridRow };
import { buildSupplierStockKinds, findOtherSupplierKind } from './supplierStock';
import { sayDuplicateSupplier } from './supplierStockTexts';

export class BulkSaveError extends Error {}

const n = (v: unknown, fallback = 0) => (v === '' || v === null || v === undefined || !Number.isFinite(Number(v)) ? fallback : Number(v));
export const splitSerials = (text: unknown) => String(text ?? '').split(/[\n,]/).map((s) => s.trim()).filter(Boolean);

/** Rows sharing a name key become one: quantities summed, empty prices and codes filled from later rows. */
export function mergeDuplicateRows<R extends GridRow>(rows: readonly R[]): { rows: R[]; merged: number } {
  const byKey = new Map<string, R>();
  const out: R[] = [];
  let merged = 0;
  for (const r of rows) {
    const key = normalizeProductNameKey(r.name);
    const kept = key ? byKey.get(key) : undefined;
    if (!kept) {
      const copy = { ...r };
      if (key) byKey.set(key, copy);
      out.push(copy);
      continue;
    }
    merged += 1;
    kept.qty = String(n(kept.qty) + n(r.qty));
    for (const f of ['buy', 'sell', 'wholesale', 'party', 'hsn', 'barcode', 'vendor'] as const) if (!String(kept[f] ?? '').trim()) kept[f] = r[f];
  }
  return { rows: out, merged };
}

export async function saveBulkRows(args: BulkSaveArgs): Promise<BulkSaveResult> {
  const db = args.db ?? localDb;
  const wanted = args.rows.filter((r) => r.includedInSave !== false && String(r.name ?? '').trim());
  if (wanted.length === 0) throw new BulkSaveError('Add at least one product row');
  const noSupplier = wanted.find((r) => !String(r.vendor ?? '').trim());
  if (noSupplier) throw new BulkSaveError(`Supplier name required for: ${noSupplier.name}`);
  const tag = getStockTag(args.settings, args.companyId);
  const multi = tag !== null && isMultiCompanyStore(args.settings);
  for (const r of wanted) {
    if (multi) break;
    if (r.trackingType === 'batch' && (!r.batchNumber || !r.expiryDate)) throw new BulkSaveError(`Batch # and Expiry required for ${r.name}`);
    if (r.trackingType === 'serial' && splitSerials(r.serialList).length !== n(r.qty)) {
      throw new BulkSaveError(`Serial count (${splitSerials(r.serialList).length}) does not match Qty (${n(r.qty)}) for ${r.name}`);
    }
  }
  const rows = mergeDuplicateRows(wanted).rows;
  // each company changes only its own copy of a product
  if (multi) return saveCompanyBulkRows(args, rows);

  const all = ((await db.products.toArray()) as ProductRecord[]).filter((p) => !p.storeId || p.storeId === args.storeId);
  const byId = new Map(all.map((p) => [String(p.id), p]));
  const byKey = new Map<string, ProductRecord>();
  for (const p of all) {
    if (p.parentId || p.parent_id) continue;
    const k = normalizeProductNameKey(p.name);
    if (k && !byKey.has(k)) byKey.set(k, p);
  }
  // near names are looked up among the stored products only, never among rows created by this save
  const nearName = productNameMatcher(all);
  const unlinked: string[] = [];

  const products: LocalRow[] = [];
  const inserts: LocalRow[] = [];
  const batches: LocalRow[] = [];
  const serials: LocalRow[] = [];
  const purchaseBySupplier = new Map<string, { date: string; items: PurchaseItemInput[] }>();
  const skipped: string[] = [];
  const billLines: Parameters<typeof reconcilePurchaseStock>[0][] = [];
  let updated = 0;
  let created = 0;
  const today = getTodayIST();

  rows.forEach((r, i) => {
    if (i % 500 === 0) args.onProgress?.(i, rows.length);
    const name = String(r.name).trim();
    const qty = Math.max(0, n(r.qty));
    const stockDate = getStockDateKey(r.stockDate || today);
    const vendor = String(r.vendor).trim();
    let existing = byId.get(String(r.existingProductId ?? '')) ?? byId.get(String(r.id)) ?? byKey.get(normalizeProductNameKey(name));
    let nearMatch = false;
    if (!existing && !multi) {
      const near = nearName(name);
      if (near.match) {
        existing = near.match;
        nearMatch = true;
      } else if (near.multiple) unlinked.push(name);
    }
    const tracking = r.trackingType === 'batch' || r.trackingType === 'serial' ? r.trackingType : 'none';
    const fields = {
      // a near spelling adds to the product; the catalogue's own name stays
      name: nearMatch && existing ? existing.name : name, hsn: r.hsn || existing?.hsn || '', category: r.category || existing?.category || 'General', subCategory: r.subCategory || existing?.subCategory || '',
      vendor, buyPrice: n(r.buy, n(existing?.buyPrice)), sellPrice: n(r.sell, n(existing?.sellPrice)), wholesalePrice: n(r.wholesale, n(existing?.wholesalePrice)),
      partyPrice: n(r.party, n(existing?.partyPrice)), unit: r.unit || 'pcs', minStock: n(r.min, 5), gstRate: Math.max(0, n(r.gst, 0)),
      isBatchTracked: tracking === 'none' ? existing?.isBatchTracked === true : tracking === 'batch',
      isSerialized: tracking === 'none' ? existing?.isSerialized === true : tracking === 'serial',
      hasConversion: !!r.hasConversion, conversionRate: n(r.conversionRate, 0), bulkUnit: r.bulkUnit || null,
      bulkRetailPrice: n(r.bulkRetailPrice), bulkWholesalePrice: n(r.bulkWholesalePrice), bulkMinStock: n(r.bulkMinStock),
      ...(returnDays(r.exchangeValidity ?? '') !== '' ? { exchangeValidity: returnDays(r.exchangeValidity ?? '') } : {}),
      // serial detail fields typed in the grid; empty cells keep what the product has
      ...Object.fromEntries((['imei1', 'imei2', 'model', 'colour', 'serialNo'] as const).filter((k) => String(r[k] ?? '').trim()).map((k) => [k, String(r[k]).trim()])),
    };
    const code = sanitizeBarcode(r.barcode);
    let id: string;
    let added: number;
    if (existing) {
      if (!args.can.edit) return void skipped.push(name);
      id = String(existing.id);
      const current = n(existing.qty);
      added = r.isBulkEdit ? qty - current : qty;
      {
        const newQty = current + added;
        products.push({
          ...existing, ...fields, ...(code && code !== existing.barcode ? { barcode: code, barcodeSource: r.barcodeSource === 'auto' ? 'auto' : 'manual' } : {}),
          qty: newQty, dateAdded: stockDate,
          // lowering stock is a correction, not a purchase: the bought count stays
          purchaseQty: n(existing.purchaseQty, current) + Math.max(0, added),
          // no stock added: a single lot takes the row's stock date (the date was what changed); more lots keep theirs
          purchaseHistory: added > 0 ? extendPurchaseHistory(existing, newQty, fields.buyPrice, vendor, stockDate)
            : Array.isArray(existing.purchaseHistory) && existing.purchaseHistory.length === 1 ? setFirstLotDate(existing.purchaseHistory, stockDate, newQty, fields.buyPrice, vendor)
              : fillLotVendor(existing.purchaseHistory, vendor),
          vendorStatus: existing.vendorStatus, createdFromBill: existing.createdFromBill,
        });
      }
      updated += 1;
    } else {
      if (!args.can.create) return void skipped.push(name);
      id = r.id || generateId();
      added = qty;
      const record: LocalRow = {
        ...fields, id, storeId: args.storeId, companyId: args.companyId || 'default', type: args.type, barcode: code, barcodeSource: code ? (r.barcodeSource === 'auto' ? 'auto' : 'manual') : undefined,
        qty, purchaseQty: qty, purchaseHistory: createPurchaseLot(stockDate, qty, fields.buyPrice, vendor),
        vendorStatus: 'unpaid', createdFromBill: false, dateAdded: stockDate,
      };
      inserts.push(record);
      byKey.set(normalizeProductNameKey(name), record as ProductRecord);
      created += 1;
    }
    if (added > 0 && tracking === 'batch' && r.batchNumber) {
      batches.push(newBatchRecord({ storeId: args.storeId, companyId: tag ?? undefined, productId: id, batchNumber: r.batchNumber, expiryDate: r.expiryDate, qty: added, dateAdded: new Date().toISOString() }) as unknown as LocalRow);
    }
    if (added > 0 && tracking === 'serial') {
      for (const imei of splitSerials(r.serialList)) serials.push(newSerialRecord({ storeId: args.storeId, companyId: tag ?? undefined, productId: id, imei, dateAdded: new Date().toISOString() }) as unknown as LocalRow);
    }
    if (r.billLine) {
      billLines.push({ ...r.billLine, productId: id, qtyAdded: Math.max(0, added), wasNew: !existing });
    } else if (added > 0) {
      const entry = purchaseBySupplier.get(vendor.toLowerCase()) ?? { date: stockDate, items: [] };
      entry.items.push({ name, qty: added, buyRate: fields.buyPrice, unit: fields.unit, hsn: fields.hsn, gstRate: fields.gstRate });
      purchaseBySupplier.set(vendor.toLowerCase(), entry);
    }
  });

  await saveLocalRecordsBulk([
    { table: 'products', rows: inserts, action: 'INSERT' },
    { table: 'products', rows: products, action: 'UPDATE' },
    { table: 'product_batches', rows: batches, action: 'INSERT' },
    { table: 'product_serials', rows: serials, action: 'INSERT' },
  ], db);
  args.onProgress?.(rows.length, rows.length);

  for (const line of billLines) {
    try {
      await reconcilePurchaseStock(line, db);
    } catch (error) {
      console.error('[Bulk save] bill line reconcile failed', error);
    }
  }
  let purchases = 0;
  const supplierBills: NonNullable<BulkSaveResult['supplierBills']> = [];
  const names = new Map(rows.map((r) => [String(r.vendor).trim().toLowerCase(), String(r.vendor).trim()]));
  // the products are saved by now: one supplier's bill failing must not hide the others
  for (const [key, entry] of purchaseBySupplier) {
    const supplier = names.get(key) ?? key;
    let made: unknown = null;
    try {
      made = await ensureSupplierAndCreatePurchaseInvoice({
        db, items: entry.items, vendorName: supplier, date: entry.date, storeId: args.storeId, companyId: args.companyId || 'default',
        scope: args.type === 'spare' ? 'service' : 'sales', gst: args.gst,
      });
    } catch (error) {
      console.error('[Bulk save] purchase invoice failed', error);
    }
    if (made) purchases += 1;
    supplierBills.push({ supplier, items: entry.items.length, ok: !!made });
  }
  return { updated, created, purchases, skipped, supplierBills, unlinked };
}

/** The first supplier of the rows already used for another kind of stock (service, daily …), as its message. */
export function supplierKindClash(rows: readonly GridRow[], type: 'product' | 'spare', seen: { products: readonly LocalRow[]; invoices: readonly LocalRow[]; suppliers: readonly LocalRow[] }): string | null {
  const used = buildSupplierStockKinds(seen.products, seen.invoices, seen.suppliers);
  const wanted = type === 'spare' ? 'service-standard' : 'sales-standard';
  const names = new Set(rows.filter((r) => r.includedInSave !== false && String(r.name ?? '').trim()).map((r) => String(r.vendor ?? '').trim()).filter(Boolean));
  for (const name of names) {
    const other = findOtherSupplierKind(name, wanted, used);
    if (other) return sayDuplicateSupplier(name, other);
  }
  return null;
}

export const emptyGrid = (): GridRow[] => [createBulkStockRow(), createBulkStockRow(), createBulkStockRow()];

/** One warning per row that could not be linked; past a few, the rest are only counted. */
export function unlinkedMessages(r: BulkSaveResult, max = 5): { messages: string[]; more: number } {
  const names = r.unlinked ?? [];
  return { messages: names.slice(0, max).map((name) => `Multiple matches found for "${name}". Could not auto-link.`), more: Math.max(0, names.length - max) };
}

export function supplierBillMessages(r: BulkSaveResult): { text: string; ok: boolean }[] {
  return (r.supplierBills ?? []).map((b) => ({
    ok: b.ok, text: b.ok ? `Purchase invoice created for ${b.supplier} (${b.items} item${b.items > 1 ? 's' : ''})` : `Failed to create purchase invoice for ${b.supplier}`,
  }));
}

export function bulkSaveMessage(r: BulkSaveResult): string {
  if (r.companySaved !== undefined) return `Saved ${r.companySaved} products`;
  if (r.updated && r.created) return `Saved: Updated ${r.updated}, Added ${r.created} items`;
  if (r.updated) return `Updated ${r.updated} items`;
  return `Added ${r.created} new items`;
}

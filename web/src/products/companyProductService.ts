// Company product editing in multi-company stores: the one-time migration that gives every
// product a company row holding that company's own copy of its fields, and the single save
// through which the stock screens create, edit, restock and remove products for one company.
// A save lands whole or not at all: every write, queue entry included, is in one transaction.
import { generateId, getTodayIST, normalizeProductNameKey } from '../core/utils';
import { emitWindowEvent } from '../core/events';
import { isBrowserOnline } from '../core/env/browserEnv';
import { isMultiCompanyStore, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import type { QueueAction, SyncQueueEntry } from '../sync/queueBatch';
import { saveStoreSettingsLocal } from '../sync/storeSettings';
import { getCompanyProduct, loadCompanyProducts } from './companyStock';
import { pickProductDetails, type ProductRecord, type PurchaseLot } from './productRecord';
import { createPurchaseLot, extendPurchaseHistory, getStockDate } from './purchaseLots';
import { applyStockRow, getProductStockRowId, getStockTag, productOwnerCompany, withStockOp, type ProductStockRecord } from './stockRules';

const TAG = '[companyProductService]';
type Settings = (CompanySettingsSource & Record<string, unknown>) | null | undefined;

export function isCompanyProductIsolated(settings: Settings): boolean {
  return isMultiCompanyStore(settings) && Number(settings?.companyProductIsolationVersion) === 1;
}

const hasTable = (db: KestrovaDB, name: string) => db.tables.some((t) => t.name === name);
const inStore = (storeId: string) => (r: LocalRow) => !r.storeId || r.storeId === storeId;

function queuer(db: KestrovaDB) {
  const at = () => new Date().toISOString();
  return async (table: string, row: LocalRow, action: QueueAction = 'UPSERT'): Promise<LocalRow> => {
    const stored: LocalRow = { ...row, id: row.id ?? generateId(), synced: 0, updated_at: at() };
    await db.tableOf(table).put(stored);
    await db.syncQueue.add({ table, action, payload: stored, timestamp: Date.now() } as SyncQueueEntry);
    return stored;
  };
}

export async function migrateCompanyProductIsolation({ db = localDb, storeId, settings }: { db?: KestrovaDB; storeId?: string | null; settings: Settings }): Promise<Settings> {
  if (!storeId || !hasTable(db, 'product_stock')) return null;
  const store = await db.stores.get(storeId);
  const merged = { ...(settings ?? {}), ...((store?.settings as Record<string, unknown>) ?? {}) } as NonNullable<Settings>;
  if (isCompanyProductIsolated(merged)) return merged;
  if (!isMultiCompanyStore(merged)) return null;
  const tables = ['products', 'product_stock', 'product_prices'].map((t) => db.tableOf(t));
  await db.transaction('rw', [...tables, db.syncQueue], async () => {
    const put = queuer(db);
    const products = (await db.products.toArray()).filter(inStore(storeId)) as ProductRecord[];
    const stock = (await db.product_stock.where('storeId').equals(storeId).toArray()) as ProductStockRecord[];
    const looseStock = (await db.product_stock.toArray()).filter((r) => !r.storeId) as ProductStockRecord[];
    const rowsOf = new Map<string, ProductStockRecord[]>();
    for (const r of [...stock, ...looseStock]) {
      const list = rowsOf.get(String(r.productId)) ?? [];
      list.push(r);
      rowsOf.set(String(r.productId), list);
    }
    const prices = new Map<string, Record<string, number>>();
    for (const p of (await db.tableOf('product_prices').toArray()) as LocalRow[]) {
      const m = prices.get(String(p.productId)) ?? {};
      m[String(p.priceListId)] = Number(p.price) || 0;
      prices.set(String(p.productId), m);
    }
    const byId = new Map(products.map((p) => [String(p.id), p]));
    for (const p of products) {
      const tierPrices = p.tierPrices && typeof p.tierPrices === 'object' ? p.tierPrices : prices.get(String(p.id)) ?? {};
      const details = pickProductDetails({ ...p, tierPrices, stockDate: getStockDate(p) });
      const parent = p.parentId || p.parent_id ? byId.get(String(p.parentId ?? p.parent_id)) : undefined;
      const tag = getStockTag(merged, productOwnerCompany(p, parent) ?? 'default') ?? 'default';
      const rows = rowsOf.get(String(p.id)) ?? [];
      if (tag && !rows.some((r) => r.companyId === tag)) {
        await put('product_stock', {
          id: getProductStockRowId(storeId, tag, p.id), storeId, companyId: tag, productId: String(p.id),
          qty: Number(p.qty) || 0, purchaseQty: Number(p.purchaseQty ?? p.qty) || 0,
          purchaseHistory: Array.isArray(p.purchaseHistory) ? p.purchaseHistory : [],
          stockBaselineQty: Number(p.stockBaselineQty) || 0, stockValue: 0, productDetails: details,
        }, 'INSERT');
      }
      for (const r of rows) {
        if (r.productDetails && r.companyId) continue;
        await put('product_stock', { ...r, storeId, companyId: r.companyId || tag, productDetails: r.productDetails ?? details }, 'UPDATE');
      }
    }
  });
  try {
    // through the settings save, so the flag reaches other devices with the store's revision
    const saved = await saveStoreSettingsLocal(db, storeId, { settings: { companyProductIsolationVersion: 1 } });
    if (!saved) throw new Error('settings revision is stale');
    return { ...merged, ...saved.settings };
  } catch (error) {
    console.warn(`${TAG} failed to persist isolation flag:`, error);
    return null;
  }
}

export interface CompanyProductChange {
  id?: string;
  patch?: Partial<ProductRecord>;
  quantity?: number;
  quantityMode?: 'set' | 'add' | 'delta';
  stockDate?: string;
  serialList?: string;
  batchNumber?: string;
  expiryDate?: string;
  archived?: boolean;
  skipPurchaseInvoice?: boolean;
  importedInvoice?: { invoiceId: string; itemName: string; qty: number; buyRate: number } | null;
  /** the id the stock change goes up under, when the caller names it the same on every device */
  stockOpId?: string;
  /** the added batch's id, when the caller names it the same on every device */
  batchId?: string;
  /** each added serial's id, named the same way */
  serialIdOf?: (imei: string) => string;
}

export type CompanyProductResult = ProductRecord & {
  _qtyDelta: number; _archived: boolean; _skipPurchaseInvoice: boolean; _importedInvoice: CompanyProductChange['importedInvoice'] | null;
};

export type QueueWrite = (table: string, row: LocalRow, action?: QueueAction) => Promise<LocalRow>;

export interface SaveCompanyProductArgs {
  db?: KestrovaDB;
  storeId?: string | null;
  settings: Settings;
  companyId?: string | null;
  changes: readonly CompanyProductChange[];
  assertScope?: () => void;
  afterSave?: (results: CompanyProductResult[], queueWrite: QueueWrite) => Promise<void> | void;
}

const NUMERIC_FIELDS = ['buyPrice', 'sellPrice', 'wholesalePrice', 'partyPrice', 'minStock', 'gstRate', 'bulkRetailPrice', 'bulkWholesalePrice', 'bulkMinStock'] as const;
const MULTI_MESSAGE = 'Independent company editing requires the company-product database update. Please update all devices and apply the supplied migration.';

export function splitSerialList(list: unknown): string[] {
  return String(list ?? '').split(/[\r\n,]+/).map((s) => s.trim()).filter(Boolean);
}

export async function saveCompanyProductChanges(args: SaveCompanyProductArgs): Promise<CompanyProductResult[]> {
  const db = args.db ?? localDb;
  const storeId = args.storeId ?? '';
  const assertScope = args.assertScope ?? (() => undefined);
  if (!storeId) throw new Error('Active store is required.');
  if (!isMultiCompanyStore(args.settings)) throw new Error(MULTI_MESSAGE);
  if (!args.companyId) throw new Error('Select a company before saving products.');
  assertScope();
  const settings = isCompanyProductIsolated(args.settings) ? args.settings : await migrateCompanyProductIsolation({ db, storeId, settings: args.settings });
  if (!isCompanyProductIsolated(settings)) throw new Error(MULTI_MESSAGE);
  const companyId = args.companyId;
  const tag = getStockTag(settings, companyId) as string;
  const ctx = { db, storeId, settings, companyId };
  const tables = ['products', 'product_stock', 'product_batches', 'product_serials', 'suppliers', 'purchases', 'product_prices'].map((t) => db.tableOf(t));

  const saved = await db.transaction('rw', [...tables, db.syncQueue], async () => {
    assertScope();
    const put = queuer(db);
    const results: CompanyProductResult[] = [];
    let companyList: ProductRecord[] | null = null;
    for (const change of args.changes) {
      const patch = change.patch ?? {};
      let foundId: string | undefined;
      if (!change.id && patch.name && !(patch.parentId || patch.parent_id)) {
        companyList ??= await loadCompanyProducts(ctx);
        const key = normalizeProductNameKey(patch.name);
        foundId = companyList.find((p) => !(p.parentId || p.parent_id) && normalizeProductNameKey(p.name) === key)?.id as string | undefined;
      }
      const id = change.id || foundId || generateId();
      const stored = (await db.products.get(id)) as ProductRecord | undefined;
      const view = await getCompanyProduct({ ...ctx, productId: id });
      const tagRows = (await db.product_stock.where('[companyId+productId]').equals([tag, id]).toArray()) as ProductStockRecord[];
      if (stored && !view) {
        if (change.archived && tagRows.some((r) => r.productDetails?.archived)) {
          const details = tagRows.find((r) => r.productDetails?.archived)!.productDetails;
          for (const r of tagRows) if (!r.productDetails?.archived) await put('product_stock', { ...r, productDetails: { ...details, archived: true } }, 'UPDATE');
          continue;
        }
        throw new Error(`This product does not belong to the selected company (${stored.name || id}).`);
      }
      const merged = { ...(view ?? {}), ...patch } as ProductRecord;
      const name = String(merged.name ?? '').trim();
      const barcode = String(merged.barcode ?? '').trim();
      if (barcode) {
        companyList ??= await loadCompanyProducts(ctx);
        const other = companyList.find((p) => String(p.id) !== id && (p.barcode === barcode || (Array.isArray(p.barcodeAliases) && p.barcodeAliases.includes(barcode))));
        if (other) throw new Error(`Barcode already used by ${other.name} in this company.`);
      }
      if (!name) throw new Error('Product name is required.');
      const old = Number(view?.qty) || 0;
      const q = change.quantity === undefined || change.quantity === null ? old : Number(change.quantity);
      const next = change.quantityMode === 'add' || change.quantityMode === 'delta' ? old + q : q;
      if (!Number.isFinite(next) || next < 0) throw new Error(`Invalid quantity for ${name}.`);
      for (const key of NUMERIC_FIELDS) {
        const v = merged[key];
        if (v === undefined || v === null || (v as unknown) === '') continue;
        if (!Number.isFinite(Number(v)) || Number(v) < 0) throw new Error(`Invalid ${key} for ${name}.`);
      }
      if (merged.hasConversion && (!(Number(merged.conversionRate) > 0) || !String(merged.bulkUnit ?? '').trim())) {
        throw new Error(`Bulk unit and conversion rate are required for ${name}.`);
      }
      const added = next - old;
      const existing = !!stored;
      const rises = existing && added > 0;
      const stockDate = change.stockDate || (merged.stockDate as string | undefined) || getStockDate(view ?? merged);
      const lotDate = rises ? getTodayIST() : stockDate;
      let lots: PurchaseLot[];
      if (rises) lots = extendPurchaseHistory(view ?? merged, next, merged.buyPrice, merged.vendor, lotDate);
      else if (existing) lots = Array.isArray(view?.purchaseHistory) ? view!.purchaseHistory : [];
      else lots = next > 0 ? createPurchaseLot(lotDate, next, merged.buyPrice, merged.vendor) : [];
      if (rises) {
        merged.stockDate = lotDate;
        merged.dateAdded = view?.dateAdded ?? view?.stockDate ?? lotDate;
      } else if (existing) {
        merged.stockDate = (view?.stockDate ?? view?.dateAdded ?? stockDate) as string;
        merged.dateAdded = view?.dateAdded;
      } else {
        merged.stockDate = lotDate;
        merged.dateAdded = lotDate;
      }
      let productRow = stored as LocalRow | undefined;
      if (!productRow) {
        productRow = await put('products', { ...merged, id, storeId, companyId, qty: 0, purchaseQty: 0, purchaseHistory: [] }, 'INSERT');
      }
      const chosen = tagRows.find((r) => r.productDetails?.archived) ?? tagRows[0];
      const details = { ...pickProductDetails(merged), ...(change.archived ? { archived: true } : {}) };
      const content = {
        storeId, companyId: tag, productId: id, productDetails: details, qty: next,
        purchaseQty: (Number(view?.purchaseQty) || 0) + Math.max(0, added), purchaseHistory: lots,
        stockBaselineQty: Number(chosen?.stockBaselineQty) || 0, stockValue: next * (Number(merged.buyPrice) || 0),
      };
      const row = { ...(chosen ?? {}), ...content, id: chosen?.id ?? getProductStockRowId(storeId, tag, id) };
      // a row made here starts at the old count and takes the change under its id, so two devices
      // making the same row for the same change count it once
      const stockRow = !change.stockOpId ? row : withStockOp({ ...row, qty: old, ...(chosen ? {} : { stockBaselineQty: old }) }, next, change.stockOpId);
      const written = await put('product_stock', stockRow, chosen ? 'UPDATE' : 'INSERT');
      for (const r of tagRows) if (r !== chosen) await put('product_stock', { ...r, ...content, id: r.id }, 'UPDATE');

      const serials = splitSerialList(change.serialList);
      if (serials.length && added <= 0) throw new Error('Serial numbers can only be added when stock increases.');
      if (merged.isSerialized && added > 0 && (serials.length !== added || new Set(serials).size !== serials.length)) {
        throw new Error(`Enter one unique serial number per added unit for ${name}.`);
      }
      for (const imei of serials) {
        const clash = ((await db.product_serials.where('imei').equals(imei).toArray()) as LocalRow[])
          .some((s) => (!s.storeId || s.storeId === storeId) && matchesCompanyScope(s.companyId, companyId, settings));
        if (clash) throw new Error(`Serial ${imei} already exists in this company.`);
        await put('product_serials', { id: change.serialIdOf?.(imei) || generateId(), storeId, companyId: tag, productId: id, imei, status: 'available', dateAdded: new Date().toISOString() }, 'INSERT');
      }
      if (merged.isBatchTracked && added > 0) {
        if (!String(change.batchNumber ?? '').trim() || !String(change.expiryDate ?? '').trim()) throw new Error(`Batch number and expiry are required for ${name}.`);
        await put('product_batches', { id: change.batchId || generateId(), storeId, companyId: tag, productId: id, batchNumber: change.batchNumber, expiryDate: change.expiryDate, qty: added, dateAdded: new Date().toISOString() }, 'INSERT');
      }
      const seen = applyStockRow(productRow as ProductRecord, { ...written, productDetails: { ...details, archived: false } }) as ProductRecord;
      results.push({
        ...seen, id, _qtyDelta: added, _archived: !!change.archived, _skipPurchaseInvoice: !!change.skipPurchaseInvoice, _importedInvoice: change.importedInvoice ?? null,
      });
      if (companyList && !change.archived) companyList = [...companyList.filter((p) => String(p.id) !== id), seen];
    }
    assertScope();
    if (args.afterSave) await args.afterSave(results, put);
    assertScope();
    return results;
  });
  // the queued rows go up at once, not at the next scheduled cycle
  if (isBrowserOnline()) emitWindowEvent('sync-trigger');
  return saved;
}

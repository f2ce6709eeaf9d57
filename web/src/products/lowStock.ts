// Reordering: the low-stock list of one store and company, the restock drafts it fills, and the
// forecast of how long stock lasts at the last 30 days' pace.
import { createBulkStockRow, generateId, getTodayIST, normalizeProductNameSearchKey, type BulkStockRow } from '../core/utils';
import type { GridRow } from './bulkSave';
import type { CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { loadCompanyProducts } from './companyStock';
import type { ProductRecord } from './productRecord';
import { isDamagedReturnLine, lineStockUnits, type StockLine } from './stockRules';

export const RESTOCK_DRAFT_ITEMS = 30;
export const LOW_STOCK_CHECK_GUARD_MS = 3 * 60 * 60 * 1000;
export const FORECAST_DAYS = 30;

export interface LowStockItem {
  id: string;
  name: string;
  qty: number;
  minStock: number;
  reorderQty: number;
  vendor: string;
  category: string;
  type: string;
  unit: string;
  buyPrice: number;
  isBulkAlert?: boolean;
  bulkUnit?: string;
  conversionRate?: number;
  looseQty?: number;
  isVariant?: boolean;
  productId?: string;
  hsn?: string;
}

const numOr = (v: unknown, fallback: number) => (v === '' || v === null || v === undefined || !Number.isFinite(Number(v)) ? fallback : Number(v));

/** Low-stock items of products as one company of one store sees them (its own stock counts). */
export function buildLowStockList(products: readonly ProductRecord[], variations: readonly LocalRow[] = []): { sales: LowStockItem[]; service: LowStockItem[] } {
  const sales: LowStockItem[] = [];
  const service: LowStockItem[] = [];
  const byId = new Map(products.map((p) => [String(p.id), p]));
  const push = (type: string, item: LowStockItem) => (type === 'spare' ? service : sales).push(item);
  for (const p of products) {
    const type = String(p.type || 'product').toLowerCase();
    if (type === 'service' || p.createdFromBill === true) continue;
    const qty = numOr(p.qty, 0);
    const min = numOr(p.minStock, 5);
    const base = { vendor: String(p.vendor ?? ''), category: p.category || 'General', type, buyPrice: numOr(p.buyPrice, 0) };
    if (qty <= min) {
      push(type, { ...base, id: String(p.id), name: p.name || String(p.description ?? '') || 'Unknown', qty, minStock: min, reorderQty: Math.max(min - qty, min), unit: p.unit || 'pcs', hsn: p.hsn });
    }
    const rate = numOr(p.conversionRate, 0);
    const bulkMin = numOr(p.bulkMinStock, 0);
    if (p.hasConversion && rate > 1 && bulkMin > 0) {
      const packs = Math.floor(qty / rate);
      if (packs <= bulkMin) {
        const unit = p.bulkUnit || 'Box';
        push(type, { ...base, id: `${p.id}_bulk`, name: `${p.name} (BULK: ${unit})`, qty: packs, minStock: bulkMin, reorderQty: Math.max(bulkMin - packs, 1), unit, buyPrice: 0, isBulkAlert: true, bulkUnit: unit, conversionRate: rate, looseQty: qty });
      }
    }
  }
  for (const v of variations) {
    const parent = byId.get(String(v.productId ?? ''));
    if (!parent || parent.createdFromBill === true) continue;
    const qty = numOr(v.qty, 0);
    const min = numOr(v.minQty, numOr(v.minStock, 5));
    if (qty > min) continue;
    const type = String(parent.type || 'product').toLowerCase();
    push(type, {
      id: String(v.id), productId: String(parent.id), isVariant: true, name: String(v.name || (parent.name ? `${parent.name} - Variant` : 'Variant')),
      qty, minStock: min, reorderQty: Math.max(min - qty, min), vendor: String(v.vendor ?? parent.vendor ?? ''), unit: String(v.unit || parent.unit || 'pcs'),
      buyPrice: numOr(v.buyPrice, numOr(parent.buyPrice, 0)), category: parent.category || 'General', type,
    });
  }
  return { sales, service };
}

export type RestockCategory = 'sales' | 'service';

export interface DraftUser { name?: string | null; id?: string | null }

const draftName = (category: RestockCategory, n: number) => `Low Stock Alert - ${category === 'sales' ? 'Sales' : 'Service'} Restock${n > 1 ? ` (Part ${n})` : ''}`;
const draftNo = (category: RestockCategory, date: string, n: number) => `RESTOCK-${category.toUpperCase()}-${date.replace(/-/g, '')}${n > 1 ? `-P${n}` : ''}`;
const itemTotal = (items: LocalRow[]) => Math.round(items.reduce((s, i) => s + (Number(i.buyRate) || 0) * (Number(i.qty) || 0), 0) * 100) / 100;

export function draftItem(item: LowStockItem, manual = false): LocalRow {
  return {
    id: generateId(), name: item.name, qty: item.reorderQty, buyRate: item.buyPrice || 0, unit: item.unit || 'pcs', hsn: manual ? item.hsn || '' : '',
    gstRate: 0, productId: item.productId ?? item.id, currentQty: item.qty, minStock: item.minStock, vendor: item.vendor, category: item.category,
    _restockItem: true, ...(manual ? { _manuallyAdded: true } : {}),
  };
}

export function newRestockDraft(args: { storeId: string; companyId: string; category: RestockCategory; date: string; n: number; items: LocalRow[]; user?: DraftUser | null }): LocalRow {
  const total = itemTotal(args.items);
  return {
    id: generateId(), type: 'purchase_invoice', isRestockDraft: true, restockCategory: args.category, status: 'draft', companyId: args.companyId,
    storeId: args.storeId, supplierId: null, supplierName: draftName(args.category, args.n), gstin: '', supplierAddress: '', ownerGstin: '', ownerName: '',
    ownerAddress: '', ownerPhone: '', ownerState: '', ownerPincode: '', scope: args.category, date: args.date, invoiceNo: draftNo(args.category, args.date, args.n),
    items: args.items, total, taxable: total, tax: 0, paymentStatus: 'unpaid', paymentSource: 'unpaid', paymentMode: '', paymentSplits: [], paidItemNames: [],
    paidAmount: 0, createdBy: args.user?.name || 'System', creatorId: args.user?.id ?? null,
  };
}

const isDraftOf = (storeId: string, category: RestockCategory) => (p: LocalRow) => p.isRestockDraft === true && p.restockCategory === category && p.storeId === storeId;
const itemProductIds = (p: LocalRow) => ((p.items as LocalRow[]) ?? []).flatMap((i) => [String(i.productId ?? ''), String(i.id ?? '')]);

export interface MergeResult { purchase: LocalRow | null; created: number; merged: number; itemCount: number; extraDrafts: LocalRow[]; skipped?: boolean }

/** Puts low-stock items on the open drafts of the day (30 items each), leaving out those already on one. */
export async function mergeRestockDrafts(args: { db?: KestrovaDB; storeId: string; companyId?: string; category: RestockCategory; items: readonly LowStockItem[]; user?: DraftUser | null; date?: string }): Promise<MergeResult | null> {
  const db = args.db ?? localDb;
  if (args.items.length === 0) return null;
  const date = args.date ?? getTodayIST();
  const mine = (await db.purchases.toArray()).filter(isDraftOf(args.storeId, args.category));
  const open = mine.filter((p) => p.status === 'draft');
  const taken = new Set(open.flatMap(itemProductIds));
  const fresh = args.items.filter((i) => !taken.has(String(i.productId ?? i.id)));
  if (fresh.length === 0) {
    console.info(`[LowStock] All ${args.items.length} low stock items already in existing drafts for ${args.category}`);
    return { purchase: null, created: 0, merged: 0, itemCount: 0, extraDrafts: [], skipped: true };
  }
  const queue = fresh.map((i) => draftItem(i));
  let updated: LocalRow | null = null;
  const today = open.find((p) => p.date === date && ((p.items as LocalRow[]) ?? []).length < RESTOCK_DRAFT_ITEMS);
  if (today) {
    const items = [...((today.items as LocalRow[]) ?? [])];
    while (items.length < RESTOCK_DRAFT_ITEMS && queue.length) items.push(queue.shift()!);
    const total = itemTotal(items);
    updated = await saveLocalRecord('purchases', { ...today, items, total, taxable: total, tax: 0 }, { action: 'UPDATE', db });
  }
  const created: LocalRow[] = [];
  let n = mine.filter((p) => p.date === date).length;
  while (queue.length) {
    n += 1;
    const items = queue.splice(0, RESTOCK_DRAFT_ITEMS);
    created.push(await saveLocalRecord('purchases', newRestockDraft({ storeId: args.storeId, companyId: args.companyId || 'default', category: args.category, date, n, items, user: args.user }), { action: 'INSERT', db }));
  }
  return { purchase: updated ?? created[0] ?? null, created: created.length, merged: updated ? 1 : 0, itemCount: fresh.length, extraDrafts: updated ? created : created.slice(1) };
}

export interface LowStockCheck { sales: MergeResult | null; service: MergeResult | null; totalItems: number; skipped?: boolean; error?: unknown }

/** The nightly check for one store and company, guarded to once in 3 hours on this device. */
export async function checkLowStock(args: {
  db?: KestrovaDB; storeId: string | null | undefined; companyId: string; settings: CompanySettingsSource | null | undefined; user?: DraftUser | null;
  notify?: (message: string, type: 'info' | 'error') => void; storage?: Storage | null; now?: () => number;
}): Promise<LowStockCheck | null> {
  const db = args.db ?? localDb;
  if (!args.storeId) return null;
  const now = (args.now ?? Date.now)();
  const last = Number(args.storage?.getItem('lastLowStockCheck')) || 0;
  if (last && now - last < LOW_STOCK_CHECK_GUARD_MS) {
    console.info('[LowStock] Skipping check - too soon since last check (guarded in service)');
    return { sales: null, service: null, totalItems: 0, skipped: true };
  }
  try {
    const products = await loadCompanyProducts({ db, storeId: args.storeId, settings: args.settings, companyId: args.companyId });
    const ids = new Set(products.map((p) => String(p.id)));
    const variations = (await db.product_variations.toArray()).filter((v) => ids.has(String(v.productId)));
    const lists = buildLowStockList(products, variations);
    const base = { db, storeId: args.storeId, companyId: args.companyId, user: args.user };
    const sales = lists.sales.length ? await mergeRestockDrafts({ ...base, category: 'sales', items: lists.sales }) : null;
    const service = lists.service.length ? await mergeRestockDrafts({ ...base, category: 'service', items: lists.service }) : null;
    const totalItems = (sales?.itemCount ?? 0) + (service?.itemCount ?? 0);
    if (args.notify) {
      if (sales?.created && service?.created) args.notify('🔔 Low Stock: Created Sales & Service purchase drafts', 'info');
      else if (sales?.created) args.notify(`🔔 Low Stock: Created Sales purchase draft (${sales.itemCount} items)`, 'info');
      else if (service?.created) args.notify(`🔔 Low Stock: Created Service purchase draft (${service.itemCount} items)`, 'info');
    }
    if (!sales?.skipped || !service?.skipped || (!lists.sales.length && !lists.service.length)) args.storage?.setItem('lastLowStockCheck', String(now));
    return { sales, service, totalItems };
  } catch (error) {
    console.error('[LowStockAlert] Error:', error);
    args.notify?.('Low stock check failed', 'error');
    return { sales: null, service: null, totalItems: 0, error };
  }
}

/** Puts one product on today's open draft (or a new one), unless an open draft has it already. */
export async function addProductToRestockDraft(args: { db?: KestrovaDB; product: ProductRecord | null | undefined; storeId: string | null | undefined; user?: DraftUser | null; date?: string }): Promise<{ success: boolean; message: string; alreadyExists?: boolean }> {
  const db = args.db ?? localDb;
  const { product, storeId } = args;
  if (!product || !storeId) return { success: false, message: 'Missing product or store' };
  try {
    return await addToDraft(db, product, storeId, args.user, args.date ?? getTodayIST());
  } catch (error) {
    console.error('[LowStock] addProductToRestockDraft error:', error);
    return { success: false, message: 'Failed to add to restock draft' };
  }
}

async function addToDraft(db: KestrovaDB, product: ProductRecord, storeId: string, user: DraftUser | null | undefined, date: string): Promise<{ success: boolean; message: string; alreadyExists?: boolean }> {
  const category: RestockCategory = product.type === 'spare' ? 'service' : 'sales';
  const mine = (await db.purchases.toArray()).filter(isDraftOf(storeId, category));
  const open = mine.filter((p) => p.status === 'draft');
  if (open.some((p) => itemProductIds(p).includes(String(product.id)))) return { success: false, message: 'Already in draft', alreadyExists: true };
  const min = numOr(product.minStock, 5);
  const qty = numOr(product.qty, 0);
  const item = draftItem({ id: String(product.id), name: product.name, qty, minStock: min, reorderQty: Math.max(min - qty, min), vendor: String(product.vendor ?? ''), category: product.category || 'General', type: String(product.type || 'product'), unit: product.unit || 'pcs', buyPrice: numOr(product.buyPrice, 0), hsn: product.hsn }, true);
  const today = open.find((p) => p.date === date && ((p.items as LocalRow[]) ?? []).length < RESTOCK_DRAFT_ITEMS);
  if (today) {
    const items = [...((today.items as LocalRow[]) ?? []), item];
    const total = itemTotal(items);
    await saveLocalRecord('purchases', { ...today, items, total, taxable: total, tax: 0 }, { action: 'UPDATE', db });
  } else {
    const n = mine.filter((p) => p.date === date).length + 1;
    await saveLocalRecord('purchases', newRestockDraft({ storeId, companyId: product.companyId || 'default', category, date, n, items: [item], user }), { action: 'INSERT', db });
  }
  return { success: true, message: 'Added to draft' };
}

export interface ForecastRow extends ProductRecord {
  dailyVelocity: number;
  daysLeft: number;
  stockAlert: 'out' | 'low' | 'ok';
  movement: 'fast' | 'slow' | 'dormant';
  suggestedOrder: number;
  totalSoldInfo: number;
}

const DAY_MS = 86_400_000;

/** How fast each product sold over the last 30 days, how long its stock lasts and what to reorder. */
export function buildStockForecast(products: readonly ProductRecord[], invoices: readonly LocalRow[], now: number = Date.now()): ForecastRow[] {
  const since = now - FORECAST_DAYS * DAY_MS;
  const sold = new Map<string, number>();
  const byKey = new Map<string, string>();
  for (const p of products) {
    const k = normalizeProductNameSearchKey(p.name);
    if (k && !byKey.has(k)) byKey.set(k, String(p.id));
  }
  for (const bill of invoices) {
    if (bill.status === 'Cancelled') continue;
    const t = Date.parse(String(bill.date ?? bill.created_at ?? ''));
    if (!Number.isFinite(t) || t < since || t > now + DAY_MS) continue;
    for (const line of (bill.items as StockLine[]) ?? []) {
      if (isDamagedReturnLine(line)) continue;
      const l = line as LocalRow;
      const id = String(l.productId ?? l.itemId ?? '') || byKey.get(normalizeProductNameSearchKey(l.description ?? l.name)) || '';
      if (!id) continue;
      sold.set(id, (sold.get(id) ?? 0) + lineStockUnits(line));
    }
  }
  const rows: ForecastRow[] = products.map((p) => {
    const total = Math.max(sold.get(String(p.id)) ?? 0, 0);
    const added = Date.parse(String(p.dateAdded ?? ''));
    const days = Number.isFinite(added) ? Math.min(FORECAST_DAYS, Math.max(1, Math.ceil((now - added) / DAY_MS))) : FORECAST_DAYS;
    const velocity = total / days;
    const qty = Number(p.qty) || 0;
    const daysLeft = velocity > 0 ? Math.floor(qty / velocity) : 999;
    const min = numOr(p.minStock, 0);
    const stockAlert = qty <= 0 ? 'out' : qty <= min || (velocity > 0 && daysLeft < 7) ? 'low' : 'ok';
    const movement = velocity >= 1 ? 'fast' : velocity > 0 ? 'slow' : 'dormant';
    const suggestedOrder = Math.max(Math.max(Math.ceil(velocity * FORECAST_DAYS), min) - qty, 0);
    return { ...p, dailyVelocity: velocity, daysLeft, stockAlert, movement, suggestedOrder, totalSoldInfo: total };
  });
  const rank = { out: 0, low: 1, ok: 2 } as const;
  return rows.sort((a, b) => rank[a.stockAlert] - rank[b.stockAlert] || b.dailyVelocity - a.dailyVelocity || a.daysLeft - b.daysLeft);
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** The bulk grid a forecast "Reorder" opens: the product with the suggested quantity to add, then two empty rows. */
export function reorderGridRows(p: ProductRecord, suggested: number, make: () => BulkStockRow = createBulkStockRow): GridRow[] {
  const row: GridRow = {
    ...make(), id: String(p.id), existingProductId: String(p.id), name: p.name, barcode: text(p.barcode), hsn: text(p.hsn),
    category: text(p.category), subCategory: text(p.subCategory), buy: text(p.buyPrice), sell: text(p.sellPrice),
    wholesale: text(p.wholesalePrice), party: text(p.partyPrice), qty: String(Math.max(0, suggested)), unit: p.unit || 'pcs',
    min: text(p.minStock ?? 5), gst: text(p.gstRate ?? 0), vendor: text(p.vendor), hasConversion: p.hasConversion === true,
    conversionRate: text(p.conversionRate), bulkUnit: text(p.bulkUnit), bulkRetailPrice: text(p.bulkRetailPrice),
    bulkWholesalePrice: text(p.bulkWholesalePrice), bulkMinStock: text(p.bulkMinStock),
  };
  return [row, make(), make()];
}

// Company stock in the local database: the one operation through which sales, returns,
// purchases and the stock screens change a company's stock, the company's view of the
// catalogue, and the product lookup of a bill line.
import { generateId, normalizeProductNameKey } from '../core/utils';
import { matchesCompanyScope, isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { getProductVariation, hasVariation, isSameVariation, type ProductRecord, type ProductVariation, type PurchaseLot } from './productRecord';
import { setFirstLotDate } from './purchaseLots';
import { applyStockRow, getStockTag, productOwnerCompany, stockSeed, withStockOp, type ProductStockRecord, type StockMove } from './stockRules';

type Settings = CompanySettingsSource | null | undefined;

function hasTable(db: KestrovaDB, name: string): boolean {
  return db.tables.some((t) => t.name === name);
}

async function parentOf(db: KestrovaDB, product: LocalRow | undefined): Promise<LocalRow | undefined> {
  const parentId = product?.parentId ?? product?.parent_id;
  return parentId ? db.products.get(String(parentId)) : undefined;
}

export interface StockDeltaArgs {
  db?: KestrovaDB;
  storeId?: string | null;
  productId: string;
  qtyDelta?: number;
  settings: Settings;
  activeCompanyId: unknown;
  absoluteQty?: number | null;
  /** the id the change goes up under, when the caller can name it the same on every device */
  opId?: string | null;
}

export interface StockDeltaResult {
  applied: boolean;
  tag: string | null;
  newQty: number;
  /** the change actually made: less than asked when the count would have gone below 0 */
  delta: number;
}

/**
 * Changes one company's stock of a product (creating its row on the first change) and mirrors
 * the result on the product row when the product is that company's. Company stock never goes
 * below 0. Outside multi-company stores nothing happens here: the caller moves the product's
 * own quantity (see moveProductStock).
 */
export async function applyCompanyStockDelta(args: StockDeltaArgs): Promise<StockDeltaResult> {
  const db = args.db ?? localDb;
  const tag = getStockTag(args.settings, args.activeCompanyId);
  if (tag === null) return { applied: false, tag: null, newQty: 0, delta: 0 };
  if (!hasTable(db, 'product_stock')) return { applied: false, tag, newQty: 0, delta: 0 };
  const productId = String(args.productId);
  const delta = Number(args.qtyDelta) || 0;
  const row = (await db.product_stock.where('[companyId+productId]').equals([tag, productId]).first()) as ProductStockRecord | undefined;
  const product = await db.products.get(productId);
  const parent = await parentOf(db, product);
  const current = row ? Number(row.qty) || 0 : stockSeed(product, args.activeCompanyId, args.settings, parent);
  const newQty = args.absoluteQty !== undefined && args.absoluteQty !== null ? Math.max(0, Number(args.absoluteQty) || 0) : Math.max(0, current + delta);
  if (!row) {
    const made = {
      id: generateId(), storeId: args.storeId ?? product?.storeId, companyId: tag, productId, qty: newQty,
      purchaseQty: current + Math.max(delta, 0), purchaseHistory: [], stockBaselineQty: 0, stockValue: 0,
    };
    // a named change starts the row at its old count and goes up under its id, so two devices
    // that each make the row for the same change count it once
    await saveLocalRecord('product_stock', args.opId ? withStockOp({ ...made, qty: current, stockBaselineQty: current }, newQty, args.opId) : made, { action: 'INSERT', db });
  } else {
    const purchaseQty = (Number(row.purchaseQty ?? row.qty) || 0) + Math.max(delta, 0);
    await saveLocalRecord('product_stock', withStockOp({ ...row, purchaseQty }, newQty, args.opId), { action: 'UPDATE', db });
  }
  if (product && matchesCompanyScope(productOwnerCompany(product, parent), args.activeCompanyId, args.settings) && Number(product.qty) !== newQty) {
    await saveLocalRecord('products', { ...product, qty: newQty }, { action: 'UPDATE', db });
  }
  return { applied: true, tag, newQty, delta: newQty - current };
}

/** A stock change of a product for a company, in either kind of store. */
export async function moveProductStock(args: StockDeltaArgs): Promise<number | null> {
  const db = args.db ?? localDb;
  const result = await applyCompanyStockDelta({ ...args, db });
  if (result.applied) return result.newQty;
  if (result.tag !== null) return null;
  const product = await db.products.get(String(args.productId));
  if (!product) return null;
  // A single-company store lets stock go below 0, so a sale is never refused for a count error.
  const qty = (Number(product.qty) || 0) + (Number(args.qtyDelta) || 0);
  await saveLocalRecord('products', { ...product, qty }, { action: 'UPDATE', db });
  return qty;
}

export async function loadCompanyStockMap(db: KestrovaDB, settings: Settings, companyId: unknown): Promise<Map<string, ProductStockRecord>> {
  const tag = getStockTag(settings, companyId);
  const map = new Map<string, ProductStockRecord>();
  if (tag === null || !hasTable(db, 'product_stock')) return map;
  const rows = (await db.product_stock.where('companyId').equals(tag).toArray()) as ProductStockRecord[];
  for (const r of rows) {
    map.set(String(r.productId), { ...r, qty: Number(r.qty) || 0, purchaseQty: Number(r.purchaseQty) || 0, stockBaselineQty: Number(r.stockBaselineQty) || 0 });
  }
  return map;
}

const inStore = (storeId: unknown) => (p: LocalRow) => !p.storeId || !storeId || p.storeId === storeId;

export async function loadCompanyProducts({ db = localDb, storeId, settings, companyId, all }: { db?: KestrovaDB; storeId?: string | null; settings: Settings; companyId: unknown; all?: readonly LocalRow[] }): Promise<ProductRecord[]> {
  // a caller that already read the table hands it over: 100,000 rows are not read twice
  const products = (all ?? (await db.products.toArray())).filter(inStore(storeId)) as ProductRecord[];
  const tag = getStockTag(settings, companyId);
  if (tag === null || !isMultiCompanyStore(settings)) return products;
  const rows = ((await db.product_stock.where('companyId').equals(tag).toArray()) as ProductStockRecord[]).filter(inStore(storeId));
  return companyView(products, rows, settings, companyId);
}

/**
 * Some products as the company sees them, with only their own stock rows read (by the
 * company-and-product index): the products screen's first page without the whole table. A
 * variant's parent must be among `products` or in `parents`.
 */
export async function loadCompanyProductsOf({ db = localDb, storeId, settings, companyId, products, parents = [] }: { db?: KestrovaDB; storeId?: string | null; settings: Settings; companyId: unknown; products: readonly LocalRow[]; parents?: readonly LocalRow[] }): Promise<ProductRecord[]> {
  const mine = products.filter(inStore(storeId)) as ProductRecord[];
  const tag = getStockTag(settings, companyId);
  if (tag === null || !isMultiCompanyStore(settings)) return mine;
  const keys = mine.map((p) => [tag, String(p.id)]);
  const rows = keys.length ? ((await db.product_stock.where('[companyId+productId]').anyOf(keys).toArray()) as ProductStockRecord[]).filter(inStore(storeId)) : [];
  return companyView(mine, rows, settings, companyId, parents as ProductRecord[]);
}

// The company's copy of each product: its stock row (an archived row hides the product), else the
// product itself when the company owns it. Rows come in key order, so the last one of a product wins.
function companyView(products: readonly ProductRecord[], rows: readonly ProductStockRecord[], settings: Settings, companyId: unknown, parents: readonly ProductRecord[] = []): ProductRecord[] {
  const chosen = new Map<string, ProductStockRecord>();
  for (const row of rows) {
    const key = String(row.productId);
    const kept = chosen.get(key);
    if (kept?.productDetails?.archived) continue;
    chosen.set(key, row);
  }
  const byId = new Map([...parents, ...products].map((p) => [String(p.id), p]));
  const out: ProductRecord[] = [];
  for (const p of products) {
    const row = chosen.get(String(p.id));
    const parent = p.parentId || p.parent_id ? byId.get(String(p.parentId ?? p.parent_id)) : undefined;
    if (!row && !matchesCompanyScope(productOwnerCompany(p, parent), companyId, settings)) continue;
    const seen = applyStockRow(p, row);
    if (seen) out.push(seen);
  }
  return out;
}

export async function getCompanyProduct({ db = localDb, storeId, settings, companyId, productId }: { db?: KestrovaDB; storeId?: string | null; settings: Settings; companyId: unknown; productId: string }): Promise<ProductRecord | null> {
  const product = (await db.products.get(String(productId))) as ProductRecord | undefined;
  if (!product || (storeId && product.storeId && product.storeId !== storeId)) return null;
  const tag = getStockTag(settings, companyId);
  if (tag === null) return product;
  const rows = (await db.product_stock.where('[companyId+productId]').equals([tag, String(productId)]).toArray()) as ProductStockRecord[];
  const row = rows.find((r) => r.productDetails?.archived) ?? rows[0];
  if (row) return applyStockRow(product, row);
  const parent = await parentOf(db, product);
  return matchesCompanyScope(productOwnerCompany(product, parent), companyId, settings) ? product : null;
}

export interface StockLookup {
  productId?: unknown;
  name?: unknown;
  barcode?: unknown;
  variation?: ProductVariation | Record<string, unknown> | null;
}

/** The product whose stock a bill line moves; null when none or when the name is ambiguous. */
export async function findProductForStock(
  ctx: { db?: KestrovaDB; storeId?: string | null; settings: Settings; companyId: unknown },
  lookup: StockLookup,
): Promise<ProductRecord | null> {
  const db = ctx.db ?? localDb;
  const id = lookup.productId === undefined || lookup.productId === null ? '' : String(lookup.productId).trim();
  if (id) {
    if (isMultiCompanyStore(ctx.settings)) return getCompanyProduct({ ...ctx, db, productId: id });
    return ((await db.products.get(id)) as ProductRecord | undefined) ?? null;
  }
  const list = await loadCompanyProducts({ ...ctx, db });
  const code = lookup.barcode === undefined || lookup.barcode === null ? '' : String(lookup.barcode).trim();
  if (code) {
    const hit = list.find((p) => p.barcode === code || (Array.isArray(p.barcodeAliases) && p.barcodeAliases.includes(code)));
    if (hit) return hit;
  }
  const key = normalizeProductNameKey(lookup.name);
  if (!key) return null;
  const same = list.filter((p) => normalizeProductNameKey(p.name) === key);
  if (same.length === 0) return null;
  if (same.length === 1) return same[0];
  const wanted = lookup.variation ? getProductVariation({ variation_data: lookup.variation }) : null;
  if (wanted && hasVariation(wanted)) {
    const match = same.find((p) => (p.parentId || p.parent_id) && isSameVariation(getProductVariation(p), wanted));
    if (match) return match;
  }
  if (same.some((p) => p.parentId || p.parent_id)) return null;
  return same[0];
}

/** Moves the stock of each line in turn; a line whose product is gone is logged and skipped. */
export async function applyStockMoves(
  ctx: { db?: KestrovaDB; storeId?: string | null; settings: Settings; companyId: unknown },
  moves: readonly StockMove[],
): Promise<number> {
  let moved = 0;
  for (const move of moves) {
    try {
      const product = await findProductForStock(ctx, {
        productId: move.line.productId, name: move.line.description, variation: (move.line.variation_data as ProductVariation | null) ?? null,
      });
      if (!product) continue;
      await moveProductStock({ db: ctx.db, storeId: ctx.storeId, productId: String(product.id), qtyDelta: move.delta, settings: ctx.settings, activeCompanyId: ctx.companyId });
      moved++;
    } catch (error) {
      console.warn('[Stock] Line skipped:', move.line.description, error);
    }
  }
  return moved;
}

export async function updateCompanyStockDate(args: {
  db?: KestrovaDB; stockTag: string | null; productId: string; stockDate: unknown; qty?: number; buyPrice?: number; purchaseHistory?: PurchaseLot[];
}): Promise<void> {
  const db = args.db ?? localDb;
  if (!args.stockTag || !hasTable(db, 'product_stock')) return;
  const row = (await db.product_stock.where('[companyId+productId]').equals([args.stockTag, String(args.productId)]).first()) as ProductStockRecord | undefined;
  if (!row) return;
  const lots = args.purchaseHistory && args.purchaseHistory.length
    ? args.purchaseHistory
    : setFirstLotDate(row.purchaseHistory, args.stockDate, args.qty ?? row.qty, args.buyPrice);
  await saveLocalRecord('product_stock', { ...row, purchaseHistory: lots }, { action: 'UPDATE', db });
}

/** The name other subsystems call the same operation by. */
export const addCompanyStockLot = updateCompanyStockDate;

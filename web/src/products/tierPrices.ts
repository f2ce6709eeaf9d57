// A product's price-list prices ("tiers"). Billing reads `tierPrices` (price-list id → price) from the
// product; a single-company store also keeps one product_prices row per list.
import Dexie from 'dexie';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';

export type TypedTiers = Record<string, string>;

/** The prices shown for a product: its own map in a multi-company store, else its product_prices rows. */
export function tierPricesOf(product: { id?: unknown; tierPrices?: unknown } | null, rows: readonly LocalRow[], multi: boolean): TypedTiers {
  const out: TypedTiers = {};
  if (!product) return out;
  if (multi) {
    const map = product.tierPrices && typeof product.tierPrices === 'object' ? (product.tierPrices as Record<string, unknown>) : {};
    for (const [k, v] of Object.entries(map)) if (Number.isFinite(Number(v))) out[k] = String(v);
    return out;
  }
  for (const r of rows) if (String(r.productId) === String(product.id) && Number.isFinite(Number(r.price))) out[String(r.priceListId)] = String(r.price);
  return out;
}

/** Typed prices as numbers; blanks and non-numbers are left out. */
export function parseTiers(typed: TypedTiers | undefined): Record<string, number> {
  const out: Record<string, number> = {};
  for (const [k, v] of Object.entries(typed ?? {})) {
    if (String(v).trim() === '') continue;
    const n = Number(v);
    if (Number.isFinite(n) && n >= 0) out[k] = n;
  }
  return out;
}

/** Single-company save: product_prices rows updated or added, and the product's own map for billing. */
export async function saveTierPricesLocal(productId: string, typed: TypedTiers | undefined, db: KestrovaDB = localDb): Promise<Record<string, number>> {
  const prices = parseTiers(typed);
  if (Object.keys(prices).length === 0) return prices;
  const all = ((await db.product_prices.toArray()) as LocalRow[]).filter((r) => String(r.productId) === productId);
  for (const [listId, price] of Object.entries(prices)) {
    const found = all.find((r) => String(r.priceListId) === listId);
    const priceListId = Number.isFinite(Number(listId)) && listId.trim() !== '' ? Number(listId) : listId;
    await saveLocalRecord('product_prices', found ? { ...found, price } : { productId, priceListId, price }, { action: found ? 'UPDATE' : 'INSERT', db });
  }
  const product = await db.products.get(productId);
  if (product) {
    const map = { ...(product.tierPrices && typeof product.tierPrices === 'object' ? product.tierPrices : {}), ...prices };
    await saveLocalRecord('products', { ...product, tierPrices: map }, { action: 'UPDATE', db });
  }
  return prices;
}

/** One product's list-price rows, by the product's part of the compound index. */
export function readProductPrices(productId: string, db = localDb): Promise<LocalRow[]> {
  return db.product_prices.where('[productId+priceListId]').between([productId, Dexie.minKey], [productId, Dexie.maxKey]).toArray();
}

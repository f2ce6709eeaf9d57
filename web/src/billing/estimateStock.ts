// Stock an estimate takes off or puts back, and a product's stock as one company sees it.
import { moveProductStock } from '../products/companyStock';
import { getStockTag } from '../products/stockRules';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { lanSend } from '../core/views/lanSend';
import { num } from '../sales/money';

type Obj = Record<string, unknown>;

export interface StockContext {
  db?: KestrovaDB;
  settings: CompanySettingsSource | null;
  storeId: string;
  activeCompanyId: string;
}

const companyOf = (estimate: Obj, ctx: StockContext) => String(estimate.companyId ?? estimate.company_id ?? ctx.activeCompanyId ?? 'default') || 'default';

/** Moves every product line by sign × quantity; service products and typed lines never move. */
export async function moveEstimateStock(estimate: Obj, sign: 1 | -1, ctx: StockContext): Promise<boolean> {
  const db = ctx.db ?? localDb;
  const companyId = companyOf(estimate, ctx);
  let moved = false;
  for (const line of (estimate.items ?? []) as Obj[]) {
    const qty = num(line.qty);
    if (!line.productId || qty <= 0) continue;
    const product = await db.products.get(String(line.productId));
    if (!product || product.type === 'service') continue;
    const result = await moveProductStock({ db, storeId: ctx.storeId, productId: String(product.id), qtyDelta: sign * qty, settings: ctx.settings, activeCompanyId: companyId });
    if (result !== null) moved = true;
    // the other counters on the shop's network see the new stock before the next sync
    const after = await db.products.get(String(product.id));
    if (after) lanSend('product_saved', after);
  }
  return moved;
}

export async function companyStockOf(product: Obj, companyId: string, ctx: StockContext): Promise<number> {
  const db = ctx.db ?? localDb;
  const tag = getStockTag(ctx.settings, companyId);
  if (tag === null) return num(product.qty);
  const row = await db.product_stock.where('[companyId+productId]').equals([tag, String(product.id)]).first();
  if (row) return num(row.qty);
  return tag === 'default' || matchesCompanyScope(product.companyId ?? product.company_id ?? 'default', companyId, ctx.settings) ? num(product.qty) : 0;
}

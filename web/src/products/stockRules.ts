// Per-company stock: the tag a company's stock rows are filed under, the overlay that shows a
// company its own stock, and the stock moves a bill causes. Pure; the database side is
// companyStock.ts.
import { getDefaultCompanyUuid, isDefaultCompanyId, isMultiCompanyStore, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { pickProductDetails, type ProductDetails, type ProductRecord, type PurchaseLot } from './productRecord';
import { getStockDate } from './purchaseLots';

type Settings = CompanySettingsSource | null | undefined;

export interface ProductStockRecord {
  id: string;
  storeId?: string;
  companyId: string;
  productId: string;
  qty: number;
  purchaseQty: number;
  purchaseHistory: PurchaseLot[];
  stockBaselineQty: number;
  stockValue: number;
  productDetails?: Partial<ProductDetails> & { archived?: boolean };
  synced: 0 | 1;
  updated_at?: string;
  [key: string]: unknown;
}

export function getStockTag(settings: Settings, companyId: unknown): string | null {
  if (!isMultiCompanyStore(settings)) return null;
  const id = companyId === null || companyId === undefined ? '' : String(companyId).trim();
  if (id === '' || isDefaultCompanyId(id, settings)) return 'default';
  return id;
}

export function isSameStockCompany(settings: Settings, a: unknown, b: unknown): boolean {
  const ta = getStockTag(settings, a);
  if (ta !== null) return ta === getStockTag(settings, b);
  return matchesCompanyScope(a, b, settings);
}

/**
 * A stock row (a product, or a company's stock row) with its count set to `next`. When nothing else
 * is waiting to go up, the change is taken under `opId`, so a resend, or the same change made on a
 * second device, is counted once by the back end.
 */
export function withStockOp<R extends Record<string, unknown>>(row: R, next: number, opId: string | null | undefined): R {
  const before = Number(row.qty) || 0;
  const out: Record<string, unknown> = { ...row, qty: next };
  const b = row.stockBaselineQty;
  const hasBaseline = b !== undefined && b !== null && b !== '';
  const delta = Math.round((next - before) * 1e6) / 1e6;
  if (opId && delta !== 0 && hasBaseline && !row.stockPendingOp && before === Number(b)) out.stockPendingOp = { opId, delta, sentQty: next };
  return out as R;
}

/** The id of a company stock row made by a company save or the isolation migration. */
export function getProductStockRowId(storeId: unknown, tag: unknown, productId: unknown): string {
  return getDefaultCompanyUuid(`product-details:${storeId ?? ''}:${tag ?? ''}:${productId ?? ''}`);
}

const n0 = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export function applyStockRow<P extends Partial<ProductRecord>>(product: P, row: Partial<ProductStockRecord> | null | undefined): P | null {
  if (!row) return product;
  if (row.productDetails?.archived === true) return null;
  const details = Object.fromEntries(Object.entries(row.productDetails ?? {}).filter(([k, v]) => k !== 'archived' && v !== null && v !== undefined));
  return {
    ...product,
    ...details,
    companyId: row.companyId,
    qty: n0(row.qty),
    purchaseQty: n0(row.purchaseQty),
    stockBaselineQty: n0(row.stockBaselineQty),
    purchaseHistory: Array.isArray(row.purchaseHistory) ? row.purchaseHistory : [],
  } as P;
}

export function overlayCompanyStock<P extends Partial<ProductRecord>>(products: readonly P[], map: ReadonlyMap<string, Partial<ProductStockRecord>>): P[] {
  if (!map || map.size === 0) return products.slice();
  const out: P[] = [];
  for (const product of products) {
    const row = map.get(String(product.id));
    if (!row) {
      out.push(product);
      continue;
    }
    const applied = applyStockRow(product, row);
    if (!applied) continue;
    const lots = Array.isArray(row.purchaseHistory) && row.purchaseHistory.length ? row.purchaseHistory : product.purchaseHistory ?? [];
    const merged = { ...applied, qty: n0(row.qty), purchaseQty: n0(row.purchaseQty ?? row.qty) || n0(row.qty), purchaseHistory: lots } as P;
    merged.dateAdded = getStockDate({ ...merged, stockDate: undefined });
    out.push(merged);
  }
  return out;
}

/** The company a product belongs to: its own, else (for a variant) its parent's. */
export function productOwnerCompany(product: Partial<ProductRecord> | null | undefined, parent?: Partial<ProductRecord> | null): unknown {
  if (!product) return undefined;
  const own = product.companyId;
  if (own !== undefined && own !== null && String(own).trim() !== '') return own;
  return parent?.companyId;
}

/**
 * Where a company's first stock row starts: the product's own stock, but only when the product
 * is that company's. Another company's product starts at 0, so a sale under the main company
 * never uses up stock that company B bought.
 */
export function stockSeed(product: Partial<ProductRecord> | null | undefined, activeCompanyId: unknown, settings: Settings, parent?: Partial<ProductRecord> | null): number {
  if (!product) return 0;
  return matchesCompanyScope(productOwnerCompany(product, parent), activeCompanyId, settings) ? n0(product.qty) : 0;
}

export function newStockRowFields(product: Partial<ProductRecord>): Partial<ProductDetails> {
  return pickProductDetails(product);
}

// ---------------------------------------------------------------- the stock moves of a bill

export interface StockLine {
  id?: unknown;
  description?: unknown;
  productId?: unknown;
  qty?: unknown;
  quantity?: unknown;
  trueDeductQty?: unknown;
  isDamaged?: unknown;
  variation_data?: unknown;
  [key: string]: unknown;
}

export interface StockMove {
  line: StockLine;
  /** Units the product's stock changes by (negative for a sale). */
  delta: number;
}

/** Units a line takes from stock, in base units and with the line's sign. */
export function lineStockUnits(line: StockLine): number {
  const t = Number(line.trueDeductQty);
  if (line.trueDeductQty !== undefined && line.trueDeductQty !== null && line.trueDeductQty !== '' && Number.isFinite(t)) return t;
  return n0(line.qty ?? line.quantity);
}

export function isDamagedReturnLine(line: StockLine): boolean {
  return !!line.isDamaged && n0(line.qty ?? line.quantity) < 0;
}

const described = (line: StockLine) => String(line.description ?? '').trim() !== '';

/**
 * What saving these lines does to stock: each described line moves by minus its units
 * (a return adds back); damaged returns move nothing and go to the damaged list instead.
 */
export function saleStockMoves(lines: readonly StockLine[]): { moves: StockMove[]; damaged: StockLine[] } {
  const moves: StockMove[] = [];
  const damaged: StockLine[] = [];
  for (const line of lines) {
    if (!described(line)) continue;
    if (isDamagedReturnLine(line)) {
      damaged.push(line);
      continue;
    }
    const units = lineStockUnits(line);
    if (units !== 0) moves.push({ line, delta: -units });
  }
  return { moves, damaged };
}

/** What deleting a saved bill gives back: exactly the reverse of its sale moves. */
export function reverseStockMoves(lines: readonly StockLine[]): StockMove[] {
  return saleStockMoves(lines).moves.map((m) => ({ line: m.line, delta: -m.delta }));
}

function moveKey(line: StockLine): string {
  const id = line.productId === undefined || line.productId === null ? '' : String(line.productId).trim();
  if (id) return `id:${id}`;
  const v = line.variation_data && typeof line.variation_data === 'object' ? JSON.stringify(line.variation_data) : '';
  return `name:${String(line.description ?? '').trim().toLowerCase()}|${v}`;
}

/**
 * The stock moves of saving a bill again: only the difference between what the stored copy
 * already moved and what the new lines move, per product, so an edited bill never takes its
 * stock twice.
 */
export function changedStockMoves(previous: readonly StockLine[], next: readonly StockLine[]): StockMove[] {
  const net = new Map<string, StockMove>();
  const add = (moves: StockMove[]) => {
    for (const m of moves) {
      const key = moveKey(m.line);
      const kept = net.get(key);
      net.set(key, { line: kept?.line ?? m.line, delta: (kept?.delta ?? 0) + m.delta });
    }
  };
  add(reverseStockMoves(previous));
  add(saleStockMoves(next).moves);
  return [...net.values()].filter((m) => Math.abs(m.delta) > 1e-9).map((m) => ({ ...m, delta: Math.round(m.delta * 1e6) / 1e6 }));
}

// Stock counts travel as changes. A device remembers the cloud count it last saw (its baseline);
// what it sends is its own change since then, and the back end adds it to whatever the count is
// now, so two devices that both sold from one product both reach the cloud. Pure.
import type { Row } from './mapping/rules';

export interface StockTable {
  /** Local count field, local baseline field, cloud count column. */
  qty: string;
  baseline: string;
  cloudQty: string;
  /** How a row is found in the cloud: by id, or by company and product. */
  keyOf: (row: Row) => string;
}

const companyOf = (r: Row) => String(r.companyId ?? r.company_id ?? '').trim() || 'default';

export const STOCK_TABLES: Record<string, StockTable> = {
  products: { qty: 'qty', baseline: 'stockBaselineQty', cloudQty: 'stock_quantity', keyOf: (r) => String(r.id) },
  product_stock: {
    qty: 'qty',
    baseline: 'stockBaselineQty',
    cloudQty: 'qty',
    keyOf: (r) => `${companyOf(r)}|${r.productId ?? r.product_id}`,
  },
};

/** A change on its way to the back end; its id makes a resend harmless. */
export interface StockOp {
  opId: string;
  delta: number;
  /** The local count when the change was taken. */
  sentQty: number;
}

export const localQty = (row: Row, field = 'qty') => {
  const v = Number(row[field] ?? row.stock_quantity);
  return Number.isFinite(v) ? v : 0;
};

/**
 * The change to send for a row that the cloud already has: the pending one when an earlier send
 * may have landed, else the local count less the baseline (the cloud count when there is none).
 */
export function stockChangeFor(row: Row, cloudQty: number, spec: StockTable, newOpId: () => string): StockOp | null {
  const pending = row.stockPendingOp as StockOp | undefined;
  if (pending && typeof pending.opId === 'string' && Number.isFinite(pending.delta)) return pending;
  const q = localQty(row, spec.qty);
  const b = Number.isFinite(Number(row[spec.baseline])) && row[spec.baseline] !== null && row[spec.baseline] !== ''
    ? Number(row[spec.baseline])
    : cloudQty;
  const delta = Math.round((q - b) * 1e6) / 1e6;
  if (delta === 0) return null;
  return { opId: newOpId(), delta, sentQty: q };
}

/**
 * The local count after the back end answered `cloudQty` for a count read (or a change taken) at
 * `sentQty`: the cloud's count plus what was changed here since.
 */
export function settleStock(row: Row, sentQty: number, cloudQty: number, spec: StockTable): Row {
  const now = localQty(row, spec.qty);
  const sent = sentQty;
  const qty = Math.round((cloudQty + (now - sent)) * 1e6) / 1e6;
  return { [spec.qty]: qty, [spec.baseline]: cloudQty, stockPendingOp: null };
}

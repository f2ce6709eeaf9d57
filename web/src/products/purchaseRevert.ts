// Deleting a product that came in through a purchase bill takes back the bill's stock-added marks,
// so the bill's lines can be taken into stock again.
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecordsBulk } from './bulkWrite';
import { dayItemNameKey, getDailyPaymentStatus } from './supplierStock';

export interface RevertResult {
  revertedCount: number;
  affectedInvoices: { id: string; invoiceNo: string; supplierName: string; fullyReverted: boolean }[];
  error?: unknown;
}

const showsStock = (p: LocalRow) => p.stockAdded === true || (Array.isArray(p.stockApplied) && p.stockApplied.length > 0) || ((p.items as LocalRow[]) ?? []).some((l) => l.stockAdded === true);

/** The purchase after the deleted products' stock is taken back, or null when it had none of them. */
export function revertPurchase(p: LocalRow, ids: ReadonlySet<string>): { purchase: LocalRow; fullyReverted: boolean } | null {
  const applied = (Array.isArray(p.stockApplied) ? p.stockApplied : []) as LocalRow[];
  const lines = ((p.items as LocalRow[]) ?? []).map((l) => ({ ...l }));
  const removed = applied.filter((e) => ids.has(String(e.productId ?? '')));
  const kept = applied.filter((e) => !ids.has(String(e.productId ?? '')));
  const ownLines = lines.filter((l) => ids.has(String(l.productId ?? '')));
  if (removed.length === 0 && ownLines.length === 0) return null;
  const names = new Set([...removed.map((e) => String(e.invoiceItemName ?? e.variantName ?? '')), ...ownLines.map((l) => String(l.name ?? ''))].filter(Boolean));
  lines.forEach((line, index) => {
    if (line.stockImportedQty !== undefined && line.stockImportedQty !== null) {
      const taken = removed.filter((e) => (e.lineId ? e.lineId === (line.lineId ?? line.id) : e.itemIndex === index)).reduce((s, e) => s + (Number(e.qtyAdded) || 0), 0);
      if (taken > 0) {
        const rest = Math.max(0, (Number(line.stockImportedQty) || 0) - taken);
        line.stockImportedQty = rest;
        line.stockAdded = rest >= (Number(line.qty) || 0);
        if (!line.stockAdded) delete line.stockAddedAt;
      }
    } else if (line.stockAdded === true && (ids.has(String(line.productId ?? '')) || names.has(String(line.name ?? '')))) {
      line.stockAdded = false;
      delete line.stockAddedAt;
    }
  });
  const fullyReverted = !lines.some((l) => l.stockAdded === true) && kept.length === 0;
  const byLine = removed.some((e) => e.lineId);
  return {
    fullyReverted,
    purchase: {
      ...p, items: lines, stockApplied: kept,
      stockAdded: byLine ? lines.length > 0 && lines.every((l) => l.stockAdded === true) : fullyReverted ? false : p.stockAdded,
      stockAddedAt: fullyReverted || byLine ? null : p.stockAddedAt,
    },
  };
}

export async function revertPurchaseStockOnProductDelete(productIds: readonly string[], db: KestrovaDB = localDb): Promise<RevertResult> {
  try {
    const ids = new Set(productIds.map(String));
    const out: RevertResult = { revertedCount: 0, affectedInvoices: [] };
    const changed: LocalRow[] = [];
    for (const p of await db.purchases.toArray()) {
      if (!showsStock(p)) continue;
      const r = revertPurchase(p, ids);
      if (!r) continue;
      changed.push(r.purchase);
      out.revertedCount += 1;
      out.affectedInvoices.push({ id: String(p.id), invoiceNo: String(p.invoiceNo ?? ''), supplierName: String(p.supplierName ?? ''), fullyReverted: r.fullyReverted });
    }
    if (changed.length) await saveLocalRecordsBulk([{ table: 'purchases', rows: changed, action: 'UPDATE' }], db);
    try {
      const suppliers = await unmarkDayBookStock(db, changed);
      if (suppliers.length) await saveLocalRecordsBulk([{ table: 'suppliers', rows: suppliers, action: 'UPDATE' }], db);
    } catch (error) {
      console.error('[revertPurchaseStockOnProductDelete] supplier reconcile error:', error);
    }
    return out;
  } catch (error) {
    console.error('[revertPurchaseStockOnProductDelete] error:', error);
    return { revertedCount: 0, affectedInvoices: [], error };
  }
}

/** The suppliers whose day book marked the reverted lines stocked, with those marks taken off. */
async function unmarkDayBookStock(db: KestrovaDB, reverted: readonly LocalRow[]): Promise<LocalRow[]> {
  const out = new Map<string, LocalRow>();
  for (const p of reverted) {
    const day = String(p.date ?? '').slice(0, 10);
    const names = new Set(((p.items as LocalRow[]) ?? []).filter((l) => l.stockAdded !== true).map((l) => dayItemNameKey(l.name)));
    if (!p.supplierId || !day || names.size === 0) continue;
    const supplier = out.get(String(p.supplierId)) ?? (await db.suppliers.get(p.supplierId));
    const entry = supplier?.dailyPayments?.[day];
    if (!entry?.items) continue;
    let touched = false;
    const items = { ...entry.items };
    for (const [key, item] of Object.entries(items) as [string, LocalRow][]) {
      if (!item?.stockAdded || !names.has(dayItemNameKey(item.name ?? key.split('|')[0]))) continue;
      items[key] = { ...item, stockAdded: false, stockAddedAt: null };
      touched = true;
    }
    if (!touched) continue;
    out.set(String(p.supplierId), { ...supplier, dailyPayments: { ...supplier!.dailyPayments, [day]: { ...entry, items, status: getDailyPaymentStatus(items) } } });
  }
  return [...out.values()];
}

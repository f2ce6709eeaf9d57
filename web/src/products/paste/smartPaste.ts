// Pasted or scanned item lines to rows of the bulk grid (the text is read by scanning's Smart Paste). Pure.
import { createBulkStockRow, normalizeProductNameKey, productNameMatcher } from '../../core/utils';
import type { ProductRecord } from '../productRecord';

export interface PastedItem {
  name: string;
  qty: number;
  rate: number;
  vendor?: string;
  productId?: string;
}

/** A bulk grid row (the grid's own type lives with its save, which reads the database). */
export type PastedRow = ReturnType<typeof createBulkStockRow> & { existingProductId?: string };

/** Items sharing a name become one with the quantities summed; the first rate and supplier given stay. */
export function mergePastedItems(items: readonly PastedItem[]): PastedItem[] {
  const byKey = new Map<string, PastedItem>();
  for (const it of items) {
    const key = normalizeProductNameKey(it.name);
    const kept = byKey.get(key);
    if (!kept) byKey.set(key, { ...it });
    else {
      kept.qty += it.qty;
      if (!(kept.rate > 0) && it.rate > 0) kept.rate = it.rate;
      if (!kept.vendor && it.vendor) kept.vendor = it.vendor;
      kept.productId ??= it.productId;
    }
  }
  return [...byKey.values()];
}

/** Grid rows of the company's catalogue: a known product lends its details, the pasted values win. */
export function pastedItemsToRows(items: readonly PastedItem[], products: readonly ProductRecord[]): PastedRow[] {
  const parents = products.filter((p) => !p.parentId && !p.parent_id);
  // the same name, else one near name: several near names leave the row to become a new product
  const match = productNameMatcher(parents);
  return mergePastedItems(items).map((it) => {
    const row: PastedRow = { ...createBulkStockRow(), name: it.name, qty: String(it.qty), sell: it.rate > 0 ? String(it.rate) : '', vendor: it.vendor ?? '' };
    const p = (it.productId && parents.find((x) => String(x.id) === it.productId)) || match(it.name).match;
    if (!p) return row;
    const s = (v: unknown) => (v === undefined || v === null ? '' : String(v));
    return {
      ...row, existingProductId: String(p.id), hsn: s(p.hsn), category: s(p.category), subCategory: s(p.subCategory), barcode: s(p.barcode), buy: s(p.buyPrice),
      wholesale: s(p.wholesalePrice), party: s(p.partyPrice), sell: row.sell || s(p.sellPrice), vendor: row.vendor || s(p.vendor), unit: p.unit || 'pcs',
      min: s(p.minStock ?? 5), gst: s(p.gstRate ?? row.gst), hasConversion: !!p.hasConversion, conversionRate: s(p.conversionRate), bulkUnit: s(p.bulkUnit),
      bulkRetailPrice: s(p.bulkRetailPrice), bulkWholesalePrice: s(p.bulkWholesalePrice), bulkMinStock: s(p.bulkMinStock),
    };
  });
}

/** Items read off a bill or a list as the bulk grid's rows: at least three rows, the count being the items. */
export function gridOfItems(items: readonly PastedItem[], products: readonly ProductRecord[]): { rows: PastedRow[]; count: number } {
  const rows = pastedItemsToRows(items, products);
  const pad = Array.from({ length: Math.max(0, 3 - rows.length) }, () => createBulkStockRow() as PastedRow);
  return { rows: [...rows, ...pad], count: rows.length };
}

// The products a checkout leaves running low, as items for the restock drafts of the products
// screen (sales and service drafts kept apart). Pure.
import type { ProductRecord } from '../../products/productRecord';
import type { LowStockItem } from '../../products/lowStock';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { num } from '../../sales/money';

const minOf = (p: ProductRecord) => (p.minStock === undefined || p.minStock === null || (p.minStock as unknown) === '' ? 5 : num(p.minStock));

/** Lines sold (not returned) whose product, not a service, is left with 0 … minimum in stock. */
export function restockAfterSale(lines: readonly InvoiceItem[], products: readonly ProductRecord[]): { sales: LowStockItem[]; service: LowStockItem[] } {
  const sold = new Map<string, number>();
  for (const l of lines) {
    if (!l.productId || num(l.qty) <= 0 || l.fromDailyBill) continue;
    const units = num(l.trueDeductQty) || num(l.qty);
    sold.set(String(l.productId), (sold.get(String(l.productId)) ?? 0) + units);
  }
  const out = { sales: [] as LowStockItem[], service: [] as LowStockItem[] };
  for (const [id, units] of sold) {
    const p = products.find((x) => String(x.id) === id);
    if (!p || p.type === 'service') continue;
    const left = num(p.qty) - units;
    const min = minOf(p);
    if (left < 0 || left > min) continue;
    const item: LowStockItem = {
      id, productId: id, name: p.name, qty: left, minStock: min, reorderQty: Math.max(min - left, min), vendor: String(p.vendor ?? ''), category: p.category || 'General',
      type: String(p.type || 'product'), unit: p.unit || 'pcs', buyPrice: num(p.buyPrice), hsn: p.hsn,
    };
    (p.type === 'spare' ? out.service : out.sales).push(item);
  }
  return out;
}

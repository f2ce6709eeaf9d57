// Purchase bill lines not yet taken into stock, and marking a line stocked once the products screen
// takes it in, so the same line is never added twice.
import { getTodayIST } from '../core/utils';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { isVariantInvoiceLine } from './productRecord';

export interface PurchaseStockRow {
  invoiceId: string; invoiceNo: string; invoiceDate: string; supplierName: string; itemName: string; itemIndex: number;
  qty: number; unit: string; buyRate: number; gstRate: number; hsn: string; isVariant: boolean; size: string; colour: string;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const itemsOf = (p: LocalRow): LocalRow[] => (Array.isArray(p.items) ? (p.items as LocalRow[]) : []);

/** How much of a line is already in stock. */
function importedQty(line: LocalRow): number {
  if (line.stockImportedQty !== undefined && line.stockImportedQty !== null) return Math.max(0, num(line.stockImportedQty));
  return line.stockAdded === true ? num(line.qty) : 0;
}

export function buildPurchaseStockRows(purchases: readonly LocalRow[], opts: { companyId?: string | null; supplierName?: string }): PurchaseStockRow[] {
  const company = text(opts.companyId) || 'default';
  const supplier = text(opts.supplierName).toLowerCase();
  const out: PurchaseStockRow[] = [];
  for (const p of purchases) {
    if (text(p.type || 'purchase_invoice') !== 'purchase_invoice' || p.isDailyMode === true || p.isRestockDraft === true || p.status === 'Draft') continue;
    if ((text(p.companyId) || 'default') !== company) continue;
    // a bill marked stocked as a whole has nothing left, whatever its lines say
    if (p.stockAdded === true && !itemsOf(p).some((l) => l.stockImportedQty !== undefined)) continue;
    const supplierName = text(p.supplierName);
    if (supplier && supplierName.toLowerCase() !== supplier) continue;
    itemsOf(p).forEach((line, itemIndex) => {
      const left = num(line.qty) - importedQty(line);
      if (!text(line.name) || left <= 0 || (line.stockAdded === true && line.stockImportedQty === undefined)) return;
      out.push({
        invoiceId: String(p.id), invoiceNo: text(p.invoiceNo), invoiceDate: text(p.date).slice(0, 10), supplierName, itemName: text(line.name), itemIndex,
        qty: left, unit: text(line.unit) || 'pcs', buyRate: num(line.buyRate ?? line.rate), gstRate: num(line.gstRate), hsn: text(line.hsn),
        isVariant: isVariantInvoiceLine(p, line), size: text(line.size), colour: text(line.colour ?? line.color),
      });
    });
  }
  return out;
}

/** Supplier names with their counts, for the filter. */
export function pendingSuppliers(rows: readonly PurchaseStockRow[]): { name: string; count: number }[] {
  const counts = new Map<string, { name: string; count: number }>();
  for (const r of rows) {
    const key = r.supplierName.toLowerCase();
    const c = counts.get(key) ?? { name: r.supplierName, count: 0 };
    c.count += 1;
    counts.set(key, c);
  }
  return [...counts.values()];
}

/** The product form's fields filled from a line; what the user already typed stays where noted. */
export function formFromPurchaseLine(line: PurchaseStockRow, form: { vendor: string; sellPrice: string; wholesalePrice: string; unit: string; hsn: string; category: string }) {
  return {
    name: line.itemName, vendor: line.supplierName || form.vendor, buyPrice: String(line.buyRate),
    sellPrice: form.sellPrice || String(Math.round(line.buyRate * 1.25)), wholesalePrice: form.wholesalePrice || String(line.buyRate),
    qty: String(line.qty), unit: line.unit || form.unit || 'pcs', hsn: line.hsn || form.hsn, category: form.category || 'General',
    stockDate: line.invoiceDate || getTodayIST(),
  };
}

/** Marks `qtyAdded` of a bill line as taken into stock and queues the bill. */
export async function reconcilePurchaseStock(
  args: { invoiceId: string; itemName: string; itemIndex?: number; productId: string; parentId?: string; variantName?: string; qtyAdded: number; wasNew: boolean },
  db: KestrovaDB = localDb,
): Promise<void> {
  const bill = await db.purchases.get(args.invoiceId);
  if (!bill) throw new Error('Purchase bill not found');
  const items = itemsOf(bill).map((l) => ({ ...l }));
  const index = args.itemIndex !== undefined && text(items[args.itemIndex]?.name) === text(args.itemName)
    ? args.itemIndex
    : items.findIndex((l) => text(l.name).toLowerCase() === text(args.itemName).toLowerCase() && num(l.qty) > importedQty(l));
  if (index < 0) throw new Error(`Line "${args.itemName}" not found on the bill`);
  const line = items[index];
  const imported = Math.min(num(line.qty), importedQty(line) + Math.max(0, num(args.qtyAdded)));
  const now = new Date().toISOString();
  line.stockImportedQty = imported;
  line.stockAdded = imported >= num(line.qty);
  line.productId = args.productId;
  if (line.stockAdded) line.stockAddedAt = now;
  const applied = Array.isArray(bill.stockApplied) ? [...(bill.stockApplied as LocalRow[])] : [];
  applied.push({ invoiceItemName: args.itemName, itemIndex: index, productId: args.productId, parentId: args.parentId, variantName: args.variantName, qtyAdded: args.qtyAdded, wasNew: args.wasNew });
  const all = items.every((l) => l.stockAdded === true);
  await saveLocalRecord('purchases', { ...bill, items, stockApplied: applied, stockAdded: all, stockAddedAt: all ? now : null }, { action: 'UPDATE', db });
}

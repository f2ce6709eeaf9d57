// Lines brought in by Smart Paste or Scan Bill, matched to the catalogue and appended to the cart.
import { generateId } from '../core/utils';
import type { ProductRecord } from '../products/productRecord';
import { nameKey, productFitsBill, type BillKind } from './cartRules';
import { toGstRate } from '../sales/supplyType';
import type { InvoiceItem } from '../sales/invoiceRecord';
import { num, roundMoney } from '../sales/money';

export interface ImportItem { name: string; qty?: number; rate?: number; productId?: string; vendor?: string }

/** The catalogue product an imported line names: by id, else by name key, the bill's kind first. */
export function findImportedProduct(item: ImportItem, products: readonly ProductRecord[], kind: BillKind): ProductRecord | undefined {
  if (item.productId) {
    const byId = products.find((p) => p.id === item.productId);
    if (byId) return byId;
  }
  const key = nameKey(item.name);
  if (!key) return undefined;
  const same = products.filter((p) => nameKey(p.name) === key);
  return same.find((p) => productFitsBill(p, kind)) ?? same[0];
}

/** The cart with its described or priced lines kept and the imported ones appended. */
export function appendImportedItems(cart: readonly InvoiceItem[], imported: readonly ImportItem[], products: readonly ProductRecord[], kind: BillKind): { items: InvoiceItem[]; added: number } {
  const kept = cart.filter((l) => String(l.description ?? '').trim() !== '' || num(l.rate) > 0);
  const lines = imported
    .filter((i) => String(i.name ?? '').trim())
    .map((i): InvoiceItem => {
      const p = findImportedProduct(i, products, kind);
      const qty = num(i.qty) > 0 ? num(i.qty) : 1;
      const rate = num(i.rate) > 0 ? num(i.rate) : num(p?.sellPrice);
      return {
        id: generateId(), description: p?.name ?? String(i.name).trim(), hsn: p?.hsn ?? '', qty, trueDeductQty: qty, rate, buyRate: num(p?.buyPrice),
        gstRate: p ? toGstRate(p.gstRate) : '', amount: roundMoney(qty * rate), warranty: String((p as { warranty?: string } | undefined)?.warranty || 'No Warranty'),
        vendor: p?.vendor || i.vendor || '', category: p?.category ?? '', subCategory: p?.subCategory ?? '', vendorStatus: 'unpaid',
        image: p?.image ?? null, productId: p?.id, ...(p ? { maxStock: num(p.qty) } : {}),
      };
    });
  return { items: [...kept, ...lines], added: lines.length };
}

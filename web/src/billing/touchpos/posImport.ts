// Items read by Smart Paste or Scan Bill put into the touch screen's cart: each is matched to a
// catalogue product by name and checked against its stock. Pure.
import { normalizeProductNameSearchKey } from '../../core/utils';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { num } from '../../sales/money';
import type { PriceList, Toast } from '../cartRules';
import { posAddProduct } from './posCart';
import type { PosMode } from './posCatalogue';

export interface ParsedItem { name: string; qty?: number | string | null; rate?: number | string | null }

function findByName(products: readonly ProductRecord[], name: string): ProductRecord | undefined {
  const lower = name.trim().toLowerCase();
  const exact = products.find((p) => String(p.name ?? '').trim().toLowerCase() === lower);
  if (exact) return exact;
  const key = normalizeProductNameSearchKey(name);
  return key ? products.find((p) => normalizeProductNameSearchKey(p.name) === key) : undefined;
}

const importRate = (p: ProductRecord, list: PriceList) =>
  list === 'party' ? num(p.partyPrice) || num(p.sellPrice) : list === 'wholesale' ? num(p.wholesalePrice) || num(p.sellPrice) : num(p.sellPrice);

export function importParsedItems(cart: readonly InvoiceItem[], parsed: readonly ParsedItem[], products: readonly ProductRecord[], o: { mode: PosMode; priceList: PriceList }): { items: InvoiceItem[]; rejected: string[]; toasts: Toast[] } {
  const items = cart.slice();
  const rejected: string[] = [];
  let imported = 0;
  for (const row of parsed) {
    const name = String(row.name ?? '').trim();
    const p = name ? findByName(products, name) : undefined;
    if (!p) {
      rejected.push(`${name} (Not Found)`);
      continue;
    }
    const qty = num(row.qty) > 0 ? num(row.qty) : 1;
    const stock = num(p.qty);
    if (stock < qty) {
      rejected.push(`${name} (Low Stock)`);
      continue;
    }
    // Lines already in the cart, and those this import has just added, count against the stock.
    const inCart = items.filter((l) => l.productId === p.id && !l.locked && num(l.qty) > 0).reduce((s, l) => s + (num(l.trueDeductQty) || num(l.qty)), 0);
    if (inCart + qty > stock) {
      rejected.push(`${name} (Exceeds Limit)`);
      continue;
    }
    const base = posAddProduct([], p, { mode: o.mode, priceList: '', bulkUnitsOn: false }).items[0];
    if (!base) continue;
    const rate = num(row.rate) > 0 ? num(row.rate) : importRate(p, o.priceList);
    items.push({ ...base, rate, qty, amount: rate * qty, trueDeductQty: qty, isTaxInclusive: false });
    imported += 1;
  }
  const toasts: Toast[] = [];
  if (imported) toasts.push({ message: `Imported ${imported} items`, kind: 'success', key: 'posImported', vars: { n: imported } });
  if (rejected.length) toasts.push({ message: `Rejected ${rejected.length} items`, kind: 'warning', key: 'posRejected', vars: { n: rejected.length } });
  return { items, rejected, toasts };
}

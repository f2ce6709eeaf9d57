// The quick add form of the touch screen: a product typed in at the counter, checked and built as
// the catalogue stores it. Pure; the view saves the row.
import type { ProductRecord } from '../../products/productRecord';
import type { PosMode } from './posCatalogue';
import { t } from '../../core/i18n';
import '../sellTexts';

export interface QuickAddForm {
  usage: 'product' | 'spare';
  name: string;
  category: string;
  subCategory: string;
  vendor: string;
  qty: string;
  buyPrice: string;
  sellPrice: string;
}

export const emptyQuickAdd = (mode: PosMode): QuickAddForm => ({
  usage: mode === 'service' ? 'spare' : 'product', name: '', category: '', subCategory: '', vendor: '', qty: '', buyPrice: '', sellPrice: '',
});

const filled = (v: string) => v.trim() !== '';
const amount = (v: string) => (filled(v) && Number.isFinite(Number(v)) ? Number(v) : NaN);

/** Name, sell price and stock are needed; prices and stock are numbers of 0 or more. */
export function quickAddRefusal(f: QuickAddForm): string | null {
  if (!filled(f.name) || !filled(f.sellPrice) || !filled(f.qty)) return t('sellMsg.quickFill');
  const sell = amount(f.sellPrice);
  const qty = amount(f.qty);
  const buy = filled(f.buyPrice) ? amount(f.buyPrice) : 0;
  if (!(sell >= 0) || !(qty >= 0) || !(buy >= 0)) return t('sellMsg.quickNumbers');
  return null;
}

export function buildQuickProduct(f: QuickAddForm, at: { id: string; storeId: string; companyId: string; now: string }): ProductRecord {
  const qty = amount(f.qty);
  const buy = filled(f.buyPrice) ? amount(f.buyPrice) : 0;
  return {
    id: at.id, name: f.name.trim(), category: f.category.trim() || 'General', subCategory: f.subCategory.trim(), sellPrice: amount(f.sellPrice), buyPrice: buy,
    vendor: f.vendor.trim(), qty, purchaseQty: qty, type: f.usage, dateAdded: at.now, storeId: at.storeId || 'main', companyId: at.companyId, unit: 'pcs', minStock: 5,
  };
}

const distinct = (values: unknown[]) => {
  const seen = new Map<string, string>();
  for (const v of values) {
    const s = String(v ?? '').trim();
    if (s && !seen.has(s.toLowerCase())) seen.set(s.toLowerCase(), s);
  }
  return [...seen.values()].sort((a, b) => a.localeCompare(b));
};

/** What the form suggests: existing categories, the sub categories of the typed category, the shown products' vendors. */
export function quickAddSuggestions(all: readonly ProductRecord[], shown: readonly ProductRecord[], category: string) {
  const cat = category.trim().toLowerCase();
  return {
    categories: distinct(all.map((p) => p.category)),
    subCategories: distinct(all.filter((p) => !cat || String(p.category ?? '').trim().toLowerCase() === cat).map((p) => p.subCategory)),
    vendors: distinct(shown.map((p) => p.vendor)),
  };
}

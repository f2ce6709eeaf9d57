// What the touch screen shows of the catalogue: the category rail, the subcategory chips, the
// tiles and their badges. Pure.
import { normalizeProductNameSearchKey } from '../../core/utils';
import type { ProductRecord } from '../../products/productRecord';
import { num } from '../../sales/money';
import { priceForList, type PriceList } from '../cartRules';

export type PosMode = 'sales' | 'service';
type P = Partial<ProductRecord>;

const low = (v: unknown) => String(v ?? '').trim().toLowerCase();
const parentOf = (p: P) => String(p.parentId ?? p.parent_id ?? '');

/** Products of the screen's mode; an untyped product goes by its category. */
export function fitsPosMode(p: P, mode: PosMode): boolean {
  const type = String(p.type ?? '');
  if (mode === 'sales') return type ? type === 'product' : low(p.category) !== 'service';
  return type ? type === 'spare' || type === 'service' : low(p.category) === 'service';
}

export function posCategories(products: readonly P[], mode: PosMode, categoryRules?: Record<string, unknown> | null): string[] {
  const subNames = new Set(products.map((p) => low(p.subCategory)).filter(Boolean));
  const fitting = new Set(products.filter((p) => fitsPosMode(p, mode)).map((p) => low(p.category)));
  const names = [...new Set(products.map((p) => String(p.category ?? '').trim()).filter(Boolean))].sort((a, b) => a.localeCompare(b));
  const out: string[] = [];
  const seen = new Set<string>();
  for (const name of [...names, ...Object.keys(categoryRules ?? {})]) {
    const key = low(name);
    if (!key || seen.has(key)) continue;
    seen.add(key);
    if (subNames.has(key) || !fitting.has(key) || (mode === 'sales' && key === 'service')) continue;
    out.push(name);
  }
  return ['All', ...out];
}

/** Categories whose products of this mode carry subcategories (the rail shows a dot). */
export function categoriesWithSubs(products: readonly P[], mode: PosMode): Set<string> {
  return new Set(products.filter((p) => fitsPosMode(p, mode) && low(p.subCategory)).map((p) => low(p.category)));
}

export function posSubcategories(products: readonly P[], category: string, mode: PosMode): string[] {
  if (category === 'All') return [];
  const cat = low(category);
  const inCat = products.filter((p) => low(p.category) === cat && fitsPosMode(p, mode));
  const ids = new Set(inCat.map((p) => String(p.id)));
  const variants = products.filter((p) => ids.has(parentOf(p)) && fitsPosMode(p, mode));
  const firstForm = new Map<string, string>();
  for (const p of [...inCat, ...variants]) {
    const name = String(p.subCategory ?? '').trim();
    if (name && !firstForm.has(low(name))) firstForm.set(low(name), name);
  }
  const subs = [...firstForm.values()].sort((a, b) => a.localeCompare(b));
  return subs.length ? ['All', ...subs] : [];
}

export interface GridFilter {
  category: string;
  subCategory: string;
  search: string;
  mode: PosMode;
}

export function posVisibleProducts<T extends P>(products: readonly T[], f: GridFilter): T[] {
  const cat = low(f.category);
  const sub = low(f.subCategory);
  const key = normalizeProductNameSearchKey(f.search);
  const text = f.search.trim().toLowerCase();
  const byId = new Map(products.map((p) => [String(p.id), p]));
  const variantsOf = new Map<string, T[]>();
  for (const p of products) {
    const parent = parentOf(p);
    if (parent) variantsOf.set(parent, [...(variantsOf.get(parent) ?? []), p]);
  }
  return products.filter((p) => {
    const parent = byId.get(parentOf(p));
    // Variants are picked from their parent's tile.
    if (parent && (f.category === 'All' || low(parent.category) === cat)) return false;
    if (f.category !== 'All' && low(p.category) !== cat) return false;
    if (f.subCategory !== 'All' && low(p.subCategory) !== sub && !(variantsOf.get(String(p.id)) ?? []).some((v) => low(v.subCategory) === sub)) return false;
    if (text && !normalizeProductNameSearchKey(p.name).includes(key) && !low(p.hsn).includes(text)) return false;
    return fitsPosMode(p, f.mode);
  });
}

// the variants of each parent, worked out once per catalogue instead of a pass over it per scan
const variantsByParent = new WeakMap<readonly P[], Map<string, P[]>>();

export function variantsOf<T extends P>(products: readonly T[], product: P): T[] {
  let byParent = variantsByParent.get(products);
  if (!byParent) {
    byParent = new Map();
    for (const p of products) {
      const parent = parentOf(p);
      if (!parent) continue;
      const list = byParent.get(parent);
      if (list) list.push(p);
      else byParent.set(parent, [p]);
    }
    variantsByParent.set(products, byParent);
  }
  return [...((byParent.get(String(product.id)) ?? []) as T[])];
}

/** The rate of a tile or new line: a tier price for the list wins, then the list's own rule. */
export function posPrice(p: P, list: PriceList, bulkUnitsOn: boolean): number {
  const effective = !bulkUnitsOn && (list === 'bulk_retail' || list === 'bulk_wholesale') ? '' : list;
  return tierPrice(p, effective) ?? priceForList(p, effective);
}

/** The product's own price for a named list, when it has one. */
export function tierPrice(p: P, list: PriceList): number | undefined {
  const tier = p.tierPrices?.[String(list)];
  return list && tier !== undefined && Number.isFinite(Number(tier)) ? Number(tier) : undefined;
}

export interface TileBadges {
  noStock: boolean;
  lowStock: number | null;
  bulk: string | null;
}

export function tileBadges(p: P, bulkUnitsOn: boolean): TileBadges {
  const stock = num(p.qty);
  const min = num(p.minStock) || 5;
  const counted = p.type !== 'service';
  return {
    noStock: counted && stock <= 0,
    lowStock: counted && stock > 0 && stock <= min ? stock : null,
    bulk: bulkUnitsOn && p.hasConversion && p.bulkUnit ? String(p.bulkUnit) : null,
  };
}

const ICONS: readonly [string, string][] = [
  ['phone', 'smartphone'], ['mobile', 'smartphone'], ['shirt', 'checkroom'], ['saree', 'checkroom'], ['shoe', 'ice_skating'],
  ['laptop', 'laptop'], ['headphone', 'headphones'], ['earphone', 'headphones'], ['watch', 'watch'], ['camera', 'photo_camera'],
  ['game', 'sports_esports'], ['speaker', 'speaker'], ['rice', 'rice_bowl'], ['food', 'restaurant'], ['tea', 'emoji_food_beverage'],
  ['drink', 'local_drink'], ['juice', 'local_drink'], ['car', 'directions_car'], ['bike', 'two_wheeler'], ['repair', 'build'],
  ['tool', 'handyman'], ['book', 'menu_book'], ['pen', 'edit'], ['gift', 'redeem'], ['soap', 'soap'], ['charger', 'power'],
];
export const TILE_COLOURS: readonly string[] = Object.freeze([
  '#4f46e5', '#0891b2', '#059669', '#d97706', '#dc2626', '#7c3aed', '#db2777', '#2563eb', '#65a30d', '#ea580c', '#0d9488',
]);

export function tileIcon(name: unknown): { icon: string; colour: string } {
  const text = String(name ?? '').toLowerCase();
  const icon = ICONS.find(([word]) => text.includes(word))?.[1] ?? 'inventory_2';
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (h * 31 + text.charCodeAt(i)) | 0;
  return { icon, colour: TILE_COLOURS[Math.abs(h) % TILE_COLOURS.length] };
}

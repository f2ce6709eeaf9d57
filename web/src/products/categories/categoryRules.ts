// Categories and sub-categories of a product list: counts, rename, delete, move, and the typing
// suggestions of the category fields. Pure: the screen saves what these return.
import type { ProductRecord } from '../productRecord';

export type CategoryKind = 'category' | 'subcategory';

export interface CategoryEntry {
  name: string;
  count: number;
}

const catOf = (p: ProductRecord) => String(p.category || 'General');
const subOf = (p: ProductRecord) => String(p.subCategory ?? '');
const valueOf = (p: ProductRecord, kind: CategoryKind) => (kind === 'category' ? catOf(p) : subOf(p));
const byName = (a: CategoryEntry, b: CategoryEntry) => a.name.localeCompare(b.name);

/** "General" is every product's fallback, so it is never listed to rename or delete. */
export function categoryEntries(products: readonly ProductRecord[], kind: CategoryKind): CategoryEntry[] {
  const counts = new Map<string, number>();
  for (const p of products) {
    const v = valueOf(p, kind);
    if (kind === 'category' ? v === 'General' : !v) continue;
    counts.set(v, (counts.get(v) ?? 0) + 1);
  }
  return [...counts].map(([name, count]) => ({ name, count })).sort(byName);
}

function setValue(p: ProductRecord, kind: CategoryKind, value: string): ProductRecord {
  return kind === 'category' ? { ...p, category: value } : { ...p, subCategory: value };
}

export interface CategoryResult {
  products: ProductRecord[];
  message: string;
}

export function renameCategory(products: readonly ProductRecord[], kind: CategoryKind, from: string, to: string): CategoryResult | null {
  const name = to.trim();
  if (!name || name === from) return null;
  return {
    products: products.map((p) => (valueOf(p, kind) === from ? setValue(p, kind, name) : p)),
    message: `Renamed ${kind} '${from}' to '${name}'`,
  };
}

export function deleteCategory(products: readonly ProductRecord[], kind: CategoryKind, name: string): CategoryResult {
  return {
    products: products.map((p) => (valueOf(p, kind) === name ? setValue(p, kind, kind === 'category' ? 'General' : '') : p)),
    message: `Deleted ${kind} '${name}'`,
  };
}

export function moveToCategory(products: readonly ProductRecord[], kind: CategoryKind, ids: ReadonlySet<string>, target: string): CategoryResult {
  const n = ids.size;
  return {
    products: products.map((p) => (ids.has(String(p.id)) ? setValue(p, kind, target) : p)),
    message: `Moved ${n} product${n > 1 ? 's' : ''} to '${target}'`,
  };
}

/** The products whose category or sub-category differs from the list they came from. */
export function changedCategoryProducts(before: readonly ProductRecord[], after: readonly ProductRecord[]): ProductRecord[] {
  const old = new Map(before.map((p) => [String(p.id), p]));
  return after.filter((p) => {
    const o = old.get(String(p.id));
    return !!o && (catOf(o) !== catOf(p) || subOf(o) !== subOf(p));
  });
}

const loose = (s: string) => s.trim().replace(/\s+/g, ' ').toLowerCase();

/** Up to six known values containing the typed text, ignoring case; nothing once one is typed exactly. */
export function categorySuggestions(known: readonly string[], typed: string, limit = 6): string[] {
  const needle = typed.trim().toLowerCase();
  if (!needle || known.includes(typed)) return [];
  return [...new Set(known)].filter((k) => k.toLowerCase().includes(needle)).slice(0, limit);
}

/** A known value equal to the typed one except for letter case or spacing. */
export function existingVariant(known: readonly string[], typed: string): string | null {
  if (!typed.trim() || known.includes(typed)) return null;
  return known.find((k) => loose(k) === loose(typed)) ?? null;
}

/** Distinct categories of the products (missing ones count as "General"), sorted. */
export function knownCategories(products: readonly ProductRecord[]): string[] {
  return [...new Set(products.map(catOf))].sort((a, b) => a.localeCompare(b));
}

export function knownSubCategories(products: readonly ProductRecord[], category: string): string[] {
  return [...new Set(products.filter((p) => catOf(p) === category).map(subOf).filter(Boolean))].sort((a, b) => a.localeCompare(b));
}

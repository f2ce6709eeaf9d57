// The products screen's list: parents with their variants, the filters, low stock, totals and the
// similar-name check. Pure, so a hundred thousand rows filter without touching the database.
import type { ProductRecord } from './productRecord';
import { nameSimilarity } from '../core/utils';
import { nearNameCandidates } from './nearNames';

export type ListTab = 'product' | 'spare' | 'damage';

export interface ListFilters {
  type: ListTab;
  category: string;
  subCategory: string;
  search: string;
  lowOnly: boolean;
}

export interface ListRow {
  product: ProductRecord;
  isVariant: boolean;
  variantCount: number;
  low: boolean;
}

export interface ProductGroups {
  parents: ProductRecord[];
  variantsOf: Map<string, ProductRecord[]>;
}

const parentIdOf = (p: ProductRecord) => String(p.parentId ?? p.parent_id ?? '');
const minOf = (p: ProductRecord) => (p.minStock === undefined || p.minStock === null || (p.minStock as unknown) === '' ? 5 : Number(p.minStock) || 0);
export const ownLow = (p: ProductRecord) => (Number(p.qty) || 0) <= minOf(p);

/** Parents of one type (no parent id) and each one's variants, in the catalogue's order. */
export function groupProducts(products: readonly ProductRecord[], type: string): ProductGroups {
  const parents: ProductRecord[] = [];
  const variantsOf = new Map<string, ProductRecord[]>();
  for (const p of products) {
    if ((p.type || 'product') !== type) continue;
    const pid = parentIdOf(p);
    if (!pid) {
      parents.push(p);
      continue;
    }
    let list = variantsOf.get(pid);
    if (!list) variantsOf.set(pid, (list = []));
    list.push(p);
  }
  // by name, so a shop finds its catalogue in the order it reads it
  const keyed = parents.map((p) => [sortKey(p), p] as const);
  keyed.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  return { parents: keyed.map((k) => k[1]), variantsOf };
}

const sortKey = (p: ProductRecord) => String(p.name ?? '').toLowerCase();

// past this many changed rows a regrouping is as quick
const MOST_CHANGED = 200;

/** Puts `fresh` in `old`'s place among the sorted parents; false when its name key moved it or `old` is not there. */
function replaceParent(parents: ProductRecord[], old: ProductRecord, fresh: ProductRecord): boolean {
  const key = sortKey(old);
  if (sortKey(fresh) !== key) return false;
  let lo = 0;
  let hi = parents.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (sortKey(parents[mid]) < key) lo = mid + 1;
    else hi = mid;
  }
  for (let i = lo; i < parents.length && sortKey(parents[i]) === key; i++) {
    if (parents[i] === old) {
      parents[i] = fresh;
      return true;
    }
  }
  return false;
}

export interface KeptGroups {
  products: readonly ProductRecord[];
  type: string;
  groups: ProductGroups;
  /** whether these groups were sorted afresh */
  regrouped: boolean;
}

/**
 * groupProducts over `products`, built from the earlier grouping when a write changed a few rows in
 * place (a sale's stock, a price) without moving them: no sort over the whole catalogue again.
 */
export function keptProductGroups(products: readonly ProductRecord[], type: string, before: KeptGroups | null): KeptGroups {
  if (before && before.products === products && before.type === type) return before;
  if (before && before.type === type && before.products.length === products.length) {
    const changed: number[] = [];
    for (let i = 0; i < products.length && changed.length <= MOST_CHANGED; i++) if (before.products[i] !== products[i]) changed.push(i);
    if (changed.length <= MOST_CHANGED) {
      const parents = [...before.groups.parents];
      const variantsOf = new Map(before.groups.variantsOf);
      const moved = (i: number) => {
        const old = before.products[i];
        const fresh = products[i];
        if (!old || !fresh || old.id !== fresh.id) return true;
        const listed = (p: ProductRecord) => (p.type || 'product') === type;
        if (listed(old) !== listed(fresh)) return true;
        if (!listed(old)) return false;
        const pid = parentIdOf(old);
        if (pid !== parentIdOf(fresh)) return true;
        if (!pid) return !replaceParent(parents, old, fresh);
        const list = variantsOf.get(pid) ?? [];
        const at = list.indexOf(old);
        if (at < 0) return true;
        const next = [...list];
        next[at] = fresh;
        variantsOf.set(pid, next);
        return false;
      };
      if (!changed.some(moved)) return { products, type, groups: { parents, variantsOf }, regrouped: false };
    }
  }
  return { products, type, groups: groupProducts(products, type), regrouped: true };
}

/** A keeper of the last grouping: each call answers the groups of the given list. */
export function productGroupsKeeper(): (products: readonly ProductRecord[], type: string) => ProductGroups {
  let last: KeptGroups | null = null;
  return (products, type) => (last = keptProductGroups(products, type, last)).groups;
}

// A row's searched fields joined once (a typed text never holds the separator, so no match spans two
// fields), so each keystroke is one look through a ready string per product; rows are replaced, not
// changed, when a product is written, so a row's text stays its own.
const SEP = '\u0001';
const haystacks = new WeakMap<ProductRecord, { text: string; codes: string }>();
function haystackOf(p: ProductRecord) {
  let h = haystacks.get(p);
  if (!h) {
    h = {
      text: [p.name, p.subCategory, p.category, p.vendor].map((v) => String(v ?? '').toLowerCase()).join(SEP),
      // codes are matched as typed: a scanner gives them exactly
      codes: [p.hsn, p.barcode].map((v) => String(v ?? '')).join(SEP),
    };
    haystacks.set(p, h);
  }
  return h;
}

function passes(p: ProductRecord, f: ListFilters, needle: string, rawNeedle: string, low: boolean): boolean {
  if (f.category !== 'All' && (p.category || 'General') !== f.category) return false;
  if (f.subCategory !== 'All' && (p.subCategory || '') !== f.subCategory) return false;
  if (f.lowOnly && !low) return false;
  if (!needle) return true;
  if (needle.includes(SEP)) return false;
  const h = haystackOf(p);
  return h.text.includes(needle) || h.codes.includes(rawNeedle);
}

/**
 * The rows shown: each parent that passes (or has a passing variant), followed by its variants while
 * it is expanded. A parent counts as low when it or any variant is low.
 */
export function buildProductRows(groups: ProductGroups, f: ListFilters, expanded: ReadonlySet<string> = new Set()): { rows: ListRow[]; listedParents: { parent: ProductRecord; selfPasses: boolean; passingVariants: ProductRecord[] }[] } {
  const rawNeedle = f.search.trim();
  const needle = rawNeedle.toLowerCase();
  const rows: ListRow[] = [];
  const listedParents: { parent: ProductRecord; selfPasses: boolean; passingVariants: ProductRecord[] }[] = [];
  for (const parent of groups.parents) {
    const variants = groups.variantsOf.get(String(parent.id)) ?? [];
    const low = ownLow(parent) || variants.some(ownLow);
    const selfPasses = passes(parent, f, needle, rawNeedle, low);
    const passingVariants = variants.filter((v) => passes(v, f, needle, rawNeedle, ownLow(v)));
    if (!selfPasses && passingVariants.length === 0) continue;
    listedParents.push({ parent, selfPasses, passingVariants });
    rows.push({ product: parent, isVariant: false, variantCount: variants.length, low });
    if (expanded.has(String(parent.id))) {
      for (const v of variants) rows.push({ product: v, isVariant: true, variantCount: 0, low: ownLow(v) });
    }
  }
  return { rows, listedParents };
}

export interface ListTotals {
  count: number;
  buyValue: number;
  sellValue: number;
  stock: number;
}

/** Totals of the listed parents; a parent with variants counts its variants instead of itself. */
export function listTotals(listed: ReturnType<typeof buildProductRows>['listedParents'], groups: ProductGroups): ListTotals {
  const t: ListTotals = { count: 0, buyValue: 0, sellValue: 0, stock: 0 };
  const add = (p: ProductRecord) => {
    const q = Number(p.qty) || 0;
    t.count += 1;
    t.stock += q;
    t.buyValue += (Number(p.buyPrice) || 0) * q;
    t.sellValue += (Number(p.sellPrice) || 0) * q;
  };
  for (const { parent, selfPasses, passingVariants } of listed) {
    const all = groups.variantsOf.get(String(parent.id)) ?? [];
    if (all.length === 0) add(parent);
    else for (const v of selfPasses ? all : passingVariants) add(v);
  }
  return t;
}

/** "All", the tab's categories, and the categories named in the exchange policy rules. */
export function categoryChips(groups: ProductGroups, policyCategories: readonly string[] = []): string[] {
  const seen = new Set<string>();
  for (const p of groups.parents) seen.add(p.category || 'General');
  for (const c of policyCategories) if (c) seen.add(c);
  return ['All', ...[...seen].sort((a, b) => a.localeCompare(b))];
}

export function subCategoryChips(groups: ProductGroups, category: string): string[] {
  if (category === 'All') return [];
  const seen = new Set<string>();
  for (const p of groups.parents) if ((p.category || 'General') === category) seen.add(p.subCategory || '');
  return ['All', ...[...seen].sort((a, b) => a.localeCompare(b))];
}

/** The five most similar products of the same type (70 and up), most similar first. */
/** The form's near-name matches; on the Damage tab the damaged records (any type) are weighed too. */
export function similarProducts(name: string, products: readonly ProductRecord[], type: string, editedId?: string | null, damaged: readonly ProductRecord[] = []): { product: ProductRecord; score: number }[] {
  if (name.trim().length < 3) return [];
  const out: { product: ProductRecord; score: number }[] = [];
  // only the names that can reach 70 are compared
  const candidates = [...nearNameCandidates(name, products).filter((p) => (p.type || 'product') === type), ...damaged];
  for (const p of candidates) {
    if (editedId && String(p.id) === String(editedId)) continue;
    const score = nameSimilarity(name, p.name);
    if (score >= 70) out.push({ product: p, score });
  }
  return out.sort((a, b) => b.score - a.score).slice(0, 5);
}

export function stockStatus(p: ProductRecord, variantCount: number): 'VARIANTS' | 'OUT OF STOCK' | 'LOW STOCK' | 'IN STOCK' {
  if (variantCount > 0) return 'VARIANTS';
  const q = Number(p.qty) || 0;
  if (q <= 0) return 'OUT OF STOCK';
  if (q <= minOf(p)) return 'LOW STOCK';
  return 'IN STOCK';
}

export interface FormNameCheck {
  /** another product of the type with the same letters and digits */
  duplicate: ProductRecord | null;
  /** adding a name that belongs to a variant family: it must be edited there */
  variantClash: ProductRecord | null;
  /** adding: a name 90 % or more alike asks first; 80–89 % only warns */
  high: { product: ProductRecord; score: number } | null;
  warn: { product: ProductRecord; score: number } | null;
}

const letterKey = (v: unknown) => String(v ?? '').toLowerCase().replace(/[^a-z0-9]/g, '');

/** The name checks of the product form before a save. */
export function checkFormName(name: string, products: readonly ProductRecord[], type: string, editedId?: string | null): FormNameCheck {
  const key = letterKey(name);
  const out: FormNameCheck = { duplicate: null, variantClash: null, high: null, warn: null };
  if (!key) return out;
  const same = products.find((p) => (p.type || 'product') === type && String(p.id) !== String(editedId ?? '') && letterKey(p.name) === key) ?? null;
  out.duplicate = same;
  if (editedId) return out;
  if (same && ((same.parentId || same.parent_id) || products.some((p) => String(p.parentId || p.parent_id || '') === String(same.id)))) out.variantClash = same;
  // an equal name adds stock to that product, so only other names are compared
  const similar = similarProducts(name, products, type).filter((s) => letterKey(s.product.name) !== key);
  out.high = similar.find((s) => s.score >= 90) ?? null;
  out.warn = out.high ? null : similar.find((s) => s.score >= 80) ?? null;
  return out;
}

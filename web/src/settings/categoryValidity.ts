// Per-category return and exchange rules: which categories the shop's products fall in, and the
// policy after one category or sub-category is toggled or given its own days.
/* eslint-disable @typescript-eslint/no-explicit-any -- the policy is a free-form settings document */
type Obj = Record<string, any>;

export interface CategoryRow { category: string; subcategories: string[] }
export interface CategoryTables {
  sales: CategoryRow[];
  service: CategoryRow[];
  /** Categories blocked as a whole (hidden from both tables). */
  disabled: string[];
  salesDefault: number;
  serviceDefault: number;
}

const trim = (v: unknown) => (typeof v === 'string' ? v.trim() : v == null ? '' : String(v).trim());
const kindOf = (p: Obj) => {
  const type = trim(p.type).toLowerCase() || 'product';
  return type === 'product' ? 'sales' : type === 'service' || type === 'spare' ? 'service' : null;
};

/** The two tables from the company's products and the names the policy already carries. */
export function categoryTables(products: readonly Obj[], policy: Obj | null | undefined): CategoryTables {
  const p = policy ?? {};
  const entries: Obj = p.categories && typeof p.categories === 'object' ? p.categories : {};
  const names = new Set<string>(Object.keys(entries).filter((k) => k.trim() !== ''));
  const kinds = { sales: new Map<string, Set<string>>(), service: new Map<string, Set<string>>() };
  for (const product of products) {
    const cat = trim(product.category);
    if (!cat) continue;
    names.add(cat);
    const kind = kindOf(product);
    if (!kind) continue;
    const subs = kinds[kind].get(cat) ?? new Set<string>();
    const sub = trim(product.subCategory);
    if (sub) subs.add(sub);
    kinds[kind].set(cat, subs);
  }
  const sorted = [...names].sort((a, b) => a.localeCompare(b));
  const allowed = (c: string) => entries[c]?.allowed !== false;
  const table = (kind: 'sales' | 'service') => sorted.filter((c) => kinds[kind].has(c) && allowed(c))
    .map((category) => ({ category, subcategories: [...kinds[kind].get(category)!].sort((a, b) => a.localeCompare(b)) }));
  const salesDefault = p.salesValidity === undefined || p.salesValidity === null ? 7 : Number(p.salesValidity) || 0;
  const serviceDays = p.serviceValidity === undefined || p.serviceValidity === null ? 30 : Number(p.serviceValidity) || 0;
  return {
    sales: table('sales'),
    service: table('service'),
    disabled: sorted.filter((c) => !allowed(c)),
    salesDefault,
    serviceDefault: p.serviceAllowed === true ? serviceDays : 0,
  };
}

/** The days a category row shows for its table: its own, else the global default. */
export function categoryDays(policy: Obj | null | undefined, category: string, kind: 'sales' | 'service', fallback: number): number {
  const own = policy?.categories?.[category]?.[kind === 'sales' ? 'salesValidity' : 'serviceValidity'];
  return own === undefined || own === null || own === '' ? fallback : Number(own) || 0;
}

function withEntry(policy: Obj | null | undefined, category: string, change: (entry: Obj) => Obj): Obj {
  const p = policy ?? {};
  const categories = { ...(p.categories ?? {}) };
  categories[category] = change({ ...(categories[category] ?? {}) });
  return { ...p, categories };
}

export const setCategoryAllowed = (policy: Obj | null | undefined, category: string, allowed: boolean) =>
  withEntry(policy, category, (e) => ({ ...e, allowed }));

/** Whole days; anything that is not a number is 0. */
export const setCategoryDays = (policy: Obj | null | undefined, category: string, kind: 'sales' | 'service', days: unknown) =>
  withEntry(policy, category, (e) => ({ ...e, [kind === 'sales' ? 'salesValidity' : 'serviceValidity']: Math.max(0, Math.trunc(Number(days)) || 0) }));

export const subcategoryAllowed = (policy: Obj | null | undefined, category: string, sub: string) =>
  policy?.categories?.[category]?.subcategories?.[sub]?.allowed !== false;

export const setSubcategoryAllowed = (policy: Obj | null | undefined, category: string, sub: string, allowed: boolean) =>
  withEntry(policy, category, (e) => ({ ...e, subcategories: { ...(e.subcategories ?? {}), [sub]: { ...(e.subcategories?.[sub] ?? {}), allowed } } }));

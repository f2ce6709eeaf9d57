// Which supplier names are in use for which kind of stock, so a hand-typed item offers the right
// suppliers and one name never ends up in two places (sales and service, standard and daily).
export type SupplierKind = 'sales-standard' | 'service-standard' | 'sales-daily' | 'service-daily';
type Obj = Record<string, unknown>;

const KIND_LABEL: Record<SupplierKind, string> = {
  'sales-standard': 'Sales (Standard)', 'service-standard': 'Service (Standard)', 'sales-daily': 'Sales (Daily)', 'service-daily': 'Service (Daily)',
};
const KINDS = new Set(Object.keys(KIND_LABEL));

export const supplierKey = (name: unknown) => String(name ?? '').toLowerCase().replace(/[^\p{L}\p{N}]/gu, '');
const isService = (type: unknown) => type === 'service' || type === 'spare';
const text = (v: unknown) => String(v ?? '').trim();

export interface SupplierKinds { kinds: Map<string, Set<SupplierKind>>; names: Map<string, string> }

export function buildSupplierStockKinds(products: readonly Obj[], invoices: readonly Obj[], suppliers: readonly Obj[]): SupplierKinds {
  const kinds = new Map<string, Set<SupplierKind>>();
  const names = new Map<string, string>();
  const add = (name: unknown, kind: SupplierKind) => {
    const key = supplierKey(name);
    if (!key) return;
    if (!names.has(key)) names.set(key, text(name));
    (kinds.get(key) ?? kinds.set(key, new Set()).get(key)!).add(kind);
  };
  for (const p of products) if (text(p.vendor)) add(p.vendor, isService(p.type) ? 'service-standard' : 'sales-standard');
  for (const inv of invoices) {
    const service = inv.category === 'service';
    for (const l of (Array.isArray(inv.items) ? inv.items : []) as Obj[]) {
      if (!text(l.vendor)) continue;
      const daily = l.addToStockMode === 'daily' || (!l.productId && !l.fromStandardStock);
      add(l.vendor, `${service ? 'service' : 'sales'}-${daily ? 'daily' : 'standard'}` as SupplierKind);
    }
  }
  for (const s of suppliers) if (KINDS.has(String(s.supplierBucket))) add(s.name, s.supplierBucket as SupplierKind);
  return { kinds, names };
}

/** The names offered for a hand-typed item of the bill's kind in daily or standard mode, sorted ignoring case. */
export function offeredSuppliers(mode: 'daily' | 'standard', billKind: 'sales' | 'service', used: SupplierKinds, suppliers: readonly Obj[]): string[] {
  const out = new Map<string, string>();
  for (const [key, set] of used.kinds) {
    const fits = mode === 'standard' ? set.has(`${billKind}-standard`) : set.has('sales-daily') || set.has('service-daily');
    if (fits) out.set(key, used.names.get(key)!);
  }
  for (const s of suppliers) {
    const key = supplierKey(s.name);
    if (!key || out.has(key)) continue;
    const set = used.kinds.get(key) ?? new Set<SupplierKind>();
    const onlyDaily = set.size > 0 && [...set].every((k) => k.endsWith('-daily'));
    const onlyStandard = set.size > 0 && [...set].every((k) => k.endsWith('-standard'));
    const sKind = s.vendorType === 'service' ? 'service' : 'sales';
    if (mode === 'standard' ? sKind === billKind && !onlyDaily : !onlyStandard) out.set(key, text(s.name));
  }
  return [...out.values()].sort((a, b) => a.localeCompare(b, undefined, { sensitivity: 'base' }));
}

export function findOtherSupplierKind(name: unknown, wanted: SupplierKind, used: SupplierKinds): SupplierKind | null {
  for (const k of used.kinds.get(supplierKey(name)) ?? []) if (k !== wanted) return k;
  return null;
}

export function duplicateSupplierMessage(name: string, kind: SupplierKind): string {
  return `"${name}" already exists as a ${KIND_LABEL[kind]} supplier. A supplier name can be used in only one place — pick the existing supplier from the list to add stock under it, or use a different name (e.g. "${name} Service").`;
}

/** What a cashier chose on one hand-typed line (stock mode, supplier), carried to the others. */
export type NewItemChoice = Partial<Record<'addToStockMode' | 'vendor', string>>;

/**
 * Sets a stock mode or supplier on one hand-typed line and on every other hand-typed line that
 * has none yet, so a bill of several new items from one supplier is filled in once.
 */
export function shareNewItemChoice<L extends { id: string; addToStockMode?: unknown; vendor?: unknown }>(
  lines: readonly L[],
  id: string,
  field: keyof NewItemChoice,
  value: string,
  isNewItem: (line: L) => boolean,
): L[] {
  return lines.map((l) => {
    if (l.id === id) return { ...l, [field]: value };
    if (value && isNewItem(l) && !String(l[field] ?? '').trim()) return { ...l, [field]: value };
    return l;
  });
}

/** A line that has just become a hand-typed item takes the choices made on the last one. */
export function withRememberedChoice<L extends { addToStockMode?: unknown; vendor?: unknown }>(line: L, remembered: NewItemChoice): L {
  let out = line;
  for (const field of ['addToStockMode', 'vendor'] as const) {
    const v = remembered[field];
    if (v && !String(out[field] ?? '').trim()) out = { ...out, [field]: v };
  }
  return out;
}

/** The key of an item in a supplier's day book: its trimmed, lower-cased name. */
export const dayItemNameKey = (name: unknown) => String(name ?? '').trim().toLowerCase();

/** A day's status from its item entries: none or none paid "unpaid", all paid "paid", else "partial". */
export function getDailyPaymentStatus(items: Record<string, { status?: string } | null | undefined> | null | undefined): 'paid' | 'partial' | 'unpaid' {
  const entries = Object.values(items ?? {}).filter((e): e is { status?: string } => !!e && typeof e === 'object');
  const paid = entries.filter((e) => e.status === 'paid').length;
  if (paid === 0) return 'unpaid';
  return paid === entries.length ? 'paid' : 'partial';
}

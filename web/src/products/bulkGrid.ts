// The bulk grid's row operations: which columns show, fill down a column, duplicates, HSN from the
// name, barcode clean-up and rows filled from a matching product. Pure.
import { createBulkStockRow, normalizeProductNameKey, productNameMatcher } from '../core/utils';
import type { GridRow } from './bulkSave';
import { suggestHsnCode } from './hsnSuggestions';
import type { ProductRecord } from './productRecord';

export const COLUMN_VISIBILITY_KEY = 'kestrova_bulkColVis';
export const TOGGLE_COLUMNS = ['barcode', 'hsn', 'category', 'subCategory', 'wholesale', 'party', 'min', 'tracking', 'bulk'] as const;
export type ToggleColumn = (typeof TOGGLE_COLUMNS)[number];
export type ColumnVisibility = Record<ToggleColumn, boolean>;

/** Every column shows unless it was switched off on this device. */
export function readColumnVisibility(raw: string | null | undefined): ColumnVisibility {
  let stored: Record<string, unknown> = {};
  try {
    const parsed = raw ? JSON.parse(raw) : {};
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) stored = parsed;
  } catch {
    stored = {};
  }
  const out = {} as ColumnVisibility;
  for (const k of TOGGLE_COLUMNS) out[k] = stored[k] !== false;
  return out;
}

/** The fields a name cell copies with it: the whole product of the row. */
export const NAME_FILL_FIELDS = ['name', 'barcode', 'hsn', 'category', 'subCategory', 'buy', 'sell', 'wholesale', 'party', 'qty', 'stockDate', 'unit', 'min', 'vendor', 'trackingType'] as const;

export function fillDown<R extends GridRow>(rows: readonly R[], from: number, to: readonly number[], field: keyof GridRow): R[] {
  const source = rows[from];
  if (!source) return rows.slice();
  const fields = field === 'name' ? NAME_FILL_FIELDS : [field];
  const targets = new Set(to.filter((i) => i !== from));
  return rows.map((r, i) => {
    if (!targets.has(i)) return r;
    const next = { ...r } as R;
    for (const f of fields) (next as Record<string, unknown>)[f] = source[f as keyof GridRow];
    if (field === 'name') delete next.existingProductId;
    return next;
  });
}

export type PhoneFillSource = { rowId: string; field: keyof GridRow } | null;

/** Phone fill mode: the first tapped field is the source; tapping the same field on another card copies it there. */
export function phoneFillTap<R extends GridRow>(rows: readonly R[], source: PhoneFillSource, rowId: string, field: keyof GridRow): { rows: readonly R[]; source: PhoneFillSource; copied: boolean } {
  const from = source ? rows.findIndex((r) => r.id === source.rowId) : -1;
  const to = rows.findIndex((r) => r.id === rowId);
  if (!source || from < 0 || source.field !== field || to === from) return { rows, source: { rowId, field }, copied: false };
  if (to < 0) return { rows, source, copied: false };
  return { rows: fillDown(rows, from, [to], field), source, copied: true };
}

export function duplicateGroups(rows: readonly GridRow[]): { name: string; count: number; qty: number }[] {
  const groups = new Map<string, { name: string; count: number; qty: number }>();
  for (const r of rows) {
    const key = normalizeProductNameKey(r.name);
    if (!key) continue;
    const g = groups.get(key) ?? { name: String(r.name).trim(), count: 0, qty: 0 };
    g.count += 1;
    g.qty += Number(r.qty) || 0;
    groups.set(key, g);
  }
  return [...groups.values()].filter((g) => g.count > 1);
}

export function autoFillHsn<R extends GridRow>(rows: readonly R[]): { rows: R[]; count: number } {
  let count = 0;
  const out = rows.map((r) => {
    if (!String(r.name ?? '').trim()) return r;
    const hit = suggestHsnCode(r.name, r.category, r.subCategory);
    if (!hit) return r;
    count += 1;
    return { ...r, hsn: hit.code, gst: String(hit.rate) };
  });
  return { rows: out, count };
}

export function normalizeBarcodes<R extends GridRow>(rows: readonly R[]): { rows: R[]; count: number } {
  let count = 0;
  const out = rows.map((r) => {
    const code = String(r.barcode ?? '');
    const clean = code.replace(/[\s-]+/g, '');
    if (clean === code) return r;
    count += 1;
    return { ...r, barcode: clean };
  });
  return { rows: out, count };
}

export function clearBarcodes<R extends GridRow>(rows: readonly R[]): { rows: R[]; count: number } {
  const count = rows.filter((r) => String(r.barcode ?? '').trim()).length;
  return { rows: rows.map((r) => (String(r.barcode ?? '').trim() ? { ...r, barcode: '' } : r)), count };
}

const parentOf = (p: ProductRecord) => String(p.parentId ?? p.parent_id ?? '');

export type NameMatch = { kind: 'none' } | { kind: 'exists'; product: ProductRecord } | { kind: 'variants'; product: ProductRecord } | { kind: 'multiple' };

/** A typed name against the catalogue: the same name key, else several near names (the save cannot link it). */
export function matchRowName(name: string, products: readonly ProductRecord[], match = productNameMatcher(products)): NameMatch {
  const m = match(name);
  if (m.exact && m.match) {
    const exact = m.match;
    return products.some((p) => parentOf(p) === String(exact.id)) ? { kind: 'variants', product: exact } : { kind: 'exists', product: exact };
  }
  return m.multiple ? { kind: 'multiple' } : { kind: 'none' };
}

/** The row filled from an existing product; its quantity stays as typed, and what the product leaves empty keeps what was typed. */
export function rowFromProduct<R extends GridRow>(row: R, p: ProductRecord): R {
  const s = (v: unknown, typed: unknown) => (v === undefined || v === null || String(v).trim() === '' ? String(typed ?? '') : String(v));
  return {
    ...row, name: p.name, existingProductId: String(p.id), hsn: s(p.hsn, row.hsn), category: s(p.category, row.category), subCategory: s(p.subCategory, row.subCategory),
    vendor: s(p.vendor, row.vendor), barcode: s(p.barcode, row.barcode), buy: s(p.buyPrice, row.buy), sell: s(p.sellPrice, row.sell), wholesale: s(p.wholesalePrice, row.wholesale),
    party: s(p.partyPrice, row.party), unit: p.unit || row.unit || 'pcs', gst: s(p.gstRate ?? 0, row.gst), min: s(p.minStock ?? 5, row.min),
  };
}

/** Up to 6 known values containing the typed text, and the typed text itself to create when it is none of them. */
export function suggestionEntries(known: readonly unknown[], typed: string): { values: string[]; create: string | null } {
  const t = typed.trim();
  const values = suggestValues(known, t);
  const isKnown = t !== '' && known.some((k) => String(k ?? '').trim().toLowerCase() === t.toLowerCase());
  return { values, create: t && !isKnown ? t : null };
}

/** Up to 6 known values containing the typed text. */
export function suggestValues(known: readonly unknown[], typed: string): string[] {
  const t = typed.trim().toLowerCase();
  if (!t) return [];
  const seen = new Set<string>();
  const out: string[] = [];
  for (const k of known) {
    const v = String(k ?? '').trim();
    if (!v || seen.has(v.toLowerCase()) || !v.toLowerCase().includes(t)) continue;
    seen.add(v.toLowerCase());
    out.push(v);
    if (out.length === 6) break;
  }
  return out;
}

export const addRows = <R extends GridRow>(rows: readonly R[], count: number, make: () => R): R[] => [...rows, ...Array.from({ length: Math.min(50, Math.max(1, Math.floor(count) || 1)) }, make)];

/** Removing never leaves the grid empty. */
export function removeRows<R extends GridRow>(rows: readonly R[], ids: ReadonlySet<string>): R[] {
  const left = rows.filter((r) => !ids.has(r.id));
  return left.length ? left : [rows[0] ?? (createBulkStockRow() as R)];
}

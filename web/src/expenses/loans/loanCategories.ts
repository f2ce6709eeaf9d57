// The owner's categories of loans and of notes: the built-in ones, written once for a company that
// has none of a kind, and the names the owner adds.
import { uuidV5 } from '../../stores/nameUuid';
import { localDb, type KestrovaDB, type LocalRow } from '../../sync/localDb';
import { saveLocalRecordsBulk } from '../../products/bulkWrite';

export type CategoryKind = 'loan' | 'note';

export const DEFAULT_CATEGORIES: Record<CategoryKind, readonly string[]> = {
  loan: ['Rent', 'EMI', 'Business Loan', 'Personal Loan', 'Vehicle EMI', 'Machinery / Equipment', 'Other'],
  note: ['Order', 'Supplier', 'Personal', 'Follow-up', 'General'],
};

const key = (v: unknown) => String(v ?? '').trim().toLowerCase();

// the built-in names (and the screens' fallbacks) are stored in English and shown in the chosen language
const BUILT_IN_KEYS: Record<string, string> = {
  rent: 'rent', emi: 'emi', 'business loan': 'businessLoan', 'personal loan': 'personalLoan', 'vehicle emi': 'vehicleEmi',
  'machinery / equipment': 'machinery', other: 'other', order: 'order', supplier: 'supplier', personal: 'personal',
  'follow-up': 'followUp', general: 'general', loan: 'loan', 'customer request': 'customerRequest',
};

/** A category as shown: a built-in name in the chosen language, the owner's own as written. */
export function categoryLabel(name: unknown, t: (key: string) => string): string {
  const k = BUILT_IN_KEYS[key(name)];
  return k ? t(`loans.builtInCategory.${k}`) : String(name ?? '');
}

export interface CategoryScope { storeId: string; companyId: string; inCompany(row: LocalRow): boolean; db?: KestrovaDB }

/** The names offered for a kind: the built-in ones, then the company's own in alphabetical order. */
export function categoryNames(rows: readonly LocalRow[], kind: CategoryKind): string[] {
  const seen = new Set(DEFAULT_CATEGORIES[kind].map(key));
  const own = rows.filter((r) => r.kind === kind && String(r.name ?? '').trim() && !seen.has(key(r.name)) && (seen.add(key(r.name)), true)).map((r) => String(r.name).trim());
  return [...DEFAULT_CATEGORIES[kind], ...own.sort((a, b) => a.localeCompare(b))];
}

// the same id on every device and every run, so writing the defaults twice writes one row each
const rowId = (s: CategoryScope, kind: CategoryKind, name: string) => uuidV5(`owner-category|${s.storeId}|${s.companyId || 'default'}|${kind}|${key(name)}`, null);
const row = (s: CategoryScope, kind: CategoryKind, name: string): LocalRow => {
  const now = new Date().toISOString();
  return { id: rowId(s, kind, name), store_id: s.storeId, company_id: s.companyId || 'default', companyId: s.companyId || 'default', kind, name, created_at: now, updated_at: now };
};

/** Writes the built-in categories of each kind the company has none of; returns how many were written. */
export async function ensureDefaultCategories(s: CategoryScope): Promise<number> {
  const db = s.db ?? localDb;
  const mine = (await db.tableOf('owner_list_categories').toArray()).filter(s.inCompany);
  const rows = (['loan', 'note'] as const).filter((kind) => !mine.some((r) => r.kind === kind)).flatMap((kind) => DEFAULT_CATEGORIES[kind].map((n) => row(s, kind, n)));
  if (rows.length) await saveLocalRecordsBulk([{ table: 'owner_list_categories', rows, action: 'INSERT' }], db);
  return rows.length;
}

/** Keeps a name typed for a loan or note as a category of its kind, unless it is already one. */
export async function addListCategory(kind: CategoryKind, name: unknown, s: CategoryScope): Promise<boolean> {
  const n = String(name ?? '').trim();
  if (!n || (kind === 'note' && key(n) === 'customer request')) return false;
  const db = s.db ?? localDb;
  const mine = (await db.tableOf('owner_list_categories').toArray()).filter(s.inCompany);
  if (DEFAULT_CATEGORIES[kind].some((d) => key(d) === key(n)) || mine.some((r) => r.kind === kind && key(r.name) === key(n))) return false;
  await saveLocalRecordsBulk([{ table: 'owner_list_categories', rows: [row(s, kind, n)], action: 'INSERT' }], db);
  return true;
}

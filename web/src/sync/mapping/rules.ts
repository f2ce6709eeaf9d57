// Column rules shared by every table mapping. Pure.

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- rows are free-form records
export type Row = Record<string, any>;

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[1-5][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/i;

export function isUuidLike(value: unknown): boolean {
  return typeof value === 'string' && UUID.test(value.trim());
}

export function toUuidOrNull(value: unknown): string | null {
  return isUuidLike(value) ? (value as string).trim() : null;
}

export function resolveCreatorId(row: Row): string | null {
  for (const key of ['creatorId', 'creator_id', 'created_by', 'createdBy']) {
    if (isUuidLike(row[key])) return String(row[key]).trim();
  }
  return null;
}

/** The company as the cloud keeps it: the main company is null. */
export function cloudCompanyId(row: Row): string | null {
  const raw = row.companyId ?? row.company_id;
  if (raw === undefined || raw === null) return null;
  const t = String(raw).trim();
  return t === '' || t === 'default' ? null : t;
}

/** A pulled `company_id` becomes `companyId`, the main company `default`. */
export function applyDefaultCompany(row: Row): Row {
  if ('company_id' in row) {
    const v = row.company_id;
    row.companyId = v === null || v === undefined || v === '' ? 'default' : v;
    delete row.company_id;
  } else if (!('companyId' in row)) {
    row.companyId = 'default';
  }
  return row;
}

/** First truthy value of the keys, else `fallback`. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the value of any column
export function first(row: Row, keys: string[], fallback: unknown = null): any {
  for (const key of keys) if (row[key]) return row[key];
  return fallback;
}

/** First value of the keys that is neither absent nor null, else `fallback`. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the value of any column
export function firstSet(row: Row, keys: string[], fallback: unknown = null): any {
  for (const key of keys) if (row[key] !== undefined && row[key] !== null) return row[key];
  return fallback;
}

/** A number, or `fallback` when the value does not read as one. */
export function num(value: unknown, fallback = 0): number {
  if (value === null || value === undefined || value === '') return fallback;
  const n = Number(value);
  return Number.isFinite(n) ? n : fallback;
}

export const hasAnyKey = (row: Row, keys: string[]) => keys.some((k) => k in row);

/** Puts a conditional column only when the row has one of its keys (even with a null value). */
export function conditional(out: Row, row: Row, column: string, keys: string[], value: () => unknown): void {
  if (hasAnyKey(row, keys)) out[column] = value();
}

export const snakeToCamel = (snake: string) => snake.replace(/_([a-z])/g, (_, c: string) => c.toUpperCase());

/** Images still held as data URLs stay on the device until they are uploaded. */
export function dataUrlRule(value: unknown): unknown {
  return typeof value === 'string' && value.startsWith('data:') ? null : (value ?? null);
}

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the value of any column
export function storeRule(row: Row, storeId?: string | null): any {
  return storeId || row.storeId || row.store_id || null;
}

/** The snake form of a key, for renames between local and cloud names. */
export function renameKeys(row: Row, pairs: Record<string, string>): Row {
  for (const [from, to] of Object.entries(pairs)) {
    if (from in row) {
      row[to] = row[from];
      if (from !== to) delete row[from];
    }
  }
  return row;
}

export const nowIso = () => new Date().toISOString();

/** A pulled date that carries a time keeps only its date part. */
export function cutDateKey(row: Row, key: string): void {
  if (typeof row[key] === 'string' && row[key].includes('T')) row[key] = row[key].split('T')[0];
}

/** Keys that hold secrets of people; no mapped row ever carries them to the cloud. */
export const SECRET_KEYS: ReadonlySet<string> = new Set([
  'pin', 'pinHash', 'pin_hash', 'mPin', 'm_pin', 'password', 'passwordHash', 'password_hash', 'auth',
  'reauthToken', 'reauthAttempts', 'reauthLockedUntil', 'lastReauthAt', 'securitySettings', 'personal_expense_pin',
]);

export function withoutSecrets(row: Row): Row {
  for (const key of SECRET_KEYS) delete row[key];
  return row;
}

// Upsert that survives a cloud table lacking optional columns: the named column is dropped
// and the request tried again. The client is passed in, so this file imports no back end.
import type { Row } from './rules';

export interface UpsertError {
  message?: string;
  details?: string;
  code?: string;
}

/** The part of a table request builder this needs; supabase-js builders satisfy it. */
export type UpsertRequest = PromiseLike<{ error: UpsertError | null }>;

export interface UpsertClient {
  from(table: string): { upsert(rows: Row[], options: { onConflict: string }): UpsertRequest };
}

const CONFLICT_TARGETS: Record<string, string> = {
  customer_loyalty_points: 'store_id,company_id,customer_id',
  product_stock: 'store_id,company_id,product_id',
};

export function missingColumnOf(table: string, error: UpsertError | null | undefined): string | null {
  if (!error) return null;
  const text = `${error.message ?? ''} ${error.details ?? ''}`;
  if (table === 'invoices') {
    for (const col of ['payment_split', 'creator_id', 'creator_role']) if (text.includes(col)) return col;
  }
  const escaped = table.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const ofTable = new RegExp(`could not find the '([^']+)' column of '${escaped}'`, 'i').exec(text);
  if (ofTable) return ofTable[1];
  const any = /could not find the '([^']+)' column/i.exec(text);
  return any ? any[1] : null;
}

/** One row per store, company and product; the later change wins and an archive mark is kept. */
export function collapseProductStockRows(rows: Row[]): Row[] {
  const byKey = new Map<string, Row>();
  for (const row of rows) {
    if (!row.product_id) continue;
    const key = `${row.store_id}|${row.company_id || 'default'}|${row.product_id}`;
    const kept = byKey.get(key);
    if (!kept) {
      byKey.set(key, row);
      continue;
    }
    const [winner, loser] = String(row.updated_at ?? '') >= String(kept.updated_at ?? '') ? [row, kept] : [kept, row];
    const archived = (r: Row) => !!(r.product_details && r.product_details.archived);
    const out = archived(loser) && !archived(winner)
      ? { ...winner, product_details: { ...(winner.product_details ?? {}), archived: true } }
      : winner;
    byKey.set(key, out);
  }
  return [...byKey.values()].map(({ id: _id, ...rest }) => rest);
}

function mustKeep(table: string, column: string, rows: Row[]): boolean {
  if (table === 'product_stock') return ['product_details', 'company_id', 'store_id', 'product_id'].includes(column);
  if (table === 'invoices' && (column === 'document_status' || column === 'service_workflow')) {
    // a draft or a signed workflow sent without these columns would arrive as a plain final bill
    return rows.some((r) => (r.service_workflow !== undefined && r.service_workflow !== null) || r.document_status === 'draft');
  }
  if (table === 'products') return ['imei1', 'imei2', 'model', 'colour', 'serial_no'].includes(column);
  return false;
}

export async function upsertWithSchemaFallback(
  client: UpsertClient,
  table: string,
  input: Row[],
  decorate?: (request: UpsertRequest) => UpsertRequest,
): Promise<{ error: UpsertError | null }> {
  let rows = table === 'product_stock' ? collapseProductStockRows(input) : input.map((r) => ({ ...r }));
  const onConflict = CONFLICT_TARGETS[table] ?? 'id';
  const dropped = new Set<string>();
  for (let attempt = 0; attempt < 8; attempt++) {
    const request = client.from(table).upsert(rows, { onConflict });
    const { error } = await (decorate ? decorate(request) : request);
    if (!error) return { error: null };
    const column = missingColumnOf(table, error);
    if (!column || dropped.has(column) || mustKeep(table, column, rows)) return { error };
    console.warn(
      `[SyncService] ${table}.${column} missing in Supabase schema cache. Retrying without it. Run SQL migrations for full sync.`,
    );
    const gone = column === 'creator_id' ? ['creator_id', 'creator_role'] : [column];
    for (const c of gone) dropped.add(c);
    rows = rows.map((r) => {
      const copy = { ...r };
      for (const c of gone) delete copy[c];
      return copy;
    });
  }
  return { error: { message: `${table} upsert failed after schema fallbacks` } };
}

// Sending one table's local rows to the back end: mapping, the stock change rule, chunked upserts,
// and what each kind of refusal does to the rows. Shared by the queue upload and the table push,
// so both follow the same rules.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { generateId } from '../core/utils';
import type { KestrovaDB, LocalRow } from './localDb';
import { mapToSupabase, prepareRowsForCloud, type Row } from './mapping';
import { upsertWithSchemaFallback } from './mapping/upsert';
import {
  type CloudError, RLS_RETRY_TABLES, SYNC_RETRY_LIMIT, chunkSizeFor, classifyCloudError, describeCloudError, parentsFirst,
} from './syncRules';
import { STOCK_TABLES, type StockOp, localQty, stockChangeFor } from './stockRule';

export interface UploadContext {
  client: any;
  db: KestrovaDB;
  storeId: string;
  /** Refreshes the session; true when a fresh one is in place. */
  refreshSession?: (source: string) => Promise<boolean>;
  /** Cloud writes of store rows go through the settings save protocol. */
  saveStoreRow?: (row: LocalRow, cloud: Row) => Promise<{ error: CloudError | null }>;
}

export interface UploadOutcome {
  /** Rows now in the cloud. */
  sent: LocalRow[];
  /** For stock rows: the count read or taken when sending, and the cloud's count now. */
  stock: Map<unknown, { sentQty: number; cloudQty: number }>;
  /** Rows the back end refuses as they are, with its answer. */
  refused: { row: LocalRow; error: CloudError }[];
  /** Rows not sent this time because of a passing failure (network, timeout, overload). */
  waiting: LocalRow[];
  transientError: CloudError | null;
  /** New products the cloud already has under another id (same store, name and unit): the first one stays. */
  duplicates: { row: LocalRow; cloudId: string }[];
}

const STATEMENT_TIMEOUT = '57014';

/** Chunks of one table in flight at once. */
export const PARALLEL_CHUNKS = 4;

const ownStore = (row: LocalRow, fallback: string) => row.storeId || row.store_id || fallback;

/** When the row was last changed on a device, as saved with it; null when it carries no readable time. */
export function editTimeOf(row: LocalRow): string | null {
  for (const key of ['updated_at', 'updatedAt']) {
    const v = row[key];
    if (typeof v === 'string' && v && Number.isFinite(Date.parse(v))) return new Date(Date.parse(v)).toISOString();
  }
  return null;
}

/** The cloud form of a local row, as the push sends it. */
export async function cloudRowsFor(table: string, rows: LocalRow[], storeId: string): Promise<(Row | null)[]> {
  const mapped = rows.map((row) => {
    const store = ownStore(row, storeId);
    const out = mapToSupabase(table, row, store);
    if (!out) return null;
    delete out._action;
    if (table === 'audit_logs') {
      // an audit entry keeps the time it happened; the server stamps when it arrived
      delete out.updated_at;
    } else {
      delete out.created_at;
      // The time of the edit, not of this upload: the back end keeps the newer of two edits, so a
      // late resend never overwrites what another device changed since. Store rows have their own guard.
      const edited = table === 'stores' ? null : editTimeOf(row);
      if (edited) out.updated_at = edited;
      else if (!out.updated_at) out.updated_at = new Date().toISOString();
    }
    if (table !== 'stores' && !out.store_id) out.store_id = store;
    if (table === 'invoices' && !out.document_status) out.document_status = 'final';
    if (table === 'staff_notices') out.read = out.read === true || out.read === 1 || out.read === '1' ? 1 : 0;
    // a device's baseline means nothing to other devices
    if (table === 'product_stock') delete out.stock_baseline_qty;
    return out;
  });
  const present = mapped.filter((r): r is Row => r !== null);
  const prepared = await prepareRowsForCloud(table, present);
  let i = 0;
  return mapped.map((r) => (r === null ? null : prepared[i++]));
}

async function readCloudCounts(ctx: UploadContext, table: string, rows: LocalRow[]): Promise<Map<string, number>> {
  const spec = STOCK_TABLES[table];
  const counts = new Map<string, number>();
  if (table === 'products') {
    const ids = rows.map((r) => String(r.id));
    for (let i = 0; i < ids.length; i += 200) {
      const { data, error } = await ctx.client.from('products').select('id, stock_quantity')
        .eq('store_id', ctx.storeId).in('id', ids.slice(i, i + 200));
      if (error) throw Object.assign(new Error(describeCloudError(error)), { cloud: error });
      for (const r of data ?? []) counts.set(String(r.id), Number(r.stock_quantity) || 0);
    }
  } else {
    const products = [...new Set(rows.map((r) => String(r.productId ?? r.product_id)))];
    for (let i = 0; i < products.length; i += 200) {
      const { data, error } = await ctx.client.from('product_stock').select('company_id, product_id, qty')
        .eq('store_id', ctx.storeId).in('product_id', products.slice(i, i + 200));
      if (error) throw Object.assign(new Error(describeCloudError(error)), { cloud: error });
      for (const r of data ?? []) counts.set(spec.keyOf(r), Number(r.qty) || 0);
    }
  }
  return counts;
}

/**
 * New products whose name (ignoring case) and unit another cloud product of the store already has.
 * Only rows not yet in the cloud are checked, so a product that is there is never discarded; a row
 * of a company or with per-company details is left alone. A failed check uploads normally.
 */
async function findDuplicateProducts(ctx: UploadContext, rows: LocalRow[]): Promise<{ row: LocalRow; cloudId: string }[]> {
  const candidates = rows.filter((r) => !(r.companyId ?? r.company_id) && r.name);
  if (candidates.length === 0) return [];
  try {
    const { data, error } = await ctx.client.rpc('kestrova_find_duplicate_products', {
      p_store_id: ctx.storeId,
      p_items: candidates.map((r) => ({ id: String(r.id), name: String(r.name), unit: r.unit || 'pcs' })),
    });
    if (error) return [];
    const byId = new Map(candidates.map((r) => [String(r.id), r]));
    return (data ?? []).filter((m: Row) => byId.has(m.id)).map((m: Row) => ({ row: byId.get(m.id)!, cloudId: String(m.cloud_id) }));
  } catch (error) {
    console.warn('[SyncService] Duplicate product guard error (trying normal upsert):', error);
    return [];
  }
}

/**
 * Rows grouped by the columns they carry, in the order the groups first appear; variants after
 * every parent, so a parent is in the cloud before a variant that points at it.
 */
export function byColumnSet<T extends { cloud: Row }>(pairs: T[]): T[][] {
  const groups = new Map<string, T[]>();
  for (const variantsNow of [false, true]) {
    for (const p of pairs) {
      if (Boolean(p.cloud.parent_id) !== variantsNow) continue;
      const key = Object.keys(p.cloud).sort().join(',');
      const group = groups.get(`${variantsNow}|${key}`);
      if (group) group.push(p);
      else groups.set(`${variantsNow}|${key}`, [p]);
    }
  }
  return [...groups.values()];
}

type Sender = (rows: Row[]) => Promise<{ error: CloudError | null }>;

/** One request, refreshed and sent once more when the session (or, for some tables, RLS) refused it. */
async function sendOnce(ctx: UploadContext, table: string, send: Sender, rows: Row[]): Promise<CloudError | null> {
  const { error } = await send(rows);
  if (!error) return null;
  const kind = classifyCloudError(error);
  const retry = kind === 'session' || (kind === 'rls' && RLS_RETRY_TABLES.includes(table));
  if (!retry || !ctx.refreshSession) return error;
  let refreshed = false;
  try {
    refreshed = await ctx.refreshSession(kind === 'session' ? 'sync-jwt-retry' : 'sync-rls-42501');
  } catch (e) {
    console.warn('[SyncService] Session refresh exception:', e);
  }
  if (!refreshed) return error;
  const again = await send(rows);
  if (!again.error && kind === 'session') console.log(`[SyncService] Queue upsert recovered for ${table} after session refresh.`);
  return again.error;
}

/**
 * Uploads the rows in chunks. A chunk refused as a whole is sent row by row, so one bad row never
 * holds back the others; a passing failure stops the table for this run and leaves the rest waiting.
 */
export async function uploadRows(ctx: UploadContext, table: string, input: LocalRow[], options: { repairParents?: boolean } = {}): Promise<UploadOutcome> {
  const outcome: UploadOutcome = { sent: [], stock: new Map(), refused: [], waiting: [], transientError: null, duplicates: [] };
  if (input.length === 0) return outcome;
  const rows = table === 'products' ? parentsFirst(input.map((r) => ({ ...r, parent_id: r.parentId ?? r.parent_id }))) : input;
  const cloud = await cloudRowsFor(table, rows, ctx.storeId);
  const pairs: { row: LocalRow; cloud: Row }[] = [];
  rows.forEach((row, i) => {
    const c = cloud[i];
    if (c) pairs.push({ row, cloud: c });
    else outcome.refused.push({ row, error: { code: 'LOCAL', message: 'Nothing to upload for this row' } });
  });

  const send: Sender = table === 'stores' && ctx.saveStoreRow
    ? async (chunk) => {
        const i = pairs.findIndex((p) => p.cloud === chunk[0]);
        return ctx.saveStoreRow!(pairs[i].row, chunk[0]);
      }
    : table === 'profiles'
      ? async (chunk) => {
          const { id, ...rest } = chunk[0];
          const { error } = await ctx.client.from('profiles').update(rest).eq('id', id);
          return { error };
        }
      : (chunk) => upsertWithSchemaFallback(ctx.client, table, chunk);
  const oneByOne = table === 'stores' || table === 'profiles';

  // Stock rows the cloud already has travel without their count; the change follows separately.
  const spec = STOCK_TABLES[table];
  const ops: { row: LocalRow; op: StockOp }[] = [];
  if (spec) {
    let counts: Map<string, number>;
    try {
      counts = await readCloudCounts(ctx, table, pairs.map((p) => p.row));
    } catch (e) {
      outcome.transientError = (e as { cloud?: CloudError }).cloud ?? { message: String(e) };
      outcome.waiting.push(...pairs.map((p) => p.row));
      return outcome;
    }
    if (table === 'products') {
      const dupes = await findDuplicateProducts(ctx, pairs.filter((p) => !counts.has(spec.keyOf(p.row))).map((p) => p.row));
      for (const d of dupes) outcome.duplicates.push(d);
      const gone = new Set(dupes.map((d) => d.row.id));
      for (let i = pairs.length - 1; i >= 0; i--) if (gone.has(pairs[i].row.id)) pairs.splice(i, 1);
    }
    for (const p of pairs) {
      const key = spec.keyOf(p.row);
      if (!counts.has(key)) {
        const first = p.row.stockPendingOp as StockOp | undefined;
        if (first && typeof first.opId === 'string' && Number.isFinite(first.delta)) {
          // made here with its first change: the row goes up without it and the change under its
          // own id, so another device sending the same change is counted once
          p.cloud[spec.cloudQty] = Math.round((first.sentQty - first.delta) * 1e6) / 1e6;
          ops.push({ row: p.row, op: first });
          continue;
        }
        const q = localQty(p.row, spec.qty);
        outcome.stock.set(p.row.id, { sentQty: q, cloudQty: q });
        continue;
      }
      delete p.cloud[spec.cloudQty];
      const op = stockChangeFor(p.row, counts.get(key)!, spec, generateId);
      if (op) ops.push({ row: p.row, op });
      else outcome.stock.set(p.row.id, { sentQty: localQty(p.row, spec.qty), cloudQty: counts.get(key)! });
    }
    // the change is remembered before it is sent, so a resend after a lost answer reuses its id
    if (ops.length) {
      await ctx.db.transaction('rw', ctx.db.tableOf(table), async () => {
        for (const { row, op } of ops) await ctx.db.tableOf(table).update(row.id, { stockPendingOp: op });
      });
    }
  }

  // One request has one column list, and a row sent without a column the others carry would get
  // null there (not the column's default): rows go in groups of the same columns.
  const groups = byColumnSet(pairs);
  const size = oneByOne ? 1 : chunkSizeFor(table);
  const sentIds = new Set<unknown>();
  // A request the server cut off counts as a try of its rows: a row that always times out is
  // refused at the limit like any other, not retried for ever.
  const countTimeout = async (rows: LocalRow[], error: CloudError) => {
    const local = ctx.db.tableOf(table === 'profiles' ? 'users' : table);
    for (const row of rows) {
      const current = await local.get(row.id).catch(() => undefined);
      const tries = Number(current?.syncRetryCount ?? row.syncRetryCount ?? 0) + 1;
      if (tries >= SYNC_RETRY_LIMIT) {
        outcome.refused.push({ row, error });
        continue;
      }
      if (current) await local.update(row.id, { syncRetryCount: tries }).catch(() => 0);
      outcome.waiting.push(row);
    }
  };
  const sendChunk = async (chunk: typeof pairs) => {
    const error = await sendOnce(ctx, table, send, chunk.map((p) => p.cloud));
    if (!error) {
      for (const p of chunk) sentIds.add(p.row.id);
      return;
    }
    if (classifyCloudError(error) === 'transient') {
      console.warn(`[SyncService] Upload of ${table} will retry:`, describeCloudError(error));
      outcome.transientError ??= error;
      if (error.code === STATEMENT_TIMEOUT) await countTimeout(chunk.map((p) => p.row), error);
      else outcome.waiting.push(...chunk.map((p) => p.row));
      return;
    }
    if (chunk.length === 1) {
      outcome.refused.push({ row: chunk[0].row, error });
      return;
    }
    // refused as a whole: row by row, so one bad row holds back nothing else
    for (const p of chunk) {
      if (outcome.transientError) {
        outcome.waiting.push(p.row);
        continue;
      }
      const e = await sendOnce(ctx, table, send, [p.cloud]);
      if (!e) sentIds.add(p.row.id);
      else if (classifyCloudError(e) === 'transient') {
        outcome.transientError = e;
        outcome.waiting.push(p.row);
      } else outcome.refused.push({ row: p.row, error: e });
    }
  };
  for (const group of groups) {
    const chunks: (typeof pairs)[] = [];
    for (let i = 0; i < group.length; i += size) chunks.push(group.slice(i, i + size));
    // chunks go a few at a time, except where a later chunk may hold a variant of an earlier one
    const width = oneByOne || group.some((p) => p.cloud.parent_id) ? 1 : PARALLEL_CHUNKS;
    for (let i = 0; i < chunks.length; i += width) {
      const wave = chunks.slice(i, i + width);
      if (outcome.transientError) {
        for (const chunk of wave) outcome.waiting.push(...chunk.map((p) => p.row));
        continue;
      }
      await Promise.all(wave.map(sendChunk));
    }
  }

  // A variant refused because its parent never reached the cloud: the parent goes first, then the variant.
  const parentsSent: LocalRow[] = [];
  if (table === 'products' && options.repairParents !== false) {
    for (const refusal of [...outcome.refused]) {
      const parentId = refusal.row.parentId ?? refusal.row.parent_id;
      if (refusal.error.code !== '23503' || !parentId || outcome.transientError) continue;
      const parent = await ctx.db.products.get(parentId);
      if (!parent) continue;
      const up = await uploadRows(ctx, 'products', [parent], { repairParents: false });
      if (!up.sent.length) continue;
      parentsSent.push(...up.sent);
      for (const [k, v] of up.stock) outcome.stock.set(k, v);
      const pair = pairs.find((p) => p.row === refusal.row);
      if (!pair) continue;
      const again = await sendOnce(ctx, table, send, [pair.cloud]);
      if (again) continue;
      sentIds.add(pair.row.id);
      outcome.refused.splice(outcome.refused.indexOf(refusal), 1);
    }
    // a parent refused earlier in this run that has now landed is no longer refused
    const landed = new Set(parentsSent.map((p) => p.id));
    outcome.refused = outcome.refused.filter((r) => !landed.has(r.row.id));
  }

  // Stock changes of rows that are now in the cloud.
  const sentOps = ops.filter((o) => sentIds.has(o.row.id));
  for (let i = 0; i < sentOps.length; i += 500) {
    const part = sentOps.slice(i, i + 500);
    const payload = part.map(({ row, op }) => table === 'products'
      ? { op_id: op.opId, id: row.id, delta: op.delta }
      : { op_id: op.opId, company_id: row.companyId ?? row.company_id ?? 'default', product_id: row.productId ?? row.product_id, delta: op.delta });
    console.log(`[SyncService] Stock changes of ${table}: ${part.map(({ op }) => `${op.opId.slice(0, 8)} ${op.delta}`).join(', ')}`);
    const { data, error } = await ctx.client.rpc('kestrova_apply_stock_deltas', {
      p_store_id: ctx.storeId, p_table: table, p_ops: payload,
    });
    if (error) {
      console.warn(`[SyncService] Stock changes of ${table} will retry:`, describeCloudError(error));
      for (const { row } of part) sentIds.delete(row.id);
      if (classifyCloudError(error) === 'transient') {
        outcome.transientError ??= error;
        outcome.waiting.push(...part.map((o) => o.row));
      } else outcome.refused.push(...part.map((o) => ({ row: o.row, error })));
      continue;
    }
    const byOp = new Map<string, number>((data ?? []).map((r: { op_id: string; qty: number }) => [r.op_id, Number(r.qty)]));
    for (const { row, op } of part) {
      const qty = byOp.get(op.opId);
      if (qty === undefined || !Number.isFinite(qty)) {
        // the cloud row went away meanwhile (deleted elsewhere); the next pull settles it
        outcome.stock.set(row.id, { sentQty: op.sentQty, cloudQty: op.sentQty });
        continue;
      }
      outcome.stock.set(row.id, { sentQty: op.sentQty, cloudQty: qty });
    }
  }
  const parentIds = new Set(parentsSent.map((p) => p.id));
  outcome.sent = [...parentsSent, ...pairs.filter((p) => sentIds.has(p.row.id) && !parentIds.has(p.row.id)).map((p) => p.row)];
  return outcome;
}

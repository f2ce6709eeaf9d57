// A user's personal expenses on the device: every save or delete goes into a local outbox first, so
// nothing typed offline is lost; the outbox is written to the user's own cloud rows when online,
// and a month is loaded back from them.
import type { SupabaseClient } from '@supabase/supabase-js';
import { isBrowserOnline, safeLocalStorage } from '../../core/env/browserEnv';
import { withTimeout } from '../../core/utils';
import { supabase } from '../../backend/supabaseClient';
import { fetchSyncManifest, type DeltaResult } from '../../sync/deltaSync';
import { localDb, type KestrovaDB, type LocalRow } from '../../sync/localDb';
import { composePersonalNotes, parsePersonalNotes } from './personalNotes';

export const RPC_MISSING_KEY = 'kestrova_personal_rpc_missing';
const RPC_MISSING_MS = 6 * 3600_000;
const PLAIN_LOAD_GAP_MS = 20_000;
const RPC = 'kestrova_personal_accounting_write';
const NOT_ACKNOWLEDGED = 'Personal expense was not acknowledged. The pending entry is preserved.';

export interface PersonalOutboxEntry {
  id: string;
  operation: 'save' | 'delete';
  row: LocalRow;
  localId: string;
  userId: string;
  storeId: string;
}

/** One month's record-version pull; 'unsupported' when the back end has no delta scope for the book. */
export type MonthDelta = (a: { client: SupabaseClient; userId: string; storeId: string; month: string; since: string; localIds: () => Promise<Set<string>> }) => Promise<DeltaResult | 'unsupported'>;

export interface OutboxDeps {
  db?: KestrovaDB;
  client?: SupabaseClient;
  storage?: Storage | null;
  online?: () => boolean;
  now?: () => number;
  delta?: MonthDelta;
}

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const isPending = (id: string) => id.startsWith('pending:');
const tables = (db: KestrovaDB) => ({ rows: db.tableOf('personal_expenses'), outbox: db.tableOf('ca_personal_outbox') });

/** The device's form of a cloud row. */
export function toLocalPersonal(row: LocalRow): LocalRow {
  const parsed = parsePersonalNotes(row);
  return {
    ...row, id: text(row.id), date: text(row.expense_date).slice(0, 10), expense_date: text(row.expense_date).slice(0, 10), ca: parsed.ca,
    paymentSource: 'personal', companyId: parsed.companyId, storeId: row.store_id ?? row.storeId ?? null, notes: parsed.text,
    client_uuid: parsed.clientUuid, synced: 1,
  };
}

export async function queuePersonalExpense(row: LocalRow, userId: string, storeId: string, operation: 'save' | 'delete' = 'save', deps: OutboxDeps = {}): Promise<LocalRow> {
  if (!userId || !storeId) throw new Error('Sign in and select a store before saving.');
  const db = deps.db ?? localDb;
  const cid = text(row.client_uuid) || crypto.randomUUID();
  const localId = text(row.id) || `pending:${cid}`;
  const prepared: LocalRow = {
    ...row, client_uuid: cid, user_id: userId, store_id: storeId, expense_date: text(row.expense_date || row.date).slice(0, 10),
    metadata: { ...(row.metadata as LocalRow | undefined), ca: row.ca ?? null },
  };
  const { rows, outbox } = tables(db);
  await db.transaction('rw', [rows, outbox], async () => {
    if (operation === 'delete') await rows.delete(localId);
    else {
      await rows.put({
        ...prepared, id: localId, date: prepared.expense_date, paymentSource: 'personal', storeId, companyId: text(row.companyId ?? row.company_id) || 'default', synced: 0,
      });
    }
    const entry: PersonalOutboxEntry = { id: cid, operation, row: prepared, localId, userId, storeId };
    await outbox.put(entry);
  });
  return prepared;
}

function rpcMissing(storage: Storage | null, now: number): boolean {
  const at = Number(storage?.getItem(RPC_MISSING_KEY));
  return Number.isFinite(at) && at > 0 && now - at < RPC_MISSING_MS;
}

function isMissingRpc(error: { code?: string; message?: string } | null): boolean {
  if (!error) return false;
  const message = text(error.message);
  return error.code === 'PGRST202' || (error.code === '42883' && message.includes(RPC))
    || message.includes(`Could not find the function public.${RPC}`);
}

function cloudRowOf(entry: PersonalOutboxEntry): LocalRow {
  const r = entry.row;
  const companyId = text(r.companyId ?? r.company_id) || 'default';
  const ca = (r.metadata as LocalRow | undefined)?.ca as LocalRow | null | undefined;
  const out: LocalRow = {
    user_id: entry.userId, store_id: entry.storeId, expense_date: r.expense_date, amount: Number(r.amount) || 0, description: r.description ?? null,
    category: r.category ?? null, payment_mode: r.payment_mode ?? r.paymentMode ?? null, notes: composePersonalNotes(r.notes, companyId, text(r.client_uuid), ca),
  };
  if (companyId !== 'default') out.company_id = companyId;
  return out;
}

async function findByCid(client: SupabaseClient, userId: string, cid: string): Promise<LocalRow | null> {
  const { data, error } = await client.from('personal_expenses').select('*').eq('user_id', userId).like('notes', `%cid:${cid}%`).limit(1);
  if (error) throw new Error(error.message);
  return ((data ?? [])[0] as LocalRow | undefined) ?? null;
}

/** Writes one outbox entry straight to the table (for back ends without the write procedure). */
export async function writePersonalExpenseDirect(client: SupabaseClient, entry: PersonalOutboxEntry): Promise<{ id: string | null; row: LocalRow | null }> {
  const cid = text(entry.row.client_uuid) || entry.id;
  const known = isPending(entry.localId) ? null : entry.localId;
  if (entry.operation === 'delete') {
    const id = known ?? text((await findByCid(client, entry.userId, cid))?.id);
    if (id) {
      const { error } = await client.from('personal_expenses').delete().eq('id', id).eq('user_id', entry.userId);
      if (error) throw new Error(error.message);
    }
    return { id: null, row: null };
  }
  const row = cloudRowOf(entry);
  if (known) {
    const { user_id: _u, store_id: _s, company_id: _c, ...changes } = row;
    const { data, error } = await client.from('personal_expenses').update(changes).eq('id', known).eq('user_id', entry.userId).select('*').maybeSingle();
    if (error) throw new Error(error.message);
    return { id: data ? text((data as LocalRow).id) : null, row: (data as LocalRow | null) ?? null };
  }
  const existing = await findByCid(client, entry.userId, cid);
  if (existing) return { id: text(existing.id), row: existing };
  let { data, error } = await client.from('personal_expenses').insert(row).select('*').maybeSingle();
  if (error && 'company_id' in row && (error.code === 'PGRST204' || text(error.message).includes('company_id'))) {
    delete row.company_id;
    ({ data, error } = await client.from('personal_expenses').insert(row).select('*').maybeSingle());
  }
  if (error) throw new Error(error.message);
  const id = text((data as LocalRow | null)?.id);
  if (!id) throw new Error(NOT_ACKNOWLEDGED);
  return { id, row: data as LocalRow };
}

const eventOf = (entry: PersonalOutboxEntry) => ({
  ...cloudRowOf(entry), client_uuid: text(entry.row.client_uuid) || entry.id, metadata: entry.row.metadata ?? {},
  operation: entry.operation, cloud_id: isPending(entry.localId) ? null : entry.localId,
});

/** Commits what the cloud answered, unless the entry changed while the write was in flight. */
async function acknowledge(db: KestrovaDB, done: readonly [PersonalOutboxEntry, LocalRow | null][]): Promise<void> {
  const { rows, outbox } = tables(db);
  await db.transaction('rw', [rows, outbox], async () => {
    for (const [entry, saved] of done) {
      const current = await outbox.get(entry.id);
      // a newer change queued meanwhile stays and is written next time
      if (!current || JSON.stringify(current) !== JSON.stringify(entry)) continue;
      if (entry.operation === 'save' && saved) {
        if (entry.localId !== text(saved.id)) await rows.delete(entry.localId);
        await rows.put(toLocalPersonal(saved));
      }
      await outbox.delete(entry.id);
    }
  });
}

const BATCH = 200;

/** Writes the user's outbox in key order, stopping at the first failure (that entry and the rest stay). */
export async function flushPersonalOutbox(userId: string, storeId: string, deps: OutboxDeps = {}): Promise<number> {
  const db = deps.db ?? localDb;
  const client = deps.client ?? supabase;
  const storage = deps.storage === undefined ? safeLocalStorage() : deps.storage;
  const now = deps.now ?? Date.now;
  const entries = ((await tables(db).outbox.toArray()) as PersonalOutboxEntry[])
    .filter((e) => e.userId === userId && e.storeId === storeId)
    .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  let written = 0;
  // Many entries go in batches of one transaction each; a batch that fails is retried entry by
  // entry below, which stops at the entry that fails.
  while (entries.length - written > 1 && !rpcMissing(storage, now())) {
    const chunk = entries.slice(written, written + BATCH);
    const { data, error } = await withTimeout(Promise.resolve(client.rpc(`${RPC}_batch`, { p_events: chunk.map(eventOf) })), 30_000, 'Personal expense write')
      .catch((e: Error) => ({ data: null, error: { message: e.message } as { code?: string; message: string } }));
    const saved = Array.isArray(data) ? (data as (LocalRow | null)[]) : null;
    if (error || !saved || saved.length !== chunk.length || chunk.some((e, i) => e.operation === 'save' && !text(saved[i]?.id))) break;
    await acknowledge(db, chunk.map((e, i) => [e, saved[i]] as [PersonalOutboxEntry, LocalRow | null]));
    written += chunk.length;
  }
  for (const entry of entries.slice(written)) {
    let saved: LocalRow | null = null;
    let direct = rpcMissing(storage, now());
    if (!direct) {
      const { data, error } = await withTimeout(Promise.resolve(client.rpc(RPC, { p_event: eventOf(entry) })), 15_000, 'Personal expense write');
      if (isMissingRpc(error)) {
        storage?.setItem(RPC_MISSING_KEY, String(now()));
        direct = true;
      } else if (error) {
        throw new Error(error.message);
      } else {
        storage?.removeItem(RPC_MISSING_KEY);
        saved = (data as LocalRow | null) ?? null;
      }
    }
    if (direct) saved = (await writePersonalExpenseDirect(client, entry)).row;
    if (entry.operation === 'save' && !text(saved?.id)) throw new Error(NOT_ACKNOWLEDGED);
    await acknowledge(db, [[entry, saved]]);
    written++;
  }
  return written;
}

const monthRange = (month: string) => {
  const [y, m] = month.split('-').map(Number);
  const next = m === 12 ? `${y + 1}-01` : `${y}-${String(m + 1).padStart(2, '0')}`;
  return { from: `${month}-01`, to: `${next}-01` };
};

/** The month through the record-version pull, with checkpoints in the sync-version store. */
const cloudMonthDelta: MonthDelta = async (a) => {
  let manifest;
  try {
    manifest = await fetchSyncManifest(a.client, a.storeId, ['personal_expenses'], a.since);
  } catch (error) {
    if ((error as { code?: string }).code === '22023') return 'unsupported';
    throw error;
  }
  if (!manifest?.personal_expenses?.revision) return 'unsupported';
  // loaded on first use: the month book runs before the shop's sync engine has been needed
  const { syncTableDelta } = await import('../../sync/syncEngine');
  const result = await syncTableDelta({
    client: a.client, storeId: a.storeId, table: 'personal_expenses', manifest, principal: `${a.userId}:private:${a.month}`, invoiceSince: a.since,
    localIds: a.localIds, scope: (q) => q.eq('store_id', a.storeId).eq('user_id', a.userId),
  });
  return result ?? 'unsupported';
};

const loads = new Map<string, Promise<{ offline: boolean; direct?: boolean; skipped?: boolean }>>();
const lastPlain = new Map<string, number>();

/** Loads one month of the user's personal expenses into the device (one load per key at a time). */
export function fetchPersonalExpensesMonth(userId: string, storeId: string, month: string, deps: OutboxDeps = {}): Promise<{ offline: boolean; direct?: boolean; skipped?: boolean }> {
  if (!userId || !storeId || !/^\d{4}-(0[1-9]|1[0-2])$/.test(month)) return Promise.reject(new Error('Select an account, store and month.'));
  const online = deps.online ?? isBrowserOnline;
  if (!online()) return Promise.resolve({ offline: true });
  const key = `${userId}|${storeId}|${month}`;
  const running = loads.get(key);
  if (running) return running;
  const task = (async () => {
    const db = deps.db ?? localDb;
    const client = deps.client ?? supabase;
    const now = deps.now ?? Date.now;
    try {
      await flushPersonalOutbox(userId, storeId, deps);
    } catch (error) {
      console.warn('[PersonalExpenses] outbox flush failed', error);
    }
    const storage = deps.storage === undefined ? safeLocalStorage() : deps.storage;
    const { rows, outbox } = tables(db);
    const mine = (local: LocalRow) => text(local.user_id) === userId && text(local.storeId ?? local.store_id) === storeId && text(local.date).slice(0, 7) === month;
    if (!rpcMissing(storage, now())) {
      const pulled = await (deps.delta ?? cloudMonthDelta)({
        client, userId, storeId, month, since: `${month}-01T00:00:00+05:30`,
        localIds: async () => new Set(((await rows.toArray()) as LocalRow[]).filter(mine).map((r) => text(r.id))),
      });
      if (pulled !== 'unsupported') {
        const applied: string[] = [];
        await db.transaction('rw', [rows, outbox], async () => {
          const queued = new Set(((await outbox.toArray()) as PersonalOutboxEntry[]).flatMap((e) => [e.localId, e.id]));
          for (const row of pulled.data as LocalRow[]) {
            if (text(row.user_id) !== userId || queued.has(text(row.id))) continue;
            await rows.put(toLocalPersonal(row));
            applied.push(text(row.id));
          }
          const present = new Set(pulled.presentIds.map(String));
          for (const local of (await rows.toArray()) as LocalRow[]) {
            const id = text(local.id);
            if (mine(local) && !isPending(id) && !queued.has(id) && !present.has(id)) await rows.delete(id);
          }
        });
        await pulled.acknowledge(applied);
        return { offline: false };
      }
      storage?.setItem(RPC_MISSING_KEY, String(now()));
    }
    if (now() - (lastPlain.get(key) ?? -Infinity) < PLAIN_LOAD_GAP_MS) return { offline: false, skipped: true };
    const { from, to } = monthRange(month);
    const { data, error } = await client.from('personal_expenses').select('*').eq('user_id', userId).eq('store_id', storeId)
      .gte('expense_date', from).lt('expense_date', to);
    if (error) throw new Error(error.message);
    lastPlain.set(key, now());
    await db.transaction('rw', [rows, outbox], async () => {
      const queued = new Set(((await outbox.toArray()) as PersonalOutboxEntry[]).flatMap((e) => [e.localId, e.id]));
      const got = new Set<string>();
      for (const row of (data ?? []) as LocalRow[]) {
        if (text(row.user_id) !== userId) continue;
        got.add(text(row.id));
        if (!queued.has(text(row.id))) await rows.put(toLocalPersonal(row));
      }
      for (const local of (await rows.toArray()) as LocalRow[]) {
        const id = text(local.id);
        const inMonth = text(local.date).slice(0, 7) === month;
        if (text(local.user_id) === userId && text(local.storeId ?? local.store_id) === storeId && inMonth && !isPending(id) && !queued.has(id) && !got.has(id)) {
          await rows.delete(id);
        }
      }
    });
    return { offline: false, direct: true };
  })().finally(() => loads.delete(key));
  loads.set(key, task);
  return task;
}

/** Tests start with no loads remembered. */
export function resetPersonalLoads(): void {
  loads.clear();
  lastPlain.clear();
}

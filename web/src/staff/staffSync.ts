// Keeping this device's staff tables in step with the cloud: the payroll pull (delta when the server
// offers it, else pages behind per-table cursors), the commission ledger pull, the shared live feed,
// and the merge rule that never overwrites a row changed here and not yet pushed.
/* eslint-disable @typescript-eslint/no-explicit-any -- cloud rows and the client's builders */
import { emitWindowEvent } from '../core/events';
import { safeLocalStorage } from '../core/env/browserEnv';
import type { KestrovaDB } from '../sync/localDb';
import { mapFromSupabase } from '../sync/mapping';

type Row = Record<string, any>;

export const STAFF_PAYROLL_TABLES = ['staff_members', 'staff_attendance', 'staff_advances', 'staff_payouts'] as const;
export const STAFF_LIVE_TABLES = [...STAFF_PAYROLL_TABLES, 'staff_commissions'] as const;
export const EPOCH_CURSOR = '1970-01-01T00:00:00.000Z';
export const PAGE_SIZE = 1000;
export const MAX_PAGES = 20;
export const SIGNATURE_TTL_MS = 518_400_000;

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

// ---- signatures ----

const isImageRef = (v: unknown): v is string => typeof v === 'string' && (v.startsWith('data:image/') || v.startsWith('https://'));

function deviceObject(info: unknown): Row | null {
  if (info && typeof info === 'object' && !Array.isArray(info)) return info as Row;
  if (typeof info === 'string' && info.trim().startsWith('{')) {
    try {
      const v = JSON.parse(info);
      return v && typeof v === 'object' ? v : null;
    } catch {
      return null;
    }
  }
  return null;
}

export function getAttendanceSignature(row: Row | null | undefined): string | null {
  const info = row?.device_info;
  if (isImageRef(info)) return info;
  const obj = deviceObject(info);
  return obj && isImageRef(obj.signature) ? obj.signature : null;
}

/** Only pictures carried inline are ever drawn, so a row cannot make the screen fetch an address. */
export function displayableSignature(row: Row | null | undefined): string | null {
  const sig = getAttendanceSignature(row);
  return sig && sig.startsWith('data:image/') ? sig : null;
}

export function getSubmissionTime(row: Row | null | undefined): number | null {
  for (const v of [row?.submitted_at, row?.check_in_time, row?.created_at]) {
    if (!text(v)) continue;
    const t = Date.parse(text(v));
    return Number.isFinite(t) ? t : null;
  }
  return null;
}

export function isSignatureExpired(row: Row | null | undefined, now = Date.now()): boolean {
  if (!getAttendanceSignature(row)) return false;
  const t = getSubmissionTime(row);
  return t !== null && now - t > SIGNATURE_TTL_MS;
}

export function stripSignature(info: unknown): unknown {
  if (isImageRef(info)) return null;
  const obj = deviceObject(info);
  if (obj && 'signature' in obj) {
    const { signature: _drop, ...rest } = obj;
    return typeof info === 'string' ? JSON.stringify(rest) : rest;
  }
  return info;
}

// ---- merging one cloud row ----

export interface StaffSyncDeps {
  db: KestrovaDB;
  client: () => any;
  storage?: Storage | null;
  now?: () => number;
}

async function tableExists(db: KestrovaDB, table: string): Promise<boolean> {
  try {
    return !!db.tableOf(table);
  } catch {
    return false;
  }
}

/** Stores an attendance row from the cloud, dropping a signature past its six days (here and in the cloud). */
export async function saveAttendanceRow(deps: StaffSyncDeps, row: Row, options: { existing?: Row | null; storeId?: string | null } = {}): Promise<Row> {
  const table = deps.db.tableOf('staff_attendance');
  const existing = options.existing === undefined ? await table.get(row.id) : options.existing;
  const nowIso = new Date(deps.now?.() ?? Date.now()).toISOString();
  const expired = isSignatureExpired(row, deps.now?.());
  const stored: Row = expired
    ? { ...(existing ?? {}), ...row, device_info: stripSignature(row.device_info), updated_at: nowIso, synced: 0 }
    : { ...(existing ?? {}), ...row, updated_at: row.updated_at ?? nowIso, synced: 1 };
  if (existing && Number(existing.synced) === 0) return existing;
  await table.put(stored);
  if (expired) await pushStripped(deps, stored, options.storeId ?? stored.store_id);
  return stored;
}

async function pushStripped(deps: StaffSyncDeps, row: Row, storeId: string | null | undefined) {
  if (!storeId) return;
  try {
    const { error } = await deps.client().from('staff_attendance').update({ device_info: row.device_info, updated_at: row.updated_at })
      .eq('id', row.id).eq('store_id', storeId);
    if (error) return;
    const table = deps.db.tableOf('staff_attendance');
    const now = await table.get(row.id);
    if (now && JSON.stringify(now.device_info) === JSON.stringify(row.device_info)) await table.put({ ...now, synced: 1 });
  } catch {
    // the push of the sync queue carries it later
  }
}

export async function purgeExpiredSignatures(deps: StaffSyncDeps, rows: Row[], storeId?: string | null): Promise<number> {
  let n = 0;
  for (const row of rows) {
    if (!isSignatureExpired(row, deps.now?.())) continue;
    const stripped = stripSignature(row.device_info);
    if (JSON.stringify(stripped) === JSON.stringify(row.device_info)) continue;
    try {
      const next = { ...row, device_info: stripped, updated_at: new Date(deps.now?.() ?? Date.now()).toISOString(), synced: 0 };
      await deps.db.tableOf('staff_attendance').put(next);
      await pushStripped(deps, next, storeId ?? row.store_id);
      n += 1;
    } catch {
      // skip this row
    }
  }
  return n;
}

export async function mergeStaffRow(deps: StaffSyncDeps, table: string, cloudRow: Row, storeId?: string | null): Promise<boolean> {
  if (!cloudRow || cloudRow.id === undefined || cloudRow.id === null || !(await tableExists(deps.db, table))) return false;
  const t = deps.db.tableOf(table);
  const local = await t.get(cloudRow.id);
  if (local && Number(local.synced) === 0) return false;
  const mapped = mapFromSupabase(table, cloudRow) ?? cloudRow;
  if (table === 'staff_attendance') {
    await saveAttendanceRow(deps, mapped, { existing: local ?? null, storeId });
    return true;
  }
  await t.put({ ...(local ?? {}), ...mapped, synced: 1 });
  return true;
}

/** `mergeStaffRow` over a page of rows at once; answers how many were stored. */
export async function mergeStaffRows(deps: StaffSyncDeps, table: string, cloudRows: Row[], storeId?: string | null): Promise<number> {
  if (table === 'staff_attendance') {
    let n = 0;
    for (const row of cloudRows) if (await mergeStaffRow(deps, table, row, storeId)) n += 1;
    return n;
  }
  const rows = cloudRows.filter((r) => r && r.id !== undefined && r.id !== null);
  if (rows.length === 0 || !(await tableExists(deps.db, table))) return 0;
  const t = deps.db.tableOf(table);
  let n = 0;
  await deps.db.transaction('rw', t, async () => {
    const locals = await t.bulkGet(rows.map((r) => r.id));
    const out: Row[] = [];
    rows.forEach((row, i) => {
      const local = locals[i];
      if (local && Number(local.synced) === 0) return;
      out.push({ ...(local ?? {}), ...(mapFromSupabase(table, row) ?? row), synced: 1 });
    });
    await t.bulkPut(out);
    n = out.length;
  });
  return n;
}

// ---- the paged pull ----

const cursorKey = (store: string, table: string) => `staffPullCursor:${store}:${table}`;
const cursorIdKey = (store: string, table: string) => `staffPullCursorId:${store}:${table}`;

/**
 * Pages of 1,000 rows in (updated_at, id) order, at most 20 pages a run. A run that stops at the cap
 * leaves its cursor on the last row it read, so the next run continues from there, and removes
 * nothing locally (it has not seen the whole table).
 */
export async function pullStaffTables(
  deps: StaffSyncDeps, storeId: string, tables: readonly string[], mergeRows: (table: string, rows: Row[]) => Promise<number>, forceFull = false,
): Promise<boolean> {
  const client = deps.client();
  if (!storeId || !client) return false;
  const storage = deps.storage ?? safeLocalStorage();
  const cursors = new Map(tables.map((t) => [t, storage?.getItem(cursorKey(storeId, t)) ?? null]));
  const mode = forceFull || [...cursors.values()].some((c) => !c) ? 'full' : 'delta';
  let ok = true;
  for (const table of tables) {
    let full = mode === 'full';
    const cursor = cursors.get(table);
    let cursorId = storage?.getItem(cursorIdKey(storeId, table)) ?? '';
    if (!full && cursor !== EPOCH_CURSOR) {
      try {
        const count = await deps.db.tableOf(table).where('store_id').equals(storeId).count();
        if (count === 0) full = true;
      } catch {
        full = true;
      }
    }
    const since = full ? null : cursor;
    if (full) cursorId = '';
    const fetched: Row[] = [];
    let failed = false;
    let capped = false;
    let lastTs = since;
    let lastId = cursorId;
    for (let page = 0; page < MAX_PAGES; page += 1) {
      let q = client.from(table).select('*').eq('store_id', storeId);
      if (lastTs) {
        q = lastId ? q.or(`updated_at.gt.${lastTs},and(updated_at.eq.${lastTs},id.gt.${lastId})`) : q.gte('updated_at', lastTs);
      }
      const { data, error } = await q.order('updated_at', { ascending: true }).order('id', { ascending: true }).range(0, PAGE_SIZE - 1);
      if (error) {
        console.warn(`[StaffPayroll] Pull ${table} failed:`, error);
        failed = true;
        break;
      }
      const rows: Row[] = data ?? [];
      fetched.push(...rows);
      if (rows.length > 0) {
        lastTs = text(rows[rows.length - 1].updated_at);
        lastId = text(rows[rows.length - 1].id);
      }
      if (rows.length < PAGE_SIZE) break;
      if (page === MAX_PAGES - 1) capped = true;
    }
    if (failed) {
      ok = false;
      continue;
    }
    let saveErrors = false;
    for (let i = 0; i < fetched.length; i += PAGE_SIZE) {
      try {
        await mergeRows(table, fetched.slice(i, i + PAGE_SIZE));
      } catch (error) {
        console.warn(`[StaffPayroll] Save ${table} row failed:`, error);
        saveErrors = true;
      }
    }
    if (full && !capped) await cleanup(deps, table, storeId, fetched);
    if (saveErrors) {
      ok = false;
      continue;
    }
    const next = fetched.length ? lastTs : (cursor ?? EPOCH_CURSOR);
    storage?.setItem(cursorKey(storeId, table), next || EPOCH_CURSOR);
    if (fetched.length) storage?.setItem(cursorIdKey(storeId, table), lastId ?? '');
    console.info(`[StaffPayroll] ${full ? 'full' : 'delta'} pull ${table}: ${fetched.length} row(s)`);
  }
  return ok;
}

async function cleanup(deps: StaffSyncDeps, table: string, storeId: string, fetched: Row[]) {
  try {
    const t = deps.db.tableOf(table);
    const locals = await t.where('store_id').equals(storeId).toArray();
    if (table === 'staff_members' && fetched.length === 0) {
      if (locals.length) console.warn(`[StaffPayroll] Preserving cached staff for store ${storeId}; cloud returned no staff rows.`);
      return;
    }
    const keep = new Set(fetched.map((r) => text(r.id)));
    const gone = locals.filter((r) => Number(r.synced) !== 0 && !keep.has(text(r.id))).map((r) => r.id);
    if (gone.length) await t.bulkDelete(gone);
  } catch (error) {
    console.warn(`[StaffPayroll] Cleanup ${table} failed:`, error);
  }
}

// ---- the payroll pull ----

export interface PayrollPullDeps extends StaffSyncDeps {
  principal: () => Promise<string | null>;
  fetchManifest: (storeId: string, tables: readonly string[]) => Promise<Record<string, any> | null>;
  syncTableDelta: (args: { storeId: string; table: string; manifest: Record<string, any>; principal: string; repair: boolean }) =>
    Promise<{ data: Row[]; acknowledge: (ids: Iterable<string>) => Promise<void> } | null>;
  runExclusive: <T>(key: string, mode: string, action: () => Promise<T>) => Promise<T>;
  reportSyncResult?: (scope: string, ok: boolean) => void;
}

export function pullStaffPayroll(deps: PayrollPullDeps, storeId: string, options: { forceFull?: boolean; manifest?: Record<string, any> | null; principal?: string | null } = {}): Promise<boolean> {
  const forceFull = !!options.forceFull;
  return deps.runExclusive(`staff:${storeId}`, forceFull ? 'repair' : 'delta', async () => {
    try {
      const principal = options.principal ?? (await deps.principal());
      if (!principal || !storeId) return false;
      const merge = (table: string, row: Row) => mergeStaffRow(deps, table, row, storeId);
      const manifest = options.manifest ?? (await deps.fetchManifest(storeId, STAFF_PAYROLL_TABLES));
      if (!manifest) return pullStaffTables(deps, storeId, STAFF_PAYROLL_TABLES, (t, rows) => mergeStaffRows(deps, t, rows, storeId), forceFull);
      let ok = true;
      for (const table of STAFF_PAYROLL_TABLES) {
        const done = await deps.runExclusive(`scope:${storeId}:${table}`, 'all', async () => {
          try {
            const result = await deps.syncTableDelta({ storeId, table, manifest, principal, repair: forceFull });
            if (!result) return false;
            const stored: string[] = [];
            for (const row of result.data) if (await merge(table, row)) stored.push(text(row.id));
            await result.acknowledge(stored);
            return true;
          } catch (error) {
            console.warn('[StaffPayroll] Delta failed:', table, error);
            return false;
          }
        });
        deps.reportSyncResult?.(`scope:${table}`, done);
        ok = ok && done;
      }
      return ok;
    } catch (error) {
      console.warn('[StaffPayroll] Pull failed:', error);
      return false;
    }
  });
}

// ---- the commission ledger pull ----

export async function pullCommissionLedger(deps: StaffSyncDeps, storeId?: string | null): Promise<{ ok: boolean; count: number }> {
  const storage = deps.storage ?? safeLocalStorage();
  const store = storeId || storage?.getItem('activeStoreId') || '';
  const client = deps.client();
  if (!client || !store) return { ok: false, count: 0 };
  let count = 0;
  for (const table of ['staff_commissions', 'staff_payouts']) {
    const started = new Date(deps.now?.() ?? Date.now()).toISOString();
    const last = storage?.getItem(`lastPullSync_${table}`);
    try {
      let q = client.from(table).select('*').eq('store_id', store);
      if (last && Number.isFinite(Date.parse(last))) q = q.gte('updated_at', new Date(Date.parse(last) - 60_000).toISOString());
      const { data, error } = await q;
      if (error) throw error;
      const t = deps.db.tableOf(table);
      for (const row of data ?? []) {
        const mapped = mapFromSupabase(table, row) ?? row;
        const local = await t.get(mapped.id);
        if (local && Number(local.synced) === 0) continue;
        await t.put({ ...(local ?? {}), ...mapped, synced: 1 });
        count += 1;
      }
      storage?.setItem(`lastPullSync_${table}`, started);
    } catch (error) {
      console.warn(`[CommissionPull] ${table} pull failed:`, error);
      return { ok: false, count };
    }
  }
  if (count > 0) emitWindowEvent('remote-change', { table: 'staff_commissions', eventType: 'PING_SYNC', record: null });
  return { ok: true, count };
}

// ---- the live feed ----

export function createReconnectController(onReconnect: () => void, delayMs = 1500) {
  let dropped = false;
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  return {
    status(status: string) {
      if (stopped) return;
      if (status === 'CHANNEL_ERROR' || status === 'TIMED_OUT') {
        if (timer) clearTimeout(timer);
        timer = null;
        if (!dropped) {
          dropped = true;
          console.warn(`[StaffLive] connection lost (${status}); reconnecting automatically`);
        }
      } else if (status === 'SUBSCRIBED' && dropped && !timer) {
        timer = setTimeout(() => {
          timer = null;
          if (stopped || !dropped) return;
          dropped = false;
          console.info('[StaffLive] reconnected; fetching changes made while disconnected');
          onReconnect();
        }, delayMs);
      }
    },
    stop() {
      stopped = true;
      if (timer) clearTimeout(timer);
      timer = null;
    },
    get dropped() {
      return dropped;
    },
  };
}

export interface LiveDeps extends StaffSyncDeps {
  catchUp: (storeId: string) => void;
  nowMs?: () => number;
}

export function createStaffLiveChannel(deps: LiveDeps, storeId: string, onChange: () => void): () => void {
  const client = deps.client();
  const reconnect = createReconnectController(() => {
    deps.catchUp(storeId);
    onChange();
  });
  const stamp = deps.nowMs?.() ?? Date.now();
  const channels = STAFF_LIVE_TABLES.map((table) => {
    const ch = client.channel(`staff_live_${table}_${storeId}_${stamp}`)
      .on('postgres_changes', { event: '*', schema: 'public', table, filter: `store_id=eq.${storeId}` }, async (payload: any) => {
        try {
          if (payload.eventType === 'DELETE') {
            const id = payload.old?.id;
            if (id !== undefined && id !== null) {
              const t = deps.db.tableOf(table);
              const local = await t.get(id);
              if (!local || Number(local.synced) !== 0) await t.delete(id);
            }
          } else if (payload.new) {
            await mergeStaffRow(deps, table, payload.new, storeId);
          }
          onChange();
        } catch (error) {
          console.warn(`[StaffLive] ${table} update failed:`, error);
        }
      });
    ch.subscribe((status: string, err?: { message?: string }) => {
      if (err?.message) console.warn(`[StaffLive] ${table} channel ${status}:`, err.message);
      reconnect.status(status);
    });
    return ch;
  });
  return () => {
    reconnect.stop();
    for (const ch of channels) {
      try {
        void client.removeChannel(ch);
      } catch {
        // already gone
      }
    }
  };
}

/** One feed per store, shared by every subscriber; the last one out closes it. */
export function createSharedSubscription(open: (storeId: string, onChange: () => void) => () => void) {
  const feeds = new Map<string, { close: () => void; callbacks: Set<() => void> }>();
  return function subscribe(storeId: string, onChange: () => void = () => {}): () => void {
    if (!storeId) return () => {};
    let feed = feeds.get(storeId);
    if (!feed) {
      const callbacks = new Set<() => void>();
      const close = open(storeId, () => {
        for (const cb of [...callbacks]) {
          try {
            cb();
          } catch (error) {
            console.warn('[StaffLive] subscriber failed:', error);
          }
        }
      });
      feed = { close, callbacks };
      feeds.set(storeId, feed);
    }
    const entry = () => onChange();
    feed.callbacks.add(entry);
    const mine = feed;
    return () => {
      mine.callbacks.delete(entry);
      if (mine.callbacks.size === 0 && feeds.get(storeId) === mine) {
        feeds.delete(storeId);
        mine.close();
      }
    };
  };
}

// The one object that sends local changes to the back end: the queue upload, the push cycle, the
// instant sync after a save, the immediate invoice upload and the table push.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { isBrowserOnline } from '../core/env/browserEnv';
import { emitWindowEvent, type ToastType } from '../core/events';
import { emitToast } from '../core/toast';
import { t } from '../core/i18n';
import { freeInvoiceNo, isInvoiceNumberClash, sameSeries } from './invoiceNumberClash';
import './texts';
import { isUuidLike } from './mapping';
import type { KestrovaDB, LocalRow } from './localDb';
import { QUEUE_BATCH_SIZE, chooseQueueBatch, coalesceQueueBatch, type SyncQueueEntry, type TableWork } from './queueBatch';
import { TOMBSTONED_TABLES, markLocallyDeleted } from './tombstones';
import { resetStuckRecords } from './unsynced';
import { type UploadContext, type UploadOutcome, uploadRows } from './cloudUpload';
import {
  CYCLE_PUSH_TABLES, ORDERED_QUEUE_TABLES, SYNC_RETRY_LIMIT, UUID_CHECKED_DELETE_TABLES, type CloudError, classifyCloudError,
  describeCloudError, queueBackoffMs,
} from './syncRules';
import { STOCK_TABLES, settleStock } from './stockRule';
import { SET_ASIDE_EVENT, type SetAsideSummary, clearSetAside, listSetAside, setAsideRow, summarizeSetAside } from './setAside';
import { createExclusive, createLease, type Exclusive, type Lease } from './queueLease';

export interface SyncServiceDeps {
  db: KestrovaDB;
  client: () => any;
  storage: Storage | null;
  /** Online and the cloud not marked unreachable. */
  canSync: () => boolean;
  /** The owner guard confirmed that the local data belongs to this shop. */
  isConfirmed: (storeId: string) => boolean;
  refreshSession?: (source: string) => Promise<boolean>;
  isStaffSession?: () => boolean;
  reportSyncResult?: (scope: string, ok: boolean) => void;
  sendPings?: (storeId: string, items: { table: string; deletedIds?: string[] }[]) => Promise<void>;
  saveStoreRow?: UploadContext['saveStoreRow'];
  emit?: (name: string, detail?: unknown) => void;
  lease?: Lease;
  exclusive?: Exclusive;
  /** Sends a language choice made offline, first thing when the device is back online. */
  flushPendingLanguage?: () => Promise<void>;
  toast?: (message: string, type: ToastType) => void;
}

export interface TablePushResult {
  success: boolean;
  count?: number;
  skipped?: boolean;
  error?: string;
}

/** Pulled profiles live in the local users table. */
const localTableOf = (table: string) => (table === 'profiles' ? 'users' : table);

const FULL_RESYNC_TABLES = ['invoices', ...CYCLE_PUSH_TABLES.filter((t) => t !== 'invoices')];

/** Procedures the offline queue may call: each carries its own idempotency key. */
export const REPLAYABLE_PROCEDURES: ReadonlySet<string> = new Set(['transfer_stock', 'delete_company_records']);

export function createSyncService(deps: SyncServiceDeps) {
  const { db } = deps;
  const lease = deps.lease ?? createLease();
  const exclusive = deps.exclusive ?? createExclusive();
  /**
   * Stock rows go up one upload at a time: two uploads that read a row before either stored its
   * pending change would each send a change of their own and the sale would count twice.
   */
  const oneStockUpload = <T>(table: string, work: () => Promise<T>): Promise<T> =>
    (STOCK_TABLES[table] ? exclusive(`kestrova-stock-upload-${table}`, work) : work());
  const emit = deps.emit ?? ((name: string, detail?: unknown) => {
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(name, { detail }));
  });
  const state = {
    isSyncing: false,
    isProcessingQueue: false,
    queueRunPendingStoreId: null as string | null,
    syncPending: false,
    lastSyncStart: 0,
    lastDeferLogTime: 0,
    isForceSyncing: false,
    instantTimer: null as ReturnType<typeof setTimeout> | null,
  };
  const backoff = new Map<string, { failures: number; until: number }>();
  const gateLogs = new Map<string, number>();

  function gate(what: string, storeId: string | null | undefined): boolean {
    if (storeId && deps.isConfirmed(storeId)) return true;
    const last = gateLogs.get(what) ?? 0;
    if (Date.now() - last > 5_000) {
      gateLogs.set(what, Date.now());
      console.log(`[SyncService] ${what} skipped: local data not confirmed for this shop yet`);
    }
    return false;
  }

  const ctxFor = (storeId: string): UploadContext => ({
    client: deps.client(), db, storeId, refreshSession: deps.refreshSession, saveStoreRow: deps.saveStoreRow,
  });

  /** Marks uploaded rows in step, unless they changed meanwhile; stock rows take the cloud's count. */
  async function settleUploaded(table: string, outcome: UploadOutcome): Promise<void> {
    if (table === 'stores' || outcome.sent.length === 0) return;
    const t = db.tableOf(localTableOf(table));
    const spec = STOCK_TABLES[table];
    const requeue: LocalRow[] = [];
    await db.transaction('rw', t, async () => {
      const currents = await t.bulkGet(outcome.sent.map((r) => r.id));
      const puts: LocalRow[] = [];
      for (let i = 0; i < outcome.sent.length; i++) {
        const row = outcome.sent[i];
        const current = currents[i];
        if (!current) continue;
        const stock = outcome.stock.get(row.id);
        const patch = spec && stock ? settleStock(current, stock.sentQty, stock.cloudQty, spec) : {};
        // a change resent from an earlier run leaves out what was sold since: that goes next
        const stockLeft = spec && stock ? patch[spec.qty] !== patch[spec.baseline] : false;
        const unchanged = current.updated_at === row.updated_at && !stockLeft;
        const next = { ...current, ...patch, ...(unchanged ? { synced: 1, syncRetryCount: 0 } : { synced: 0 }) };
        puts.push(next);
        if (stockLeft && current.updated_at === row.updated_at) requeue.push(next);
      }
      await t.bulkPut(puts);
    });
    // (a crash before this leaves the row unsynced, which the table push still sends)
    if (requeue.length) {
      await db.syncQueue.bulkAdd(requeue.map((payload) => ({ table, action: 'UPDATE', payload, timestamp: Date.now() }) as SyncQueueEntry));
    }
    for (const row of outcome.sent) clearSetAside(table, row.id, deps.storage);
  }

  /** The first writer wins: a new product the cloud already has under another id is dropped here. */
  async function dropDuplicates(outcome: UploadOutcome): Promise<void> {
    for (const { row, cloudId } of outcome.duplicates) {
      await db.products.delete(row.id);
      console.log(`[SyncService] Duplicate product discarded (first writer wins): "${row.name}" local ${row.id} — cloud already has ${cloudId}`);
    }
  }

  /**
   * Bills whose number another till gave its bill first: each takes the next number free on this
   * device and goes up again under it, and the user is told. Answers the refusals left.
   */
  async function renumberClashes(refused: UploadOutcome['refused']): Promise<UploadOutcome['refused']> {
    const clashes = refused.filter((r) => isInvoiceNumberClash(r.error));
    if (clashes.length === 0) return refused;
    const stores = [...new Set(clashes.map(({ row }) => String(row.storeId ?? row.store_id ?? '')).filter(Boolean))];
    const inCloud = new Map(await Promise.all(stores.map(async (s) => [s, await latestCloudNumbers(s)] as const)));
    // a bill queued twice (saved, then changed) comes back refused twice: it takes one new number
    const bills = [...new Map(clashes.map((c) => [c.row.id, c.row])).values()];
    for (const row of bills) {
      let moved: { from: string; to: string } | null = null;
      await db.transaction('rw', [db.invoices, db.syncQueue], async () => {
        const current = await db.invoices.get(row.id);
        // gone, or renumbered already since this upload went out: the refusal was of the old number
        if (!current || String(current.invoiceNo ?? '') !== String(row.invoiceNo ?? current.invoiceNo ?? '')) return;
        const from = String(current.invoiceNo ?? '');
        const cloud = inCloud.get(String(current.storeId ?? current.store_id ?? '')) ?? [];
        const taken = new Set([...(await db.invoices.toArray()), ...cloud].filter((b) => sameSeries(current, b)).map((b) => String(b.invoiceNo ?? '').toLowerCase()));
        taken.add(from.toLowerCase());
        const to = freeInvoiceNo(from, taken);
        const next = { ...current, invoiceNo: to, synced: 0, updated_at: new Date().toISOString() };
        await db.invoices.put(next);
        await db.syncQueue.add({ table: 'invoices', action: 'UPDATE', payload: next, timestamp: Date.now() } as SyncQueueEntry);
        console.warn(`[SyncService] Bill ${from} clashed with another till's bill in the cloud; renumbered ${to}`);
        moved = { from, to };
      });
      // told once the new number is written, so a screen that reads the next number sees it
      if (moved) {
        const { from, to } = moved;
        emit('invoice-renumbered', { id: row.id, from, to });
        (deps.toast ?? emitToast)(t('sync.renumbered', { from, to }), 'warning');
      }
    }
    // the renumbered bills go up at once, not at the next scheduled cycle
    for (const s of stores) setTimeout(() => service.triggerInstantSync(s), 150);
    return refused.filter((r) => !clashes.includes(r));
  }

  /**
   * Numbers of the store's latest bills in the cloud, in the local rows' shape: other tills' bills
   * this device has not pulled yet, which a renumber must step past or it clashes again.
   */
  async function latestCloudNumbers(storeId: string): Promise<LocalRow[]> {
    try {
      const { data, error } = await deps.client().from('invoices').select('invoice_number, company_id, type, document_status')
        .eq('store_id', storeId).order('created_at', { ascending: false }).limit(500);
      if (error || !Array.isArray(data)) return [];
      return data.map((r: Record<string, unknown>) => ({ id: undefined, invoiceNo: r.invoice_number, companyId: r.company_id, type: r.type, documentStatus: r.document_status }) as unknown as LocalRow);
    } catch {
      return [];
    }
  }

  async function settleRefused(table: string, refused: UploadOutcome['refused']): Promise<void> {
    if (table === 'invoices') refused = await renumberClashes(refused);
    if (refused.length === 0) return;
    if (table === 'profiles') {
      // other people's profiles are read-only here: the cloud already holds them
      const readOnly = refused.filter((r) => r.error.code === '42501');
      if (readOnly.length) {
        await db.users.bulkPut((await db.users.bulkGet(readOnly.map((r) => r.row.id))).filter(Boolean).map((u) => ({ ...u!, synced: 1, syncRetryCount: 0 })));
        console.log(`[SyncService] ✅ Marked ${table} as synced (read-only table, already exists in cloud)`);
        refused = refused.filter((r) => r.error.code !== '42501');
        if (refused.length === 0) return;
      }
    }
    const t = db.tableOf(localTableOf(table));
    await db.transaction('rw', t, async () => {
      for (const { row } of refused) {
        const current = await t.get(row.id);
        if (current) await t.put({ ...current, syncRetryCount: Number(current.syncRetryCount ?? 0) + 1 });
      }
    });
    for (const { row, error } of refused) {
      setAsideRow({ table, id: String(row.id), code: error.code ?? null, reason: describeCloudError(error) }, deps.storage);
    }
    if (table === 'staff_commissions') {
      // a commission whose bill is still only on this device: the bill goes up first, the commission after
      for (const { row, error } of refused) {
        const invoiceId = row.invoiceId ?? row.invoice_id;
        if (error.code !== '23503' || !invoiceId) continue;
        const invoice = await db.invoices.get(invoiceId);
        if (!invoice) continue;
        console.log(`[SyncService] Parent Invoice ${invoiceId} exists locally but missing in Cloud. Priority syncing invoice...`);
        await db.transaction('rw', [db.invoices, db.staff_commissions, db.syncQueue], async () => {
          await db.invoices.update(invoiceId, { synced: 0, syncRetryCount: 0 });
          await db.staff_commissions.update(row.id, { syncRetryCount: Number(row.syncRetryCount ?? 0) });
          await db.syncQueue.bulkAdd([
            { table: 'invoices', action: 'UPSERT', payload: { ...invoice, synced: 0 }, timestamp: Date.now() },
            { table: 'staff_commissions', action: 'UPSERT', payload: { ...row, synced: 0 }, timestamp: Date.now() },
          ] as SyncQueueEntry[]);
        });
      }
    }
    if (table === 'invoices') {
      const e = refused[0].error;
      emit('invoice-sync-failed', { message: e.message || 'Invoice sync failed', code: e.code });
    }
  }

  function inBackoff(table: string): boolean {
    const b = backoff.get(table);
    return !!b && b.until > Date.now();
  }
  function noteFailure(table: string) {
    const failures = (backoff.get(table)?.failures ?? 0) + 1;
    backoff.set(table, { failures, until: Date.now() + queueBackoffMs(failures) });
  }

  async function uploadTableWork(storeId: string, table: string, work: TableWork, force: boolean, settled: number[],
    pings: Map<string, string[]>): Promise<boolean> {
    if (table === 'staff_attendance' && deps.isStaffSession?.()) return true;
    if (!force && inBackoff(table)) return false;
    if (!db.tables.some((t) => t.name === localTableOf(table))) {
      // an entry for a table this version does not keep can never upload: it leaves the queue, noted
      for (const u of [...work.upserts, ...work.deletes]) {
        setAsideRow({ table, id: String((u as { rowId?: unknown; target?: unknown }).rowId ?? (u as { target?: unknown }).target), code: 'LOCAL', reason: 'No local table of this name' }, deps.storage);
        settled.push(...u.queueIds);
      }
      return false;
    }
    const client = deps.client();
    console.log(`[SyncService] Processing ${table}: ${work.upserts.length} inserts, ${work.deletes.length} deletes`);
    let ok = true;

    if (work.deletes.length) {
      const targets: { id: string; queueIds: number[] }[] = [];
      for (const d of work.deletes) {
        const id = String(d.target ?? '').trim();
        if (!id || (UUID_CHECKED_DELETE_TABLES.includes(table) && !isUuidLike(id))) settled.push(...d.queueIds);
        else targets.push({ id, queueIds: d.queueIds });
      }
      for (let i = 0; i < targets.length; i += 200) {
        const part = targets.slice(i, i + 200);
        const { error } = await client.from(table).delete().in('id', part.map((p) => p.id));
        if (!error) {
          console.log(`[SyncService] ✅ Deleted ${part.length} from ${table} (other devices notified via sync ping)`);
          const list = pings.get(table) ?? [];
          for (const p of part) {
            list.push(p.id);
            if (TOMBSTONED_TABLES.includes(table)) markLocallyDeleted(table, p.id, undefined, deps.storage);
            settled.push(...p.queueIds);
          }
          pings.set(table, list);
        } else if (table === 'suppliers' && /purchases_supplier_id_fkey/.test(`${error.message} ${error.details}`)) {
          console.log('[SyncService] Supplier stays on the server because purchase bills still use that supplier.');
          for (const p of part) settled.push(...p.queueIds);
        } else if (classifyCloudError(error) === 'transient' || classifyCloudError(error) === 'session') {
          console.warn(`[SyncService] Delete failed for ${table} (will retry):`, describeCloudError(error));
          ok = false;
        } else {
          for (const p of part) {
            setAsideRow({ table, id: p.id, code: error.code ?? null, reason: describeCloudError(error) }, deps.storage);
            settled.push(...p.queueIds);
          }
        }
      }
    }

    const t = db.tableOf(localTableOf(table));
    for (let i = 0; i < work.upserts.length; i += 200) {
      const part = work.upserts.slice(i, i + 200);
      try {
        const stop = await oneStockUpload(table, async () => {
          const rows = await t.bulkGet(part.map((u) => u.rowId as any));
          const present: LocalRow[] = [];
          const queueIdsOf = new Map<unknown, number[]>();
          part.forEach((u, k) => {
            const row = rows[k];
            if (!row) settled.push(...u.queueIds);
            else {
              present.push(row);
              queueIdsOf.set(row.id, u.queueIds);
            }
          });
          const outcome = await uploadRows(ctxFor(storeId), table, present);
          await dropDuplicates(outcome);
          for (const { row } of outcome.duplicates) settled.push(...(queueIdsOf.get(row.id) ?? []));
          await settleUploaded(table, outcome);
          await settleRefused(table, outcome.refused);
          for (const row of outcome.sent) settled.push(...(queueIdsOf.get(row.id) ?? []));
          for (const { row } of outcome.refused) settled.push(...(queueIdsOf.get(row.id) ?? []));
          if (outcome.sent.length) pings.set(table, pings.get(table) ?? []);
          if (outcome.sent.length) console.log(`[SyncService] ✅ Upserted ${outcome.sent.length} to ${table}`);
          if (outcome.waiting.length || outcome.refused.length) ok = false;
          if (outcome.transientError) {
            noteFailure(table);
            if (table === 'invoices') {
              emit('invoice-sync-failed', { message: outcome.transientError.message || 'Invoice sync failed', code: outcome.transientError.code });
            }
            return true;
          }
          return false;
        });
        if (stop) break;
      } catch (error) {
        console.error(`[SyncService] Chunk upload failed for ${table}:`, error);
        noteFailure(table);
        ok = false;
        break;
      }
    }
    if (ok) backoff.delete(table);
    return ok;
  }

  /** The batch as chooseQueueBatch picks it, read without loading a long queue whole. */
  async function readQueueBatch(force: boolean): Promise<SyncQueueEntry[]> {
    const total = await db.syncQueue.count();
    if (total <= QUEUE_BATCH_SIZE) return chooseQueueBatch((await db.syncQueue.toArray()) as SyncQueueEntry[], force);
    console.log(`[SyncService] ⚡ Large queue detected (${total} items). Processing in batches...`);
    if (force) return ((await db.syncQueue.reverse().limit(QUEUE_BATCH_SIZE).toArray()) as SyncQueueEntry[]).reverse();
    const invoices = (await db.syncQueue.where('table').equals('invoices').limit(QUEUE_BATCH_SIZE).toArray()) as SyncQueueEntry[];
    const rest = (await db.syncQueue.toCollection().filter((e) => e.table !== 'invoices')
      .limit(QUEUE_BATCH_SIZE - invoices.length).toArray()) as SyncQueueEntry[];
    return [...invoices, ...rest].sort((a, b) => (a.id ?? 0) - (b.id ?? 0));
  }

  async function processQueueNow(storeId: string, force: boolean): Promise<{ success: boolean }> {
    const batch = await readQueueBatch(force);
    if (batch.length === 0) {
      deps.reportSyncResult?.('queue', true);
      return { success: true };
    }
    const { byTable, rpcs, dropped } = coalesceQueueBatch(batch);
    const settled: number[] = [...dropped];
    const pings = new Map<string, string[]>();
    let ok = true;
    const run = async (table: string) => {
      const work = byTable.get(table);
      if (!work) return;
      const done = await uploadTableWork(storeId, table, work, force, settled, pings);
      if (!done) ok = false;
    };
    for (const table of ORDERED_QUEUE_TABLES) await run(table);
    for (const entry of rpcs) {
      const p = entry.payload as { function?: string; args?: unknown };
      const name = String(p?.function ?? '');
      // a queued call may only replay a procedure that is safe to send twice
      if (!REPLAYABLE_PROCEDURES.has(name)) {
        console.warn('[SyncService] Dropped a queued call to a procedure that is not replayed:', name);
        settled.push(entry.id!);
        continue;
      }
      const { error } = await deps.client().rpc(name, p?.args ?? {});
      if (!error) {
        settled.push(entry.id!);
        emitWindowEvent('queued-call-settled', { function: name, args: p?.args, ok: true });
      } else if (classifyCloudError(error) === 'refused' || classifyCloudError(error) === 'rls') {
        // the back end said no: trying again cannot change that, and the user must hear of it
        settled.push(entry.id!);
        emitWindowEvent('queued-call-settled', { function: name, args: p?.args, ok: false, message: String(error.message ?? describeCloudError(error)) });
      } else {
        ok = false;
        console.warn('[SyncService] Queued call failed, kept for the next run:', describeCloudError(error));
      }
    }
    await Promise.all([...byTable.keys()].filter((t) => !ORDERED_QUEUE_TABLES.includes(t)).map(run));
    const ids = [...new Set(settled.filter((q) => q >= 0))];
    if (ids.length) await db.syncQueue.bulkDelete(ids);
    if (pings.size && deps.sendPings) {
      await deps.sendPings(storeId, [...pings].map(([table, deletedIds]) => ({ table, deletedIds }))).catch(() => {});
    }
    const success = ok && batch.every((e) => ids.includes(e.id!) || (e.table === 'staff_attendance' && deps.isStaffSession?.()));
    deps.reportSyncResult?.('queue', success);
    return { success };
  }

  async function processQueue(storeId: string, options: { force?: boolean } = {}): Promise<{ success: boolean; skipped?: boolean } | undefined> {
    if (!gate('Queue upload', storeId)) return { success: false, skipped: true };
    if (state.isProcessingQueue) {
      if (options.force && storeId) state.queueRunPendingStoreId = storeId;
      if (Date.now() - state.lastDeferLogTime > 5_000) {
        state.lastDeferLogTime = Date.now();
        console.log('[SyncService] Queue processing already in progress, deferring...');
      }
      return undefined;
    }
    state.isProcessingQueue = true;
    try {
      const leased = await lease('kestrova-sync-queue', () => processQueueNow(storeId, !!options.force));
      if (!leased.ran) return undefined;
      return leased.value;
    } catch (error) {
      console.error('[SyncService] ProcessQueue Error:', error);
      deps.reportSyncResult?.('queue', false);
      return { success: false };
    } finally {
      state.isProcessingQueue = false;
      const pending = state.queueRunPendingStoreId;
      if (pending && deps.canSync()) {
        state.queueRunPendingStoreId = null;
        setTimeout(() => service.triggerInstantSync(pending), 150);
      }
    }
  }

  async function syncTable(table: string, storeId: string): Promise<TablePushResult> {
    if (!gate(`Table sync (${table})`, storeId)) return { success: false, count: 0, skipped: true };
    if (table === 'staff_attendance' && deps.isStaffSession?.()) return { success: true, count: 0, skipped: true };
    try {
      return await oneStockUpload(table, () => pushTable(table, storeId));
    } catch (error) {
      console.error(`[SyncService] Error syncing table ${table}:`, error);
      return { success: false, error: String((error as Error)?.message ?? error) };
    }
  }

  async function pushTable(table: string, storeId: string): Promise<TablePushResult> {
    const t = db.tableOf(localTableOf(table));
    const unsynced = await t.where('synced').equals(0).toArray();
    if (unsynced.length === 0) return { success: true, count: 0, skipped: true };
    const everyRow = table === 'stores' || table === 'exchange_transactions';
    const eligible = unsynced.filter((r) => everyRow || Number(r.syncRetryCount ?? 0) < SYNC_RETRY_LIMIT);
    if (eligible.length === 0) {
      console.log(`[SyncService] Skipping ${table} — no rows eligible to push (retry cap or filter)`);
      return { success: true, count: 0, skipped: true };
    }
    const outcome = await uploadRows(ctxFor(storeId), table, eligible);
    await dropDuplicates(outcome);
    await settleUploaded(table, outcome);
    await settleRefused(table, outcome.refused);
    if (outcome.sent.length && deps.sendPings) await deps.sendPings(storeId, [{ table }]).catch(() => {});
    const count = outcome.sent.length;
    // a parent sent ahead of its variant counts in `count` but was not among the eligible rows
    const done = new Set([...outcome.sent, ...outcome.duplicates.map((d) => d.row)].map((r) => r.id));
    return { success: eligible.every((r) => done.has(r.id)), count };
  }

  function setSyncing(on: boolean) {
    emit('kestrova-sync-status', { isSyncing: on });
  }

  async function runSyncCycle(storeId: string, options: { background?: boolean } = {}): Promise<{ success: boolean; skipped?: boolean; setAside?: SetAsideSummary }> {
    if (!gate('Sync cycle', storeId)) return { success: false, skipped: true };
    if (state.isSyncing) {
      state.syncPending = true;
      return { success: false, skipped: true };
    }
    const background = !!options.background;
    state.isSyncing = true;
    state.lastSyncStart = Date.now();
    setSyncing(true);
    try {
      if (background) await resetStuckRecords(db, deps.storage);
      const results: { success: boolean }[] = [];
      const queued = await processQueue(storeId);
      results.push(queued ?? { success: false });
      if (background) {
        results.push(await syncTable('invoices', storeId));
        results.push(...(await Promise.all(CYCLE_PUSH_TABLES.map((t) => syncTable(t, storeId)))));
      }
      // rows refused and set aside in this or an earlier cycle never make it plain success
      const setAside = await summarizeSetAside(db, deps.storage);
      const success = results.every((r) => r.success) && setAside.count === 0;
      deps.reportSyncResult?.('push', success);
      emit(SET_ASIDE_EVENT, setAside);
      return setAside.count ? { success, setAside } : { success };
    } catch (error) {
      console.error('[SyncService] Sync Cycle Error:', error);
      deps.reportSyncResult?.('push', false);
      return { success: false };
    } finally {
      state.isSyncing = false;
      state.lastSyncStart = 0;
      setSyncing(false);
      if (state.syncPending) {
        state.syncPending = false;
        setTimeout(() => service.triggerSync(storeId, background), 200);
      }
    }
  }

  function forcedPre(storeId: string): { success: false; error: string } | null {
    if (!deps.canSync()) return { success: false, error: 'Offline' };
    if (!storeId) return { success: false, error: 'No Store ID' };
    return null;
  }

  const service = {
    state,

    triggerInstantSync(storeId: string): void {
      if (!gate('Instant sync', storeId)) return;
      if (!deps.canSync() || !storeId) {
        console.log('[SyncService] ⏸️ No network connection - deferring instant sync');
        return;
      }
      if (state.isForceSyncing) {
        console.log('[SyncService] Skipping instant sync: force resync in progress');
        return;
      }
      if (state.instantTimer) clearTimeout(state.instantTimer);
      state.instantTimer = setTimeout(() => {
        state.instantTimer = null;
        processQueue(storeId, { force: true }).catch((e) => console.warn('[SyncService] Instant sync failed:', e));
      }, 400);
    },

    triggerSync(storeId: string, instant = false): void {
      if (instant) return service.triggerInstantSync(storeId);
      if (state.isSyncing) {
        state.syncPending = true;
        return;
      }
      service.triggerBackgroundSync(storeId);
    },

    triggerBackgroundSync(storeId: string): void {
      if (!deps.canSync() || !storeId) {
        console.log('[SyncService] ⏸️ No network connection - skipping background sync');
        return;
      }
      if (!state.isForceSyncing && !state.isSyncing) void runSyncCycle(storeId, { background: true });
    },

    syncData(storeId: string): void {
      service.triggerSync(storeId);
    },

    runSyncCycle,
    processQueue,
    syncTable,

    async syncInvoiceImmediately(invoice: LocalRow, storeId: string, waits = { timeout: 2_000, other: 1_000 }) {
      if (!gate('Invoice upload', storeId)) return { success: false, error: 'Local data not confirmed for this shop', queued: false };
      const queue = async () => {
        await db.syncQueue.add({ table: 'invoices', action: 'INSERT', payload: invoice, timestamp: Date.now() } as SyncQueueEntry);
      };
      if (!deps.canSync() || !storeId || !invoice) {
        console.log('[SyncService] ⏸️ No network - queuing for later');
        await queue();
        return { success: false, error: 'No network', queued: true };
      }
      let last: CloudError | null = null;
      for (let attempt = 1; attempt <= 3; attempt++) {
        const outcome = await uploadRows(ctxFor(storeId), 'invoices', [invoice]);
        if (outcome.sent.length) {
          await settleUploaded('invoices', outcome);
          console.log('[SyncService] ✅ Invoice synced immediately:', invoice.id);
          await deps.sendPings?.(storeId, [{ table: 'invoices' }]).catch(() => {});
          return { success: true, id: invoice.id };
        }
        last = outcome.refused[0]?.error ?? outcome.transientError;
        if (outcome.refused.length) break;
        if (attempt < 3) {
          const slow = /timeout|payload/i.test(last?.message ?? '');
          await new Promise((r) => setTimeout(r, (slow ? waits.timeout : waits.other) * attempt));
        }
      }
      console.error('[SyncService] ❌ Invoice immediate sync failed after retries:', describeCloudError(last));
      await queue();
      return { success: false, error: describeCloudError(last), queued: true };
    },

    async forceResyncAll(storeId: string) {
      if (!gate('Full resync', storeId)) return { success: false, status: 'blocked', message: 'Local data not confirmed for this shop yet.' };
      if (!deps.canSync()) {
        deps.storage?.setItem('pendingFullResync', 'true');
        return { success: true, status: 'queued_offline', message: 'Offline. Sync will start automatically when online.' };
      }
      if (!storeId) return { success: false, error: 'No Store ID' };
      if (state.isForceSyncing) return { success: false, error: 'In Progress' };
      state.isForceSyncing = true;
      setSyncing(true);
      deps.storage?.removeItem('pendingFullResync');
      try {
        const started = Date.now();
        while (state.isProcessingQueue && Date.now() - started < 30_000) await new Promise((r) => setTimeout(r, 250));
        await processQueue(storeId, { force: true });
        await resetStuckRecords(db, deps.storage, 0);
        const counts: Record<string, number> = { invoices: 0, invoiceFailed: 0, products: 0, commissions: 0, others: 0, queue: 1 };
        for (const table of FULL_RESYNC_TABLES) {
          const r = await syncTable(table, storeId);
          const n = r.count ?? 0;
          if (table === 'invoices') {
            counts.invoices = n;
            if (!r.success) counts.invoiceFailed = (await db.invoices.where('synced').equals(0).count());
          } else if (table === 'products') counts.products = n;
          else if (table === 'staff_commissions') counts.commissions = n;
          else counts.others += n;
        }
        return { success: true, results: counts };
      } catch (error) {
        return { success: false, error: String((error as Error)?.message ?? error) };
      } finally {
        state.isForceSyncing = false;
        setSyncing(false);
      }
    },

    // The settings screen's forced pushes: the table push of one table, under the same rules.
    async forceSyncInvoicesSafe(storeId: string) {
      const pre = forcedPre(storeId);
      if (pre) return pre;
      const r = await syncTable('invoices', storeId);
      const failedInvoices = await Promise.all(listSetAside(deps.storage).filter((x) => x.table === 'invoices').map(async (x) => ({
        id: x.id, invoiceNo: (await db.invoices.get(x.id))?.invoiceNo ?? null, error: x.reason || 'Unknown upload error',
      })));
      return { success: r.success && failedInvoices.length === 0, count: r.count ?? 0, failed: failedInvoices.length, failedInvoices };
    },
    forceSyncInvoices: (storeId: string) => forcedPre(storeId) ?? syncTable('invoices', storeId),
    forceSyncProducts: (storeId: string) => forcedPre(storeId) ?? syncTable('products', storeId),
    forceResyncCommissions: (storeId: string) => forcedPre(storeId) ?? syncTable('staff_commissions', storeId),

    async checkPendingTasks(): Promise<void> {
      try {
        await deps.flushPendingLanguage?.();
      } catch (error) {
        console.warn('[SyncService] Pending language sync:', error);
      }
      const store = deps.storage?.getItem('activeStoreId');
      if (deps.storage?.getItem('pendingFullResync') === 'true' && store) {
        await service.forceResyncAll(store);
        deps.storage?.removeItem('pendingFullResync');
      }
    },

    init(win: Pick<Window, 'addEventListener'> | null = typeof window === 'undefined' ? null : window): void {
      win?.addEventListener('online', () => void service.checkPendingTasks());
    },

    resetBackoff(): void {
      backoff.clear();
    },
  };
  return service;
}

export type SyncServiceApi = ReturnType<typeof createSyncService>;
export const defaultCanSync = () => isBrowserOnline();

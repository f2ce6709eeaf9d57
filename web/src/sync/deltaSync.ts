// The delta protocol: the back end reports each table's revision and row count and every row's
// version, so a device fetches only rows it lacks or holds at another version. Checkpoints of what
// a device holds live in the KestrovaSyncVersions database.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import type { KestrovaSyncVersionsDB } from './sisterDbs';

export const VERSIONS_PAGE = 500;
export const FETCH_GROUP = 100;
/** From this many changed rows the table is read in pages of BULK_PAGE. */
export const BULK_FETCH_FROM = 1000;
export const BULK_PAGE = 1000;

export interface ManifestEntry {
  revision?: string | null;
  count?: number;
  unsupported?: boolean;
  deferred?: boolean;
}
export type Manifest = Record<string, ManifestEntry>;

export interface CheckpointStorage {
  getItem(key: string): Promise<string | null>;
  setItem(key: string, value: string): Promise<void>;
}

export function createSyncVersionStorage(db: KestrovaSyncVersionsDB): CheckpointStorage {
  return {
    async getItem(key) {
      const row = await db.checkpoints.get(key);
      return typeof row?.value === 'string' ? row.value : null;
    },
    async setItem(key, value) {
      await db.checkpoints.put({ key, value });
    },
  };
}

/**
 * A cloud request with a time limit: the request's answer, or "Cloud sync request timed out" after
 * `ms` (the request is aborted). Takes a request builder (anything with `abortSignal`) or a function
 * of the abort signal.
 */
export async function withSyncTimeout<T>(request: ((signal: AbortSignal) => PromiseLike<T>) | (PromiseLike<T> & { abortSignal?: (s: AbortSignal) => PromiseLike<T> }), ms = 15_000): Promise<T> {
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      controller.abort();
      reject(new Error('Cloud sync request timed out'));
    }, ms);
  });
  const started = typeof request === 'function'
    ? request(controller.signal)
    : typeof request.abortSignal === 'function' ? request.abortSignal(controller.signal) : request;
  try {
    return await Promise.race([Promise.resolve(started), timeout]);
  } finally {
    clearTimeout(timer);
  }
}

export function isManifestMissing(error: { code?: string; message?: string } | null | undefined): boolean {
  if (!error) return false;
  if (error.code === 'PGRST202') return true;
  return error.code === '42883' && /function (public\.)?kestrova_sync_manifest/i.test(error.message ?? '');
}

export async function fetchSyncManifest(
  client: any, storeId: string, tables: readonly string[], invoiceSince: string | null = null,
  options: { challanDeltaEnabled?: boolean } = {},
): Promise<Manifest | null> {
  let list = [...tables];
  const extra: Manifest = {};
  if (!options.challanDeltaEnabled && list.includes('tds_challans')) {
    list = list.filter((t) => t !== 'tds_challans');
    extra.tds_challans = { unsupported: true, deferred: true };
  }
  if (list.length === 0) return extra;
  const call = (names: string[]) => withSyncTimeout((signal) =>
    client.rpc('kestrova_sync_manifest', { p_store_id: storeId, p_tables: names, p_invoice_since: invoiceSince }).abortSignal(signal));
  let { data, error } = (await call(list)) as { data: any; error: any };
  if (isManifestMissing(error)) return null;
  if (error?.code === '22023' && /Unsupported sync scope/.test(error.message ?? '') && list.includes('tds_challans')) {
    ({ data, error } = (await call(list.filter((t) => t !== 'tds_challans'))) as { data: any; error: any });
    extra.tds_challans = { unsupported: true };
  }
  if (error) throw Object.assign(new Error(error.message ?? 'Sync manifest failed'), { code: error.code });
  if (!data || typeof data.scopes !== 'object' || data.scopes === null) throw new Error('Invalid sync version response');
  return { ...data.scopes, ...extra };
}

interface Checkpoint {
  revision: string | null;
  records: Record<string, string>;
}

export interface DeltaResult {
  data: Record<string, any>[];
  presentIds: string[];
  optimized: true;
  acknowledge: (appliedIds: Iterable<string>) => Promise<void>;
  /** Nothing changed since the acknowledged checkpoint (no request beyond the manifest was made). */
  unchanged?: boolean;
}

export interface DeltaArgs {
  client: any;
  storage: CheckpointStorage;
  storeId: string;
  table: string;
  /** The ids held on the device (as text). */
  localIds: () => Promise<Set<string>>;
  manifest: Manifest;
  invoiceSince?: string | null;
  principal: string;
  repair?: boolean;
  /** Per key, only the latest call may acknowledge. */
  generations: Map<string, number>;
  /** Applies the store scope of the table to a select. */
  scope: (query: any) => any;
}

/** The tables whose scope a start date narrows: recent invoices, and one month of a personal book. */
export const DATED_SCOPE_TABLES: ReadonlySet<string> = new Set(['invoices', 'personal_expenses']);

export const checkpointKey = (principal: string, storeId: string, table: string, invoiceSince?: string | null) =>
  `kestrova_delta_v1::${principal}::${storeId}::${table}::${DATED_SCOPE_TABLES.has(table) && invoiceSince ? 'recent' : 'all'}`;

export async function syncTableDelta(args: DeltaArgs): Promise<DeltaResult | null> {
  const entry = args.manifest[args.table];
  if (!entry || !entry.revision) return null;
  const since = DATED_SCOPE_TABLES.has(args.table) ? args.invoiceSince ?? null : null;
  const key = checkpointKey(args.principal, args.storeId, args.table, since);
  const generation = (args.generations.get(key) ?? 0) + 1;
  args.generations.set(key, generation);

  let checkpoint: Checkpoint = { revision: null, records: {} };
  try {
    const raw = await args.storage.getItem(key);
    const parsed = raw ? JSON.parse(raw) : null;
    if (parsed && typeof parsed.records === 'object' && parsed.records) checkpoint = parsed;
  } catch {
    // an unreadable checkpoint counts as none
  }
  const local = await args.localIds();
  const ids = Object.keys(checkpoint.records);
  if (!args.repair && checkpoint.revision === entry.revision && ids.length === entry.count && ids.every((id) => local.has(id))) {
    return { data: [], presentIds: ids, optimized: true, acknowledge: async () => {}, unchanged: true };
  }

  if (entry.count === 0) {
    // nothing in scope: no paging, and nothing fetched that could have changed meanwhile
    return {
      data: [], presentIds: [], optimized: true,
      async acknowledge() {
        if (args.generations.get(key) === generation) await args.storage.setItem(key, JSON.stringify({ revision: entry.revision, records: {} }));
      },
    };
  }

  const versions = new Map<string, string>();
  const pageVersions = async () => {
    let after = '';
    for (;;) {
      const { data, error } = (await withSyncTimeout((signal) => args.client.rpc('kestrova_sync_record_versions', {
        p_store_id: args.storeId, p_table: args.table, p_after_id: after, p_limit: VERSIONS_PAGE, p_invoice_since: since,
      }).abortSignal(signal))) as { data: any; error: any };
      if (error) throw Object.assign(new Error(error.message ?? 'Record versions failed'), { code: error.code });
      if (!Array.isArray(data)) throw new Error('Invalid record version response');
      let previous = after;
      for (const row of data) {
        const id = row?.id === undefined || row?.id === null ? '' : String(row.id);
        const version = row?.version === undefined || row?.version === null ? '' : String(row.version);
        if (!id || !version || id <= previous || versions.has(id)) throw new Error('Unstable sync metadata page');
        versions.set(id, version);
        previous = id;
      }
      if (data.length < VERSIONS_PAGE) break;
      after = previous;
    }
    if (versions.size !== entry.count) throw new Error('Sync changed during metadata check; retry required');
  };

  const rows: Record<string, any>[] = [];
  const mostlyNew = (entry.count ?? 0) >= BULK_FETCH_FROM && (entry.count ?? 0) - local.size >= BULK_FETCH_FROM;
  if (mostlyNew) {
    // a first pull: the table is read in pages, side by side with the versions; the final manifest
    // check and the id comparison below make the pair consistent
    const pages = Math.ceil((entry.count ?? 0) / BULK_PAGE) + 1;
    const fetched: Record<string, any>[][] = [];
    const fetchPage = async (k: number) => {
      const from = k * BULK_PAGE;
      const { data, error } = (await withSyncTimeout((signal) => args.scope(args.client.from(args.table).select('*'))
        .order('id', { ascending: true }).range(from, from + BULK_PAGE - 1).abortSignal(signal))) as { data: any; error: any };
      if (error) throw Object.assign(new Error(error.message ?? 'Fetch failed'), { code: error.code });
      fetched[k] = data ?? [];
    };
    const queue = Array.from({ length: pages }, (_, k) => k);
    const workers = Array.from({ length: 4 }, async () => {
      for (let k = queue.shift(); k !== undefined; k = queue.shift()) await fetchPage(k);
    });
    await Promise.all([pageVersions(), ...workers]);
    const all = fetched.flat();
    if (fetched[pages - 1]?.length) throw new Error('Sync records changed or access changed; retry required');
    const seen = new Set<string>();
    for (const r of all) {
      const id = String(r.id);
      if (!versions.has(id) || seen.has(id)) throw new Error('Sync records changed or access changed; retry required');
      seen.add(id);
    }
    if (seen.size !== versions.size) throw new Error('Sync records changed or access changed; retry required');
    for (const r of all) {
      const id = String(r.id);
      if (!local.has(id) || checkpoint.records[id] !== versions.get(id)) rows.push(r);
    }
  } else {
    await pageVersions();
    const changed = [...versions].filter(([id, v]) => !local.has(id) || checkpoint.records[id] !== v).map(([id]) => id);
    for (let i = 0; i < changed.length; i += FETCH_GROUP) {
      const group = changed.slice(i, i + FETCH_GROUP);
      const { data, error } = (await withSyncTimeout((signal) =>
        args.scope(args.client.from(args.table).select('*').in('id', group)).abortSignal(signal))) as { data: any; error: any };
      if (error) throw Object.assign(new Error(error.message ?? 'Fetch failed'), { code: error.code });
      const got = new Set((data ?? []).map((r: any) => String(r.id)));
      if (!Array.isArray(data) || data.length !== group.length || got.size !== group.length || group.some((id) => !got.has(id))) {
        throw new Error('Sync records changed or access changed; retry required');
      }
      rows.push(...data);
    }
  }
  const again = await fetchSyncManifest(args.client, args.storeId, [args.table], since);
  if (!again || again[args.table]?.revision !== entry.revision) throw new Error('Sync changed during download; retry required');

  return {
    data: rows,
    presentIds: [...versions.keys()],
    optimized: true,
    async acknowledge(appliedIds) {
      if (args.generations.get(key) !== generation) return;
      const applied = new Set([...appliedIds].map(String));
      const now = await args.localIds();
      const records: Record<string, string> = {};
      for (const [id, v] of versions) {
        if (applied.has(id) || (now.has(id) && checkpoint.records[id] === v)) records[id] = v;
      }
      const complete = Object.keys(records).length === entry.count;
      await args.storage.setItem(key, JSON.stringify({ revision: complete ? entry.revision : null, records }));
    },
  };
}

/** One run per key at a time; a caller with the same mode shares the running one. */
export function createSingleFlight() {
  const running = new Map<string, { mode: string; promise: Promise<unknown> }>();
  return function runTableSyncExclusive<T>(key: string, mode: string, action: () => Promise<T>,
    options: { afterCurrent?: boolean } = {}): Promise<T> {
    const current = running.get(key);
    if (current && current.mode === mode && !options.afterCurrent) return current.promise as Promise<T>;
    const start = current ? current.promise.catch(() => {}).then(action) : action();
    const entry = { mode, promise: start as Promise<unknown> };
    running.set(key, entry);
    const clear = () => {
      if (running.get(key) === entry) running.delete(key);
    };
    start.then(clear, clear);
    return start;
  };
}

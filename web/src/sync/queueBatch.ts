// Which queued entries one upload takes, and how entries for the same row collapse. Pure.

export type QueueAction = 'INSERT' | 'UPDATE' | 'UPSERT' | 'CREATE' | 'DELETE' | 'RPC';

export interface SyncQueueEntry {
  id?: number;
  table: string;
  action: QueueAction | string;
  payload: unknown;
  timestamp: number;
}

export const QUEUE_BATCH_SIZE = 100;

const byId = (a: SyncQueueEntry, b: SyncQueueEntry) => (a.id ?? 0) - (b.id ?? 0);

/**
 * An instant run takes the latest entries; a normal run puts invoices first and fills the
 * batch with the oldest entries of the other tables.
 */
export function chooseQueueBatch(entries: SyncQueueEntry[], instant: boolean, size = QUEUE_BATCH_SIZE): SyncQueueEntry[] {
  const all = [...entries].sort(byId);
  if (all.length <= size) return all;
  console.log(`[SyncService] ⚡ Large queue detected (${all.length} items). Processing in batches...`);
  if (instant) return all.slice(-size);
  const invoices = all.filter((e) => e.table === 'invoices').slice(0, size);
  const rest = all.filter((e) => e.table !== 'invoices').slice(0, size - invoices.length);
  return [...invoices, ...rest].sort(byId);
}

export interface TableWork {
  /** Row ids to delete, each with the queue entries it settles. */
  deletes: { target: unknown; queueIds: number[] }[];
  /** Row ids to upload from their table, each with the queue entries it settles. */
  upserts: { rowId: unknown; queueIds: number[] }[];
}

export interface CoalescedBatch {
  byTable: Map<string, TableWork>;
  /** Remote procedure calls, in queue order. */
  rpcs: SyncQueueEntry[];
  /** Entries that need no work; they leave the queue at the end of the run. */
  dropped: number[];
}

const isObject = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object';

function targetOf(entry: SyncQueueEntry): unknown {
  const p = entry.payload;
  if (entry.action === 'DELETE') return isObject(p) ? p.id : p;
  return isObject(p) ? p.id : undefined;
}

/** The last entry per table and row wins; earlier ones ride along and leave with it. */
export function coalesceQueueBatch(batch: SyncQueueEntry[]): CoalescedBatch {
  const dropped: number[] = [];
  const latest = new Map<string, { entry: SyncQueueEntry; queueIds: number[] }>();
  for (const entry of [...batch].sort(byId)) {
    const qid = entry.id ?? -1;
    if (entry.payload === undefined || entry.payload === null) {
      dropped.push(qid);
      continue;
    }
    if (entry.action !== 'DELETE' && isObject(entry.payload) && entry.payload.synced === 1) {
      dropped.push(qid);
      continue;
    }
    const target = targetOf(entry);
    const key = `${entry.table}\u0000${target === undefined || target === null ? `#${qid}` : String(target)}`;
    const earlier = latest.get(key);
    latest.set(key, { entry, queueIds: [...(earlier?.queueIds ?? []), qid] });
  }

  const byTable = new Map<string, TableWork>();
  const rpcs: SyncQueueEntry[] = [];
  const work = (table: string) => {
    let w = byTable.get(table);
    if (!w) byTable.set(table, (w = { deletes: [], upserts: [] }));
    return w;
  };
  const survivors = [...latest.values()].sort((a, b) => byId(a.entry, b.entry));
  for (const { entry, queueIds } of survivors) {
    if (entry.action === 'RPC') {
      rpcs.push(entry);
      dropped.push(...queueIds.filter((q) => q !== entry.id));
      continue;
    }
    const target = targetOf(entry);
    if (entry.action === 'DELETE') {
      if (target === undefined || target === null) dropped.push(...queueIds);
      else work(entry.table).deletes.push({ target, queueIds });
      continue;
    }
    if (target === undefined || target === null || target === '') dropped.push(...queueIds);
    else work(entry.table).upserts.push({ rowId: target, queueIds });
  }
  return { byTable, rpcs, dropped };
}

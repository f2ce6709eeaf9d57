// Transfers made without a network: shown as queued until the back end takes them, and a later
// refusal is kept for the user to read instead of vanishing from the queue.
const KEY = 'kestrova_queued_transfers';

export interface QueuedTransfer {
  key: string;
  productName: string;
  qty: number;
  from: string;
  to: string;
  status: 'queued' | 'done' | 'refused';
  message?: string;
  at: number;
}

export function readQueuedTransfers(storage: Storage | null = globalThis.localStorage ?? null): QueuedTransfer[] {
  try {
    const list = JSON.parse(storage?.getItem(KEY) ?? '[]');
    return Array.isArray(list) ? list : [];
  } catch {
    return [];
  }
}

function write(list: QueuedTransfer[], storage: Storage | null) {
  try {
    storage?.setItem(KEY, JSON.stringify(list.slice(-50)));
  } catch {
    // the list is a courtesy; the queue itself is in the database
  }
}

export function rememberQueuedTransfer(t: Omit<QueuedTransfer, 'status' | 'at'>, storage: Storage | null = globalThis.localStorage ?? null): void {
  write([...readQueuedTransfers(storage).filter((x) => x.key !== t.key), { ...t, status: 'queued', at: Date.now() }], storage);
}

/** Applies a settled queued call; answers the transfer it settled, if it was one of ours. */
export function settleQueuedTransfer(detail: { function: string; args: unknown; ok: boolean; message?: string }, storage: Storage | null = globalThis.localStorage ?? null): QueuedTransfer | null {
  if (detail.function !== 'transfer_stock') return null;
  const key = String((detail.args as { p_idempotency_key?: unknown } | null)?.p_idempotency_key ?? '');
  const list = readQueuedTransfers(storage);
  const found = list.find((x) => x.key === key);
  if (!found) return null;
  const next: QueuedTransfer = { ...found, status: detail.ok ? 'done' : 'refused', message: detail.message };
  write(list.map((x) => (x.key === key ? next : x)), storage);
  return next;
}

export function dismissTransfer(key: string, storage: Storage | null = globalThis.localStorage ?? null): void {
  write(readQueuedTransfers(storage).filter((x) => x.key !== key), storage);
}

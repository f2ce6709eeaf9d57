// Pings on the store's realtime channel: a table name, the sender's identity and, after deletes,
// the deleted ids, never rows. Sends of one store and table within 220 ms collapse into one ping.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */

export interface SyncPing {
  table: string;
  ts: number;
  deviceId: string;
  senderTabId: string;
  deletedIds?: string[];
}

export const PING_EVENT = 'sync-ping';
export const SEND_DEBOUNCE_MS = 220;
export const storeChannelName = (storeId: string) => `store-sync:${storeId}`;

export interface PingSenderDeps {
  client: () => any;
  deviceId: () => string;
  tabId: () => string;
  debounceMs?: number;
}

export function createPingSender(deps: PingSenderDeps) {
  const pending = new Map<string, { timer: ReturnType<typeof setTimeout>; ids: Set<string>; waiting: (() => void)[] }>();
  let channel: { storeId: string; ch: any; ready: Promise<void> } | null = null;
  let httpFailed = false;

  function channelFor(storeId: string) {
    const client = deps.client();
    if (channel && channel.storeId === storeId) return channel;
    if (channel) {
      try {
        void client.removeChannel(channel.ch);
      } catch {
        // already gone
      }
    }
    const ch = client.channel(storeChannelName(storeId), { config: { private: true, broadcast: { self: false, ack: true } } });
    const ready = new Promise<void>((resolve) => {
      const timer = setTimeout(resolve, 5_000);
      ch.subscribe((status: string) => {
        if (status === 'SUBSCRIBED') {
          clearTimeout(timer);
          resolve();
        }
      });
    });
    channel = { storeId, ch, ready };
    return channel;
  }

  async function deliver(storeId: string, table: string, ids: string[]) {
    const c = channelFor(storeId);
    await c.ready;
    const payload: SyncPing = { table, ts: Date.now(), deviceId: deps.deviceId(), senderTabId: deps.tabId() };
    if (ids.length) payload.deletedIds = ids;
    const joined = () => c.ch.state === 'joined';
    for (let i = 0; i < 15 && !joined(); i++) await new Promise((r) => setTimeout(r, 200));
    if (joined()) {
      try {
        const result = await c.ch.send({ type: 'broadcast', event: PING_EVENT, payload });
        if (result === 'ok' || result === undefined) return;
      } catch (error) {
        console.warn('[RealtimePing] socket ping failed, trying web ping:', error);
      }
    }
    if (!httpFailed && typeof c.ch.httpSend === 'function') {
      try {
        const r = await c.ch.httpSend(PING_EVENT, payload);
        if (r?.success !== false) return;
        throw new Error(r?.error ?? 'web ping refused');
      } catch (error) {
        httpFailed = true;
        console.warn('[RealtimePing] web ping failed, using socket ping from now on:', error);
      }
    }
    if (joined()) await c.ch.send({ type: 'broadcast', event: PING_EVENT, payload });
  }

  function sendRealtimePing(storeId: string, table: string, options: { deletedIds?: unknown[] } = {}): Promise<void> {
    if (!storeId || !table || !deps.client()) return Promise.resolve();
    const key = `${storeId}::${table}`;
    return new Promise<void>((resolve) => {
      let entry = pending.get(key);
      if (entry) clearTimeout(entry.timer);
      else pending.set(key, (entry = { timer: undefined as any, ids: new Set(), waiting: [] }));
      for (const id of options.deletedIds ?? []) if (id !== undefined && id !== null && id !== '') entry.ids.add(String(id));
      entry.waiting.push(resolve);
      const e = entry;
      entry.timer = setTimeout(async () => {
        pending.delete(key);
        try {
          await deliver(storeId, table, [...e.ids]);
        } catch (error) {
          console.warn('[RealtimePing] send failed (non-critical):', error);
        }
        for (const w of e.waiting) w();
      }, deps.debounceMs ?? SEND_DEBOUNCE_MS);
    });
  }

  return {
    sendRealtimePing,
    sendRealtimePings(storeId: string, list: (string | { table: string; deletedIds?: unknown[] })[]) {
      return Promise.all(list.map((item) => typeof item === 'string'
        ? sendRealtimePing(storeId, item)
        : sendRealtimePing(storeId, item.table, { deletedIds: item.deletedIds }))).then(() => {});
    },
    close() {
      if (channel) void deps.client()?.removeChannel(channel.ch);
      channel = null;
    },
  };
}

// The receiver of the store's pings: one channel per store, reconnection with back-off, a circuit
// breaker after repeated failures, and a 2 s debounce per table before the table is pulled.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { PING_EVENT, type SyncPing, storeChannelName } from './realtimePing';

export const RECEIVE_DEBOUNCE_MS = 2_000;
export const MAX_FAILURES = 10;
export const CIRCUIT_PAUSE_MS = 60_000;
export const UNREACHABLE_PAUSE_MS = 60_000;
export const REFRESH_GAP_MS = 60_000;

/** min(1 s × 2^n, 30 s) plus up to 1 s of jitter. */
export const reconnectDelay = (failures: number, random = Math.random) => Math.min(1_000 * 2 ** failures, 30_000) + Math.floor(random() * 1_000);

export interface ReceiverDeps {
  client: () => any;
  storeId: string;
  tabId: () => string;
  /** Pulls a table after pings, with the deleted ids they carried. */
  onPing: (table: string, deletedIds: string[]) => Promise<unknown>;
  online: () => boolean;
  cloudUnreachable: () => boolean;
  printDialogOpen?: () => boolean;
  refreshSession?: () => Promise<{ networkFailure?: boolean } | void>;
  emit: (status: string, error: string | null) => void;
  random?: () => number;
  firstDelayMs?: number;
  debounceMs?: number;
}

export class RealtimeReceiver {
  private channel: any = null;
  private failures = 0;
  private circuitOpen = false;
  private connecting = false;
  private active = false;
  private retryTimer: ReturnType<typeof setTimeout> | null = null;
  private circuitTimer: ReturnType<typeof setTimeout> | null = null;
  private lastRefresh = 0;
  private tables = new Map<string, { timer: ReturnType<typeof setTimeout>; ids: Set<string> }>();

  constructor(private deps: ReceiverDeps) {}

  get state() {
    return { failures: this.failures, circuitOpen: this.circuitOpen, subscribed: this.channel?.state === 'joined' };
  }

  start(): void {
    this.active = true;
    this.schedule(this.deps.firstDelayMs ?? 800);
  }

  stop(): void {
    this.active = false;
    this.clearRetry();
    if (this.circuitTimer) clearTimeout(this.circuitTimer);
    for (const t of this.tables.values()) clearTimeout(t.timer);
    this.tables.clear();
    this.removeChannel();
  }

  private clearRetry() {
    if (this.retryTimer) clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }

  private schedule(ms: number) {
    this.clearRetry();
    this.retryTimer = setTimeout(() => {
      this.retryTimer = null;
      void this.connect();
    }, ms);
  }

  private removeChannel() {
    const ch = this.channel;
    this.channel = null;
    if (ch) {
      try {
        void this.deps.client().removeChannel(ch);
      } catch {
        // already gone
      }
    }
  }

  async connect(): Promise<void> {
    if (!this.active) return;
    if (this.circuitOpen) {
      console.log('[Realtime] Circuit open, skipping connect');
      return;
    }
    if (this.connecting) {
      console.log('[Realtime] Connection already in progress, queuing retry...');
      this.schedule(2_000);
      return;
    }
    this.connecting = true;
    try {
      this.removeChannel();
      const ch = this.deps.client().channel(storeChannelName(this.deps.storeId), { config: { private: true, broadcast: { self: false } } });
      this.channel = ch;
      ch.on('broadcast', { event: PING_EVENT }, (msg: { payload?: SyncPing }) => this.receive(msg?.payload));
      ch.subscribe((status: string, err?: Error) => {
        if (ch !== this.channel || !this.active) return;
        this.deps.emit(status, err?.message ?? null);
        if (status === 'SUBSCRIBED') {
          this.failures = 0;
          this.clearRetry();
        } else if (status === 'TIMED_OUT' || status === 'CLOSED' || status === 'CHANNEL_ERROR') {
          this.failed(status);
        }
      });
    } catch (error) {
      this.failed('SETUP', error);
    } finally {
      this.connecting = false;
    }
  }

  private failed(status: string, error?: unknown) {
    this.failures++;
    if (this.failures >= MAX_FAILURES) {
      this.openCircuit();
      return;
    }
    if (!this.deps.online()) {
      console.log(`[Realtime] Device is offline (${status}). Pausing retries until network returns.`);
      this.clearRetry();
      return;
    }
    if (this.deps.cloudUnreachable()) {
      this.failures = 0;
      console.log('[Realtime] Cloud unreachable. Pausing retries for 60s.');
      this.schedule(UNREACHABLE_PAUSE_MS);
      return;
    }
    const delay = reconnectDelay(this.failures - 1, this.deps.random);
    if (status === 'SETUP') console.warn(`[Realtime] Setup failed. Retry ${this.failures}/${MAX_FAILURES} in ${Math.round(delay / 1000)}s...`, error);
    else console.log(`[Realtime] Connection issue (${status}). Retry ${this.failures}/${MAX_FAILURES}. Retrying in ${Math.round(delay / 1000)}s...`);
    this.clearRetry();
    this.retryTimer = setTimeout(() => void this.retry(), delay);
  }

  private async retry() {
    this.retryTimer = null;
    if (!this.active || this.circuitOpen || !this.deps.online()) return;
    if (this.deps.printDialogOpen?.()) {
      console.log('[Realtime] Print dialog active. Deferring reconnect...');
      this.schedule(3_000);
      return;
    }
    if (this.deps.refreshSession && Date.now() - this.lastRefresh >= REFRESH_GAP_MS) {
      this.lastRefresh = Date.now();
      const r = await this.deps.refreshSession().catch(() => undefined);
      if (r && r.networkFailure) {
        this.failures = 0;
        this.schedule(UNREACHABLE_PAUSE_MS);
        return;
      }
    }
    await this.connect();
  }

  private openCircuit() {
    this.circuitOpen = true;
    this.clearRetry();
    console.log(`[Realtime] Circuit breaker OPEN after ${this.failures} failed retries. Pausing for ${CIRCUIT_PAUSE_MS / 1000}s...`);
    this.deps.emit('CIRCUIT_OPEN', 'Too many connection failures');
    this.circuitTimer = setTimeout(() => {
      this.circuitOpen = false;
      this.failures = 0;
      console.log('[Realtime] Circuit breaker CLOSED. Resuming normal operation.');
      this.deps.emit('CIRCUIT_CLOSED', null);
    }, CIRCUIT_PAUSE_MS);
  }

  /** The sign-in layer refreshed the token. */
  tokenRefreshed(): void {
    if (this.circuitOpen) return;
    if (this.channel) {
      console.log('[Realtime] Channel exists, skipping forced reconnect.');
      return;
    }
    this.schedule(1_000);
  }

  wentOnline(): void {
    console.log('[Realtime] 🌐 Network restored. Reconnecting...');
    this.deps.emit('RECONNECTING', null);
    this.failures = 0;
    this.circuitOpen = false;
    if (this.circuitTimer) clearTimeout(this.circuitTimer);
    this.clearRetry();
    void this.connect();
  }

  /** The network check saw the back end answer: a paused or failed channel reconnects now. */
  cloudAnswered(): void {
    if (!this.active || this.connecting || !this.deps.online()) return;
    const state = this.channel?.state;
    if (state === 'joined' || state === 'joining') return;
    console.log('[Realtime] Cloud answered. Reconnecting...');
    this.failures = 0;
    this.circuitOpen = false;
    if (this.circuitTimer) clearTimeout(this.circuitTimer);
    this.clearRetry();
    void this.connect();
  }

  wentOffline(): void {
    this.clearRetry();
    this.deps.emit('OFFLINE', 'No network connection');
  }

  receive(ping: SyncPing | undefined): void {
    if (!ping) return;
    const ids = Array.isArray(ping.deletedIds) ? ping.deletedIds.map(String) : [];
    if (ping.senderTabId === this.deps.tabId() && ids.length === 0) return;
    if (!ping.table) {
      console.warn('[Realtime] Received ping without table name:', ping);
      return;
    }
    let entry = this.tables.get(ping.table);
    if (entry) clearTimeout(entry.timer);
    else this.tables.set(ping.table, (entry = { timer: undefined as any, ids: new Set() }));
    for (const id of ids) entry.ids.add(id);
    const e = entry;
    entry.timer = setTimeout(() => {
      this.tables.delete(ping.table);
      this.deps.onPing(ping.table, [...e.ids]).catch((error) => console.warn(`[Realtime] ❌ Delta fetch failed for ${ping.table}:`, error));
    }, this.deps.debounceMs ?? RECEIVE_DEBOUNCE_MS);
  }
}

// Cloud recovery: after a transport failure, a failed sync or a return to the foreground it
// probes the cloud, restores the session and runs the sync handler, retrying with a fixed
// back-off until all three are in order. No back-end library is imported here; the probe and
// the session restore are handed in.
import type { NetworkMonitor } from './networkMonitor';

export type ConnectionState = 'unknown' | 'offline' | 'unreachable' | 'reachable';

export interface RecoverySnapshot {
  connection: ConnectionState;
  authRequired: boolean;
  syncFailed: boolean;
  sessionPending: boolean;
  recovering: boolean;
  dismissed: boolean;
}

export interface SessionRestoreResult {
  ready?: boolean;
  pending?: boolean;
  absent?: boolean;
  error?: unknown;
}

export type SyncHandler = (options?: { pushOnly?: boolean }) => Promise<{ success?: boolean; skipped?: boolean }>;
export type RequestReason = 'retry' | 'network' | 'foreground';
export type RequestResult = { ok: boolean; pushOnly?: boolean } | { skipped: true };

export interface CloudRecoveryDeps {
  network: Pick<NetworkMonitor, 'markCloudUnreachable' | 'markCloudReachable'>;
  online: () => boolean;
  visible: () => boolean;
  probe: (signal: AbortSignal) => Promise<unknown>;
  recoverSession: (signal: AbortSignal) => Promise<SessionRestoreResult>;
  now?: () => number;
}

const FATAL_AUTH_CODES = new Set([
  'refresh_token_not_found', 'refresh_token_already_used', 'session_not_found', 'session_expired', 'user_banned',
  'user_not_found', 'invalid_grant',
]);

export function isFatalAuthError(error: unknown): boolean {
  const code = error && typeof error === 'object' ? (error as { code?: unknown }).code : undefined;
  return typeof code === 'string' && FATAL_AUTH_CODES.has(code);
}

export const RETRY_DELAYS_MS = [5_000, 15_000, 30_000, 60_000];
const PROBE_COOLDOWN_MS = 5 * 60 * 1000;
const UNREACHABLE_MS = 60_000;

export const hasProblem = (s: RecoverySnapshot) =>
  s.connection === 'offline' || s.connection === 'unreachable' || s.authRequired || s.syncFailed || s.sessionPending;

export class CloudRecovery {
  private snapshot: RecoverySnapshot;
  private listeners = new Set<(s: RecoverySnapshot) => void>();
  private failed = new Set<string>();
  private timer: ReturnType<typeof setTimeout> | null = null;
  private retryIndex = 0;
  private inFlight: Promise<RequestResult> | null = null;
  private runToken: object | null = null;
  private controller: AbortController | null = null;
  private generation = 0;
  private handler: SyncHandler | null = null;
  private handlerStore: string | null = null;
  private syncOwed = false;
  private stopped = false;
  private lastRecoverySyncAt = 0;
  private now: () => number;

  constructor(private deps: CloudRecoveryDeps) {
    this.now = deps.now ?? (() => Date.now());
    this.snapshot = {
      connection: deps.online() ? 'unknown' : 'offline',
      authRequired: false, syncFailed: false, sessionPending: false, recovering: false, dismissed: false,
    };
  }

  getSnapshot = (): RecoverySnapshot => this.snapshot;
  isRecovering = (): boolean => this.inFlight !== null;

  subscribe(listener: (s: RecoverySnapshot) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private update(patch: Partial<RecoverySnapshot>) {
    const next = { ...this.snapshot, ...patch };
    if (!this.inFlight && !this.runToken && !hasProblem(next)) next.dismissed = false;
    this.snapshot = next;
    for (const l of this.listeners) l(next);
  }

  private cancelTimer() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  private resetRetries() {
    this.retryIndex = 0;
    this.cancelTimer();
  }

  private scheduleRetry() {
    if (this.stopped || this.timer !== null || !this.deps.online() || !this.deps.visible() || this.snapshot.authRequired) return;
    const delay = RETRY_DELAYS_MS[Math.min(this.retryIndex, RETRY_DELAYS_MS.length - 1)];
    this.retryIndex++;
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.request({ reason: 'retry' });
    }, delay);
  }

  private abortInFlight() {
    this.controller?.abort();
  }

  reportTransportFailure(): void {
    this.deps.network.markCloudUnreachable(UNREACHABLE_MS);
    this.update({ connection: this.deps.online() ? 'unreachable' : 'offline' });
    if (!this.inFlight) this.scheduleRetry();
  }

  reportSyncResult(source: string, ok: boolean): void {
    if (ok) this.failed.delete(source);
    else this.failed.add(source);
    this.update({ syncFailed: this.failed.size > 0 });
    if (!ok) {
      if (!this.inFlight) this.scheduleRetry();
    } else if (!hasProblem(this.snapshot) && !this.syncOwed) {
      this.resetRetries();
    }
  }

  sessionAccepted(): void {
    this.update({ authRequired: false, sessionPending: false });
    if (this.inFlight) return;
    const s = this.snapshot;
    if (s.syncFailed || s.connection === 'unreachable' || (this.syncOwed && this.handler)) this.scheduleRetry();
  }

  sessionCleared(): void {
    this.generation++;
    this.abortInFlight();
    this.cancelTimer();
    this.syncOwed = false;
    this.failed.clear();
    this.update({ authRequired: false, sessionPending: false, syncFailed: false, dismissed: false });
  }

  sessionRejected(error: unknown): void {
    if (!isFatalAuthError(error)) return;
    this.cancelTimer();
    this.update({ authRequired: true, sessionPending: false });
  }

  setSyncHandler(storeId: string, handler: SyncHandler): () => void {
    if (storeId !== this.handlerStore) {
      this.lastRecoverySyncAt = 0;
      this.generation++;
      this.abortInFlight();
      this.failed.clear();
      this.update({ syncFailed: false, dismissed: false });
    }
    this.handler = handler;
    this.handlerStore = storeId;
    if (this.syncOwed && !this.inFlight) void this.request();
    return () => {
      if (this.handler !== handler || this.handlerStore !== storeId) return;
      this.handler = null;
      this.handlerStore = null;
      this.generation++;
      this.abortInFlight();
      this.syncOwed = false;
      this.failed.clear();
      this.update({ syncFailed: false });
    };
  }

  pause(): void {
    this.cancelTimer();
    this.abortInFlight();
    if (!this.deps.online()) this.update({ connection: 'offline' });
  }

  dismiss(): void {
    this.snapshot = { ...this.snapshot, dismissed: true };
    for (const l of this.listeners) l(this.snapshot);
  }

  stop(): void {
    this.stopped = true;
    this.pause();
  }

  request({ reason = 'retry' }: { reason?: RequestReason } = {}): Promise<RequestResult> {
    if (this.stopped) return Promise.resolve({ skipped: true });
    if (!this.deps.online() || !this.deps.visible()) {
      this.pause();
      return Promise.resolve({ skipped: true });
    }
    if (this.inFlight) return this.inFlight;
    const token = {};
    this.runToken = token;
    const run = this.run(reason, token);
    // a run that never waited has already finished and cleared its token
    if (this.runToken === token) this.inFlight = run;
    return run;
  }

  private probeNeeded(reason: RequestReason): boolean {
    if (reason === 'foreground' && this.snapshot.connection === 'reachable') {
      return this.now() - this.lastRecoverySyncAt >= PROBE_COOLDOWN_MS;
    }
    return true;
  }

  private async run(reason: RequestReason, token: object): Promise<RequestResult> {
    const s = this.snapshot;
    const light = this.failed.size === 0 && !s.sessionPending && !s.authRequired && !this.syncOwed && !this.probeNeeded(reason);
    this.cancelTimer();
    const gen = this.generation;
    const controller = new AbortController();
    this.controller = controller;
    const valid = () =>
      !this.stopped && !controller.signal.aborted && gen === this.generation && this.deps.online() && this.deps.visible();
    this.update({ recovering: true });

    try {
      if (light) {
        let result: { success?: boolean; skipped?: boolean };
        try {
          result = this.handler ? await this.handler({ pushOnly: true }) : { skipped: true };
        } catch {
          result = { success: false };
          this.reportSyncResult('recovery', false);
        }
        if (!valid()) return { skipped: true };
        if (result.skipped || !result.success) {
          this.syncOwed = true;
          this.scheduleRetry();
        }
        return { ok: true, pushOnly: true };
      }

      await this.deps.probe(controller.signal);
      if (!valid()) return { skipped: true };
      this.deps.network.markCloudReachable();
      const session = await this.deps.recoverSession(controller.signal);
      if (!valid()) return { skipped: true };
      if (session.error) throw session.error;
      if (!session.ready) {
        this.update({
          connection: 'reachable',
          sessionPending: !!session.pending,
          ...(session.absent ? { authRequired: false } : {}),
        });
        if (session.pending) this.scheduleRetry();
        return { skipped: true };
      }

      this.update({ connection: 'reachable', authRequired: false, sessionPending: false });
      this.syncOwed = true;
      if (this.handler) {
        let result: { success?: boolean; skipped?: boolean };
        try {
          result = await this.handler();
        } catch {
          result = { success: false };
        }
        if (!valid()) return { skipped: true };
        if (!result.skipped) {
          this.syncOwed = false;
          if (result.success) {
            this.reportSyncResult('recovery', true);
            if (this.failed.size === 0) this.lastRecoverySyncAt = this.now();
          } else if ([...this.failed].every((f) => f === 'recovery')) {
            this.reportSyncResult('recovery', false);
          }
        }
      }
      if (this.failed.size > 0 || this.syncOwed) this.scheduleRetry();
      else if (this.snapshot.connection === 'reachable') this.resetRetries();
      return { ok: true };
    } catch (error) {
      if (!valid()) return { skipped: true };
      if (isFatalAuthError(error)) {
        this.update({ connection: 'reachable', authRequired: true, sessionPending: false });
      } else {
        this.deps.network.markCloudUnreachable(UNREACHABLE_MS);
        this.update({ connection: this.deps.online() ? 'unreachable' : 'offline' });
        this.scheduleRetry();
      }
      return { ok: false };
    } finally {
      const superseded = controller.signal.aborted || gen !== this.generation;
      if (this.controller === controller) this.controller = null;
      if (this.runToken === token) {
        this.runToken = null;
        this.inFlight = null;
      }
      this.update({ recovering: false });
      if ((superseded && this.deps.online() && this.deps.visible()) || this.snapshot.connection === 'unreachable') {
        this.scheduleRetry();
      }
    }
  }
}

/**
 * The page events that ask for a recovery: coming online or a connection change ("network"),
 * focus or becoming visible ("foreground"), debounced by 250 ms; going offline or hidden pauses.
 */
export function wireCloudRecoveryTriggers(
  recovery: Pick<CloudRecovery, 'request' | 'pause'>,
  win: Window,
  doc: Document,
  connection?: { addEventListener?: (t: 'change', l: () => void) => void; removeEventListener?: (t: 'change', l: () => void) => void },
): () => void {
  let pending: ReturnType<typeof setTimeout> | null = null;
  let sawNetwork = false;
  const ask = (reason: 'network' | 'foreground') => {
    if (reason === 'network') sawNetwork = true;
    if (pending) clearTimeout(pending);
    pending = setTimeout(() => {
      pending = null;
      const r = sawNetwork ? 'network' : 'foreground';
      sawNetwork = false;
      void recovery.request({ reason: r });
    }, 250);
  };
  const cancel = () => {
    if (pending) clearTimeout(pending);
    pending = null;
    sawNetwork = false;
    recovery.pause();
  };
  const onOnline = () => ask('network');
  const onFocus = () => {
    if ((win as Window & { __KESTROVA_PRINT_DIALOG_OPEN__?: boolean }).__KESTROVA_PRINT_DIALOG_OPEN__) return;
    ask('foreground');
  };
  const onVisibility = () => (doc.visibilityState === 'hidden' ? cancel() : ask('foreground'));
  win.addEventListener('online', onOnline);
  win.addEventListener('offline', cancel);
  win.addEventListener('focus', onFocus);
  doc.addEventListener('visibilitychange', onVisibility);
  connection?.addEventListener?.('change', onOnline);
  return () => {
    cancel();
    win.removeEventListener('online', onOnline);
    win.removeEventListener('offline', cancel);
    win.removeEventListener('focus', onFocus);
    doc.removeEventListener('visibilitychange', onVisibility);
    connection?.removeEventListener?.('change', onOnline);
  };
}

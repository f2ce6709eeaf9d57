// Session helpers the whole app uses: safe session reads, the one refresh in flight with its
// cooldown, error classifiers, and the session recovery that cloud recovery calls.
import type { Session, SupabaseClient } from '@supabase/supabase-js';
import { isFatalAuthError, type SessionRestoreResult } from './cloudRecovery';
import { raceWithAbort } from './cloudFetch';

export const LAST_REFRESH_KEY = 'kestrova_last_session_refresh';
export const REFRESH_COOLDOWN_MS = 60_000;

export type RefreshOutcome =
  | { ok: true; session: Session }
  | { ok: false; error: unknown; network?: true }
  | { skipped: true; reason: 'no-window' | 'offline' | 'cooldown' };

export function storedSessionHasRefreshToken(storage: Storage | null, key: string): boolean {
  try {
    const raw = storage?.getItem(key);
    if (!raw) return false;
    // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the auth client's stored record, in any of its shapes
    const stored = JSON.parse(raw) as Record<string, any>;
    const token = stored?.refresh_token ?? stored?.currentSession?.refresh_token ?? stored?.session?.refresh_token;
    return typeof token === 'string' && token.length > 10;
  } catch {
    return false;
  }
}

const NETWORK_PATTERN = /failed to fetch|networkerror|network request failed|load failed|timed out|timeout|err_connection/i;

export function isAuthNetworkOrTimeoutError(error: unknown): boolean {
  if (!error || typeof error !== 'object') return typeof error === 'string' && NETWORK_PATTERN.test(error);
  const e = error as { name?: unknown; message?: unknown; constructor?: { name?: string } };
  if (e.name === 'AuthRetryableFetchError' || e.constructor?.name === 'AuthRetryableFetchError') return true;
  return typeof e.message === 'string' && NETWORK_PATTERN.test(e.message);
}

const EXPIRED_CODES = new Set(['PGRST301', 'PGRST302', 'PGRST303', '401']);
const EXPIRED_PATTERN = /jwt|jws|expired|invalid.*token|malformed|signature|login required|bearer|could not verify|not authenticated/;

export function isPostgrestSessionLikelyExpired(error: unknown): boolean {
  if (!error || typeof error !== 'object') return false;
  const e = error as { code?: unknown; status?: unknown; statusCode?: unknown; message?: unknown; details?: unknown; hint?: unknown };
  if (e.code !== undefined && EXPIRED_CODES.has(String(e.code))) return true;
  if (e.status === 401 || e.statusCode === 401) return true;
  const text = [e.message, e.details, e.hint].filter((x) => typeof x === 'string').join(' ').toLowerCase();
  return EXPIRED_PATTERN.test(text);
}

export interface SessionDeps {
  client: () => SupabaseClient;
  storage: () => Storage | null;
  storageKey: () => string;
  hasWindow: () => boolean;
  canSync: () => boolean;
  markReachable: () => void;
  markUnreachable: () => void;
  reportTransportFailure: () => void;
  sessionAccepted: () => void;
  now: () => number;
}

/** The page's session functions over one client; tests build their own with stand-ins. */
export function createSessionTools(deps: SessionDeps) {
  let inFlight: Promise<RefreshOutcome> | null = null;
  let lastAttempt = 0;

  async function getSessionSafe(ms = 3_000): Promise<Session | null> {
    let timer: ReturnType<typeof setTimeout> | undefined;
    try {
      const timeout = new Promise<never>((_, reject) => {
        timer = setTimeout(() => reject(new Error('getSession timeout')), ms);
      });
      const { data, error } = await Promise.race([deps.client().auth.getSession(), timeout]);
      if (error) throw error;
      return data.session ?? null;
    } catch (err) {
      console.warn('[Supabase] getSession failed/timed out:', err);
      return null;
    } finally {
      clearTimeout(timer);
    }
  }

  async function runRefresh(force: boolean, source: string): Promise<RefreshOutcome> {
    if (!deps.hasWindow()) return { skipped: true, reason: 'no-window' };
    if (!deps.canSync()) return { skipped: true, reason: 'offline' };
    if (!force && deps.now() - lastAttempt < REFRESH_COOLDOWN_MS) return { skipped: true, reason: 'cooldown' };
    lastAttempt = deps.now();
    try {
      const { data, error } = await deps.client().auth.refreshSession();
      if (error) throw error;
      if (!data.session?.access_token) return { ok: false, error: null };
      try {
        deps.storage()?.setItem(LAST_REFRESH_KEY, String(deps.now()));
      } catch {
        // the time is only a hint for the heartbeat
      }
      deps.markReachable();
      deps.sessionAccepted();
      return { ok: true, session: data.session };
    } catch (error) {
      if (isAuthNetworkOrTimeoutError(error)) {
        deps.reportTransportFailure();
        deps.markUnreachable();
        console.warn(`[Supabase] session refresh (${source}) failed on the network:`, error);
        return { ok: false, error, network: true };
      }
      console.warn(`[Supabase] session refresh (${source}) failed:`, error);
      return { ok: false, error };
    }
  }

  /** One refresh at a time for the page: a caller during a refresh gets that refresh's outcome. */
  function refreshSupabaseSessionExclusive({ force = false, source = 'app' }: { force?: boolean; source?: string } = {}): Promise<RefreshOutcome> {
    if (inFlight) return inFlight;
    const p = runRefresh(force, source).finally(() => {
      if (inFlight === p) inFlight = null;
    });
    inFlight = p;
    return p;
  }

  const hasRefreshToken = () => storedSessionHasRefreshToken(deps.storage(), deps.storageKey());

  /** What cloud recovery calls to bring the session back. */
  async function recoverSession(signal: AbortSignal): Promise<SessionRestoreResult> {
    const classify = (error: unknown): SessionRestoreResult =>
      isAuthNetworkOrTimeoutError(error) || isFatalAuthError(error) ? { error } : { ready: false, pending: true };
    let session: Session | null;
    try {
      const { data, error } = await raceWithAbort(deps.client().auth.getSession(), signal, 15_000);
      if (error) return classify(error);
      session = data.session;
    } catch (error) {
      if (signal.aborted) return { error: new Error('Recovery paused') };
      return { error: error instanceof Error && /timed out/i.test(error.message) ? new Error('Session recovery timed out') : error };
    }
    const expiresAt = (session?.expires_at ?? 0) * 1000;
    if (session?.access_token && expiresAt - deps.now() > 120_000) return { ready: true };
    if (!session && !hasRefreshToken()) {
      const cached = (() => {
        try {
          return !!deps.storage()?.getItem('currentUser');
        } catch {
          return false;
        }
      })();
      return cached ? { ready: false, pending: true } : { ready: false };
    }
    try {
      const outcome = await raceWithAbort(refreshSupabaseSessionExclusive({ force: true, source: 'recovery' }), signal, 15_000);
      if ('ok' in outcome && outcome.ok) return { ready: true };
      if ('ok' in outcome && outcome.error) return classify(outcome.error);
      return { ready: false, pending: true };
    } catch (error) {
      if (signal.aborted) return { error: new Error('Recovery paused') };
      return classify(error);
    }
  }

  return {
    getSessionSafe,
    getSessionWithTimeout: getSessionSafe,
    refreshSupabaseSessionExclusive,
    refreshSupabaseSessionCoalesced: refreshSupabaseSessionExclusive,
    hasPersistedSupabaseRefreshToken: hasRefreshToken,
    recoverSession,
  };
}

export type SessionTools = ReturnType<typeof createSessionTools>;

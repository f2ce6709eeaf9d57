// The one client of the back end, built from the build settings, and the cloud recovery that
// its requests report to.
import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { buildSettings } from '../core/env/buildSettings';
import { isNativeShell } from '../core/platform';
import { isBrowserOnline, isPageVisible, safeLocalStorage } from '../core/env/browserEnv';
import { createCloudFetch, fetchWithTimeout, raceWithAbort } from './cloudFetch';
import { CloudRecovery, type SessionRestoreResult } from './cloudRecovery';
import { networkMonitor } from './networkMonitor';
import { createSessionTools } from './session';

/** "sb-" + the first label of the back end's host + "-auth-token". */
export function getSupabaseAuthStorageKey(url: string = buildSettings.supabaseUrl): string {
  try {
    const host = new URL(url).hostname;
    const label = host.split('.')[0];
    return label ? `sb-${label}-auth-token` : 'sb-auth-token';
  } catch {
    return 'sb-auth-token';
  }
}

export const isSupabaseConfigured = buildSettings.supabasePublishableKey !== '';
if (!isSupabaseConfigured) {
  console.warn('[Supabase] VITE_SUPABASE_PUBLISHABLE_KEY is not set in the build; the back end will refuse every request.');
}

// The session restore needs the refresh of the sign-in layer; until it is registered a
// recovery reports the session as pending rather than guessing.
let sessionRecoverer: ((signal: AbortSignal) => Promise<SessionRestoreResult>) | null = null;
export function setSessionRecoverer(fn: (signal: AbortSignal) => Promise<SessionRestoreResult>): void {
  sessionRecoverer = fn;
}

export const cloudRecovery = new CloudRecovery({
  network: networkMonitor,
  online: isBrowserOnline,
  visible: isPageVisible,
  probe: async (signal) => {
    const res = await fetchWithTimeout(
      fetch,
      `${buildSettings.supabaseUrl.replace(/\/+$/, '')}/auth/v1/health`,
      { method: 'GET', headers: { apikey: buildSettings.supabasePublishableKey }, cache: 'no-store', signal },
      10_000,
    );
    if (!res.ok) throw new Error(`Cloud health check failed (${res.status})`);
  },
  recoverSession: async (signal) => {
    if (sessionRecoverer) return sessionRecoverer(signal);
    try {
      const { data, error } = await raceWithAbort(supabase.auth.getSession(), signal, 15_000);
      if (error) return { error };
      const expiresAt = (data.session?.expires_at ?? 0) * 1000;
      if (data.session?.access_token && expiresAt - Date.now() > 120_000) return { ready: true };
      return { ready: false, pending: true };
    } catch (error) {
      return { error };
    }
  },
});

const cloudFetch = createCloudFetch((input, init) => fetch(input, init), () => cloudRecovery);

const native = (() => {
  try {
    return isNativeShell();
  } catch {
    return false;
  }
})();

export const supabase: SupabaseClient = createClient(
  buildSettings.supabaseUrl,
  buildSettings.supabasePublishableKey || 'publishable-key-not-configured',
  {
    global: { fetch: cloudFetch },
    auth: {
      persistSession: true,
      storageKey: getSupabaseAuthStorageKey(),
      // each auth operation runs at once; no lock is shared between tabs
      lock: async (_name, _timeout, fn) => fn(),
      flowType: native ? 'pkce' : 'implicit',
      detectSessionInUrl: !native,
    },
    realtime: { timeout: 20_000 },
  },
);

supabase.auth.onAuthStateChange((event, session) => {
  if ((event === 'SIGNED_IN' || event === 'TOKEN_REFRESHED') && session) cloudRecovery.sessionAccepted();
});

// The page's session functions over this client.
export const sessionTools = createSessionTools({
  client: () => supabase,
  storage: safeLocalStorage,
  storageKey: () => getSupabaseAuthStorageKey(),
  hasWindow: () => typeof window !== 'undefined',
  canSync: () => networkMonitor.getBestConnection().canSync,
  markReachable: () => {
    networkMonitor.markCloudReachable();
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('kestrova-cloud-reachable'));
  },
  markUnreachable: () => {
    networkMonitor.markCloudUnreachable();
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('kestrova-cloud-unreachable', { detail: { source: 'session-refresh' } }));
  },
  reportTransportFailure: () => cloudRecovery.reportTransportFailure(),
  sessionAccepted: () => cloudRecovery.sessionAccepted(),
  now: () => Date.now(),
});
export const { getSessionSafe, getSessionWithTimeout, refreshSupabaseSessionExclusive, refreshSupabaseSessionCoalesced } = sessionTools;
export const hasPersistedSupabaseRefreshToken = (): boolean => sessionTools.hasPersistedSupabaseRefreshToken();
export { isAuthNetworkOrTimeoutError, isPostgrestSessionLikelyExpired } from './session';
setSessionRecoverer(sessionTools.recoverSession);

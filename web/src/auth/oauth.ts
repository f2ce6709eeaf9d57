// Google sign-in on the desktop: the redirect address, the PKCE verifier backup, and the callback
// links the shell delivers. A link only ever finishes a sign-in or a Google linking that this
// app started (its state must match); it never carries a session in and never replaces one.
import type { Session } from '@supabase/supabase-js';
import { sayAccount } from './accountTexts';
import { t } from '../core/i18n';
import './texts';

export const PKCE_BACKUP_KEY = 'kestrova_pkce_verifier_backup';
export const OAUTH_PENDING_KEY = 'kestrova_oauth_pending';
export const OAUTH_STATE_PARAM = 'kestrova_state';
export const DEFAULT_DESKTOP_REDIRECT = 'kestrova://login-callback';
const ACCEPTED_SCHEMES = new Set(['kestrova', 'com.kestrova.app']);

export type CallbackReason =
  | 'empty'
  | 'bad_url'
  | 'not_oauth'
  | 'pkce_verifier_missing'
  | 'no_tokens'
  | 'raw_tokens_refused'
  | 'not_started_here'
  | (string & {});

export interface CallbackOutcome {
  ok: boolean;
  staleIgnored?: boolean;
  reason?: CallbackReason;
}

export interface PendingOAuth {
  state: string;
  kind: 'signin' | 'link';
  at: number;
}

// ---------------------------------------------------------------------------------------------
// Redirect address

export interface RedirectEnv {
  native: boolean;
  location: { protocol: string; hostname: string; origin: string; pathname: string; search: string };
  webHost: string;
  authBridgeUrl: string;
  desktopRedirect: string;
  localRedirect: string;
  publicWebAppUrl: string;
}

function bridgeUrl(raw: string, webHost: string): string | null {
  try {
    const u = new URL(raw);
    const host = u.hostname.toLowerCase();
    const base = webHost.toLowerCase();
    if (u.protocol !== 'https:' || !(host === base || host.endsWith(`.${base}`))) return null;
    return u.origin + u.pathname;
  } catch {
    return null;
  }
}

export function getOAuthRedirectUrl(env: RedirectEnv): string {
  const { location: loc } = env;
  if (env.native) {
    const bridge = bridgeUrl(env.authBridgeUrl || `https://${env.webHost}/invoice-api/app-login.html`, env.webHost);
    if (bridge) return bridge;
    if (env.desktopRedirect) {
      if (/^https?:/i.test(env.desktopRedirect)) console.warn('[OAuth] The desktop redirect must be a custom app URL; using the default.');
      else return env.desktopRedirect;
    }
    return DEFAULT_DESKTOP_REDIRECT;
  }
  const here = loc.pathname + loc.search;
  if (loc.hostname === 'localhost' || loc.hostname === '127.0.0.1') {
    if (env.localRedirect) {
      try {
        const u = new URL(/^[a-z][a-z0-9+.-]*:\/\//i.test(env.localRedirect) ? env.localRedirect : `http://${env.localRedirect}`);
        if (u.hostname === 'localhost' || u.hostname === '127.0.0.1') return `${u.protocol}//${u.host}${here}`;
      } catch {
        // an unusable setting falls back to this page
      }
    }
    return loc.origin + here;
  }
  const base = (env.publicWebAppUrl || `https://app.${env.webHost}`).replace(/\/+$/, '');
  return base + here;
}

/** The redirect with the state of a flow this app started. */
export function withState(redirect: string, state: string): string {
  const sep = redirect.includes('?') ? '&' : '?';
  return `${redirect}${sep}${OAUTH_STATE_PARAM}=${encodeURIComponent(state)}`;
}

// ---------------------------------------------------------------------------------------------
// Verifier backup

export interface VerifierStores {
  local: Storage | null;
  session: Storage | null;
  /** The auth client's own verifier entry: "<auth storage key>-code-verifier". */
  verifierKey: string;
}

const get = (s: Storage | null, k: string) => {
  try {
    return s?.getItem(k) ?? null;
  } catch {
    return null;
  }
};
const set = (s: Storage | null, k: string, v: string) => {
  try {
    s?.setItem(k, v);
  } catch {
    // storage errors are ignored: the backup is a second chance only
  }
};
const del = (s: Storage | null, k: string) => {
  try {
    s?.removeItem(k);
  } catch {
    // nothing to remove
  }
};

export function hasPkceVerifier(st: VerifierStores): boolean {
  return (get(st.local, st.verifierKey) ?? '').trim() !== '';
}

export function backupPkceVerifier(st: VerifierStores): void {
  const v = get(st.local, st.verifierKey);
  if (!v) return;
  set(st.session, PKCE_BACKUP_KEY, v);
  set(st.local, PKCE_BACKUP_KEY, v);
}

export function restorePkceVerifier(st: VerifierStores): void {
  if (hasPkceVerifier(st)) return;
  const backup = get(st.session, PKCE_BACKUP_KEY) || get(st.local, PKCE_BACKUP_KEY);
  if (!backup) return;
  console.info('[OAuth] Restoring PKCE verifier from Kestrova backup (external-browser / storage timing)');
  set(st.local, st.verifierKey, backup);
}

export function clearPkceVerifierBackup(st: VerifierStores): void {
  del(st.session, PKCE_BACKUP_KEY);
  del(st.local, PKCE_BACKUP_KEY);
}

export function rememberPendingOAuth(st: VerifierStores, pending: PendingOAuth): void {
  const text = JSON.stringify(pending);
  set(st.session, OAUTH_PENDING_KEY, text);
  set(st.local, OAUTH_PENDING_KEY, text);
}

export function readPendingOAuth(st: VerifierStores): PendingOAuth | null {
  for (const s of [st.session, st.local]) {
    try {
      const p = JSON.parse(get(s, OAUTH_PENDING_KEY) ?? 'null') as PendingOAuth | null;
      if (p && typeof p.state === 'string' && (p.kind === 'signin' || p.kind === 'link')) return p;
    } catch {
      // unreadable: try the other store
    }
  }
  return null;
}

export function forgetPendingOAuth(st: VerifierStores): void {
  del(st.session, OAUTH_PENDING_KEY);
  del(st.local, OAUTH_PENDING_KEY);
}

// ---------------------------------------------------------------------------------------------
// One callback URL

/** Query and fragment parameters together; the fragment wins. */
export function callbackParams(url: URL): Map<string, string> {
  const out = new Map<string, string>();
  url.searchParams.forEach((v, k) => out.set(k, v));
  new URLSearchParams(url.hash.replace(/^#/, '')).forEach((v, k) => out.set(k, v));
  return out;
}

const STALE = /flow.?state|no valid flow|invalid.?grant|already|expired|used/i;
export function isStaleExchangeError(error: unknown): boolean {
  const e = error as { status?: unknown; message?: unknown } | null;
  if (!e) return false;
  return e.status === 400 || e.status === 404 || (typeof e.message === 'string' && STALE.test(e.message));
}

export interface CallbackDeps {
  stores: VerifierStores;
  /** The current session, bounded in time; null when none. */
  getSession: (ms: number) => Promise<Session | null>;
  exchangeCode: (code: string) => Promise<{ error: unknown }>;
}

export async function handleOAuthCallbackUrl(raw: unknown, deps: CallbackDeps): Promise<CallbackOutcome> {
  if (typeof raw !== 'string' || raw.trim() === '') return { ok: false, reason: 'empty' };
  let url: URL;
  try {
    url = new URL(raw.trim());
  } catch {
    return { ok: false, reason: 'bad_url' };
  }
  if (!ACCEPTED_SCHEMES.has(url.protocol.replace(/:$/, '').toLowerCase())) return { ok: false, reason: 'not_oauth' };
  const p = callbackParams(url);
  // A link is outside input: tokens in it could sign this device into someone else's account.
  if (p.get('access_token') || p.get('refresh_token')) return { ok: false, reason: 'raw_tokens_refused' };
  if (p.get('error')) return { ok: false, reason: p.get('error_description') || p.get('error') };
  const code = p.get('code');
  if (!code) return { ok: false, reason: 'no_tokens' };

  const st = deps.stores;
  const pending = readPendingOAuth(st);
  const hasUser = async (ms: number) => !!(await deps.getSession(ms))?.user;
  if (!pending || p.get(OAUTH_STATE_PARAM) !== pending.state) {
    // a repeated delivery of a finished sign-in, or a code this app never asked for
    if (await hasUser(5_000)) {
      clearPkceVerifierBackup(st);
      return { ok: true, staleIgnored: true };
    }
    return { ok: false, reason: 'not_started_here' };
  }
  if (pending.kind === 'signin' && (await hasUser(5_000))) {
    clearPkceVerifierBackup(st);
    forgetPendingOAuth(st);
    return { ok: true, staleIgnored: true };
  }
  restorePkceVerifier(st);
  if (!hasPkceVerifier(st)) {
    if (await hasUser(5_000)) {
      clearPkceVerifierBackup(st);
      return { ok: true, staleIgnored: true };
    }
    return { ok: false, reason: 'pkce_verifier_missing' };
  }
  const { error } = await deps.exchangeCode(code);
  if (error) {
    if (isStaleExchangeError(error) && (await hasUser(5_000))) return { ok: true, staleIgnored: true };
    return { ok: false, reason: String((error as { message?: unknown }).message ?? error) };
  }
  clearPkceVerifierBackup(st);
  forgetPendingOAuth(st);
  return { ok: true };
}

// ---------------------------------------------------------------------------------------------
// Deliveries from the shell

export interface DeliveryDeps extends CallbackDeps {
  /** Shows the signed-in user for the session the link produced (or a repeated delivery of it). */
  showSignedIn: (options: { force: boolean }) => Promise<void>;
  toast: (message: string) => void;
}

export function createCallbackProcessor(deps: DeliveryDeps) {
  const takenUrls = new Set<string>();
  const takenCodes = new Set<string>();

  async function processOne(url: string): Promise<CallbackOutcome | null> {
    if (takenUrls.has(url)) return null;
    let code: string | null;
    try {
      code = callbackParams(new URL(url)).get('code') ?? null;
    } catch {
      code = null;
    }
    if (code && takenCodes.has(code)) return null;
    if (code) takenCodes.add(code);
    takenUrls.add(url);
    let outcome: CallbackOutcome;
    try {
      outcome = await handleOAuthCallbackUrl(url, deps);
    } catch (err) {
      takenUrls.delete(url);
      if (code) takenCodes.delete(code);
      throw err;
    }
    if (!outcome.ok) {
      if (code) takenCodes.delete(code);
      if (outcome.reason !== 'pkce_verifier_missing') takenUrls.delete(url);
    }
    if (outcome.ok) {
      if (!outcome.staleIgnored) console.info('Session established from app link');
      await deps.showSignedIn({ force: !outcome.staleIgnored });
      return outcome;
    }
    const reason = outcome.reason ?? '';
    if (reason === 'no_tokens') {
      if (/login-callback|code=|access_token=/.test(url)) deps.toast(sayAccount('redirectFailed'));
    } else if (reason === 'pkce_verifier_missing' || reason === 'raw_tokens_refused' || reason === 'not_started_here') {
      console.warn(`[OAuth] Callback ignored (${reason})`);
    } else if (reason !== 'not_oauth' && reason !== 'empty') {
      if (STALE.test(reason) && (await deps.getSession(3_000))?.user) await deps.showSignedIn({ force: true });
      else deps.toast(reason || t('auth.googleFailed'));
    }
    return outcome;
  }

  async function process(urls: unknown): Promise<CallbackOutcome[]> {
    const list = (Array.isArray(urls) ? urls : [urls]).filter((u): u is string => typeof u === 'string' && u.trim() !== '');
    const out: CallbackOutcome[] = [];
    for (const url of [...new Set(list.map((u) => u.trim()))]) {
      const r = await processOne(url);
      if (r) out.push(r);
    }
    return out;
  }

  return {
    process,
    reset() {
      takenUrls.clear();
      takenCodes.clear();
    },
  };
}

// Google sign-in and linking, the desktop deep-link listener, and the first-time business setup.
import type { Session } from '@supabase/supabase-js';
import { buildSettings } from '../core/env/buildSettings';
import { invoke, isNativeShell, listen, platform } from '../core/platform';
import { applyLanguageFromServer } from '../core/i18n';
import type { AuthController } from './authController';
import {
  backupPkceVerifier,
  clearPkceVerifierBackup,
  createCallbackProcessor,
  forgetPendingOAuth,
  getOAuthRedirectUrl,
  hasPkceVerifier,
  rememberPendingOAuth,
  withState,
  type VerifierStores,
} from './oauth';
import { buildSettingValue } from './settings';
import { buildSessionUser, readJwtClaims } from './sessionUser';
import { getSupabaseAuthStorageKey } from '../backend/supabaseClient';
import { sayAccount } from './accountTexts';

export function verifierStores(ctl: AuthController): VerifierStores {
  return { local: ctl.deps.storage(), session: ctl.deps.session(), verifierKey: `${getSupabaseAuthStorageKey()}-code-verifier` };
}

export function redirectUrl(): string {
  const loc = typeof window === 'undefined' ? { protocol: 'http:', hostname: 'localhost', origin: 'http://localhost', pathname: '/', search: '' } : window.location;
  return getOAuthRedirectUrl({
    native: isNativeShell(),
    location: loc,
    webHost: buildSettings.webHost,
    authBridgeUrl: buildSettings.authBridgeUrl,
    desktopRedirect: buildSettingValue('VITE_KESTROVA_DESKTOP_REDIRECT', ''),
    localRedirect: buildSettingValue('VITE_KESTROVA_LOCAL_REDIRECT', ''),
    publicWebAppUrl: buildSettingValue('VITE_KESTROVA_WEB_APP_URL', buildSettingValue('VITE_SITE_URL', '')),
  });
}

async function openExternal(url: string): Promise<void> {
  const p = platform() as { openExternalUrl?: (u: string) => Promise<unknown> };
  if (typeof p.openExternalUrl === 'function') await p.openExternalUrl(url);
  else await invoke('plugin:opener|open_url', { url });
}

async function waitForVerifier(st: VerifierStores): Promise<void> {
  for (let i = 0; i < 40 && !hasPkceVerifier(st); i++) await new Promise((r) => setTimeout(r, 25));
}

/** Starts a Google flow of this app: a sign-in, or linking Google to the signed-in owner. */
async function startFlow(ctl: AuthController, kind: 'signin' | 'link'): Promise<void> {
  const st = verifierStores(ctl);
  const native = isNativeShell();
  const state = crypto.randomUUID();
  const redirectTo = native ? withState(redirectUrl(), state) : redirectUrl();
  if (native) rememberPendingOAuth(st, { state, kind, at: Date.now() });
  const auth = ctl.client.auth;
  const options = { redirectTo, skipBrowserRedirect: native };
  const { data, error } = kind === 'signin' ? await auth.signInWithOAuth({ provider: 'google', options }) : await auth.linkIdentity({ provider: 'google', options });
  if (error) {
    forgetPendingOAuth(st);
    throw error;
  }
  if (!native) return;
  await waitForVerifier(st);
  backupPkceVerifier(st);
  if (!hasPkceVerifier(st)) console.error('[OAuth] The sign-in verifier was not stored; browser storage may be full.');
  if (data?.url) await openExternal(data.url);
}

export const signInWithGoogle = (ctl: AuthController) => startFlow(ctl, 'signin');
export const linkGoogleIdentity = (ctl: AuthController) => startFlow(ctl, 'link');

/** The desktop listener for sign-in links; set up once per provider mount. */
export function listenForDeepLinks(ctl: AuthController): () => void {
  if (!isNativeShell()) return () => {};
  const st = verifierStores(ctl);
  const processor = createCallbackProcessor({
    stores: st,
    getSession: (ms) => ctl.getSession(ms),
    exchangeCode: async (code) => {
      const { error } = await ctl.client.auth.exchangeCodeForSession(code);
      return { error };
    },
    toast: (m) => ctl.deps.toast(m, 'error'),
    showSignedIn: async ({ force }) => {
      let session: Session | null = await ctl.getSession(10_000);
      if (!session) {
        await ctl.refresh({ force: true, source: 'oauth-callback' });
        session = await ctl.getSession(10_000);
      }
      if (!session) {
        console.warn('[OAuth] No session after the app link; refresh the page or sign in again.');
        ctl.setState({ loading: false });
        return;
      }
      const u = ctl.getState().user;
      if (force || !u || u.id !== session.user.id || !u.storeId) {
        await Promise.race([
          ctl.hydrateFromSession(session, 'SIGNED_IN', { force: true }),
          new Promise((_, reject) => setTimeout(() => reject(new Error('oauth_hydrate_timeout')), 45_000)),
        ]).catch((err) => console.warn('[OAuth]', err));
      }
      ctl.setState({ loading: false });
    },
  });
  ctl.onSignOut.push(() => {
    processor.reset();
    clearPkceVerifierBackup(st);
    forgetPendingOAuth(st);
  });
  const handle = (urls: unknown) => processor.process(urls).catch((err) => console.warn('[OAuth] callback failed:', err));
  const current = async () => {
    try {
      handle(await invoke<unknown>('plugin:deep-link|get_current'));
    } catch (err) {
      console.warn('[OAuth] deep-link query failed:', err);
    }
  };
  const stops: Array<() => void> = [];
  let timer: ReturnType<typeof setTimeout> | null = null;
  void listen<unknown>('kestrova-oauth-forwarded-urls', (payload) => {
    const empty = payload === null || payload === undefined || (Array.isArray(payload) && payload.length === 0) || payload === '';
    if (empty) void current();
    else void handle(payload);
  }).then((un) => stops.push(un));
  void current().then(() => listen<unknown>('deep-link://new-url', (p) => void handle(p)).then((un) => stops.push(un)));
  const later = () => {
    if (timer) clearTimeout(timer);
    timer = setTimeout(() => void current(), 400);
  };
  const onVisible = () => document.visibilityState === 'visible' && later();
  window.addEventListener('focus', later);
  document.addEventListener('visibilitychange', onVisible);
  return () => {
    for (const s of stops) s();
    if (timer) clearTimeout(timer);
    window.removeEventListener('focus', later);
    document.removeEventListener('visibilitychange', onVisible);
  };
}

export async function completeGoogleSetup(ctl: AuthController): Promise<void> {
  const session = await ctl.getSession();
  if (!session) throw new Error(sayAccount('sessionLost'));
  let profile = await ctl.readProfile(session.user.id);
  if (!profile?.store_id) throw new Error(sayAccount('storeNotLinked'));
  const r = await ctl.refresh({ force: true, source: 'google-setup' });
  const fresh = r && 'ok' in r && r.ok ? r.session : session;
  profile = (await ctl.readProfile(session.user.id)) ?? profile;
  const user = buildSessionUser({ user: fresh.user, profile, claims: readJwtClaims(fresh.access_token), fallbackRole: 'owner' });
  ctl.publishUser(user);
  await ctl.startSessionWatch(user.id);
  ctl.setLocal('kestrova_last_session_refresh', String(Date.now()));
  ctl.sharingFromProfile(user, profile);
  void applyLanguageFromServer(profile, user.id);
  ctl.setState({ pendingGoogleSetup: false, googleSetupPreview: null });
  ctl.deps.toast('Welcome to Kestrova!', 'success');
}

import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import {
  PKCE_BACKUP_KEY,
  createCallbackProcessor,
  getOAuthRedirectUrl,
  handleOAuthCallbackUrl,
  rememberPendingOAuth,
  type CallbackDeps,
  type RedirectEnv,
} from './oauth';

const VKEY = 'sb-127-auth-token-code-verifier';

function setup({ signedIn = false, pending = 'signin' as 'signin' | 'link' | null, verifier = true, exchangeError = null as unknown } = {}) {
  const stores = { local: new MemoryStorage(), session: new MemoryStorage(), verifierKey: VKEY };
  if (verifier) stores.local.setItem(VKEY, 'v-123');
  stores.local.setItem(PKCE_BACKUP_KEY, 'v-123');
  if (pending) rememberPendingOAuth(stores, { state: 'S1', kind: pending, at: 0 });
  const exchanged: string[] = [];
  const deps: CallbackDeps = {
    stores,
    getSession: async () => (signedIn ? ({ user: { id: 'u' } } as never) : null),
    exchangeCode: async (code) => {
      exchanged.push(code);
      return { error: exchangeError };
    },
  };
  return { deps, stores, exchanged };
}

describe('handleOAuthCallbackUrl', () => {
  it.each([
    ['empty', '', {}, { ok: false, reason: 'empty' }, 0],
    ['not a URL', 'not a url', {}, { ok: false, reason: 'bad_url' }, 0],
    ['https link', 'https://kestrova.app/cb?code=C&kestrova_state=S1', {}, { ok: false, reason: 'not_oauth' }, 0],
    ['raw tokens never set a session', 'kestrova://login-callback#access_token=a&refresh_token=b', {}, { ok: false, reason: 'raw_tokens_refused' }, 0],
    ['error description', 'kestrova://login-callback?error=access_denied&error_description=Denied', {}, { ok: false, reason: 'Denied' }, 0],
    ['nothing useful', 'kestrova://login-callback?x=1', {}, { ok: false, reason: 'no_tokens' }, 0],
    ['a code this app started', 'kestrova://login-callback?code=C&kestrova_state=S1', {}, { ok: true }, 1],
    ['other scheme, fragment code wins', 'com.kestrova.app://login-callback?code=Q&kestrova_state=S1#code=F', {}, { ok: true }, 1],
    ['wrong state while signed out', 'kestrova://login-callback?code=C&kestrova_state=OTHER', {}, { ok: false, reason: 'not_started_here' }, 0],
    ['no flow started while signed in', 'kestrova://login-callback?code=C', { pending: null, signedIn: true }, { ok: true, staleIgnored: true }, 0],
    ['sign-in code never replaces a session', 'kestrova://login-callback?code=C&kestrova_state=S1', { signedIn: true }, { ok: true, staleIgnored: true }, 0],
    ['linking code is exchanged while signed in', 'kestrova://login-callback?code=C&kestrova_state=S1', { signedIn: true, pending: 'link' }, { ok: true }, 1],
    ['verifier gone', 'kestrova://login-callback?code=C&kestrova_state=S1', { verifier: false }, { ok: true }, 1],
    ['invalid grant, signed out', 'kestrova://login-callback?code=C&kestrova_state=S1', { exchangeError: { status: 400, message: 'invalid grant' } }, { ok: false, reason: 'invalid grant' }, 1],
  ])('%s', async (_n, url, opts, want, exchanges) => {
    const { deps, exchanged, stores } = setup(opts as never);
    expect(await handleOAuthCallbackUrl(url, deps)).toEqual(want);
    expect(exchanged).toHaveLength(exchanges);
    if (want.ok) expect(stores.local.getItem(PKCE_BACKUP_KEY)).toBeNull();
    if ((_n as string).includes('fragment')) expect(exchanged).toEqual(['F']);
  });

  it('reports a missing verifier with no backup to restore', async () => {
    const { deps, stores } = setup({ verifier: false });
    stores.local.removeItem(PKCE_BACKUP_KEY);
    expect(await handleOAuthCallbackUrl('kestrova://login-callback?code=C&kestrova_state=S1', deps)).toEqual({ ok: false, reason: 'pkce_verifier_missing' });
  });
});

describe('callback deliveries', () => {
  it('exchanges a link delivered twice (forwarded event and plugin) once', async () => {
    const { deps, exchanged } = setup();
    const showSignedIn = vi.fn(async () => {});
    const p = createCallbackProcessor({ ...deps, showSignedIn, toast: vi.fn() });
    const url = 'kestrova://login-callback?code=C&kestrova_state=S1';
    await Promise.all([p.process([url, url]), p.process(url)]);
    expect(exchanged).toEqual(['C']);
    expect(showSignedIn).toHaveBeenCalledTimes(1);
  });

  it('shows an invalid-grant failure while signed out, and a missing-token redirect', async () => {
    const { deps } = setup({ exchangeError: { status: 400, message: 'invalid grant' } });
    const toast = vi.fn();
    const p = createCallbackProcessor({ ...deps, showSignedIn: vi.fn(), toast });
    await p.process('kestrova://login-callback?code=C&kestrova_state=S1');
    await p.process('kestrova://login-callback?x=1');
    await p.process('https://elsewhere.example/login-callback?code=1');
    expect(toast.mock.calls.map((c) => c[0])).toEqual(['invalid grant', 'Could not complete sign-in from redirect. Try again or check Supabase redirect URLs.']);
  });
});

describe('getOAuthRedirectUrl', () => {
  const base: RedirectEnv = {
    native: true,
    location: { protocol: 'kestrova-app:', hostname: 'localhost', origin: 'kestrova-app://localhost', pathname: '/', search: '' },
    webHost: 'kestrova.app',
    authBridgeUrl: '',
    desktopRedirect: '',
    localRedirect: '',
    publicWebAppUrl: '',
  };
  it.each([
    ['bridge page on the web host', { authBridgeUrl: 'https://www.kestrova.app/invoice-api/app-login.html?x=1#y' }, 'https://www.kestrova.app/invoice-api/app-login.html'],
    ['bridge elsewhere falls back to the desktop setting', { authBridgeUrl: 'https://evil.example/app-login.html', webHost: 'nowhere.invalid', desktopRedirect: 'kestrova://custom' }, 'kestrova://custom'],
    ['https desktop setting is not used', { authBridgeUrl: 'http://kestrova.app/x', desktopRedirect: 'https://kestrova.app/cb' }, 'kestrova://login-callback'],
    [
      'browser on localhost with a local setting',
      { native: false, localRedirect: '127.0.0.1:5174', location: { protocol: 'http:', hostname: 'localhost', origin: 'http://localhost:4000', pathname: '/app', search: '?a=1' } },
      'http://127.0.0.1:5174/app?a=1',
    ],
    [
      'browser elsewhere',
      { native: false, publicWebAppUrl: 'https://web.kestrova.app//', location: { protocol: 'https:', hostname: 'shop.example', origin: 'https://shop.example', pathname: '/p', search: '' } },
      'https://web.kestrova.app/p',
    ],
  ])('%s', (_n, patch, want) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(getOAuthRedirectUrl({ ...base, ...(patch as Partial<RedirectEnv>) })).toBe(want);
  });
});

import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSessionTools, isAuthNetworkOrTimeoutError, isPostgrestSessionLikelyExpired, storedSessionHasRefreshToken, type SessionDeps } from './session';
import { MemoryStorage } from '../core/env/memoryStorage';
const createMemoryStorage = () => new MemoryStorage();

function tools(refresh: () => Promise<unknown>, getSession: () => Promise<unknown> = async () => ({ data: { session: null }, error: null })) {
  const storage = createMemoryStorage();
  const calls = { refresh: 0, transport: 0, accepted: 0 };
  const client = {
    auth: {
      refreshSession: () => {
        calls.refresh++;
        return refresh();
      },
      getSession,
    },
  };
  const deps: SessionDeps = {
    client: () => client as never,
    storage: () => storage,
    storageKey: () => 'sb-127-auth-token',
    hasWindow: () => true,
    canSync: () => true,
    markReachable: () => {},
    markUnreachable: () => {},
    reportTransportFailure: () => calls.transport++,
    sessionAccepted: () => calls.accepted++,
    now: () => Date.now(),
  };
  return { t: createSessionTools(deps), calls, storage };
}

const session = (expiresInS = 3600) => ({ access_token: 'a.b.c', refresh_token: 'r'.repeat(20), expires_at: Math.floor(Date.now() / 1000) + expiresInS, user: { id: 'u' } });

describe('session refresh', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shares one refresh between simultaneous callers, forced or not', async () => {
    const { t, calls, storage } = tools(() => new Promise((r) => setTimeout(() => r({ data: { session: session() }, error: null }), 100)));
    const a = t.refreshSupabaseSessionExclusive();
    const b = t.refreshSupabaseSessionExclusive({ force: true });
    expect(a).toBe(b);
    await vi.advanceTimersByTimeAsync(100);
    expect(await a).toMatchObject({ ok: true });
    expect(calls.refresh).toBe(1);
    expect(calls.accepted).toBe(1);
    expect(storage.getItem('kestrova_last_session_refresh')).toBe(String(Date.now() - 0));
  });

  it('skips a non-forced refresh within 60 s of a failed one, runs a forced one', async () => {
    const { t, calls } = tools(async () => ({ data: { session: null }, error: { message: 'Invalid Refresh Token', status: 400 } }));
    expect(await t.refreshSupabaseSessionExclusive()).toMatchObject({ ok: false });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(await t.refreshSupabaseSessionExclusive()).toEqual({ skipped: true, reason: 'cooldown' });
    expect(await t.refreshSupabaseSessionExclusive({ force: true })).toMatchObject({ ok: false });
    expect(calls.refresh).toBe(2);
    await vi.advanceTimersByTimeAsync(61_000);
    await t.refreshSupabaseSessionExclusive();
    expect(calls.refresh).toBe(3);
  });

  it('reports a network failure as such', async () => {
    const { t, calls } = tools(async () => {
      throw new TypeError('Failed to fetch');
    });
    expect(await t.refreshSupabaseSessionExclusive()).toMatchObject({ ok: false, network: true });
    expect(calls.transport).toBe(1);
  });

  it('answers null after 3 s when the auth client hangs', async () => {
    const { t } = tools(async () => ({}), () => new Promise(() => {}));
    const p = t.getSessionSafe();
    await vi.advanceTimersByTimeAsync(3_000);
    expect(await p).toBeNull();
  });

  it('recovers a session close to expiry by forcing a refresh', async () => {
    const { t, calls } = tools(
      async () => ({ data: { session: session() }, error: null }),
      async () => ({ data: { session: session(90) }, error: null }),
    );
    expect(await t.recoverSession(new AbortController().signal)).toEqual({ ready: true });
    expect(calls.refresh).toBe(1);
    const fresh = tools(async () => ({}), async () => ({ data: { session: session(600) }, error: null }));
    expect(await fresh.t.recoverSession(new AbortController().signal)).toEqual({ ready: true });
    expect(fresh.calls.refresh).toBe(0);
  });
});

describe('classifiers', () => {
  it('reads the stored refresh token in its three places; 10 characters is none', () => {
    const s = createMemoryStorage();
    const key = 'k';
    expect(storedSessionHasRefreshToken(s, key)).toBe(false);
    s.setItem(key, JSON.stringify({ refresh_token: '0123456789' }));
    expect(storedSessionHasRefreshToken(s, key)).toBe(false);
    for (const body of [{ refresh_token: '01234567890' }, { currentSession: { refresh_token: '01234567890' } }, { session: { refresh_token: '01234567890' } }]) {
      s.setItem(key, JSON.stringify(body));
      expect(storedSessionHasRefreshToken(s, key)).toBe(true);
    }
    s.setItem(key, '{not json');
    expect(storedSessionHasRefreshToken(s, key)).toBe(false);
  });

  it.each([
    [{ code: 'PGRST301' }, true],
    [{ code: 401 }, true],
    [{ status: 401 }, true],
    [{ message: 'JWT expired' }, true],
    [{ message: 'invalid refresh token' }, true],
    [{ message: 'duplicate key value', code: '23505' }, false],
    [null, false],
  ])('expired session %j → %s', (err, want) => expect(isPostgrestSessionLikelyExpired(err)).toBe(want));

  it.each([
    [Object.assign(new Error('x'), { name: 'AuthRetryableFetchError' }), true],
    [new TypeError('Failed to fetch'), true],
    [new Error('Cloud request timed out'), true],
    [new Error('net::ERR_CONNECTION_REFUSED'), true],
    [new Error('Invalid login credentials'), false],
  ])('network error %s → %s', (err, want) => expect(isAuthNetworkOrTimeoutError(err)).toBe(want));
});

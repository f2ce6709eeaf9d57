/* eslint-disable @typescript-eslint/no-explicit-any -- stand-in clients of several shapes */
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { AuthController } from './authController';
import { ownerPermissionMap } from './permissions';

type Row = Record<string, unknown>;

/** A stand-in back-end client with tables as plain rows; it records the calls made. */
function fakeClient(tables: Record<string, Row[]>, session: { user: Row; access_token: string } | null) {
  const calls: string[] = [];
  const query = (table: string) => {
    const filters: Array<[string, unknown]> = [];
    let patch: Row | null = null;
    const rows = () => (tables[table] ?? []).filter((r) => filters.every(([k, v]) => r[k] === v));
    const q: any = {
      select: () => q,
      eq: (k: string, v: unknown) => (filters.push([k, v]), q),
      order: () => q,
      limit: () => q,
      update: (p: Row) => ((patch = p), calls.push(`update ${table} ${Object.keys(p).join(',')}`), q),
      maybeSingle: async () => ({ data: rows()[0] ?? null, error: null }),
      then: (ok: (v: unknown) => void) => {
        if (patch) for (const r of rows()) Object.assign(r, patch);
        ok({ data: rows(), error: null });
      },
    };
    return q;
  };
  const channel: any = { on: () => channel, subscribe: () => channel };
  const client: any = {
    from: (t: string) => query(t),
    rpc: async (name: string) => (calls.push(`rpc ${name}`), { data: null, error: null }),
    channel: () => channel,
    removeChannel: async () => {},
    auth: {
      onAuthStateChange: () => ({ data: { subscription: { unsubscribe() {} } } }),
      getSession: async () => ({ data: { session }, error: null }),
      signOut: async () => (calls.push('signOut'), { error: null }),
      signInWithPassword: async () => ({ data: { user: session?.user, session }, error: null }),
    },
  };
  return { client, calls };
}

const OWNER = { id: 'u1', email: 'asha@gmail.com', user_metadata: {} };

function controller(opts: { tables: Record<string, Row[]>; session?: boolean; refreshToken?: boolean; cached?: Row; tabToken?: string }) {
  const storage = new MemoryStorage();
  const tab = new MemoryStorage();
  if (opts.tabToken) tab.setItem('kestrova_session_token', opts.tabToken);
  if (opts.cached) {
    storage.setItem('currentUser', JSON.stringify(opts.cached));
    storage.setItem('cached_role', String(opts.cached.role));
  }
  const { client, calls } = fakeClient(opts.tables, opts.session === false ? null : { user: OWNER, access_token: 'x.e30.y' });
  const alerts: string[] = [];
  const ctl = new AuthController({
    client: () => client,
    storage: () => storage,
    session: () => tab,
    online: () => true,
    toast: () => {},
    alert: (m) => alerts.push(m),
    sessions: () =>
      ({
        getSessionSafe: async () => (opts.session === false ? null : { user: OWNER, access_token: 'x.e30.y' }),
        hasPersistedSupabaseRefreshToken: () => opts.refreshToken === true,
        refreshSupabaseSessionExclusive: async () => ({ skipped: true, reason: 'cooldown' }),
      }) as never,
  });
  return { ctl, storage, calls, alerts, tab };
}

afterEach(() => vi.restoreAllMocks());

describe('restoring a cached user', () => {
  it('shows the cached owner at once, then takes the role the profile gives — never promoted by the cache', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { ctl, calls, storage } = controller({
      cached: { id: 'u1', role: 'owner', storeId: 's1', permissions: {} },
      tables: { profiles: [{ id: 'u1', role: 'staff', store_id: 's1', permissions: {} }], deleted_users: [] },
    });
    const cached = ctl.restoreFromCache()!;
    expect(ctl.getState().role).toBe('owner');
    expect(ctl.getState().permissions).toEqual(ownerPermissionMap());
    await ctl.checkRestoredUser(cached);
    expect(calls).not.toContain('rpc claim_owner');
    expect(ctl.getState().role).toBe('staff');
    expect(ctl.getState().permissions.invoicesDelete).toBe(false);
    expect(JSON.parse(storage.getItem('currentUser')!).role).toBe('staff');
  });

  it.each([
    ['no session and no refresh token', { session: false }, true],
    ['no session but a refresh token', { session: false, refreshToken: true }, false],
  ])('%s', async (_n, o, signedOut) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { ctl, storage } = controller({ ...o, cached: { id: 'u1', role: 'owner', storeId: 's1' }, tables: {} });
    await ctl.checkRestoredUser(ctl.restoreFromCache()!);
    expect(ctl.getState().user === null).toBe(signedOut);
    expect(storage.getItem('currentUser') === null).toBe(signedOut);
  });

  it('signs out a removed account with its alert', async () => {
    const { ctl, alerts } = controller({
      cached: { id: 'u1', role: 'staff', storeId: 's1' },
      tables: { deleted_users: [{ id: 'u1' }], profiles: [{ id: 'u1', role: 'staff', store_id: 's1' }] },
    });
    await ctl.checkRestoredUser(ctl.restoreFromCache()!);
    expect(ctl.getState().user).toBeNull();
    expect(alerts).toEqual(['Your account has been removed by the administrator.']);
  });
});

describe('the session token of a restored sign-in', () => {
  it.each([
    ['a reload keeps its token and writes nothing', 'held', false],
    ['a new tab takes a token and writes it', undefined, true],
  ])('%s', async (_n, tabToken, writes) => {
    const profiles = [{ id: 'u1', role: 'owner', store_id: 's1', session_id: 'held' }];
    const { ctl, calls, tab } = controller({ tabToken, cached: { id: 'u1', role: 'owner', storeId: 's1' }, tables: { profiles, deleted_users: [] } });
    await ctl.checkRestoredUser(ctl.restoreFromCache()!);
    expect(calls.includes('update profiles session_id')).toBe(writes);
    expect(profiles[0].session_id).toBe(tab.getItem('kestrova_session_token'));
  });
});

describe('sign-in and events', () => {
  it('refuses a staff login on the business tab instead of making it an owner', async () => {
    const { ctl, calls } = controller({ tables: { profiles: [{ id: 'u1', role: 'staff', store_id: 's1' }] } });
    await expect(ctl.loginOwner('asha@gmail.com', 'x')).rejects.toThrow('Staff must use phone and PIN.');
    expect(calls).not.toContain('rpc claim_owner');
    expect(calls).toContain('signOut');
    expect(ctl.getState().user).toBeNull();
  });

  it('writes a session token after an owner sign-in', async () => {
    const { ctl, calls } = controller({ tables: { profiles: [{ id: 'u1', role: 'owner', store_id: 's1' }] } });
    await ctl.loginOwner('asha@gmail.com', 'x');
    expect(ctl.getState().user).toMatchObject({ id: 'u1', role: 'owner', storeId: 's1' });
    expect(calls).toContain('update profiles session_id');
  });

  it('keeps the user through a SIGNED_OUT while a refresh token is stored', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { ctl, storage } = controller({ refreshToken: true, cached: { id: 'u1', role: 'owner', storeId: 's1' }, tables: {} });
    ctl.restoreFromCache();
    await (ctl as any).onAuthEvent('SIGNED_OUT', null);
    expect(ctl.getState().user?.id).toBe('u1');
    expect(storage.getItem('currentUser')).not.toBeNull();
  });

  it('signs a banned profile out at hydrate', async () => {
    const { ctl, alerts } = controller({ tables: { profiles: [{ id: 'u1', role: 'staff', store_id: 's1', status: 'banned' }], deleted_users: [] } });
    await ctl.hydrateFromSession({ user: OWNER, access_token: 'x.e30.y' } as never, 'SIGNED_IN');
    expect(ctl.getState().user).toBeNull();
    expect(alerts).toEqual(['Account banned.']);
  });
});

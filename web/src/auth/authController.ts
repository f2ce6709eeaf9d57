// The sign-in state of the page and the operations on it. React-free so the provider stays thin
// and the flows can be driven in tests against the real back end or a stand-in client.
import type { Session, SupabaseClient, User } from '@supabase/supabase-js';
import { isBrowserOnline, safeLocalStorage, safeSessionStorage } from '../core/env/browserEnv';
import { emitToast } from '../core/toast';
import type { ToastType } from '../core/events';
import { applyLanguageFromServer } from '../core/i18n';
import type { KestrovaDB } from '../sync/localDb';
import type { LocalDataGuard } from '../sync/localDataGuard';
import { promiseWithFallback } from '../sync/ownerRules';
import { checkUserPermission, isOwnerRole, resolveUserPermissions, type PermissionMap } from './permissions';
import {
  ACTIVE_STORE_KEY,
  buildSessionUser,
  forgetSessionUser,
  mergePermissionsFromProfileAndMetadata,
  readCachedPermissions,
  readCachedRole,
  readCachedUser,
  readJwtClaims,
  storeSessionUser,
  type ProfileRecord,
} from './sessionUser';
import { LAST_REFRESH_KEY, type RefreshOutcome, type SessionTools } from '../backend/session';
import { CURRENT_SESSION_ID_KEY, SESSION_TOKEN_KEY, SessionGuard, ensureSessionToken } from './sessionGuard';
import { fetchStaffSharingSettings, runFirstSync, storeSharingSettingsFromProfile } from './profileSideEffects';
import { fetchAuditLogs, logAuditAction } from './auditLog';
import { checkOwnerEmail } from './ownerRules';
import type { AuthContextValue, GoogleSetupPreview, LocalDataCheck, Role, SessionUser } from './types';
import { say } from './texts';
import { sayAccount } from './accountTexts';
import { reportRegistration } from './registrationEvents';

export interface AuthState {
  user: SessionUser | null;
  role: Role | null;
  permissions: PermissionMap;
  loading: boolean;
  isFirstRun: boolean;
  isPasswordRecovery: boolean;
  pendingGoogleSetup: boolean;
  googleSetupPreview: GoogleSetupPreview | null;
  localDataCheck: LocalDataCheck;
}

export type Operations = Omit<AuthContextValue, keyof AuthState>;

export interface AuthDeps {
  client: () => SupabaseClient;
  storage: () => Storage | null;
  session: () => Storage | null;
  online: () => boolean;
  toast: (message: string, type?: ToastType) => void;
  alert: (message: string) => void;
  now: () => number;
  /** Session helpers over the same client (refresh in flight, safe reads). */
  sessions: () => SessionTools | null;
  recovery: () => { request(o?: { reason?: 'retry' | 'network' | 'foreground' }): unknown; sessionCleared(): void } | null;
  db: () => KestrovaDB | null;
  localDataGuard: () => LocalDataGuard | null;
  navigate: (hash: string) => void;
  reload: () => void;
  /** Clears the signed-in session's keys ("Clear & Login Again" keeps the device's identity). */
  clearSession: () => void;
  /** The operations that need more than this file (staff, Google, re-authentication). */
  extensions?: (ctl: AuthController) => Partial<Operations>;
  uploadBeforeSignOut?: (storeId: string | null) => Promise<unknown>;
}

const noop = () => {};
const defaultDeps = (): AuthDeps => ({
  client: () => {
    throw new Error('The back-end client is not configured');
  },
  storage: safeLocalStorage,
  session: safeSessionStorage,
  online: isBrowserOnline,
  toast: (m, t) => emitToast(m, t),
  alert: (m) => (typeof window !== 'undefined' && typeof window.alert === 'function' ? window.alert(m) : console.warn(m)),
  now: () => Date.now(),
  sessions: () => null,
  recovery: () => null,
  db: () => null,
  localDataGuard: () => null,
  navigate: (hash) => {
    if (typeof window !== 'undefined') window.location.hash = hash;
  },
  reload: () => {
    if (typeof window !== 'undefined') window.location.reload();
  },
  clearSession: noop,
});

export const INITIAL_STATE: AuthState = {
  user: null,
  role: null,
  permissions: {},
  loading: true,
  isFirstRun: false,
  isPasswordRecovery: false,
  pendingGoogleSetup: false,
  googleSetupPreview: null,
  localDataCheck: { status: 'idle', storeId: null },
};

export const HEARTBEAT_MS = 360_000;
export const REFRESH_DUE_MS = 600_000;
const isGoogleUser = (u: Partial<User> | null | undefined) => !!u?.identities?.some((i) => i.provider === 'google') || u?.app_metadata?.provider === 'google';

async function bounded<T>(p: PromiseLike<T>, ms: number, what: string): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    return await Promise.race([
      Promise.resolve(p),
      new Promise<never>((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} timed out`)), ms);
      }),
    ]);
  } finally {
    clearTimeout(timer);
  }
}

export class AuthController {
  readonly deps: AuthDeps;
  private state: AuthState = INITIAL_STATE;
  private listeners = new Set<() => void>();
  private mounted = 0;
  private unmountSteps: Array<() => void> = [];
  private hydrating: Promise<void> | null = null;
  private heartbeat: ReturnType<typeof setInterval> | null = null;
  private heartbeatKey = '';
  private uploadFirstRunning = false;
  /** Steps other modules add to sign-out (the callback sets, the verifier backup). */
  readonly onSignOut: Array<() => void> = [];
  readonly guard: SessionGuard;
  sessionToken: string | null = null;

  constructor(deps: Partial<AuthDeps> = {}) {
    this.deps = { ...defaultDeps(), ...deps };
    this.guard = new SessionGuard(this.deps.client, {
      now: this.deps.now,
      token: () => {
        try {
          return this.deps.session()?.getItem(SESSION_TOKEN_KEY) ?? null;
        } catch {
          return null;
        }
      },
      user: () => this.state.user,
      role: () => this.state.role,
      publish: (u) => this.setState({ user: u, role: u.role, permissions: u.permissions }),
      storage: this.deps.storage,
      logout: () => this.logout(),
      alert: (m) => this.deps.alert(m),
      refresh: () => this.refresh({ force: true, source: 'profiles-realtime-permissions' }),
    });
    this.operations = { ...this.baseOperations(), ...(this.deps.extensions?.(this) ?? {}) };
  }

  readonly operations: Operations;

  getState = (): AuthState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  setState(patch: Partial<AuthState>): void {
    this.state = { ...this.state, ...patch };
    for (const l of this.listeners) l();
    if ('user' in patch || 'localDataCheck' in patch) this.afterUserChange();
  }

  get client(): SupabaseClient {
    return this.deps.client();
  }

  /** Publishes the user with role and permissions, and keeps the display cache in step. */
  publishUser(user: SessionUser, options: { persist?: boolean } = {}): void {
    this.setState({ user, role: user.role, permissions: user.permissions });
    if (options.persist !== false) {
      storeSessionUser(this.deps.storage(), user);
      if (user.storeId) this.setLocal(ACTIVE_STORE_KEY, user.storeId);
    }
  }

  setLocal(key: string, value: string): void {
    try {
      this.deps.storage()?.setItem(key, value);
    } catch {
      // storage may be full or blocked; the value is a cache
    }
  }

  clearUser(): void {
    this.setState({ user: null, role: null, permissions: {}, pendingGoogleSetup: false, googleSetupPreview: null, loading: false });
    forgetSessionUser(this.deps.storage());
  }

  async refresh(options: { force?: boolean; source?: string }): Promise<RefreshOutcome | null> {
    const tools = this.deps.sessions();
    return tools ? tools.refreshSupabaseSessionExclusive(options) : null;
  }

  async getSession(ms = 3_000): Promise<Session | null> {
    const tools = this.deps.sessions();
    if (tools) return tools.getSessionSafe(ms);
    try {
      const { data } = await bounded(this.client.auth.getSession(), ms, 'getSession');
      return data.session;
    } catch {
      return null;
    }
  }

  hasRefreshToken(): boolean {
    return this.deps.sessions()?.hasPersistedSupabaseRefreshToken() ?? false;
  }

  // ------------------------------------------------------------------------------------------
  // Start

  /** Starts the provider's work once; StrictMode's second mount reuses the first. */
  mount = (): (() => void) => {
    this.mounted++;
    if (this.mounted === 1) this.start();
    return () => {
      this.mounted--;
      queueMicrotask(() => {
        if (this.mounted > 0) return;
        for (const step of this.unmountSteps.splice(0)) step();
        this.stopHeartbeat();
        this.guard.disarm();
      });
    };
  };

  protected start(): void {
    const initTimer = setTimeout(() => {
      if (this.state.loading) {
        console.warn('AuthContext: Init timeout reached. Forcing loading to complete.');
        this.setState({ loading: false });
      }
    }, 8_000);
    this.unmountSteps.push(() => clearTimeout(initTimer));
    const guard = this.deps.localDataGuard();
    if (guard) this.unmountSteps.push(guard.subscribe((s) => this.setState({ localDataCheck: { ...s, unsyncedTotal: s.unsyncedTotal ?? undefined } })));
    try {
      const { data } = this.client.auth.onAuthStateChange((event, session) => {
        // out of the auth client's callback: it must not wait on our reads
        setTimeout(() => void this.onAuthEvent(event, session), 0);
      });
      this.unmountSteps.push(() => data.subscription.unsubscribe());
    } catch (err) {
      console.warn('[Auth] No back-end client:', err);
      this.setState({ loading: false });
      return;
    }
    const restored = this.restoreFromCache();
    if (restored) void this.checkRestoredUser(restored);
    else
      void this.getSession().then((s) => {
        if (s?.user) void this.refresh({ force: true, source: 'defer-hydrate' });
        else if (!this.state.user) this.setState({ loading: false });
      });
    const onRemote = (e: Event) => void this.onRemoteChange((e as CustomEvent).detail);
    const onLan = (e: Event) => {
      const id = (e as CustomEvent<{ userId?: string }>).detail?.userId;
      if (id && id === this.state.user?.id) void this.refreshProfile();
    };
    if (typeof window !== 'undefined') {
      window.addEventListener('remote-change', onRemote);
      window.addEventListener('lan_permissions_changed', onLan);
      this.unmountSteps.push(() => {
        window.removeEventListener('remote-change', onRemote);
        window.removeEventListener('lan_permissions_changed', onLan);
      });
    }
  }

  /** Shows the cached user at once so an offline start lands on the app. */
  restoreFromCache(): SessionUser | null {
    const storage = this.deps.storage();
    const cached = readCachedUser(storage);
    if (!cached) return null;
    let role = readCachedRole(storage);
    if (!role && cached.role) {
      role = cached.role;
      this.setLocal('cached_role', role);
    }
    if (!role) {
      console.warn('Corrupted user state (no role). Forcing logout.');
      void this.logout();
      return null;
    }
    const user = { ...cached, role };
    this.setState({ user, role, permissions: readCachedPermissions(storage, role), loading: false });
    return user;
  }

  /** Checks a cached user against the back end; the cache is a display copy, never trusted. */
  async checkRestoredUser(cached: SessionUser): Promise<void> {
    if (!this.deps.online()) return;
    try {
      const session = await this.getSession(5_000);
      if (!session?.user) {
        if (this.hasRefreshToken()) {
          this.deps.recovery()?.request({ reason: 'retry' });
          return;
        }
        console.warn('Cached currentUser but no valid Supabase session');
        await this.logout();
        return;
      }
      if (session.user.id !== cached.id) {
        await this.logout();
        return;
      }
      const client = this.client;
      const [deleted, prof] = await Promise.all([
        bounded(client.from('deleted_users').select('id').eq('id', cached.id).maybeSingle(), 5_000, 'deleted_users read'),
        bounded(client.from('profiles').select('*').eq('id', cached.id).maybeSingle(), 5_000, 'profile read'),
      ]);
      if (deleted.data) {
        await this.logout();
        this.deps.alert(say('accountRemoved'));
        return;
      }
      if (prof.error) throw prof.error;
      let profile = prof.data as ProfileRecord | null;
      if (profile?.status === 'banned') {
        await this.logout();
        return;
      }
      if (!profile) {
        // a signed-in login without a profile: only an owner can have none (a claim makes it)
        const claim = await client.rpc('claim_owner');
        if (claim.error) {
          await this.logout();
          this.deps.alert(
            (session.user.email ?? '').startsWith('pos_')
              ? say('staffAccountDeleted')
              : say('profileNotRestored'),
          );
          return;
        }
        profile = await this.readProfile(cached.id);
        if (!profile) {
          await this.logout();
          this.deps.alert(say('accountNotVerified'));
          return;
        }
      }
      const user = buildSessionUser({ user: session.user, profile, claims: readJwtClaims(session.access_token), previous: cached });
      if (user.storeId !== cached.storeId || JSON.stringify(user) !== JSON.stringify(cached)) {
        this.publishUser(user);
        this.sharingFromProfile(user, profile);
      }
      void applyLanguageFromServer(profile, user.id);
      // a reload keeps this tab's token: watch it again. A new tab or a restarted program has
      // none: it becomes this person's current device, as a sign-in would.
      const held = (() => {
        try {
          return this.deps.session()?.getItem(SESSION_TOKEN_KEY) ?? null;
        } catch {
          return null;
        }
      })();
      if (held) {
        this.sessionToken = held;
        this.guard.arm(user.id);
      } else await this.startSessionWatch(user.id, { fresh: true });
    } catch (err) {
      console.warn('Auth sync skipped', err);
    }
  }

  protected async onAuthEvent(event: string, session: Session | null): Promise<void> {
    if (event === 'PASSWORD_RECOVERY') {
      this.setState({ isPasswordRecovery: true });
      return;
    }
    if ((event === 'SIGNED_IN' || event === 'INITIAL_SESSION') && session) {
      await this.hydrateFromSession(session, event);
      return;
    }
    if (event === 'TOKEN_REFRESHED' && session?.user) {
      const u = this.state.user;
      if (!u || u.id !== session.user.id || !u.storeId) await this.hydrateFromSession(session, 'INITIAL_SESSION');
      this.setState({ loading: false });
      return;
    }
    if (event === 'SIGNED_OUT') {
      if (this.hasRefreshToken()) {
        console.warn('SIGNED_OUT ignored: persisted refresh token still present — treating as transient cloud/network issue.');
        this.deps.recovery()?.request({ reason: 'retry' });
        this.setState({ loading: false });
        return;
      }
      this.guard.disarm();
      this.clearUser();
      return;
    }
    if (event === 'INITIAL_SESSION' && !this.state.user) this.setState({ loading: false });
  }

  async readProfile(userId: string, ms = 20_000): Promise<ProfileRecord | null> {
    const { data, error } = await bounded(this.client.from('profiles').select('*').eq('id', userId).maybeSingle(), ms, 'profile read');
    if (error) throw error;
    return (data as ProfileRecord | null) ?? null;
  }

  // ------------------------------------------------------------------------------------------
  // Hydrate

  /** Turns a back-end session into the signed-in user; one at a time. */
  async hydrateFromSession(session: Session, event: string, options: { force?: boolean } = {}): Promise<void> {
    for (let attempt = 0; this.hydrating && attempt < 3; attempt++) {
      await this.hydrating.catch(() => {});
      await new Promise((r) => setTimeout(r, 0));
      const u = this.state.user;
      if (!options.force && u && u.id === session.user.id && u.storeId) return;
    }
    const run = this.hydrate(session, event, options.force === true);
    this.hydrating = run;
    try {
      await run;
    } finally {
      if (this.hydrating === run) this.hydrating = null;
    }
  }

  private async hydrate(session: Session, event: string, force: boolean): Promise<void> {
    const current = this.state.user;
    const sameUser = current && current.id === session.user.id && !!current.storeId;
    if (sameUser && !force) {
      this.setState({ loading: false });
      return;
    }
    if (event === 'SIGNED_IN' || !sameUser) this.setState({ loading: true });
    const authUser = session.user;
    try {
      const claims = readJwtClaims(session.access_token);
      const google = isGoogleUser(authUser);
      const fastRole = claims.role || (google ? 'owner' : 'staff');
      const fastStore = claims.storeId;

      if (google && !fastStore) {
        const quick = await bounded(
          this.client.from('profiles').select('is_onboarding_complete, store_id, role, auth_provider, full_name, avatar_url').eq('id', authUser.id).maybeSingle(),
          5_000,
          'profile read',
        ).catch(() => ({ data: null }));
        const p = quick.data as ProfileRecord | null;
        if (p?.role === 'staff') return await this.refuseGoogleStaff();
        if (p && p.is_onboarding_complete !== true) return this.enterGoogleSetup(authUser, p, session);
      }

      // the quick user from the token's claims, shown while the profile is read
      // (only when the token names a role: one from before the profile existed would show a wrong one)
      const quickUser = buildSessionUser({ user: authUser, profile: null, claims, fallbackRole: fastRole, previous: current });
      if (claims.role) {
        this.publishUser(quickUser);
        this.setState({ loading: false });
        if (google && quickUser.storeId && event === 'SIGNED_IN') this.deps.toast(sayAccount('welcomeBack'), 'success');
      }

      let profile = await this.readProfile(authUser.id);
      const deleted = await bounded(this.client.from('deleted_users').select('id').eq('id', authUser.id).maybeSingle(), 5_000, 'deleted_users read').catch(() => ({ data: null }));
      if (deleted.data) {
        await this.logout();
        this.deps.alert(say('accountRemoved'));
        return;
      }
      if (profile?.status === 'banned' || profile?.is_active === false) {
        await this.logout();
        this.deps.alert(say('accountBanned'));
        return;
      }
      if (google && profile?.role === 'staff') return await this.refuseGoogleStaff();
      // a new Google owner sets the business up first; that setup makes the store
      if (google && (!profile || (isOwnerRole(profile.role) && profile.is_onboarding_complete !== true && !profile.store_id))) {
        return this.enterGoogleSetup(authUser, profile ?? ({ id: authUser.id } as ProfileRecord), session);
      }
      if ((!profile?.store_id && isOwnerRole(profile?.role)) || (!profile?.role && !profile?.store_id)) {
        // only the server decides whether this login may own a store
        const claim = await bounded(this.client.rpc('claim_owner'), 20_000, 'claim_owner').catch((e) => ({ error: e }));
        if (claim.error) console.warn('[Auth] claim_owner failed:', claim.error);
        else profile = await this.readProfile(authUser.id, 15_000);
      }
      const user = buildSessionUser({ user: authUser, profile, claims, fallbackRole: fastRole, previous: quickUser });
      this.publishUser(user);
      await this.startSessionWatch(user.id);
      this.setLocal(LAST_REFRESH_KEY, String(this.deps.now()));
      this.sharingFromProfile(user, profile);
      void applyLanguageFromServer(profile, user.id);
    } catch (err) {
      console.warn('[Auth] hydrate failed; continuing as a staff user without a store:', err);
      const safe = buildSessionUser({ user: authUser, profile: null, fallbackRole: 'staff' });
      safe.permissions = resolveUserPermissions({ role: 'staff', permissions: {} });
      this.publishUser({ ...safe, storeId: null, store_id: null });
    } finally {
      this.setState({ loading: false });
    }
  }

  private async refuseGoogleStaff(): Promise<void> {
    await this.logout();
    this.deps.toast(say('googleOwnersOnly'), 'error');
  }

  private enterGoogleSetup(authUser: User, profile: ProfileRecord, _session: Session): void {
    this.deps.navigate('#/onboarding');
    const meta = (authUser.user_metadata ?? {}) as Record<string, string | undefined>;
    const user = buildSessionUser({ user: authUser, profile: { ...profile, store_id: null }, fallbackRole: 'owner' });
    this.publishUser({ ...user, role: 'owner', storeId: null, store_id: null, permissions: resolveUserPermissions({ role: 'owner' }) });
    this.setState({
      pendingGoogleSetup: true,
      googleSetupPreview: {
        fullName: meta.full_name || meta.name || profile.full_name || '',
        email: authUser.email ?? '',
        avatarUrl: meta.avatar_url || meta.picture || profile.avatar_url || null,
        userId: authUser.id,
      },
      loading: false,
    });
  }

  private tokenWrites: Promise<unknown> = Promise.resolve();

  /**
   * Writes this tab's session token and watches the profile: after every kind of sign-in.
   * Writes run one at a time and each sends the token the tab holds when it runs, so the
   * profile always ends with the tab's latest token.
   */
  async startSessionWatch(userId: string, options: { fresh?: boolean } = {}): Promise<void> {
    if (options.fresh) this.newSessionToken();
    const run = this.tokenWrites.then(async () => {
      this.sessionToken = ensureSessionToken(this.deps.session());
      await this.guard.writeToken(userId, this.sessionToken);
      this.guard.arm(userId);
    });
    this.tokenWrites = run.catch(() => {});
    await run;
  }

  /** A fresh token for a new sign-in (owner or staff), replacing any other device's. */
  newSessionToken(): string {
    const token = crypto.randomUUID();
    try {
      this.deps.session()?.setItem(SESSION_TOKEN_KEY, token);
    } catch {
      // kept in memory only
    }
    this.sessionToken = token;
    return token;
  }

  sharingFromProfile(user: SessionUser, profile: ProfileRecord | null): void {
    if (isOwnerRole(user.role)) storeSharingSettingsFromProfile(this.deps.storage(), profile);
    else void fetchStaffSharingSettings(user.storeId);
  }

  // ------------------------------------------------------------------------------------------
  // Live changes

  private async onRemoteChange(detail: { table?: string; record?: Record<string, unknown> } | undefined): Promise<void> {
    try {
      if (!detail || (detail.table !== 'profiles' && detail.table !== 'users')) return;
      const user = this.state.user;
      if (!user) return;
      const rid = detail.record && typeof detail.record === 'object' ? detail.record.id : undefined;
      if (rid !== undefined && rid !== user.id) return;
      const db = this.deps.db();
      if (!db) return;
      const row = (await db.tableOf('users').get(user.id)) as Record<string, unknown> | undefined;
      if (!row) return;
      if (row.permissions && typeof row.permissions === 'object') {
        const role = (typeof row.role === 'string' && row.role) || user.role;
        const map = resolveUserPermissions({ ...user, ...row, role } as never);
        if (JSON.stringify(map) !== JSON.stringify(this.state.permissions)) {
          this.setState({ user: { ...user, role, permissions: map }, role, permissions: map });
          this.setLocal('cached_permissions', JSON.stringify(map));
          console.info('[Auth] Permissions updated:', Object.keys(map).filter((k) => map[k]));
        }
      }
      if (row.active === false && (user as { active?: boolean }).active !== false) {
        console.warn('[Auth] This account was deactivated remotely.');
        await this.logout();
      }
    } catch (err) {
      console.warn('[Auth] remote-change handling failed:', err);
    }
  }

  async refreshProfile(): Promise<void> {
    try {
      const session = await this.getSession();
      if (!session?.user) return;
      const profile = await this.readProfile(session.user.id);
      const user = buildSessionUser({ user: session.user, profile, claims: readJwtClaims(session.access_token), fallbackRole: 'owner', previous: this.state.user });
      this.publishUser(user);
      this.sharingFromProfile(user, profile);
      void applyLanguageFromServer(profile, user.id);
    } catch (err) {
      console.warn('[Auth] refreshProfile failed:', err);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Local data check, first sync and heartbeat

  private lastCheckKey = '';
  private afterUserChange(): void {
    const { user, localDataCheck } = this.state;
    const key = `${user?.id ?? ''}|${user?.storeId ?? ''}`;
    if (key !== this.lastCheckKey) {
      this.lastCheckKey = key;
      const guard = this.deps.localDataGuard();
      if (guard) {
        if (!user) guard.signOut();
        else void guard.run(user, user.storeId ?? null, null);
      }
    }
    const hbKey = user?.storeId && localDataCheck.status === 'ready' ? `${user.id}|${user.storeId}` : '';
    if (hbKey !== this.heartbeatKey) {
      this.heartbeatKey = hbKey;
      this.stopHeartbeat();
      if (hbKey && user?.storeId && !user.isLocal) void this.startSyncAndHeartbeat(user.storeId);
    }
  }

  private stopHeartbeat(): void {
    if (this.heartbeat) clearInterval(this.heartbeat);
    this.heartbeat = null;
  }

  private async startSyncAndHeartbeat(storeId: string): Promise<void> {
    if (this.mounted === 0) return;
    if (this.deps.online()) {
      let session = await this.getSession();
      if (!session?.access_token && this.hasRefreshToken()) {
        const r = await this.refresh({ source: 'initial-sync' });
        if (r && 'ok' in r && r.ok) session = r.session;
      }
      if (!session?.access_token) console.info('[Auth] Initial sync skipped: no session yet.');
      else {
        if ((session.expires_at ?? 0) * 1000 - this.deps.now() < 120_000) await this.refresh({ force: true, source: 'initial-sync-pre-expiry' });
        void Promise.resolve(runFirstSync(storeId)).catch((err) => console.warn('[Auth] Initial sync failed:', err));
      }
    }
    this.heartbeat = setInterval(() => void this.beat(), HEARTBEAT_MS);
  }

  private async beat(): Promise<void> {
    const user = this.state.user;
    if (!user || !this.deps.online()) return;
    try {
      const { data, error } = await this.client.from('profiles').select('id, status, role').eq('id', user.id).maybeSingle();
      if (!data && !error) {
        await this.logout();
        this.deps.alert(say('accountDeleted'));
        return;
      }
      if (data?.status === 'banned') {
        await this.logout();
        this.deps.alert(say('accountBanned'));
        return;
      }
      if (!isOwnerRole(user.role)) void fetchStaffSharingSettings(user.storeId);
      const last = Number(this.deps.storage()?.getItem(LAST_REFRESH_KEY) ?? 0);
      if (this.deps.now() - last > REFRESH_DUE_MS) await this.refresh({ source: 'heartbeat' });
    } catch (err) {
      console.warn('[Auth] heartbeat failed:', err);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Sign-out

  async logout(options: { uploadFirst?: boolean } = {}): Promise<void> {
    if (options.uploadFirst) {
      if (this.uploadFirstRunning) return;
      this.uploadFirstRunning = true;
      try {
        await this.deps.uploadBeforeSignOut?.(this.state.user?.storeId ?? null);
      } catch (err) {
        console.warn('[Auth] upload before sign-out failed:', err);
      } finally {
        this.uploadFirstRunning = false;
      }
    }
    this.guard.disarm();
    this.deps.localDataGuard()?.signOut();
    this.sessionToken = null;
    this.clearUser();
    for (const step of this.onSignOut) {
      try {
        step();
      } catch (err) {
        console.warn('[Auth] sign-out step failed:', err);
      }
    }
    this.deps.recovery()?.sessionCleared();
    try {
      // this device only: another device of the same person keeps its own session
      await this.client.auth.signOut({ scope: 'local' });
    } catch (err) {
      console.warn('[Auth] sign-out at the back end failed:', err);
    }
    try {
      this.deps.session()?.removeItem(SESSION_TOKEN_KEY);
      this.deps.storage()?.removeItem(CURRENT_SESSION_ID_KEY);
    } catch {
      // nothing more to forget
    }
    this.deps.clearSession();
  }

  // ------------------------------------------------------------------------------------------
  // Owners

  async claimOwnerRole(): Promise<void> {
    const { error } = await this.client.rpc('claim_owner');
    if (error) {
      console.warn('[Auth] claim_owner failed:', error);
      throw error;
    }
    this.setState({ role: 'owner' });
    this.setLocal('cached_role', 'owner');
  }

  async loginOwner(email: string, password: string): Promise<unknown> {
    this.setState({ loading: true });
    try {
      const { data, error } = await this.client.auth.signInWithPassword({ email: email.trim().toLowerCase(), password });
      if (error) throw error;
      let profile = await this.readProfile(data.user.id);
      if (profile && !isOwnerRole(profile.role)) {
        // a staff login on the business tab is refused, never promoted
        await this.logout();
        throw new Error(say('staffUsePhonePin'));
      }
      if (!profile) {
        console.info('[Auth] Owner without a profile claims owner rights');
        const claim = await this.client.rpc('claim_owner');
        if (claim.error) console.warn('[Auth] claim_owner failed:', claim.error);
        else profile = await this.readProfile(data.user.id);
      }
      let storeId = profile?.store_id ?? null;
      if (!storeId) {
        const { data: stores } = await this.client.from('stores').select('id').eq('owner_id', data.user.id).order('created_at').limit(1);
        storeId = (stores?.[0] as { id?: string } | undefined)?.id ?? null;
        if (storeId) {
          const w = await this.client.from('profiles').update({ store_id: storeId }).eq('id', data.user.id);
          if (w.error) console.warn('[Auth] Could not link the store to the profile:', w.error.message);
        }
      }
      const base = profile ?? ({ id: data.user.id, role: 'owner', permissions: {}, store_id: null } as ProfileRecord);
      const user = buildSessionUser({ user: data.user, profile: { ...base, store_id: storeId }, fallbackRole: 'owner' });
      this.publishUser(user);
      void applyLanguageFromServer(profile, user.id);
      this.sharingFromProfile(user, profile);
      await this.startSessionWatch(user.id, { fresh: true });
      this.setLocal(LAST_REFRESH_KEY, String(this.deps.now()));
      return data;
    } finally {
      this.setState({ loading: false });
    }
  }

  async createOwnerAccount(email: string, password: string, fullName: string, phone: string): Promise<unknown> {
    const problem = checkOwnerEmail(email);
    if (problem) throw new Error(problem);
    const { data, error } = await this.client.auth.signUp({
      email: email.trim().toLowerCase(),
      password,
      options: { data: { full_name: fullName.trim(), phone: phone.replace(/\D/g, '') } },
    });
    if (error) throw error;
    reportRegistration({ email, phone, method: 'email' });
    // claim_owner needs a session; with e-mail confirmation on it runs after the code
    if (data.user && data.session) {
      const claim = await this.client.rpc('claim_owner');
      if (claim.error) console.warn('[Auth] claim_owner after sign-up failed:', claim.error);
    }
    return data;
  }

  async verifyOwnerSignup(email: string, code: string): Promise<unknown> {
    const { data, error } = await this.client.auth.verifyOtp({ email: email.trim().toLowerCase(), token: code.trim(), type: 'signup' });
    if (error) throw error;
    if (data.session && data.user) {
      let profile = await this.readProfile(data.user.id).catch(() => null);
      if (!profile || !isOwnerRole(profile.role) || !profile.store_id) {
        const claim = await this.client.rpc('claim_owner');
        if (claim.error) console.warn('[Auth] claim_owner after the code failed:', claim.error);
        profile = await this.readProfile(data.user.id).catch(() => profile);
      }
      if (profile && !isOwnerRole(profile.role)) {
        await this.logout();
        throw new Error(say('staffUsePhonePin'));
      }
      reportRegistration({ email, phone: typeof profile?.phone === 'string' ? profile.phone : null, method: 'email' });
      const user = buildSessionUser({ user: data.user, profile, claims: readJwtClaims(data.session.access_token), fallbackRole: 'owner' });
      this.publishUser(user);
      await this.startSessionWatch(user.id, { fresh: true });
    }
    return data;
  }

  async sendPasswordResetEmail(email: string): Promise<unknown> {
    const { data, error } = await this.client.auth.resetPasswordForEmail(email.trim().toLowerCase());
    if (error) throw error;
    return data;
  }

  async updateUserPassword(password: string): Promise<unknown> {
    const { data, error } = await this.client.auth.updateUser({ password });
    if (error) throw error;
    this.setState({ isPasswordRecovery: false });
    return data;
  }

  private baseOperations(): Operations {
    const user = () => this.state.user;
    const role = () => this.state.role;
    const notYet = (name: string) => async (): Promise<never> => {
      throw new Error(`${name} is not available in this build`);
    };
    return {
      loginOwner: (e, p) => this.loginOwner(e, p),
      loginStaff: notYet('loginStaff'),
      logout: (o) => this.logout(o),
      createOwnerAccount: (e, p, n, ph) => this.createOwnerAccount(e, p, n, ph),
      signupOwner: (e, p, n, ph) => this.createOwnerAccount(e, p, n, ph),
      verifyOwnerSignup: (e, c) => this.verifyOwnerSignup(e, c),
      verifySignup: async () => true,
      claimOwnerRole: () => this.claimOwnerRole(),
      sendPasswordResetEmail: (e) => this.sendPasswordResetEmail(e),
      updateUserPassword: (p) => this.updateUserPassword(p),
      signInWithGoogle: notYet('signInWithGoogle'),
      completeGoogleSetup: notYet('completeGoogleSetup'),
      createStaffAccountV2: notYet('createStaffAccountV2'),
      updateStaffAccount: notYet('updateStaffAccount'),
      deleteStaffAccount: notYet('deleteStaffAccount'),
      fetchAllStaff: async () => [],
      logAuditAction: (action, o) => logAuditAction({ user, role, storage: this.deps.storage }, action, o),
      fetchAuditLogs: (page, limit, filters) => fetchAuditLogs(this.client, user(), role(), this.deps.storage(), page, limit, filters),
      refreshProfile: () => this.refreshProfile(),
      checkPermission: (key) => checkUserPermission(this.state.user ? { ...this.state.user, role: this.state.role ?? this.state.user.role } : null, key),
      discardPreviousShopData: async () => {
        await this.deps.localDataGuard()?.discardPreviousShopData();
      },
      requireOwnerReauth: async () => false,
    };
  }
}

export { mergePermissionsFromProfileAndMetadata, promiseWithFallback };

// The sign-in state of the page and the operations on it. React-free so the provider stays thin
// and the flows can be driven in tests with a real back end or a stand-in client.
import type { Session, SupabaseClient } from '@supabase/supabase-js';
import { isBrowserOnline, safeLocalStorage, safeSessionStorage } from '../frame/browserEnv';
import { emitToast } from '../frame/toast';
import type { ToastType } from '../frame/events';
import { checkUserPermission } from './permissions';
import {
  buildSessionUser,
  forgetSessionUser,
  readCachedPermissions,
  readCachedRole,
  readCachedUser,
  readJwtClaims,
  storeSessionUser,
  type ProfileRecord,
} from './sessionUser';
import type { AuthContextValue, GoogleSetupPreview, LocalDataCheck, Role, SessionUser } from './types';
import type { PermissionMap } from './permissions';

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
}

const defaultDeps = (): AuthDeps => ({
  // loaded lazily so that pure tests of the controller never build the real client
  client: () => {
    throw new Error('The back-end client is not configured');
  },
  storage: safeLocalStorage,
  session: safeSessionStorage,
  online: isBrowserOnline,
  toast: (m, t) => emitToast(m, t),
  alert: (m) => (typeof window !== 'undefined' && typeof window.alert === 'function' ? window.alert(m) : console.warn(m)),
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

export class AuthController {
  readonly deps: AuthDeps;
  private state: AuthState = INITIAL_STATE;
  private listeners = new Set<() => void>();
  private mounted = 0;
  private unmountSteps: Array<() => void> = [];

  constructor(deps: Partial<AuthDeps> = {}) {
    this.deps = { ...defaultDeps(), ...deps };
  }

  getState = (): AuthState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  setState(patch: Partial<AuthState>): void {
    this.state = { ...this.state, ...patch };
    for (const l of this.listeners) l();
  }

  /** Publishes the user with role and permissions, and keeps the display cache in step. */
  publishUser(user: SessionUser, options: { persist?: boolean } = {}): void {
    this.setState({ user, role: user.role, permissions: user.permissions });
    if (options.persist !== false) storeSessionUser(this.deps.storage(), user);
  }

  clearUser(): void {
    this.setState({ user: null, role: null, permissions: {}, pendingGoogleSetup: false, googleSetupPreview: null, loading: false });
    forgetSessionUser(this.deps.storage());
  }

  /** Starts the provider's work once; StrictMode's second mount reuses the first. */
  mount = (): (() => void) => {
    this.mounted++;
    if (this.mounted === 1) this.start();
    return () => {
      this.mounted--;
      // a remount in the same tick (StrictMode) keeps the listeners
      queueMicrotask(() => {
        if (this.mounted > 0) return;
        for (const step of this.unmountSteps.splice(0)) step();
      });
    };
  };

  protected start(): void {
    this.restoreFromCache();
    try {
      const { data } = this.deps.client().auth.onAuthStateChange((event, session) => {
        setTimeout(() => void this.onAuthEvent(event, session), 0);
      });
      this.unmountSteps.push(() => data.subscription.unsubscribe());
    } catch (err) {
      console.warn('[Auth] No back-end client:', err);
      this.setState({ loading: false });
    }
  }

  /** Shows the cached user at once so an offline start lands on the app. */
  restoreFromCache(): void {
    const storage = this.deps.storage();
    const cached = readCachedUser(storage);
    if (!cached) return;
    const role = readCachedRole(storage) ?? cached.role ?? null;
    if (!role) {
      console.warn('Corrupted user state (no role). Forcing logout.');
      void this.logout();
      return;
    }
    this.setState({ user: { ...cached, role }, role, permissions: readCachedPermissions(storage, role), loading: false });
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
    if (event === 'SIGNED_OUT') {
      this.clearUser();
      return;
    }
    if (event === 'INITIAL_SESSION') this.setState({ loading: false });
  }

  async readProfile(userId: string): Promise<ProfileRecord | null> {
    const { data, error } = await this.deps.client().from('profiles').select('*').eq('id', userId).maybeSingle();
    if (error) throw error;
    return (data as ProfileRecord | null) ?? null;
  }

  async hydrateFromSession(session: Session, _event: string): Promise<void> {
    const current = this.state.user;
    if (current && current.id === session.user.id && current.storeId) {
      this.setState({ loading: false });
      return;
    }
    try {
      const profile = await this.readProfile(session.user.id);
      const user = buildSessionUser({ user: session.user, profile, claims: readJwtClaims(session.access_token), previous: current });
      this.publishUser(user);
    } catch (err) {
      console.warn('[Auth] hydrate failed:', err);
    } finally {
      this.setState({ loading: false });
    }
  }

  async logout(_options: { uploadFirst?: boolean } = {}): Promise<void> {
    this.clearUser();
    try {
      await this.deps.client().auth.signOut({ scope: 'local' });
    } catch (err) {
      console.warn('[Auth] sign-out at the back end failed:', err);
    }
  }

  async loginOwner(email: string, password: string): Promise<unknown> {
    this.setState({ loading: true });
    try {
      const { data, error } = await this.deps.client().auth.signInWithPassword({ email: email.trim(), password });
      if (error) throw error;
      const profile = await this.readProfile(data.user.id);
      const user = buildSessionUser({ user: data.user, profile, claims: readJwtClaims(data.session?.access_token), fallbackRole: 'owner' });
      this.publishUser(user);
      return data;
    } finally {
      this.setState({ loading: false });
    }
  }

  private notYet = (name: string) => async (): Promise<never> => {
    throw new Error(`${name} is not available yet`);
  };

  readonly operations: Operations = {
    loginOwner: (email, password) => this.loginOwner(email, password),
    loginStaff: this.notYet('loginStaff'),
    logout: (options) => this.logout(options),
    createOwnerAccount: this.notYet('createOwnerAccount'),
    signupOwner: this.notYet('signupOwner'),
    verifyOwnerSignup: this.notYet('verifyOwnerSignup'),
    verifySignup: async () => true,
    claimOwnerRole: this.notYet('claimOwnerRole'),
    sendPasswordResetEmail: this.notYet('sendPasswordResetEmail'),
    updateUserPassword: this.notYet('updateUserPassword'),
    signInWithGoogle: this.notYet('signInWithGoogle'),
    completeGoogleSetup: this.notYet('completeGoogleSetup'),
    createStaffAccountV2: this.notYet('createStaffAccountV2'),
    updateStaffAccount: this.notYet('updateStaffAccount'),
    deleteStaffAccount: this.notYet('deleteStaffAccount'),
    fetchAllStaff: async () => [],
    logAuditAction: async () => undefined,
    fetchAuditLogs: async () => ({ data: [], count: 0 }),
    refreshProfile: async () => undefined,
    checkPermission: (key) => checkUserPermission(this.state.user ? { ...this.state.user, role: this.state.role ?? this.state.user.role } : null, key),
    discardPreviousShopData: async () => undefined,
    requireOwnerReauth: async () => false,
  };
}

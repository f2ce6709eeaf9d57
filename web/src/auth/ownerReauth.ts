// The owner types the account's password again before a full backup export or a restore. The
// password is checked by the back end (which limits guessing); this device also locks the
// dialog for a while after repeated failures.
import type { AuthController } from './authController';
import { isOwnerRole } from './permissions';
import { verifyPin } from './pinHash';
import { sayAccount } from './accountTexts';

export interface ReauthState {
  reauthAttempts: number;
  reauthLockedUntil: string | null;
  lastReauthAt?: string;
  reauthToken?: string;
  securitySettings?: { maxLoginAttempts?: number; lockoutDuration?: number };
}

export interface ReauthRequest {
  reason: string;
  busy: boolean;
  error: string | null;
}

const keyFor = (userId: string) => `kestrova_owner_reauth_${userId}`;

/** A token for the verified moment: random bytes from Web Crypto, base 36, then the time. */
export function newReauthToken(now = Date.now()): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (b) => b.toString(36).padStart(2, '0')).join('') + now.toString(36);
}

export class OwnerReauth {
  private request: ReauthRequest | null = null;
  private resolve: ((ok: boolean) => void) | null = null;
  private listeners = new Set<() => void>();

  constructor(private ctl: AuthController) {}

  getRequest = () => this.request;
  subscribe = (l: () => void) => {
    this.listeners.add(l);
    return () => this.listeners.delete(l);
  };
  private set(next: ReauthRequest | null) {
    this.request = next;
    for (const l of this.listeners) l();
  }

  private readState(userId: string): ReauthState {
    try {
      const raw = this.ctl.deps.storage()?.getItem(keyFor(userId));
      if (raw) return Object.assign({ reauthAttempts: 0, reauthLockedUntil: null }, JSON.parse(raw) as Partial<ReauthState>);
    } catch {
      // a broken entry starts over
    }
    return { reauthAttempts: 0, reauthLockedUntil: null };
  }

  private writeState(userId: string, s: ReauthState) {
    this.ctl.setLocal(keyFor(userId), JSON.stringify(s));
  }

  /** Resolves true once the password was verified, false when cancelled, locked or not the owner. */
  require(reason: string): Promise<boolean> {
    const { user, role } = this.ctl.getState();
    const toast = this.ctl.deps.toast;
    if (!user) {
      toast(sayAccount('ownerNotFound'), 'error');
      return Promise.resolve(false);
    }
    if (!isOwnerRole(role ?? user.role) || user.isLocal) {
      toast(sayAccount('ownerOnly'), 'error');
      return Promise.resolve(false);
    }
    const s = this.readState(user.id);
    const lockedUntil = s.reauthLockedUntil ? Date.parse(s.reauthLockedUntil) : 0;
    if (lockedUntil > Date.now()) {
      toast(sayAccount('reauthLocked', { minutes: Math.ceil((lockedUntil - Date.now()) / 60_000) }), 'error');
      return Promise.resolve(false);
    }
    this.resolve?.(false);
    this.set({ reason, busy: false, error: null });
    return new Promise((resolve) => {
      this.resolve = resolve;
    });
  }

  cancel(): void {
    this.finish(false);
  }

  private finish(ok: boolean) {
    const r = this.resolve;
    this.resolve = null;
    this.set(null);
    r?.(ok);
  }

  private async checkPassword(password: string): Promise<{ ok: boolean; method: string }> {
    const user = this.ctl.getState().user!;
    if (this.ctl.deps.online()) {
      const { data, error } = await this.ctl.client.functions.invoke('verify-owner-password', { body: { password } });
      if (!error) return { ok: data?.ok === true, method: 'account_password' };
      const status = (error as { context?: { status?: number } }).context?.status;
      if (status === 400 || status === 401 || status === 429) return { ok: false, method: 'account_password' };
      // the back end did not answer: an owner with a local password may still prove it here
    }
    const row = (await this.ctl.deps.db()?.tableOf('users').get(user.id).catch(() => null)) as { auth?: { local?: unknown } } | null;
    if (row?.auth?.local) return { ok: await verifyPin(password, row.auth.local), method: 'hashed_password' };
    throw new Error(sayAccount('reauthOffline'));
  }

  async submit(password: string): Promise<void> {
    const req = this.request;
    const user = this.ctl.getState().user;
    if (!req || !user || !password) return;
    this.set({ ...req, busy: true, error: null });
    let result: { ok: boolean; method: string };
    try {
      result = await this.checkPassword(password);
    } catch (err) {
      this.set({ ...req, busy: false, error: err instanceof Error ? err.message : String(err) });
      return;
    }
    const s = this.readState(user.id);
    const max = s.securitySettings?.maxLoginAttempts ?? 5;
    const lockMinutes = s.securitySettings?.lockoutDuration ?? 30;
    const audit = this.ctl.operations.logAuditAction;
    if (!result.ok) {
      const attempts = (s.reauthAttempts ?? 0) + 1;
      const locked = attempts >= max;
      const next: ReauthState = { ...s, reauthAttempts: attempts, reauthLockedUntil: locked ? new Date(Date.now() + lockMinutes * 60_000).toISOString() : null };
      this.writeState(user.id, next);
      const message = locked
        ? sayAccount('reauthLockedNow', { minutes: lockMinutes })
        : sayAccount('reauthWrong', { left: max - attempts });
      this.ctl.deps.toast(message, 'error');
      void audit('reauth_failed', { metadata: { reason: req.reason, method: result.method, attempts, remaining: Math.max(0, max - attempts), locked } });
      if (locked) this.finish(false);
      else this.set({ ...req, busy: false, error: message });
      return;
    }
    this.writeState(user.id, { ...s, reauthAttempts: 0, reauthLockedUntil: null, lastReauthAt: new Date().toISOString(), reauthToken: newReauthToken() });
    void audit('reauth_success', { metadata: { reason: req.reason, method: result.method } });
    this.ctl.deps.toast('Owner re-authentication successful', 'success');
    this.finish(true);
  }
}

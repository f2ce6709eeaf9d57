// One sign-in per person: each sign-in writes a fresh token to its profile row, and a tab whose
// own token was replaced signs out. The same profile watch applies the owner's permission and
// scope changes to a signed-in staff member.
import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js';
import { generateId } from '../core/utils';
import { resolveUserPermissions } from './permissions';
import { CACHED_PERMISSIONS_KEY, CURRENT_USER_KEY } from './sessionUser';
import type { SessionUser } from './types';
import { say } from './texts';

export const SESSION_TOKEN_KEY = 'kestrova_session_token';
export const CURRENT_SESSION_ID_KEY = 'current_session_id';
export const SESSION_WRITE_COOLDOWN_MS = 12_000;

const SCOPE_COLUMNS = [
  'permission_scope', 'allowed_categories', 'allowed_products', 'excluded_categories', 'excluded_products', 'allowed_companies',
] as const;

export interface GuardHandles {
  now: () => number;
  /** The tab's own token (session storage), or null. */
  token: () => string | null;
  cooldownUntil: () => number;
  user: () => SessionUser | null;
  role: () => string | null;
  publish: (user: SessionUser) => void;
  storage: () => Storage | null;
  logout: () => Promise<void>;
  alert: (message: string) => void;
  refresh: () => Promise<unknown>;
}

const list = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

export async function applyProfileChange(row: Record<string, unknown> | null | undefined, h: GuardHandles): Promise<void> {
  if (!row) return;
  if (row.status === 'banned') {
    await h.logout();
    h.alert(say('sessionRevoked'));
    return;
  }
  const mine = h.token();
  const theirs = typeof row.session_id === 'string' ? row.session_id : null;
  if (mine && theirs && mine !== theirs && h.now() >= h.cooldownUntil()) {
    console.info('Session invalidated by new login.', { mine, theirs });
    await h.logout();
    h.alert(say('signedInElsewhere'));
    return;
  }
  const user = h.user();
  if (!user || row.id !== user.id) return;
  let next: SessionUser = user;
  let changed = false;
  if (row.permissions !== undefined && row.permissions !== null) {
    const role = (typeof row.role === 'string' && row.role) || h.role() || user.role;
    const permissions = resolveUserPermissions({ ...user, role, permissions: row.permissions });
    next = { ...next, role, permissions };
    changed = true;
  }
  if (SCOPE_COLUMNS.some((c) => c in row)) {
    const pick = (col: string, current: unknown) => (col in row ? list(row[col]) : list(current));
    const companies = 'allowed_companies' in row ? list(row.allowed_companies) : user.allowedCompanies;
    next = {
      ...next,
      permissionScope: (typeof row.permission_scope === 'string' && row.permission_scope) || user.permissionScope || 'global',
      allowedCategories: pick('allowed_categories', user.allowedCategories),
      allowedProducts: pick('allowed_products', user.allowedProducts),
      excludedCategories: pick('excluded_categories', user.excludedCategories),
      excludedProducts: pick('excluded_products', user.excludedProducts),
      allowedCompanies: companies,
      allowed_companies: companies,
    };
    changed = true;
  }
  if (!changed) return;
  h.publish(next);
  try {
    h.storage()?.setItem(CURRENT_USER_KEY, JSON.stringify(next));
    h.storage()?.setItem(CACHED_PERMISSIONS_KEY, JSON.stringify(next.permissions));
  } catch {
    // the cache is for display at the next offline start only
  }
  // the next access token should carry the new claims
  h.refresh().catch((err) => console.warn('[SessionGuard] refresh after a permission change failed:', err));
}

/** The tab's token: the one it already holds, else a new one kept in session storage. */
export function ensureSessionToken(session: Storage | null): string {
  try {
    const held = session?.getItem(SESSION_TOKEN_KEY);
    if (held) return held;
  } catch {
    // blocked storage: the token lives for this page only
  }
  const token = generateId();
  try {
    session?.setItem(SESSION_TOKEN_KEY, token);
  } catch {
    // as above
  }
  return token;
}

type GuardWindow = Window & { __kestrovaSessionGuard?: RealtimeChannel | null };

/** The realtime watch of one signed-in user's profile row. */
export class SessionGuard {
  private cooldown = 0;
  private profileChannel: RealtimeChannel | null = null;
  private profileChannelUser: string | null = null;

  constructor(
    private client: () => SupabaseClient,
    private handles: Omit<GuardHandles, 'cooldownUntil'>,
  ) {}

  readonly cooldownUntil = () => this.cooldown;

  private get all(): GuardHandles {
    return { ...this.handles, cooldownUntil: this.cooldownUntil };
  }

  /** Writes this tab's token to the profile; a mismatch is ignored for 12 s after it lands. */
  async writeToken(userId: string, token: string): Promise<boolean> {
    const { error } = await this.client().from('profiles').update({ session_id: token }).eq('id', userId);
    if (error) {
      console.warn('[SessionGuard] Could not write the session token:', error.message);
      return false;
    }
    this.cooldown = this.handles.now() + SESSION_WRITE_COOLDOWN_MS;
    return true;
  }

  /** Starts (or restarts) both channels for the user. */
  arm(userId: string): void {
    const w = (typeof window === 'undefined' ? null : window) as GuardWindow | null;
    try {
      const client = this.client();
      if (w?.__kestrovaSessionGuard) void client.removeChannel(w.__kestrovaSessionGuard);
      const guard = client
        .channel(`session_guard_${userId}`)
        .on('postgres_changes', { event: 'UPDATE', schema: 'public', table: 'profiles', filter: `id=eq.${userId}` }, (p) =>
          void applyProfileChange(p.new as Record<string, unknown>, this.all),
        )
        .subscribe((status) => {
          if (status === 'SUBSCRIBED') console.info('Session Guard Active');
        });
      if (w) w.__kestrovaSessionGuard = guard;
      if (this.profileChannelUser !== userId) {
        if (this.profileChannel) void client.removeChannel(this.profileChannel);
        this.profileChannelUser = userId;
        this.profileChannel = client
          .channel(`public:profiles:id=eq.${userId}`)
          .on('postgres_changes', { event: 'UPDATE', schema: 'public', table: 'profiles', filter: `id=eq.${userId}` }, (p) =>
            void applyProfileChange(p.new as Record<string, unknown>, this.all),
          )
          .on('postgres_changes', { event: 'DELETE', schema: 'public', table: 'profiles', filter: `id=eq.${userId}` }, () => {
            console.info('[SessionGuard] Profile deleted');
            void this.handles.logout().then(() => this.handles.alert(say('accountDeletedByAdmin')));
          })
          .subscribe();
      }
    } catch (err) {
      console.warn('[SessionGuard] Realtime watch could not start:', err);
    }
  }

  disarm(): void {
    const w = (typeof window === 'undefined' ? null : window) as GuardWindow | null;
    try {
      const client = this.client();
      if (w?.__kestrovaSessionGuard) void client.removeChannel(w.__kestrovaSessionGuard);
      if (this.profileChannel) void client.removeChannel(this.profileChannel);
    } catch {
      // no client, nothing subscribed
    }
    if (w) w.__kestrovaSessionGuard = null;
    this.profileChannel = null;
    this.profileChannelUser = null;
    this.cooldown = 0;
  }
}

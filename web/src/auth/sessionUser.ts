// Building the signed-in user from back-end data, and keeping it in local storage.
// Role, permissions and store come from the profile or the token's claims (both set by the
// server), never from user_metadata, which its owner can edit.
import type { User } from '@supabase/supabase-js';
import { isOwnerRole, ownerPermissionMap, resolveUserPermissions, type PermissionMap } from './permissions';
import type { SessionUser } from './types';

export const CURRENT_USER_KEY = 'currentUser';
export const CACHED_ROLE_KEY = 'cached_role';
export const CACHED_PERMISSIONS_KEY = 'cached_permissions';
export const ACTIVE_STORE_KEY = 'activeStoreId';

export interface ProfileRecord {
  id: string;
  store_id?: string | null;
  role?: string | null;
  full_name?: string | null;
  phone?: string | null;
  email?: string | null;
  permissions?: unknown;
  status?: string | null;
  is_active?: boolean | null;
  avatar_url?: string | null;
  permission_scope?: string | null;
  allowed_categories?: unknown;
  allowed_products?: unknown;
  excluded_categories?: unknown;
  excluded_products?: unknown;
  allowed_companies?: unknown;
  session_id?: string | null;
  is_onboarding_complete?: boolean | null;
  auth_provider?: string | null;
  app_language?: string | null;
  [key: string]: unknown;
}

export interface JwtClaims {
  role: string | null;
  permissions: PermissionMap | null;
  storeId: string | null;
}

const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
const strings = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

/** The `user_*` claims of an access token; an undecodable token gives none. */
export function readJwtClaims(accessToken: string | null | undefined): JwtClaims {
  const none = { role: null, permissions: null, storeId: null };
  if (!accessToken) return none;
  try {
    const part = accessToken.split('.')[1];
    if (!part) return none;
    const b64 = part.replace(/-/g, '+').replace(/_/g, '/').padEnd(Math.ceil(part.length / 4) * 4, '=');
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const payload = JSON.parse(new TextDecoder().decode(bytes)) as Record<string, unknown>;
    return {
      role: typeof payload.user_role === 'string' ? payload.user_role : null,
      permissions: isPlainObject(payload.user_permissions) ? (payload.user_permissions as PermissionMap) : null,
      storeId: typeof payload.user_store_id === 'string' && payload.user_store_id ? payload.user_store_id : null,
    };
  } catch {
    return none;
  }
}

function parsePermissions(v: unknown): Record<string, unknown> | null {
  if (typeof v === 'string') {
    try {
      v = JSON.parse(v);
    } catch {
      return null;
    }
  }
  return isPlainObject(v) && Object.keys(v).length > 0 ? v : null;
}

/**
 * The permissions stored on the profile. The metadata's are never read: a user can write
 * their own metadata, so only the server-controlled row counts.
 */
export function mergePermissionsFromProfileAndMetadata(profile: ProfileRecord | null | undefined, _user?: unknown): PermissionMap {
  return (parsePermissions(profile?.permissions) ?? {}) as PermissionMap;
}

export interface BuildUserInput {
  user: User | (Partial<User> & { id: string });
  profile?: ProfileRecord | null;
  claims?: JwtClaims;
  /** Used when neither profile nor claims say (a fresh Google owner, a cached user). */
  fallbackRole?: string;
  previous?: SessionUser | null;
}

export function buildSessionUser({ user, profile, claims, fallbackRole = 'staff', previous }: BuildUserInput): SessionUser {
  const role = profile?.role || claims?.role || fallbackRole;
  const own = profile ? mergePermissionsFromProfileAndMetadata(profile) : null;
  const stored = !isOwnerRole(role) && own && Object.keys(own).length ? own : claims?.permissions && Object.keys(claims.permissions).length ? claims.permissions : (own ?? {});
  const storeId = claims?.storeId || profile?.store_id || null;
  const meta = { ...(user.user_metadata ?? {}) } as Record<string, unknown>;
  if (profile?.full_name) meta.full_name = profile.full_name;
  const scope = {
    permissionScope: profile?.permission_scope || previous?.permissionScope || 'global',
    allowedCategories: strings(profile?.allowed_categories ?? previous?.allowedCategories),
    allowedProducts: strings(profile?.allowed_products ?? previous?.allowedProducts),
    excludedCategories: strings(profile?.excluded_categories ?? previous?.excludedCategories),
    excludedProducts: strings(profile?.excluded_products ?? previous?.excludedProducts),
  };
  const companies = profile && 'allowed_companies' in profile ? strings(profile.allowed_companies) : strings(previous?.allowedCompanies);
  const avatar =
    profile?.avatar_url ||
    previous?.avatarUrl ||
    (typeof meta.avatar_url === 'string' ? meta.avatar_url : null) ||
    (typeof meta.picture === 'string' ? meta.picture : null);
  const base = {
    ...(user as Record<string, unknown>),
    id: user.id,
    email: user.email,
    user_metadata: meta,
    role,
    name: (meta.full_name as string | undefined) ?? profile?.full_name ?? undefined,
    storeId,
    store_id: storeId,
    avatarUrl: avatar ?? null,
    ...scope,
    allowedCompanies: companies,
    allowed_companies: companies,
  } as SessionUser;
  base.permissions = resolveUserPermissions({ ...base, permissions: stored });
  return base;
}

function readJson<T>(storage: Storage | null, key: string): T | null {
  try {
    const raw = storage?.getItem(key);
    return raw ? (JSON.parse(raw) as T) : null;
  } catch {
    return null;
  }
}

export function readCachedUser(storage: Storage | null): SessionUser | null {
  const u = readJson<SessionUser>(storage, CURRENT_USER_KEY);
  return u && typeof u === 'object' && typeof u.id === 'string' ? u : null;
}

export function readCachedRole(storage: Storage | null): string | null {
  try {
    return storage?.getItem(CACHED_ROLE_KEY) || null;
  } catch {
    return null;
  }
}

export function readCachedPermissions(storage: Storage | null, role: string | null): PermissionMap {
  const cached = readJson<PermissionMap>(storage, CACHED_PERMISSIONS_KEY);
  if (cached && isPlainObject(cached)) return cached;
  return isOwnerRole(role) ? ownerPermissionMap() : {};
}

/** Writes `currentUser`, `cached_role` and `cached_permissions` (a display cache for offline start). */
export function storeSessionUser(storage: Storage | null, user: SessionUser): void {
  try {
    storage?.setItem(CURRENT_USER_KEY, JSON.stringify(user));
    storage?.setItem(CACHED_ROLE_KEY, String(user.role));
    storage?.setItem(CACHED_PERMISSIONS_KEY, JSON.stringify(user.permissions ?? {}));
  } catch (err) {
    console.warn('[Auth] Could not store the signed-in user:', err);
  }
}

export function forgetSessionUser(storage: Storage | null): void {
  for (const key of [CURRENT_USER_KEY, CACHED_ROLE_KEY, CACHED_PERMISSIONS_KEY]) {
    try {
      storage?.removeItem(key);
    } catch {
      // blocked storage holds nothing to forget
    }
  }
}

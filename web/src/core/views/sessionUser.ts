// The signed-in user object the views receive, built from the sign-in context's user. Pure.
import { getDisplayName } from '../utils';

export type Permissions = Record<string, unknown>;

export interface SessionUser {
  id: string;
  name: string;
  username: string;
  email: string | null;
  role: string;
  permissions: Permissions;
  active: true;
  auth: { local: null; google: { id: null; email: string | null } };
  /** This sign-in's id (the sign-in layer keeps it per tab), so audit entries tell sessions apart. */
  session: { token: string | null };
  storeId: string | null;
  allowedCompanies: unknown[];
  allowed_companies: unknown[];
  permissionScope: string;
  allowedCategories: unknown[];
  allowedProducts: unknown[];
  excludedCategories: unknown[];
  excludedProducts: unknown[];
  [key: string]: unknown;
}

export interface SessionUserSource {
  id: string;
  email?: string | null;
  role?: string | null;
  permissions?: Permissions | null;
  storeId?: string | null;
  store_id?: string | null;
  user_metadata?: Record<string, unknown> | null;
  [key: string]: unknown;
}

export interface BuildOptions {
  role: string | null;
  /** The owner's full map, or the resolver of non-owner maps (role preset overlaid by the user's own). */
  resolvePermissions: (user: { id: string; role: string; permissions: Permissions }) => Permissions;
  ownerPermissions: Permissions;
  cachedPermissions?: Permissions | null;
  contextPermissions?: Permissions | null;
  sessionToken?: string | null;
  fallbackStoreId?: string | null;
}

const list = (...values: unknown[]): unknown[] => {
  for (const v of values) if (Array.isArray(v)) return v;
  return [];
};

export function buildSessionUser(u: SessionUserSource, o: BuildOptions): SessionUser {
  const role = o.role || 'staff';
  const isOwner = role.trim().toLowerCase() === 'owner';
  const merged: Permissions = { ...(o.cachedPermissions ?? {}), ...(u.permissions ?? {}), ...(o.contextPermissions ?? {}) };
  const permissions = isOwner ? { ...o.ownerPermissions } : o.resolvePermissions({ id: u.id, role, permissions: merged });
  // Company assignments come from the profile (via the sign-in context), never from sign-up metadata.
  const allowed = list(u.allowedCompanies, u.allowed_companies);
  const email = u.email ?? null;
  return {
    ...u,
    id: u.id,
    name: (u.user_metadata?.full_name || u.user_metadata?.name ? getDisplayName(u as never) : (u.name as string | undefined)) || getDisplayName(u as never),
    username: email && email.includes('@') ? email.split('@')[0] : 'user',
    email,
    role,
    permissions,
    active: true,
    auth: { local: null, google: { id: null, email } },
    session: { token: o.sessionToken ?? null },
    storeId: (u.storeId || u.store_id || o.fallbackStoreId || null) as string | null,
    allowedCompanies: allowed,
    allowed_companies: allowed,
    permissionScope: String(u.permissionScope ?? u.permission_scope ?? 'global'),
    allowedCategories: list(u.allowedCategories, u.allowed_categories),
    allowedProducts: list(u.allowedProducts, u.allowed_products),
    excludedCategories: list(u.excludedCategories, u.excluded_categories),
    excludedProducts: list(u.excludedProducts, u.excluded_products),
  };
}

// What the frame and the store context read of the sign-in context. The root fills it from
// `useAuth`; tests and benchmarks fill it directly, so the frame runs without a back end.
import { createContext, useContext, type ReactNode } from 'react';

export interface FrameAuthUser {
  id: string;
  email?: string | null;
  name?: string | null;
  role?: string | null;
  storeId?: string | null;
  store_id?: string | null;
  permissions?: Record<string, unknown> | null;
  allowedCompanies?: unknown;
  allowed_companies?: unknown;
  user_metadata?: Record<string, unknown> | null;
  [key: string]: unknown;
}

export interface LocalDataCheck {
  status: string;
  storeId?: string | null;
  previousShopName?: string | null;
  unsyncedTotal?: number | null;
}

export interface AuditDetailsForStore {
  entity?: string | null;
  entityId?: string | null;
  entityLabel?: string | null;
  metadata?: Record<string, unknown> | null;
  [key: string]: unknown;
}

export interface FrameAuth {
  user: FrameAuthUser | null;
  role: string | null;
  permissions: Record<string, unknown>;
  loading: boolean;
  isPasswordRecovery: boolean;
  pendingGoogleSetup: boolean;
  localDataCheck: LocalDataCheck;
  /** The id of this sign-in session (kept in session storage by the sign-in layer). */
  sessionToken?: string | null;
  discardPreviousShopData: () => unknown;
  logout: (options?: { uploadFirst?: boolean }) => Promise<void> | void;
  logAuditAction: (action: string, details: AuditDetailsForStore) => Promise<void> | void;
  /** The full map of a role preset overlaid by the user's own permissions (owners get every key). */
  resolvePermissions?: (user: { id: string; role: string; permissions: Record<string, unknown> }) => Record<string, unknown>;
  /** Every permission key set to true. */
  ownerPermissions?: Record<string, unknown>;
  /** The owner types the password again before a backup export or restore; false when refused. */
  requireOwnerReauth?: (reason: string) => Promise<boolean>;
}

export const SIGNED_OUT: FrameAuth = {
  user: null,
  role: null,
  permissions: {},
  loading: false,
  isPasswordRecovery: false,
  pendingGoogleSetup: false,
  localDataCheck: { status: 'idle' },
  sessionToken: null,
  discardPreviousShopData: () => {},
  logout: () => {},
  logAuditAction: () => {},
};

const FrameAuthContext = createContext<FrameAuth>(SIGNED_OUT);

export function FrameAuthProvider({ value, children }: { value: FrameAuth; children: ReactNode }) {
  return <FrameAuthContext.Provider value={value}>{children}</FrameAuthContext.Provider>;
}

export function useFrameAuth(): FrameAuth {
  return useContext(FrameAuthContext);
}

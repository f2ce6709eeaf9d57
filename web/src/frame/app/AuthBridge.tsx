// Hands the sign-in context to the frame in the shape the frame reads.
import { useMemo, type ReactNode } from 'react';
import { useAuth, resolveUserPermissions } from '../../auth';
import { FrameAuthProvider, type FrameAuth } from '../../auth/frameAuth';

const OWNER_PERMISSIONS = resolveUserPermissions({ role: 'owner', permissions: {} });

export function AuthBridge({ children }: { children: ReactNode }) {
  const auth = useAuth();
  const value = useMemo<FrameAuth>(
    () => ({
      ...auth,
      user: auth.user as FrameAuth['user'],
      localDataCheck: auth.localDataCheck,
      logAuditAction: (action, details) => auth.logAuditAction(action, details as Record<string, unknown>),
      resolvePermissions: (u) => resolveUserPermissions(u),
      ownerPermissions: OWNER_PERMISSIONS,
      sessionToken: (auth as { sessionToken?: string | null }).sessionToken ?? null,
    }),
    [auth],
  );
  return <FrameAuthProvider value={value}>{children}</FrameAuthProvider>;
}

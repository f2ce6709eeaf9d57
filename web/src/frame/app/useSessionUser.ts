// The signed-in person as the views see them: the session user with its permissions (the
// cached ones when the sign-in context has none yet), the role and the access subject.
import { useEffect, useMemo } from 'react';
import { useFrameAuth, type FrameAuthUser } from '../../auth/frameAuth';
import { safeLocalStorage, safeSessionStorage } from '../../core/env/browserEnv';
import { isOwnerRole } from '../../core/views/access';
import { buildSessionUser } from '../../core/views/sessionUser';
import { cachedPermissionsFor, saveLocal } from './localKeys';

export function useSessionUser(initialUser: FrameAuthUser, initialRole: string) {
  const auth = useFrameAuth();
  const authUser = auth.user ?? initialUser;
  const role = auth.role ?? initialRole;
  const isOwner = isOwnerRole(role);

  const currentUser = useMemo(
    () =>
      buildSessionUser(authUser, {
        role,
        resolvePermissions: auth.resolvePermissions ?? ((u) => u.permissions),
        ownerPermissions: auth.ownerPermissions ?? auth.permissions,
        cachedPermissions: cachedPermissionsFor(authUser.id),
        contextPermissions: auth.permissions,
        sessionToken: auth.sessionToken ?? safeSessionStorage()?.getItem('kestrova_session_token') ?? null,
        fallbackStoreId: safeLocalStorage()?.getItem('activeStoreId') ?? null,
      }),
    [authUser, role, auth.resolvePermissions, auth.ownerPermissions, auth.permissions, auth.sessionToken],
  );
  useEffect(() => saveLocal('currentUser', JSON.stringify(currentUser)), [currentUser]);
  const subject = useMemo(() => ({ role, permissions: currentUser.permissions }), [role, currentUser.permissions]);
  return { auth, role, isOwner, currentUser, subject };
}

// What other features use of sign-in: the provider and hook, the permission checks and types.
export { AuthProvider, AuthContext, useAuth } from './AuthContext';
export { PermissionButton } from './PermissionButton';
export {
  PERMISSION_CATALOGUE,
  PERMISSION_KEYS,
  PERMISSION_ALIASES,
  ROLE_PERMISSION_PRESETS,
  isOwnerRole,
  resolveUserPermissions,
  checkUserPermission,
  hasAnyPermission,
  canAccessCategory,
  canAccessProduct,
  filterProductsByPermission,
  type PermissionMap,
  type PermissionScope,
} from './permissions';
export type { AuthContextValue, SessionUser, Role, LocalDataCheck, StaffOptions, StaffListEntry, AuditOptions } from './types';

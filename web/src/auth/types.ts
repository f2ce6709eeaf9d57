// The signed-in user and the auth context's value, as every screen reads them through useAuth.
import type { Session, User } from '@supabase/supabase-js';
import type { PermissionMap, PermissionScope } from './permissions';

export type Role = 'owner' | 'staff' | 'cashier' | (string & {});

/** The signed-in person: the back end's user plus what the shop knows about them. */
export interface SessionUser extends Partial<Omit<User, 'role'>> {
  id: string;
  email?: string;
  user_metadata?: Record<string, unknown>;
  role: Role;
  permissions: PermissionMap;
  storeId: string | null;
  store_id?: string | null;
  name?: string;
  avatarUrl?: string | null;
  permissionScope: PermissionScope | string;
  allowedCategories: string[];
  allowedProducts: string[];
  excludedCategories: string[];
  excludedProducts: string[];
  allowedCompanies: string[];
  allowed_companies: string[];
  /** Staff signed in from this device's own user list, without a back-end session. */
  isLocal?: boolean;
}

export interface GoogleSetupPreview {
  fullName: string;
  email: string;
  avatarUrl: string | null;
  userId: string;
}

export type LocalDataCheckStatus = 'idle' | 'checking' | 'ready' | 'blocked' | 'clearing';
export interface LocalDataCheck {
  status: LocalDataCheckStatus;
  storeId: string | null;
  previousShopName?: string | null;
  unsyncedTotal?: number;
}

export interface StaffOptions {
  permissionScope?: PermissionScope | string;
  allowedCategories?: string[];
  allowedProducts?: string[];
  excludedCategories?: string[];
  excludedProducts?: string[];
  allowedCompanies?: string[];
  monthly_salary?: number;
  working_days?: number;
  deduct_absent?: boolean;
}

export interface StaffListEntry {
  id: string;
  name: string;
  phone: string;
  username: string;
  role: string;
  permissions: PermissionMap;
  active: boolean;
  permissionScope: string;
  allowedCategories: string[];
  allowedProducts: string[];
  excludedCategories: string[];
  excludedProducts: string[];
  allowedCompanies: string[];
  allowed_companies: string[];
  storeId: string | null;
  store_id: string | null;
}

export interface AuditOptions {
  entity?: string;
  entityId?: string;
  entityLabel?: string;
  metadata?: Record<string, unknown>;
  id?: string;
  companyId?: string;
  company_id?: string;
  device?: string;
  human_summary?: string;
  category?: string;
  severity?: string;
  eventAt?: string | number | Date;
  [key: string]: unknown;
}

export interface AuditLogFilters {
  action?: string;
  userId?: string;
  entityId?: string;
  search?: string;
}

export interface AuditLogRow {
  id: string;
  user_id: string | null;
  store_id: string | null;
  action: string;
  entity: string | null;
  entity_id: string | null;
  details: Record<string, unknown> | null;
  created_at: string;
  user_name: string;
  user_role: string;
  entity_label: string | null;
  metadata: Record<string, unknown>;
  [key: string]: unknown;
}

export interface AuthContextValue {
  user: SessionUser | null;
  role: Role | null;
  permissions: PermissionMap;
  loading: boolean;
  isFirstRun: boolean;
  isPasswordRecovery: boolean;
  pendingGoogleSetup: boolean;
  googleSetupPreview: GoogleSetupPreview | null;
  localDataCheck: LocalDataCheck;

  loginOwner(email: string, password: string): Promise<unknown>;
  loginStaff(phoneOrUsername: string, pin: string): Promise<unknown>;
  logout(options?: { uploadFirst?: boolean }): Promise<void>;
  createOwnerAccount(email: string, password: string, fullName: string, phone: string): Promise<unknown>;
  signupOwner(email: string, password: string, fullName: string, phone: string): Promise<unknown>;
  verifyOwnerSignup(email: string, code: string): Promise<unknown>;
  verifySignup(): Promise<boolean>;
  claimOwnerRole(): Promise<void>;
  sendPasswordResetEmail(email: string): Promise<unknown>;
  updateUserPassword(password: string): Promise<unknown>;
  signInWithGoogle(): Promise<void>;
  completeGoogleSetup(): Promise<void>;
  createStaffAccountV2(name: string, phone: string, pin: string, permissions?: PermissionMap, storeId?: string | null, options?: StaffOptions): Promise<string>;
  updateStaffAccount(
    userId: string,
    name: string,
    phone: string,
    pin: string,
    permissions: PermissionMap,
    role?: string,
    storeId?: string | null,
    options?: StaffOptions,
  ): Promise<void>;
  deleteStaffAccount(userId: string): Promise<void>;
  fetchAllStaff(storeId?: string | null): Promise<StaffListEntry[]>;
  logAuditAction(action: string, options?: AuditOptions): Promise<void>;
  fetchAuditLogs(page?: number, limit?: number, filters?: AuditLogFilters): Promise<{ data: AuditLogRow[]; count: number }>;
  refreshProfile(): Promise<void>;
  checkPermission(key: string): boolean;
  discardPreviousShopData(): Promise<void>;
  /** The owner re-authentication before a full backup export or a restore. */
  requireOwnerReauth(reason: string): Promise<boolean>;
}

export type { Session };

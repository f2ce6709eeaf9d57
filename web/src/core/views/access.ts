// Who may see which view and which menu entry. Pure: every test takes the permission map and the
// role, so the guard and the menus can never disagree about a view.
import type { ViewId } from './viewIds';

export type PermissionMap = Readonly<Record<string, unknown>>;

export interface AccessSubject {
  /** The signed-in role ("owner", "staff", "cashier", …). */
  role: string | null | undefined;
  permissions: PermissionMap | null | undefined;
}

export function isOwnerRole(role: unknown): boolean {
  return typeof role === 'string' && role.trim().toLowerCase() === 'owner';
}

/** Exactly true in the map; the view guard and the desktop sidebar test this way. */
export function holdsStrict(subject: AccessSubject, ...keys: string[]): boolean {
  if (isOwnerRole(subject.role)) return true;
  return keys.some((k) => subject.permissions?.[k] === true);
}

/** Truthy in the map; the phone drawer, bottom bar and menu tiles test this way. */
export function holdsLoose(subject: AccessSubject, ...keys: string[]): boolean {
  if (isOwnerRole(subject.role)) return true;
  return keys.some((k) => Boolean(subject.permissions?.[k]));
}

export const INVOICE_CREATE_KEYS = ['invoicesCreate', 'serviceInvoicesCreate'] as const;
/** The settings view admits whoever the menus offer it to: settings, backup or restore. */
export const SETTINGS_KEYS = ['systemSettings', 'systemBackup', 'systemRestore'] as const;

/** Keys of which a non-owner needs one to stay on a view; views not listed are not guarded. */
export const VIEW_PERMISSIONS: Partial<Record<ViewId, readonly string[]>> = {
  billing: INVOICE_CREATE_KEYS,
  quotations: ['quotesView'],
  estimates: ['quotesView'],
  invoices: ['invoicesView'],
  inventory: ['productsView'],
  customers: ['customersView'],
  serviceHistory: ['serviceJobsView'],
  ledger: ['ledgerView'],
  tax: ['gstView'],
  vouchers: ['vouchersView'],
  labelDesigner: ['labelsView'],
  reports: ['reportsView'],
  touchpos: ['posAccess', 'pos_access'],
  expenses: ['expensesView'],
  suppliers: ['suppliersView'],
  payouts: ['payoutsView'],
  settings: SETTINGS_KEYS,
};

/** True when the subject may stay on the view. */
export function canStayOnView(view: ViewId, subject: AccessSubject): boolean {
  if (isOwnerRole(subject.role)) return true;
  const keys = VIEW_PERMISSIONS[view];
  if (!keys) return true;
  return holdsStrict(subject, ...keys);
}

/** Where a non-owner who may not stay on a view is sent. */
export function fallbackView(subject: AccessSubject): ViewId {
  if (holdsStrict(subject, ...INVOICE_CREATE_KEYS)) return 'billing';
  if (holdsStrict(subject, 'productsView')) return 'inventory';
  return 'dashboard';
}

export const ACCESS_DENIED_TOAST = 'Access Denied: You do not have permission to view this section.';

/** The view guard: null when the subject may stay, else the view to go to. */
export function guardView(view: ViewId, subject: AccessSubject): ViewId | null {
  if (canStayOnView(view, subject)) return null;
  console.warn(`Access Denied: User lacks required permission for view '${view}'. Redirecting...`);
  return fallbackView(subject);
}

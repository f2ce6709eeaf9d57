// The views of the one-page application: their ids and the permission a non-owner needs to stay
// on each. Pure.

export const VIEW_IDS = [
  'dashboard',
  'billing',
  'quotations',
  'estimates',
  'invoices',
  'inventory',
  'customers',
  'serviceHistory',
  'ledger',
  'tax',
  'vouchers',
  'labelDesigner',
  'reports',
  'touchpos',
  'expenses',
  'myExpenses',
  'suppliers',
  'payouts',
  'settings',
  'support',
  'menu',
  'audit',
  'purchaseInvoices',
  'deviceSync',
  'lanJoin',
  'loansNotes',
] as const;

export type ViewId = (typeof VIEW_IDS)[number];

const VIEW_ID_SET: ReadonlySet<string> = new Set(VIEW_IDS);

export function isViewId(value: unknown): value is ViewId {
  return typeof value === 'string' && VIEW_ID_SET.has(value);
}

export const DEFAULT_VIEW: ViewId = 'dashboard';

/** The view named by a URL hash: its first segment ("#inventory/invoice" is inventory). */
export function viewFromHash(hash: string | null | undefined): ViewId {
  const first = String(hash ?? '').replace(/^#/, '').split('/')[0];
  return isViewId(first) ? first : DEFAULT_VIEW;
}

export function hashOfView(view: ViewId): string {
  return `#${view}`;
}

// Header titles by view. Pure.
import type { ViewId } from '../../core/views/viewIds';

const DESKTOP: Partial<Record<ViewId, string>> = {
  dashboard: 'dashboard.title',
  billing: 'navigation.newInvoice',
  invoices: 'navigation.invoices',
  inventory: 'topHeader.inventoryManagement',
  customers: 'navigation.customers',
  settings: 'navigation.settings',
  support: 'navigation.support',
  reports: 'navigation.businessReports',
  expenses: 'topHeader.expenseTracker',
  suppliers: 'topHeader.supplierManagement',
};

const PHONE: Partial<Record<ViewId, string>> = {
  dashboard: 'navigation.overview',
  billing: 'navigation.newBill',
  inventory: 'header.stockManager',
  lanJoin: 'navigation.connectToHub',
  support: 'navigation.support',
};

/** A translation key, or (phone, other views) the view id with a capital first letter. */
export function desktopTitleKey(view: ViewId): string {
  return DESKTOP[view] ?? 'topHeader.appName';
}

export function phoneTitle(view: ViewId, t: (key: string) => string): string {
  const key = PHONE[view];
  return key ? t(key) : view.charAt(0).toUpperCase() + view.slice(1);
}

export function dateLine(language: string, now = new Date()): string {
  const locale = language === 'hi' ? 'hi-IN' : language === 'kn' ? 'kn-IN' : 'en-IN';
  return new Intl.DateTimeFormat(locale, { weekday: 'long', day: 'numeric', month: 'long', timeZone: 'Asia/Kolkata' }).format(now);
}

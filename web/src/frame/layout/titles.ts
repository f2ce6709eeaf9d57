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

// every view has its own phone title, so the header never falls back to a raw view id
const PHONE: Record<ViewId, string> = {
  dashboard: 'navigation.overview',
  billing: 'navigation.newBill',
  quotations: 'navigation.quotations',
  estimates: 'navigation.estimates',
  invoices: 'navigation.invoices',
  inventory: 'header.stockManager',
  customers: 'navigation.customers',
  serviceHistory: 'navigation.serviceJobs',
  ledger: 'navigation.ledger',
  tax: 'navigation.tax',
  vouchers: 'navigation.vouchers',
  labelDesigner: 'navigation.labelDesigner',
  reports: 'navigation.reports',
  touchpos: 'navigation.touchPos',
  expenses: 'navigation.expenses',
  myExpenses: 'navigation.myExpenses',
  suppliers: 'navigation.suppliers',
  payouts: 'navigation.supplierPay',
  settings: 'navigation.settings',
  support: 'navigation.support',
  menu: 'navigation.menu',
  audit: 'navigation.auditLog',
  purchaseInvoices: 'navigation.purchaseInvoices',
  deviceSync: 'navigation.deviceSync',
  lanJoin: 'navigation.connectToHub',
  loansNotes: 'navigation.loansNotes',
};

/** A translation key; views without a desktop title show the app's name. */
export function desktopTitleKey(view: ViewId): string {
  return DESKTOP[view] ?? 'topHeader.appName';
}

export function phoneTitleKey(view: ViewId): string {
  return PHONE[view];
}

export function phoneTitle(view: ViewId, t: (key: string) => string): string {
  return t(PHONE[view]);
}

export function dateLine(language: string, now = new Date()): string {
  const locale = language === 'hi' ? 'hi-IN' : language === 'kn' ? 'kn-IN' : 'en-IN';
  return new Intl.DateTimeFormat(locale, { weekday: 'long', day: 'numeric', month: 'long', timeZone: 'Asia/Kolkata' }).format(now);
}

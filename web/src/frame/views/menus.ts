// The entries of every navigation surface, in their order, with the permission test of each.
// Pure: the layouts only draw what `visibleEntries` answers.
import { holdsLoose, holdsStrict, INVOICE_CREATE_KEYS, isOwnerRole, SETTINGS_KEYS, type AccessSubject } from '../../core/views/access';
import type { ViewId } from '../../core/views/viewIds';

export interface MenuEntry {
  view: ViewId;
  labelKey: string;
  icon: string;
  /** Whether the subject sees the entry (owners pass every permission test). */
  shows: (subject: AccessSubject) => boolean;
}

const everyone = () => true;
const ownersOnly = (s: AccessSubject) => isOwnerRole(s.role);
const nonOwnersOnly = (s: AccessSubject) => !isOwnerRole(s.role);
const strict = (...keys: readonly string[]) => (s: AccessSubject) => holdsStrict(s, ...keys);
const loose = (...keys: readonly string[]) => (s: AccessSubject) => holdsLoose(s, ...keys);
const notStaff = (test: (s: AccessSubject) => boolean) => (s: AccessSubject) => s.role !== 'staff' && test(s);

const entry = (view: ViewId, labelKey: string, icon: string, shows: MenuEntry['shows']): MenuEntry => ({ view, labelKey, icon, shows });

/** The sidebar's two actions above the list. */
export const SIDEBAR_ACTIONS: readonly MenuEntry[] = [
  entry('billing', 'navigation.newInvoice', 'add_circle', strict(...INVOICE_CREATE_KEYS)),
  entry('touchpos', 'navigation.posMode', 'point_of_sale', strict('posAccess', 'pos_access')),
];

/** The desktop sidebar; a permission passes only when it is exactly true. */
export const NAV_ITEMS: readonly MenuEntry[] = [
  entry('dashboard', 'navigation.dashboard', 'dashboard', everyone),
  entry('payouts', 'navigation.supplierPay', 'payments', strict('payoutsView')),
  entry('quotations', 'navigation.quotations', 'request_quote', strict('quotesView')),
  entry('estimates', 'navigation.estimates', 'calculate', strict('quotesView')),
  entry('purchaseInvoices', 'navigation.purchaseInvoices', 'shopping_cart', strict('purchaseInvoicesView')),
  entry('invoices', 'navigation.savedInvoices', 'receipt_long', strict('invoicesView')),
  entry('inventory', 'navigation.stockInventory', 'inventory_2', strict('productsView')),
  entry('customers', 'navigation.customers', 'groups', strict('customersView')),
  entry('serviceHistory', 'navigation.serviceJobs', 'build', strict('serviceJobsView')),
  entry('ledger', 'navigation.ledgerBook', 'menu_book', strict('ledgerView')),
  entry('tax', 'navigation.gstReports', 'account_balance', strict('gstView')),
  entry('vouchers', 'navigation.digitalVouchers', 'card_giftcard', strict('vouchersView')),
  entry('labelDesigner', 'navigation.labelDesigner', 'label', strict('labelsView')),
  entry('reports', 'navigation.businessReports', 'bar_chart', notStaff(strict('reportsView'))),
  entry('myExpenses', 'navigation.myExpenses', 'account_balance_wallet', everyone),
  entry('expenses', 'navigation.dailyExpenses', 'receipt', strict('expensesView')),
  entry('loansNotes', 'navigation.loansNotes', 'handshake', ownersOnly),
  entry('lanJoin', 'navigation.connectToHub', 'lan', nonOwnersOnly),
  entry('support', 'navigation.support', 'support_agent', ownersOnly),
  entry('settings', 'navigation.settings', 'settings', strict(...SETTINGS_KEYS)),
];

/** The phone's side drawer; here a permission passes when it is truthy. */
export const DRAWER_ITEMS: readonly MenuEntry[] = [
  entry('dashboard', 'navigation.dashboard', 'dashboard', everyone),
  entry('touchpos', 'navigation.quickPos', 'point_of_sale', loose('posAccess')),
  entry('billing', 'navigation.newInvoice', 'add_circle', loose(...INVOICE_CREATE_KEYS)),
  entry('inventory', 'navigation.stockManager', 'inventory_2', loose('productsView')),
  entry('invoices', 'navigation.savedInvoices', 'receipt_long', loose('invoicesView')),
  entry('quotations', 'navigation.quotations', 'request_quote', loose('quotesView')),
  entry('estimates', 'navigation.estimates', 'calculate', loose('quotesView')),
  entry('customers', 'navigation.customers', 'groups', loose('customersView')),
  entry('payouts', 'navigation.supplierPay', 'payments', loose('payoutsView')),
  entry('loansNotes', 'navigation.loansNotes', 'handshake', ownersOnly),
  entry('reports', 'navigation.reports', 'bar_chart', loose('reportsView')),
  entry('vouchers', 'navigation.vouchers', 'card_giftcard', loose('vouchersView')),
  entry('purchaseInvoices', 'navigation.purchaseInvoices', 'shopping_cart', loose('productsView')),
  entry('lanJoin', 'navigation.connectToHub', 'lan', nonOwnersOnly),
  entry('support', 'navigation.support', 'support_agent', ownersOnly),
  entry('settings', 'navigation.settings', 'settings', loose(...SETTINGS_KEYS)),
];

/** The phone's bottom bar; `quickBill` is the raised middle button. */
export const BOTTOM_ITEMS: readonly (MenuEntry & { raised?: boolean })[] = [
  entry('dashboard', 'navigation.home', 'home', everyone),
  entry('touchpos', 'navigation.pos', 'point_of_sale', loose('posAccess')),
  { ...entry('billing', 'navigation.quickBill', 'add', loose(...INVOICE_CREATE_KEYS)), raised: true },
  entry('inventory', 'navigation.stock', 'inventory_2', loose('productsView')),
  entry('menu', 'navigation.menu', 'apps', everyone),
];

/** The phone's menu screen tiles. */
export const MENU_TILES: readonly MenuEntry[] = [
  entry('touchpos', 'navigation.touchPos', 'point_of_sale', loose('posAccess')),
  entry('payouts', 'navigation.supplierPay', 'payments', loose('payoutsView')),
  entry('quotations', 'navigation.quotations', 'request_quote', loose('quotesView')),
  entry('estimates', 'navigation.estimates', 'calculate', loose('quotesView')),
  entry('invoices', 'navigation.savedInvoices', 'receipt_long', loose('invoicesView')),
  entry('customers', 'navigation.customerHub', 'groups', loose('customersView')),
  entry('serviceHistory', 'navigation.serviceJobs', 'build', loose('serviceJobsView')),
  entry('ledger', 'navigation.ledgerBook', 'menu_book', loose('ledgerView')),
  entry('vouchers', 'navigation.vouchers', 'card_giftcard', loose('vouchersView')),
  entry('tax', 'navigation.gstReports', 'account_balance', loose('gstView')),
  entry('labelDesigner', 'navigation.labelDesigner', 'label', loose('labelsView')),
  entry('reports', 'navigation.businessReports', 'bar_chart', notStaff(loose('reportsView'))),
  entry('myExpenses', 'navigation.myExpenses', 'account_balance_wallet', everyone),
  entry('expenses', 'navigation.dailyExpenses', 'receipt', loose('expensesView')),
  entry('loansNotes', 'navigation.loansNotes', 'handshake', ownersOnly),
  entry('lanJoin', 'navigation.connectToHub', 'lan', nonOwnersOnly),
  entry('settings', 'navigation.settings', 'settings', loose(...SETTINGS_KEYS)),
  entry('purchaseInvoices', 'navigation.purchaseInvoices', 'shopping_cart', loose('productsView')),
];

export function visibleEntries<E extends MenuEntry>(entries: readonly E[], subject: AccessSubject): E[] {
  return entries.filter((e) => e.shows(subject));
}

// The screens of the application, loaded on demand: one code-split chunk per screen, so start-up
// does not grow with the number of screens.
//
// To register a screen, add ONE line for its view id, pointing at a module in its feature folder
// whose default export is a component taking `FrameViewProps`:
//     billing: () => import('../../billing/billingScreen/BillingView'),
// A view without a line shows a plain placeholder; the menus and permission gates already list it.
import type { ComponentType } from 'react';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { ViewId } from '../../core/views/viewIds';

export type ScreenModule = { default: ComponentType<FrameViewProps> };
export type ScreenLoader = () => Promise<ScreenModule>;

export const SCREENS: Partial<Record<ViewId, ScreenLoader>> = {
  billing: () => import('../../billing/billingScreen/BillingView'),
  touchpos: () => import('../../billing/touchpos/TouchPOSView'),
  vouchers: () => import('../../billing/VouchersView'),
  quotations: () => import('../../billing/QuotationsView'),
  estimates: () => import('../../billing/EstimatesView'),
  invoices: () => import('../../billing/InvoicesView'),
  dashboard: () => import('../HomeScreen'),
  inventory: () => import('../../products/productsScreen/ProductsView'),
  customers: () => import('../../customers/CustomersView'),
  ledger: () => import('../../customers/LedgerView'),
  suppliers: () => import('../../purchases/SuppliersView'),
  payouts: () => import('../../purchases/VendorPayoutsView'),
  purchaseInvoices: () => import('../../purchases/PurchaseInvoicesView'),
  settings: () => import('../../settings/SettingsView'),
  reports: () => import('../../reports/screen/ReportsView'),
  tax: () => import('../../reports/compliance/ComplianceDashboard'),
  serviceHistory: () => import('../../reports/service/ServiceHistoryView'),
  deviceSync: () => import('../../hub/DeviceSyncView'),
  lanJoin: () => import('../../hub/LanJoinDialog'),
  expenses: () => import('../../expenses/ExpensesView'),
  myExpenses: () => import('../../expenses/personal/MyExpensesView'),
  support: () => import('../../support/SupportView'),
  loansNotes: () => import('../../expenses/loans/LoansNotesView'),
  labelDesigner: () => import('../../products/labelDesigner/LabelDesignerView'),
};

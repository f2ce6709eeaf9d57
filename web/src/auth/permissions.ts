// The permission catalogue, the role presets and how a user's map is resolved from them.
// Pure: no storage, no network, no React.

export type PermissionMap = Record<string, boolean>;
export type PermissionScope = 'global' | 'category' | 'product';

const CATALOGUE_GROUPS: ReadonlyArray<readonly [string, ReadonlyArray<readonly [string, string]>]> = [
  ['Dashboard', [['dashboardView', 'view dashboard'], ['dashboardViewAnalytics', 'view analytics & reports'], ['dashboardExportReports', 'export reports']]],
  [
    'Invoices',
    [
      ['invoicesCreate', 'create sales invoices'],
      ['serviceInvoicesCreate', 'create service invoices'],
      ['invoicesEdit', 'edit existing invoices'],
      ['invoicesDelete', 'delete invoices'],
      ['invoicesView', 'view invoices'],
      ['invoicesPrint', 'print invoices'],
      ['invoicesExport', 'export invoices'],
      ['invoicesEditPricing', 'edit pricing & discounts'],
      ['invoicesShare', 'share invoices (WhatsApp, SMS, Email)'],
    ],
  ],
  ['Suppliers', [['suppliersView', 'view payouts & list']]],
  ['Ledger', [['ledgerView', 'view book']]],
  ['Tools', [['labelsView', 'label designer']]],
  ['Tax', [['gstView', 'GST reports']]],
  ['Analytics', [['reportsView', 'business reports']]],
  ['Quotations', [['quotesView', 'view list'], ['quotesCreate', 'create new'], ['quotesEdit', 'edit'], ['quotesDelete', 'delete'], ['quotesConvert', 'convert to invoice']]],
  ['Warehouses', [['warehousesView', 'view and manage warehouses']]],
  [
    'POS',
    [
      ['posAccess', 'access POS terminal'],
      ['posCreateSales', 'create sales'],
      ['posQuickSale', 'quick sale mode'],
      ['posAutoPrint', 'auto-print receipts'],
      ['posViewHistory', 'view sales history'],
      ['posProcessReturns', 'process returns & refunds'],
    ],
  ],
  [
    'Customers',
    [
      ['customersView', 'view customer list'],
      ['customersCreate', 'add new customers'],
      ['customersEdit', 'edit customer information'],
      ['customersDelete', 'delete customers'],
      ['customersViewHistory', 'view purchase history'],
    ],
  ],
  [
    'Products',
    [
      ['productsView', 'view product list'],
      ['productsCreate', 'add new products'],
      ['productsEdit', 'edit product information'],
      ['productsDelete', 'delete products'],
      ['productsEditPricing', 'edit pricing'],
      ['productsManageStock', 'manage stock levels'],
      ['productsBulkImport', 'bulk import products'],
      ['productsBulkExport', 'bulk export products'],
      ['productsViewReports', 'view stock reports'],
    ],
  ],
  [
    'Purchase Invoices',
    [
      ['purchaseInvoicesView', 'view purchase invoices'],
      ['purchaseInvoicesCreate', 'create purchase invoices'],
      ['purchaseInvoicesEdit', 'edit purchase invoices'],
      ['purchaseInvoicesDelete', 'delete purchase invoices'],
    ],
  ],
  ['Vendors', [['vendorsView', 'view vendor list'], ['vendorsCreate', 'add new vendors'], ['vendorsEdit', 'edit vendor information'], ['vendorsDelete', 'delete vendors']]],
  [
    'Vendor payouts',
    [
      ['vendorPayoutsView', 'view payouts'],
      ['vendorPayoutsCreate', 'create payouts'],
      ['vendorPayoutsEdit', 'edit payouts'],
      ['vendorPayoutsDelete', 'delete payouts'],
      ['vendorPayoutsExport', 'export payouts'],
    ],
  ],
  [
    'Service jobs',
    [
      ['serviceJobsView', 'view jobs'],
      ['serviceJobsCreate', 'create jobs'],
      ['serviceJobsEdit', 'edit jobs'],
      ['serviceJobsDelete', 'delete jobs'],
      ['serviceJobsUpdateStatus', 'update job status'],
      ['serviceJobsViewHistory', 'view job history'],
      ['serviceJobsExport', 'export jobs'],
    ],
  ],
  [
    'Expenses',
    [
      ['expensesView', 'view expenses'],
      ['expensesCreate', 'create expenses'],
      ['expensesEdit', 'edit expenses'],
      ['expensesDelete', 'delete expenses'],
      ['expensesApprove', 'approve expenses'],
      ['expensesExport', 'export expenses'],
      ['expensesViewReports', 'view expense reports'],
    ],
  ],
  [
    'Templates',
    [
      ['templatesView', 'view templates'],
      ['templatesEdit', 'edit templates'],
      ['templatesCreate', 'create new templates'],
      ['templatesImport', 'import templates (Canva)'],
      ['templatesDelete', 'delete templates'],
    ],
  ],
  [
    'System',
    [
      ['systemBackup', 'create backups'],
      ['systemRestore', 'restore from backup'],
      ['systemExport', 'export data'],
      ['systemImport', 'import data'],
      ['systemSettings', 'view system settings'],
      ['systemSettingsEdit', 'edit system settings'],
      ['systemMaintenance', 'perform maintenance tasks'],
      ['systemViewLogs', 'view system logs'],
      ['systemManageIntegrations', 'manage integrations'],
      ['systemConfigureAPI', 'configure API settings'],
      ['systemManageWebhooks', 'manage webhooks'],
    ],
  ],
  [
    'Settings',
    [
      ['businessInfoView', 'view business info'],
      ['printSettingsView', 'view print templates'],
      ['posConfigView', 'view POS config'],
      ['upiView', 'view UPI settings'],
      ['taxView', 'view Tax settings'],
      ['bankView', 'view Bank settings'],
      ['brandingView', 'view Branding assets'],
      ['termsView', 'view Terms & Conditions'],
      ['qrView', 'view QR codes'],
      ['commissionsView', 'view commissions'],
    ],
  ],
  ['Vouchers', [['vouchersView', 'view digital vouchers'], ['vouchersCreate', 'create vouchers'], ['vouchersDelete', 'delete vouchers']]],
  [
    'Users',
    [
      ['usersView', 'view user list'],
      ['usersCreate', 'create new users'],
      ['usersEdit', 'edit user information'],
      ['usersDelete', 'delete users'],
      ['usersManageRoles', 'manage user roles'],
      ['usersManagePermissions', 'manage user permissions'],
      ['usersViewActivity', 'view user activity logs'],
      ['usersResetPasswords', 'reset user passwords'],
      ['usersActivateDeactivate', 'activate/deactivate users'],
    ],
  ],
  [
    'Audit',
    [
      ['auditLogsView', 'view audit logs'],
      ['auditLogsExport', 'export audit logs'],
      ['auditLogsDelete', 'delete audit logs'],
      ['auditLogsFilter', 'filter and search audit logs'],
      ['auditLogsViewDetails', 'view detailed audit log entries'],
    ],
  ],
  [
    'Security',
    [
      ['securityViewEvents', 'view security events'],
      ['securityManageSessions', 'manage user sessions'],
      ['securityViewAttempts', 'view login attempts'],
      ['securityConfigureSettings', 'configure security settings'],
    ],
  ],
  ['Data', [['dataViewSensitive', 'view sensitive data fields'], ['dataModifyPricing', 'modify pricing information'], ['dataBulkOperations', 'perform bulk operations']]],
  ['Reports', [['reportsAdvanced', 'access advanced reporting features'], ['reportsCustom', 'create custom reports']]],
  [
    'Financial',
    [
      ['financialViewReports', 'view financial reports'],
      ['financialViewProfitLoss', 'view profit & loss statements'],
      ['financialViewBalanceSheet', 'view balance sheet'],
      ['financialViewCashFlow', 'view cash flow reports'],
      ['financialExportFinancials', 'export financial data'],
      ['financialModifyTransactions', 'modify financial transactions'],
    ],
  ],
  [
    'Inventory',
    [
      ['inventoryViewLowStock', 'view low stock alerts'],
      ['inventoryAdjustStock', 'adjust stock levels'],
      ['inventoryViewMovements', 'view stock movements'],
      ['inventoryBulkUpdate', 'bulk update inventory'],
      ['inventoryViewCosts', 'view product costs'],
    ],
  ],
  [
    'Sales',
    [
      ['salesViewAnalytics', 'view sales analytics'],
      ['salesViewForecasts', 'view sales forecasts'],
      ['salesManageDiscounts', 'manage discounts & promotions'],
      ['salesViewCustomerInsights', 'view customer insights'],
      ['salesExportSalesData', 'export sales data'],
    ],
  ],
  [
    'Compliance',
    [
      ['complianceViewGSTReports', 'view GST reports'],
      ['complianceExportGST', 'export GST data'],
      ['complianceViewTaxReports', 'view tax reports'],
      ['complianceManageTaxSettings', 'manage tax settings'],
    ],
  ],
];

/** Key → "Group: what it allows", in catalogue order. */
export const PERMISSION_CATALOGUE: Readonly<Record<string, string>> = Object.freeze(
  Object.fromEntries(CATALOGUE_GROUPS.flatMap(([group, keys]) => keys.map(([key, what]) => [key, `${group}: ${what}`]))),
);
export const PERMISSION_KEYS: readonly string[] = Object.freeze(Object.keys(PERMISSION_CATALOGUE));

/** Older name → current name, in the order they are applied. */
export const PERMISSION_ALIASES: ReadonlyArray<readonly [string, string]> = [
  ['invoices_create', 'invoicesCreate'],
  ['invoices_edit', 'invoicesEdit'],
  ['invoices_delete', 'invoicesDelete'],
  ['invoices_view', 'invoicesView'],
  ['invoices_print', 'invoicesPrint'],
  ['invoices_export', 'invoicesExport'],
  ['invoices_edit_pricing', 'invoicesEditPricing'],
  ['invoices_share', 'invoicesShare'],
  ['products_create', 'productsCreate'],
  ['products_edit', 'productsEdit'],
  ['products_delete', 'productsDelete'],
  ['products_view', 'productsView'],
  ['products_stock_add', 'productsManageStock'],
  ['products_bulk', 'productsBulkImport'],
  ['products_edit_pricing', 'productsEditPricing'],
  ['customers_view', 'customersView'],
  ['customers_create', 'customersCreate'],
  ['customers_edit', 'customersEdit'],
  ['customers_delete', 'customersDelete'],
  ['customers_view_history', 'customersViewHistory'],
  ['vendors_view', 'vendorsView'],
  ['vendors_create', 'vendorsCreate'],
  ['vendors_edit', 'vendorsEdit'],
  ['vendors_delete', 'vendorsDelete'],
  ['view_supplier_prices', 'vendorsView'],
  ['suppliersView', 'vendorsView'],
  ['payoutsView', 'vendorPayoutsView'],
  ['pos_access', 'posAccess'],
  ['pos_create_sales', 'posCreateSales'],
  ['pos_process_returns', 'posProcessReturns'],
  ['pos_view_history', 'posViewHistory'],
  ['quotes_view', 'quotesView'],
  ['quotes_create', 'quotesCreate'],
  ['quotes_edit', 'quotesEdit'],
  ['quotes_delete', 'quotesDelete'],
  ['quotes_convert', 'quotesConvert'],
  ['service_jobs_view', 'serviceJobsView'],
  ['service_jobs_create', 'serviceJobsCreate'],
  ['service_jobs_edit', 'serviceJobsEdit'],
  ['service_jobs_delete', 'serviceJobsDelete'],
  ['serviceView', 'serviceJobsView'],
  ['service_invoices_create', 'serviceInvoicesCreate'],
  ['view_dashboard_stats', 'dashboardView'],
  ['dashboard_view', 'dashboardView'],
  ['commissions_view', 'commissionsView'],
  ['expenses_view', 'expensesView'],
  ['expenses_create', 'expensesCreate'],
  ['reports_view', 'reportsView'],
  ['ledger_view', 'ledgerView'],
  ['gst_view', 'gstView'],
  ['system_settings', 'systemSettings'],
  ['system_backup', 'systemBackup'],
  ['system_restore', 'systemRestore'],
  ['users_view', 'usersView'],
  ['users_create', 'usersCreate'],
  ['users_edit', 'usersEdit'],
  ['users_delete', 'usersDelete'],
  ['templates_view', 'templatesView'],
  ['labels_view', 'labelsView'],
  ['vouchers_view', 'vouchersView'],
  ['vouchers_create', 'vouchersCreate'],
  ['vouchers_delete', 'vouchersDelete'],
  ['purchase_invoices_view', 'purchaseInvoicesView'],
  ['purchase_invoices_create', 'purchaseInvoicesCreate'],
  ['purchase_invoices_edit', 'purchaseInvoicesEdit'],
  ['purchase_invoices_delete', 'purchaseInvoicesDelete'],
];

const STAFF_FALSE = [
  'quotesView', 'quotesCreate', 'quotesEdit', 'quotesDelete', 'quotesConvert', 'ledgerView', 'labelsView', 'gstView', 'reportsView',
  'warehousesView', 'dashboardView', 'dashboardViewAnalytics', 'dashboardExportReports', 'invoicesView', 'invoicesCreate',
  'serviceInvoicesCreate', 'invoicesEdit', 'invoicesDelete', 'invoicesPrint', 'invoicesExport', 'invoicesEditPricing',
  'posAccess', 'posCreateSales', 'posQuickSale', 'posAutoPrint', 'posViewHistory', 'posProcessReturns',
  'customersView', 'customersCreate', 'customersEdit', 'customersDelete', 'customersViewHistory',
  'productsView', 'productsCreate', 'productsEdit', 'productsDelete', 'productsEditPricing', 'productsManageStock',
  'productsBulkImport', 'productsViewReports', 'vendorsCreate', 'vendorsEdit', 'vendorsDelete',
  'vendorPayoutsView', 'vendorPayoutsCreate', 'vendorPayoutsEdit', 'vendorPayoutsDelete', 'vendorPayoutsExport', 'payoutsView',
  'purchaseInvoicesView', 'purchaseInvoicesCreate', 'purchaseInvoicesEdit', 'purchaseInvoicesDelete', 'serviceView',
  'serviceJobsView', 'serviceJobsCreate', 'serviceJobsEdit', 'serviceJobsDelete', 'serviceJobsUpdateStatus', 'serviceJobsViewHistory', 'serviceJobsExport',
  'expensesView', 'expensesCreate', 'expensesEdit', 'expensesDelete', 'expensesApprove', 'expensesExport', 'expensesViewReports',
  'auditLogsView', 'auditLogsExport', 'templatesView', 'templatesEdit', 'templatesCreate', 'templatesImport', 'templatesDelete',
  'settingsView', 'businessInfoView', 'printSettingsView', 'posConfigView', 'upiView', 'taxView', 'bankView', 'brandingView',
  'termsView', 'qrView', 'vouchersCreate', 'vouchersDelete', 'systemSettings', 'usersView',
] as const;
const STAFF_TRUE = ['invoicesShare', 'vendorsView', 'suppliersView', 'commissionsView'] as const;
const CASHIER_TRUE = [
  'invoicesCreate', 'serviceInvoicesCreate', 'invoicesView', 'invoicesPrint', 'posAccess', 'posCreateSales', 'posQuickSale',
  'customersView', 'customersCreate', 'commissionsView',
] as const;

const fill = (keys: readonly string[], value: boolean): PermissionMap => Object.fromEntries(keys.map((k) => [k, value]));
const staffPreset: PermissionMap = { ...fill(STAFF_FALSE, false), ...fill(STAFF_TRUE, true) };

export const ROLE_PERMISSION_PRESETS: Readonly<Record<string, Readonly<PermissionMap>>> = Object.freeze({
  owner: Object.freeze(fill(PERMISSION_KEYS, true)),
  staff: Object.freeze(staffPreset),
  cashier: Object.freeze({ ...staffPreset, ...fill(CASHIER_TRUE, true) }),
});

/** What resolution reads of a user; every field is optional so cached and local rows fit. */
export interface PermissionSubject {
  role?: string | null;
  permissions?: unknown;
  customPermissions?: unknown;
  permissionScope?: string | null;
  allowedCategories?: unknown;
  allowedProducts?: unknown;
  excludedCategories?: unknown;
  excludedProducts?: unknown;
}

export function isOwnerRole(role: unknown): boolean {
  return typeof role === 'string' && role.trim().toLowerCase() === 'owner';
}

const isPlainObject = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The full map an owner holds: every catalogue key and every alias name. */
export function ownerPermissionMap(): PermissionMap {
  const map = fill(PERMISSION_KEYS, true);
  for (const [older, current] of PERMISSION_ALIASES) {
    map[older] = true;
    map[current] = true;
  }
  return map;
}

export function resolveUserPermissions(user: PermissionSubject | null | undefined): PermissionMap {
  if (!user) return {};
  if (isOwnerRole(user.role)) return ownerPermissionMap();
  const role = typeof user.role === 'string' ? user.role.trim().toLowerCase() : '';
  const map: Record<string, unknown> = { ...(ROLE_PERMISSION_PRESETS[role] ?? ROLE_PERMISSION_PRESETS.staff) };
  const own = isPlainObject(user.permissions) && Object.keys(user.permissions).length > 0 ? user.permissions : null;
  const custom = isPlainObject(user.customPermissions) ? user.customPermissions : null;
  if (own) Object.assign(map, own);
  else if (custom) Object.assign(map, custom);
  const source = isPlainObject(user.permissions) ? user.permissions : custom;
  for (const [older, current] of PERMISSION_ALIASES) {
    let value: unknown;
    if (source && typeof source[current] === 'boolean') value = source[current];
    else if (source && typeof source[older] === 'boolean') value = source[older];
    else value = current in map ? map[current] : map[older];
    if (value !== undefined) {
      map[older] = value;
      map[current] = value;
    }
  }
  return map as PermissionMap;
}

export function checkUserPermission(user: PermissionSubject | null | undefined, key: string): boolean {
  if (!user) return false;
  if (isOwnerRole(user.role)) return true;
  return resolveUserPermissions(user)[key] === true;
}

export function hasAnyPermission(user: PermissionSubject | null | undefined, keys: readonly string[]): boolean {
  if (!user) return false;
  const map = resolveUserPermissions(user);
  return keys.some((k) => map[k] === true);
}

const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

export function canAccessCategory(user: PermissionSubject | null | undefined, category: string): boolean {
  if (!user) return false;
  if (user.role === 'owner') return true;
  if (list(user.excludedCategories).includes(category)) return false;
  const scope = user.permissionScope ?? 'global';
  if (scope === 'category') return list(user.allowedCategories).includes(category);
  // a product-scoped user may open any category; the products themselves are filtered
  return true;
}

export interface ScopedProduct {
  id?: string | null;
  category?: string | null;
}

export function canAccessProduct(user: PermissionSubject | null | undefined, product: ScopedProduct): boolean {
  if (!user) return false;
  if (user.role === 'owner') return true;
  if (list(user.excludedProducts).includes(product.id) || list(user.excludedCategories).includes(product.category)) return false;
  const scope = user.permissionScope ?? 'global';
  if (scope === 'global') return true;
  if (scope === 'product') return list(user.allowedProducts).includes(product.id);
  if (scope === 'category') return list(user.allowedCategories).includes(product.category);
  return false;
}

export function filterProductsByPermission<T extends ScopedProduct>(user: PermissionSubject | null | undefined, products: T[]): T[];
export function filterProductsByPermission(user: PermissionSubject | null | undefined, products: unknown): unknown;
export function filterProductsByPermission(user: PermissionSubject | null | undefined, products: unknown): unknown {
  if (!user || user.role === 'owner') return products;
  if (!Array.isArray(products)) return [];
  return products.filter((p) => canAccessProduct(user, p as ScopedProduct));
}

import { describe, expect, it } from 'vitest';
import {
  PERMISSION_ALIASES,
  PERMISSION_CATALOGUE,
  PERMISSION_KEYS,
  ROLE_PERMISSION_PRESETS,
  canAccessCategory,
  canAccessProduct,
  checkUserPermission,
  filterProductsByPermission,
  hasAnyPermission,
  isOwnerRole,
  resolveUserPermissions,
} from './permissions';

describe('catalogue and presets', () => {
  it('has 142 keys, 66 aliases and the preset sizes', () => {
    expect(PERMISSION_KEYS).toHaveLength(142);
    expect(new Set(PERMISSION_KEYS).size).toBe(142);
    expect(PERMISSION_ALIASES).toHaveLength(66);
    expect(PERMISSION_CATALOGUE.invoicesShare).toBe('Invoices: share invoices (WhatsApp, SMS, Email)');
    expect(PERMISSION_CATALOGUE.complianceManageTaxSettings).toBe('Compliance: manage tax settings');
    const staff = ROLE_PERMISSION_PRESETS.staff;
    expect(Object.keys(staff)).toHaveLength(93);
    expect(Object.entries(staff).filter(([, v]) => v).map(([k]) => k).sort()).toEqual(['commissionsView', 'invoicesShare', 'suppliersView', 'vendorsView']);
    // 90 staff keys are catalogue keys; payoutsView, serviceView and settingsView are not
    expect(Object.keys(staff).filter((k) => !(k in PERMISSION_CATALOGUE)).sort()).toEqual(['payoutsView', 'serviceView', 'settingsView']);
    expect(PERMISSION_KEYS.filter((k) => !(k in staff))).toHaveLength(52);
    expect(Object.values(ROLE_PERMISSION_PRESETS.owner).every(Boolean)).toBe(true);
    expect(ROLE_PERMISSION_PRESETS.cashier.posAccess).toBe(true);
    expect(ROLE_PERMISSION_PRESETS.cashier.invoicesDelete).toBe(false);
  });
});

describe('resolveUserPermissions', () => {
  const cases: Array<[string, Parameters<typeof resolveUserPermissions>[0], Record<string, boolean | undefined>]> = [
    ['trimmed, lower-cased role picks its preset', { role: 'Cashier ', permissions: {} }, { posAccess: true, pos_access: true, invoicesDelete: false }],
    ['older name alone sets both', { role: 'staff', permissions: { invoices_create: true } }, { invoicesCreate: true, invoices_create: true }],
    ['current name wins over the older one', { role: 'staff', permissions: { invoicesCreate: false, invoices_create: true } }, { invoicesCreate: false, invoices_create: false }],
    ['unknown role uses staff', { role: 'manager' }, { vendorsView: true, invoicesView: false, dashboardView: false }],
    ['suppliersView follows vendorsView', { role: 'staff', permissions: { vendorsView: false } }, { vendorsView: false, suppliersView: false }],
    ['customPermissions used when permissions is empty', { role: 'staff', permissions: {}, customPermissions: { productsView: true } }, { productsView: true, products_view: true }],
    ['an owner ignores stored refusals', { role: 'owner', permissions: { invoicesDelete: false } }, { invoicesDelete: true, invoices_delete: true }],
    ['absent catalogue keys stay absent', { role: 'staff' }, { inventoryViewCosts: undefined }],
  ];
  it.each(cases)('%s', (_name, user, expected) => {
    const map = resolveUserPermissions(user);
    for (const [k, v] of Object.entries(expected)) expect(map[k], k).toBe(v);
  });

  it('never changes a preset', () => {
    resolveUserPermissions({ role: 'staff', permissions: { invoicesView: true } });
    expect(ROLE_PERMISSION_PRESETS.staff.invoicesView).toBe(false);
    expect(resolveUserPermissions(null)).toEqual({});
  });
});

describe('checks and scopes', () => {
  it('owner passes every check, in any letter case', () => {
    expect(isOwnerRole(' OWNER ')).toBe(true);
    expect(checkUserPermission({ role: 'Owner' }, 'notInTheCatalogue')).toBe(true);
    expect(checkUserPermission({ role: 'staff' }, 'invoicesShare')).toBe(true);
    expect(checkUserPermission({ role: 'staff' }, 'invoicesDelete')).toBe(false);
    expect(checkUserPermission(null, 'invoicesShare')).toBe(false);
    expect(hasAnyPermission({ role: 'staff' }, ['invoicesDelete', 'commissionsView'])).toBe(true);
    expect(hasAnyPermission({ role: 'staff' }, ['invoicesDelete'])).toBe(false);
  });

  const products = [
    { id: 'p1', category: 'Tea' },
    { id: 'p2', category: 'Tea' },
    { id: 'p3', category: 'Rice' },
  ];
  it.each([
    ['global with an exclusion', { role: 'staff', permissionScope: 'global', excludedProducts: ['p2'] }, ['p1', 'p3'], { Tea: true, Rice: true }],
    ['category scope', { role: 'staff', permissionScope: 'category', allowedCategories: ['Rice'] }, ['p3'], { Tea: false, Rice: true }],
    ['product scope opens categories, filters products', { role: 'staff', permissionScope: 'product', allowedProducts: ['p1'] }, ['p1'], { Tea: true, Rice: true }],
    ['excluded category', { role: 'staff', excludedCategories: ['Tea'] }, ['p3'], { Tea: false, Rice: true }],
    ['"Owner" with capital O is still scoped', { role: 'Owner', permissionScope: 'category', allowedCategories: ['Tea'] }, ['p1', 'p2'], { Tea: true, Rice: false }],
    ['exact owner sees all', { role: 'owner', permissionScope: 'category', allowedCategories: [] }, ['p1', 'p2', 'p3'], { Tea: true, Rice: true }],
  ])('%s', (_n, user, ids, categories) => {
    expect(filterProductsByPermission(user, products).map((p) => p.id)).toEqual(ids);
    for (const [c, v] of Object.entries(categories)) expect(canAccessCategory(user, c), c).toBe(v);
  });

  it('refuses without a user and answers [] for a non-list', () => {
    expect(canAccessProduct(null, products[0])).toBe(false);
    expect(canAccessProduct({ role: 'staff', permissionScope: 'odd' }, products[0])).toBe(false);
    expect(filterProductsByPermission({ role: 'staff' }, 'x' as unknown)).toEqual([]);
  });
});

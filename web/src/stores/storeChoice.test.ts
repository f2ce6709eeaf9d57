import { describe, expect, it } from 'vitest';
import { chooseActiveStore, companySwitchTarget, settleActiveCompany } from './activeStore';
import { getDefaultCompanyUuid } from './companies';
import { canAccessCompany, getAccessibleCompanies, getStaffCompanyRestriction, NO_ASSIGNMENT } from './companyAccess';
import { getInventoryBillingFeatures, getSerialFacts, setInventoryBillingFeatures } from './inventoryFeatures';

const MAIN = getDefaultCompanyUuid('s1');
const settings = {
  storeId: 's1',
  companies: [
    { id: MAIN, name: 'Ravi Stores', isDefault: true },
    { id: 'c2', name: 'Ravi Traders' },
    { id: 'c3', name: 'Ravi Services' },
  ],
};
const ids = (list: { id?: unknown }[]) => list.map((c) => c.id);
const staff = (allowedCompanies: unknown) => ({ role: 'staff', allowedCompanies });

describe('staff company access', () => {
  it.each([
    // assignment, companies the person may use
    ['c2,default', [MAIN, 'c2']],
    [' c2 , c3 ', ['c2', 'c3']],
    ['["c3","all"]', [MAIN, 'c2', 'c3']],
    ['["c3"]', ['c3']],
    ['*', [MAIN, 'c2', 'c3']],
    [['both'], [MAIN, 'c2', 'c3']],
    [[MAIN], [MAIN]],
    [undefined, [MAIN]],
    [[], [MAIN]],
    [['', null], [MAIN]],
    ['[broken', []],
  ])('%o', (assignment, expected) => {
    const user = staff(assignment);
    expect(ids(getAccessibleCompanies(user, settings))).toEqual(expected);
    for (const c of settings.companies) expect(canAccessCompany(user, c.id, settings)).toBe(expected.includes(c.id));
  });

  it('owners and admins may use every company; the sign-up metadata is not an assignment', () => {
    expect(getStaffCompanyRestriction({ role: 'Owner' })).toBeNull();
    expect(getStaffCompanyRestriction({ role: 'ADMIN' })).toBeNull();
    const forged = { role: 'staff', user_metadata: { allowed_companies: 'all' } };
    expect(getStaffCompanyRestriction(forged)).toBe(NO_ASSIGNMENT);
    expect(canAccessCompany(forged, 'c2', settings)).toBe(false);
  });
});

describe('store and company choice', () => {
  const stores = [
    { id: 'a', name: 'Second Shop' },
    { id: 'b', name: 'Main Branch' },
  ];

  it('opens the remembered store, else the Main Branch, else the first', () => {
    expect(chooseActiveStore(stores, 'a')?.id).toBe('a');
    expect(chooseActiveStore(stores, null)?.id).toBe('b');
    expect(chooseActiveStore(stores, 'gone')?.id).toBe('b');
    expect(chooseActiveStore([stores[0]], null)?.id).toBe('a');
    expect(chooseActiveStore([], 'a')).toBeNull();
  });

  it('refuses a switch to a company the person is not assigned to', () => {
    const accessible = getAccessibleCompanies(staff('c2'), settings);
    expect(companySwitchTarget('c3', accessible, settings)).toBeNull();
    expect(companySwitchTarget('c2', accessible, settings)).toBe('c2');
    expect(companySwitchTarget(null, accessible, settings)).toBe('c2');
    // both spellings of the main company are the same company
    expect(companySwitchTarget('default', getAccessibleCompanies(staff(undefined), settings), settings)).toBe('default');
    expect(companySwitchTarget('c2', [], settings)).toBeNull();
  });

  it('replaces a remembered company that was deleted or is no longer assigned', () => {
    expect(settleActiveCompany('deleted-id', { role: 'owner' }, settings)).toBe(MAIN);
    expect(settleActiveCompany('c3', staff('c2'), settings)).toBe('c2');
    expect(settleActiveCompany('c2', staff('c2'), settings)).toBe('c2');
    expect(settleActiveCompany('default', staff(undefined), settings)).toBe('default');
  });
});

describe('inventory billing features', () => {
  it('cuts long serial labels to 24 characters and falls back on blank ones', () => {
    const next = setInventoryBillingFeatures({}, 'default', { serialTrackingEnabled: true, serialFieldLabels: { imei1: '  Handset   IMEI number (first slot)  ', model: '   ' } });
    const f = getInventoryBillingFeatures(next, 'default');
    expect(f.serialFieldLabels.imei1).toBe('Handset IMEI number (fir');
    expect(f.serialFieldLabels.model).toBe('Model');
    expect(f.serialTrackingEnabled).toBe(true);
    expect(getSerialFacts({ imei: ' 3567 ', colour: 'Blue' }, f.serialFieldLabels, true)).toEqual([
      { key: 'imei1', label: 'Handset IMEI number (fir', value: '3567' },
      { key: 'colour', label: 'Colour', value: 'Blue' },
    ]);
    expect(getSerialFacts({ imei: '1' }, null, false)).toEqual([]);
  });

  it("keeps a second company's features in that company", () => {
    const next = setInventoryBillingFeatures(settings, 'c2', { bulkUnitsEnabled: true });
    expect(getInventoryBillingFeatures(next, 'c2').bulkUnitsEnabled).toBe(true);
    expect(getInventoryBillingFeatures(next, MAIN).bulkUnitsEnabled).toBe(false);
    expect(next.inventoryBillingFeatures).toBeUndefined();
  });
});

import { describe, expect, it, vi } from 'vitest';
import {
  getCompanies,
  getCompanyEffectiveSettings,
  getCompanyTaxSettings,
  getDefaultCompanyId,
  getDefaultCompanyUuid,
  getLoyaltyRowId,
  isCompanyGstEnabled,
  isDefaultCompanyId,
  isMultiCompanyStore,
  matchesCompanyScope,
  newCompanyId,
  resolveCompany,
} from './companies';
import { uuidV5 } from './nameUuid';

// Reference values from an independent implementation (Python's uuid.uuid5 with NAMESPACE_DNS).
describe('name-based ids', () => {
  it.each([
    ['python.org', '886313e1-3b8a-5372-9b90-0c9aee199e5d'],
    ['store-1:kestrova-default-company', 'cf7f61a6-e67d-5d75-ad66-4cb692b112fb'],
    ['दुकान:kestrova-default-company', 'a2262a59-9070-52bf-9843-c1cfa8d024d6'],
    ['x'.repeat(100), '897f5b43-a3c8-582d-9c8d-9cfe358a534d'],
  ])('uuidV5(%s)', (name, want) => {
    expect(uuidV5(name)).toBe(want);
  });

  it('derives the main company and loyalty row ids the same way on every device', () => {
    expect(getDefaultCompanyUuid('  store-1 ')).toBe('cf7f61a6-e67d-5d75-ad66-4cb692b112fb');
    expect(getLoyaltyRowId('store-1', 'default', 'cust-9')).toBe('c9df8f72-d3bd-5ee3-94ea-a70829f168cb');
  });
});

const MAIN = getDefaultCompanyUuid('s1');
const multi = {
  storeId: 's1',
  name: 'Ravi Stores',
  isGSTEnabled: true,
  gstin: '29ABCDE1234F1Z5',
  upiId: 'ravi@upi',
  upiName: 'Ravi',
  companies: [
    { id: MAIN, name: 'Ravi Stores', isDefault: true },
    { id: 'c2', name: 'Ravi Traders', invoicePrefix: 'C2-', settings: { tagline: 'Wholesale' } },
  ],
};

describe('company scope', () => {
  it.each([
    // record, active, settings, matches
    [undefined, undefined, null, true],
    [null, 'default', null, true],
    ['  ', 'default', null, true],
    ['all', 'c2', multi, true],
    ['c2', 'both', multi, true],
    ['c2', 'default', multi, false],
    ['default', 'c2', multi, false],
    [MAIN, 'default', multi, true],
    ['default', MAIN, multi, true],
    [MAIN, 'default', { storeId: 's1' }, true], // derived id without any companies list
    ['c2', ' c2 ', multi, true],
    ['c3', 'c2', multi, false],
  ])('record %o in active %o', (record, active, settings, want) => {
    expect(matchesCompanyScope(record, active, settings as never)).toBe(want);
  });

  it('finds the main company id in the saved id, the first entry, the derived id, then "default"', () => {
    expect(getDefaultCompanyId({ defaultCompanyId: ' saved ' })).toBe('saved');
    expect(getDefaultCompanyId({ defaultCompanyId: 'default', companies: [{ id: 'first', isDefault: true }] })).toBe('first');
    expect(getDefaultCompanyId({ defaultCompanyId: 'default', companies: [{ id: 'first' }] }, 's1')).toBe(MAIN);
    expect(getDefaultCompanyId({ id: 's1' })).toBe(MAIN);
    expect(getDefaultCompanyId(null)).toBe('default');
    expect(isDefaultCompanyId('first', { companies: [{ id: 'first', isDefault: true }], defaultCompanyId: 'x' })).toBe(true);
  });

  it('resolves an unknown or missing id to the main company, and a store without companies to an implicit one', () => {
    expect(resolveCompany(multi, 'nope').id).toBe(MAIN);
    expect(resolveCompany(multi, 'c2').name).toBe('Ravi Traders');
    expect(resolveCompany({ id: 's1' }, 'x')).toEqual({ id: MAIN, name: 'Main Company', isDefault: true });
    expect(resolveCompany({ name: 'Shop' }, null)).toEqual({ id: 'default', name: 'Shop', isDefault: true });
    expect(isMultiCompanyStore({})).toBe(false);
    expect(isMultiCompanyStore({ companies: [] })).toBe(false);
  });

  it('completes the main entry from the store and leaves other entries alone', () => {
    const [main, other] = getCompanies(multi);
    expect(main).toMatchObject({ isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', upiId: 'ravi@upi', upiName: 'Ravi' });
    expect(other).toBe(multi.companies[1]);
  });

  it('builds a second company’s seller block without the store’s UPI id or GST', () => {
    const eff = getCompanyEffectiveSettings(multi, 'c2');
    expect(eff).toMatchObject({
      name: 'Ravi Traders', storeName: 'Ravi Traders', upiId: '', upiName: 'Ravi Traders', invoicePrefix: 'C2-',
      tagline: 'Wholesale', isGSTEnabled: false, gstin: '', gstSlabMode: 'bill', defaultTdsRate: 0,
    });
    expect(eff.exchangePolicy).toEqual({ salesAllowed: true, salesValidity: 7, serviceAllowed: false, serviceValidity: 0, categories: {} });
    expect(eff).not.toHaveProperty('companies');

    const main = getCompanyEffectiveSettings(multi, 'default');
    expect(main).toMatchObject({ name: 'Ravi Stores', upiId: 'ravi@upi', isGSTEnabled: true, gstin: '29ABCDE1234F1Z5' });
    expect(getCompanyTaxSettings(multi, 'c2')).toMatchObject({ isGSTEnabled: false, gstin: '', gstSlabs: [] });
    expect(isCompanyGstEnabled(multi, 'c2')).toBe(false);
    expect(isCompanyGstEnabled(multi, MAIN)).toBe(true);
  });

  it('leaves a single-company store’s block as given, with a default exchange policy', () => {
    const eff = getCompanyEffectiveSettings({ name: 'Solo' }, 'default', { name: 'Solo', exchangePolicy: 'bad' });
    expect(eff.name).toBe('Solo');
    expect(eff.exchangePolicy.salesValidity).toBe(7);
    expect(eff.templateSettings).toEqual({});
  });

  it('makes random version-4 company ids, even where the platform has no crypto', () => {
    const v4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
    expect(newCompanyId()).toMatch(v4);
    vi.stubGlobal('crypto', undefined);
    try {
      expect(newCompanyId()).toMatch(v4);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

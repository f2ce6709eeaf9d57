import { describe, expect, it } from 'vitest';
import {
  formatTdsSectionLabel,
  getFinancialYear,
  getTdsLimitStatus,
  getTdsRate,
  isValidPan,
  normalizeTdsSections,
  pickGstSlabRate,
  validateGstSlabs,
} from './taxSettings';

describe('GST slab validation', () => {
  it.each([
    [[{ minAmount: '1000', rate: '5' }, { minAmount: '1000.0', rate: '12' }], 'Slab 2: each minimum amount must be different.'],
    [[{ minAmount: '-5', rate: '5' }], 'Slab 1: enter a minimum amount of 0 or more.'],
    [[{ minAmount: '1e3', rate: '5' }], 'Slab 1: enter a minimum amount of 0 or more.'],
    [[{ minAmount: 'abc', rate: '5' }], 'Slab 1: enter a minimum amount of 0 or more.'],
    [[{ minAmount: '', rate: '5' }], 'Slab 1: enter a minimum amount of 0 or more.'],
    [[{ minAmount: '0', rate: '100.5' }], 'Slab 1: enter a GST rate between 0 and 100.'],
    [[{ minAmount: '0', rate: '+5' }], 'Slab 1: enter a GST rate between 0 and 100.'],
    [[], 'Add at least one GST slab or switch slab GST off.'],
  ])('%j fails with %s', (slabs, error) => {
    expect(validateGstSlabs(slabs)).toEqual({ error });
  });

  it('accepts plain decimals up to 100 and sorts by minimum', () => {
    expect(validateGstSlabs([{ minAmount: ' 2000 ', rate: '100' }, { minAmount: '.5', rate: '5.' }])).toEqual({
      slabs: [{ minAmount: 0.5, rate: 5 }, { minAmount: 2000, rate: 100 }],
      error: null,
    });
    expect(validateGstSlabs(undefined)).toMatchObject({ error: null, slabs: [{ minAmount: 1000, rate: 5 }, {}, {}] });
  });

  it.each([
    [0, 0], [999, 0], [1000, 5], [1499.99, 5], [1500, 12], [5000, 18],
  ])('amount %d picks %d %% from the default slabs', (amount, rate) => {
    expect(pickGstSlabRate(amount, [])).toBe(rate);
  });
});

describe('TDS sections', () => {
  it('starts from the four sections and normalises each field', () => {
    expect(normalizeTdsSections([]).map((s) => [s.name, s.rate, s.noPanRate])).toEqual([
      ['Sec 393 (Purchase of Goods)', 0.1, 20],
      ['Sec 393 (Contractors)', 1, 20],
      ['Sec 393 (Professional)', 10, 20],
      ['Sec 393 (Commission/Brokerage)', 5, 20],
    ]);
    const rows = [
      { name: ' A ', note: ' x ', rate: '2', noPanRate: '', yearlyLimit: null },
      { name: 'B', rate: -1, noPanRate: 'abc', yearlyLimit: '-3' },
      { name: '  ', rate: 1 },
    ];
    expect(normalizeTdsSections(rows)).toEqual([
      { name: 'A', note: 'x', rate: 2, noPanRate: 2, yearlyLimit: '' },
      { name: 'B', note: '', rate: 0, noPanRate: 0, yearlyLimit: 0 },
    ]);
    expect(normalizeTdsSections(rows, true)).toHaveLength(3);
    expect(formatTdsSectionLabel({ name: 'A', note: 'x' })).toBe('A — x');
    expect(formatTdsSectionLabel({ name: 'A', note: '' })).toBe('A');
  });

  it.each([
    [{ rate: 1, noPanRate: 20 }, true, 1],
    [{ rate: 1, noPanRate: 20 }, false, 20],
    [{ rate: 1, noPanRate: '' }, false, 1],
    [{ rate: 'x', noPanRate: -4 }, false, 0],
    [null, false, 0],
  ])('rate of %j with PAN %s is %d', (section, pan, rate) => {
    expect(getTdsRate(section, pan)).toBe(rate);
  });

  it.each([
    ['abcde1234f', true], [' ABCDE1234F ', true], ['ABCD1234F', false], ['ABCDE12345', false],
  ])('PAN %s valid: %s', (pan, ok) => {
    expect(isValidPan(pan)).toBe(ok);
  });

  it.each([
    [89_999, 'none'], [90_000, 'near'], [100_000, 'reached'],
  ])('yearly limit 100000 with total %d is %s', (total, status) => {
    expect(getTdsLimitStatus({ yearlyLimit: 100_000 }, total - 1000, 1000)).toEqual({ limit: 100_000, total, status });
  });

  it('has no limit for an empty yearly limit and reads bad amounts as 0', () => {
    expect(getTdsLimitStatus({ yearlyLimit: '' }, 'x', -5)).toEqual({ limit: 0, total: 0, status: 'none' });
  });
});

describe('financial year', () => {
  it.each([
    ['2025-03-31', { from: '2024-04-01', to: '2025-03-31' }],
    ['2025-04-01', { from: '2025-04-01', to: '2026-03-31' }],
    ['2025-01-15T10:00:00+05:30', { from: '2024-04-01', to: '2025-03-31' }],
    ['', null],
    ['2025-13-01', null],
    ['March 2025', null],
  ])('%s', (date, fy) => {
    expect(getFinancialYear(date)).toEqual(fy);
  });
});

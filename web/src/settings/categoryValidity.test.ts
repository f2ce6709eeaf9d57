import { describe, expect, it } from 'vitest';
import { categoryDays, categoryTables, setCategoryAllowed, setCategoryDays, setSubcategoryAllowed, subcategoryAllowed } from './categoryValidity';

const products = [
  { category: 'Mobiles', subCategory: ' Covers ', type: 'product' },
  { category: 'Mobiles', subCategory: 'Chargers' },
  { category: 'Mobiles', subCategory: 'Screens', type: 'spare' },
  { category: 'Repairs', type: 'service' },
  { category: '  ', type: 'product' },
];

describe('category validity tables', () => {
  it('splits categories by kind, with sorted sub-categories per kind and the global defaults', () => {
    const t = categoryTables(products, { salesValidity: 10, serviceAllowed: true, serviceValidity: 15, categories: { Archived: { allowed: false } } });
    expect(t.sales).toEqual([{ category: 'Mobiles', subcategories: ['Chargers', 'Covers'] }]);
    expect(t.service).toEqual([{ category: 'Mobiles', subcategories: ['Screens'] }, { category: 'Repairs', subcategories: [] }]);
    // a category only in the policy appears in neither table, and among the disabled when blocked
    expect(t.disabled).toEqual(['Archived']);
    expect([t.salesDefault, t.serviceDefault]).toEqual([10, 15]);
    const d = categoryTables([], {});
    expect([d.salesDefault, d.serviceDefault]).toEqual([7, 0]);
    expect(categoryTables([], { serviceAllowed: true }).serviceDefault).toBe(30);
  });

  it('hides a blocked category with its sub-categories and brings their settings back on re-enabling', () => {
    let policy = setSubcategoryAllowed({ salesValidity: 7 }, 'Mobiles', 'Covers', false);
    policy = setCategoryAllowed(policy, 'Mobiles', false);
    const blocked = categoryTables(products, policy);
    expect(blocked.sales).toEqual([]);
    expect(blocked.disabled).toEqual(['Mobiles']);
    policy = setCategoryAllowed(policy, 'Mobiles', true);
    expect(categoryTables(products, policy).sales[0].category).toBe('Mobiles');
    expect(subcategoryAllowed(policy, 'Mobiles', 'Covers')).toBe(false);
    expect(subcategoryAllowed(policy, 'Mobiles', 'Chargers')).toBe(true);
  });

  it('stores whole days per kind, 0 for text that is not a number, and touches only that category', () => {
    const start = { salesValidity: 7, categories: { Repairs: { allowed: true, serviceValidity: 5 } } };
    const cases: [unknown, number][] = [['12', 12], ['abc', 0], ['4.7', 4], ['', 0]];
    for (const [typed, days] of cases) {
      const next = setCategoryDays(start, 'Mobiles', 'sales', typed);
      expect(categoryDays(next, 'Mobiles', 'sales', 7)).toBe(days);
      expect(next.categories.Repairs).toBe(start.categories.Repairs);
    }
    expect(categoryDays(start, 'Mobiles', 'sales', 7)).toBe(7);
    expect(categoryDays(start, 'Repairs', 'service', 30)).toBe(5);
    expect(start.categories).not.toHaveProperty('Mobiles');
  });
});

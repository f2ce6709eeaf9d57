import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import { i18n } from '../../core/i18n';
import { DEFAULT_CATEGORIES, addListCategory, categoryLabel, categoryNames, ensureDefaultCategories, type CategoryScope } from './loanCategories';
import './loansTexts';

describe("the owner's loan and note categories", () => {
  let db: KestrovaDB;
  let n = 0;
  let scope: CategoryScope;
  beforeEach(async () => {
    db = new KestrovaDB(`owner-categories-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    scope = { storeId: 'st', companyId: 'default', inCompany: (r) => (r.company_id ?? 'default') === 'default', db };
  });
  afterEach(async () => db.delete());

  it('writes the built-in ones once per kind the company lacks, under the same ids on every run', async () => {
    await db.tableOf('owner_list_categories').put({ id: 'x', kind: 'note', name: 'Stock', company_id: 'default' });
    expect(await ensureDefaultCategories(scope)).toBe(DEFAULT_CATEGORIES.loan.length);
    expect(await ensureDefaultCategories(scope)).toBe(0);
    // a second device writing at the same time makes the same rows
    const again = await ensureDefaultCategories({ ...scope, inCompany: () => false });
    expect(again).toBe(DEFAULT_CATEGORIES.loan.length + DEFAULT_CATEGORIES.note.length);
    const rows = await db.tableOf('owner_list_categories').toArray();
    expect(rows.filter((r) => r.kind === 'loan')).toHaveLength(DEFAULT_CATEGORIES.loan.length);
    expect(await db.syncQueue.where('table').equals('owner_list_categories').count()).toBeGreaterThan(0);
  });

  it('keeps a typed name once, never a built-in one or "Customer Request", and lists built-in ones first', async () => {
    expect(await addListCategory('loan', ' Gold Loan ', scope)).toBe(true);
    expect(await addListCategory('loan', 'gold loan', scope)).toBe(false);
    expect(await addListCategory('loan', 'emi', scope)).toBe(false);
    expect(await addListCategory('note', 'Customer Request', scope)).toBe(false);
    await addListCategory('loan', 'Chit Fund', scope);
    expect(categoryNames(await db.tableOf('owner_list_categories').toArray(), 'loan')).toEqual([...DEFAULT_CATEGORIES.loan, 'Chit Fund', 'Gold Loan']);
  });

  it('shows every built-in name in the chosen language and the owner\'s own as typed', () => {
    const hi = i18n.getFixedT('hi');
    expect(categoryLabel('Vehicle EMI', hi)).toBe('वाहन EMI');
    expect(categoryLabel(' follow-up ', hi)).toBe('फ़ॉलो-अप');
    expect(categoryLabel('Gold Loan', hi)).toBe('Gold Loan');
    // every built-in one has its text, so none falls back to the key
    for (const name of [...DEFAULT_CATEGORIES.loan, ...DEFAULT_CATEGORIES.note]) expect(categoryLabel(name, hi)).not.toMatch(/^loans\./);
  });
});

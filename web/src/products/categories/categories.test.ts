import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../../sync/localDb';
import type { ProductRecord } from '../productRecord';
import { categoryEntries, categorySuggestions, deleteCategory, existingVariant, moveToCategory, renameCategory } from './categoryRules';
import { saveCategoryChanges } from './saveCategoryChanges';

const P = (id: string, category: string | undefined, subCategory = ''): ProductRecord => ({ id, name: id, category, subCategory, qty: 1 }) as ProductRecord;
const list = [P('a', 'Covers', 'Flip'), P('b', 'Covers', ''), P('c', undefined, 'Flip'), P('d', 'Audio', 'Wired')];

describe('category changes', () => {
  it('lists categories without "General" and sub-categories without the empty one, with counts', () => {
    expect(categoryEntries(list, 'category')).toEqual([{ name: 'Audio', count: 1 }, { name: 'Covers', count: 2 }]);
    expect(categoryEntries(list, 'subcategory')).toEqual([{ name: 'Flip', count: 2 }, { name: 'Wired', count: 1 }]);
  });

  it('renames, deletes and moves with their messages', () => {
    const r = renameCategory(list, 'subcategory', 'Flip', ' Flip Covers ')!;
    expect(r.products.map((p) => p.subCategory)).toEqual(['Flip Covers', '', 'Flip Covers', 'Wired']);
    expect(r.message).toBe("Renamed subcategory 'Flip' to 'Flip Covers'");
    expect(renameCategory(list, 'category', 'Covers', '  ')).toBeNull();
    expect(renameCategory(list, 'category', 'Covers', 'Covers')).toBeNull();

    const d = deleteCategory(list, 'category', 'Covers');
    expect(d.products.map((p) => p.category)).toEqual(['General', 'General', undefined, 'Audio']);
    expect(d.message).toBe("Deleted category 'Covers'");
    expect(deleteCategory(list, 'subcategory', 'Flip').products.map((p) => p.subCategory)).toEqual(['', '', '', 'Wired']);

    expect(moveToCategory(list, 'category', new Set(['a']), 'General').message).toBe("Moved 1 product to 'General'");
    const m = moveToCategory(list, 'category', new Set(['a', 'd']), 'Mobiles');
    expect(m.products.map((p) => p.category)).toEqual(['Mobiles', 'Covers', undefined, 'Mobiles']);
    expect(m.message).toBe("Moved 2 products to 'Mobiles'");
  });

  it('suggests known values while typing and finds one that differs only in case or spacing', () => {
    const known = ['Mobile Covers', 'Mobiles', 'Audio', 'Cables', 'Chargers', 'Cases', 'Covers', 'Combos'];
    expect(categorySuggestions(known, 'mob')).toEqual(['Mobile Covers', 'Mobiles']);
    expect(categorySuggestions(known, 'c')).toHaveLength(6);
    expect(categorySuggestions(known, 'Audio')).toEqual([]);
    expect(existingVariant(known, 'mobile  covers ')).toBe('Mobile Covers');
    expect(existingVariant(known, 'Mobile Covers')).toBeNull();
    expect(existingVariant(known, 'Speakers')).toBeNull();
  });
});

describe('saving category changes', () => {
  let db: KestrovaDB;
  let n = 0;
  beforeEach(async () => {
    db = new KestrovaDB(`categories-${++n}`, { reloadOnVersionChange: false });
    await db.open();
  });
  afterEach(async () => db.delete());

  it('writes and queues only the changed products, keeping stock sold since the list was read', async () => {
    await db.products.bulkPut([{ ...list[0], storeId: 's1', qty: 7, synced: 1 }, { ...list[3], storeId: 's1', synced: 1 }]);
    const before = [list[0], list[3]];
    const after = renameCategory(before, 'category', 'Covers', 'Cases')!.products;
    expect(await saveCategoryChanges({ db, storeId: 's1', settings: null, companyId: 'default', before, after })).toBe(1);
    expect(await db.products.get('a')).toMatchObject({ category: 'Cases', qty: 7, synced: 0 });
    expect((await db.products.get('d'))?.synced).toBe(1);
    expect((await db.syncQueue.toArray()).map((q) => [q.table, q.action, q.payload.id])).toEqual([['products', 'UPDATE', 'a']]);
    expect(await saveCategoryChanges({ db, storeId: 's1', settings: null, companyId: 'default', before: after, after })).toBe(0);
  });

  it('saves a multi-company store\'s change to that company\'s own copy', async () => {
    const settings = { companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
    await db.stores.put({ id: 's1', settings });
    await db.products.put({ ...list[0], storeId: 's1', companyId: 'co-b' });
    const after = deleteCategory([list[0]], 'category', 'Covers').products;
    expect(await saveCategoryChanges({ db, storeId: 's1', settings, companyId: 'co-b', before: [list[0]], after })).toBe(1);
    const rows = await db.product_stock.toArray();
    expect(rows.find((r) => r.companyId === 'co-b')?.productDetails).toMatchObject({ category: 'General' });
  });
});

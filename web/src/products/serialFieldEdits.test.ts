import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import type { ProductRecord } from './productRecord';
import { saveSerialField } from './serialFieldEdits';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`serial-fields-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const phone: ProductRecord = { id: 'p1', storeId: 's1', name: 'Redmi 12', imei1: '3567', qty: 1 };
const save = (over: Partial<Parameters<typeof saveSerialField>[0]>) =>
  saveSerialField({ db, product: phone, hasVariants: false, field: 'imei1', value: '3567', canEdit: true, storeId: 's1', companyId: 'default', settings: null, companyProducts: [phone], ...over });

describe('serial fields edited in a row', () => {
  it('saves a changed value trimmed and queues it; the same value with blanks saves and sends nothing', async () => {
    await db.products.put(phone);
    expect(await save({ value: '  3567 ' })).toEqual({ saved: false, reason: 'unchanged' });
    expect(await db.syncQueue.count()).toBe(0);
    expect(await save({ field: 'model', value: ' Note 12 ' })).toEqual({ saved: true });
    expect(await db.products.get('p1')).toMatchObject({ model: 'Note 12', imei1: '3567', synced: 0 });
    expect(await db.syncQueue.count()).toBe(1);
  });

  it('leaves parents with variants alone and needs the edit right and a stored product', async () => {
    expect(await save({ hasVariants: true, value: 'x' })).toEqual({ saved: false, reason: 'parent' });
    await expect(save({ canEdit: false, value: 'x' })).rejects.toThrow('You do not have permission to edit products');
    await expect(save({ value: 'x' })).rejects.toThrow('Product not found');
  });
});

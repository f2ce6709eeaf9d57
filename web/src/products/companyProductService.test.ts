import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getTodayIST } from '../core/utils';
import { KestrovaDB } from '../sync/localDb';
import { migrateCompanyProductIsolation, saveCompanyProductChanges, type CompanyProductChange } from './companyProductService';
import { getProductStockRowId } from './stockRules';

const SETTINGS = { companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
let db: KestrovaDB;
let n = 0;

beforeEach(async () => {
  db = new KestrovaDB(`company-products-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  await db.stores.put({ id: 's1', settings: SETTINGS });
  await db.products.bulkPut([
    { id: 'soap', storeId: 's1', name: 'Soap', qty: 4, buyPrice: 10, barcode: 'SOAP1', stockDate: '2024-01-01', purchaseHistory: [{ date: '2024-01-01', qty: 4, buyPrice: 10 }] },
    { id: 'gel', storeId: 's1', companyId: 'co-b', name: 'Gel', qty: 2, barcode: 'GEL1' },
  ]);
});
afterEach(async () => db.delete());

const save = (companyId: string, changes: CompanyProductChange[], extra: Record<string, unknown> = {}) =>
  saveCompanyProductChanges({ db, storeId: 's1', settings: SETTINGS, companyId, changes, ...extra });
const counts = async () => ({
  stock: await db.product_stock.count(), serials: await db.product_serials.count(), batches: await db.product_batches.count(),
  products: await db.products.count(), queue: await db.syncQueue.count(),
});

describe('isolation migration', () => {
  it('gives each product a row of its company once, and stores the flag', async () => {
    const first = await migrateCompanyProductIsolation({ db, storeId: 's1', settings: SETTINGS });
    expect(first?.companyProductIsolationVersion).toBe(1);
    const soap = await db.product_stock.get(getProductStockRowId('s1', 'default', 'soap'));
    expect(soap).toMatchObject({ companyId: 'default', qty: 4, productDetails: { name: 'Soap', stockDate: '2024-01-01' } });
    expect((await db.product_stock.get(getProductStockRowId('s1', 'co-b', 'gel')))?.qty).toBe(2);
    expect((await db.stores.get('s1'))?.settings.companyProductIsolationVersion).toBe(1);
    const before = await counts();
    await migrateCompanyProductIsolation({ db, storeId: 's1', settings: SETTINGS });
    expect(await counts()).toEqual(before);
  });

  it('does nothing for a single-company store or without a store', async () => {
    await db.stores.put({ id: 's2', settings: {} });
    expect(await migrateCompanyProductIsolation({ db, storeId: 's2', settings: {} })).toBeNull();
    expect(await migrateCompanyProductIsolation({ db, storeId: '', settings: SETTINGS })).toBeNull();
    expect(await db.product_stock.count()).toBe(0);
  });
});

describe('company product saves', () => {
  it('raising stock adds a lot of the increase dated today and moves the stock date', async () => {
    const [r] = await save('main', [{ id: 'soap', quantity: 6, stockDate: '2024-01-01' }]);
    expect(r).toMatchObject({ qty: 6, _qtyDelta: 2, stockDate: getTodayIST() });
    expect((r.purchaseHistory ?? []).map((l) => [l.date, l.qty])).toEqual([['2024-01-01', 4], [getTodayIST(), 2]]);
    expect((await db.products.get('soap'))?.qty).toBe(4);
  });

  it('adding 0 leaves stock and lots alone and writes no serials or batch', async () => {
    await db.products.update('soap', { isSerialized: true, isBatchTracked: true });
    const [r] = await save('main', [{ id: 'soap', quantity: 0, quantityMode: 'add' }]);
    expect(r).toMatchObject({ qty: 4, _qtyDelta: 0 });
    expect(r.purchaseHistory).toHaveLength(1);
    expect((await counts()).serials + (await counts()).batches).toBe(0);
  });

  it('a new serialized product needs one distinct serial per unit', async () => {
    await migrateCompanyProductIsolation({ db, storeId: 's1', settings: SETTINGS });
    const before = await counts();
    const ten = Array.from({ length: 10 }, (_, i) => `IMEI${i}`);
    const change = { patch: { name: 'Phone', isSerialized: true }, quantity: 10 };
    await expect(save('main', [{ ...change, serialList: [...ten.slice(0, 9), 'IMEI0'].join('\n') }])).rejects.toThrow('Enter one unique serial number per added unit for Phone.');
    expect(await counts()).toEqual(before);
    const [r] = await save('main', [{ ...change, serialList: ten.join(', ') }]);
    expect(r).toMatchObject({ qty: 10, _qtyDelta: 10 });
    expect(await db.product_serials.where('productId').equals(r.id).count()).toBe(10);
    await expect(save('main', [{ patch: { name: 'Phone 2' }, quantity: 1, serialList: 'IMEI3' }])).rejects.toThrow('Serial IMEI3 already exists in this company.');
  });

  it.each<[string, string, CompanyProductChange, string]>([
    ['serials while stock falls', 'main', { id: 'soap', quantity: 3, serialList: 'X1' }, 'Serial numbers can only be added when stock increases.'],
    ['a barcode of the same company', 'main', { patch: { name: 'Soap 2', barcode: 'SOAP1' } }, 'Barcode already used by Soap in this company.'],
    ['another company\'s product', 'main', { id: 'gel', patch: { sellPrice: 5 } }, 'This product does not belong to the selected company (Gel).'],
    ['a negative quantity', 'main', { id: 'soap', quantity: -5, quantityMode: 'add' }, 'Invalid quantity for Soap.'],
    ['a negative price', 'main', { id: 'soap', patch: { sellPrice: -1 } }, 'Invalid sellPrice for Soap.'],
    ['a blank name', 'main', { id: 'soap', patch: { name: ' ' } }, 'Product name is required.'],
    ['a bulk unit without rate', 'main', { id: 'soap', patch: { hasConversion: true, bulkUnit: 'Box' } }, 'Bulk unit and conversion rate are required for Soap.'],
    ['a batch product without batch', 'co-b', { id: 'gel', patch: { isBatchTracked: true }, quantity: 5 }, 'Batch number and expiry are required for Gel.'],
  ])('refuses %s and writes nothing', async (_n, company, change, message) => {
    await migrateCompanyProductIsolation({ db, storeId: 's1', settings: SETTINGS });
    const before = await counts();
    await expect(save(company, [change])).rejects.toThrow(message);
    expect(await counts()).toEqual(before);
  });

  it('a barcode of another company is accepted, and edits stay with the company', async () => {
    const [r] = await save('co-b', [{ patch: { name: 'Soap B', barcode: 'SOAP1', sellPrice: 12 }, quantity: 3 }]);
    expect(r).toMatchObject({ barcode: 'SOAP1', qty: 3 });
    await save('co-b', [{ id: 'gel', patch: { sellPrice: 99 } }]);
    expect((await db.products.get('gel'))?.sellPrice).toBeUndefined();
    const main = await save('main', [{ id: 'soap', patch: { sellPrice: 20 } }]);
    expect(main[0].sellPrice).toBe(20);
  });

  it('archiving hides the product from the company; a second archive of it is taken', async () => {
    await save('main', [{ id: 'soap', archived: true }]);
    const row = await db.product_stock.where('[companyId+productId]').equals(['default', 'soap']).first();
    expect(row?.productDetails?.archived).toBe(true);
    expect(await db.products.get('soap')).toBeTruthy();
    await expect(save('main', [{ id: 'soap', archived: true }])).resolves.toEqual([]);
  });

  it('a failing afterSave or scope check undoes the whole save', async () => {
    await migrateCompanyProductIsolation({ db, storeId: 's1', settings: SETTINGS });
    const before = await counts();
    const afterSave = async (_r: unknown, queueWrite: (t: string, row: Record<string, unknown>) => Promise<unknown>) => {
      await queueWrite('purchases', { id: 'pur1', storeId: 's1' });
      throw new Error('supplier refused');
    };
    await expect(save('main', [{ id: 'soap', quantity: 9 }], { afterSave })).rejects.toThrow('supplier refused');
    let calls = 0;
    await expect(save('main', [{ id: 'soap', quantity: 9 }], { assertScope: () => { if (++calls > 2) throw new Error('The store changed.'); } })).rejects.toThrow('The store changed.');
    expect(await counts()).toEqual(before);
    expect(await db.purchases.get('pur1')).toBeUndefined();
  });

  it('refuses before writing without a store, a company or a multi-company store', async () => {
    await expect(saveCompanyProductChanges({ db, storeId: '', settings: SETTINGS, companyId: 'main', changes: [] })).rejects.toThrow('Active store is required.');
    await expect(saveCompanyProductChanges({ db, storeId: 's1', settings: SETTINGS, companyId: '', changes: [] })).rejects.toThrow('Select a company before saving products.');
    await expect(saveCompanyProductChanges({ db, storeId: 's1', settings: {}, companyId: 'main', changes: [] })).rejects.toThrow('company-product database update');
  });
});

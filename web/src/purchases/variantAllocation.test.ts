import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { getPurchaseLineImport } from './purchaseStock';
import {
  allocatePurchaseLineToVariants, allocationState, createVariantProduct, defaultAllocation, deleteVariantProduct, findParent, updateVariantProduct, variantName,
} from './variantAllocation';

const polo = { id: 'polo', name: 'Polo T Shirt', companyId: 'default', type: 'product' };
const navyXl = { id: 'v1', name: 'Polo - Navy XL', parentId: 'polo', variation_data: { colour: 'Navy', size: 'XL' }, qty: 1 };
const redM = { id: 'v2', name: 'Polo - Red M', parentId: 'polo', variation_data: { colour: 'Red', size: 'M' }, qty: 0 };

describe('the parent and the default share of a variant line', () => {
  it('finds the parent by the clean name, keeps a chosen one only when the names fit, and puts the line on the matching variant', () => {
    expect(findParent({ name: 'Polo T-Shirt Navy XL', cleanBaseName: 'Polo T Shirt' }, [polo, navyXl], null)?.id).toBe('polo');
    const kurta = { id: 'k', name: 'Kurta' };
    expect(findParent({ name: 'Kurta Cotton 38', cleanBaseName: 'Kurta Cotton' }, [], kurta)?.id).toBe('k');
    expect(findParent({ name: 'Saree shade 12B', cleanBaseName: 'Saree' }, [], kurta)).toBeNull();
    expect(defaultAllocation({ name: 'Polo T-Shirt Red M', qty: 6, isAdded: false }, [navyXl, redM])).toEqual({ v2: 6 });
    expect(defaultAllocation({ name: 'Polo Red M', qty: 6, isAdded: true }, [navyXl, redM])).toEqual({});
  });

  it.each([
    [{ a: 4, b: 6 }, 10, { kind: 'full' }],
    [{ a: 4 }, 10, { kind: 'left', n: 6 }],
    [{ a: 12 }, 10, { kind: 'over', n: 2 }],
  ])('%j of %d reads %j', (alloc, qty, state) => expect(allocationState(alloc, qty).state).toEqual(state));

  it.each([
    [{ name: 'Polo Slim' }, 'Polo Slim'],
    [{ size: '38', colour: 'Black' }, 'Polo - 38 · Black'],
    [{}, 'Polo - Variant'],
  ])('names a variant from %j', (d, name) => expect(variantName('Polo', d)).toBe(name));
});

describe('saving the share as stock', () => {
  let db: KestrovaDB;
  let n = 0;
  const bill = { id: 'b1', type: 'purchase_invoice', storeId: 'st', companyId: 'default', supplierName: 'Star Traders', date: '2026-03-01', status: 'Unpaid', invoiceKind: 'variant',
    items: [{ name: 'Polo T-Shirt', qty: 10, buyRate: 300, unit: 'pcs' }] };
  beforeEach(async () => {
    db = new KestrovaDB(`variant-alloc-${++n}`, { reloadOnVersionChange: false });
    await db.open();
    await db.products.bulkPut([{ ...polo, storeId: 'st' }, { ...navyXl, storeId: 'st', companyId: 'default' }, { ...redM, storeId: 'st', companyId: 'default' }]);
    await db.purchases.put(bill);
  });
  afterEach(async () => db.delete());

  it('less than the line is a partial import; more marks the line stocked with all of it', async () => {
    await allocatePurchaseLineToVariants({ billId: 'b1', index: 0, parentId: 'polo', allocation: { v1: 3, v2: 1 }, db });
    expect(getPurchaseLineImport((await db.purchases.get('b1'))!, 0)).toMatchObject({ imported: 4, remaining: 6 });
    await allocatePurchaseLineToVariants({ billId: 'b1', index: 0, parentId: 'polo', allocation: { v1: 2, v2: 6 }, db });
    expect([(await db.products.get('v1'))!.qty, (await db.products.get('v2'))!.qty]).toEqual([6, 7]);
    expect((await db.purchases.get('b1'))!.items[0].stockAdded).toBe(true);
  });

  it('a new variant under the parent takes its stock from the share', async () => {
    const v = await createVariantProduct(bill, bill.items[0], { ...polo, sellPrice: 499 }, { size: 'L', colour: 'White' }, db);
    expect(v).toMatchObject({ name: 'Polo T Shirt - L · White', parentId: 'polo', sellPrice: 499, buyPrice: 300, qty: 0 });
    await allocatePurchaseLineToVariants({ billId: 'b1', index: 0, parentId: 'polo', allocation: { [String(v.id)]: 10 }, db });
    expect((await db.products.get(String(v.id)))!.qty).toBe(10);
  });

  it('an edited variant keeps its stock under new attributes; a deleted one gives its share of the line back', async () => {
    const edited = await updateVariantProduct((await db.products.get('v2'))!, polo, { size: 'L', colour: 'Red', sellPrice: '' }, db);
    expect(edited).toMatchObject({ name: 'Polo T Shirt - L · Red', size: 'L', variation_data: { shadeCode: '', size: 'L', colour: 'Red' }, qty: 0 });
    // a line that carries its own id is matched by it
    await db.purchases.put({ ...bill, items: [{ ...bill.items[0], lineId: 'L1' }] });
    await allocatePurchaseLineToVariants({ billId: 'b1', index: 0, parentId: 'polo', allocation: { v1: 3, v2: 4 }, db });
    await deleteVariantProduct((await db.products.get('v2'))!, 'st', db);
    expect(await db.products.get('v2')).toBeUndefined();
    expect(getPurchaseLineImport((await db.purchases.get('b1'))!, 0)).toMatchObject({ imported: 3, remaining: 7 });
    expect((await db.syncQueue.toArray()).some((q) => q.table === 'products' && q.action === 'DELETE' && q.payload.id === 'v2')).toBe(true);
  });

  it.each([
    ['no parent', null, { v1: 2 }, 'Please select or create a parent product first'],
    ['nothing shared', 'polo', { v1: 0 }, 'Enter quantity to allocate to at least one variant'],
    ['a parent that is gone', 'gone', { v1: 2 }, 'Could not save variant stock'],
  ])('refuses %s', async (_n, parentId, allocation, message) => {
    await expect(allocatePurchaseLineToVariants({ billId: 'b1', index: 0, parentId, allocation, db })).rejects.toThrow(message);
    expect((await db.products.get('v1'))!.qty).toBe(1);
  });
});

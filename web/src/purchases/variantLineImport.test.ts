import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { deletePurchaseBill, getPurchaseLineImport, lineStockOpId } from './purchaseStock';
import { importPurchaseVariantLine, type VariantLineArgs } from './variantLineImport';

let db: KestrovaDB;
let n = 0;
const bill = { id: 'b1', type: 'purchase_invoice', storeId: 'st', companyId: 'default', supplierName: 'Star Traders', date: '2026-03-01', status: 'Unpaid', invoiceKind: 'variant',
  items: [{ name: 'Kurta Cotton', size: '38', colour: 'Black', qty: 10, buyRate: 400, unit: 'pcs' }] };
const kurta = { id: 'kurta', name: 'Kurta Cotton', storeId: 'st', companyId: 'default', type: 'product', category: 'Ethnic', minStock: 3 };
const black38 = { id: 'k38', name: 'Kurta Cotton - 38 - Black', parentId: 'kurta', storeId: 'st', companyId: 'default', variation_data: { size: '38', colour: 'Black' }, qty: 2, purchaseQty: 2 };
beforeEach(async () => {
  db = new KestrovaDB(`variant-line-${++n}`, { reloadOnVersionChange: false });
  await db.open();
  await db.purchases.put(bill);
  await db.products.bulkPut([kurta, black38]);
});
afterEach(async () => db.delete());

const args = (over: Partial<VariantLineArgs> = {}): VariantLineArgs => ({
  invoiceId: 'b1', itemIndex: 0, companyId: 'default', activeCompanyId: 'default', storeId: 'st', parentId: 'kurta', variantId: 'k38',
  variantDraft: { size: '38', colour: 'Black' }, qty: 4, buyPrice: 400, sellPrice: 599, db, ...over,
});

describe('a variant line into one variant', () => {
  it('tops up the variant in parts: 4, then 7 is more than is left, then the last 6 stocks the line and the bill', async () => {
    await importPurchaseVariantLine(args());
    let b = (await db.purchases.get('b1'))!;
    expect(getPurchaseLineImport(b, 0)).toMatchObject({ imported: 4, remaining: 6 });
    expect(b.items[0].stockAdded).toBe(false);
    await expect(importPurchaseVariantLine(args({ qty: 7 }))).rejects.toThrow('Quantity exceeds the remaining invoice quantity.');
    await importPurchaseVariantLine(args({ qty: 6 }));
    b = (await db.purchases.get('b1'))!;
    expect([b.items[0].stockAdded, b.stockAdded]).toEqual([true, true]);
    expect(await db.products.get('k38')).toMatchObject({ qty: 12, purchaseQty: 12, sellPrice: 599, wholesalePrice: 400, partyPrice: 599, minStock: 3, vendor: 'Star Traders' });
  });

  it('makes a new variant under the parent, or a new base product, named as the line says', async () => {
    const r = await importPurchaseVariantLine(args({ variantId: null, variantDraft: { size: '40', colour: 'Black' }, qty: 3 }));
    expect(await db.products.get(r.productId)).toMatchObject({ name: 'Kurta Cotton - 40 - Black', parentId: 'kurta', category: 'Ethnic', qty: 3, size: '40', minStock: 3 });
    const base = await importPurchaseVariantLine(args({ parentId: null, variantId: null, parentDraft: { name: 'Kurta Silk' }, variantDraft: { size: '42' }, qty: 2 }));
    expect(await db.products.get(base.productId)).toMatchObject({ name: 'Kurta Silk', qty: 2, variation_data: { size: '42' }, minStock: 5 });
    expect(base.parentId).toBeNull();
    expect(getPurchaseLineImport((await db.purchases.get('b1'))!, 0).remaining).toBe(5);
  });

  it.each([
    ['a fraction', { qty: 1.5 }, 'Enter a positive whole-number quantity.'],
    ['a negative selling price', { sellPrice: -1 }, 'Enter valid buying and selling prices.'],
    ['another store', { storeId: 'other' }, 'Invoice belongs to another store.'],
    ['another company', { activeCompanyId: 'co-2', settings: { multiCompanyEnabled: true, companies: [{ id: 'default' }, { id: 'co-2' }] } }, 'Company changed. Reopen the invoice item.'],
    ['a parent of another kind', { parentId: 'k38' }, 'Parent product is not available in this company and scope.'],
    ['a new parent named like an old one', { parentId: null, variantId: null, parentDraft: { name: 'kurta  cotton' } }, 'This parent product already exists. Select it from the list.'],
    ['no attributes', { variantDraft: {} }, 'Enter a size, colour, or shade.'],
    ['a variant that differs, unconfirmed', { variantDraft: { size: '40', colour: 'Black' } }, 'Confirm the variant mismatch before saving.'],
    ['a new variant that exists already', { variantId: null }, 'This variant already exists. Choose Update existing variant.'],
  ])('refuses %s and writes nothing', async (_n, over, message) => {
    await expect(importPurchaseVariantLine(args(over as Partial<VariantLineArgs>))).rejects.toThrow(message);
    expect((await db.products.get('k38'))!.qty).toBe(2);
    expect(await db.products.count()).toBe(2);
  });

  it('takes a confirmed mismatch into the chosen variant', async () => {
    await importPurchaseVariantLine(args({ variantDraft: { size: '40', colour: 'Black' }, mismatchConfirmed: true }));
    expect((await db.products.get('k38'))!.qty).toBe(6);
  });
});

describe('a variant line in a store of several companies', () => {
  const settings = { multiCompanyEnabled: true, companyProductIsolationVersion: 1, companies: [{ id: 'default', name: 'Main' }, { id: 'co-2', name: 'Second' }] };
  const row = () => db.product_stock.where('[companyId+productId]').equals(['co-2', 'k38']).first();
  beforeEach(async () => {
    await db.purchases.put({ ...bill, companyId: 'co-2' });
    await db.products.bulkPut([{ ...kurta, companyId: 'co-2' }, { ...black38, companyId: 'co-2' }]);
    await db.product_stock.put({ id: 'row-k38', storeId: 'st', companyId: 'co-2', productId: 'k38', qty: 2, purchaseQty: 2, stockBaselineQty: 2, purchaseHistory: [] });
  });
  const multi = (over: Partial<VariantLineArgs> = {}) => args({ companyId: 'co-2', activeCompanyId: 'co-2', settings, ...over });

  it('goes through the company\'s stock save under the line\'s change id, and a deleted bill takes it back', async () => {
    await importPurchaseVariantLine(multi());
    expect(await row()).toMatchObject({ qty: 6, stockPendingOp: { opId: lineStockOpId('b1', '0', 0, 4), delta: 4, sentQty: 6 } });
    const made = await importPurchaseVariantLine(multi({ variantId: null, variantDraft: { size: '40', colour: 'Black' }, qty: 3 }));
    const b = (await db.purchases.get('b1'))!;
    expect(getPurchaseLineImport(b, 0)).toMatchObject({ imported: 7, remaining: 3 });
    expect(b.stockApplied.map((e: { productId: string; opId: string }) => [e.productId, e.opId])).toEqual([['k38', lineStockOpId('b1', '0', 0, 4)], [made.productId, lineStockOpId('b1', '0', 4, 3)]]);
    expect((await db.product_stock.where('productId').equals(made.productId).first())!.qty).toBe(3);

    expect(await deletePurchaseBill('b1', { db, settings })).toMatchObject({ productsReverted: 1, productsDeleted: 1 });
    expect((await row())!.qty).toBe(2);
    expect(await db.products.get(made.productId)).toBeUndefined();
  });

  it('checks the company again after the save, and a change meanwhile undoes it', async () => {
    // the company shown switches while the save runs: the reader answers the new one from its third look on
    let looks = 0;
    const readActiveCompany = () => (++looks > 2 ? 'default' : 'co-2');
    await expect(importPurchaseVariantLine(multi({ readActiveCompany }))).rejects.toThrow('Company changed. Reopen the invoice item.');
    expect(looks).toBeGreaterThan(2);
    expect((await row())!.qty).toBe(2);
    expect(getPurchaseLineImport((await db.purchases.get('b1'))!, 0).remaining).toBe(10);
  });
});

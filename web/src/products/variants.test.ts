import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { KestrovaDB } from '../sync/localDb';
import { buildPurchaseStockRows } from './pendingPurchaseLines';
import type { ProductRecord } from './productRecord';
import { initialVariantForm, variantEditorMode, type VariantForm } from './variantEditor';
import { saveVariant } from './variantSave';

let db: KestrovaDB;
let n = 0;
beforeEach(async () => {
  db = new KestrovaDB(`variants-${++n}`, { reloadOnVersionChange: false });
  await db.open();
});
afterEach(async () => db.delete());

const shirt: ProductRecord = {
  id: 'shirt', storeId: 's1', companyId: 'default', name: 'Polo Shirt', category: 'Apparel', subCategory: 'Men', vendor: 'Ravi Traders', hsn: '6105',
  unit: 'pcs', buyPrice: 300, sellPrice: 499, wholesalePrice: 450, partyPrice: 470, gstRate: 5, qty: 0, type: 'product',
};
const form = (over: Partial<VariantForm>): VariantForm => ({ ...initialVariantForm(shirt, 'new'), stockDate: '2024-06-01', ...over });
const save = async (over: Partial<VariantForm>, mode: 'new' | 'details' = 'new') =>
  saveVariant({ db, parent: (await db.products.get('shirt')) as ProductRecord, products: (await db.products.toArray()) as ProductRecord[], form: form(over), mode, storeId: 's1', companyId: 'default', settings: null, gst: true });

describe('variant editor', () => {
  it('a plain product sets its own variation; once it has variants it adds new ones', async () => {
    await db.products.put(shirt);
    expect(variantEditorMode(shirt, [shirt])).toBe('details');
    await expect(save({ shadeCode: '', size: '', colour: '' }, 'details')).rejects.toThrow('Enter at least one of shade code, size or colour');
    expect((await save({ colour: 'Navy' }, 'details')).message).toBe('Shade, size, and colour saved');
    const parent = (await db.products.get('shirt')) as ProductRecord;
    expect(parent.variation_data).toEqual({ shadeCode: '', size: '', colour: 'Navy' });
    expect(parent.qty).toBe(0);
    expect(variantEditorMode(parent, [parent])).toBe('new');
  });

  it('a new variant inherits the parent, gets its own lot and goes on the supplier\'s open bill', async () => {
    await db.products.put(shirt);
    await expect(save({ name: '' })).rejects.toThrow('Name for this variant');
    await expect(save({ name: 'Polo M', gstRate: '' })).rejects.toThrow('Choose the GST % for this variant');
    const m = await save({ name: 'Polo Shirt M Blue', size: 'M', colour: 'Blue', qty: '4', barcode: 'PM-01', party: '' });
    const l = await save({ name: 'Polo Shirt L Blue', size: 'L', colour: 'Blue', qty: '3', sell: '549' });
    expect(m.message).toBe('Variant "Polo Shirt M Blue" added');
    const v = (await db.products.get(m.productId)) as ProductRecord;
    expect(v).toMatchObject({
      parentId: 'shirt', parent_id: 'shirt', category: 'Apparel', subCategory: 'Men', vendor: 'Ravi Traders', hsn: '6105', partyPrice: 470,
      qty: 4, purchaseQty: 4, barcode: 'PM-01', barcodeSource: 'manual', vendorStatus: 'unpaid', createdFromBill: false, dateAdded: '2024-06-01',
    });
    expect(v.purchaseHistory).toEqual([expect.objectContaining({ date: '2024-06-01', qty: 4, buyPrice: 300, vendor: 'Ravi Traders' })]);
    expect(((await db.products.get(l.productId)) as ProductRecord).sellPrice).toBe(549);
    // both variants on one unpaid bill of the supplier, the same day
    const bills = await db.purchases.toArray();
    expect(bills).toHaveLength(1);
    expect(bills[0].items.map((i: { name: string; qty: number; size: string }) => [i.name, i.qty, i.size])).toEqual([['Polo Shirt M Blue', 4, 'M'], ['Polo Shirt L Blue', 3, 'L']]);
    expect(bills[0].total).toBe(2205);
    await expect(save({ name: 'Polo XL', size: 'XL', barcode: 'PM-01' })).rejects.toThrow('Barcode already used on: Polo Shirt M Blue');
  });

  it('the same shade, size and colour in another letter case raises that variant instead of adding a row', async () => {
    await db.products.put(shirt);
    const first = await save({ name: 'Polo M Blue', size: 'M', colour: 'Blue', qty: '4' });
    const again = await save({ name: 'Polo again', size: ' m ', colour: 'BLUE', qty: '2', buy: '320' });
    expect(again.message).toBe('Added 2 pcs to existing variant "Polo M Blue" (Total: 6 pcs)');
    expect(await db.products.count()).toBe(2);
    expect(await db.products.get(first.productId)).toMatchObject({ qty: 6, purchaseQty: 6, buyPrice: 320 });
  });

  it('a variant taken from a bill line marks that line stocked and writes no second purchase', async () => {
    await db.products.put(shirt);
    await db.purchases.put({ id: 'b1', type: 'purchase_invoice', companyId: 'default', supplierName: 'Ravi Traders', invoiceNo: 'RT-9', date: '2024-05-30', isVariantInvoice: true,
      items: [{ name: 'Polo Red XL', qty: 5, buyRate: 310, unit: 'pcs' }, { name: 'Cap', qty: 2, buyRate: 50, stockAdded: true }] });
    const pending = buildPurchaseStockRows(await db.purchases.toArray(), { companyId: 'default' });
    expect(pending.map((p) => [p.itemName, p.qty, p.isVariant])).toEqual([['Polo Red XL', 5, true]]);
    const line = pending[0];
    const r = await save({ name: line.itemName, size: 'XL', colour: 'Red', qty: '5', billLine: { invoiceId: 'b1', itemName: line.itemName, lineIndex: line.itemIndex, qty: 5, buyRate: 310 } });
    expect(r.message).toBe('Variant "Polo Red XL" added (5 pcs from bill)');
    const bill = await db.purchases.get('b1');
    expect(bill!.items[0]).toMatchObject({ stockAdded: true, stockImportedQty: 5, productId: r.productId });
    expect(bill!.stockAdded).toBe(true);
    expect(await db.purchases.count()).toBe(1);
    expect(buildPurchaseStockRows(await db.purchases.toArray(), { companyId: 'default' })).toEqual([]);
  });
});

describe('bill lines and tier prices from the product form', () => {
  it('a product added from a bill line marks the line, writes no second purchase, and keeps its list prices for billing', async () => {
    const { saveBulkRows } = await import('./bulkSave');
    const { createBulkStockRow } = await import('../core/utils');
    const { saveTierPricesLocal, tierPricesOf } = await import('./tierPrices');
    await db.purchases.put({ id: 'b2', type: 'purchase_invoice', companyId: 'default', supplierName: 'Ravi Traders', invoiceNo: 'RT-10', date: '2024-05-30',
      items: [{ name: 'Steel Bottle', qty: 10, buyRate: 120, unit: 'pcs' }] });
    const [line] = buildPurchaseStockRows(await db.purchases.toArray(), { companyId: 'default' });
    const row = { ...createBulkStockRow(), name: line.itemName, vendor: line.supplierName, buy: '120', sell: '150', qty: '4', model: ' SB-1 ', billLine: { invoiceId: 'b2', itemName: line.itemName, itemIndex: 0 } };
    await saveBulkRows({ db, rows: [row], storeId: 's1', companyId: 'default', settings: null, type: 'product', can: { create: true, edit: true }, gst: false });
    expect(await db.purchases.count()).toBe(1);
    expect((await db.products.get(row.id))!.model).toBe('SB-1');
    expect((await db.purchases.get('b2'))!.items[0]).toMatchObject({ stockImportedQty: 4, stockAdded: false });
    expect(buildPurchaseStockRows(await db.purchases.toArray(), { companyId: 'default' }).map((l) => l.qty)).toEqual([6]);

    await saveTierPricesLocal(row.id, { 1: '140', 2: '', 3: 'abc' }, db);
    await saveTierPricesLocal(row.id, { 1: '135' }, db);
    expect((await db.products.get(row.id))!.tierPrices).toEqual({ 1: 135 });
    const rows = await db.product_prices.toArray();
    expect(rows.map((r) => [r.priceListId, r.price])).toEqual([[1, 135]]);
    expect(tierPricesOf({ id: row.id }, rows, false)).toEqual({ 1: '135' });
  });
});

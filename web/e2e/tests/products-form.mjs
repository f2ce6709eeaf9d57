// The product form's tracking fields against the real local back end: a batch-tracked product is
// refused without its batch number and expiry, then saved with its batch.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, putInCloud, until, wedgeScan } from '../shop.mjs';

export const tests = [
  {
    name: 'products form: a batch-tracked product needs its batch number and expiry before it saves',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'inventory', settings: { inventoryBillingFeatures: { batchTrackingEnabled: true } } });
      await page.waitForLoadState('networkidle');
      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Paracetamol 500');
      await form.getByLabel('Supplier').fill('Ravi Pharma');
      await form.getByLabel('Buy Price').fill('20');
      await form.getByLabel('Sell Price').fill('30');
      await form.getByLabel('Qty').fill('10');
      await form.getByLabel('GST (%)').fill('5');
      await form.getByLabel('Tracking').selectOption({ label: 'Batch / expiry' });
      await form.getByRole('button', { name: 'Add Product' }).click();
      await page.getByText('Batch Number and Expiry Date are required for tracked items').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-form-batch-refused.png') });
      assert.equal((await localRows(page, 'products')).some((p) => p.name === 'Paracetamol 500'), false);

      await form.getByLabel('Batch Number').fill('PCM-24');
      await form.getByLabel('Expiry Date', { exact: true }).pressSequentially('30062027', { delay: 150 });
      assert.equal(await form.getByLabel('Expiry Date', { exact: true }).inputValue(), '30/06/2027');
      await form.getByRole('button', { name: 'Add Product' }).click();
      await form.waitFor({ state: 'detached' });
      const saved = await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Paracetamol 500'), 'the product');
      assert.equal(saved.isBatchTracked, true);
      assert.equal(saved.qty, 10);
      const batch = await until(async () => (await localRows(page, 'product_batches')).find((r) => r.productId === saved.id), 'its batch');
      assert.deepEqual([batch.batchNumber, batch.expiryDate, batch.qty], ['PCM-24', '2027-06-30', 10]);
      await page.screenshot({ path: join(artifactsDir, 'products-form-batch-saved.png') });
    },
  },
  {
    name: 'products screen: sub-category chips, a scanned code opening its product, a similar name opened for editing, and a service supplier refused for sales stock',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const seed = { products: [
        product(s, { name: 'Neem Soap', category: 'Bath', subCategory: 'Herbal', qty: 8, sellPrice: 30, barcode: 'SOAP1', vendor: 'Meena Supplies' }),
        product(s, { name: 'Rose Soap', category: 'Bath', qty: 4, sellPrice: 25, vendor: 'Meena Supplies' }),
        product(s, { name: 'Screen Guard', type: 'spare', category: 'Service', qty: 3, vendor: 'Ravi Traders' }),
      ] };
      await openShop(page, b, owner, { view: 'inventory', seed });
      await b.sql(`update public.products set sub_category = 'Herbal' where name = 'Neem Soap'`);
      const table = page.getByRole('table', { name: 'Stock Inventory' });
      await table.getByText('Rose Soap').waitFor();

      await page.getByRole('button', { name: 'Bath' }).click();
      const subs = page.getByRole('group', { name: 'Sub Category' });
      await subs.getByRole('button', { name: 'None' }).waitFor();
      await subs.getByRole('button', { name: 'Herbal' }).click();
      await until(async () => (await table.getByText('Rose Soap').count()) === 0, 'only the Herbal product listed');
      await table.getByText('Neem Soap').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-subcategory-chips.png') });
      await page.getByRole('button', { name: 'All', exact: true }).first().click();

      // a keyboard-wedge scan on the list opens the product it belongs to
      await page.getByRole('heading', { name: 'Stock Inventory' }).click();
      await wedgeScan(page, 'SOAP1');
      await page.getByText('Found: Neem Soap').waitFor();
      const edit = page.getByRole('dialog', { name: 'Update Product' });
      assert.equal(await edit.getByLabel('Product Name', { exact: true }).inputValue(), 'Neem Soap');
      await edit.getByRole('button', { name: 'Cancel' }).click();

      // a new name like an existing one lists it; its Edit opens that product instead
      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Rose Soaps');
      const similar = form.getByRole('region', { name: '⚠️ High Similarity Detected!' });
      await similar.getByText('⚠️ This product is very similar to existing item(s). Please verify before adding to avoid duplicates.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-similar-panel.png') });
      await similar.getByRole('button', { name: 'Edit Rose Soap' }).click();
      await page.getByText('Loaded "Rose Soap" for editing').waitFor();
      await page.getByRole('dialog', { name: 'Update Product' }).getByRole('button', { name: 'Cancel' }).click();

      // the HSN table's match for the name fills HSN and GST
      await page.getByRole('button', { name: 'Add Product' }).click();
      await form.getByRole('button', { name: 'Auto Detect (AI Match)' }).click();
      await page.getByText('Please enter a Product Name first').waitFor();
      await form.getByLabel('Product Name').fill('Fast Charger 20W');
      await form.getByRole('button', { name: 'Auto Detect (AI Match)' }).click();
      await page.getByText(/^Auto-Matched: 8504 - /).waitFor();
      assert.deepEqual([await form.getByLabel('HSN Code').inputValue(), await form.getByLabel('GST (%)').inputValue()], ['8504', '18']);
      await form.getByRole('button', { name: 'Cancel' }).click();

      // a supplier of spare parts cannot also take sales stock
      await page.getByRole('button', { name: 'Add Product' }).click();
      await form.getByLabel('Product Name').fill('Steel Tumbler');
      await form.getByLabel('Supplier').fill('Ravi Traders');
      await form.getByLabel('Buy Price').fill('40');
      assert.equal(await form.getByLabel('Sell Price').inputValue(), '40', 'the sell price follows the buy price');
      await form.getByLabel('Qty').fill('6');
      await form.getByRole('button', { name: 'Add Product' }).click();
      await page.getByText('"Ravi Traders" already exists as a Service (Standard) supplier.', { exact: false }).waitFor();
      assert.equal((await localRows(page, 'products')).some((p) => p.name === 'Steel Tumbler'), false);
      await form.getByLabel('Supplier').fill('Meena Supplies');
      await form.getByRole('button', { name: 'Generate' }).click();
      const code = await form.getByLabel('Barcode').inputValue();
      assert.match(code, /^2\d{12}$/);
      await form.getByRole('button', { name: 'Add Product' }).click();
      const saved = await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Steel Tumbler'), 'the new product');
      assert.deepEqual([saved.vendor, saved.barcode, saved.barcodeSource, saved.qty], ['Meena Supplies', code, 'auto', 6]);
    },
  },
  {
    name: 'products screen: on the Damage tab a new code\'s name is weighed against the damaged records too',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const cover = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Cracked Phone Cover', reason: 'Cracked', qty: 1, value: 199, buyPrice: 90, dateAdded: new Date().toISOString(), synced: 0 };
      await openShop(page, b, owner, { view: 'inventory', seed: { damaged_products: [cover] } });
      await page.getByRole('tab', { name: /Damage/ }).click();
      await page.getByRole('table').getByText('Cracked Phone Cover').waitFor();
      await page.getByPlaceholder('Scan barcode...').fill('DMG-778');
      await page.getByPlaceholder('Scan barcode...').press('Enter');
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Cracked Phone Covers');
      const similar = form.getByRole('region', { name: '⚠️ High Similarity Detected!' });
      await similar.getByText('Cracked Phone Cover', { exact: true }).waitFor();
      await similar.getByText('85% Match').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-damage-similar.png') });
      // a damaged record is listed to warn, not offered for editing as a product
      assert.equal(await similar.getByRole('button', { name: /^Edit / }).count(), 0);
    },
  },
  {
    name: 'products screen: with bulk units on, a row shows its bulk rule and bulk prices',
    backend: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const seed = { products: [product(s, { name: 'Parle-G', qty: 120, sellPrice: 10, hasConversion: true, conversionRate: 24, bulkUnit: 'box', bulkRetailPrice: 230, bulkWholesalePrice: 210, bulkMinStock: 2 })] };
      await putInCloud(b, seed);
      await b.sql(`update public.products set has_conversion = true, conversion_rate = 24, bulk_unit = 'box', bulk_retail_price = 230, bulk_wholesale_price = 210, bulk_min_stock = 2 where id = '${seed.products[0].id}'`);
      await openShop(page, b, owner, { view: 'inventory', seed, settings: { inventoryBillingFeatures: { bulkUnitsEnabled: true } } });
      const table = page.getByRole('table', { name: 'Stock Inventory' });
      for (const head of ['Bulk?', 'Bulk Retail', 'Bulk Wholesale', 'Bulk Min']) await table.getByRole('columnheader', { name: head, exact: true }).waitFor();
      const row = table.getByRole('row', { name: /Parle-G/ });
      await row.getByText('1 box = 24 pcs').waitFor();
      await row.getByText('₹230.00').waitFor();
      await row.getByText('₹210.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-bulk-columns.png') });

      // rows typed in the bulk grid are still there when it is opened again
      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      let grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      await grid.getByLabel('Product Name 1', { exact: true }).fill('Jute Bag');
      await grid.getByRole('button', { name: 'Close' }).first().click();
      await grid.waitFor({ state: 'detached' });
      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      assert.equal(await grid.getByLabel('Product Name 1', { exact: true }).inputValue(), 'Jute Bag');
    },
  },
];

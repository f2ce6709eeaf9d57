// The stock list on a 375 px phone against the real local back end: a tapped card opens its editor
// in place, a refused save keeps what was typed, and "Update Product" saves through the product
// form's save (stock added lands on the supplier's bill).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, putInLocalDb, until } from '../shop.mjs';

export const tests = [
  {
    name: 'products phone: a tapped card edits the product in place and saves it',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await page.setViewportSize({ width: 375, height: 812 });
      const soap = product(s, { name: 'Neem Soap', qty: 10, sellPrice: 30, buyPrice: 20, vendor: 'Ravi Traders', category: 'Bath', minStock: 5 });
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [soap, product(s, { name: 'Blue Pen', qty: 2, sellPrice: 10, vendor: 'Ravi Traders' })] } });
      const cards = page.getByRole('list', { name: 'Stock Inventory' });
      const card = cards.getByRole('listitem', { name: 'Neem Soap' });
      await card.getByText('IN STOCK').click();
      const editor = card.getByRole('form', { name: 'Edit Neem Soap' });
      await editor.waitFor();
      for (const label of ['Product Name', 'Item Type', 'HSN Code', 'Barcode', 'Category', 'Sub Category', 'Buy Price', 'Sell Price', 'Party / Friend Price', 'Wholesale', 'Qty', 'Unit', 'Min Stock', 'Return (Days)', 'Supplier *', 'Stock Date']) {
        await editor.getByLabel(label, { exact: label !== 'Item Type' }).waitFor();
      }
      assert.equal(await editor.getByLabel('Supplier *').inputValue(), 'Ravi Traders');
      assert.equal(await page.getByRole('dialog', { name: 'Update Product' }).count(), 0, 'no dialog over the list');

      // a tap elsewhere in the editor keeps it open; a refused save keeps what was typed
      await editor.getByLabel('Party / Friend Price').fill('27');
      await editor.getByLabel('Return (Days)').fill('7');
      await editor.getByLabel('Supplier *').fill('');
      await editor.getByRole('button', { name: 'Update Product' }).click();
      await page.getByText('Supplier name is required').waitFor();
      assert.equal(await editor.getByLabel('Party / Friend Price').inputValue(), '27');
      await page.screenshot({ path: join(artifactsDir, 'products-phone-inline-refused.png'), fullPage: true });

      await editor.getByLabel('Supplier *').fill('Ravi Traders');
      await editor.getByLabel('Sell Price').fill('35');
      await editor.getByLabel('Qty').fill('14');
      // two sold on another till while the editor was open: they stay sold, only the 4 typed are added
      await putInLocalDb(page, { products: [{ ...(await localRows(page, 'products')).find((p) => p.id === soap.id), qty: 8 }] });
      await page.screenshot({ path: join(artifactsDir, 'products-phone-inline-editor.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Update Product' }).click();
      await editor.waitFor({ state: 'detached' });
      const saved = await until(async () => (await localRows(page, 'products')).find((p) => p.id === soap.id && p.sellPrice === 35), 'the edited product');
      assert.deepEqual([saved.qty, saved.partyPrice, saved.exchangeValidity, saved.vendor, saved.category], [12, 27, 7, 'Ravi Traders', 'Bath']);
      assert.equal(saved.purchaseHistory.at(-1).qty, 4, 'a lot of the 4 added');
      const bill = await until(async () => (await localRows(page, 'purchases')).find((p) => p.supplierName === 'Ravi Traders'), 'the supplier bill');
      assert.deepEqual(bill.items.map((i) => [i.name, i.qty]), [['Neem Soap', 4]]);
      await card.getByText('₹35').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-phone-inline-saved.png'), fullPage: true });

      // Cancel closes without saving
      const pen = cards.getByRole('listitem', { name: 'Blue Pen' });
      await pen.getByText('LOW STOCK').click();
      const penEditor = pen.getByRole('form', { name: 'Edit Blue Pen' });
      await penEditor.getByLabel('Sell Price').fill('99');
      await penEditor.getByRole('button', { name: 'Cancel' }).click();
      await penEditor.waitFor({ state: 'detached' });
      assert.equal((await localRows(page, 'products')).find((p) => p.name === 'Blue Pen').sellPrice, 10);
    },
  },
  {
    name: 'products phone: a card\'s barcode is typed in place; a clash is refused and a new code keeps the old one scanning',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await page.setViewportSize({ width: 375, height: 812 });
      const soap = product(s, { name: 'Neem Soap', qty: 10, sellPrice: 30, barcode: 'SOAP1' });
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [soap, product(s, { name: 'Blue Pen', qty: 2, sellPrice: 10, barcode: 'PEN1' })] } });
      const card = page.getByRole('list', { name: 'Stock Inventory' }).getByRole('listitem', { name: 'Neem Soap' });
      const field = card.getByRole('textbox', { name: 'Barcode Neem Soap' });
      assert.equal(await field.getAttribute('placeholder'), 'Tap to edit');
      await field.click();
      await card.getByText('Tap outside to save').waitFor();
      await field.fill('PEN1');
      await card.getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByText('Barcode already used on: Blue Pen').waitFor();
      await until(async () => (await field.inputValue()) === 'SOAP1', 'the stored code shown again');
      assert.equal(await card.getByRole('form').count(), 0, 'typing the barcode does not open the editor');

      await field.fill('SOAP-NEW');
      await page.screenshot({ path: join(artifactsDir, 'products-phone-barcode-typing.png') });
      await page.getByRole('heading', { name: 'Stock Inventory' }).click();
      await page.getByRole('dialog', { name: 'Change barcode?' }).getByRole('button', { name: 'Keep old barcode working (recommended)' }).click();
      await page.getByText('Barcode updated').waitFor();
      const saved = await until(async () => (await localRows(page, 'products')).find((p) => p.id === soap.id && p.barcode === 'SOAP-NEW'), 'the new barcode');
      assert.deepEqual([saved.barcodeAliases, saved.barcodeSource], [['SOAP1'], 'manual']);
      assert.equal(await field.inputValue(), 'SOAP-NEW');
      await page.screenshot({ path: join(artifactsDir, 'products-phone-barcode-saved.png') });
    },
  },
  {
    name: 'products phone: with GST and the inventory features on, the card editor has GST, tracking and bulk units and checks the serials',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await page.setViewportSize({ width: 375, height: 812 });
      const phone = product(s, { name: 'Redmi 13C', qty: 1, sellPrice: 9000, buyPrice: 8000, vendor: 'Ravi Mobiles', gstRate: 18 });
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [phone] },
        settings: { isGSTEnabled: true, inventoryBillingFeatures: { serialTrackingEnabled: true, bulkUnitsEnabled: true } } });
      const card = page.getByRole('list', { name: 'Stock Inventory' }).getByRole('listitem', { name: 'Redmi 13C' });
      // the card's own serial fields save on blur without opening the editor
      await card.getByText('Auto-saves on blur').waitFor();
      await card.getByLabel('IMEI 1 Redmi 13C').fill('  356789012345678 ');
      await card.getByLabel('IMEI 1 Redmi 13C').blur();
      await page.getByText('IMEI 1 updated').waitFor();
      await until(async () => (await localRows(page, 'products')).find((p) => p.id === phone.id)?.imei1 === '356789012345678', 'the IMEI saved trimmed');
      assert.equal(await card.getByRole('form').count(), 0);
      await card.getByText('Ravi Mobiles').click();
      const editor = card.getByRole('form', { name: 'Edit Redmi 13C' });
      assert.equal(await editor.getByLabel('GST (%)').inputValue(), '18');
      await editor.getByLabel('Tracking').selectOption({ label: 'Serial / IMEI' });
      await editor.getByLabel('Enable Bulk Units').waitFor();
      await editor.getByLabel('Qty').fill('3');
      await editor.getByLabel('Enter Serial Numbers / IMEIs (one per added unit)').fill('A1\nA2\nA2');
      await editor.getByRole('button', { name: 'Update Product' }).click();
      await page.getByText('Duplicate serial numbers in the list').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-phone-inline-tracking.png'), fullPage: true });
      assert.equal((await localRows(page, 'products')).find((p) => p.id === phone.id).qty, 1, 'nothing saved');
    },
  },
];

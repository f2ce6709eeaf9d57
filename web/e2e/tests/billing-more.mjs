// The billing screen's variant chooser, per-line serial fields, bulk price list and GST customer
// type, against the real local back end.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product as shopProduct, wedgeScan } from '../shop.mjs';

const product = (storeId, over) => shopProduct(storeId, { synced: 0, ...over });

export const tests = [
  {
    name: 'a cashier picks a variant, scans its IMEI into the line, switches to a bulk list and marks the buyer B2B',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kurta = product(s, { name: 'Cotton Kurta', barcode: 'KURTA', sellPrice: 500, qty: 0 });
      const red = product(s, { name: 'Cotton Kurta Red M', parentId: kurta.id, parent_id: kurta.id, sellPrice: 520, qty: 4 });
      const blue = product(s, { name: 'Cotton Kurta Blue L', parentId: kurta.id, parent_id: kurta.id, sellPrice: 520, qty: 0 });
      const biscuit = product(s, { name: 'Marie Biscuit', barcode: 'BISC', sellPrice: 10, qty: 48, hasConversion: true, conversionRate: 12, bulkUnit: 'Box', bulkRetailPrice: 9 });
      const settings = {
        isGSTEnabled: true, showGstCustomerType: true,
        inventoryBillingFeatures: { serialTrackingEnabled: true, bulkUnitsEnabled: true, serialFieldLabels: { imei1: 'IMEI', serialNo: 'Serial' } },
      };
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kurta, red, blue, biscuit] }, settings });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      // The first pull and the settings' own change notice redraw the screen; start once they are in.
      await page.waitForLoadState('networkidle');

      const scanBox = page.getByLabel('Scan box');
      await scanBox.fill('KURTA');
      await scanBox.press('Enter');
      const chooser = page.getByRole('dialog', { name: 'Select Variant' });
      await chooser.getByText('2 VARIANT(S) FOUND').waitFor();
      assert.ok(await chooser.getByRole('button', { name: /Blue L.*Out of stock/ }).isDisabled(), 'an out-of-stock variant cannot be picked');
      await page.screenshot({ path: join(artifactsDir, 'billing-variant-chooser.png'), fullPage: true });
      await chooser.getByRole('button', { name: /Red M.*4 left.*520/ }).click();
      await chooser.waitFor({ state: 'detached' });
      const names = page.getByLabel('Item name');
      assert.deepEqual(await names.evaluateAll((els) => els.map((e) => e.value)), ['Cotton Kurta Red M']);

      // The company's own labels; a scan into the IMEI field fills it and adds nothing to the cart.
      await page.getByLabel('IMEI', { exact: true }).first().focus();
      await wedgeScan(page, '356938035643809');
      await page.getByLabel('Serial', { exact: true }).first().fill('SN-77');
      assert.equal(await page.getByLabel('IMEI', { exact: true }).first().inputValue(), '356938035643809');
      assert.equal(await names.count(), 1);

      await scanBox.fill('BISC');
      await scanBox.press('Enter');
      await page.waitForFunction(() => document.querySelectorAll('[aria-label="Item name"]').length === 2);
      await page.getByRole('button', { name: 'Bulk Retail' }).click();
      const biscuitRow = page.locator('tr', { has: page.locator('input[value="Marie Biscuit"]') });
      assert.equal(await biscuitRow.getByLabel('Unit').inputValue(), 'Box');
      assert.equal(await biscuitRow.getByLabel('Rate').inputValue(), '108');

      const type = page.getByLabel('GST customer type');
      await type.selectOption({ label: 'B2B (GST registered)' });
      await page.getByRole('alert').filter({ hasText: 'B2B requires the GST-registered customer’s GSTIN.' }).waitFor();
      await page.getByLabel('GSTIN', { exact: true }).fill('27AAPFU0939F1ZV');
      await page.getByText('This bill counts as B2B').waitFor();

      await page.getByLabel('Phone').fill('9812345678');
      await page.getByLabel('Customer name').fill('Asha Traders');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-serial-bulk-b2b.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });

      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const kurtaLine = bill.items.find((l) => l.description === 'Cotton Kurta Red M');
      assert.deepEqual([kurtaLine.imei, kurtaLine.serialNo, kurtaLine.productId], ['356938035643809', 'SN-77', red.id]);
      const boxLine = bill.items.find((l) => l.description === 'Marie Biscuit');
      assert.deepEqual([boxLine.selectedUnit, boxLine.rate, boxLine.trueDeductQty], ['Box', 108, 12]);
    },
  },
  {
    name: 'in a store with two companies the bill\'s company is chosen on the billing screen, with its own GST switch',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const companies = [
        { id: 'main-co', name: 'Asha Textiles', isDefault: true, isGSTEnabled: true },
        { id: 'side-co', name: 'Asha Tailoring', isGSTEnabled: false, settings: { isGSTEnabled: false } },
      ];
      const cloth = product(owner.storeId, { name: 'Linen Cloth', barcode: 'LINEN', sellPrice: 300, qty: 9, companyId: 'all' });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [cloth] }, settings: { isGSTEnabled: true, companies } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.waitForLoadState('networkidle');
      const select = page.getByLabel('Billing company (GST on/off per company)');
      assert.deepEqual(await select.locator('option').allInnerTexts(), ['Asha Textiles (GST)', 'Asha Tailoring']);
      await page.getByLabel('Scan box').fill('LINEN');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('GST %').first().waitFor();
      await select.selectOption({ label: 'Asha Tailoring' });
      await page.getByLabel('GST %').waitFor({ state: 'detached' });
      assert.equal(await select.inputValue(), 'side-co');
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-company.png'), fullPage: true });
    },
  },
];

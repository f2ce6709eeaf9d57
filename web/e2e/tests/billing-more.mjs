// The billing screen's variant chooser, per-line serial fields, bulk price list and GST customer
// type, against the real local back end.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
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
      let settingsIn = false;
      page.on('console', (m) => { if (m.text().includes('Real-time settings update received')) settingsIn = true; });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kurta, red, blue, biscuit] }, settings });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      // The first pull and the settings' own change notice redraw the screen; start once they are in.
      await page.waitForLoadState('networkidle');
      for (let i = 0; i < 50 && !settingsIn; i++) await new Promise((r) => setTimeout(r, 100));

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

      // A line picture is kept small on the line and uploaded to the shop's pictures.
      const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==', 'base64');
      await page.getByLabel('Item image').first().setInputFiles({ name: 'kurta.png', mimeType: 'image/png', buffer: png });
      await page.getByText('Image Attached & Saved to Server').waitFor({ timeout: 15_000 });
      await page.getByRole('img', { name: 'Item image' }).first().waitFor();

      await scanBox.fill('BISC');
      await scanBox.press('Enter');
      await page.waitForFunction(() => document.querySelectorAll('[aria-label="Item name"]').length === 2);
      await page.getByRole('button', { name: 'Bulk Retail' }).click();
      const biscuitRow = page.locator('tr', { has: page.locator('input[value="Marie Biscuit"]') });
      assert.equal(await biscuitRow.getByLabel('Unit').inputValue(), 'Box');
      assert.equal(await biscuitRow.getByLabel('Rate').inputValue(), '108');

      // The full HSN search fills code and rate; "Custom…" takes a rate off the list.
      await biscuitRow.getByRole('button', { name: 'Search HSN' }).click();
      const hsn = page.getByRole('dialog', { name: 'HSN Code Search' });
      await hsn.getByRole('textbox').fill('biscuit');
      await page.screenshot({ path: join(artifactsDir, 'billing-hsn-search.png'), fullPage: true });
      await hsn.getByRole('button', { name: /1905 Bakery Products.*12% GST/ }).click();
      assert.equal(await biscuitRow.getByLabel('HSN').inputValue(), '1905');
      assert.equal(await biscuitRow.getByLabel('GST %').inputValue(), '12');
      const kurtaRow = page.locator('tr', { has: page.locator('input[value="Cotton Kurta Red M"]') });
      await kurtaRow.getByLabel('GST %').selectOption({ label: 'Custom…' });
      await kurtaRow.getByPlaceholder('GST % (0-100)').fill('7.5');
      await kurtaRow.getByPlaceholder('GST % (0-100)').press('Enter');
      assert.equal(await kurtaRow.getByLabel('GST %').inputValue(), '7.5');

      const type = page.getByLabel('Customer GST type');
      await type.selectOption({ label: 'B2B — GST-registered customer' });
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
      assert.deepEqual([boxLine.hsn, boxLine.gstRate, kurtaLine.gstRate], ['1905', 12, 7.5]);
      assert.match(kurtaLine.image, new RegExp(`^https?://.*/${s}/items/item_img_${kurtaLine.id}_\\d+_`));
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
  {
    name: 'a hand-typed item offers the registered suppliers of its kind and refuses a name kept for daily stock',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const earlier = {
        id: randomUUID(), storeId: s, invoiceNo: 'INV-900', date: '2026-01-02', customerName: 'Walk-in', customerPhone: '', category: 'sales', paymentMethod: 'cash',
        grandTotal: 40, receivedAmount: 40, synced: 1, items: [{ id: 'x', description: 'Loose Nails', qty: 1, rate: 40, vendor: 'Ravi Hardware', addToStockMode: 'daily' }],
      };
      const suppliers = [
        { id: randomUUID(), storeId: s, companyId: 'default', name: 'Time House', vendorType: 'inventory', synced: 0 },
        { id: randomUUID(), storeId: s, companyId: 'default', name: 'Fixit Parts', vendorType: 'service', synced: 0 },
      ];
      await openShop(page, b, owner, { view: 'billing', seed: { invoices: [earlier], suppliers } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.waitForLoadState('networkidle');
      await page.getByLabel('Item name').first().fill('Wall Clock');
      const panel = page.getByLabel('New Item - Add to Stock?');
      await panel.getByRole('button', { name: 'Standard' }).click();
      const offered = () => panel.getByLabel('Supplier *').locator('option').evaluateAll((els) => els.map((e) => e.textContent).filter((n) => n !== 'Select...' && n !== '+ Add New...'));
      assert.deepEqual(await offered(), ['Time House']);
      await panel.getByRole('button', { name: 'Daily' }).click();
      assert.deepEqual(await offered(), ['Fixit Parts', 'Ravi Hardware', 'Time House']);
      await panel.getByRole('button', { name: 'Standard' }).click();
      await panel.getByLabel('Supplier *').selectOption('+ Add New...');
      await panel.getByLabel('Supplier Name').fill('ravi hardware');
      await panel.getByRole('button', { name: 'Add to stock' }).click();
      await page.getByText('"ravi hardware" already exists as a Sales (Daily) supplier.', { exact: false }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-supplier-refused.png'), fullPage: true });
      assert.equal((await localRows(page, 'products')).filter((p) => p.name === 'Wall Clock').length, 0, 'nothing is created');
    },
  },
];

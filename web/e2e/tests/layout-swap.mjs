// A half-made bill survives the window crossing the phone width: the frame swaps its layout
// around the open screen instead of starting the screen again.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product, wedgeScan } from '../shop.mjs';

export const tests = [
  {
    name: 'the typed customer and the cart stay while the window narrows past 1024 px and widens again',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, synced: 0 });
      await page.setViewportSize({ width: 1280, height: 800 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [tea] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor();

      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, '8901000000011');
      await page.getByLabel('Item name').first().waitFor();
      await page.getByLabel('Customer name').fill('Meena Rao');
      // typed but not yet applied: held by the screen alone
      await page.getByLabel('Coupon code').fill('diwali10');

      const bill = async () => ({
        customer: await page.getByLabel('Customer name').inputValue(),
        coupon: await page.getByLabel('Coupon code').inputValue(),
        items: await page.getByLabel('Item name').evaluateAll((els) => els.map((e) => e.value)),
      });
      const expected = { customer: 'Meena Rao', coupon: 'DIWALI10', items: ['Assam Tea 250g'] };
      assert.deepEqual(await bill(), expected);

      await page.setViewportSize({ width: 900, height: 800 });
      await page.getByRole('button', { name: 'Open menu' }).waitFor();
      assert.deepEqual(await bill(), expected, 'the phone frame shows the same bill');
      await page.screenshot({ path: join(artifactsDir, 'layout-swap-phone.png'), fullPage: true });

      await page.setViewportSize({ width: 1280, height: 800 });
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor();
      assert.deepEqual(await bill(), expected, 'the desktop frame shows the same bill again');
      await page.screenshot({ path: join(artifactsDir, 'layout-swap-desktop.png'), fullPage: true });
    },
  },
];

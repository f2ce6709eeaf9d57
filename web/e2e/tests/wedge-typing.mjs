// Typing fast beside the keyboard-wedge listener: a person's keys at about 13 a second reach the
// customer fields whole, and a scanner's code still lands in the cart without touching them.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

export const tests = [
  {
    name: 'a cashier types the customer at 70 ms a key, then scans at 5 ms a key into the same field',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, synced: 0 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [tea] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      const name = page.getByLabel('Customer name');
      await name.click();
      await page.keyboard.type('Ravi Kumar', { delay: 70 });
      const phone = page.getByLabel('Phone');
      await phone.click();
      await page.keyboard.type('9880012345', { delay: 70 });
      await page.waitForTimeout(300);
      assert.equal(await name.inputValue(), 'Ravi Kumar');
      assert.equal(await phone.inputValue(), '9880012345');

      await name.click();
      await page.keyboard.press('End');
      // The scanner through the same keyboard, so both runs carry the page's own key times.
      await page.keyboard.type('8901000000011', { delay: 5 });
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value === 'Assam Tea 250g'));
      await page.waitForTimeout(300);
      assert.equal(await name.inputValue(), 'Ravi Kumar', 'the scan leaves the typed name as it was');
      await page.screenshot({ path: join(artifactsDir, 'wedge-typing.png'), fullPage: true });
    },
  },
];

// Typing fast beside the keyboard-wedge listener: a person's keys at about 13 a second reach the
// customer fields whole, and a scanner's code still lands in the cart without touching them; on the
// products screen keys typed 60 ms apart show in the search box at once and the search uses them all.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product, wedgeScan } from '../shop.mjs';

// A person's keys, stamped `gapMs` apart as the keyboard stamps them but sent back to back, so the
// box can be read before any wait of the listener's has run out.
async function stampedKeyboard(page, gapMs) {
  const cdp = await page.context().newCDPSession(page);
  let at = Date.now() / 1000;
  const send = async (key, text) => {
    at += gapMs / 1000;
    const code = key === 'Enter' ? 'Enter' : key === ' ' ? 'Space' : /\d/.test(key) ? `Digit${key}` : `Key${key.toUpperCase()}`;
    const vk = key === 'Enter' ? 13 : key.toUpperCase().charCodeAt(0);
    await cdp.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code, text, unmodifiedText: text, windowsVirtualKeyCode: vk, timestamp: at });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk, timestamp: at + 0.002 });
  };
  return {
    type: async (text) => { for (const ch of text) await send(ch, ch); },
    enter: () => send('Enter', '\r'),
    done: () => cdp.detach(),
  };
}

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
  {
    name: 'on the products screen a person types the search at 60 ms a key and presses Enter: every key shows at once and the search uses them all; a scan into the box still opens its product',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const rice = product(owner.storeId, { name: 'Basmati Rice 5kg', barcode: '8901000000028', sellPrice: 650, qty: 10 });
      const dal = product(owner.storeId, { name: 'Toor Dal 1kg', barcode: '8901000000035', sellPrice: 160, qty: 10 });
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [rice, dal] } });
      const list = page.getByRole('table');
      await list.getByText('Toor Dal 1kg', { exact: true }).waitFor();

      const search = page.getByRole('searchbox', { name: 'Search products' });
      await search.click();
      const keys = await stampedKeyboard(page, 60);
      const seen = [];
      for (const ch of 'basmati') {
        await keys.type(ch);
        seen.push(await search.inputValue());
      }
      assert.deepEqual(seen, ['b', 'ba', 'bas', 'basm', 'basma', 'basmat', 'basmati'], 'each key shows in the box as it is typed, in order');
      await keys.type(' rice');
      await keys.enter();
      await keys.done();
      assert.equal(await search.inputValue(), 'basmati rice', 'read at once, the box holds every key');
      await page.waitForTimeout(300);
      assert.equal(await search.inputValue(), 'basmati rice', 'no key comes back later');
      await list.getByText('Basmati Rice 5kg', { exact: true }).waitFor();
      assert.equal(await list.getByText('Toor Dal 1kg', { exact: true }).count(), 0, 'the search used the whole text');
      assert.equal(await page.getByRole('dialog').count(), 0, 'a typed search and its Enter open no product form');

      // a scanner's code into the same box opens its product and leaves the typed search as it was
      await wedgeScan(page, '8901000000035');
      const form = page.getByRole('dialog');
      await form.waitFor();
      assert.equal(await form.getByLabel('Product Name').inputValue(), 'Toor Dal 1kg');
      assert.equal(await search.inputValue(), 'basmati rice');
      await page.screenshot({ path: join(artifactsDir, 'wedge-typing-products-search.png'), fullPage: true });
    },
  },
];

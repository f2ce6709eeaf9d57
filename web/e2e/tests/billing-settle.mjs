// A dialog opened on the billing screen in the first seconds after a start stays open while the
// first pull and the settings' change notice come in.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

export const tests = [
  {
    name: 'the variant chooser opened as the screen is drawn stays open through the first pull',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kurta = product(s, { name: 'Cotton Kurta', barcode: 'KURTA', sellPrice: 500, qty: 0, synced: 0 });
      const red = product(s, { name: 'Cotton Kurta Red M', parentId: kurta.id, parent_id: kurta.id, sellPrice: 520, qty: 4, synced: 0 });
      const blue = product(s, { name: 'Cotton Kurta Blue L', parentId: kurta.id, parent_id: kurta.id, sellPrice: 520, qty: 2, synced: 0 });
      const pulls = [];
      page.on('console', (m) => { if (/Starting Pull Sync|Real-time settings update/.test(m.text())) pulls.push(m.text()); });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kurta, red, blue] }, settings: { isGSTEnabled: true, inventoryBillingFeatures: { bulkUnitsEnabled: true } } });

      // A fresh start: the scan goes in as soon as the screen is drawn, before the pull is back.
      pulls.length = 0;
      await page.reload({ waitUntil: 'domcontentloaded' });
      const scanBox = page.getByLabel('Scan box');
      await scanBox.fill('KURTA');
      await scanBox.press('Enter');
      const chooser = page.getByRole('dialog', { name: 'Select Variant' });
      await chooser.waitFor();
      await page.evaluate(() => {
        window.__screen = document.querySelector('[data-view="billing"]');
        window.__hidden = 0;
        new MutationObserver(() => {
          const d = document.querySelector('[role="dialog"][aria-label="Select Variant"]');
          if (!d || !d.checkVisibility()) window.__hidden++;
        }).observe(document.body, { subtree: true, childList: true, attributes: true });
      });
      await page.waitForLoadState('networkidle');
      for (let i = 0; i < 100 && !pulls.length; i++) await new Promise((r) => setTimeout(r, 100));
      await page.waitForLoadState('networkidle');

      assert.ok(pulls.length, 'a pull ran while the chooser was open');
      assert.equal(await page.evaluate(() => window.__hidden), 0, 'the chooser was never hidden or closed');
      assert.ok(await page.evaluate(() => window.__screen === document.querySelector('[data-view="billing"]')), 'the screen was not drawn anew');
      await page.screenshot({ path: join(artifactsDir, 'billing-dialog-after-first-pull.png'), fullPage: true });
      await chooser.getByRole('button', { name: /Red M.*4 left/ }).click();
      assert.deepEqual(await page.getByLabel('Item name').evaluateAll((els) => els.map((e) => e.value)), ['Cotton Kurta Red M']);
    },
  },
];

// A Save pressed while a scanned code is still waiting for the catalogue to load: the screen says
// it will save once the item is on the bill, and the saved bill holds the scanned line.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

export const tests = [
  {
    name: 'a Save pressed before a scanned item has come waits for it and saves the bill with it',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const kettle = product(owner.storeId, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 800, buyPrice: 500, qty: 10 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kettle] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      // A second tab of the shop holds the products table in a write, so the reopened screen's
      // catalogue cannot load until it lets go.
      const holder = await page.context().newPage();
      await holder.route(`${b.origin}/hold`, (r) => r.fulfill({ body: '<p>hold</p>', contentType: 'text/html' }));
      await holder.goto(`${b.origin}/hold`);
      await holder.evaluate(async () => {
        const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
        window.release = false;
        const until = Date.now() + 60_000;
        const store = db.transaction('products', 'readwrite').objectStore('products');
        const spin = () => { if (!window.release && Date.now() < until) store.get('none').onsuccess = spin; };
        spin();
      });

      await page.reload({ waitUntil: 'domcontentloaded' });
      await page.getByLabel('Scan box').waitFor({ timeout: 60_000 });
      await page.getByLabel('Scan box').pressSequentially('KET-1', { delay: 60 });
      await page.getByLabel('Scan box').press('Enter');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Saving as soon as the scanned item is on the bill').waitFor({ timeout: 20_000 });
      assert.equal(await page.getByText('At least one valid item required').count(), 0, 'the bill is not refused as empty');
      await page.screenshot({ path: join(artifactsDir, 'billing-scan-wait.png'), fullPage: true });

      await holder.evaluate(() => { window.release = true; });
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 30_000 });
      const bill = await until(async () => (await localRows(page, 'invoices')).find((i) => (i.items ?? []).some((l) => l.description === 'Steel Kettle')), 'the saved bill with the kettle');
      assert.equal(bill.items.filter((l) => l.description === 'Steel Kettle').length, 1);
      assert.equal(Number(bill.items.find((l) => l.description === 'Steel Kettle').rate), 800);
      await holder.close();
    },
  },
];

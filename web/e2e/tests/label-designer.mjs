// The Label Designer tried as a new user would, without a label printer: find a product, add its
// stickers, change what the sticker shows, and print through the system print.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

export const tests = [
  {
    name: 'a new user adds stickers, changes the design and prints through the system print',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1500, height: 950 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', barcode: 'TEA250', sellPrice: 120, qty: 4, category: 'Grocery' });
      const pen = product(s, { name: 'Blue Pen', sku: 'PEN-1', sellPrice: 10, qty: 2, category: 'Stationery' });
      await openShop(page, b, owner, { view: 'labelDesigner', seed: { products: [tea, pen] } });
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByText('No label printer saved').waitFor();
      const preview = page.getByRole('img', { name: 'Label preview' });
      await preview.getByText('Sample Product').waitFor();

      await page.getByLabel('Search products').pressSequentially('tea', { delay: 60 });
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.getByRole('button', { name: 'Add one sticker of Blue Pen' }).count(), 0, 'the search narrows the list');
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).click();
      const count = page.getByRole('textbox', { name: 'Stickers of Assam Tea 250g' });
      assert.equal(await count.inputValue(), '1');
      await page.getByRole('button', { name: 'Add stickers of Assam Tea 250g for all its stock' }).click();
      assert.equal(await count.inputValue(), '4', 'All takes the stock');
      await preview.getByText('Assam Tea 250g').waitFor();
      await preview.getByText('Rs 120').waitFor();

      await page.getByLabel('Custom Line 1 text').pressSequentially('Fresh stock', { delay: 60 });
      await preview.getByText('Fresh stock').waitFor();
      await page.getByLabel('Show Price').uncheck();
      assert.equal(await preview.getByText('Rs 120').count(), 0, 'the price is off the sticker');
      await page.getByLabel('Sticker size').selectOption({ label: '58×40 mm — price tag' });
      await page.getByText('58 × 40 mm = 2.28 × 1.57 in').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'label-designer.png') });

      await page.getByRole('button', { name: 'Print', exact: true }).click();
      await page.waitForFunction(() => (window.__printed ?? 0) > 0, null, { timeout: 20_000 });
      // the design outlives a reload: it was saved for this product
      await page.reload();
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByLabel('Search products').pressSequentially('tea', { delay: 60 });
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).click();
      await preview.getByText('Fresh stock').waitFor();
      assert.equal(await preview.getByText('Rs 120').count(), 0);
    },
  },
];

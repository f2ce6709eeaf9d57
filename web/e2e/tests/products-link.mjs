// The bulk grid against the real local back end: names and categories picked from the suggestions
// or created with "+ Create", rows linked to the products they name (by the name, or by one near
// name of whole words), several near names warned about and saved as new, and a bill photo read by
// the bill scanner straight into the grid and saved from there.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const billPhoto = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'bill-photo.png');

export const tests = [
  {
    name: 'products: grid suggestions pick a product or create a category, rows link to their products, several near names warn, a bill photo fills the grid',
    backend: true,
    timeoutMs: 200_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const seed = [
        product(s, { name: 'Steel Kettle', buyPrice: 500, sellPrice: 800, qty: 10, hsn: '7323', category: 'Kitchen', vendor: 'Ravi Traders' }),
        product(s, { name: 'Pencil Box', buyPrice: 40, sellPrice: 60, qty: 4, category: 'Stationery Items' }),
        product(s, { name: 'Tea Powder', buyPrice: 200, sellPrice: 240, qty: 20, gstRate: 5 }),
        product(s, { name: 'Maggi Noodles 70g', buyPrice: 12, sellPrice: 14, qty: 1 }),
        product(s, { name: 'Maggi Noodles 140g', buyPrice: 24, sellPrice: 28, qty: 1 }),
      ];
      await openShop(page, b, owner, { view: 'inventory', seed: { products: seed } });
      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });

      // ---- a known name picked from the list fills its row from the product
      await grid.getByLabel('Product Name 1', { exact: true }).fill('steel');
      const names = page.getByRole('listbox');
      await names.getByRole('option', { name: 'Steel Kettle' }).waitFor();
      assert.deepEqual(await names.getByRole('option').allInnerTexts(), ['Steel Kettle', '+ Create "steel"']);
      await page.screenshot({ path: join(artifactsDir, 'products-link-suggest.png'), fullPage: true });
      await names.getByRole('option', { name: 'Steel Kettle' }).click();
      await grid.getByText('Exists (Stock: 10)').waitFor();
      assert.equal(await grid.getByLabel('Product Name 1', { exact: true }).inputValue(), 'Steel Kettle');
      assert.equal(await grid.getByLabel('Buy Price 1', { exact: true }).inputValue(), '500');
      await grid.getByLabel('Qty 1', { exact: true }).fill('2');

      // ---- a new category taken with "+ Create" from the keyboard: Enter picks, it does not save the grid
      await grid.getByLabel('Product Name 2', { exact: true }).fill('Pen');
      await grid.getByLabel('Category 2', { exact: true }).fill('Stationery');
      const cats = page.getByRole('listbox');
      assert.deepEqual(await cats.getByRole('option').allInnerTexts(), ['Stationery Items', '+ Create "Stationery"']);
      await grid.getByLabel('Category 2', { exact: true }).press('ArrowUp');
      await grid.getByLabel('Category 2', { exact: true }).press('Enter');
      await cats.waitFor({ state: 'detached' });
      assert.equal(await grid.getByLabel('Category 2', { exact: true }).inputValue(), 'Stationery');
      await grid.getByLabel('Qty 2', { exact: true }).fill('5');
      await grid.getByLabel('Buy Price 2', { exact: true }).fill('5');

      // ---- several near names: the row says so, and the save warns and adds it as new
      await grid.getByLabel('Product Name 3', { exact: true }).fill('Maggi Noodles');
      await grid.getByLabel('Product Name 3', { exact: true }).press('Escape');
      assert.equal(await grid.count(), 1, 'Escape closed the list, not the grid');
      await grid.getByLabel('Qty 3', { exact: true }).click();
      await grid.getByText('⚠️ Multiple matches. Type more.').waitFor();
      await grid.getByLabel('Qty 3', { exact: true }).fill('3');
      await grid.getByRole('button', { name: 'Drag here or click to add row' }).click();
      // one near name of whole words: added to that product under its own name
      await grid.getByLabel('Product Name 4', { exact: true }).fill('Tea Powder Loose');
      await grid.getByLabel('Qty 4', { exact: true }).fill('4');
      for (const i of [1, 2, 3, 4]) await grid.getByLabel(`Supplier * ${i}`, { exact: true }).fill('Ravi Traders');
      await page.keyboard.press('Escape'); // a supplier list left open closes first
      assert.equal(await grid.count(), 1);
      await page.screenshot({ path: join(artifactsDir, 'products-link-grid.png'), fullPage: true });
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Saved: Updated 2, Added 2 items').waitFor();
      await page.getByText('Multiple matches found for "Maggi Noodles". Could not auto-link.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-link-saved.png'), fullPage: true });
      const stock = await until(async () => {
        const rows = (await localRows(page, 'products')).filter((p) => p.storeId === s);
        return rows.length === 7 && Object.fromEntries(rows.map((p) => [p.name, [p.qty, p.category]]));
      }, 'two new products');
      assert.deepEqual(stock, {
        'Steel Kettle': [12, 'Kitchen'], 'Pencil Box': [4, 'Stationery Items'], 'Tea Powder': [24, 'General'], 'Maggi Noodles 70g': [1, 'General'],
        'Maggi Noodles 140g': [1, 'General'], Pen: [5, 'Stationery'], 'Maggi Noodles': [3, 'General'],
      });

      // ---- Scan Bill: the photo's lines open the grid, the known ones linked to their products
      await page.getByRole('button', { name: 'Scan Bill' }).click();
      await page.getByRole('dialog', { name: 'Select Photo Source' }).waitFor();
      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: /Gallery/ }).click();
      await (await chooser).setFiles(billPhoto);
      const scan = page.getByRole('dialog', { name: 'Vision Robot' });
      await scan.getByRole('button', { name: /Offline Scan/ }).click();
      await scan.getByText('OFFLINE SCAN', { exact: true }).waitFor({ timeout: 90_000 });
      await scan.getByRole('button', { name: 'Import 3 Items' }).click();
      await page.getByText('Loaded 3 items into Bulk Editor').waitFor();
      const loaded = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      const cell = (label, i) => loaded.getByLabel(`${label} ${i}`, { exact: true }).inputValue();
      const rows = [];
      for (const i of [1, 2, 3]) rows.push([await cell('Product Name', i), await cell('Qty', i), await cell('Sell Price', i), await cell('Buy Price', i), await cell('Supplier *', i)]);
      assert.deepEqual(rows, [
        ['Steel Kettle', '2', '800', '500', 'SRI LAKSHMI AGENCIES'],
        ['Tea Powder', '3', '240', '200', 'SRI LAKSHMI AGENCIES'],
        ['Jaggery Block', '1', '60', '', 'SRI LAKSHMI AGENCIES'],
      ]);
      await page.screenshot({ path: join(artifactsDir, 'products-link-scan.png'), fullPage: true });

      // ---- the same suggestions on a phone's cards
      await page.setViewportSize({ width: 412, height: 860 });
      const card = loaded.getByRole('region', { name: 'Row 3', exact: true });
      await card.getByLabel('Product Name 3', { exact: true }).fill('pencil');
      await page.getByRole('listbox').getByRole('option', { name: 'Pencil Box' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-link-phone.png') });
      await page.getByRole('listbox').getByRole('option', { name: 'Pencil Box' }).click();
      await card.getByText('Exists (Stock: 4)').waitFor();
      // renamed after the pick, the row is a new product again and the picked one keeps its stock
      await card.getByLabel('Product Name 3', { exact: true }).fill('Pencil Sharpener');
      await page.keyboard.press('Escape');
      await card.getByLabel('Supplier * 3', { exact: true }).click();
      await card.getByText('Exists (Stock: 4)').waitFor({ state: 'detached' });
      await loaded.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Saved: Updated 2, Added 1 items').waitFor();
      const after = await until(async () => {
        const rows = (await localRows(page, 'products')).filter((p) => p.storeId === s);
        return rows.length === 8 && Object.fromEntries(rows.map((p) => [p.name, p.qty]));
      }, 'the scanned rows saved');
      assert.deepEqual([after['Steel Kettle'], after['Tea Powder'], after['Pencil Box'], after['Pencil Sharpener']], [14, 27, 4, 1]);
    },
  },
];

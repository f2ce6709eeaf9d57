// Variants and the bulk grid against the real local back end: two variants made in the variant
// editor, found by their codes on the products screen and sold from the billing screen; the bulk
// grid with a column hidden on this device, a value filled down a column and a duplicate flagged.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, putInCloud, wedgeScan } from '../shop.mjs';

async function until(fn, label, ms = 20_000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${label}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function rightDrag(page, from, to) {
  const box = async (l) => { const b = await l.boundingBox(); return [b.x + b.width / 2, b.y + b.height / 2]; };
  await page.mouse.move(...(await box(from)));
  await page.mouse.down({ button: 'right' });
  for (const l of to) await page.mouse.move(...(await box(l)), { steps: 4 });
  await page.mouse.up({ button: 'right' });
}

export const tests = [
  {
    name: 'products: two variants made in the variant editor are found by their codes and one is sold from the billing screen',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const polo = product(s, { name: 'Polo Shirt', vendor: 'Ravi Traders', buyPrice: 300, sellPrice: 499, qty: 0, category: 'Apparel', hsn: '6105' });
      // the supplier and HSN live in the cloud row too, so the first pull keeps them
      await putInCloud(b, { products: [polo] });
      await b.sql(`update public.products set vendor = 'Ravi Traders', hsn_code = '6105' where id = '${polo.id}'`);
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [polo] } });

      // a plain product first takes its own colour; after that the editor adds variants
      await page.getByRole('button', { name: 'Add Variant Polo Shirt' }).click();
      const details = page.getByRole('dialog', { name: 'Shade, size and colour: Polo Shirt' });
      await details.getByLabel('Colour').fill('Navy');
      await details.getByRole('button', { name: 'Save Details' }).click();
      await page.getByText('Shade, size, and colour saved').waitFor();

      for (const [name, size, qty, code] of [['Polo Shirt M', 'M', '5', 'POLO-M'], ['Polo Shirt L', 'L', '3', 'POLO-L']]) {
        await page.getByRole('button', { name: 'Add Variant Polo Shirt' }).click();
        const editor = page.getByRole('dialog', { name: 'Add Variant: Polo Shirt' });
        await editor.getByLabel('Variant Name').fill(name);
        await editor.getByLabel('Size').fill(size);
        await editor.getByLabel('Colour').fill('Navy');
        await editor.getByLabel('Opening Stock').fill(qty);
        await editor.getByLabel('Barcode').fill(code);
        if (size === 'L') await page.screenshot({ path: join(artifactsDir, 'products-variant-editor.png'), fullPage: true });
        await editor.getByRole('button', { name: 'Save Variant' }).click();
        await page.getByText(`Variant "${name}" added`).waitFor();
      }
      const variants = await until(async () => {
        const rows = (await localRows(page, 'products')).filter((p) => p.parentId === polo.id);
        return rows.length === 2 && rows;
      }, 'two variants');
      assert.deepEqual(variants.map((v) => [v.name, v.qty, v.category, v.vendor, v.variation_data.size]).sort(), [['Polo Shirt L', 3, 'Apparel', 'Ravi Traders', 'L'], ['Polo Shirt M', 5, 'Apparel', 'Ravi Traders', 'M']]);
      const bills = await localRows(page, 'purchases');
      assert.equal(bills.length, 1, 'both variants went on one open bill of the supplier');
      assert.deepEqual(bills[0].items.map((i) => i.qty), [5, 3]);

      await page.getByRole('cell', { name: /^Polo Shirt\s*2 variants$/ }).click();
      await page.getByText('↳ Polo Shirt M').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-variants-listed.png'), fullPage: true });

      const scan = page.getByLabel('Scan barcode...');
      await scan.fill('POLO-L');
      await scan.press('Enter');
      await page.getByText('Found variant: Polo Shirt L').waitFor();
      await page.getByRole('dialog', { name: 'Update Product' }).getByRole('button', { name: 'Cancel' }).click();

      await page.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'billing' })));
      await page.waitForSelector('[data-view="billing"]');
      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, 'POLO-M');
      await page.waitForFunction(() => [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value === 'Polo Shirt M'));
      await page.screenshot({ path: join(artifactsDir, 'products-variant-sold.png'), fullPage: true });
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const m = variants.find((v) => v.name === 'Polo Shirt M');
      await until(async () => (await localRows(page, 'products')).find((p) => p.id === m.id)?.qty === 4, 'the sold variant to lose one unit');
    },
  },
  {
    name: 'products: the bulk grid keeps a hidden column hidden, fills a supplier down the column and flags a duplicate before merging it',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'inventory' });

      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      let grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      await grid.getByText('Columns').click();
      await grid.getByRole('checkbox', { name: 'HSN Code' }).uncheck();
      assert.equal(await grid.getByLabel('HSN Code 1').count(), 0);
      await grid.getByRole('button', { name: 'Close' }).click();
      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      await grid.getByLabel('Product Name 1').waitFor();
      assert.equal(await grid.getByLabel('HSN Code 1').count(), 0, 'the column stays hidden when the grid opens again');
      assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('kestrova_bulkColVis')).hsn), false);

      const rows = [['Pen', '5', '10', '3'], ['pen', '5', '10', '4'], ['Ink Bottle', '20', '35', '1']];
      for (const [i, [name, buy, sell, qty]] of rows.entries()) {
        await grid.getByLabel(`Product Name ${i + 1}`).fill(name);
        await grid.getByLabel(`Buy Price ${i + 1}`).fill(buy);
        await grid.getByLabel(`Sell Price ${i + 1}`).fill(sell);
        await grid.getByLabel(`Qty ${i + 1}`, { exact: true }).fill(qty);
      }
      await grid.getByLabel('Supplier * 1').fill('Ravi Traders');
      await rightDrag(page, grid.getByLabel('Supplier * 1'), [grid.getByLabel('Supplier * 2'), grid.getByLabel('Supplier * 3')]);
      assert.deepEqual(await Promise.all([2, 3].map((i) => grid.getByLabel(`Supplier * ${i}`).inputValue())), ['Ravi Traders', 'Ravi Traders']);

      const dupes = grid.getByRole('status', { name: '⚠️ Duplicate items in grid:' });
      await dupes.getByText('Pen — 2 rows, qty 7').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-bulk-grid.png'), fullPage: true });
      await dupes.getByRole('button', { name: 'Merge Duplicate Rows' }).click();
      await page.getByText('Merged 1 duplicate row(s) in grid!').waitFor();
      assert.equal(await grid.getByLabel('Qty 1', { exact: true }).inputValue(), '7');
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Added 2 new items').waitFor();
      const saved = await until(async () => {
        const p = (await localRows(page, 'products')).filter((x) => x.storeId === owner.storeId);
        return p.length === 2 && p;
      }, 'two products');
      assert.deepEqual(saved.map((p) => [p.name, p.qty, p.vendor]).sort(), [['Ink Bottle', 1, 'Ravi Traders'], ['Pen', 7, 'Ravi Traders']]);
    },
  },
];

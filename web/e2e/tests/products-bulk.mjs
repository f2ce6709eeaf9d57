// Variants and the bulk grid against the real local back end: two variants made in the variant
// editor, found by their codes on the products screen and sold from the billing screen; the bulk
// grid with a column hidden on this device, a value filled down a column and a duplicate flagged.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, putInCloud, wedgeScan, until } from '../shop.mjs';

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

      await page.getByRole('cell', { name: /^Polo Shirt\s*Colour: Navy\s*2 variants$/ }).click();
      await page.getByRole('cell', { name: /^↳ Polo Shirt M\s*Size: M · Colour: Navy$/ }).waitFor();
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
    name: 'products: on a phone the bulk grid is a list of cards with tabs, and fill mode copies a tapped field into the cards tapped next',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'inventory' });
      await page.setViewportSize({ width: 412, height: 860 });
      await page.getByRole('button', { name: 'Bulk Add Stock' }).click();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      assert.equal(await grid.getByRole('table').count(), 0, 'no table on a phone');
      assert.ok(await page.evaluate(() => document.body.classList.contains('allow-landscape')));

      await grid.getByLabel('Rows to add').fill('10');
      await grid.getByRole('button', { name: '+ Add 10 Rows' }).click();
      for (const [i, name] of ['Pen', 'Ink Bottle', 'Stapler'].entries()) await grid.getByLabel(`Product Name ${i + 1}`, { exact: true }).fill(name);
      const card1 = grid.getByRole('region', { name: 'Row 1', exact: true });
      await card1.getByRole('tab', { name: 'Pricing' }).click();
      await card1.getByLabel('Buy Price 1', { exact: true }).fill('5');
      assert.equal(await card1.getByLabel('Product Name 1', { exact: true }).count(), 0, 'one tab of a card at a time');
      await card1.getByRole('tab', { name: 'Basic' }).click();
      await grid.getByLabel('Supplier * 1', { exact: true }).fill('Ravi Traders');

      await grid.getByRole('button', { name: 'Enable Fill Mode' }).click();
      for (const i of [1, 2, 3]) await grid.getByLabel(`Supplier * ${i}`, { exact: true }).click();
      await grid.getByText('Copying Supplier * from row 1').waitFor();
      assert.deepEqual(await Promise.all([2, 3].map((i) => grid.getByLabel(`Supplier * ${i}`, { exact: true }).inputValue())), ['Ravi Traders', 'Ravi Traders']);
      assert.equal(await grid.getByLabel('Product Name 2', { exact: true }).inputValue(), 'Ink Bottle', 'a supplier copy leaves the name alone');
      await page.screenshot({ path: join(artifactsDir, 'products-bulk-phone-cards.png'), fullPage: true });

      await grid.getByRole('button', { name: 'Stop Fill Mode' }).click();
      await grid.getByRole('button', { name: 'Load More (3 remaining)' }).click();
      await grid.getByLabel('Product Name 13').waitFor();
      await grid.getByRole('button', { name: 'Close' }).click();
      assert.equal(await page.evaluate(() => document.body.classList.contains('allow-landscape')), false);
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
  {
    name: 'products: with serial tracking on, a row\'s IMEI is edited in place under the field name the owner gave it',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const phone = product(owner.storeId, { name: 'Redmi 12', sellPrice: 9999, qty: 2 });
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [phone] } });

      await page.getByRole('button', { name: /^Customize features/ }).click();
      const panel = page.getByRole('dialog', { name: 'Inventory & billing features' });
      await panel.getByRole('switch', { name: /Track Serial \/ IMEI/ }).click();
      await page.getByText('Features updated for this company').waitFor();
      await panel.getByLabel('Field name IMEI 1').fill('Handset IMEI');
      await panel.getByLabel('Field name IMEI 1').press('Enter');
      await page.getByText('Field names updated for this company').waitFor();
      await page.keyboard.press('Escape');

      const imei = page.getByLabel('Handset IMEI Redmi 12');
      await imei.fill(' 356789012345678 ');
      await imei.press('Enter');
      await page.getByText('Handset IMEI updated').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-serial-fields.png'), fullPage: true });
      await until(async () => (await localRows(page, 'products')).find((p) => p.id === phone.id)?.imei1 === '356789012345678', 'the IMEI on the product');
    },
  },
];

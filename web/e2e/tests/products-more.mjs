// More of the products screen against the real local back end: categories renamed, deleted and
// offered while typing; a pasted list staged and saved through the bulk grid; the phone cards;
// the inventory PDF.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

const openProducts = (page, b, owner, seed = {}) => openShop(page, b, owner, { view: 'inventory', seed });
const product = (storeId, over) => ({ id: randomUUID(), storeId, companyId: 'default', buyPrice: 40, sellPrice: 60, unit: 'pcs', type: 'product', category: 'General', vendor: 'Ravi Traders', synced: 0, ...over });

const byName = async (page, name) => (await localRows(page, 'products')).find((p) => p.name === name);

export const tests = [
  {
    name: 'products: categories renamed and deleted in the manager, then offered while typing in the product form',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openProducts(page, b, owner, { products: [
        product(s, { name: 'Flip Cover', category: 'Covers', qty: 4 }), product(s, { name: 'Back Cover', category: 'Covers', qty: 6 }), product(s, { name: 'Earphones', category: 'Audio', qty: 3 }),
      ] });
      await page.getByRole('button', { name: 'Manage Categories' }).click();
      const manager = page.getByRole('dialog', { name: 'Manage Categories' });
      const cats = manager.getByRole('region', { name: 'Categories' });
      await cats.getByText('2 items').waitFor();
      await cats.getByRole('button', { name: 'Rename Covers' }).click();
      await cats.getByLabel('New name for Covers').fill('Mobile Covers');
      await cats.getByLabel('New name for Covers').press('Enter');
      await page.getByText("Renamed category 'Covers' to 'Mobile Covers'").waitFor();
      await cats.getByRole('button', { name: 'Delete Audio' }).click();
      const confirm = page.getByRole('dialog', { name: 'Delete' });
      await confirm.getByText('Delete category "Audio"? This will remove it from all products.').waitFor();
      await confirm.getByRole('button', { name: 'Delete' }).click();
      await page.getByText("Deleted category 'Audio'").waitFor();
      await until(async () => (await byName(page, 'Earphones'))?.category === 'General', 'the deleted category gone from its product');
      assert.deepEqual([(await byName(page, 'Flip Cover')).category, (await byName(page, 'Back Cover')).category], ['Mobile Covers', 'Mobile Covers']);
      const queued = (await localRows(page, 'syncQueue')).filter((e) => e.table === 'products' && e.action === 'UPDATE').map((e) => e.payload.name).sort();
      assert.ok(['Back Cover', 'Earphones', 'Flip Cover'].every((n) => queued.includes(n)), 'the changed products go to the cloud');
      await page.screenshot({ path: join(artifactsDir, 'products-category-manager.png') });
      await manager.getByRole('button', { name: 'Close' }).click();

      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      const category = form.getByRole('combobox', { name: 'Category', exact: true });
      await category.fill('mob');
      await form.getByRole('option', { name: 'Mobile Covers' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-category-suggestions.png') });
      await category.press('ArrowDown');
      await category.press('Enter');
      assert.equal(await category.inputValue(), 'Mobile Covers');
      await category.fill('mobile  covers');
      await form.getByRole('button', { name: '⚠️ Category already exists: "Mobile Covers" — tap to use it' }).click();
      assert.equal(await category.inputValue(), 'Mobile Covers');

      // the manager opened over the form closes on Escape and leaves the form as it was
      await form.getByRole('button', { name: 'Manage Categories' }).click();
      await manager.waitFor();
      await page.keyboard.press('Escape');
      await manager.waitFor({ state: 'detached' });
      assert.equal(await category.inputValue(), 'Mobile Covers');
    },
  },
  {
    name: 'products: a pasted list is staged, completed in the bulk grid and saved',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openProducts(page, b, owner, { products: [product(owner.storeId, { name: 'Lux Soap', qty: 5, buyPrice: 28, sellPrice: 40, hsn: '3401' })] });
      await page.getByRole('button', { name: 'Smart Paste' }).click();
      const paste = page.getByRole('dialog', { name: 'Smart Paste' });
      await paste.getByLabel('Paste list (e.g. from WhatsApp).').pressSequentially('Lux Soap - 10 pcs - 35\nTata Tea x5 @120\nlux soap - 2 pcs', { delay: 60 });
      await paste.getByRole('button', { name: 'Parse Text' }).click();
      await paste.getByText('Review detected items. Click any field to edit.').waitFor();
      assert.equal(await paste.getByText('In your stock', { exact: true }).count(), 2, 'both soap lines are marked as stock');
      await page.screenshot({ path: join(artifactsDir, 'products-smart-paste.png') });
      await paste.getByRole('button', { name: 'Import 3 Items' }).click();
      await page.getByText('2 items ready — import into:').waitFor();
      await page.getByRole('button', { name: '🛍️ Sales' }).click();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      assert.deepEqual(await grid.getByLabel(/^Product Name \d$/).evaluateAll((els) => els.map((e) => e.value)), ['Lux Soap', 'Tata Tea', '']);
      assert.equal(await grid.getByLabel('Supplier * 1').inputValue(), 'Ravi Traders', 'a known product lends its supplier');
      await grid.getByLabel('Supplier * 2').fill('Meena Supplies');
      await page.screenshot({ path: join(artifactsDir, 'products-smart-paste-grid.png') });
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Saved: Updated 1, Added 1 items').waitFor();
      const soap = await byName(page, 'Lux Soap');
      const tea = await byName(page, 'Tata Tea');
      assert.deepEqual([soap.qty, soap.sellPrice, soap.hsn], [17, 35, '3401']);
      assert.deepEqual([tea.qty, tea.sellPrice, tea.vendor], [5, 120, 'Meena Supplies']);
    },
  },
  {
    name: 'products: on a phone the list is a column of cards with each stock status',
    backend: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await page.setViewportSize({ width: 390, height: 844 });
      await openProducts(page, b, owner, { products: [product(s, { name: 'Neem Soap', qty: 20 }), product(s, { name: 'Blue Pen', qty: 2 }), product(s, { name: 'Ink Bottle', qty: 0 })] });
      const cards = page.getByRole('list', { name: 'Stock Inventory' });
      await cards.getByRole('listitem', { name: 'Blue Pen' }).getByText('LOW STOCK').waitFor();
      await cards.getByRole('listitem', { name: 'Ink Bottle' }).getByText('OUT OF STOCK').waitFor();
      await cards.getByRole('listitem', { name: 'Neem Soap' }).getByText('IN STOCK').waitFor();
      assert.equal(await page.getByRole('table', { name: 'Stock Inventory' }).count(), 0, 'no table on a phone');
      await page.screenshot({ path: join(artifactsDir, 'products-phone-cards.png'), fullPage: true });
      await cards.getByRole('listitem', { name: 'Blue Pen' }).getByRole('button', { name: 'Edit Blue Pen' }).click();
      await page.getByRole('dialog', { name: 'Update Product' }).waitFor();
    },
  },
  {
    name: 'products: the inventory PDF lists the shown products under the store name',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openProducts(page, b, owner, { products: [product(s, { name: 'Neem Soap', qty: 20, category: 'Bath' }), product(s, { name: 'Blue Pen', qty: 2, category: 'Office' })] });
      await page.getByRole('button', { name: 'Office' }).click();
      const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'PDF', exact: true }).click()]);
      assert.match(download.suggestedFilename(), /_Inventory_\d{4}-\d{2}-\d{2}\.pdf$/);
      await page.getByText(/^PDF downloaded: .+_Inventory_\d{4}-\d{2}-\d{2}\.pdf$/).waitFor();
      const file = join(artifactsDir, 'products-inventory.pdf');
      await download.saveAs(file);
      const text = (await import('node:fs')).readFileSync(file, 'latin1');
      assert.ok(text.startsWith('%PDF-'));
      assert.ok(text.includes('(Blue Pen)') && !text.includes('(Neem Soap)'), 'only the listed products');
      assert.ok(text.includes('Filter: Office'));
      // a picture of the first page to look at
      try {
        execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', '-singlefile', file, join(artifactsDir, 'products-inventory-pdf')]);
      } catch {
        writeFileSync(join(artifactsDir, 'products-inventory-pdf.txt'), 'pdftoppm missing: no picture of the PDF');
      }
    },
  },
];

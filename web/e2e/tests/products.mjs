// The products screen against the real local back end: a product with a picture added offline that
// uploads once back online, a spreadsheet of 1,000 rows imported with its progress, a label sheet
// printed to PDF, and stock moved to another store, online and queued offline.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { utils, write } from '@e965/xlsx';
import { backend } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

// a 2×2 red PNG
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==', 'base64');

const nav = (page, name) => page.getByRole('complementary', { name: 'Main navigation' }).getByRole('button', { name, exact: true }).click();
const openProducts = (page, b, owner, seed = {}) => openShop(page, b, owner, { view: 'inventory', seed });

const product = (storeId, over) => ({ id: randomUUID(), storeId, companyId: 'default', buyPrice: 40, sellPrice: 60, unit: 'pcs', type: 'product', category: 'General', vendor: 'Ravi Traders', synced: 0, ...over });

export const tests = [
  {
    name: 'products: a product with a picture added offline uploads it once the device is back online, while another screen is open; from its row the picture is removed and a new one added',
    backend: true,
    allowConsoleErrors: true, // the browser reports the requests it could not send while offline
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openProducts(page, b, owner);
      // the app's files are kept for offline use once the offline worker has installed, as after any first visit
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.context().setOffline(true);

      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Steel Bottle 1L');
      await form.getByLabel('Supplier').fill('Ravi Traders');
      await form.getByLabel('Buy Price').fill('250');
      await form.getByLabel('Sell Price').fill('399');
      await form.getByLabel('Qty', { exact: true }).fill('12');
      await form.getByLabel('Upload Photo').setInputFiles({ name: 'bottle.png', mimeType: 'image/png', buffer: PNG });
      await form.getByRole('img', { name: 'Steel Bottle 1L' }).waitFor();
      await form.getByRole('button', { name: 'Add Product' }).click();
      await page.getByText('Attached locally (offline mode)').waitFor();

      const kept = await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Steel Bottle 1L'), 'the product');
      assert.match(kept.image, /^data:image\/jpeg/, 'offline, the picture stays on this device');
      assert.equal(kept.qty, 12);
      await page.getByRole('table').getByText('Steel Bottle 1L', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-offline-picture.png'), fullPage: true });

      // back online on another screen: the picture still goes up
      await nav(page, 'New Invoice');
      await page.locator('[data-view="billing"]').waitFor();
      await page.evaluate(() => window.addEventListener('kestrova-toast', (e) => (window.__toasts ??= []).push(e.detail.message)));
      await page.context().setOffline(false);
      const hosted = await until(async () => {
        const p = (await localRows(page, 'products')).find((x) => x.id === kept.id);
        return p?.image?.startsWith(`${b.url}/storage/v1/object/public/media/${owner.storeId}/products/`) ? p.image : null;
      }, 'the upload after coming back online', 30_000);
      const got = await fetch(hosted);
      assert.equal(got.status, 200);
      assert.equal(got.headers.get('content-type'), 'image/jpeg');
      const queued = (await localRows(page, 'syncQueue')).filter((e) => e.table === 'products' && e.payload?.id === kept.id);
      assert.ok(queued.length === 0 || queued.at(-1)?.payload?.image === hosted, 'the product goes to the cloud with its hosted picture');
      const cloud = await until(async () => (await owner.client.from('products').select('image_url').eq('id', kept.id).maybeSingle()).data?.image_url === hosted, 'the product in the cloud with its picture', 45_000);
      assert.ok(cloud);
      await page.screenshot({ path: join(artifactsDir, 'products-picture-uploaded-elsewhere.png') });
      assert.ok((await page.evaluate(() => window.__toasts ?? [])).includes('Uploaded 1 picture(s) kept on this device'));
      await nav(page, 'Stock Inventory');
      await page.getByRole('img', { name: 'Steel Bottle 1L' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-picture-uploaded.png'), fullPage: true });

      // from the row: the picture removed directly, then a new one added through the row's picture
      await page.getByRole('button', { name: 'Remove Image Steel Bottle 1L' }).click();
      await page.getByText('Image Removed', { exact: true }).waitFor();
      await until(async () => (await localRows(page, 'products')).find((x) => x.id === kept.id)?.image === null, 'the picture removed');
      await page.getByRole('button', { name: 'Add Image Steel Bottle 1L' }).click();
      const pick = page.getByRole('dialog', { name: 'Add Image' });
      await pick.getByText('Add an image for Steel Bottle 1L').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-row-picture.png') });
      await pick.getByRole('button', { name: 'Upload Photo' }).click();
      await page.getByRole('dialog', { name: 'Add an image for Steel Bottle 1L' }).getByRole('button', { name: /Gallery/ }).waitFor();
      await pick.getByLabel('Gallery').setInputFiles({ name: 'bottle.png', mimeType: 'image/png', buffer: PNG });
      await page.getByText('Image Uploaded Successfully').waitFor();
      const again = await until(async () => (await localRows(page, 'products')).find((x) => x.id === kept.id)?.image, 'the new picture');
      assert.ok(again.startsWith(`${b.url}/storage/v1/object/public/media/${owner.storeId}/products/`) && again !== hosted, again);
      assert.equal(await pick.count(), 0, 'the dialog closes once saved');
    },
  },
  {
    name: 'products: a new name very like an existing one is asked about first, and cancelling adds nothing',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const bottle = product(owner.storeId, { name: 'Steel Bottle 1L', qty: 4 });
      await openProducts(page, b, owner, { products: [bottle] });
      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Steel Botle 1L');
      await form.getByLabel('Supplier').fill('Ravi Traders');
      await form.getByLabel('Buy Price').fill('250');
      await form.getByLabel('Sell Price').fill('399');
      await form.getByLabel('Qty', { exact: true }).fill('2');
      await form.getByRole('button', { name: 'Add Product' }).click();
      const ask = page.getByRole('dialog', { name: '⚠️ HIGH SIMILARITY DETECTED!' });
      await ask.getByText('Are you sure this is a different product?').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-similar-name.png') });
      await ask.getByRole('button', { name: 'Cancel' }).click();
      await page.getByText('Product addition cancelled. Please edit the existing product.').waitFor();
      const rows = (await localRows(page, 'products')).filter((p) => p.storeId === owner.storeId);
      assert.deepEqual(rows.map((p) => [p.name, p.qty]), [['Steel Bottle 1L', 4]]);
    },
  },
  {
    name: 'products: a spreadsheet of 1,000 rows imports with its progress shown',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openProducts(page, b, owner);
      const header = ['Name', 'Category', 'Sub Category', 'Supplier', 'Buy', 'Sell', 'Wholesale', 'Party', 'Qty', 'Stock Date', 'Unit', 'Min Stock', 'GST', 'HSN', 'Barcode'];
      const rows = Array.from({ length: 1000 }, (_, i) => [`Item ${String(i).padStart(4, '0')}`, i % 2 ? 'Kitchen' : 'Bath', '', i % 3 ? 'Ravi Traders' : 'Meena Supplies', 10 + (i % 7), 20 + (i % 7), '', '', 5 + (i % 4), '2024-04-01', 'pcs', 3, 18, '3924', `IMP${100000 + i}`]);
      const wb = utils.book_new();
      utils.book_append_sheet(wb, utils.aoa_to_sheet([header, ...rows]), 'Stock Import Template');
      const file = Buffer.from(write(wb, { type: 'buffer', bookType: 'xlsx' }));

      await page.evaluate(() => {
        window.__progressSeen = false;
        new MutationObserver(() => { if (document.querySelector('[role="progressbar"]')) window.__progressSeen = true; }).observe(document.body, { childList: true, subtree: true });
      });
      await page.getByLabel('Choose File to Import').setInputFiles({ name: 'stock.xlsx', mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', buffer: file });
      await page.getByText('1000 items ready — import into:').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-import-staged.png') });
      await page.getByRole('button', { name: '🛍️ Sales' }).click();
      // the rows are checked in the bulk grid before anything is written
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      assert.equal(await grid.getByLabel('Product Name 1', { exact: true }).inputValue(), 'Item 0000');
      assert.equal((await localRows(page, 'products')).filter((p) => p.storeId === owner.storeId).length, 0, 'nothing written before the save');
      await page.screenshot({ path: join(artifactsDir, 'products-import-grid.png') });
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByRole('progressbar', { name: 'Import progress' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-import-progress.png') });
      await page.getByText('Added 1000 new items').waitFor({ timeout: 60_000 });
      assert.equal(await page.evaluate(() => window.__progressSeen), true, 'the progress was shown');
      const local = (await localRows(page, 'products')).filter((p) => p.storeId === owner.storeId);
      assert.equal(local.length, 1000);
      assert.deepEqual((({ qty, buyPrice, barcode, dateAdded }) => ({ qty, buyPrice, barcode, stockDate: dateAdded }))(local.find((p) => p.name === 'Item 0007')), { qty: 8, buyPrice: 10, barcode: 'IMP100007', stockDate: '2024-04-01' });
      const purchases = (await localRows(page, 'purchases')).filter((p) => p.storeId === owner.storeId);
      assert.deepEqual(purchases.map((p) => p.supplierName).sort(), ['Meena Supplies', 'Ravi Traders'], 'one purchase invoice per supplier');
      await page.getByText('Showing 20 of 1000 items').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-imported.png'), fullPage: true });

      // a broken file gets a clear error and changes nothing
      await page.getByLabel('Choose File to Import').setInputFiles({ name: 'broken.xlsx', mimeType: 'application/octet-stream', buffer: file.subarray(0, 2000) });
      await page.getByText(/could not be read as a spreadsheet/).waitFor();
    },
  },
  {
    name: 'products: the barcode popover changes a code and keeps the old one scanning',
    backend: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openProducts(page, b, owner, { products: [product(s, { name: 'Neem Soap', barcode: 'ABC', qty: 2 }), product(s, { name: 'Blue Pen', barcode: 'PEN1', qty: 1 })] });
      await page.getByRole('button', { name: 'Preview & print barcode Neem Soap' }).click();
      const pop = page.getByRole('dialog', { name: 'Product Barcode' });
      assert.equal(await pop.getByRole('button', { name: 'Save barcode' }).isDisabled(), true, 'nothing changed yet');
      await pop.getByLabel('Barcode', { exact: true }).fill('PEN1');
      await pop.getByText('Already used on: Blue Pen').waitFor();
      assert.equal(await pop.getByRole('button', { name: 'Save barcode' }).isDisabled(), true);
      await pop.getByLabel('Barcode', { exact: true }).fill('XYZ');
      await pop.getByRole('img', { name: 'Barcode XYZ' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-barcode-popover.png') });
      await pop.getByRole('button', { name: 'Save barcode' }).click();
      const prompt = page.getByRole('dialog', { name: 'Change barcode?' });
      await prompt.getByText('Stickers already printed with the old barcode will stop scanning if you replace it.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-barcode-prompt.png') });
      await prompt.getByRole('button', { name: 'Keep old barcode working (recommended)' }).click();
      await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Neem Soap')?.barcode === 'XYZ', 'the new barcode');
      const soap = (await localRows(page, 'products')).find((p) => p.name === 'Neem Soap');
      assert.deepEqual([soap.barcode, soap.barcodeAliases, soap.barcodeSource], ['XYZ', ['ABC'], 'manual']);
      await pop.waitFor({ state: 'detached' });

      // a duplicate opens the form as a new product with the fields copied
      await page.getByRole('button', { name: 'Duplicate Blue Pen' }).click();
      await page.getByText('Item duplicated. Click Add.').waitFor();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      assert.equal(await form.getByLabel('Product Name', { exact: true }).inputValue(), 'Blue Pen');
    },
  },
  {
    name: 'products: a label sheet for two products prints to PDF with one label per unit in stock',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openProducts(page, b, owner, { products: [product(s, { name: 'Neem Soap', barcode: '8901000000028', qty: 3 }), product(s, { name: 'Blue Pen', sku: 'PEN-001', qty: 0 })] });
      await page.getByLabel('Select Neem Soap').check();
      await page.getByLabel('Select Blue Pen').check();
      await page.getByRole('button', { name: 'Print Selected (2)' }).click();
      const dialog = page.getByRole('dialog', { name: 'Bulk Barcode Print (2 items)' });
      await dialog.getByRole('img', { name: 'Barcode PEN-001' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-label-dialog.png') });
      await dialog.getByRole('button', { name: 'Print Sheet (4)' }).click();
      const sheet = page.getByRole('region', { name: 'Label sheet' });
      await sheet.waitFor();
      assert.equal(await sheet.getByRole('img', { name: 'Barcode 8901000000028' }).count(), 3);
      assert.equal(await sheet.getByRole('img', { name: 'Barcode PEN-001' }).count(), 1);
      // the print dialog opens by itself; the sheet's own button prints again
      await until(() => page.evaluate(() => window.__printed === 1), 'the print dialog opened');
      await sheet.getByRole('button', { name: 'Print Sheet (4)' }).click();
      assert.equal(await page.evaluate(() => window.__printed), 2);
      await page.screenshot({ path: join(artifactsDir, 'products-label-sheet.png'), fullPage: true });
      await page.emulateMedia({ media: 'print' });
      const pdf = await page.pdf({ format: 'A4', printBackground: true, preferCSSPageSize: true });
      await page.emulateMedia({ media: 'screen' });
      assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
      writeFileSync(join(artifactsDir, 'products-label-sheet.pdf'), pdf);
      // once printed, the list is back
      await sheet.waitFor({ state: 'detached' });

      // the same selection edited in the bulk grid: lowering a stock is a correction, not a purchase
      await page.getByRole('button', { name: 'Edit (2)' }).click();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      const names = await grid.getByLabel(/^Product Name \d$/).evaluateAll((els) => els.map((e) => e.value));
      await grid.getByLabel(`Qty ${names.indexOf('Neem Soap') + 1}`).fill('1');
      await page.screenshot({ path: join(artifactsDir, 'products-bulk-edit.png') });
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Updated 2 items').waitFor();
      const soap = (await localRows(page, 'products')).find((p) => p.name === 'Neem Soap');
      assert.deepEqual([soap.qty, soap.purchaseQty], [1, 3]);
      assert.equal((await localRows(page, 'purchases')).length, 0, 'no purchase for a lowered stock');
    },
  },
  {
    name: 'products: a transfer moves stock to another store; offline it is queued, replayed once back online, and a refusal is shown',
    backend: true,
    allowConsoleErrors: true, // the browser reports the requests it could not send while offline
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const second = randomUUID();
      await b.sql(`insert into public.stores (id, owner_id, name) values ('${second}', '${owner.userId}', 'Branch Two')`);
      // already in the cloud, so it is a synced row here
      const soap = product(s, { name: 'Neem Soap', qty: 10, synced: 1 });
      const ins = await owner.client.from('products').insert({ id: soap.id, store_id: s, name: 'Neem Soap', stock_quantity: 10 });
      assert.equal(ins.error, null, JSON.stringify(ins.error));
      await openProducts(page, b, owner, { products: [soap], stores: [{ id: second, owner_id: owner.userId, name: 'Branch Two', synced: 1 }] });

      await page.getByRole('button', { name: 'Transfer Stock' }).click();
      const dialog = page.getByRole('dialog', { name: 'Transfer Stock' });
      await dialog.getByLabel('To (Destination)').selectOption(s);
      await dialog.getByText('Source and Destination cannot be the same.').waitFor();
      assert.equal(await dialog.getByRole('button', { name: 'Confirm Transfer' }).isDisabled(), true);
      await dialog.getByLabel('To (Destination)').selectOption(second);
      await dialog.getByLabel('Product').fill('Neem Soap');
      await dialog.getByLabel('Quantity to Move').fill('4');
      await page.screenshot({ path: join(artifactsDir, 'products-transfer.png') });
      await dialog.getByRole('button', { name: 'Confirm Transfer' }).click();
      await page.getByText('Stock Transfer Successful!').waitFor();
      const qtyAt = async (store) => (await owner.client.from('products').select('stock_quantity').eq('store_id', store).ilike('name', 'Neem Soap')).data?.map((r) => Number(r.stock_quantity));
      assert.deepEqual(await qtyAt(s), [6]);
      assert.deepEqual(await qtyAt(second), [4]);

      await page.context().setOffline(true);
      // the list's toolbar opens the same dialog
      await page.getByRole('toolbar', { name: 'Stock Manager' }).getByRole('button', { name: 'Transfer', exact: true }).click();
      await dialog.getByLabel('To (Destination)').selectOption(second);
      await dialog.getByLabel('Product').fill('Neem Soap');
      await dialog.getByLabel('Quantity to Move').fill('2');
      await dialog.getByRole('button', { name: 'Confirm Transfer' }).click();
      const waiting = page.getByRole('region', { name: 'Transfers waiting for the network' });
      await waiting.getByText('Queued').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-transfer-queued.png'), fullPage: true });
      const entry = (await localRows(page, 'syncQueue')).find((e) => e.table === 'rpc' && e.payload?.function === 'transfer_stock');
      assert.deepEqual(entry && { ...entry.payload.args, p_idempotency_key: undefined }, { p_product_name: 'Neem Soap', p_from_store_id: s, p_to_store_id: second, p_qty: 2, p_idempotency_key: undefined });
      assert.deepEqual(await qtyAt(second), [4], 'nothing moved while offline');
      // a second one the back end will refuse: more than the source holds
      await page.getByRole('button', { name: 'Transfer Stock' }).click();
      await dialog.getByLabel('To (Destination)').selectOption(second);
      await dialog.getByLabel('Product').fill('Neem Soap');
      await dialog.getByLabel('Quantity to Move').fill('500');
      await dialog.getByRole('button', { name: 'Confirm Transfer' }).click();
      await until(async () => (await waiting.getByText('Queued').count()) === 2, 'two queued transfers');
      // back online, the sync engine replays the queue and the rows follow its answers
      await page.context().setOffline(false);
      await page.evaluate(() => window.dispatchEvent(new Event('online')));
      await page.evaluate(() => window.dispatchEvent(new Event('sync-trigger')));
      await waiting.getByText('Done').waitFor({ timeout: 45_000 });
      await waiting.getByText(/Refused: Not enough stock/).waitFor({ timeout: 45_000 });
      await page.getByText(/was refused: Not enough stock/).waitFor();
      assert.deepEqual(await qtyAt(second), [6]);
      await page.screenshot({ path: join(artifactsDir, 'products-transfer-refused.png'), fullPage: true });
    },
  },
];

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
      // a tap on the sample says it is one
      await preview.click();
      await page.getByRole('status').filter({ hasText: 'This is only a sample. Add a product to the print list first' }).waitFor();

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
      // a sticker size of its own, typed in millimetres, then in inches
      await page.getByLabel('Sticker size').selectOption({ label: 'Custom width, height, and gap' });
      const retype = async (field, text) => {
        await field.click();
        await field.press('ControlOrMeta+A');
        await field.pressSequentially(text, { delay: 80 });
      };
      await retype(page.getByLabel('Width (mm)'), '70');
      await retype(page.getByLabel('Height (mm)'), '35');
      await page.getByText('70 × 35 mm = 2.76 × 1.38 in').waitFor();
      assert.equal(Math.round((await preview.boundingBox()).width), 70 * 6, 'the preview is drawn at the typed width');
      await page.getByLabel('Unit').selectOption({ label: 'in' });
      const width = page.getByLabel('Width (in)');
      assert.equal(await width.inputValue(), '2.756');
      await retype(width, '4');
      await page.getByText('101.6 × 35 mm = 4 × 1.38 in').waitFor();
      const height = page.getByLabel('Height (in)');
      await retype(height, '30');
      await page.getByRole('alert').filter({ hasText: 'Width 0.01–220 mm, height 0.01–600 mm.' }).waitFor();
      await height.press('Backspace');
      await page.getByRole('alert').filter({ hasText: 'Width 0.01–220 mm' }).waitFor({ state: 'detached' });
      await page.getByText('101.6 × 76.2 mm = 4 × 3 in').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'label-designer.png') });

      // no label printer anywhere: the picker asks for one, then the print goes on
      await page.getByRole('button', { name: 'Print', exact: true }).click();
      const picker = page.getByRole('dialog', { name: 'Connect printer' });
      await picker.getByRole('button', { name: 'USB' }).click();
      await picker.getByText('Type the printer name to select it. In the Kestrova desktop app, installed USB printers show up here to search.').waitFor();
      await picker.getByLabel('USB printer name').pressSequentially('Office Laser', { delay: 60 });
      await picker.getByLabel('Inkjet / laser').check();
      await page.screenshot({ path: join(artifactsDir, 'label-designer-picker.png') });
      await picker.getByRole('button', { name: 'Use this USB printer name' }).click();
      await page.waitForFunction(() => (window.__printed ?? 0) > 0, null, { timeout: 20_000 });
      await picker.waitFor({ state: 'detached' });
      // the design outlives a reload: it was saved for this product
      await page.reload();
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByLabel('Search products').pressSequentially('tea', { delay: 60 });
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).click();
      await preview.getByText('Fresh stock').waitFor();
      assert.equal(await preview.getByText('Rs 120').count(), 0);
    },
  },
  {
    name: 'a sticker item is dragged, nudged and resized on the preview, styled, saved, reset and given a red header',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1500, height: 950 });
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: 'TEA250', sellPrice: 120, qty: 4 });
      await openShop(page, b, owner, { view: 'labelDesigner', seed: { products: [tea] } });
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).click({ timeout: 30_000 });
      const preview = page.getByRole('img', { name: 'Label preview' });
      await preview.getByText('Assam Tea 250g').waitFor();
      // a text that grows past the edge is cut short, so the item is found by its element's name
      const name = preview.getByLabel('Product Name', { exact: true });
      await page.getByText(/^50 x 25 mm = \d+ x \d+ dots @ 203 dpi$/).waitFor();

      // drag the name 10 mm right and 5 mm down (6 px a millimetre)
      const box = await name.boundingBox();
      await page.mouse.move(box.x + 5, box.y + 3);
      await page.mouse.down();
      for (let i = 1; i <= 6; i++) await page.mouse.move(box.x + 5 + i * 10, box.y + 3 + i * 5);
      await page.mouse.up();
      const position = page.getByText(/^X [\d.]+ mm · Y [\d.]+ mm$/);
      await position.waitFor();
      const [x0, y0] = (await position.innerText()).match(/[\d.]+/g).map(Number);
      assert.ok(x0 >= 9 && x0 <= 13 && y0 >= 4, `moved to ${x0}, ${y0}`);
      // arrow keys: 0.1 mm, 0.5 mm with Shift
      await name.press('ArrowRight');
      await name.press('Shift+ArrowDown');
      await page.getByText(`X ${Math.round((x0 + 0.1) * 10) / 10} mm · Y ${Math.round((y0 + 0.5) * 10) / 10} mm`).waitFor();

      // the text style of the selected name; bold needs an ESC/POS or TSPL printer
      const style = page.getByRole('region', { name: 'Text style · Product Name' });
      const height = style.getByLabel('Text height (mm)');
      await height.click();
      await height.press('ControlOrMeta+A');
      await height.pressSequentially('5', { delay: 60 });
      await style.getByText('Bold and italic printing are available with ESC/POS and TSPL printers. The selected printer uses an unknown language.').waitFor();
      assert.ok(await style.getByLabel('Bold').isDisabled());
      const fontPx = await name.evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
      assert.equal(fontPx, 30, 'a 5 mm text is 30 px high in the preview');

      // the bottom right corner handle makes it bigger
      const handle = page.getByRole('slider', { name: 'Resize Product Name from the bottom right corner' });
      const hb = await handle.boundingBox();
      await page.mouse.move(hb.x + 2, hb.y + 2);
      await page.mouse.down();
      for (let i = 1; i <= 4; i++) await page.mouse.move(hb.x + 2 + i * 2, hb.y + 2 + i * 3);
      await page.mouse.up();
      await page.waitForFunction(() => Number(document.querySelector('input[type=number]')?.value) === 7);

      await page.getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByRole('status').filter({ hasText: 'Saved' }).waitFor();
      const own = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('labelDesign_general_')));
      assert.equal(own.length, 1, 'the product has its own design');

      await page.getByLabel('Design style').selectOption({ label: 'Red Header' });
      await page.getByLabel('Header text').pressSequentially('Shelf 4', { delay: 60 });
      await preview.getByText('Shelf 4').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'label-designer-editing.png') });

      // Reset: the product's own design goes, the name is back in its row
      await page.getByRole('button', { name: 'Reset', exact: true }).click();
      const ask = page.getByRole('dialog', { name: 'Reset' });
      await ask.getByText("Reset this product's label design to the General / Kirana shop default? Printer settings and the print queue will not change.").waitFor();
      await ask.getByRole('button', { name: 'Reset' }).click();
      await position.waitFor({ state: 'detached' });
      assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('labelDesign_general_'))), []);
    },
  },
  {
    name: 'the barcode is resized by its side and top/bottom handles, its size locked and fitted with blank margins',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1500, height: 950 });
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: 'TEA250', sellPrice: 120, qty: 4 });
      await openShop(page, b, owner, { view: 'labelDesigner', seed: { products: [tea] } });
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: 'Add one sticker of Assam Tea 250g' }).click({ timeout: 30_000 });
      const preview = page.getByRole('img', { name: 'Label preview' });
      const bars = preview.getByRole('button', { name: 'Barcode', exact: true });
      await bars.click();
      const panel = page.getByRole('region', { name: 'Barcode', exact: true });
      // TEA250 on 50 mm at 203 dpi: 3 dots a module is the widest that keeps its blank margins
      await panel.getByText('Module 3 dot · 37.91 mm wide').waitFor();
      await panel.getByText('Keep 3.75 mm blank on each side').waitFor();
      const widthPx = async () => (await bars.boundingBox()).width;
      assert.ok(Math.abs((await widthPx()) - 37.91 * 6) < 2, 'the preview draws the bars at their printed width');

      // drag a handle step by step, as a hand does (6 px a millimetre)
      const dragHandle = async (side, dx, dy) => {
        const h = page.getByRole('slider', { name: `Resize Barcode from the ${side}` });
        const hb = await h.boundingBox();
        const x = hb.x + hb.width / 2;
        const y = hb.y + hb.height / 2;
        await page.mouse.move(x, y);
        await page.mouse.down();
        for (let i = 1; i <= 6; i++) await page.mouse.move(x + (dx * i) / 6, y + (dy * i) / 6);
        await page.mouse.up();
      };
      // the right side 13 mm in: one dot a module less, in whole dots
      await dragHandle('right side', -78, 0);
      await panel.getByText('Module 2 dot · 25.27 mm wide').waitFor();
      assert.ok(Math.abs((await widthPx()) - 25.27 * 6) < 2);
      // pulled far out, it stops at the widest that still fits
      await dragHandle('right side', 200, 0);
      await panel.getByText('Module 3 dot · 37.91 mm wide').waitFor();

      // the bottom handle 3 mm up: shorter bars
      const bottom = page.getByRole('slider', { name: 'Resize Barcode from the bottom' });
      const before = Number(await bottom.getAttribute('aria-valuenow'));
      await dragHandle('bottom', 0, -18);
      await page.waitForFunction((b0) => {
        const el = document.querySelector('[data-handle="s"]');
        return el && Math.abs(Number(el.getAttribute('aria-valuenow')) - (Math.round((b0 - 3) * 10) / 10)) < 0.25;
      }, before);

      // the ✓ locks the size: the handles go, the barcode still moves
      const lock = page.getByRole('button', { name: 'Tap to lock size' });
      await page.getByText('Tap ✓ to lock size (still movable) · double-tap ✓ unlocks').waitFor();
      await lock.click();
      await page.getByText('Size locked · drag to move · double-tap ✓ to unlock resize').waitFor();
      assert.equal(await page.getByRole('slider').count(), 0, 'a locked barcode shows no handles');
      await bars.press('ArrowDown');
      await page.getByText(/^X [\d.]+ mm · Y [\d.]+ mm$/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'label-designer-barcode-locked.png') });
      // a double tap slower than the unlock window (a busy machine) only keeps the lock: tap twice again, as a person would
      const leftSide = page.getByRole('slider', { name: 'Resize Barcode from the left side' });
      for (let tries = 0; tries < 4 && !(await leftSide.isVisible()); tries++) {
        await page.getByRole('button', { name: 'Double-tap to unlock size' }).dblclick();
        await leftSide.waitFor({ timeout: 3_000 }).catch(() => {});
      }
      await leftSide.waitFor();

      // the left side 13 mm in: narrower, its right end stays where it was
      const right0 = await bars.boundingBox().then((r) => r.x + r.width);
      await dragHandle('left side', 78, 0);
      await panel.getByText('Module 2 dot · 25.27 mm wide').waitFor();
      const r1 = await bars.boundingBox();
      assert.ok(Math.abs(r1.x + r1.width - right0) < 3, `right end kept: ${right0} → ${r1.x + r1.width}`);
      // from where it stands now, 2 dots is already the widest that fits; from the left edge 3 is
      await panel.getByRole('button', { name: 'Fit with blank margins' }).click();
      await panel.getByText('Module 2 dot · 25.27 mm wide').waitFor();
      for (let i = 0; i < 30; i++) await bars.press('Shift+ArrowLeft');
      await panel.getByRole('button', { name: 'Fit with blank margins' }).click();
      await panel.getByText('Module 3 dot · 37.91 mm wide').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'label-designer-barcode.png') });
      // what was set reaches the saved design
      await page.getByRole('button', { name: 'Save', exact: true }).click();
      const saved = await page.evaluate(() => {
        const key = Object.keys(localStorage).find((k) => k.startsWith('labelDesign_general_'));
        return JSON.parse(localStorage.getItem(key)).find((e) => e.id === 'barcode');
      });
      assert.equal(saved.barNarrow, 3);
      assert.ok(saved.barHeightMm >= 3 && saved.barHeightMm < before, `bars ${saved.barHeightMm} mm`);
    },
  },
  {
    name: 'a label printer turned a quarter shows the sticker turned, as it prints',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1500, height: 950 });
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Tea', barcode: 'T1', sellPrice: 120, qty: 4 });
      const shelf = { id: 'shelf-tsc', name: 'Shelf TSC', connection: 'network', host: '10.0.0.5', port: 9100, type: 'label', purpose: 'labels', language: 'tspl', rotation: 90, label: { widthMm: 50, heightMm: 25, gapMm: 3 } };
      await openShop(page, b, owner, { view: 'labelDesigner', seed: { products: [tea] }, settings: { templateSettings: { printers: { list: [shelf], defaults: { label: 'shelf-tsc' } } } } });
      await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
      await page.getByText(/ - rotated 90$/).waitFor({ timeout: 30_000 });
      await page.getByLabel('Sticker size').getByText('Shelf TSC: 50×25 mm').waitFor({ state: 'attached' });
      await page.getByRole('button', { name: 'Add one sticker of Tea' }).click({ timeout: 30_000 });
      const preview = page.getByRole('img', { name: 'Label preview' });
      await preview.getByText('Tea', { exact: true }).waitFor();
      // the 50 × 25 mm label printed a quarter turned: drawn 25 mm wide and 50 mm tall (6 px a millimetre)
      const box = await preview.boundingBox();
      assert.ok(Math.abs(box.width - 25 * 6) < 4 && Math.abs(box.height - 50 * 6) < 4, `preview ${box.width} x ${box.height}`);
      const bars = await preview.getByRole('button', { name: 'Barcode', exact: true }).boundingBox();
      assert.ok(bars.x >= box.x && bars.x + bars.width <= box.x + box.width + 1, 'the barcode stays inside the turned sticker');
      assert.equal(await page.getByRole('alert').filter({ hasText: /does not fit|overlaps/ }).count(), 0, 'nothing is refused on the turned sticker');
      await page.screenshot({ path: join(artifactsDir, 'label-designer-rotated.png') });
    },
  },
];

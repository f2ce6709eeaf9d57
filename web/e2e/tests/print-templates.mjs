// Print templates against the real local back end: an owner edits a template on one device; a second
// device of the store shows it without a reload; a third, edited offline meanwhile, never overwrites it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop } from '../shop.mjs';

async function until(what, check, detail = null, ms = 25_000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${detail ? `: ${await detail()}` : ''}`);
    await new Promise((r) => setTimeout(r, 300));
  }
}

async function openTemplates(page, b, owner) {
  await openShop(page, b, owner, { view: 'settings' });
  await page.getByRole('tab', { name: 'Print Templates' }).click();
  await page.getByRole('radiogroup', { name: 'Invoice template' }).waitFor();
}

async function typeInto(page, locator, text) {
  await locator.click();
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.press('Backspace');
  await locator.pressSequentially(text, { delay: 30 });
  await page.keyboard.press('Tab');
}

export const tests = [
  {
    name: 'a template edited on one device reaches the store\'s other devices and an offline edit never overwrites it',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 180_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      const shot = (p, name) => p.screenshot({ path: join(artifactsDir, `print-templates-${name}.png`), fullPage: true });
      const offlineContext = await newContext();
      const third = await offlineContext.newPage();
      const second = await (await newContext()).newPage();
      await openTemplates(page, b, owner);
      await openTemplates(second, b, owner);
      await openTemplates(third, b, owner);
      await offlineContext.setOffline(true);

      // the owner's edit
      await page.getByRole('radio', { name: 'Trova TY 1' }).check();
      await page.getByRole('button', { name: 'Teal' }).click();
      await typeInto(page, page.getByLabel('Margin Top'), '8');
      await page.getByRole('checkbox', { name: 'Show Bank Details' }).uncheck();
      const preview = page.getByRole('region', { name: 'Live preview' });
      await preview.locator('[data-template-id="trovaty1"]').waitFor();
      const handle = preview.getByRole('button', { name: 'Drag signature' });
      await handle.evaluate((el) => el.scrollIntoView({ block: 'center' }));
      await handle.hover();
      const box = await handle.boundingBox();
      await page.mouse.down();
      await page.mouse.move(box.x + box.width / 2 - 80, box.y + box.height / 2, { steps: 8 });
      await page.mouse.up();
      assert.equal(await preview.getByText('CNRB0000412').count(), 0, 'bank details are off in the preview');
      await shot(page, 'edited');
      await page.getByRole('button', { name: 'Save Template' }).click();
      await page.getByText('Printing template saved', { exact: true }).waitFor();

      const stored = JSON.parse(await until('the templates in the cloud', () =>
        b.sql(`select templates::text from public.company_print_templates where store_id = '${owner.storeId}' and company_id = 'default'`)));
      assert.equal(stored.sales.template, 'trovaty1');
      assert.equal(stored.sales.showBankDetails, false);
      assert.equal(stored.sales.marginTop, 8);
      assert.equal(stored.sales.byTemplate.trovaty1.primaryColor, '#0d9488');
      assert.equal(stored.sales.byTemplate.trovaty1.signatureLayoutCustom, true);
      assert.ok(stored.sales.byTemplate.trovaty1.signatureBoxX < 50, 'the signature moved left');
      assert.equal(stored.service.byTemplate.trovaty1.signatureBoxX, stored.sales.byTemplate.trovaty1.signatureBoxX, 'the signature moves on every kind of document');

      // the second device follows without a reload
      await until('the second device to show Trova TY 1', () => second.getByRole('radio', { name: 'Trova TY 1' }).isChecked());
      assert.equal(await second.getByRole('checkbox', { name: 'Show Bank Details' }).isChecked(), false);
      await shot(second, 'second-device');

      // the third device edits offline, then comes back
      await third.getByRole('radio', { name: 'Modern' }).check();
      await third.getByRole('button', { name: 'Save Template' }).click();
      await third.getByText('Printing template saved on this device; cloud sync pending').waitFor();
      await offlineContext.setOffline(false);
      await third.evaluate(() => window.dispatchEvent(new Event('online')));
      const state = await until('the offline edit to settle', async () => {
        const s = await third.evaluate((id) => JSON.parse(localStorage.getItem(`templateSettings::${id}::default`) ?? 'null'), owner.storeId);
        return s && (s.losingSave || s.conflict) && s.rev >= 1 ? s : null;
      });
      assert.ok(state.losingSave?.templates?.sales?.template === 'modern' || (state.conflict && state.draft?.sales?.template === 'modern'));
      assert.equal(await b.sql(`select templates->'sales'->>'template' from public.company_print_templates where store_id = '${owner.storeId}'`), 'trovaty1',
        'the offline edit did not overwrite the saved template');
      assert.equal(await b.sql(`select rev from public.company_print_templates where store_id = '${owner.storeId}'`), '1');
      await shot(third, 'offline-device');
    },
  },
  {
    name: 'a roll receipt chosen for the thermal printer shows in the preview as the printer writes it: 58 mm Roll 2 as a boxed list, 80 mm Roll 3 with HSN, GST% and the tax summary',
    backend: true,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      await openTemplates(page, b, owner);
      await page.getByRole('radiogroup', { name: 'Printer technology' }).getByText('Thermal (Roll)').click();
      await page.getByRole('radio', { name: /Trova Roll 2/ }).check();
      await page.getByLabel('Paper Width').selectOption('58mm');
      // the Bluetooth printer panel says what this browser can do: connect through its chooser, or that it cannot
      const bt = page.getByRole('region', { name: 'Bluetooth Printer' });
      await bt.getByRole('status').waitFor();
      assert.ok(await bt.getByRole('button', { name: 'Scan & Connect' }).count() === 1 || /no Bluetooth/.test(await bt.getByRole('status').innerText()), 'a way to connect, or why not');
      await bt.screenshot({ path: join(artifactsDir, 'print-templates-bluetooth-panel.png') });
      const preview = page.getByRole('region', { name: 'Live preview' });
      const roll = preview.locator('[data-trova-roll]');
      await preview.locator('[data-trova-roll="2"][data-paper="58mm"]').waitFor();
      assert.equal(await roll.locator('table').count(), 0, 'a 58 mm roll is a list, not a table');
      await roll.getByText('Qty x Rate = Amount').waitFor();
      await roll.getByText('TAX INVOICE', { exact: true }).waitFor();
      await roll.getByText('GRAND TOTAL').waitFor();
      await roll.screenshot({ path: join(artifactsDir, 'print-templates-roll2-58mm.png') });

      await page.getByRole('radio', { name: /Trova Roll 3/ }).check();
      await page.getByLabel('Paper Width').selectOption('80mm');
      await preview.locator('[data-trova-roll="3"][data-paper="80mm"]').waitFor();
      assert.deepEqual(await roll.locator('thead').first().locator('th').allTextContents(), ['#', 'Item', 'HSN', 'Qty', 'Rate', 'GST%', 'Amount']);
      await roll.getByText('TAX SUMMARY (GST)').waitFor();
      await roll.screenshot({ path: join(artifactsDir, 'print-templates-roll3-80mm.png') });
    },
  },
  {
    name: 'the template gallery shows each template as a picture in its colours, kept on the device and drawn again only when a colour changes',
    backend: true,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      const rowOf = (id) => page.evaluate((key) => new Promise((resolve, reject) => {
        const open = indexedDB.open('KestrovaDB');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('template_thumbnails').objectStore('template_thumbnails').get(key);
          get.onsuccess = () => { resolve(get.result ? { hash: get.result.settingsHash, at: get.result.updatedAt, png: String(get.result.dataUrl).startsWith('data:image/png') } : null); open.result.close(); };
          get.onerror = () => reject(get.error);
        };
      }), id);
      await openTemplates(page, b, owner);
      const gallery = page.getByRole('radiogroup', { name: 'Invoice template' });
      await gallery.getByRole('img', { name: 'Classic' }).waitFor({ timeout: 20_000 });
      await gallery.getByRole('img', { name: 'Trova TY 1' }).waitFor({ timeout: 20_000 });
      await gallery.getByTitle('Double-tap to edit settings').waitFor({ timeout: 20_000 });
      const first = await until('the classic picture in the table', () => rowOf('classic'));
      assert.equal(first.png, true);
      await gallery.screenshot({ path: join(artifactsDir, 'print-templates-gallery.png') });

      // a show-switch keeps the picture; after a reload it comes from the table
      await page.getByRole('checkbox', { name: 'Show Bank Details' }).uncheck();
      await page.reload();
      await page.getByRole('tab', { name: 'Print Templates' }).click();
      await page.getByRole('radiogroup', { name: 'Invoice template' }).getByRole('img', { name: 'Classic' }).waitFor({ timeout: 20_000 });
      assert.deepEqual(await rowOf('classic'), first, 'the stored picture was not drawn again');

      // a double tap chooses a template; a new colour draws its picture again
      await page.getByRole('radiogroup', { name: 'Invoice template' }).getByRole('img', { name: 'Bold' }).dblclick();
      await until('Bold to be chosen', () => page.getByRole('radio', { name: 'Bold' }).isChecked());
      const before = await until('the bold picture', () => rowOf('bold'));
      await page.getByRole('button', { name: 'Teal' }).click();
      const after = await until('the bold picture in teal', async () => { const r = await rowOf('bold'); return r && r.hash !== before.hash ? r : null; });
      assert.equal(JSON.parse(after.hash).p, '#0d9488');
      await page.getByTestId('template-tile-bold').getByTitle('Double-tap to edit settings').waitFor({ timeout: 20_000 });
      await page.getByTestId('template-tile-bold').screenshot({ path: join(artifactsDir, 'print-templates-tile-bold-teal.png') });
    },
  },
  {
    name: 'the owner sets the service hand-over: the signature, the acknowledgement and the checklist of items given reach the cloud',
    backend: true,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Mobiles' });
      await openTemplates(page, b, owner);
      await page.getByRole('tab', { name: 'Service Invoice' }).click();
      const panel = page.getByRole('group', { name: 'Items given (checklist)' });
      await page.getByRole('checkbox', { name: 'Customer signature required — Service' }).check();
      await page.getByLabel('Customer acknowledgment (optional)').pressSequentially('I handed over my phone.', { delay: 25 });
      const condition = page.getByLabel('Condition at drop-off label');
      await typeInto(page, condition, 'Body condition');
      // the recommended items until the shop stores its own
      assert.equal(await panel.getByLabel('Checklist item 5').inputValue(), 'Other items given');
      await panel.getByRole('button', { name: 'Remove item 5' }).click();
      await panel.getByRole('button', { name: 'Move item 2 up' }).click();
      await panel.getByRole('button', { name: 'Add item' }).click();
      await panel.getByLabel('Checklist item 5').pressSequentially('Back cover', { delay: 25 });
      await panel.getByRole('button', { name: 'Add item' }).click();
      await panel.getByRole('button', { name: 'Add item' }).waitFor();
      assert.equal(await panel.getByRole('button', { name: 'Add item' }).isDisabled(), true, 'six items at most');
      await page.screenshot({ path: join(artifactsDir, 'print-templates-handover.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save Template' }).click();
      await page.getByText('Customer handover saved').waitFor({ timeout: 20_000 });

      const saved = JSON.parse(await until('the hand-over in the cloud', () =>
        b.sql(`select settings->'serviceDropoffSigning' from public.stores where id = '${owner.storeId}' and settings ? 'serviceDropoffSigning'`)));
      assert.equal(saved.serviceSignatureRequired, true);
      assert.equal(saved.serviceAcknowledgment, 'I handed over my phone.');
      assert.equal(saved.conditionLabel, 'Body condition');
      assert.deepEqual(saved.checklistItems.map((i) => i.label), ['Charger given', 'Customer battery given', 'SIM / memory card given', 'Cover / pouch given', 'Back cover']);

      await page.reload();
      await page.getByRole('tab', { name: 'Print Templates' }).click();
      await page.getByRole('tab', { name: 'Service Invoice' }).click();
      await page.getByLabel('Checklist item 5').waitFor({ timeout: 20_000 });
      assert.equal(await page.getByLabel('Checklist item 5').inputValue(), 'Back cover');
      assert.equal(await page.getByLabel('Checklist item 6').count(), 0);
    },
  },
  {
    name: 'the preview draws a purchase invoice from a sample purchase, and the boxed templates with their own serial and return samples',
    backend: true,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      await openTemplates(page, b, owner);
      const preview = page.getByRole('region', { name: 'Live preview' });
      await page.getByRole('radio', { name: 'Trova TY 2' }).check();
      await preview.getByText('PREVIEW-SERIAL-1').waitFor({ timeout: 20_000 });
      await preview.screenshot({ path: join(artifactsDir, 'print-templates-ty2-serials.png') });
      await page.getByRole('radio', { name: 'Trova TY 4' }).check();
      await preview.getByText('PREVIEW-CN').first().waitFor({ timeout: 20_000 });
      await preview.getByText('CREDIT NOTE · SALES RETURN').waitFor();

      await page.getByRole('tab', { name: 'Purchase Invoice' }).click();
      await page.getByRole('radio', { name: 'Classic' }).check();
      await preview.getByText('Karnataka Agro Traders').first().waitFor({ timeout: 20_000 });
      await preview.getByText('Cotton Saree · Shade: S-14 · Size: Free · Colour: Maroon').waitFor();
      await preview.getByText('PURCHASE INVOICE').first().waitFor();
      await preview.screenshot({ path: join(artifactsDir, 'print-templates-purchase.png') });
    },
  },
  {
    name: 'on a phone the gallery swipes, a double tap opens the settings sheet and its Margins choice is saved on every side',
    backend: true,
    allowConsoleErrors: true,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      const page = await (await newContext({ viewport: { width: 400, height: 820 }, hasTouch: true, isMobile: true })).newPage();
      await openTemplates(page, b, owner);
      await page.getByText('‹ Swipe L/R').waitFor();
      const gallery = page.getByRole('radiogroup', { name: 'Invoice template' });
      const tile = page.getByTestId('template-tile-bold');
      await tile.scrollIntoViewIfNeeded();
      await gallery.getByRole('img', { name: 'Bold' }).waitFor({ timeout: 20_000 });
      // the gallery scrolls sideways inside the page, the page itself does not
      assert.ok(await gallery.evaluate((el) => el.scrollWidth > el.clientWidth * 2), 'the gallery scrolls sideways');
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true, 'no sideways page scroll');
      await page.screenshot({ path: join(artifactsDir, 'print-templates-phone-gallery.png') });

      await tile.getByRole('img', { name: 'Bold' }).tap();
      await tile.getByRole('img', { name: 'Bold' }).tap();
      const sheet = page.getByRole('dialog', { name: 'SETTINGS' });
      await sheet.getByText('✏️ Editing: Bold').waitFor();
      for (const section of ['Hardware', 'Bill Content', 'Color Customization', 'Paper & Layout', 'Text Style', 'Seller Details', 'Buyer Details']) {
        await sheet.getByRole('region', { name: section }).waitFor();
      }
      const margins = sheet.getByRole('radiogroup', { name: 'Margins' });
      await margins.getByRole('radio', { name: 'Wide' }).tap();
      assert.equal(await sheet.getByLabel('Margin Left').inputValue(), '8');
      await sheet.getByRole('checkbox', { name: 'Show Bank Details' }).tap();
      await page.screenshot({ path: join(artifactsDir, 'print-templates-phone-sheet.png') });
      await sheet.getByRole('button', { name: 'Apply / Close' }).tap();
      await sheet.waitFor({ state: 'detached' });
      await page.getByRole('region', { name: 'Live preview' }).locator('[data-template-id="bold"]').waitFor();
      await page.getByRole('button', { name: 'Save Template' }).tap();
      await page.getByText('Printing template saved', { exact: true }).waitFor({ timeout: 20_000 });
      const stored = JSON.parse(await until('the templates in the cloud', () =>
        b.sql(`select templates::text from public.company_print_templates where store_id = '${owner.storeId}' and company_id = 'default'`)));
      assert.equal(stored.sales.template, 'bold');
      assert.equal(stored.sales.margins, 'wide');
      assert.deepEqual([stored.sales.marginTop, stored.sales.marginBottom, stored.sales.marginLeft, stored.sales.marginRight], [8, 8, 8, 8]);
      assert.equal(stored.sales.showBankDetails, false);
      await page.screenshot({ path: join(artifactsDir, 'print-templates-phone-saved.png') });
    },
  },
  {
    name: 'every A4 template draws the sample in the preview, each in its own layout',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 240_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Meera Textiles' });
      await openTemplates(page, b, owner);
      const gallery = page.getByRole('radiogroup', { name: 'Invoice template' });
      const preview = page.getByRole('region', { name: 'Live preview' });
      const ids = await gallery.locator('[data-testid^="template-tile-"]').evaluateAll((els) => els.map((e) => e.dataset.testid.replace('template-tile-', '')));
      assert.ok(ids.length >= 36, `${ids.length} templates in the gallery`);
      const shapes = new Map();
      for (const id of ids) {
        await page.getByTestId(`template-tile-${id}`).getByRole('radio').check();
        const root = preview.locator(`[data-template-id="${id}"]`);
        await root.waitFor();
        const text = await root.innerText();
        for (const want of id.startsWith('trovaty') ? ['Ananya Rao'] : ['Ananya Rao', 'Basmati Rice 5 kg']) assert.ok(text.includes(want), `${id} shows ${want}`);
        const shape = await root.evaluate((el) => { const f = (n) => `${n.tagName}.${n.getAttribute('class') ?? ''}(${[...n.children].map(f).join(',')})`; return f(el); });
        if (!id.startsWith('trovaty')) assert.equal(shapes.get(shape), undefined, `${id} has the layout of ${shapes.get(shape)}`);
        shapes.set(shape, id);
        await root.screenshot({ path: join(artifactsDir, `print-templates-each-${id}.png`) });
      }
    },
  },
];

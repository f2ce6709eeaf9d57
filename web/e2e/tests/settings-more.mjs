// More of the settings screen against the real local back end: per-category return rules, a
// custom status message, a drawn signature, a Save that survives leaving the screen at once, and
// the screen in Hindi.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

async function until(what, check, ms = 20_000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 300));
  }
}

export const tests = [
  {
    name: 'settings: category rules, a status message and a drawn signature are kept after leaving at once',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Ravi Mobiles' });
      const seed = { products: [product(a.storeId, { name: 'Phone X', category: 'Mobiles', sellPrice: 9000 }), product(a.storeId, { name: 'Screen repair', category: 'Repairs', type: 'service', sellPrice: 800 })] };
      await openShop(page, b, a, { view: 'settings', seed });
      const shot = (name) => page.screenshot({ path: join(artifactsDir, `settings-more-${name}.png`), fullPage: true });

      // per-category return rules
      const sales = page.getByRole('table', { name: 'Sales Categories' });
      await sales.getByLabel('Mobiles Validity').fill('15');
      await page.getByLabel('Global Service Validity: ALLOW RETURNS?').check();
      await page.getByRole('table', { name: 'Service Categories' }).getByLabel('Repairs Allow?').click();
      await page.getByText('Repairs disabled').first().waitFor();
      await page.getByRole('button', { name: 'Show disabled categories (1)' }).waitFor();
      assert.equal(await page.getByRole('table', { name: 'Service Categories' }).count(), 0, 'the only service category is now hidden');

      // a status message: the required tag stays, other wording changes
      await page.getByLabel('Enable invoice status tracking').check();
      await page.getByLabel('Status Stage').selectOption('Order Placed');
      const message = page.getByLabel('Message Template');
      const original = await message.inputValue();
      await message.fill(original.replace('{invoiceNo}', ''));
      await page.getByText('This cannot be deleted. It is {invoiceNo}.').first().waitFor();
      assert.equal(await message.inputValue(), original);
      await message.fill('Namaste {customerName}, bill #{invoiceNo} is booked at {storeName}.');
      assert.equal(await page.getByLabel('Status Stage').evaluate((el) => el.selectedOptions[0].textContent), 'Order Placed ✏️ (Custom)');

      // a signature drawn on the pad
      const pad = page.getByLabel('Draw signature');
      await pad.scrollIntoViewIfNeeded();
      const box = await pad.boundingBox();
      await page.mouse.move(box.x + 20, box.y + 40);
      await page.mouse.down();
      for (let i = 1; i <= 12; i++) await page.mouse.move(box.x + 20 + i * 15, box.y + 40 + (i % 2 ? 25 : -10));
      await page.mouse.up();
      await page.getByRole('button', { name: 'Save signature' }).click();
      await page.getByText('Signature ready. Tap Save to keep it.').first().waitFor();
      await page.getByRole('img', { name: 'Signature' }).waitFor();
      await shot('general');

      // Save, then leave the screen straight away: the write still lands
      await page.getByRole('button', { name: 'Save', exact: true }).last().click();
      await page.evaluate(() => { window.location.hash = '#billing'; });
      await until('the settings in the cloud', async () => (await b.sql(`select settings->'exchangePolicy'->'categories'->'Mobiles'->>'salesValidity' from public.stores where id = '${a.storeId}'`)) === '15');
      const saved = JSON.parse(await b.sql(`select settings::text from public.stores where id = '${a.storeId}'`));
      assert.equal(saved.exchangePolicy.categories.Repairs.allowed, false);
      assert.equal(saved.invoiceStatusTracking.statusMessages['Order Placed'], 'Namaste {customerName}, bill #{invoiceNo} is booked at {storeName}.');
      assert.match(saved.signature, new RegExp(`/media/${a.storeId}/branding/signature_\\d+_[0-9a-f]{32}\\.png$`));
      assert.equal((await fetch(saved.signature)).status, 200, 'the uploaded signature is served');
    },
  },
  {
    name: 'settings: the screen in Hindi',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Hindi Store' });
      await openShop(page, b, a, { view: 'settings', language: 'hi', seed: { products: [product(a.storeId, { name: 'Saree', category: 'Silk' })] } });
      await page.getByRole('table', { name: 'बिक्री श्रेणियाँ' }).waitFor();
      await page.getByText('टैक्स और GST सेटिंग').first().waitFor();
      await page.screenshot({ path: join(artifactsDir, 'settings-hindi-general.png'), fullPage: true });
      await page.getByRole('tab', { name: 'सुरक्षा और बैकअप' }).click();
      await page.getByRole('tab', { name: 'इतिहास' }).click();
      await page.getByText('अभी कोई अपने-आप बना बैकअप नहीं है।').or(page.getByRole('table')).first().waitFor();
      await page.screenshot({ path: join(artifactsDir, 'settings-hindi-history.png'), fullPage: true });
    },
  },
];

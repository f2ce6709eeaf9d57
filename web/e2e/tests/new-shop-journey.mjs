// One new shop from its first minute, against the real local back end: registering with the mailed
// code, the business set-up, three products (one named in Hindi) in the cloud within 10 s, a bill,
// a staff login from the home card that sells, and a touch POS order held, another built, the first
// recalled and the second kept. Then the selling screens in English, Hindi and Kannada at
// 1,280 × 800 and at 375 px. Every field is typed key by key.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, uniquePhone } from '../backend.mjs';
import { until } from '../shop.mjs';

// at a person's pace: four keys under 100 ms apart are a wedge scanner's burst
const type = async (locator, text) => {
  await locator.click();
  await locator.press('Control+A');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 120 });
};
const openView = (page, view) => page.evaluate((v) => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: v })), view);
const viewShown = (page, view) => page.locator(`[data-view="${view}"]`).waitFor({ timeout: 30_000 });

async function addProduct(page, { name, supplier, buy, sell, qty }) {
  await page.getByRole('button', { name: 'Add Product' }).click();
  const form = page.getByRole('dialog', { name: 'Add Product' });
  await type(form.getByLabel('Product Name'), name);
  await type(form.getByLabel('Supplier'), supplier);
  await type(form.getByLabel('Buy Price'), buy);
  await type(form.getByLabel('Sell Price'), sell);
  await type(form.getByLabel('Qty'), qty);
  await form.getByRole('button', { name: 'Add Product' }).click();
  await form.waitFor({ state: 'detached' });
}

export const tests = [
  {
    name: 'a new shop: register, set up the business, products in the cloud, a bill, a staff login that sells, held and recalled orders, three languages',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 300_000,
    async run({ page, newContext, artifactsDir }) {
      await page.setViewportSize({ width: 1280, height: 800 });
      const b = await backend();
      // print dialogs and new windows are counted, not opened
      await page.addInitScript(() => {
        window.open = () => null;
        window.print = () => { window.__printed = (window.__printed ?? 0) + 1; };
      });
      const shot = (name) => page.screenshot({ path: join(artifactsDir, `journey-${name}.png`) });

      // Registering: the code screen asks for the code, not a link.
      await page.goto(b.origin + '/');
      await page.getByRole('button', { name: /Register your business/ }).click();
      const email = `meena${Date.now()}@gmail.com`;
      const phone = uniquePhone();
      await type(page.getByLabel('Business or owner name'), 'Meena Stores');
      await type(page.getByLabel('Gmail address'), email);
      await type(page.getByLabel('Mobile number'), phone);
      await type(page.getByLabel('Password', { exact: true }), 'Secret#123');
      await type(page.getByLabel('Confirm Password'), 'Secret#123');
      await page.getByRole('button', { name: 'Register Business' }).click();
      await page.getByLabel('Six-digit code from the email').waitFor();
      assert.doesNotMatch(await page.getByTestId('login-screen').innerText(), /link/i);
      await type(page.getByLabel('Six-digit code from the email'), await b.latestCode(email));
      await shot('code');
      await page.getByRole('button', { name: 'Verify and sign in' }).click();

      // The business set-up comes first, with what sign-up gave already in it.
      const setup = page.getByRole('dialog', { name: 'Set up your business' });
      await setup.waitFor({ timeout: 30_000 });
      assert.equal(await setup.getByLabel('Business name').inputValue(), 'Meena Stores');
      assert.equal(await setup.getByLabel('E-mail').inputValue(), email);
      assert.equal((await setup.getByLabel('Phone number').inputValue()).replace(/\D/g, '').slice(-10), phone.slice(-10));
      await setup.getByRole('button', { name: 'Save and start' }).click();
      await setup.getByRole('alert').filter({ hasText: 'Enter the shop address and choose the state' }).waitFor();
      await type(setup.getByLabel('Shop address'), '12 MG Road, Mysuru');
      await setup.getByLabel('State').selectOption('Karnataka');
      await type(setup.getByLabel('PIN code'), '570001');
      await type(setup.getByLabel('GSTIN (if registered)'), '29ABCDE1234F1Z5');
      await shot('business-setup');
      await setup.getByRole('button', { name: 'Save and start' }).click();
      await setup.waitFor({ state: 'detached' });
      const ownerId = await b.sql(`select id from auth.users where email = '${email}'`);
      const storeId = await b.sql(`select store_id from public.profiles where id = '${ownerId}'`);
      await until(async () => /Mysuru/.test(await b.sql(`select settings::text from public.stores where id = '${storeId}'`)), 'the business details in the cloud');

      // Three products, one named in Hindi, in the cloud within 10 s of the last save.
      await openView(page, 'inventory');
      await viewShown(page, 'inventory');
      await addProduct(page, { name: 'Toor Dal 1kg', supplier: 'Ravi Traders', buy: '110', sell: '140', qty: '20' });
      await addProduct(page, { name: 'चाय पत्ती 250g', supplier: 'Ravi Traders', buy: '90', sell: '120', qty: '15' });
      await addProduct(page, { name: 'Neem Soap', supplier: 'Ravi Traders', buy: '25', sell: '40', qty: '30' });
      const saved = Date.now();
      await until(async () => (await b.sql(`select count(*) from public.products where store_id = '${storeId}'`)) === '3', 'three products in the cloud', 10_000);
      console.log(`     three products in the cloud ${Date.now() - saved} ms after the last save`);
      assert.match(await b.sql(`select string_agg(name, ',' order by name) from public.products where store_id = '${storeId}'`), /चाय पत्ती 250g/);
      await shot('products');

      // A bill on the billing screen.
      await openView(page, 'billing');
      await viewShown(page, 'billing');
      await type(page.getByLabel('Item name').first(), 'Toor');
      await page.getByRole('option', { name: /Toor Dal 1kg/ }).first().click();
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      await until(async () => (await b.sql(`select count(*) from public.invoices where store_id = '${storeId}'`)) === '1', 'the bill in the cloud');

      // A staff login from the home card; the staff member sells on the touch POS.
      await openView(page, 'dashboard');
      const card = page.getByRole('form', { name: 'Add staff login' });
      const staffPhone = uniquePhone();
      await type(card.getByLabel('Staff name'), 'Ravi Kumar');
      await type(card.getByLabel('Phone Number'), staffPhone);
      await type(card.getByLabel('4-Digit PIN'), '2468');
      await card.getByRole('button', { name: 'Add staff login' }).click();
      await page.getByRole('list', { name: 'Staff logins' }).getByText('Ravi Kumar').waitFor({ timeout: 20_000 });
      const staffPage = await (await newContext({ viewport: { width: 1280, height: 800 } })).newPage();
      await staffPage.goto(b.origin + '/');
      await staffPage.getByRole('tab', { name: 'Staff Login' }).click();
      await type(staffPage.getByLabel('Phone Number'), staffPhone);
      await type(staffPage.getByLabel('4-Digit PIN'), '2468');
      await staffPage.getByRole('button', { name: 'Login', exact: true }).click();
      await staffPage.getByTestId('first-screen').waitFor({ timeout: 30_000 });
      const staffConsole = [];
      staffPage.on('console', (m) => staffConsole.push(`${m.type()}: ${m.text()}`));
      await staffPage.getByTestId('first-screen').getByRole('button', { name: 'New Invoice' }).click();
      await viewShown(staffPage, 'billing');
      // a second device of a shop that already has bills is asked for its own counter series
      const counter = staffPage.getByRole('dialog', { name: 'This device\'s counter' });
      await type(counter.getByLabel('Counter ID'), 'C2');
      await counter.getByRole('button', { name: 'Use this counter' }).click();
      await staffPage.getByText('Bills from this device are numbered in the C2 series').waitFor();
      await type(staffPage.getByLabel('Item name').first(), 'Neem');
      await staffPage.getByRole('option', { name: /Neem Soap/ }).first().click();
      await staffPage.getByRole('button', { name: 'Cash' }).click();
      await staffPage.getByRole('button', { name: 'Save & Print' }).click();
      await staffPage.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 }).catch(async (e) => {
        await staffPage.screenshot({ path: join(artifactsDir, 'failed-journey-staff.png') });
        throw new Error(`${e.message}\n${staffConsole.filter((l) => !l.startsWith('log:')).join('\n')}`);
      });
      await staffPage.screenshot({ path: join(artifactsDir, 'journey-staff-sold.png') });
      await until(async () => (await b.sql(`select count(*) from public.invoices where store_id = '${storeId}'`)) === '2', 'the staff member\'s bill in the cloud');
      // the bill says who made it
      assert.equal(await b.sql(`select creator_role from public.invoices where store_id = '${storeId}' order by created_at desc limit 1`), 'staff');

      // On the owner's touch POS: hold one order, build another, recall the first; the second is kept.
      await openView(page, 'touchpos');
      await viewShown(page, 'touchpos');
      await page.getByRole('button', { name: 'Toor Dal 1kg', exact: true }).click();
      await type(page.getByLabel('Customer name'), 'Asha');
      await page.getByRole('button', { name: 'Hold', exact: true }).click();
      await page.getByText('Order Held Successfully').waitFor();
      await page.getByRole('button', { name: 'चाय पत्ती 250g', exact: true }).click();
      await page.getByRole('button', { name: 'Recall (1)' }).click();
      await page.getByRole('dialog', { name: 'Held orders' }).getByRole('button', { name: 'Recall' }).click();
      await page.getByText('Order Recalled').waitFor();
      const lines = page.getByRole('list', { name: 'Order lines' }).getByRole('listitem');
      assert.deepEqual(await lines.evaluateAll((els) => els.map((e) => e.innerText.split('\n')[0])), ['Toor Dal 1kg']);
      await page.getByRole('button', { name: 'Recall (1)' }).click();
      await page.getByRole('dialog', { name: 'Held orders' }).getByText('चाय पत्ती 250g').waitFor();
      await page.getByRole('dialog', { name: 'Held orders' }).getByRole('button', { name: 'Close' }).click();

      // The selling screens in each language, wide and on a phone.
      for (const lang of ['en', 'hi', 'kn']) {
        // chosen as the owner chooses it, on the home screen; the choice is kept in the profile
        await page.setViewportSize({ width: 1280, height: 800 });
        await openView(page, 'dashboard');
        await page.locator('#app-language').selectOption(lang);
        await until(async () => (await b.sql(`select app_language from public.profiles where id = '${ownerId}'`)) === lang, 'the language in the profile');
        for (const [w, h] of [[1280, 800], [375, 812]]) {
          await page.setViewportSize({ width: w, height: h });
          await page.reload({ waitUntil: 'networkidle' });
          assert.equal(await page.evaluate(() => document.documentElement.lang), `${lang}-IN`);
          // the frame is drawn a moment after the reload's network goes quiet on a loaded machine
          await page.locator('main').first().waitFor({ timeout: 30_000 });
          assert.equal(await page.locator('main').count(), 1, 'one <main> on the page');
          for (const view of ['touchpos', 'billing', 'inventory']) {
            await openView(page, view);
            await viewShown(page, view);
            await page.waitForTimeout(400);
            await page.screenshot({ path: join(artifactsDir, `journey-${lang}-${w}-${view}.png`) });
          }
        }
      }
    },
  },
];

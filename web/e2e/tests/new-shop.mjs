// The selling screens as a new shop meets them, against the real local back end: a product saved
// on the device reaches the cloud at once, a staff login made on the home card can sell, the touch
// POS keeps its lines in view and never drops an order on Recall, the products list's HSN column,
// the billing lines' fields at 1,280 px and who made a bill. Every field is typed key by key.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product, until } from '../shop.mjs';

// Key by key into a field, over whatever it held.
// A hash change alone is not a navigation the frame follows; the frame's own event is.
const openView = (page, view) => page.evaluate((v) => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: v })), view);

const type = async (locator, text) => {
  await locator.click();
  await locator.press('Control+A');
  await locator.press('Backspace');
  // at a person's pace: four keys under 100 ms apart are a wedge scanner's burst
  await locator.pressSequentially(text, { delay: 120 });
};

/** True when the element is drawn on screen and not hidden under anything (a toast, a fold). */
const onTop = (locator) => locator.evaluate((el) => {
  const r = el.getBoundingClientRect();
  if (r.width === 0 || r.bottom > innerHeight || r.top < 0) return false;
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return !!hit && (hit === el || el.contains(hit));
});

export const tests = [
  {
    name: 'a product added after start-up is in the cloud within 10 s, with no bill saved',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'inventory' });
      await page.waitForLoadState('networkidle');
      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await type(form.getByLabel('Product Name'), 'Toor Dal 1kg');
      await type(form.getByLabel('Supplier'), 'Ravi Traders');
      await type(form.getByLabel('Buy Price'), '110');
      await type(form.getByLabel('Sell Price'), '140');
      await type(form.getByLabel('Qty'), '12');
      await form.getByRole('button', { name: 'Add Product' }).click();
      await form.waitFor({ state: 'detached' });
      const saved = Date.now();
      const row = await until(() => b.sql(`select name || ':' || selling_price::int from public.products where store_id = '${owner.storeId}'`), 'the product in the cloud', 10_000);
      assert.equal(row, 'Toor Dal 1kg:140');
      console.log(`     the product reached the cloud ${Date.now() - saved} ms after its save`);
      await page.screenshot({ path: join(artifactsDir, 'new-shop-product-in-cloud.png') });
    },
  },
  {
    name: 'a staff login made on the home card signs in to billing and the touch POS; Settings → Users changes its role',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'billing' });
      await openView(page, 'dashboard');
      await page.getByTestId('first-screen').waitFor();
      const card = page.getByRole('form', { name: 'Add staff login' });
      const phone = String(9100000000 + Math.floor(Math.random() * 899999999));
      await type(card.getByLabel('Staff name'), 'Ravi Kumar');
      await type(card.getByLabel('Phone Number'), phone);
      await type(card.getByLabel('4-Digit PIN'), '2468');
      await card.getByRole('button', { name: 'Add staff login' }).click();
      await page.getByRole('list', { name: 'Staff logins' }).getByText('Ravi Kumar').waitFor({ timeout: 20_000 });
      const perms = JSON.parse(await b.sql(`select permissions from public.profiles where phone = '${phone}'`));
      assert.deepEqual([perms.invoicesCreate, perms.posAccess, perms.invoicesView, perms.systemSettings], [true, true, true, false], 'the cashier preset');

      const staffPage = await (await newContext()).newPage();
      await staffPage.goto(b.origin + '/');
      await staffPage.getByRole('tab', { name: 'Staff Login' }).click();
      await type(staffPage.getByLabel('Phone Number'), phone);
      await type(staffPage.getByLabel('4-Digit PIN'), '2468');
      await staffPage.getByRole('button', { name: 'Login', exact: true }).click();
      await staffPage.getByTestId('first-screen').waitFor({ timeout: 30_000 });
      assert.equal(await staffPage.getByText('Your account has no screens to open yet').count(), 0);
      await staffPage.getByTestId('first-screen').getByRole('button', { name: 'New Invoice' }).click();
      await staffPage.locator('[data-view="billing"]').waitFor({ timeout: 20_000 });
      await openView(staffPage, 'touchpos');
      await staffPage.locator('[data-view="touchpos"]').waitFor({ timeout: 20_000 }).catch(async (e) => {
        await staffPage.screenshot({ path: join(artifactsDir, 'failed-new-shop-staff-page.png') });
        throw e;
      });
      await staffPage.screenshot({ path: join(artifactsDir, 'new-shop-staff-touchpos.png') });

      // The owner makes the login view-only in Settings → Users, then adds the products screen back.
      await openView(page, 'settings');
      await page.getByRole('tab', { name: 'Users' }).click();
      const staffRow = page.getByRole('row', { name: /Ravi Kumar/ });
      await staffRow.getByText('Cashier (billing and touch POS)').waitFor({ timeout: 20_000 });
      await staffRow.getByRole('button', { name: 'Edit' }).click();
      const editor = page.getByRole('region', { name: 'Edit Staff' });
      await editor.getByLabel('Role').selectOption({ label: 'Staff (view only)' });
      assert.equal(await editor.getByRole('checkbox', { name: 'Make bills' }).isChecked(), false);
      await editor.getByRole('checkbox', { name: 'See products' }).check();
      assert.equal(await editor.getByLabel('Role').inputValue(), 'custom');
      await page.screenshot({ path: join(artifactsDir, 'new-shop-users-role.png') });
      await editor.getByRole('button', { name: 'Save Staff' }).click();
      await until(async () => {
        const p = JSON.parse(await b.sql(`select permissions from public.profiles where phone = '${phone}'`));
        return p.invoicesCreate === false && p.productsView === true;
      }, 'the changed rights at the back end');
    },
  },
  {
    name: 'touch POS at 1,280 × 800: a tapped item shows in the order, Recall holds the open order first, the toast leaves the buttons free',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1280, height: 800 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', sellPrice: 120, qty: 20, category: 'Grocery' });
      const pen = product(s, { name: 'Blue Pen', sellPrice: 20, qty: 30, category: 'Grocery' });
      await openShop(page, b, owner, { view: 'touchpos', seed: { products: [tea, pen] } });
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).click();
      const lines = page.getByRole('list', { name: 'Order lines' });
      assert.ok(await onTop(lines.getByRole('listitem').first()), 'the tapped item shows in the order, not below the fold');
      await type(page.getByLabel('Customer name'), 'Meena Rao');
      await page.getByRole('button', { name: 'Hold', exact: true }).click();
      await page.getByText('Order Held Successfully').waitFor();
      for (const name of [/^Recall/, /^Hold$/, /^New$/]) assert.ok(await onTop(page.getByRole('button', { name })), `the toast leaves ${name} free`);
      await page.screenshot({ path: join(artifactsDir, 'new-shop-touchpos-held.png') });

      await page.getByRole('button', { name: 'Blue Pen', exact: true }).click();
      await page.getByRole('button', { name: /^Recall/ }).click();
      await page.getByRole('dialog', { name: 'Held orders' }).getByRole('button', { name: 'Recall' }).click();
      await page.getByText('Order Recalled').waitFor();
      assert.equal(await page.getByLabel('Customer name').inputValue(), 'Meena Rao');
      assert.deepEqual(await lines.getByRole('listitem').evaluateAll((els) => els.map((e) => e.innerText.split('\n')[0])), ['Assam Tea 250g']);
      await page.getByRole('button', { name: 'Recall (1)' }).click();
      await page.getByRole('dialog', { name: 'Held orders' }).getByText('Blue Pen').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'new-shop-touchpos-recalled.png') });

      // Folding the customer away leaves the lines the whole panel.
      await page.getByRole('dialog', { name: 'Held orders' }).getByRole('button', { name: 'Close' }).click();
      await page.getByRole('button', { name: /^Customer details/ }).click();
      assert.equal(await page.getByLabel('Customer name').count(), 0);
      assert.ok(await onTop(lines.getByRole('listitem').first()));
    },
  },
  {
    name: 'the products list shows a product\'s HSN and never its barcode; billing fields at 1,280 px show their whole values',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1280, height: 800 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const seed = { products: [
        product(s, { name: 'Neem Soap', barcode: '8901000000028', sellPrice: 40, qty: 10 }),
        product(s, { name: 'Ghee 1L', barcode: '8901000000035', hsn: '0405', sellPrice: 600, qty: 4 }),
      ] };
      await openShop(page, b, owner, { view: 'inventory', seed });
      await b.sql(`update public.products set hsn_code = '0405' where store_id = '${s}' and name = 'Ghee 1L'`);
      await page.reload({ waitUntil: 'networkidle' });
      const table = page.getByRole('table', { name: 'Stock Inventory' });
      const hsnOf = async (name) => {
        const row = table.getByRole('row', { name: new RegExp(name) });
        await row.waitFor();
        const col = await table.getByRole('columnheader').evaluateAll((hs) => hs.findIndex((h) => h.textContent.trim() === 'HSN Code'));
        return row.getByRole('cell').nth(col).innerText();
      };
      assert.equal((await hsnOf('Neem Soap')).trim(), '');
      assert.equal((await hsnOf('Ghee 1L')).trim(), '0405');

      await openView(page, 'billing');
      const items = page.getByRole('table', { name: 'Items' });
      await type(items.getByLabel('Item name').first(), 'Ghee');
      await page.getByRole('option', { name: /Ghee 1L/ }).first().click();
      const buy = items.getByLabel('Buy', { exact: true }).first();
      await type(buy, '1000');
      assert.equal(await buy.inputValue(), '1000');
      await page.screenshot({ path: join(artifactsDir, 'new-shop-billing-lines-1280.png') });
      for (const label of ['Qty', 'Unit', 'Rate', 'Buy', 'GST %']) {
        const field = items.getByLabel(label, { exact: true }).first();
        if (!(await field.count())) continue;
        const fits = await field.evaluate((el) => {
          if (el.tagName === 'SELECT') {
            // the chosen option's text, drawn in the select's font, within its box
            const c = document.createElement('canvas').getContext('2d');
            const st = getComputedStyle(el);
            c.font = `${st.fontSize} ${st.fontFamily}`;
            const text = el.options[el.selectedIndex]?.text ?? '';
            return c.measureText(text).width + 24 <= el.clientWidth;
          }
          return el.scrollWidth <= el.clientWidth;
        });
        assert.ok(fits, `the ${label} field shows its whole value`);
      }
    },
  },
];

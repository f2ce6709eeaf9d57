// The frame around the open screen: a half-made bill survives the window crossing the phone width
// (the layout is swapped around the screen, which is not started again), and the offline banner
// pushes the page down instead of covering its title; a staff member without permissions is told why
// the home card has no shortcuts; toasts raised one after another stay clear of a screen's filters.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';
import { openShop, product, sessionKey, wedgeScan } from '../shop.mjs';

export const tests = [
  {
    name: 'the typed customer and the cart stay while the window narrows past 1024 px and widens again',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, synced: 0 });
      await page.setViewportSize({ width: 1280, height: 800 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [tea] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor();

      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, '8901000000011');
      await page.getByLabel('Item name').first().waitFor();
      await page.getByLabel('Customer name').fill('Meena Rao');
      // typed but not yet applied: held by the screen alone
      await page.getByLabel('Coupon code').fill('diwali10');

      const bill = async () => ({
        customer: await page.getByLabel('Customer name').inputValue(),
        coupon: await page.getByLabel('Coupon code').inputValue(),
        items: await page.getByLabel('Item name').evaluateAll((els) => els.map((e) => e.value)),
      });
      const expected = { customer: 'Meena Rao', coupon: 'DIWALI10', items: ['Assam Tea 250g'] };
      assert.deepEqual(await bill(), expected);

      await page.setViewportSize({ width: 900, height: 800 });
      await page.getByRole('button', { name: 'Open menu' }).waitFor();
      assert.deepEqual(await bill(), expected, 'the phone frame shows the same bill');
      await page.screenshot({ path: join(artifactsDir, 'layout-swap-phone.png'), fullPage: true });

      await page.setViewportSize({ width: 1280, height: 800 });
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor();
      assert.deepEqual(await bill(), expected, 'the desktop frame shows the same bill again');
      await page.screenshot({ path: join(artifactsDir, 'layout-swap-desktop.png'), fullPage: true });
    },
  },
  {
    name: 'while the offline banner shows, the page title and the menu start below it, at both widths',
    backend: true,
    // the requests made while offline fail on the console
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, context, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await page.setViewportSize({ width: 1280, height: 800 });
      await openShop(page, b, owner, { view: 'billing' });
      const title = page.getByRole('heading', { level: 1, name: 'New Invoice' }).first();
      await title.waitFor();
      const before = await title.boundingBox();
      await context.setOffline(true);
      const banner = page.getByRole('status').filter({ hasText: 'Device is offline' });
      await banner.waitFor();
      const bottomOf = async (l) => ((box) => box.y + box.height)(await l.boundingBox());
      const bannerBottom = await bottomOf(banner);
      assert.ok((await title.boundingBox()).y >= bannerBottom, 'the desktop title is below the banner');
      const menu = page.getByRole('complementary', { name: 'Main navigation' });
      assert.ok((await menu.boundingBox()).y >= bannerBottom, 'the side menu starts below the banner');
      await page.screenshot({ path: join(artifactsDir, 'offline-banner-desktop.png') });

      await page.setViewportSize({ width: 400, height: 800 });
      const phoneTitle = page.getByRole('heading', { level: 1 }).first();
      await page.getByRole('button', { name: 'Open menu' }).waitFor();
      assert.ok((await phoneTitle.boundingBox()).y >= (await bottomOf(banner)), 'the phone title is below the banner');
      await page.screenshot({ path: join(artifactsDir, 'offline-banner-phone.png') });

      await context.setOffline(false);
      await banner.waitFor({ state: 'detached' });
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor();
      assert.equal((await title.boundingBox()).y, before.y, 'back online, the page moves up again');
    },
  },
  {
    name: 'a staff member without permissions reads why the home card has no shortcuts',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '4321', permissions: {} });
      const { session } = await b.signIn(staffEmail(staff.phone), staffPassword('4321'));
      const context = await newContext({ viewport: { width: 1280, height: 800 } });
      await context.addInitScript(([key, value]) => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem(key, value);
      }, [sessionKey(b.url), JSON.stringify(session)]);
      const page = await context.newPage();
      await page.goto(`${b.origin}/#dashboard`);
      const card = page.getByTestId('first-screen');
      await card.getByText('Your account has no screens to open yet. Ask the shop owner to give you permissions.').waitFor({ timeout: 30_000 });
      await page.screenshot({ path: join(artifactsDir, 'home-card-no-permissions.png') });
    },
  },
  {
    name: 'three toasts in a row on the Customer Hub at 1,280 × 800 leave its date and customer filters clear and clickable',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await page.setViewportSize({ width: 1280, height: 800 });
      const when = new Date().toISOString();
      const customer = { id: '00000000-0000-4000-8000-00000000c101', name: 'Meena Stores', phone: '9876501234', companyId: 'default', storeId: owner.storeId, synced: 0 };
      const bill = {
        id: '00000000-0000-4000-8000-00000000b101', invoiceNo: 'INV-101', date: when, createdAt: when, grandTotal: 400, total: 400, paymentMethod: 'Cash', category: 'sales', type: 'intra',
        customerName: 'Meena Stores', customerPhone: '9876501234', storeId: owner.storeId, companyId: 'default', items: [{ name: 'Rice 25kg', qty: 1 }], synced: 0, updated_at: when,
      };
      await openShop(page, b, owner, { view: 'billing', seed: { customers: [customer], invoices: [bill] } });
      await page.getByRole('complementary', { name: 'Main navigation' }).getByRole('button', { name: 'Customers', exact: true }).click();
      await page.getByRole('heading', { name: 'Customer Hub' }).waitFor({ timeout: 30_000 });
      const row = page.getByTestId('customer-row').filter({ hasText: 'Meena Stores' });
      await row.waitFor({ timeout: 20_000 });

      // the star, three times: added, removed, added
      const star = () => row.getByRole('button', { name: /Favorites|Favorited/ }).first();
      for (let i = 0; i < 3; i++) await star().click();
      const toasts = page.getByRole('status').filter({ hasText: /Favorites/ });
      await page.waitForFunction(() => document.querySelectorAll('[role="status"][data-toast-type]').length >= 3);
      await page.mouse.move(640, 600);
      await page.screenshot({ path: join(artifactsDir, 'frame-toasts-customer-hub.png') });

      const filters = [
        ...(await page.getByRole('button', { name: /^(Today|This Week|This Month|All Time)$/ }).all()),
        ...(await page.getByRole('button', { name: /^(All|Favorites \(\d+\)|Sales|Service|Wholesale|Credit|Shipping)$/ }).all()),
      ];
      assert.ok(filters.length >= 8, `the filters are on the screen (${filters.length})`);
      const overlaps = (a, c) => a.x < c.x + c.width && c.x < a.x + a.width && a.y < c.y + c.height && c.y < a.y + a.height;
      const toastBoxes = await Promise.all((await toasts.all()).map((x) => x.boundingBox()));
      for (const f of filters) {
        const box = await f.boundingBox();
        const over = toastBoxes.filter((tb) => tb && overlaps(tb, box));
        assert.equal(over.length, 0, `a toast covers the "${await f.textContent()}" filter`);
      }
      // clicked while the toasts still show, the filters answer
      await page.getByRole('button', { name: 'This Week', exact: true }).click({ timeout: 3_000 });
      await page.getByRole('button', { name: /^Favorites \(\d+\)$/ }).click({ timeout: 3_000 });
      assert.equal(await page.getByRole('button', { name: /^Favorites \(1\)$/ }).getAttribute('aria-pressed'), 'true');
      assert.ok(await toasts.count() >= 3, 'the toasts were still there');
    },
  },
];

// The frame around the open screen: a half-made bill survives the window crossing the phone width
// (the layout is swapped around the screen, which is not started again), and the offline banner
// pushes the page down instead of covering its title; a staff member without permissions is told why
// the home card has no shortcuts.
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
];

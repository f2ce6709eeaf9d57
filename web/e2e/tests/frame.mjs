// The signed-in frame against the real back end: an owner and a cashier land on the main
// component and each sees their own menus, at desktop and phone widths; hash history and the
// view guard as a user meets them.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';

const CASHIER = { invoicesCreate: true, posAccess: true, productsView: true, customersView: true };

/** Opens the app in a fresh profile already holding the back end's session for these credentials. */
async function signedInPage(newContext, b, email, password, viewport) {
  const { session } = await b.signIn(email, password);
  const context = await newContext(viewport ? { viewport } : {});
  const host = new URL(b.url).hostname.split('.')[0];
  await context.addInitScript(
    ([key, value]) => {
      if (!sessionStorage.getItem('e2e-seeded')) {
        localStorage.setItem(key, value);
        sessionStorage.setItem('e2e-seeded', '1');
      }
    },
    [`sb-${host}-auth-token`, JSON.stringify(session)],
  );
  const page = await context.newPage();
  page.on('console', (msg) => process.env.KESTROVA_E2E_DEBUG && console.log(`  [page] ${msg.type()}: ${msg.text()}`));
  return page;
}

/** What a user reads on each button: its text without the icon glyphs. */
function labels(locator) {
  return locator.evaluateAll((els) =>
    els.map((el) => {
      const copy = el.cloneNode(true);
      copy.querySelectorAll('[aria-hidden="true"]').forEach((n) => n.remove());
      return el.getAttribute('aria-label') || copy.textContent.trim();
    }),
  );
}

async function sidebarViews(page) {
  return labels(page.getByRole('complementary', { name: 'Main navigation' }).getByRole('navigation').getByRole('button'));
}

export const tests = [
  {
    name: 'owner: every menu entry, the window title, deep hash on reload and the back button',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await signedInPage(newContext, b, owner.email, owner.password, { width: 1280, height: 800 });
      await page.goto(b.origin + '/');
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.title(), 'Kestrova 1.1.7');

      const views = await sidebarViews(page);
      for (const label of ['Dashboard', 'Quotations', 'Saved Invoices', 'Stock Inventory', 'Business Reports', 'Loans & Rent', 'Support', 'Settings']) {
        assert.ok(views.includes(label), `the owner sees ${label}: ${views}`);
      }
      assert.ok(!views.includes('Connect to Hub'), 'the owner is not offered to join a hub');
      const sidebar = page.getByRole('complementary', { name: 'Main navigation' });
      await sidebar.getByRole('button', { name: 'New Invoice' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'frame-owner-desktop.png') });

      // a registered screen opens from the menu; Back returns to the one before
      await sidebar.getByRole('button', { name: 'Customers' }).click();
      await page.getByRole('heading', { name: 'Customer Hub', level: 1 }).waitFor();
      await sidebar.getByRole('button', { name: 'Settings' }).click();
      assert.match(page.url(), /#settings$/);
      await page.goBack();
      await page.waitForURL(/#customers$/);
      await page.getByRole('heading', { name: 'Customer Hub', level: 1 }).waitFor();

      await page.goto(b.origin + '/#inventory/invoice');
      await page.reload();
      // the products screen has landed: a deep hash opens it rather than its placeholder
      await page.locator('[data-view="inventory"]').waitFor({ timeout: 30_000 });
    },
  },
  {
    name: 'cashier: only the views of their permissions, and a forbidden hash is turned away',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '4321', permissions: CASHIER });
      const page = await signedInPage(newContext, b, staffEmail(staff.phone), staffPassword('4321'), { width: 1280, height: 800 });
      await page.goto(b.origin + '/#settings');
      await page.getByRole('complementary', { name: 'Main navigation' }).waitFor({ timeout: 30_000 });
      await page.getByText('Access Denied: You do not have permission to view this section.').waitFor();
      await page.waitForURL(/#billing$/);

      const views = await sidebarViews(page);
      assert.deepEqual(views, ['Dashboard', 'Stock Inventory', 'Customers', 'My Expenses', 'Connect to Hub']);
      await page.getByRole('complementary', { name: 'Main navigation' }).getByRole('button', { name: 'Pos Mode' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'frame-cashier-desktop.png') });
    },
  },
  {
    name: 'phone width: the bottom bar and the drawer follow the same permissions',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '5678', permissions: CASHIER });
      for (const [who, email, password] of [
        ['owner', owner.email, owner.password],
        ['cashier', staffEmail(staff.phone), staffPassword('5678')],
      ]) {
        const page = await signedInPage(newContext, b, email, password, { width: 390, height: 844 });
        await page.goto(b.origin + '/');
        const bar = page.getByRole('navigation', { name: 'Main navigation' });
        await bar.waitFor({ timeout: 30_000 });
        assert.deepEqual(await labels(bar.getByRole('button')), ['Home', 'POS', 'Quick Bill', 'Stock', 'Menu']);
        await page.screenshot({ path: join(artifactsDir, `frame-${who}-phone.png`) });
        await page.getByRole('button', { name: 'Open menu' }).click();
        const drawer = page.getByRole('dialog', { name: 'Main navigation' });
        await drawer.waitFor();
        const entries = (await labels(drawer.locator('nav button'))).join('|');
        assert.equal(entries.includes('Settings'), who === 'owner', `${who} drawer: ${entries}`);
        assert.equal(entries.includes('Connect to Hub'), who === 'cashier', `${who} drawer: ${entries}`);
        await page.screenshot({ path: join(artifactsDir, `frame-${who}-phone-drawer.png`) });
        await page.keyboard.press('Escape');
        await page.context().close();
      }
    },
  },
];

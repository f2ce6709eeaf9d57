// Screens and languages that come in their own chunks: the sign-in screen starts in a stored
// Hindi, and a screen whose chunk fails to load says so and loads on a retry.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop } from '../shop.mjs';

export const tests = [
  {
    name: 'the sign-in screen starts in the stored language',
    async run({ page, origin, artifactsDir }) {
      await page.route('http://127.0.0.1:54321/**', (route) => route.abort('internetdisconnected'));
      await page.addInitScript(() => localStorage.setItem('kestrova_language', 'hi'));
      await page.goto(origin + '/');
      await page.getByTestId('login-screen').waitFor({ timeout: 30_000 });
      await page.getByText('सुरक्षित व्यवसाय लॉगिन').waitFor({ timeout: 5_000 });
      assert.equal(await page.getByRole('tab', { name: 'व्यवसाय लॉगिन' }).getAttribute('aria-selected'), 'true');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'hi-IN');
      await page.screenshot({ path: join(artifactsDir, 'screen-chunks-sign-in-hi.png') });
    },
  },
  {
    name: 'a screen whose chunk fails to load offers a retry that loads it',
    backend: true,
    // the refused chunk is logged by the browser
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'billing' });
      const refuse = (route) => route.abort('connectionreset');
      await page.route('**/assets/SuppliersView-*.js', refuse);
      await page.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'suppliers' })));
      const alert = page.getByRole('alert').filter({ hasText: 'This screen could not be loaded.' });
      await alert.waitFor({ timeout: 30_000 });
      await page.screenshot({ path: join(artifactsDir, 'screen-chunks-failed.png') });
      // the frame around it still works
      assert.ok(await page.getByRole('complementary', { name: 'Main navigation' }).isVisible());

      await page.unroute('**/assets/SuppliersView-*.js', refuse);
      await alert.getByRole('button', { name: 'Try again' }).click();
      await page.locator('[data-view="suppliers"]').waitFor({ timeout: 30_000 });
      assert.equal(await alert.count(), 0);
    },
  },
];

// Screens, languages and libraries that come in their own chunks: the sign-in screen starts in a
// stored Hindi, a screen whose chunk fails to load says so and loads on a retry, and the camera's
// code reader arrives with the first camera scan.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

const require = createRequire(import.meta.url);

// A stand-in rear camera showing a Code 128 barcode (drawn by the barcode library put in the page).
async function fakeCameraShowingBarcode(page, code) {
  await page.addScriptTag({ path: require.resolve('jsbarcode/dist/JsBarcode.all.min.js') });
  await page.evaluate((code) => {
    const canvas = document.createElement('canvas');
    canvas.width = 1280;
    canvas.height = 720;
    const bars = document.createElement('canvas');
    window.JsBarcode(bars, code, { format: 'CODE128', width: 6, height: 300, displayValue: false, margin: 40 });
    const ctx = canvas.getContext('2d');
    const draw = () => {
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.drawImage(bars, (canvas.width - bars.width) / 2, (canvas.height - bars.height) / 2);
    };
    draw();
    setInterval(draw, 100);
    navigator.mediaDevices.getUserMedia = async () => canvas.captureStream(10);
  }, code);
}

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
  {
    name: "the camera scanner's code reader loads with the first camera scan and adds the product",
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const kettle = product(owner.storeId, { name: 'Steel Kettle', barcode: 'KET-12345', sellPrice: 800, buyPrice: 500, qty: 10 });
      const scripts = [];
      page.on('request', (r) => { if (r.resourceType() === 'script') scripts.push(new URL(r.url()).pathname); });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kettle] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor({ timeout: 30_000 });
      const before = scripts.length;
      await fakeCameraShowingBarcode(page, 'KET-12345');
      await page.getByRole('button', { name: 'Scan Barcode via Camera' }).click();
      await page.waitForFunction(() => [...document.querySelectorAll('input[aria-label="Item name"]')].some((e) => e.value === 'Steel Kettle'), null, { timeout: 60_000 });
      await page.screenshot({ path: join(artifactsDir, 'screen-chunks-camera-scan.png') });
      assert.ok(scripts.length > before, `the reader's chunks were fetched when the camera opened: ${scripts.slice(before)}`);
    },
  },
];

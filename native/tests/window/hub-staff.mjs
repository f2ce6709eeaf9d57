// The staff device of the hub test: a Chromium profile of the built page, a cashier starting offline,
// joins the owner's hub by scanning its pairing QR code (a fake camera) and typing the Hub PIN, sells
// one product through the billing screen and writes the bill's id for the owner's window to find.
// Usage: node hub-staff.mjs <hub port> <pin> <folder for staff-sold.json> <artifacts>
import { mkdtempSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [port, pin, outDir, artifacts] = process.argv.slice(2);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const web = join(root, 'web');
const { chromium } = createRequire(join(web, 'package.json'))('playwright-core');
const { qrVideo } = await import(pathToFileURL(join(web, 'e2e', 'hub.mjs')).href);
const { serveStatic } = await import(pathToFileURL(join(web, 'e2e', 'server.mjs')).href);
const { wedgeScan, localRows } = await import(pathToFileURL(join(web, 'e2e', 'shop.mjs')).href);

const storeId = '10000000-0000-4000-8000-00000000000c';
const video = qrVideo(`trova://pair?ip=127.0.0.1&port=${port}&wifi=`, join(mkdtempSync(join(tmpdir(), 'kestrova-hub-staff-')), 'pair.y4m'));
const browser = await chromium.launch({
  executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--no-first-run', '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', `--use-file-for-fake-video-capture=${video}`,
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const site = await serveStatic(join(web, 'dist'));
const shot = (page, name) => page.screenshot({ path: join(artifacts, `hub-shell-staff-${name}.png`) }).catch(() => {});
let page;
try {
  const ctx = await browser.newContext({ viewport: { width: 1100, height: 720 }, locale: 'en-IN', timezoneId: 'Asia/Kolkata' });
  await ctx.addInitScript(({ storeId }) => {
    if (localStorage.getItem('currentUser')) return;
    const id = '00000000-0000-4000-8000-0000000000c5';
    const permissions = { invoicesCreate: true, posAccess: true, productsView: true, customersView: true };
    localStorage.setItem('currentUser', JSON.stringify({
      id, email: 'pos_9812345671@staff.kestrova.invalid', role: 'staff', permissions, storeId, user_metadata: { full_name: 'Ravi Kumar' },
      permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [], allowedCompanies: [], allowed_companies: [],
    }));
    localStorage.setItem('cached_role', 'staff');
    localStorage.setItem('cached_permissions', JSON.stringify(permissions));
    localStorage.setItem('activeStoreId', storeId);
    localStorage.setItem('kestrova_counter_id_asked', '1');
    localStorage.setItem('kestrova_language', 'en');
    localStorage.setItem('sb-127-auth-token', JSON.stringify({
      access_token: 'offline.start.token', refresh_token: 'offline-refresh-token', token_type: 'bearer',
      expires_in: 3600, expires_at: Math.floor(Date.now() / 1000) + 3600, user: { id, email: 'pos_9812345671@staff.kestrova.invalid', aud: 'authenticated' },
    }));
  }, { storeId });
  page = await ctx.newPage();
  await page.goto(`${site.origin}/#billing`);
  await page.waitForFunction(() => !!document.querySelector('[data-view]'), null, { timeout: 60_000 });
  // one product on the device, read on the next start
  await page.evaluate((storeId) => new Promise((ok, fail) => {
    const r = indexedDB.open('KestrovaDB');
    r.onerror = () => fail(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('products', 'readwrite');
      tx.objectStore('products').put({ id: '20000000-0000-4000-8000-0000000000c9', storeId, companyId: 'default', name: 'Masala Tea', barcode: '8902000000017',
        sellPrice: 80, buyPrice: 40, qty: 30, gstRate: 0, unit: 'pcs', type: 'product', category: 'General', synced: 1 });
      tx.oncomplete = () => { r.result.close(); ok(); };
      tx.onerror = () => fail(tx.error);
    };
  }), storeId);
  await page.reload();
  await page.waitForFunction(() => !!document.querySelector('[data-view]'), null, { timeout: 60_000 });

  await page.getByRole('button', { name: 'Connect to Hub' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Connect to Hub' });
  await dialog.getByRole('button', { name: 'Scan QR Code' }).click({ timeout: 20_000 });
  const pinField = dialog.getByLabel('Hub PIN (6–10 digits)');
  await pinField.waitFor({ timeout: 30_000 });
  await pinField.pressSequentially(pin, { delay: 60 });
  await dialog.getByRole('button', { name: 'Connect to Hub' }).click();
  await page.getByText('Connected to shop hub!').waitFor({ timeout: 30_000 });
  await shot(page, 'connected');
  await dialog.getByRole('button', { name: 'Done' }).click();

  await page.getByRole('main').getByRole('button', { name: 'New Invoice' }).click().catch(() => page.evaluate(() => { location.hash = '#billing'; }));
  await page.getByLabel('Scan box').focus();
  await wedgeScan(page, '8902000000017');
  await page.getByRole('button', { name: 'Cash' }).click();
  await page.getByRole('button', { name: 'Save & Print' }).click();
  await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
  const bill = (await localRows(page, 'invoices')).find((i) => (i.items ?? []).some((l) => l.description === 'Masala Tea' || l.name === 'Masala Tea'));
  if (!bill) throw new Error('the bill is not stored on the staff device');
  await shot(page, 'sold');
  writeFileSync(join(outDir, 'staff-sold.json'), JSON.stringify({ billId: bill.id }));
  // stay connected until the owner has removed this device and watched it stay out
  for (let i = 0; i < 600; i++) {
    await new Promise((r) => setTimeout(r, 100));
    try { (await import('node:fs')).statSync(join(outDir, 'hub-result.json')); break; } catch { /* not yet */ }
  }
  await shot(page, 'removed');
} catch (error) {
  if (page) await shot(page, 'failed');
  console.error(error);
  process.exitCode = 1;
} finally {
  await browser.close();
  await site.close();
}

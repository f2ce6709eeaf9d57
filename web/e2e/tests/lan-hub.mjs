// Staff devices on the shop's LAN hub, in Chromium with a fake camera showing the owner's pairing
// QR code, against the real hub (bin/hub_runner) and the local back end: two staff profiles join by
// scanning and typing the Hub PIN; with the back end killed a bill saved on one's billing screen
// shows on the other; a raw client's plain broadcast and a message sealed for another hub change nothing; a
// wrong PIN is refused without a retry.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { randomUUID } from 'node:crypto';
import { chromium } from 'playwright-core';
import { backend, backendOrigins } from '../backend.mjs';
import { qrVideo, rawDevice, sealAs, startHub } from '../hub.mjs';
import { localRows, openShop, product, putInCloud, sessionKey, until, wedgeScan } from '../shop.mjs';

const PIN = '24681357';

async function staffPage(browser, b, owner, staff, allowed) {
  const ctx = await browser.newContext({ viewport: { width: 1100, height: 720 }, locale: 'en-IN', timezoneId: 'Asia/Kolkata' });
  await ctx.route('**/*', async (route) => {
    const url = route.request().url();
    if ((await allowed()).some((o) => url.startsWith(o)) || url.startsWith('data:') || url.startsWith('blob:')) return route.continue();
    return route.abort('blockedbyclient');
  });
  const page = await ctx.newPage();
  const { session } = await b.signIn(staff.email, staff.password);
  await page.addInitScript(({ key, session, storeId }) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, JSON.stringify(session));
    localStorage.setItem('activeStoreId', storeId);
    localStorage.setItem('kestrova_language', 'en');
  }, { key: sessionKey(b.url), session, storeId: owner.storeId });
  return { ctx, page };
}

async function joinHub(page, pin, shots, name) {
  await page.getByRole('button', { name: 'Connect to Hub' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Connect to Hub' });
  await dialog.getByRole('button', { name: 'Scan QR Code' }).click({ timeout: 15_000 }).catch(async (error) => {
    await page.screenshot({ path: join(shots, `lan-hub-${name}-no-dialog.png`) });
    throw error;
  });
  const pinField = dialog.getByLabel('Hub PIN (6–10 digits)');
  await pinField.waitFor({ timeout: 20_000 });
  const connect = dialog.getByRole('button', { name: 'Connect to Hub' });
  await pinField.pressSequentially(pin.slice(0, 5));
  assert.equal(await connect.isDisabled(), true, 'five digits are not enough');
  await pinField.pressSequentially(pin.slice(5));
  await page.screenshot({ path: join(shots, `lan-hub-${name}-pin.png`) });
  await connect.click();
  return dialog;
}

export const tests = [
  {
    name: 'two staff devices join the hub by QR and PIN and, with the back end killed, a bill saved on one billing screen shows on the other',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 180_000,
    async run({ origin, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const perms = { invoicesCreate: true, invoicesView: true, billingView: true };
      const staffA = await b.createStaff(owner, { name: 'Asha', pin: '4321', permissions: perms });
      const staffB = await b.createStaff(owner, { name: 'Bala', pin: '8765', permissions: perms });
      for (const s of [staffA, staffB]) s.password = s.pin.padEnd(6, '0');
      const hub = await startHub(PIN);
      const other = await startHub('97531864');
      const dir = mkdtempSync(join(tmpdir(), 'kestrova-lan-'));
      const video = qrVideo(`trova://pair?ip=127.0.0.1&port=${hub.port}&wifi=`, join(dir, 'pair.y4m'));
      const browser = await chromium.launch({
        executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
        args: ['--disable-gpu', '--no-first-run', '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream', `--use-file-for-fake-video-capture=${video}`,
          ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
      });
      const allowed = async () => [origin, b.origin, ...(await backendOrigins())];
      let cloudDown = false;
      try {
        const tea = product(owner.storeId, { name: 'Masala Tea', barcode: '8902000000017', sellPrice: 80, qty: 50 });
        await putInCloud(b, { products: [tea] });
        const a = await staffPage(browser, b, owner, staffA, allowed);
        const bb = await staffPage(browser, b, owner, staffB, allowed);
        for (const [p, name] of [[a.page, 'a'], [bb.page, 'b']]) {
          await p.goto(`${b.origin}/#billing`);
          await p.waitForFunction(() => !!document.querySelector('[data-view]'), null, { timeout: 30_000 });
          const dialog = await joinHub(p, PIN, artifactsDir, name);
          await p.getByText('Connected to shop hub!').waitFor({ timeout: 20_000 });
          await dialog.getByText('Connected to shop hub').first().waitFor();
          await p.screenshot({ path: join(artifactsDir, `lan-hub-${name}-connected.png`) });
          const stored = await p.evaluate(() => Object.values(localStorage).join('\n'));
          assert.ok(!stored.includes(PIN), 'the PIN is not kept in local storage');
          await dialog.getByRole('button', { name: 'Done' }).click();
        }
        const info = JSON.parse(await hub.ask('info'));
        assert.equal(info.connected_count, 2);

        // the back end dies (SIGKILL) while both devices keep selling
        await b.crash();
        cloudDown = true;

        // A bill saved on A's billing screen reaches B through the hub alone
        await a.page.getByRole('main').getByRole('button', { name: 'New Invoice' }).click();
        await a.page.getByLabel('Scan box').focus().catch(async (error) => {
          await a.page.screenshot({ path: join(artifactsDir, 'lan-hub-a-billing-missing.png') });
          throw error;
        });
        await wedgeScan(a.page, '8902000000017');
        await a.page.getByRole('button', { name: 'Cash' }).click();
        await a.page.getByRole('button', { name: 'Save & Print' }).click();
        await a.page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
        const saved = (await localRows(a.page, 'invoices')).find((i) => (i.items ?? []).some((l) => l.productId === tea.id));
        assert.ok(saved, 'the bill is stored on A');
        const arrived = await until(async () => (await localRows(bb.page, 'invoices')).find((i) => i.id === saved.id), 'the bill on B');
        assert.equal(arrived.lan_synced, 1);
        assert.equal(arrived.invoiceNo, saved.invoiceNo);
        await bb.page.goto(`${b.origin}/#invoices`);
        await bb.page.reload();
        await bb.page.getByRole('row', { name: /Walking Customer.*Masala Tea.*Asha.*₹80\.00/ }).waitFor({ timeout: 20_000 }).catch(async (error) => {
          await bb.page.screenshot({ path: join(artifactsDir, 'lan-hub-b-invoices-missing.png') });
          throw error;
        });
        await bb.page.screenshot({ path: join(artifactsDir, 'lan-hub-b-invoices.png') });

        // a raw device with the PIN: a plain broadcast, and one sealed for the other hub, change nothing
        const raw = await rawDevice(hub.port, PIN);
        const otherSalt = await other.ask('salt');
        const forged = { id: randomUUID(), storeId: owner.storeId, invoiceNo: 'FORGED', updated_at: new Date().toISOString() };
        raw.send({ type: 'broadcast', event: 'invoice_saved', payload: forged, session_token: raw.token, timestamp: Date.now(), device_id: 'raw' });
        raw.send({ type: 'broadcast', session_token: raw.token, timestamp: Date.now(),
          envelope: await sealAs('97531864', otherSalt, { event: 'invoice_saved', payload: forged, device_id: 'raw' }) });
        // and a staff-sealed owner-only event is not honoured
        raw.send({ type: 'broadcast', origin: 'hub', session_token: raw.token, timestamp: Date.now(),
          envelope: await sealAs(PIN, raw.salt, { event: 'access_revoked', payload: { reason: 'x', message: 'gone' }, device_id: 'raw' }) });
        // a last, genuine change, so everything before it has been handled
        const marker = { ...forged, id: randomUUID(), invoiceNo: 'MARKER' };
        raw.send({ type: 'broadcast', session_token: raw.token, timestamp: Date.now(),
          envelope: await sealAs(PIN, raw.salt, { event: 'invoice_saved', payload: marker, device_id: 'raw' }) });
        await until(async () => (await localRows(bb.page, 'invoices')).some((i) => i.id === marker.id), 'the marker on B');
        const rows = await localRows(bb.page, 'invoices');
        assert.equal(rows.some((i) => i.id === forged.id), false, 'neither the plain nor the foreign message was applied');
        assert.match(bb.page.url(), /#invoices/, 'the staff-sealed revoke did not sign B out');
        raw.close();

        await b.restart();
        cloudDown = false;

        // a wrong PIN is refused once, without another try
        const c = await staffPage(browser, b, owner, staffA, allowed);
        await c.page.goto(`${b.origin}/#billing`);
        await c.page.waitForFunction(() => !!document.querySelector('[data-view]'), null, { timeout: 30_000 });
        const dialog = await joinHub(c.page, '11112222', artifactsDir, 'wrong');
        await dialog.getByRole('alert').filter({ hasText: 'Invalid Hub PIN' }).waitFor({ timeout: 20_000 });
        await c.page.waitForTimeout(3000);
        await c.page.screenshot({ path: join(artifactsDir, 'lan-hub-wrong-pin.png') });
        assert.equal(JSON.parse(await hub.ask('info')).devices.length, 3, 'A, B and the raw device only');
        assert.equal(await c.page.evaluate(() => localStorage.getItem('trova_lan_session_token')), null);
      } finally {
        if (cloudDown) await b.restart().catch(() => {});
        await browser.close();
        await hub.stop();
        await other.stop();
        rmSync(dir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'the owner\'s Devices & Sync tab in a plain browser: hub mode needs the app, and a new PIN needs 8 to 10 digits',
    backend: true,
    allowConsoleErrors: true,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: 'Devices & Sync' }).click();
      const hubSwitch = page.getByRole('switch', { name: 'Hub Mode' });
      assert.equal(await hubSwitch.getAttribute('aria-disabled'), 'true');
      await page.getByText('Enable Hub in the installed Kestrova app on a PC or Android device').waitFor();
      // a tap on the greyed switch says why
      await hubSwitch.click({ force: true });
      await page.getByText('Hub mode, IP address, and pairing QR require the installed Kestrova app').waitFor();
      assert.equal(await hubSwitch.getAttribute('aria-checked'), 'false');
      await page.getByRole('button', { name: 'Change PIN' }).click();
      const field = page.getByLabel('New Hub PIN');
      await field.pressSequentially('12a3456');
      assert.equal(await field.inputValue(), '123456', 'only digits are kept');
      await page.getByRole('region', { name: 'Hub Connection PIN' }).getByRole('button', { name: 'Save', exact: true }).click();
      await page.getByRole('alert').filter({ hasText: 'PIN must be 8–10 digits' }).waitFor();
      await field.press('End');
      await field.pressSequentially('78901234');
      assert.equal(await field.inputValue(), '1234567890', 'at most ten digits');
      await page.screenshot({ path: join(artifactsDir, 'lan-hub-owner-view.png') });
      assert.equal(await page.evaluate(() => localStorage.getItem('trova_lan_pin')), null, 'no PIN in local storage');
    },
  },
];

// The live camera text scanner on the billing screen's hand-typed line, against the real local back
// end, with a stand-in camera showing an IMEI label: read offline, part of the text selected and
// handed on alone; a refused camera says how to allow it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { fakeCameraShowing } from '../fakeCamera.mjs';
import { openShop, product } from '../shop.mjs';

export const tests = [
  {
    name: 'text scanner: an IMEI label in the camera frame is read offline and only the selected digits go into the note',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'billing' });
      // a hand-typed item not in stock opens its panel with the note
      await page.getByLabel('Item name').first().pressSequentially('Phone repair', { delay: 40 });
      const line = page.getByLabel('New Item - Add to Stock?');
      await line.waitFor();
      await fakeCameraShowing(page, ['IMEI 356789012345678']);
      await line.getByRole('button', { name: 'Scan Text into Note' }).click();
      const scanner = page.getByRole('dialog', { name: 'Text Scanner' });
      await scanner.getByRole('button', { name: /Offline Scan/ }).click();
      await scanner.getByText('Align text inside the frame').waitFor();
      await scanner.getByText('● Offline Scan ready').waitFor({ timeout: 90_000 });
      await page.screenshot({ path: join(artifactsDir, 'text-scanner-live.png') });
      await scanner.getByRole('button', { name: 'Capture Photo' }).click();
      const read = scanner.getByLabel('Scanned text');
      await read.waitFor({ timeout: 90_000 });
      assert.equal(await page.evaluate(() => window.__cameraOpened), 2, 'a permission probe, then the live camera');
      const text = await read.inputValue();
      assert.match(text, /356789012345678/);
      await scanner.getByText('Offline Scan can make mistakes. Please check the text.').waitFor();

      // the digits alone are selected and handed on
      const from = text.indexOf('356789012345678');
      await read.click();
      await read.press('Control+Home');
      for (let i = 0; i < from; i++) await read.press('ArrowRight');
      for (let i = 0; i < 15; i++) await read.press('Shift+ArrowRight', { delay: 20 });
      await scanner.getByText('"356789012345678"').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'text-scanner-review.png') });
      await scanner.getByRole('button', { name: 'Use This Text' }).click();
      await scanner.waitFor({ state: 'detached' });
      assert.equal(await line.getByLabel('Issue / Note...').inputValue(), '356789012345678');

      // opened again, a refused camera tells how to allow it, and Retry goes back to the chooser
      await line.getByRole('button', { name: 'Scan Text into Note' }).click();
      await scanner.getByRole('button', { name: /Smart Scan/ }).waitFor();
      await page.evaluate(() => {
        navigator.mediaDevices.getUserMedia = async () => { throw new DOMException('denied', 'NotAllowedError'); };
      });
      await scanner.getByRole('button', { name: /Offline Scan/ }).click();
      await scanner.getByText('Camera permission denied. Please allow camera access in your device settings.').waitFor();
      await scanner.getByRole('button', { name: 'Retry' }).click();
      await scanner.getByRole('button', { name: /Offline Scan/ }).waitFor();
      await scanner.getByRole('button', { name: 'Close scanner' }).click();
      await scanner.waitFor({ state: 'detached' });
    },
  },
  {
    name: 'text scanner: a bill line\'s IMEI is read off the box label with the camera',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const phone = product(owner.storeId, { name: 'Galaxy A15', barcode: 'A15', sellPrice: 12000, qty: 3, synced: 0 });
      const settings = { inventoryBillingFeatures: { serialTrackingEnabled: true } };
      await openShop(page, b, owner, { view: 'billing', seed: { products: [phone] }, settings });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.waitForLoadState('networkidle');
      const scanBox = page.getByLabel('Scan box');
      await scanBox.fill('A15');
      await scanBox.press('Enter');
      const imei = page.getByLabel('IMEI 1', { exact: true }).first();
      await imei.waitFor({ timeout: 30_000 });
      await fakeCameraShowing(page, ['356789012345678']);
      await page.getByRole('button', { name: 'Scan IMEI 1 with the camera' }).first().click();
      const scanner = page.getByRole('dialog', { name: 'Text Scanner' });
      await scanner.getByRole('button', { name: /Offline Scan/ }).click();
      await scanner.getByText('● Offline Scan ready').waitFor({ timeout: 90_000 });
      await scanner.getByRole('button', { name: 'Capture Photo' }).click();
      const read = scanner.getByLabel('Scanned text');
      await read.waitFor({ timeout: 90_000 });
      assert.match(await read.inputValue(), /356789012345678/);
      await scanner.getByRole('button', { name: 'Use This Text' }).click();
      await scanner.waitFor({ state: 'detached' });
      assert.match(await imei.inputValue(), /^\s*356789012345678\s*$/);
      assert.equal(await page.getByLabel('IMEI 2', { exact: true }).first().inputValue(), '', 'only the field whose button was pressed');
      await page.screenshot({ path: join(artifactsDir, 'text-scanner-line-imei.png') });
    },
  },
];

// Vision Robot against the real local back end: a photographed bill read by Smart Scan on the
// server into lines matched to the stock, a read name corrected to a stock name, and the next scan
// of the same bill matching that line by the remembered link.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

const photo = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'cloud', 'tests', 'fixtures', 'scan-bill.png');
const cartNames = (page) => page.getByRole('textbox', { name: 'Item name', exact: true }).evaluateAll((els) => els.map((e) => e.value));

async function scanWithSmartScan(page) {
  await page.getByRole('button', { name: 'Scan Bill' }).click();
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: /Gallery/ }).click();
  await (await chooser).setFiles(photo);
  const robot = page.getByRole('dialog', { name: 'Vision Robot' });
  await robot.getByRole('button', { name: /Smart Scan/ }).click();
  await robot.getByText('SMART SCAN', { exact: true }).waitFor({ timeout: 60_000 });
  return robot;
}
const names = (robot) => robot.getByRole('textbox', { name: /^Product Name \d+$/ }).evaluateAll((els) => els.map((e) => e.value));

export const tests = [
  {
    name: 'Smart Scan reads a bill photo on the back end, a corrected name is remembered and matches the next scan by its link',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const seed = ['Steel Kettle', 'Tea Powder', 'Tomato'].map((name, i) => product(s, { name, barcode: `SS-${i}`, sellPrice: 100 + i, buyPrice: 50, qty: 10 }));
      await openShop(page, b, owner, { view: 'billing', seed: { products: seed } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      let robot = await scanWithSmartScan(page);
      assert.deepEqual(await names(robot), ['Steel Kettle', 'Tea Powder', 'Tamatar', 'Jaggery Block']);
      assert.deepEqual(await robot.getByRole('textbox', { name: /^Qty \d+$/ }).evaluateAll((els) => els.map((e) => e.value)), ['2', '3', '4', '1']);
      assert.deepEqual(await robot.getByRole('textbox', { name: /^Price \d+$/ }).evaluateAll((els) => els.map((e) => e.value)), ['800', '240', '30', '60']);
      await robot.getByText('Not found in your stock. Type the stock name to link it.').first().waitFor();
      const third = robot.getByRole('textbox', { name: 'Product Name 3', exact: true });
      await third.selectText();
      await third.pressSequentially('Tomato', { delay: 60 });
      await robot.getByText('In your stock · scanned as "Tamatar"').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'smart-scan-corrected.png'), fullPage: true });
      await robot.getByRole('button', { name: 'Import 4 Items' }).click();
      await robot.waitFor({ state: 'detached' });
      assert.deepEqual(await cartNames(page), ['Steel Kettle', 'Tea Powder', 'Tomato', 'Jaggery Block']);

      // the same bill again: the read "Tamatar" is matched by the remembered link
      await page.getByRole('button', { name: 'Reset New Invoice' }).click();
      robot = await scanWithSmartScan(page);
      assert.deepEqual(await names(robot), ['Steel Kettle', 'Tea Powder', 'Tomato', 'Jaggery Block']);
      await robot.getByText('In your stock · scanned as "Tamatar"').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'smart-scan-linked.png'), fullPage: true });
      const links = await page.evaluate((key) => localStorage.getItem(key), `kestrova.scanAliases.v1:${s}::default`);
      assert.deepEqual(Object.keys(JSON.parse(links)), ['tamatar']);
    },
  },
  {
    name: 'Offline Scan in Hindi reads a Devanagari bill with the shipped Hindi data',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir, newContext, consoleLines }) {
      const b = await backend();
      const owner = await b.createOwner();
      // the bill is drawn by Chromium from the Devanagari font, as a phone photo of a printed bill would show it
      const drawer = await (await newContext({ viewport: { width: 520, height: 200 } })).newPage();
      await drawer.setContent('<body style="margin:0;background:#fff"><pre style="font:28px Noto Sans Devanagari;margin:18px;line-height:1.5">चीनी मूल्य 45\nचावल 2 kg दाम 60\nनमक x 3 रु 20</pre></body>');
      const bill = await drawer.screenshot();
      await openShop(page, b, owner, { view: 'billing' });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.getByRole('button', { name: 'Scan Bill' }).click();
      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: /Gallery/ }).click();
      await (await chooser).setFiles({ name: 'bill-hi.png', mimeType: 'image/png', buffer: bill });
      const robot = page.getByRole('dialog', { name: 'Vision Robot' });
      await robot.getByRole('radio', { name: 'हिन्दी' }).check();
      await robot.getByText('Reads the words only. To match them to your English stock, link each item once, or use Smart Scan.').waitFor();
      await robot.getByRole('button', { name: /Offline Scan/ }).click();
      await robot.getByText('OFFLINE SCAN', { exact: true }).waitFor({ timeout: 120_000 });
      await page.screenshot({ path: join(artifactsDir, 'smart-scan-hindi.png'), fullPage: true });
      const cells = async (label) => robot.getByRole('textbox', { name: new RegExp(`^${label} \\d+$`) }).evaluateAll((els) => els.map((e) => e.value));
      assert.deepEqual(await cells('Product Name'), ['चीनी', 'चावल', 'नमक']);
      assert.deepEqual(await cells('Qty'), ['1', '2', '3']);
      assert.deepEqual(await cells('Price'), ['45', '60', '20']);
      assert.equal(await page.evaluate(() => localStorage.getItem('kestrova.offlineScanLang')), 'hi');
      // Debian's Hindi data names settings of the older engine, which the neural-only engine reports
      // as missing on its error output; they change nothing about the reading
      for (let i = consoleLines.length - 1; i >= 0; i--) if (/^error: Warning: Parameter not found: \w+$/.test(consoleLines[i])) consoleLines.splice(i, 1);
    },
  },
];

// Bills reaching a roll printer through the print dispatcher, in a page that has the desktop
// app's bridge (its printer commands recorded here): the first Save & Print asks for the printer,
// the bill then goes to that queue as raw bytes without a dialog, and the earlier default printer
// comes back 30 s later.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

// The desktop app's bridge as the page sees it, over two printers, one of them the default.
const fakeDesktop = () => {
  const calls = [];
  let current = 'Office Laser';
  window.__printerCalls = calls;
  window.__raw = [];
  window.print = () => { window.__printed = (window.__printed ?? 0) + 1; };
  const answer = {
    list_printers: () => [{ name: 'Office Laser', is_default: current === 'Office Laser', status: 'Ready' }, { name: 'Counter POS-80', is_default: current === 'Counter POS-80', status: 'Ready' }],
    get_default_printer: () => current,
    set_default_printer: ({ printerName }) => { const old = current; current = printerName; return old; },
    restore_default_printer: ({ printerName }) => { current = printerName; return null; },
    detect_printer_paper_width_mm: () => null,
    kestrova_win_print_raw: ({ printerName, data }) => { window.__raw.push({ printerName, data }); return null; },
  };
  window.__KESTROVA_INTERNALS__ = {
    invoke: async (cmd, args = {}) => {
      if (cmd in answer) calls.push([cmd, args.printerName ?? null]);
      return answer[cmd] ? answer[cmd](args) : null;
    },
    listen: () => () => {},
  };
  window.__KESTROVA__ = { platform: { os: 'linux', shell: 'kestrova', version: '1.1.7', facilities: ['raw-printing', 'tcp-printing', 'webview-printing', 'system-print-ui'] } };
};

const has = (bytes, seq) => bytes.some((_, i) => seq.every((b, j) => bytes[i + j] === b));

export const tests = [
  {
    name: 'the first Save & Print on the desktop asks for the printer, then the bill goes to its roll queue raw, the Hindi name as a picture, and the old default returns',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      await page.addInitScript(fakeDesktop);
      const b = await backend();
      const owner = await b.createOwner();
      const chai = product(owner.storeId, { name: 'चाय पत्ती 250g', barcode: 'CHAI-1', sellPrice: 120, buyPrice: 90, qty: 10, synced: 0 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [chai] }, settings: { autoPrintPC: true } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      await page.getByLabel('Scan box').fill('CHAI-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByText('चाय पत्ती 250g added to bill').waitFor();
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();

      const picker = page.getByRole('dialog', { name: 'Select Printer' });
      await picker.getByRole('option', { name: /Office Laser/ }).waitFor();
      assert.equal(await picker.getByRole('option').first().innerText().then((t) => t.startsWith('Office Laser')), true, 'the default comes first');
      await picker.getByRole('button', { name: /Counter POS-80/ }).click();
      assert.equal(await picker.getByLabel('Printer Type').inputValue(), 'thermal', 'the name says a roll printer');
      assert.equal(await picker.getByLabel('Paper Width').inputValue(), '80mm');
      await page.screenshot({ path: join(artifactsDir, 'print-dispatch-select-printer.png') });
      await picker.getByRole('button', { name: 'Save Printer' }).click();

      const raw = await page.waitForFunction(() => window.__raw.length > 0 && window.__raw, null, { timeout: 20_000 }).then((h) => h.jsonValue());
      assert.equal(raw.length, 1, 'one print');
      assert.equal(raw[0].printerName, 'Counter POS-80');
      const bytes = raw[0].data;
      assert.deepEqual(bytes.slice(0, 2), [0x1b, 0x40], 'an ESC/POS job');
      assert.ok(has(bytes, [0x1d, 0x76, 0x30]), 'the Hindi name printed as a raster line');
      assert.ok(!has(bytes, [...Buffer.from('चाय')]), 'never as raw UTF-8');
      assert.equal(await page.evaluate(() => window.__printed ?? 0), 0, 'no print dialog');
      await page.screenshot({ path: join(artifactsDir, 'print-dispatch-printed.png') });

      const calls = await page.evaluate(() => window.__printerCalls);
      assert.deepEqual(calls.filter(([c]) => c === 'set_default_printer'), [['set_default_printer', 'Counter POS-80']]);
      await page.waitForFunction(() => window.__printerCalls.some(([c]) => c === 'restore_default_printer'), null, { timeout: 45_000 });
      const restored = (await page.evaluate(() => window.__printerCalls)).filter(([c]) => c === 'restore_default_printer');
      assert.deepEqual(restored, [['restore_default_printer', 'Office Laser']], 'the old default back once');
    },
  },
  {
    name: 'a roll template set to print like its preview goes to the queue as one picture at 576 dots, no text bytes',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      await page.addInitScript(fakeDesktop);
      const b = await backend();
      const owner = await b.createOwner();
      const sales = { printerType: 'thermal', thermalLayout: 'roll2', template: 'roll2', paperWidth: '80mm', defaultPrinterName: 'Counter POS-80', rollPrintAsImage: true };
      await b.sql(`insert into public.company_print_templates (store_id, company_id, rev, templates) values ('${owner.storeId}', 'default', 1, '${JSON.stringify({ sales })}'::jsonb)`);
      await b.sql(`insert into public.company_print_template_versions (store_id, company_id, rev) values ('${owner.storeId}', 'default', 1)`);
      await page.addInitScript(([key, state]) => { if (!localStorage.getItem(key)) localStorage.setItem(key, state); },
        [`templateSettings::${owner.storeId}::default`, JSON.stringify({ rev: 1, templates: { sales } })]);
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: 'TEA-1', sellPrice: 120, buyPrice: 90, qty: 10, synced: 0 });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [tea] }, settings: { autoPrintPC: true, upiId: 'shop@upi' } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      // the company's templates are on the device (as after an earlier pull) before the bill is printed
      await page.waitForFunction(() => Object.keys(localStorage).some((k) => (localStorage.getItem(k) ?? '').includes('"rollPrintAsImage":true')), null, { timeout: 30_000 });

      await page.getByLabel('Scan box').pressSequentially('TEA-1', { delay: 60 });
      await page.getByLabel('Scan box').press('Enter');
      await page.getByText('Assam Tea 250g added to bill').waitFor();
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();

      const raw = await page.waitForFunction(() => window.__raw.length > 0 && window.__raw, null, { timeout: 45_000 }).then((h) => h.jsonValue());
      assert.equal(raw.length, 1, 'one print');
      assert.equal(raw[0].printerName, 'Counter POS-80');
      const bytes = raw[0].data;
      assert.deepEqual(bytes.slice(0, 2), [0x1b, 0x40], 'an ESC/POS job');
      assert.ok(!has(bytes, [...Buffer.from('Assam')]) && !has(bytes, [...Buffer.from('TOTAL')]), 'no line printed as text');
      // walk the raster bands: every one 72 bytes (576 dots) wide
      const bands = [];
      for (let i = 0; i < bytes.length - 8; i++) {
        if (bytes[i] === 0x1d && bytes[i + 1] === 0x76 && bytes[i + 2] === 0x30) {
          const wb = bytes[i + 4] + 256 * bytes[i + 5];
          const rows = bytes[i + 6] + 256 * bytes[i + 7];
          bands.push({ wb, rows, at: i + 8 });
          i += 8 + wb * rows - 1;
        }
      }
      assert.ok(bands.length >= 2, `a receipt taller than one band, not ${bands.length}`);
      assert.ok(bands.every((band) => band.wb === 72), 'every band 576 dots wide');
      const height = bands.reduce((n, band) => n + band.rows, 0);
      assert.ok(height > 400, `a whole receipt, not ${height} rows`);
      assert.equal(await page.evaluate(() => window.__printed ?? 0), 0, 'no print dialog');
      // the printed picture kept to look at
      const rows = bands.flatMap((band) => Array.from({ length: band.rows }, (_, r) => bytes.slice(band.at + r * 72, band.at + (r + 1) * 72)));
      const png = await page.evaluate((rows) => {
        const c = document.createElement('canvas');
        c.width = 576;
        c.height = rows.length;
        const ctx = c.getContext('2d');
        const img = ctx.createImageData(576, rows.length);
        rows.forEach((row, y) => { for (let x = 0; x < 576; x++) { const v = row[x >> 3] & (0x80 >> (x & 7)) ? 0 : 255; img.data.set([v, v, v, 255], (y * 576 + x) * 4); } });
        ctx.putImageData(img, 0, 0);
        return c.toDataURL('image/png').split(',')[1];
      }, rows);
      writeFileSync(join(artifactsDir, 'print-dispatch-roll-image.png'), Buffer.from(png, 'base64'));
      const inked = rows.filter((row) => row.some((v) => v !== 0)).length;
      assert.ok(inked > 100, `ink on the receipt, not ${inked} rows`);
    },
  },
];

// The Printer Manager and the label engine in a page with the desktop app's bridge, whose raw TCP
// commands reach a stand-in network label printer here: a real listener on a free loopback port
// that records every connection and answers the ZPL status query. The printer is added, checked,
// test-printed, confirmed and saved; the products screen's labels then reach it as ZPL after a
// status query, three stickers from the Label Designer too, and a printer answering "paper out" gets no label bytes.
import assert from 'node:assert/strict';
import { createServer, Socket } from 'node:net';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product } from '../shop.mjs';

const READY = '\x02030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';
const PAPER_OUT = '\x02030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';

async function standInPrinter() {
  const printer = { jobs: [], answer: READY };
  const server = createServer((socket) => {
    const parts = [];
    printer.jobs.push(parts);
    socket.on('data', (chunk) => {
      parts.push(chunk);
      if (Buffer.concat(parts).toString('latin1') === '~HS') socket.write(printer.answer);
    });
    socket.on('error', () => {});
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  printer.port = server.address().port;
  printer.texts = () => printer.jobs.map((p) => Buffer.concat(p).toString('latin1'));
  printer.close = () => new Promise((r) => server.close(r));
  return printer;
}

// The shell's raw TCP commands over a real socket; like the shell, only loopback and no service port.
function tcpCommand(cmd, args) {
  return new Promise((resolve) => {
    const { host, port } = args;
    if (host !== '127.0.0.1') return resolve({ error: `NETWORK_UNREACHABLE: ${host}:${port} (not on the local network; only loopback, private and link-local addresses are printed to)` });
    if (port < 1024) return resolve({ error: `NETWORK_UNREACHABLE: ${host}:${port} (port below 1024 is another service, not a printer port)` });
    const socket = new Socket();
    socket.once('error', (e) => resolve({ error: `NETWORK_UNREACHABLE: ${host}:${port} (${e.message})` }));
    socket.connect(port, host, () => {
      if (cmd === 'kestrova_tcp_probe') { socket.end(); return resolve({ value: true }); }
      socket.write(Buffer.from(args.data), () => {
        if (!args.readTimeoutMs) { socket.end(); return resolve({ value: [] }); }
        const timer = setTimeout(() => { socket.end(); resolve({ value: [] }); }, args.readTimeoutMs);
        socket.once('data', (reply) => { clearTimeout(timer); socket.end(); resolve({ value: [...reply] }); });
      });
    });
  });
}

const fakeDesktop = () => {
  window.__KESTROVA_INTERNALS__ = {
    invoke: async (cmd, args = {}) => {
      if (cmd === 'kestrova_tcp_print' || cmd === 'kestrova_tcp_probe') {
        const r = await window.__tcp(cmd, args);
        if (r.error) throw r.error;
        return r.value;
      }
      if (cmd === 'list_printers') return [];
      return null;
    },
    listen: () => () => {},
  };
  window.__KESTROVA__ = { platform: { os: 'linux', shell: 'kestrova', version: '1.1.7', facilities: ['raw-printing', 'tcp-printing', 'webview-printing', 'system-print-ui'] } };
};

async function typeInto(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+A');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 40 });
}

export const tests = [
  {
    name: 'a network label printer added, checked, test-printed and confirmed in the Printer Manager then gets the products\' labels; paper out sends none',
    backend: true,
    // the products screen logs the refused print before it says so
    allowConsoleErrors: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const printer = await standInPrinter();
      try {
        await page.setViewportSize({ width: 1400, height: 950 });
        await page.exposeFunction('__tcp', tcpCommand);
        await page.addInitScript(fakeDesktop);
        const alerts = [];
        page.on('dialog', (d) => { alerts.push(d.message()); void d.accept(); });
        const b = await backend();
        const owner = await b.createOwner();
        const tea = product(owner.storeId, { name: 'Tea', barcode: 'ABC', sellPrice: 40, qty: 3 });
        await openShop(page, b, owner, { view: 'settings', seed: { products: [tea] } });
        await page.getByRole('tab', { name: 'Print Templates' }).click();
        await page.getByRole('button', { name: 'Printers', exact: true }).click();
        const manager = page.getByRole('dialog', { name: 'Printers' });
        await manager.getByText('No printers yet. Add one to start printing bills and labels.').waitFor();
        await manager.getByRole('button', { name: 'Add printer' }).click();

        await manager.getByLabel('Printer profile').selectOption({ label: 'Generic ZPL Label' });
        await typeInto(manager.getByLabel('Printer name'), 'Counter Zebra');
        // a window narrowed to a phone's width and back keeps the open manager and its unsaved edits
        await page.setViewportSize({ width: 600, height: 950 });
        await manager.getByLabel('Printer name').waitFor();
        await page.setViewportSize({ width: 1400, height: 950 });
        assert.equal(await manager.getByLabel('Printer name').inputValue(), 'Counter Zebra');
        await manager.getByLabel('Connection').selectOption({ label: 'Network (Wi-Fi / LAN)' });
        await typeInto(manager.getByLabel('IP address'), '127.0.0.1');
        await typeInto(manager.getByLabel('Port'), String(printer.port));
        await manager.getByLabel('Preset size').selectOption({ label: '50 × 25 mm' });
        await typeInto(manager.getByLabel('Gap size (mm)'), '3');
        await manager.getByRole('button', { name: 'Check connection' }).click();
        await manager.getByRole('status').filter({ hasText: 'Printer reachable on the network.' }).waitFor({ timeout: 20_000 });

        await manager.getByRole('button', { name: 'Test Label' }).click();
        await manager.getByRole('status').filter({ hasText: /^Test Label sent \(\d+ bytes, ZPL\)\. Check the paper\. Changes are not saved yet\.$/ }).waitFor({ timeout: 20_000 });
        const test = printer.texts().filter((t) => t.includes('^XA'));
        assert.equal(test.length, 1, 'one test label reached the printer');
        assert.ok(printer.texts().includes('~HS'), 'its status was asked first');
        await manager.getByRole('group', { name: 'Did "Test Label" print correctly on the label?' }).waitFor();
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-test-label.png') });
        await manager.getByRole('button', { name: 'Yes — print is correct' }).click();
        await manager.getByRole('status').filter({ hasText: 'Print confirmed. Save printer to keep this verified setup.' }).waitFor();
        await manager.getByRole('button', { name: 'Save printer' }).click();
        await manager.getByRole('status').filter({ hasText: 'Printer settings saved.' }).waitFor();
        const saved = manager.getByRole('listitem', { name: 'Counter Zebra' });
        await saved.getByText('Verified').waitFor();
        await saved.getByText('Saved for labels — preview and print use this size').waitFor();
        assert.equal(await manager.getByLabel('Label Printer').locator('option:checked').innerText(), 'Counter Zebra');
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-saved.png') });
        await manager.getByRole('button', { name: 'Close' }).click();

        // three stickers of Tea from the products screen
        const before = printer.jobs.length;
        await page.evaluate(() => { location.hash = '#inventory'; location.reload(); });
        await page.waitForFunction(() => !!document.querySelector('[data-view="inventory"]'), null, { timeout: 30_000 });
        await page.getByLabel('Select Tea').check({ timeout: 30_000 });
        await page.getByRole('button', { name: 'Print Selected (1)' }).click();
        await page.getByRole('button', { name: 'Print Sheet (3)' }).click();
        const deadline = Date.now() + 20_000;
        while (!alerts.length && Date.now() < deadline) await new Promise((r) => setTimeout(r, 200));
        assert.deepEqual(alerts, ['Labels sent to printer successfully!']);
        const sent = printer.texts().slice(before);
        assert.equal(sent[0], '~HS', 'the status query first');
        assert.equal(sent.length, 2);
        assert.equal(sent[1].split('^XA').length - 1, 3, 'then three labels in one job');
        assert.ok(sent[1].includes('^PW') || sent[1].includes('^LL'), 'ZPL label commands');

        // three stickers from the Label Designer, at the saved printer's size
        const beforeDesigner = printer.jobs.length;
        await page.evaluate(() => { location.hash = '#labelDesigner'; location.reload(); });
        await page.getByRole('heading', { name: 'Label Designer' }).waitFor({ timeout: 30_000 });
        await page.getByLabel('Sticker size').getByText('Counter Zebra: 50×25 mm').waitFor({ state: 'attached' });
        await page.getByRole('button', { name: 'Add one sticker of Tea' }).click();
        const count = page.getByRole('textbox', { name: 'Stickers of Tea' });
        await count.click();
        await count.press('ControlOrMeta+A');
        await count.pressSequentially('3', { delay: 60 });
        // the barcode nudged out of its row: the price slides under it, and nothing is sent
        alerts.length = 0;
        const preview = page.getByRole('img', { name: 'Label preview' });
        await preview.getByRole('button', { name: 'Barcode', exact: true }).press('ArrowDown');
        await page.getByText('price overlaps the barcode or its blank margins. Move it away before printing.').waitFor();
        await page.getByRole('button', { name: 'Print', exact: true }).click();
        const blockedUntil = Date.now() + 10_000;
        while (!alerts.length && Date.now() < blockedUntil) await new Promise((r) => setTimeout(r, 200));
        assert.deepEqual(alerts, ['Tea: price overlaps the barcode or its blank margins. Move it away before printing.\n\nCorrect the label layout before printing.']);
        assert.equal(printer.jobs.length, beforeDesigner, 'a blocked label sends nothing');
        // the design the shop was given, unchanged
        await page.getByRole('button', { name: 'Cancel edits' }).click();
        await page.getByText('price overlaps the barcode').waitFor({ state: 'detached' });
        await page.getByRole('button', { name: 'Print', exact: true }).click();
        await page.getByText('Labels sent to the label printer.').waitFor({ timeout: 20_000 });
        const fromDesigner = printer.texts().slice(beforeDesigner);
        assert.equal(fromDesigner[0], '~HS');
        assert.equal(fromDesigner[1].split('^XA').length - 1, 3, 'three stickers');
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-label-designer.png') });
        await page.evaluate(() => { location.hash = '#inventory'; location.reload(); });
        await page.waitForFunction(() => !!document.querySelector('[data-view="inventory"]'), null, { timeout: 30_000 });

        // the printer runs out of paper: the status stops the job
        printer.answer = PAPER_OUT;
        alerts.length = 0;
        const beforeOut = printer.jobs.length;
        await page.getByLabel('Select Tea').check();
        await page.getByRole('button', { name: 'Print Selected (1)' }).click();
        await page.getByRole('button', { name: 'Print Sheet (3)' }).click();
        const until = Date.now() + 20_000;
        while (!alerts.length && Date.now() < until) await new Promise((r) => setTimeout(r, 200));
        assert.match(alerts[0] ?? '', /^The printer is out of paper or labels\. Load a new roll and try again\./);
        assert.deepEqual(printer.texts().slice(beforeOut), ['~HS'], 'no label bytes after paper out');
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-paper-out.png') });
      } finally {
        await printer.close();
      }
    },
  },
  {
    name: 'the Printer Manager finds the language on paper, lines the sticker up, widens a cut edge and speaks inches',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const printer = await standInPrinter();
      try {
        await page.setViewportSize({ width: 1400, height: 950 });
        await page.exposeFunction('__tcp', tcpCommand);
        await page.addInitScript(fakeDesktop);
        const b = await backend();
        const owner = await b.createOwner();
        await openShop(page, b, owner, { view: 'settings' });
        await page.getByRole('tab', { name: 'Print Templates' }).click();
        await page.getByRole('button', { name: 'Printers', exact: true }).click();
        const manager = page.getByRole('dialog', { name: 'Printers' });
        await manager.getByRole('button', { name: 'Add printer' }).click();
        await typeInto(manager.getByLabel('Printer name'), 'Shelf Zebra');
        await manager.getByLabel('Connection').selectOption({ label: 'Network (Wi-Fi / LAN)' });
        await typeInto(manager.getByLabel('IP address'), '127.0.0.1');
        await typeInto(manager.getByLabel('Port'), String(printer.port));
        await manager.getByLabel('Printer type').selectOption({ label: 'Label' });
        await manager.getByLabel('Protocol').selectOption({ label: 'ZPL' });
        const status = manager.getByRole('status');

        // a height out of range is said in words and blocks the tests
        await typeInto(manager.getByLabel('Label height (mm)'), '700');
        await manager.getByText('Label height must be between 0.01 and 600 mm.').waitFor();
        assert.ok(await manager.getByRole('button', { name: 'Test print' }).isDisabled());
        await typeInto(manager.getByLabel('Label height (mm)'), '25');
        await typeInto(manager.getByLabel('Label width (mm)'), '50');

        // auto detection: ZPL first, and the user says it printed
        await manager.getByRole('button', { name: 'Auto detect' }).click();
        const result = manager.getByRole('group', { name: 'A test was sent using ZPL. What happened?' });
        await result.waitFor({ timeout: 20_000 });
        assert.ok(printer.texts().some((t) => t.includes('^XA')), 'a ZPL test label went out');
        await result.getByRole('button', { name: 'It printed correctly' }).click();
        await status.filter({ hasText: 'Working protocol found: ZPL. Confirmed on paper. Save printer to keep this setup.' }).waitFor();

        // the sticker size test: shifted, moved, refused while unprinted, confirmed after printing again
        const sizeTest = manager.getByRole('region', { name: 'Test your sticker size' });
        await sizeTest.getByText('After Test print succeeds, choices appear here.').waitFor();
        const jobs = printer.jobs.length;
        await sizeTest.getByRole('button', { name: 'Test print' }).click();
        await sizeTest.getByRole('group', { name: 'Does the box match the sticker edges?' }).waitFor({ timeout: 20_000 });
        assert.ok(printer.texts().slice(jobs).some((t) => t.includes('^XA')), 'the alignment label went out');
        await sizeTest.getByRole('button', { name: 'No — shifted' }).click();
        await sizeTest.getByRole('button', { name: 'Move right' }).click();
        await sizeTest.getByRole('button', { name: 'Move right' }).click();
        await sizeTest.getByRole('button', { name: 'Move up' }).click();
        await sizeTest.getByText('Shift X 1 mm · Shift Y -0.5 mm').waitFor();
        await sizeTest.getByRole('button', { name: 'Position is correct' }).click();
        await status.filter({ hasText: 'Settings changed. Print the alignment test again.' }).waitFor();
        await sizeTest.getByRole('button', { name: 'Test print again' }).click();
        await sizeTest.getByRole('group', { name: 'Does the box match the sticker edges?' }).waitFor({ timeout: 20_000 });
        await sizeTest.getByRole('button', { name: 'Yes', exact: true }).click();
        await status.filter({ hasText: 'Size and position confirmed. Run Test Label to check text and barcode, then Save printer.' }).waitFor();

        // a cut edge: two taps on the left keep 1 mm blank there
        await manager.getByRole('button', { name: 'Test Label' }).click();
        await manager.getByRole('button', { name: 'An edge is cut off' }).click({ timeout: 20_000 });
        const edges = manager.getByRole('group', { name: 'Which edge is cut off or too close?' });
        await edges.getByRole('button', { name: 'Left +0.5 mm' }).click();
        await edges.getByRole('button', { name: 'Left +0.5 mm' }).click();
        await edges.getByText('now 1 mm').waitFor();
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-edges.png') });
        await edges.getByRole('button', { name: 'Done' }).click();

        // inches: the same sticker reads 1.969 × 0.984 in, and 2 in typed is 50.8 mm
        await manager.getByRole('radio', { name: 'Inches (in)' }).check();
        assert.equal(await manager.getByLabel('Label width (in)').inputValue(), '1.969');
        await typeInto(manager.getByLabel('Label width (in)'), '2');
        await manager.getByText(/Selected size is the print size: 50\.8 × 25 mm \(2 × 0\.984 in\)/).waitFor();
        await manager.getByText('Advanced (optional)').click();
        assert.equal(await manager.getByLabel('Shift X (in)').inputValue(), '0.039');
        await manager.getByRole('img', { name: 'Size Test — border is the selected label' }).waitFor();
        await manager.getByRole('img', { name: 'After Test print, we ask if the border matches the sticker.' }).waitFor();
        await manager.getByRole('img', { name: 'Sample label on this size' }).getByText('Kestrova Test').waitFor();
        await manager.getByRole('note').filter({ hasText: /^(This size cannot hold the sample: |Everything fits inside the safe area with this size and shift\.|.+)/ }).waitFor();
        await manager.getByLabel('Shift X (in)').scrollIntoViewIfNeeded();
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-previews.png') });

        await manager.getByRole('button', { name: 'Save printer' }).click();
        await status.filter({ hasText: 'Printer settings saved.' }).waitFor();
        // a full-page picture resizes the window for a moment, so it is taken once the printer is saved
        await page.screenshot({ path: join(artifactsDir, 'printer-manager-inches.png'), fullPage: true });
        const saved = await page.evaluate(() => Object.values(localStorage).filter((v) => v.includes('Shelf Zebra')).join('\n'));
        assert.match(saved, /"offsetXmm":1,"offsetYmm":-0\.5/);
        assert.match(saved, /"left":1/);
      } finally {
        await printer.close();
      }
    },
  },
  {
    name: 'print settings: a laser printer chosen from the installed ones, and a USB roll printer made the system default',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 950 });
      await page.addInitScript(() => {
        window.__defaults = [];
        window.__KESTROVA_INTERNALS__ = {
          invoke: async (cmd, args = {}) => {
            if (cmd === 'list_printers') return [{ name: 'Office Laser', status: 'Ready' }, { name: 'POS-80', status: 'Offline' }];
            if (cmd === 'get_default_printer') return 'Office Laser';
            if (cmd === 'set_default_printer') { window.__defaults.push(args.printerName); return 'Office Laser'; }
            return null;
          },
          listen: () => () => {},
        };
        window.__KESTROVA__ = { platform: { os: 'linux', shell: 'kestrova', version: '1.1.7', facilities: ['raw-printing', 'tcp-printing', 'webview-printing', 'system-print-ui'] } };
      });
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: 'Print Templates' }).click();
      await page.getByText('Tap Search printers to choose the printer.').waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: 'Search printers' }).click();
      const laser = page.getByLabel('Default Printer', { exact: true });
      await laser.selectOption({ label: 'Office Laser ★ (OS Default)' });
      await page.getByText(/^Office Laser: Saved as your Kestrova printer\./).waitFor();
      assert.deepEqual(await laser.locator('option').allInnerTexts(), ['— Select a printer —', 'Office Laser ★ (OS Default)', 'POS-80 (Offline)']);
      await page.screenshot({ path: join(artifactsDir, 'print-settings-laser.png') });

      await page.getByText('Thermal (Roll)').click();
      await page.getByRole('radiogroup', { name: 'Connection' }).getByText('USB / Cable').click();
      const usb = page.getByRole('region', { name: 'Thermal printer (USB)' });
      // the laser printer chosen above is this kind's printer until another is picked
      await usb.getByText('Saved printer: Office Laser. Tap Search printers to choose a different one.').waitFor();
      await usb.getByRole('button', { name: 'Search printers' }).click();
      await usb.getByRole('combobox', { name: 'Thermal printer (USB)' }).selectOption({ label: 'POS-80 (Offline)' });
      await usb.getByText('POS-80 is saved and set as the system\'s default printer for thermal (USB) printing.').waitFor();
      assert.deepEqual(await page.evaluate(() => window.__defaults), ['POS-80']);
      await page.screenshot({ path: join(artifactsDir, 'print-settings-usb-thermal.png') });
    },
  },
];


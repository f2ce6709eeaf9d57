// A bill shared as a link, against the real local back end: the share chooser uploads the bill's PDF,
// WhatsApp (its host answered by a recorder page on loopback) receives the message with the link, and
// the link opens the hosted PDF for anyone, signed in or not. Another store sees nothing of it.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, openView, product, until } from '../shop.mjs';

// Stands in for WhatsApp: remembers every address it is asked for and shows it.
async function recorder() {
  const seen = [];
  const server = createServer((req, res) => {
    seen.push(req.url);
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end('<!doctype html><title>WhatsApp recorder</title><h1>Message received</h1>');
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { seen, origin: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}

async function routeWhatsApp(context, wa) {
  for (const host of ['https://api.whatsapp.com/**', 'https://web.whatsapp.com/**', 'https://wa.me/**']) {
    await context.route(host, async (route) => {
      const u = new URL(route.request().url());
      route.fulfill({ response: await route.fetch({ url: `${wa.origin}${u.pathname}${u.search}` }) });
    });
  }
}

export const tests = [
  {
    name: 'a bill shared as a WhatsApp link opens its hosted PDF in a signed-out browser; another store cannot list or delete it',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, context, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', sellPrice: 800, qty: 5 });
      const now = new Date().toISOString();
      const bill = {
        id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: 'INV-201', date: now, createdAt: now, customerName: 'Meena Stores', customerPhone: '09000044444',
        category: 'sales', type: 'intra', documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 1600, receivedAmount: 1600, synced: 1,
        items: [{ id: randomUUID(), productId: kettle.id, description: 'Steel Kettle', qty: 2, rate: 800, gstRate: 0, isTaxInclusive: true }],
      };
      const wa = await recorder();
      try {
        await routeWhatsApp(context, wa);
        await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle], invoices: [bill] } });
        await page.getByRole('cell', { name: 'Meena Stores', exact: true }).click();
        const panel = page.getByRole('dialog', { name: 'Meena Stores' });
        await panel.locator('[data-bill="INV-201"]').getByRole('button', { name: 'View' }).click();
        const viewer = page.getByRole('dialog', { name: 'SALES INVOICE' });
        await viewer.getByRole('button', { name: 'WhatsApp' }).click();
        const chooser = page.getByRole('dialog', { name: 'Share invoice' });
        await chooser.getByText('Send bill to Meena Stores').waitFor();
        assert.equal(await chooser.getByRole('button', { name: 'SMS — PDF link' }).count(), 0, 'SMS sharing is off');
        await page.screenshot({ path: join(artifactsDir, 'sharing-chooser.png') });
        const popup = context.waitForEvent('page');
        await chooser.getByRole('button', { name: 'WhatsApp — PDF link' }).click();

        const sent = await until(() => wa.seen.find((u) => u.startsWith('/send?')), 'WhatsApp asked for the chat', 60_000);
        const q = new URL(sent, wa.origin).searchParams;
        assert.equal(q.get('phone'), '919000044444');
        const text = q.get('text');
        assert.match(text, /Hi Meena Stores,/);
        assert.match(text, /Invoice: INV-201/);
        assert.match(text, /Amount: Rs\.1600\.00/);
        const link = /(http:\/\/127\.0\.0\.1:\d+\/invoice\/[0-9a-f]{32})/.exec(text)?.[1];
        assert.ok(link, text);
        const waPage = await popup;
        await waPage.getByRole('heading', { name: 'Message received' }).waitFor();
        await waPage.screenshot({ path: join(artifactsDir, 'sharing-whatsapp-recorder.png') });
        await page.getByText('Complete the message in WhatsApp', { exact: false }).waitFor();
        await page.screenshot({ path: join(artifactsDir, 'sharing-sent.png') });

        // the link, opened where nobody is signed in, is the bill's PDF
        const stranger = await newContext();
        // the browser's own PDF viewer loads its parts from inside the browser
        await stranger.route(/^chrome(-extension)?:\/\//, (route) => route.continue());
        const pdf = await stranger.request.get(link);
        assert.equal(pdf.status(), 200);
        assert.equal(pdf.headers()['content-type'], 'application/pdf');
        assert.equal(pdf.headers()['x-content-type-options'], 'nosniff');
        const bytes = await pdf.body();
        assert.equal(bytes.subarray(0, 5).toString(), '%PDF-');
        assert.ok(bytes.length > 5_000, `a real page, ${bytes.length} bytes`);
        const viewerPage = await stranger.newPage();
        await viewerPage.setContent(`<embed src="${link}" type="application/pdf" width="900" height="640">`);
        await viewerPage.waitForTimeout(1500);
        await viewerPage.screenshot({ path: join(artifactsDir, 'sharing-pdf-opened.png') });
        const guessed = await stranger.request.get(link.replace(/[0-9a-f]{32}$/, '0123456789abcdef0123456789abcdef'));
        assert.equal(guessed.status(), 404);

        // the share is recorded for the store, and the bill keeps its link on the device and in the cloud
        const rows = await until(async () => {
          const r = await b.sql(`select count(*) from public.invoice_shares where store_id = '${s}' and public_url = '${link}'`);
          return r === '1' ? r : null;
        }, 'the share row');
        assert.equal(rows, '1');
        assert.equal(await until(() => b.sql(`select pdf_url from public.invoices where id = '${bill.id}'`), 'pdf_url'), link);

        // another shop sees no share of this store and cannot delete the PDF
        const other = await b.createOwner();
        const { client } = await b.signIn(other.email, other.password);
        assert.deepEqual((await client.from('invoice_shares').select('id').eq('store_id', s)).data, []);
        const token = (await client.auth.getSession()).data.session.access_token;
        const del = await stranger.request.post(link.replace(/\/invoice\/.*$/, '/invoice-api/delete-invoice.php'), {
          data: { token: link.split('/').pop(), store_id: s, access_token: token },
        });
        assert.equal(del.status(), 403);
        assert.equal((await stranger.request.get(link)).status(), 200);
      } finally {
        await wa.close();
      }
    },
  },
  {
    name: 'the WhatsApp settings tab puts back a missing {link}, refuses deleting a tag, and turning SMS on adds "SMS — PDF link" to the chooser',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const now = new Date().toISOString();
      const bill = {
        id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: 'INV-301', date: now, createdAt: now, customerName: 'Ravi Kumar', customerPhone: '9000055555',
        category: 'sales', type: 'intra', documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 500, receivedAmount: 500, synced: 1,
        items: [{ id: randomUUID(), description: 'Tea Powder', qty: 1, rate: 500, gstRate: 0, isTaxInclusive: true }],
      };
      await b.sql(`update public.profiles set wa_custom_message = 'Hi {customerName}, bill {invoiceNo} of Rs.{amount} from {storeName}' where id = '${owner.userId}'`);
      await openShop(page, b, owner, { view: 'settings', seed: { invoices: [bill] } });
      await page.getByRole('tab', { name: 'WhatsApp' }).click();
      await page.getByRole('switch', { name: 'Show "Share via SMS" (PDF link)' }).check();
      const editor = page.getByRole('textbox', { name: 'Custom Message to Customer' });
      assert.equal(await editor.inputValue(), 'Hi {customerName}, bill {invoiceNo} of Rs.{amount} from {storeName}');

      // a key that would break "{amount}" is refused with the reason
      await editor.click();
      const before = await editor.inputValue();
      await editor.evaluate((el) => { const at = el.value.indexOf('{amount}') + 8; el.setSelectionRange(at, at); });
      await page.keyboard.press('Backspace');
      await page.getByText('This cannot be deleted. It is the amount.').waitFor();
      assert.equal(await editor.inputValue(), before);

      await page.getByRole('button', { name: 'Save Message' }).click();
      await page.getByText('Kept required tags: {link}').waitFor();
      await page.getByText('Bill sharing settings saved and synced').waitFor();
      assert.match(await editor.inputValue(), /Download your invoice:\n\{link\}\n\n\(Link valid for 3 days\)$/);
      await page.screenshot({ path: join(artifactsDir, 'sharing-settings.png'), fullPage: true });
      const cloud = await until(async () => {
        const r = await b.sql(`select sms_sharing_enabled::text || '|' || wa_custom_message from public.profiles where id = '${owner.userId}'`);
        return r?.includes('{link}') ? r : null;
      }, 'the saved settings');
      assert.match(cloud, /^true\|Hi \{customerName\}/);

      await page.evaluate(() => { location.hash = '#invoices'; location.reload(); });
      await page.waitForLoadState('networkidle');
      await page.getByRole('cell', { name: 'Ravi Kumar', exact: true }).click();
      await page.getByRole('dialog', { name: 'Ravi Kumar' }).locator('[data-bill="INV-301"]').getByRole('button', { name: 'View' }).click();
      await page.getByRole('dialog', { name: 'SALES INVOICE' }).getByRole('button', { name: 'WhatsApp' }).click();
      await page.getByRole('dialog', { name: 'Share invoice' }).getByRole('button', { name: 'SMS — PDF link' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'sharing-chooser-sms.png') });
    },
  },
  {
    name: 'a bill saved offline with WhatsApp sharing on is queued and goes out with its link once the device is online',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, context, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const lamp = product(s, { name: 'Desk Lamp', barcode: 'LAMP-7', sellPrice: 1000, qty: 5, synced: 0 });
      await b.sql(`update public.profiles set wa_sharing_enabled = true where id = '${owner.userId}'`);
      const wa = await recorder();
      await routeWhatsApp(context, wa);
      await openShop(page, b, owner, { view: 'billing', seed: { products: [lamp] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      // the API page as the desktop link style: the queued share goes out without a tap to open an app with
      await page.evaluate(() => { localStorage.setItem('wa_sharing_enabled', 'true'); localStorage.setItem('wa_desktop_channel', 'api'); });

      await context.setOffline(true);
      await page.getByLabel('Scan box').fill('LAMP-7');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Phone').pressSequentially('9876543210', { delay: 30 });
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Offline: bill share queued for when you are back online').waitFor({ timeout: 20_000 });
      const queued = await page.evaluate(() => JSON.parse(localStorage.getItem('pending_whatsapp_shares') ?? '[]'));
      assert.equal(queued.length, 1);
      assert.equal(queued[0].payload.customerPhone, '9876543210');
      await page.screenshot({ path: join(artifactsDir, 'sharing-offline-queued.png') });

      await context.setOffline(false);
      await page.getByText('All queued bill shares sent!').waitFor({ timeout: 60_000 });
      const opened = await page.evaluate(() => window.__opened);
      const chat = opened.find((u) => u.startsWith('https://api.whatsapp.com/send?phone=919876543210&text='));
      assert.ok(chat, opened.join('\n'));
      const link = /(http:\/\/127\.0\.0\.1:\d+\/invoice\/[0-9a-f]{32})/.exec(decodeURIComponent(chat))?.[1];
      assert.ok(link, chat);
      const pdf = await context.request.get(link);
      assert.equal(pdf.headers()['content-type'], 'application/pdf');
      assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('pending_whatsapp_shares') ?? '[]')), []);
      await page.screenshot({ path: join(artifactsDir, 'sharing-offline-sent.png') });
      await wa.close();
    },
  },
  {
    name: 'on a phone the bill view shares through the share dialog, which stays busy until the upload is done and WhatsApp gets the hosted link',
    backend: true,
    timeoutMs: 180_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', sellPrice: 800, qty: 5 });
      const now = new Date().toISOString();
      const bill = {
        id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: 'INV-401', date: now, createdAt: now, customerName: 'Meena Stores', customerPhone: '9000055555',
        category: 'sales', type: 'intra', documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 800, receivedAmount: 800, synced: 1,
        items: [{ id: randomUUID(), productId: kettle.id, description: 'Steel Kettle', qty: 1, rate: 800, gstRate: 0, isTaxInclusive: true }],
      };
      const context = await newContext({ viewport: { width: 400, height: 820 }, hasTouch: true, isMobile: true });
      const page = await context.newPage();
      const wa = await recorder();
      // the upload waits until the test lets it go, so the dialog can be seen while it runs
      let release;
      const held = new Promise((r) => { release = r; });
      let uploads = 0;
      await context.route(/\/invoice-api\/upload-invoice\.php/, async (route) => {
        uploads += 1;
        if (uploads === 1) await held;
        await route.continue();
      });
      try {
        await routeWhatsApp(context, wa);
        await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle], invoices: [bill] } });
        // the send link rather than the app link: a headless tab stops taking input after an app link
        await page.evaluate(() => localStorage.setItem('wa_desktop_channel', 'api'));
        const openBill = async () => {
          await page.getByRole('button', { name: 'Open Meena Stores' }).tap();
          await page.locator('[data-bill="INV-401"]').getByRole('button', { name: 'View' }).tap();
          const viewer = page.getByRole('dialog', { name: 'SALES INVOICE' });
          await viewer.getByRole('button', { name: 'Share', exact: true }).tap();
          const dialog = page.getByRole('dialog', { name: 'Share invoice' });
          await dialog.getByText('Meena Stores').waitFor();
          return dialog;
        };
        const first = await openBill();
        await page.screenshot({ path: join(artifactsDir, 'sharing-phone-dialog.png') });
        await first.getByRole('button', { name: /WhatsApp — online link/ }).tap();
        await until(() => uploads >= 1, 'the first upload to start', 60_000);
        // one action at a time: while the upload runs the other rows and closing are off
        assert.equal(await first.getByRole('button', { name: /Download PDF/ }).first().isDisabled(), true);
        assert.equal(await first.getByRole('button', { name: 'Close' }).isDisabled(), true);
        await page.screenshot({ path: join(artifactsDir, 'sharing-phone-busy.png') });

        release();
        const sent = await until(async () => {
          const opened = await page.evaluate(() => window.__opened ?? []);
          return [...wa.seen, ...opened].find((u) => /(send\?phone=|\/)919000055555/.test(u) && /invoice(%2F|\/)[0-9a-f]{32}/.test(u));
        }, 'WhatsApp asked for the chat with the link', 60_000);
        assert.match(decodeURIComponent(sent), /Hi Meena Stores,/);
        await page.getByRole('dialog', { name: 'Share invoice' }).waitFor({ state: 'detached', timeout: 30_000 });
        await page.screenshot({ path: join(artifactsDir, 'sharing-phone-sent.png') });
      } finally {
        await wa.close();
      }
    },
  },
  {
    name: 'while a saved bill\'s automatic WhatsApp share is still uploading, sharing it again from the viewer answers "Share already in progress"',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, context, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const lamp = product(s, { name: 'Desk Lamp', barcode: 'LAMP-9', sellPrice: 1000, qty: 5, synced: 0 });
      await b.sql(`update public.profiles set wa_sharing_enabled = true where id = '${owner.userId}'`);
      const wa = await recorder();
      let release;
      const held = new Promise((r) => { release = r; });
      let uploads = 0;
      await context.route(/\/invoice-api\/upload-invoice\.php/, async (route) => {
        uploads += 1;
        await held;
        await route.continue();
      });
      try {
        await routeWhatsApp(context, wa);
        await openShop(page, b, owner, { view: 'billing', seed: { products: [lamp] } });
        await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
        await page.evaluate(() => { localStorage.setItem('wa_sharing_enabled', 'true'); localStorage.setItem('wa_desktop_channel', 'api'); });
        const no = (await page.getByTestId('invoice-number').innerText()).replace('#', '').trim();
        await page.getByLabel('Scan box').pressSequentially('LAMP-9', { delay: 30 });
        await page.getByLabel('Scan box').press('Enter');
        await page.getByLabel('Phone').pressSequentially('9876500011', { delay: 30 });
        await page.getByRole('button', { name: 'Cash', exact: true }).click();
        await page.getByRole('button', { name: 'Save & Print' }).click();
        // the automatic share after the save is now waiting on its upload
        await until(() => uploads >= 1, 'the automatic share to upload', 60_000);

        await openView(page, 'invoices');
        await page.getByRole('cell', { name: /9876500011|Kiran/ }).first().click();
        await page.locator(`[data-bill="${no}"]`).getByRole('button', { name: 'View' }).click();
        await page.getByRole('dialog', { name: /INVOICE/ }).getByRole('button', { name: 'WhatsApp' }).click();
        await page.getByRole('dialog', { name: 'Share invoice' }).getByRole('button', { name: 'WhatsApp — PDF link' }).click();
        await page.getByText('Share already in progress', { exact: true }).waitFor({ timeout: 30_000 });
        await page.screenshot({ path: join(artifactsDir, 'sharing-in-progress.png') });
        assert.equal(uploads, 1, 'the second share uploaded nothing');

        // once the first share is done it reaches WhatsApp with its link, and the bill may be shared again
        release();
        await until(async () => {
          const opened = await page.evaluate(() => window.__opened ?? []);
          return [...wa.seen, ...opened].find((u) => /919876500011/.test(u) && /invoice(%2F|\/)[0-9a-f]{32}/.test(u));
        }, 'the automatic share to reach WhatsApp', 60_000);
      } finally {
        release();
        await wa.close();
      }
    },
  },
];

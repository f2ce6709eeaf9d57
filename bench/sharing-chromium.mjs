// Bill sharing against the local back end, in one run: the upload and public read of one 200 KB PDF
// through the share endpoints beside the same bytes through /storage/v1, and a bill shared end to
// end in Chromium (A4 PDF made, uploaded, WhatsApp asked with the link).
import { randomBytes, randomUUID } from 'node:crypto';
import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { backend, stopBackend } = await import(pathToFileURL(join(web, 'e2e', 'backend.mjs')).href);
const { openShop, product } = await import(pathToFileURL(join(web, 'e2e', 'shop.mjs')).href);

const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 50);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const timed = async (fn) => { const t = performance.now(); await fn(); return performance.now() - t; };

const b = await backend();
try {
  const owner = await b.createOwner();
  const s = owner.storeId;
  const { session } = await b.signIn(owner.email, owner.password);
  const token = session.access_token;
  const pdf = Buffer.concat([Buffer.from('%PDF-1.4\n'), randomBytes(200 * 1024 - 9)]);

  // the multipart body a browser sends for the upload form, with its length known as a browser gives it
  const boundary = '----kestrovabench' + randomUUID().replace(/-/g, '');
  const field = (name, value) => `--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n${value}\r\n`;
  const form = Buffer.concat([
    Buffer.from(field('store_id', s) + field('filename', 'INV-1.pdf') + field('access_token', token)
      + `--${boundary}\r\nContent-Disposition: form-data; name="pdf"; filename="INV-1.pdf"\r\nContent-Type: application/pdf\r\n\r\n`),
    pdf, Buffer.from(`\r\n--${boundary}--\r\n`),
  ]);
  const shareUp = async () => {
    const r = await fetch(`${b.url}/invoice-api/upload-invoice.php?store_id=${s}&filename=INV-1.pdf`, {
      method: 'POST', body: form, headers: { 'Content-Type': `multipart/form-data; boundary=${boundary}` },
    });
    if (!r.ok) throw new Error(`share upload ${r.status} ${await r.text()}`);
    return (await r.json()).url;
  };
  const storageUp = async () => {
    const name = `${s}/bench/${randomUUID().replace(/-/g, '')}.jpg`;
    const r = await fetch(`${b.url}/storage/v1/object/media/${name}`, {
      method: 'POST', body: pdf, headers: { Authorization: `Bearer ${token}`, apikey: b.anonKey, 'Content-Type': 'image/jpeg' },
    });
    if (!r.ok) throw new Error(`storage upload ${r.status} ${await r.text()}`);
    return `${b.url}/storage/v1/object/public/media/${name}`;
  };
  const read = async (url) => {
    const r = await fetch(url);
    if ((await r.arrayBuffer()).byteLength !== pdf.length) throw new Error('short read');
  };

  await read(await shareUp()); await read(await storageUp()); // warm-up
  const up = { share: [], storage: [] };
  const get = { share: [], storage: [] };
  for (let i = 0; i < RUNS; i++) {
    let u;
    up.share.push(await timed(async () => { u = await shareUp(); }));
    get.share.push(await timed(() => read(u)));
    up.storage.push(await timed(async () => { u = await storageUp(); }));
    get.storage.push(await timed(() => read(u)));
  }
  const [us, ub, gs, gb] = [median(up.share), median(up.storage), median(get.share), median(get.storage)];
  console.log(`200 KB PDF (median of ${RUNS}): upload ${us.toFixed(1)} ms via the share endpoint, ${ub.toFixed(1)} ms via /storage/v1 = ${(us / ub).toFixed(2)}x (aim <= 1.25x)`);
  console.log(`  public read ${gs.toFixed(1)} ms via /invoice/<id>, ${gb.toFixed(1)} ms via /storage/v1 = ${(gs / gb).toFixed(2)}x (aim <= 1.25x)`);

  // ---- end to end in Chromium
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });
  try {
    const context = await browser.newContext({ viewport: { width: 1100, height: 720 } });
    let asked = null;
    await context.route(/^https:\/\/(api|web)\.whatsapp\.com\/|^https:\/\/wa\.me\//, (route) => {
      asked?.();
      return route.fulfill({ contentType: 'text/html', body: '<title>recorder</title>' });
    });
    const page = await context.newPage();
    const kettle = product(s, { name: 'Steel Kettle', sellPrice: 800, qty: 50 });
    const now = new Date().toISOString();
    const bills = Array.from({ length: 1 }, (_, i) => ({
      id: randomUUID(), storeId: s, companyId: 'default', invoiceNo: `INV-9${i}`, date: now, createdAt: now, customerName: `Customer ${i}`, customerPhone: `900001000${i}`,
      category: 'sales', type: 'intra', documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: 1600, receivedAmount: 1600, synced: 1,
      items: Array.from({ length: 10 }, () => ({ id: randomUUID(), productId: kettle.id, description: 'Steel Kettle', qty: 2, rate: 80, gstRate: 0, isTaxInclusive: true })),
    }));
    await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle], invoices: bills } });
    const times = [];
    // one share on a freshly opened shop: it includes loading the PDF scripts
    for (const bill of bills.slice(0, 1)) {
      await page.getByRole('cell', { name: bill.customerName, exact: true }).click();
      const panel = page.getByRole('dialog', { name: bill.customerName });
      await panel.locator(`[data-bill="${bill.invoiceNo}"]`).getByRole('button', { name: 'View' }).click();
      const viewer = page.getByRole('dialog', { name: 'SALES INVOICE' });
      await viewer.getByRole('button', { name: 'WhatsApp' }).click();
      const done = new Promise((r) => { asked = r; });
      const t = performance.now();
      const chooser = page.getByRole('dialog', { name: 'Share invoice' });
      await chooser.getByRole('button', { name: 'WhatsApp — PDF link' }).click();
      await done;
      times.push(performance.now() - t);
      await chooser.waitFor({ state: 'detached' });
    }
    console.log(`bill shared end to end in Chromium (tap to WhatsApp asked, first share of a fresh page): ${times.map((x) => x.toFixed(0)).join(', ')} ms, median ${median(times).toFixed(0)} ms (aim < 1500 ms)`);
  } finally {
    await browser.close();
  }
} finally {
  await stopBackend();
}

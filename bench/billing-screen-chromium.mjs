// Scan-to-cart and name search on the billing screen with 100,000 products in the local database,
// against the real local back end, beside bare IndexedDB index reads of the same keys; then, with
// 100,000 bills added, the screen's opening and a sale's save beside a bare read of every bill.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { backend, stopBackend } = await import(pathToFileURL(join(web, 'e2e', 'backend.mjs')).href);

const PRODUCTS = Number(process.env.KESTROVA_BENCH_PRODUCTS ?? 100_000);
const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 15);
const BILLS = Number(process.env.KESTROVA_BENCH_BILLS ?? 100_000);
const COUNTER_ASKED_KEY = 'kestrova_counter_id_asked';
const saveLimit = Number(process.env.KESTROVA_BENCH_SAVE_LIMIT_MS ?? 60_000);
const WORDS = ['Tea', 'Soap', 'Rice', 'Salt', 'Oil', 'Pen', 'Comb', 'Dal', 'Atta', 'Ghee', 'Milk', 'Jam', 'Cake', 'Bulb', 'Wire', 'Tape'];

const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });

try {
  const b = await backend();
  const owner = await b.createOwner();
  const { session } = await b.signIn(owner.email, owner.password);
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(({ key, session, storeId }) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, JSON.stringify(session));
    localStorage.setItem('activeStoreId', storeId);
  }, { key: `sb-${new URL(b.url).hostname.split('.')[0]}-auth-token`, session, storeId: owner.storeId });
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text().slice(0, 300)}`));
  await page.goto(`${b.origin}/#billing`);
  await page.waitForFunction(() => !!document.querySelector('[data-view="billing"]'), null, { timeout: 60_000 });
  await page.evaluate(async ({ n, words, storeId }) => {
    const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
    await new Promise((ok, fail) => {
      const tx = db.transaction('products', 'readwrite');
      const store = tx.objectStore('products');
      for (let i = 0; i < n; i++) {
        const w = words[i % words.length];
        store.put({
          id: `00000000-0000-4000-8000-${i.toString(16).padStart(12, '0')}`, storeId, companyId: 'default', name: `${w} ${words[(i * 7) % words.length]} ${String(i).padStart(6, '0')}`,
          barcode: `89${String(i).padStart(11, '0')}`, sellPrice: 10 + (i % 500), buyPrice: 5, qty: 1000, gstRate: 0, type: 'product', synced: 1,
        });
      }
      tx.oncomplete = ok;
      tx.onerror = () => fail(tx.error);
    });
    db.close();
  }, { n: PRODUCTS, words: WORDS, storeId: owner.storeId });
  // The same catalogue in the cloud, so the device's first pull keeps it.
  const words = `ARRAY[${WORDS.map((w) => `'${w}'`).join(',')}]`;
  await b.sql(`insert into public.products (id, store_id, name, barcode, selling_price, purchase_price, stock_quantity, tax_rate, product_type)
    select ('00000000-0000-4000-8000-' || lpad(to_hex(i), 12, '0'))::uuid, '${owner.storeId}',
           (${words})[i % ${WORDS.length} + 1] || ' ' || (${words})[(i * 7) % ${WORDS.length} + 1] || ' ' || lpad(i::text, 6, '0'),
           '89' || lpad(i::text, 11, '0'), 10 + i % 500, 5, 1000, 0, 'product'
      from generate_series(0, ${PRODUCTS - 1}) i on conflict (id) do nothing`);
  await page.reload({ waitUntil: 'networkidle' });
  await page.waitForFunction(() => !!document.querySelector('[data-view="billing"]'), null, { timeout: 60_000 });
  // The catalogue has loaded once a scan finds something.
  await page.waitForFunction(async () => {
    const box = document.querySelector('[aria-label="Scan box"]');
    if (!box) return false;
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, '8900000000000');
    box.form.requestSubmit();
    await new Promise((r) => setTimeout(r, 200));
    return [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value.endsWith('000000'));
  }, null, { timeout: 120_000, polling: 1000 });

  const figures = await page.evaluate(async ({ runs, n }) => {
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    // a line that never comes fails the run after 10 s instead of waiting for ever
    const until = async (check, what = 'the screen') => {
      const limit = performance.now() + 10_000;
      for (;;) {
        if (check()) return performance.now();
        if (performance.now() > limit) throw new Error(`${what} did not come within 10 s`);
        await frame();
      }
    };
    const setValue = (el, v) => {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, v);
      el.dispatchEvent(new Event('input', { bubbles: true }));
    };
    const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
    const idb = (index, query, count) => new Promise((ok) => {
      const req = db.transaction('products').objectStore('products').index(index).getAll(query, count);
      req.onsuccess = () => ok(req.result);
    });
    const scan = [], scanBase = [], search = [], searchBase = [];
    for (let i = 0; i < runs; i++) {
      const k = Math.floor(((i + 1) * n) / (runs + 1));
      const code = `89${String(k).padStart(11, '0')}`;
      const tail = String(k).padStart(6, '0');
      let t = performance.now();
      await idb('barcode', code, 1);
      scanBase.push(performance.now() - t);
      const box = document.querySelector('[aria-label="Scan box"]');
      t = performance.now();
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, code);
      box.form.requestSubmit();
      const done = await until(() => [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value.endsWith(tail)), `the line of ${code}`);
      scan.push(done - t);
    }
    const prefixes = ['Tea', 'Soa', 'Ric', 'Sal', 'Pen', 'Com', 'Ghe', 'Mil', 'Cak', 'Bul', 'Wir', 'Tap', 'Dal', 'Att', 'Jam'];
    for (let i = 0; i < runs; i++) {
      const p = prefixes[i % prefixes.length];
      let t = performance.now();
      await idb('name', IDBKeyRange.bound(p, `${p}\uffff`), 20);
      searchBase.push(performance.now() - t);
      const add = [...document.querySelectorAll('button')].find((x) => x.textContent === '+ Add item');
      add.click();
      await frame();
      const inputs = document.querySelectorAll('[aria-label="Item name"]');
      const input = inputs[inputs.length - 1];
      input.focus();
      t = performance.now();
      setValue(input, p.toLowerCase());
      const done = await until(() => document.querySelectorAll('[role="option"]').length > 0, `suggestions for ${p}`);
      search.push(done - t);
      setValue(input, '');
      input.blur();
      await new Promise((r) => setTimeout(r, 200));
    }
    return { scan: median(scan), scanBase: median(scanBase), search: median(search), searchBase: median(searchBase) };
  }, { runs: RUNS, n: PRODUCTS });
  const line = (label, v, base, what = 'bare IndexedDB index read') => console.log(`${label}: ${v.toFixed(1)} ms; ${what} ${base.toFixed(1)} ms; ratio ${(v / Math.max(base, 0.1)).toFixed(1)}`);
  console.log(`products on the device: ${PRODUCTS}; medians of ${RUNS}`);
  line('barcode scan to its line in the cart (aim under 50 ms)', figures.scan, figures.scanBase);
  line('3-letter name search to its suggestions (aim under 50 ms)', figures.search, figures.searchBase);

  if (BILLS > 0) {
    // A shop with a long history: bills over the past year, as pulled (synced, without a local creation stamp).
    await page.evaluate(async ({ n, storeId, products, counterKey }) => {
      const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
      await new Promise((ok, fail) => {
        const tx = db.transaction('invoices', 'readwrite');
        const store = tx.objectStore('invoices');
        const now = Date.now();
        for (let i = 0; i < n; i++) {
          const k = (i * 7919) % products;
          const date = new Date(now - (1 + (i % 365)) * 86_400_000 - (i % 600) * 60_000).toISOString();
          store.put({
            id: `10000000-0000-4000-8000-${i.toString(16).padStart(12, '0')}`, storeId, companyId: 'default', invoiceNo: `OLD-${i}`, date, category: 'sales', status: 'Paid',
            documentStatus: 'final', customerName: `Buyer ${i % 5000}`, customerPhone: `9${String(100000000 + (i % 5000)).padStart(9, '0')}`, grandTotal: 20, totalAmount: 20,
            paymentMethod: 'cash', items: [{ id: `l${i}a`, productId: `00000000-0000-4000-8000-${k.toString(16).padStart(12, '0')}`, description: 'Old line', qty: 1, rate: 20, amount: 20 }],
            synced: 1,
          });
        }
        tx.oncomplete = ok;
        tx.onerror = () => fail(tx.error);
      });
      db.close();
      // this till has been asked for its counter id already
      localStorage.setItem(counterKey, '1');
    }, { n: BILLS, storeId: owner.storeId, products: PRODUCTS, counterKey: COUNTER_ASKED_KEY });
    // The screen opened afresh over the long history: to its form, and to a scan that lands.
    const code = `89${String(PRODUCTS - 1).padStart(11, '0')}`;
    // the scanned line with the given tail has its sale and buy prices
    const priced = (tail) => [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => {
      const row = e.value.endsWith(tail) && e.closest('tr');
      return !!row && Number(row.querySelector('[aria-label="Rate"]')?.value) > 0 && Number(row.querySelector('[aria-label="Buy"]')?.value) > 0;
    });
    const t0 = Date.now();
    await page.reload({ waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => !!document.querySelector('[aria-label="Scan box"]'), null, { timeout: 60_000 });
    const shown = Date.now() - t0;
    await page.waitForFunction(async (c) => {
      const box = document.querySelector('[aria-label="Scan box"]');
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(box, c);
      box.form.requestSubmit();
      await new Promise((r) => setTimeout(r, 50));
      return [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value.endsWith(c.slice(-6)));
    }, code, { timeout: 120_000, polling: 100 });
    // the line is named before its price comes in, and a save before that is refused as an empty bill
    await page.waitForFunction(priced, code.slice(-6), { timeout: 60_000 });
    const ready = Date.now() - t0;
    console.log(`bills on the device: ${BILLS}`);
    console.log(`billing screen opened over the history, to its form: ${shown} ms; to a scanned line with its price: ${ready} ms`);
    const sales = [];
    const saveRuns = Math.min(RUNS, 5);
    for (let i = 0; i < saveRuns; i++) {
      if (i > 0) {
        await page.getByLabel('Scan box').fill(`89${String(i * 13).padStart(11, '0')}`);
        await page.getByLabel('Scan box').press('Enter');
        await page.waitForFunction((tail) => [...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value.endsWith(tail)), String(i * 13).padStart(6, '0'), { timeout: 10_000 });
        await page.waitForFunction(priced, String(i * 13).padStart(6, '0'), { timeout: 10_000 });
      }
      // the last sale's message has gone, so this sale's own one is what ends the wait
      await page.waitForFunction(() => !document.body.innerText.includes('Invoice Saved & Form Reset'), null, { timeout: 30_000 }).catch(() => {});
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      const before = await page.evaluate(() => document.body.innerText.split('Invoice Saved & Form Reset').length);
      const t = await page.evaluate(() => performance.now());
      await page.getByRole('button', { name: 'Save & Print' }).click();
      const done = await page.waitForFunction((b) => document.body.innerText.split('Invoice Saved & Form Reset').length > b && performance.now(), before, { timeout: saveLimit, polling: 'raf' })
        .catch(async () => {
          await page.screenshot({ path: join(root, 'test-artifacts', 'bench-billing-save.png') }).catch(() => {});
          const buttons = await page.evaluate(() => [...document.querySelectorAll('button')].map((x) => x.textContent.trim()).filter((x) => /sav|print/i.test(x)).join(' | ')).catch(() => '');
          console.log(`saving a sale did not end within ${saveLimit / 1000} s (buttons: ${buttons}); the page's last messages:\n${consoleLines.slice(-15).join('\n')}`);
          return null;
        });
      if (!done) break;
      sales.push((await done.jsonValue()) - t);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => ![...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value.trim()), null, { timeout: 10_000 }).catch(() => {});
    }
    const bare = await Promise.race([new Promise((r) => setTimeout(() => r({ around: NaN, whole: NaN }), 60_000)), page.evaluate(async () => {
      const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
      const read = (f) => new Promise((ok) => { const t = performance.now(); const req = f(db.transaction('invoices').objectStore('invoices')); req.onsuccess = () => ok(performance.now() - t); });
      const today = new Date(Date.now() + 5.5 * 3_600_000).toISOString().slice(0, 10);
      const day = (n) => new Date(Date.parse(`${today}T12:00:00Z`) + n * 86_400_000).toISOString().slice(0, 10);
      const around = await read((s) => s.index('date').getAll(IDBKeyRange.bound(day(-1), `${day(1)}\uffff`)));
      const whole = await read((s) => s.getAll());
      db.close();
      return { around, whole };
    })]);
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    console.log(`one bare IndexedDB read of every bill: ${bare.whole.toFixed(1)} ms`);
    if (sales.length) console.log(`saving a sale, the whole save path (median of ${sales.length}): ${median(sales).toFixed(1)} ms`);
    console.log(`bare IndexedDB read of the bills around today (what the screen reads): ${bare.around.toFixed(1)} ms`);
  }
  await context.close();
} finally {
  await browser.close();
  await stopBackend();
}

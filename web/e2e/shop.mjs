// A signed-in shop for the screen tests: rows in the cloud and on the device as after a first sync,
// the owner signed in, one screen open. Browser windows and print dialogs are captured so a test
// can see what the app opened instead of the headless browser blocking on it.
import { randomUUID } from 'node:crypto';

export const sessionKey = (url) => `sb-${new URL(url).hostname.split('.')[0]}-auth-token`;

// A product as the device stores it.
export function product(storeId, over) {
  return { id: randomUUID(), storeId, companyId: 'default', buyPrice: 50, gstRate: 0, unit: 'pcs', type: 'product', category: 'General', synced: 1, ...over };
}

const lit = (v) => (v === undefined || v === null ? 'null' : `'${String(v).replace(/'/g, "''")}'`);
const num = (v) => Number(v) || 0;

// The seed's products, customers and invoices in the cloud, so the device's pulls keep them.
export async function putInCloud(b, seed) {
  for (const p of seed.products ?? []) {
    await b.sql(`insert into public.products (id, store_id, name, barcode, sku, selling_price, purchase_price, stock_quantity, tax_rate, product_type, category, unit, vendor)
      values (${lit(p.id)}, ${lit(p.storeId)}, ${lit(p.name)}, ${lit(p.barcode)}, ${lit(p.sku)}, ${num(p.sellPrice)}, ${num(p.buyPrice)}, ${num(p.qty)}, ${num(p.gstRate)}, ${lit(p.type || 'product')}, ${lit(p.category || 'General')}, ${lit(p.unit || 'pcs')}, ${lit(p.vendor)}) on conflict (id) do nothing`);
  }
  for (const c of seed.customers ?? []) {
    await b.sql(`insert into public.customers (id, store_id, name, phone, points) values (${lit(c.id)}, ${lit(c.storeId)}, ${lit(c.name)}, ${lit(c.phone)}, 0) on conflict (id) do nothing`);
  }
  for (const i of seed.invoices ?? []) {
    await b.sql(`insert into public.invoices (id, store_id, invoice_number, date, customer_name, customer_phone, category, document_status, payment_mode, grand_total, paid_amount, items, items_is_compressed)
      values (${lit(i.id)}, ${lit(i.storeId)}, ${lit(i.invoiceNo)}, ${lit(i.date)}, ${lit(i.customerName)}, ${lit(i.customerPhone)}, ${lit(i.category)}, 'final', ${lit(i.paymentMethod)}, ${num(i.grandTotal)}, ${num(i.receivedAmount)}, ${lit(JSON.stringify(i.items))}::jsonb, false) on conflict (id) do nothing`);
  }
}

// Every table of the seed written into the device's database.
export async function putInLocalDb(page, seed) {
  await page.evaluate(async (seed) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open('KestrovaDB');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    for (const [table, rows] of Object.entries(seed)) {
      await new Promise((ok, fail) => {
        const tx = db.transaction(table, 'readwrite');
        for (const row of rows) tx.objectStore(table).put(row);
        tx.oncomplete = ok;
        tx.onerror = () => fail(tx.error);
      });
    }
    db.close();
  }, seed);
}

export async function localRows(page, table) {
  return page.evaluate((table) => new Promise((ok, fail) => {
    const r = indexedDB.open('KestrovaDB');
    r.onsuccess = () => {
      const q = r.result.transaction(table).objectStore(table).getAll();
      q.onsuccess = () => ok(q.result);
      q.onerror = () => fail(q.error);
    };
    r.onerror = () => fail(r.error);
  }), table);
}

const viewShown = (page, view) =>
  page.waitForFunction((view) => !!document.querySelector(`[data-view="${view}"]`), view, { timeout: 30_000 });

// Signs the owner in on `page` and opens `#view` with the seed in the cloud and on the device.
// `window.open` calls land in window.__opened and print dialogs count in window.__printed.
// A device opened here was already asked for its counter id, unless `counterPrompt` is set.
export async function openShop(page, b, owner, { view = 'billing', seed = {}, language = 'en', settings, counterPrompt = false, as = null } = {}) {
  await putInCloud(b, seed);
  if (settings) await b.sql(`update public.stores set settings = settings || ${lit(JSON.stringify(settings))}::jsonb where id = ${lit(owner.storeId)}`);
  if (language !== 'en') await b.sql(`update public.profiles set app_language = ${lit(language)} where id = ${lit(owner.userId)}`);
  // `as`: another login of the shop ({ email, password }), such as a staff member on a second till
  const { session } = await b.signIn(as?.email ?? owner.email, as?.password ?? owner.password);
  await page.addInitScript(() => {
    window.__opened ??= [];
    window.open = (url) => (window.__opened.push(String(url)), null);
    window.print = () => { window.__printed = (window.__printed ?? 0) + 1; };
  });
  await page.addInitScript(({ key, session, storeId, language, counterPrompt }) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, JSON.stringify(session));
    localStorage.setItem('activeStoreId', storeId);
    localStorage.setItem('kestrova_language', language);
    if (!counterPrompt) localStorage.setItem('kestrova_counter_id_asked', '1');
  }, { key: sessionKey(b.url), session, storeId: owner.storeId, language, counterPrompt });
  await page.goto(`${b.origin}/#${view}`);
  await viewShown(page, view);
  if (!Object.keys(seed).length) return;
  await putInLocalDb(page, seed);
  // Rows written beside the app's own database connection are read on the next start.
  await page.reload({ waitUntil: 'networkidle' });
  await viewShown(page, view);
}

// A keyboard-wedge scanner: the code's keys 8 ms apart by their event time (as the hardware stamps
// them, however busy the page is), then Enter.
export async function wedgeScan(page, code) {
  const cdp = await page.context().newCDPSession(page);
  let at = Date.now() / 1000;
  const send = async (key, text) => {
    at += 0.008;
    const code = key === 'Enter' ? 'Enter' : /\d/.test(key) ? `Digit${key}` : `Key${key.toUpperCase()}`;
    const vk = key === 'Enter' ? 13 : key.toUpperCase().charCodeAt(0);
    await cdp.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code, text, unmodifiedText: text, windowsVirtualKeyCode: vk, timestamp: at });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk, timestamp: at + 0.002 });
  };
  for (const ch of code) await send(ch, ch);
  await send('Enter', '\r');
  await cdp.detach();
}

/** Polls fn every 250 ms until it answers something truthy, or fails after ms. */
export async function until(fn, label, ms = 20_000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${label}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Moves the signed-in frame to another view, as its side bar would.
export async function openView(page, view) {
  await page.evaluate((view) => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: view })), view);
  await page.waitForFunction((view) => !!document.querySelector(`[data-view="${view}"]`), view, { timeout: 30_000 });
}

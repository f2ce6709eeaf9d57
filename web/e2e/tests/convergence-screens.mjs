// On failure it writes each till's queue, bills and stock and the cloud's stock changes beside its
// screenshot.
// Three devices of one shop sell through the billing screen: pages reloaded right after Save, one
// device offline for a spell, the back end killed with SIGKILL while bills are going up and started
// again. In the end every bill is in the cloud once, no two bills share a number, and the stock of
// each product is its opening stock less what was sold, in the cloud and on every device.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';
import { localRows, openShop, product, wedgeScan } from '../shop.mjs';

const OPENING = 60;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, check, ms = 90_000) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    last = await check();
    if (last === true) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(last)}`);
    await sleep(500);
  }
}

// One walk-in sale of one tea and one rice, paid cash.
async function sell(page) {
  await page.getByLabel('Scan box').focus();
  await wedgeScan(page, '8901000000011');
  await wedgeScan(page, '8901000000028');
  await page.waitForFunction(() => document.querySelectorAll('[aria-label="Item name"]').length >= 2);
  // two scans are two lines of one each: a scan counted twice would sell (and lower stock by) two
  const qtys = await page.getByLabel('Qty', { exact: true }).evaluateAll((els) => els.map((e) => e.value));
  assert.deepEqual(qtys, ['1', '1'], `the lines' quantities before saving: ${qtys}`);
  await page.getByRole('button', { name: 'Cash' }).click();
  await page.getByRole('button', { name: 'Save & Print' }).click();
  // the previous sale's toast may still be showing: this sale is saved once its lines leave the form
  await page.getByText('Invoice Saved & Form Reset').first().waitFor({ timeout: 20_000 });
  await page.waitForFunction(() => ![...document.querySelectorAll('[aria-label="Item name"]')].some((e) => e.value), null, { timeout: 20_000 });
}

async function stockOn(page, ids) {
  const products = await localRows(page, 'products');
  const stock = await localRows(page, 'product_stock');
  return ids.map((id) => stock.find((r) => r.productId === id && (r.companyId || 'default') === 'default')?.qty ?? products.find((p) => p.id === id)?.qty);
}

export const tests = [
  {
    name: 'three tills sell through the billing screen with reloads, an offline spell and a killed back end, and end with every bill once and the same stock everywhere',
    backend: true,
    // refused and dropped requests while the back end is down are logged by the browser
    allowConsoleErrors: true,
    timeoutMs: 420_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner({ fullName: 'Three Tills Mart' });
      // as after a first sync: each till's count in step with the cloud's (its baseline)
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: OPENING, stockBaselineQty: OPENING });
      const rice = product(owner.storeId, { name: 'Sona Rice 5kg', barcode: '8901000000028', sellPrice: 400, qty: OPENING, stockBaselineQty: OPENING });
      const seed = { products: [tea, rice] };
      // one login per till: a second sign-in of the same account ends the first one's session
      const cashier = { invoicesCreate: true, posAccess: true, productsView: true, customersView: true };
      const logins = [null];
      for (const pin of ['4321', '8642']) {
        const s = await b.createStaff(owner, { pin, permissions: cashier });
        logins.push({ email: staffEmail(s.phone), password: staffPassword(pin) });
      }
      const pages = [page, await (await newContext()).newPage(), await (await newContext()).newPage()];
      // each till's sync log, written out with its queue and bills if the tills do not converge
      const logs = [[], [], []];
      const started = Date.now();
      pages.forEach((p, i) => p.on('console', (m) => {
        if (/\[Sync|\[Realtime|\[Invoice|\[Stock|clashed/.test(m.text())) logs[i].push(`${((Date.now() - started) / 1000).toFixed(1)} ${m.text().slice(0, 200)}`);
      }));
      const writeTillState = async () => {
        for (const [i, p] of pages.entries()) {
          const queue = (await localRows(p, 'syncQueue').catch(() => [])).map((e) => ({ id: e.id, table: e.table, action: e.action, row: e.payload?.id }));
          const bills = (await localRows(p, 'invoices').catch(() => [])).map((r) => ({ id: r.id, no: r.invoiceNo, synced: r.synced, lines: (r.items ?? []).map((l) => `${l.description ?? l.name} x${l.qty ?? l.quantity}`) }));
          const stock = [...await localRows(p, 'products').catch(() => []), ...await localRows(p, 'product_stock').catch(() => [])]
            .map((r) => ({ id: r.id, productId: r.productId, qty: r.qty, baseline: r.stockBaselineQty, pending: r.stockPendingOp, synced: r.synced }));
          writeFileSync(join(artifactsDir, `convergence-till${i + 1}.txt`), `${JSON.stringify({ queue, bills, stock })}\n${logs[i].join('\n')}\n`);
        }
        const ops = await b.sql(`select coalesce(json_agg(json_build_object('op', left(op_id::text, 8), 'table', table_name, 'row', row_id, 'delta', delta, 'at', applied_at) order by applied_at), '[]') from kestrova_sync.stock_ops where store_id = '${owner.storeId}'`).catch((e) => String(e));
        writeFileSync(join(artifactsDir, 'convergence-cloud-stock-ops.json'), String(ops));
      };
      for (const [i, p] of pages.entries()) await openShop(p, b, owner, { view: 'billing', seed, as: logins[i] });
      let sold = 0;
      const round = async (who, { reload = false } = {}) => {
        for (const i of who) {
          await sell(pages[i]);
          sold += 1;
          if (reload) {
            // closed or reloaded straight after Save: the bill and its stock are already stored
            await pages[i].reload();
            await pages[i].locator('[data-view="billing"]').waitFor();
          }
        }
      };

      await round([0, 1, 2], { reload: true });
      // the third till goes offline for a spell and keeps selling
      await pages[2].context().setOffline(true);
      await round([0, 1, 2]);
      await round([2], { reload: true });
      // the back end dies while the first two tills' bills go up, and comes back a little later
      const selling = round([0, 1]);
      await sleep(400);
      await b.crash();
      await selling;
      await round([0]);
      await sleep(2_000);
      await b.restart();
      await pages[2].context().setOffline(false);
      await round([1, 2], { reload: true });

      try {
        await until('every bill in the cloud once', async () => {
          const rows = JSON.parse(await b.sql(`select coalesce(json_agg(json_build_object('id', id, 'no', invoice_number)), '[]') from public.invoices where store_id = '${owner.storeId}'`) || '[]');
          const numbers = new Set(rows.map((r) => r.no));
          return rows.length === sold && numbers.size === sold ? true : { bills: rows.length, numbers: numbers.size, sold };
        }, 180_000);
        const want = OPENING - sold;
        await until('the cloud stock', async () => {
          const q = await b.sql(`select json_agg(stock_quantity order by name) from public.products where id in ('${tea.id}', '${rice.id}')`);
          const got = JSON.parse(q).map(Number);
          return got.every((v) => v === want) ? true : { got, want };
        });
        for (const [i, p] of pages.entries()) {
          await until(`the stock on till ${i + 1}`, async () => {
            const got = await stockOn(p, [tea.id, rice.id]);
            return got.every((v) => Number(v) === want) ? true : { got, want };
          });
          const bills = (await localRows(p, 'invoices')).filter((r) => r.storeId === owner.storeId);
          assert.ok(bills.every((r) => Number(r.synced) === 1), `till ${i + 1} still waits on ${bills.filter((r) => Number(r.synced) !== 1).map((r) => r.invoiceNo)}`);
        }
      } catch (error) {
        await writeTillState();
        throw error;
      }
      await pages[0].screenshot({ path: join(artifactsDir, 'convergence-screens.png'), fullPage: true });
    },
  },
];

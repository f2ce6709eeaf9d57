// Settings → Customer info against the real local back end: clearing the local database is refused
// while a change of this device cannot reach the cloud, and once nothing waits it empties the device,
// which then downloads the shop's records again; the console dump masks the session's token.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { randomUUID } from 'node:crypto';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, putInLocalDb } from '../shop.mjs';

export const tests = [
  {
    name: 'customer info: Clear Local Database refuses while a change is unsent, then clears and the shop comes back from the cloud; the console dump holds no token',
    backend: true,
    // the refused upload is logged by the browser
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const tea = product(owner.storeId, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 9 });
      await openShop(page, b, owner, { view: 'settings', seed: { products: [tea] } });
      await page.getByRole('button', { name: 'Customer info' }).or(page.getByRole('tab', { name: 'Customer info' })).first().click();
      const tools = page.getByRole('region', { name: 'Troubleshooting' });
      await tools.waitFor();

      // a product the cloud refuses (its warehouse does not exist) stays unsent on this device
      const stuck = product(owner.storeId, { name: 'Stuck Rice', qty: 1, synced: 0, warehouseId: randomUUID() });
      await putInLocalDb(page, { products: [stuck] });
      page.once('dialog', (d) => d.accept());
      await tools.getByRole('button', { name: 'Clear Local Database' }).click();
      await tools.getByRole('status').filter({ hasText: 'Not cleared:' }).waitFor({ timeout: 30_000 });
      assert.equal((await localRows(page, 'products')).length, 2, 'nothing was cleared');

      // once the refused row is gone nothing waits: the device is emptied and pulls the shop again
      await page.evaluate((id) => new Promise((ok, fail) => {
        const r = indexedDB.open('KestrovaDB');
        r.onsuccess = () => {
          const tx = r.result.transaction(['products', 'syncQueue'], 'readwrite');
          tx.objectStore('products').delete(id);
          tx.objectStore('syncQueue').clear();
          tx.oncomplete = () => { r.result.close(); ok(); };
          tx.onerror = () => fail(tx.error);
        };
      }), stuck.id);
      page.once('dialog', (d) => d.accept());
      await Promise.all([
        page.waitForEvent('load', { timeout: 30_000 }),
        tools.getByRole('button', { name: 'Clear Local Database' }).click(),
      ]);
      await page.waitForFunction(async (id) => {
        const rows = await new Promise((ok) => {
          const r = indexedDB.open('KestrovaDB');
          r.onsuccess = () => {
            const q = r.result.transaction('products').objectStore('products').getAll();
            q.onsuccess = () => ok(q.result);
            q.onerror = () => ok([]);
          };
          r.onerror = () => ok([]);
        });
        return rows.length === 1 && rows[0].id === id;
      }, tea.id, { timeout: 60_000, polling: 500 });

      // the console dump: a file of this page's log lines, with no token of the session
      await page.getByRole('button', { name: 'Customer info' }).or(page.getByRole('tab', { name: 'Customer info' })).first().click();
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.getByRole('region', { name: 'Troubleshooting' }).getByRole('button', { name: 'Download Console Dump' }).click(),
      ]);
      const dump = readFileSync(await download.path(), 'utf8');
      assert.ok(dump.length > 0, 'the dump holds the log');
      const { session } = await b.signIn(owner.email, owner.password);
      assert.ok(!dump.includes(session.refresh_token) && !/eyJ[\w-]{6,}\.[\w-]{6,}\.[\w-]{6,}/.test(dump), 'no token in the dump');
      await page.screenshot({ path: join(artifactsDir, 'customer-info-tools.png'), fullPage: true });
    },
  },
];

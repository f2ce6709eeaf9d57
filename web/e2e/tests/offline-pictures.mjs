// The open store's pictures are kept on the device from sign-in, whichever screen is open, so a
// bill printed without a network keeps its logo.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, until } from '../shop.mjs';

const keptUrls = (page) => page.evaluate(() => new Promise((ok, fail) => {
  const r = indexedDB.open('KestrovaOfflineImages');
  r.onsuccess = () => {
    const db = r.result;
    if (!db.objectStoreNames.contains('images')) return db.close(), ok([]);
    const q = db.transaction('images').objectStore('images').getAll();
    q.onsuccess = () => (db.close(), ok(q.result.map((x) => [x.url, x.blob.type, x.blob.size])));
    q.onerror = () => (db.close(), fail(q.error));
  };
  r.onerror = () => fail(r.error);
}));

export const tests = [
  {
    name: 'offline pictures: the store logo and a campaign picture are kept on the device while the billing screen is open',
    backend: true,
    timeoutMs: 60_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const logo = `${b.origin}/kv-mark.png`;
      const offer = `${b.origin}/favicon.png`;
      await openShop(page, b, owner, { view: 'billing', settings: { logo, whatsapp_campaigns: [{ id: 'c1', name: 'Diwali', image1Url: offer }] } });
      const kept = await until(async () => {
        const rows = await keptUrls(page);
        return rows.length === 2 && rows;
      }, 'both pictures kept');
      assert.deepEqual(kept.map(([url, type]) => [url, type]).sort(), [[offer, 'image/png'], [logo, 'image/png']].sort());
      assert.ok(kept.every(([, , size]) => size > 0));
      await page.screenshot({ path: join(artifactsDir, 'offline-pictures-billing.png') });
    },
  },
];

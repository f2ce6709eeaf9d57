// Smart Scan on the back end: a signed-in user's photo of a bill read into lines with Tesseract,
// matched to the stock names sent; bad photos, strangers and the picture service refused plainly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { shop, url, anonKey } from './helpers.mjs';

const photo = readFileSync(new URL('./fixtures/scan-bill.png', import.meta.url)).toString('base64');
const post = (name, body) =>
  fetch(`${url}/invoice-api/${name}`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) })
    .then(async (r) => ({ status: r.status, body: await r.json() }));

test('a photographed bill comes back as lines, matched to the stock by name', async () => {
  const { owner } = await shop();
  const r = await post('ai-scan.php', {
    access_token: owner.session.access_token, step: 'scan', purpose: 'bill', image: photo, mime: 'image/png',
    stock_names: ['steel kettle', 'Tea-Powder', 'Tomato'],
  });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.ok, true);
  assert.deepEqual(r.body.items, [
    { name: 'Steel Kettle', qty: 2, rate: 800, match: 'steel kettle' },
    { name: 'Tea Powder', qty: 3, rate: 240, match: 'Tea-Powder' },
    { name: 'Tamatar', qty: 4, rate: 30 },
    { name: 'Jaggery Block', qty: 1, rate: 60 },
  ]);
  const text = await post('ai-scan.php', { access_token: owner.session.access_token, step: 'scan', purpose: 'text', image: photo, mime: 'image/png' });
  assert.match(text.body.text, /Jaggery Block 1 pcs Rs 60/);
});

test('Smart Scan refuses strangers, non-pictures and oversized photos, and makes no pictures', async () => {
  const { owner } = await shop();
  const token = owner.session.access_token;
  const cases = [
    [{ access_token: anonKey, step: 'scan', purpose: 'bill', image: photo }, 401, 'unauthorized'],
    [{ access_token: 'x.y.z', step: 'scan', purpose: 'bill', image: photo }, 401, 'unauthorized'],
    [{ access_token: token, step: 'scan', purpose: 'bill', image: Buffer.from('<svg onload=alert(1)>').toString('base64') }, 400, 'bad_request'],
    [{ access_token: token, step: 'scan', purpose: 'bill', image: 'not base64!' }, 400, 'bad_request'],
    [{ access_token: token, step: 'scan', purpose: 'poem', image: photo }, 400, 'bad_request'],
    [{ access_token: token, step: 'scan', purpose: 'bill', image: 'A'.repeat(12 * 1024 * 1024) }, 413, 'too_large'],
  ];
  for (const [body, status, error] of cases) {
    const r = await post('ai-scan.php', body);
    assert.equal(r.status, status, JSON.stringify(r.body));
    assert.equal(r.body.error, error);
  }
  // a PNG header claiming 100000 x 100000 pixels is refused before it is decoded
  const huge = Buffer.from(photo, 'base64');
  huge.writeUInt32BE(100000, 16);
  huge.writeUInt32BE(100000, 20);
  const r = await post('ai-scan.php', { access_token: token, step: 'scan', purpose: 'bill', image: huge.toString('base64') });
  assert.equal(r.body.error, 'bad_request');
  assert.match(r.body.message, /too large/);
  const img = await post('ai-product-image.php', { access_token: token, purpose: 'product', step: 'generate' });
  assert.equal(img.body.error, 'not_supported');
  assert.equal(img.body.message, 'AI images are not available with this server setup.');
});

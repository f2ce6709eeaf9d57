// Picture storage: a store's members upload and delete under their store's name, anyone reads by address,
// and nobody touches another store's pictures or a picture a bill's share link points to.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { request } from 'node:http';
import { client, service, shop, url } from './helpers.mjs';

const probe = await service().from('product_stock').select('id').limit(1);
const skip = probe.error?.code === 'PGRST205' ? 'the shop schema is not migrated' : false;
const A = skip ? null : await shop(1);
const B = skip ? null : await shop();

const png = Buffer.from('89504e470d0a1a0a0000000d4948445200000001000000010806000000', 'hex');
const nameIn = (store, folder = 'products') => `${store}/${folder}/product_${randomUUID()}_${Date.now()}.png`;
const put = (who, name, body = png, contentType = 'image/png') =>
  who.storage.from('media').upload(name, body, { contentType });
const publicUrl = (name) => `${url}/storage/v1/object/public/media/${name}`;

test('a member uploads, anyone reads it back byte for byte, the owner deletes it', { skip }, async () => {
  const name = nameIn(A.storeId);
  const up = await put(A.staff[0].client, name);
  assert.equal(up.error, null, JSON.stringify(up.error));
  assert.equal(up.data.path, name);
  const read = await fetch(publicUrl(name));
  assert.equal(read.status, 200);
  assert.equal(read.headers.get('content-type'), 'image/png');
  assert.equal(read.headers.get('x-content-type-options'), 'nosniff');
  assert.deepEqual(Buffer.from(await read.arrayBuffer()), png);

  const again = await put(A.owner.client, name);
  assert.equal(again.error?.statusCode, '409', 'an upload without upsert never replaces');

  const del = await A.owner.client.storage.from('media').remove([name]);
  assert.equal(del.error, null);
  assert.deepEqual(del.data.map((d) => d.name), [name]);
  assert.equal((await fetch(publicUrl(name))).status, 404);
});

test("another store's pictures can be neither written nor deleted", { skip }, async () => {
  const name = nameIn(A.storeId);
  assert.equal((await put(A.owner.client, name)).error, null);

  const planted = await put(B.owner.client, nameIn(A.storeId));
  assert.equal(planted.error?.statusCode, '403');
  const del = await B.owner.client.storage.from('media').remove([name]);
  assert.equal(del.error?.statusCode, '403');
  // one foreign name refuses the whole call, so nothing of the caller's own goes either
  const own = nameIn(B.storeId);
  assert.equal((await put(B.owner.client, own)).error, null);
  assert.equal((await B.owner.client.storage.from('media').remove([own, name])).error?.statusCode, '403');
  assert.equal((await fetch(publicUrl(name))).status, 200);
  assert.equal((await fetch(publicUrl(own))).status, 200);

  const anon = await put(client(), nameIn(A.storeId));
  assert.equal(anon.error?.statusCode, '403');
});

test('names, types and sizes are checked before anything is stored', { skip }, async () => {
  const owner = A.owner.client;
  const cases = [
    // the client folds ".." away, so this names the other store's folder
    [`${A.storeId}/../${B.storeId}/x_${randomUUID()}.png`, png, 'image/png', '403'],
    [`${A.storeId}/products/short.png`, png, 'image/png', '400'],
    [`not-a-store/products/product_${randomUUID()}.png`, png, 'image/png', '403'],
    [nameIn(A.storeId), Buffer.from('<script>alert(1)</script>'), 'text/html', '415'],
    [nameIn(A.storeId), Buffer.alloc(5 * 1024 * 1024 + 1, 1), 'image/jpeg', '413'],
    [nameIn(A.storeId), Buffer.alloc(0), 'image/png', '400'],
  ];
  for (const [name, body, type, status] of cases) {
    const r = await put(owner, name, body, type);
    assert.equal(r.error?.statusCode, status, `${name} ${type}: ${JSON.stringify(r.error)}`);
  }
  assert.equal((await fetch(`${url}/storage/v1/object/public/other/${nameIn(A.storeId)}`)).status, 404);
  // sent as it stands (URL parsers fold it), a relative step is refused before any store check
  const raw = await new Promise((resolve, reject) => {
    const req = request(`${url}/storage/v1/object/media/${A.storeId}/../${B.storeId}/x_${randomUUID()}.png`, {
      method: 'POST', path: `/storage/v1/object/media/${A.storeId}/../${B.storeId}/x_${randomUUID()}.png`,
      headers: { 'content-type': 'image/png', authorization: `Bearer ${A.owner.session.access_token}`, apikey: A.owner.session.access_token },
    }, (res) => (res.resume(), resolve({ status: res.statusCode })));
    req.on('error', reject);
    req.end(png);
  });
  assert.equal(raw.status, 400);
});

test("a picture that a bill's share link points to is kept when deleted", { skip }, async () => {
  const name = nameIn(A.storeId, 'invoices');
  assert.equal((await put(A.owner.client, name)).error, null);
  const bill = await service().from('invoices').insert({ id: randomUUID(), store_id: A.storeId, pdf_url: publicUrl(name) });
  assert.equal(bill.error, null, JSON.stringify(bill.error));
  const del = await A.owner.client.storage.from('media').remove([name]);
  assert.equal(del.error, null);
  assert.deepEqual(del.data, []);
  assert.equal((await fetch(publicUrl(name))).status, 200);
});

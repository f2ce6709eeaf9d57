// Hosted bill PDFs and campaign pictures: only members of a store upload or delete for it, only PDFs
// are hosted, links are random and expire, and the shares record and sharing settings stay in the store.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { client, service, shop, url } from './helpers.mjs';

const probe = await service().from('invoice_shares').select('id').limit(1);
const skip = probe.error?.code === 'PGRST205' ? 'the shop schema is not migrated' : false;
const A = skip ? null : await shop(1);
const B = skip ? null : await shop();

const pdf = Buffer.from('%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n');
const jpeg = Buffer.from('ffd8ffe000104a46494600010100000100010000ffd9', 'hex');
const sessionToken = async (who) => (await who.client.auth.getSession()).data.session.access_token;

async function upload(kind, { store, token, body = kind === 'pdf' ? pdf : jpeg, filename = 'INV-1.pdf' }) {
  const form = new FormData();
  form.set('store_id', store);
  form.set('filename', filename);
  form.set(kind, new Blob([body]), filename);
  if (token) form.set('access_token', token);
  const file = kind === 'pdf' ? 'upload-invoice.php' : 'upload-campaign-media.php';
  const res = await fetch(`${url}/invoice-api/${file}?store_id=${store}&filename=${filename}`, { method: 'POST', body: form });
  return { status: res.status, body: await res.json() };
}

async function del(file, body) {
  const res = await fetch(`${url}/invoice-api/${file}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return { status: res.status, body: await res.json() };
}

test('a member hosts a PDF behind a random link that anyone opens as a PDF', { skip }, async () => {
  const staffToken = await sessionToken(A.staff[0]);
  const up = await upload('pdf', { store: A.storeId, token: staffToken, filename: 'INV 7/../x.pdf' });
  assert.equal(up.status, 200, JSON.stringify(up.body));
  const m = /\/invoice\/([0-9a-f]{32})$/.exec(up.body.url);
  assert.ok(m, up.body.url);
  assert.equal(up.body.filePath, `invoices/store_${A.storeId}/x.pdf`);
  const read = await fetch(up.body.url);
  assert.equal(read.status, 200);
  assert.equal(read.headers.get('content-type'), 'application/pdf');
  assert.equal(read.headers.get('x-content-type-options'), 'nosniff');
  assert.deepEqual(Buffer.from(await read.arrayBuffer()), pdf);

  const second = await upload('pdf', { store: A.storeId, token: staffToken });
  assert.notEqual(second.body.url, up.body.url, 'every upload gets its own link');
  assert.equal((await fetch(`${url}/invoice/${'0'.repeat(32)}`)).status, 404, 'a guessed id');
  assert.equal((await fetch(`${url}/invoice/..%2Fetc`)).status, 404);
});

test('uploads are refused without a member of the store, or for anything but a PDF of at most 10 MB', { skip }, async () => {
  const ownerB = await sessionToken(B.owner);
  const cases = [
    [{ store: A.storeId }, 401],
    [{ store: A.storeId, token: 'not-a-token' }, 401],
    [{ store: A.storeId, token: ownerB }, 403],
    [{ store: 'store 1', token: ownerB }, 400],
    [{ store: B.storeId, token: ownerB, body: Buffer.from('<html><script>alert(1)</script>') }, 415],
    [{ store: B.storeId, token: ownerB, body: Buffer.concat([pdf, Buffer.alloc(10 * 1024 * 1024)]) }, 413],
  ];
  for (const [args, status] of cases) {
    const r = await upload('pdf', args);
    assert.equal(r.status, status, `${JSON.stringify({ ...args, body: undefined, token: !!args.token })}: ${JSON.stringify(r.body)}`);
    assert.equal(typeof r.body.error, 'string');
  }
});

test('an expired link answers 410 and its file is gone', { skip }, async () => {
  const up = await upload('pdf', { store: A.storeId, token: await sessionToken(A.owner) });
  const token = up.body.url.split('/').pop();
  const psql = (sql) => spawnSync('psql', ['-X', '-tA', process.env.KESTROVA_CLOUD_DB_URL, '-c', sql], { encoding: 'utf8' });
  psql(`UPDATE kestrova_media.hosted_invoices SET expires_at = now() - interval '1 second' WHERE token = '${token}'`);
  assert.equal((await fetch(up.body.url)).status, 410);
  assert.equal(psql(`SELECT data IS NULL FROM kestrova_media.hosted_invoices WHERE token = '${token}'`).stdout.trim(), 't');
  assert.equal((await fetch(up.body.url)).status, 410);
});

test('a PDF is deleted only by a member of its own store', { skip }, async () => {
  const up = await upload('pdf', { store: A.storeId, token: await sessionToken(A.owner) });
  const token = up.body.url.split('/').pop();
  const foreign = await del('delete-invoice.php', { token, store_id: B.storeId, access_token: await sessionToken(B.owner) });
  assert.deepEqual(foreign.body, { success: true, deleted: false });
  const claimed = await del('delete-invoice.php', { token, store_id: A.storeId, access_token: await sessionToken(B.owner) });
  assert.equal(claimed.status, 403);
  assert.equal((await fetch(up.body.url)).status, 200);
  const own = await del('delete-invoice.php', { token, store_id: A.storeId, access_token: await sessionToken(A.staff[0]) });
  assert.deepEqual(own.body, { success: true, deleted: true });
  assert.equal((await fetch(up.body.url)).status, 404);
});

test('campaign pictures: stored in the store folder, kept while a record names them', { skip }, async () => {
  const owner = await sessionToken(A.owner);
  const up = await upload('image', { store: A.storeId, token: owner, filename: 'campaign_c1_img1_17.jpg' });
  assert.equal(up.status, 200, JSON.stringify(up.body));
  assert.match(up.body.url, new RegExp(`/invoices/store_${A.storeId}/[0-9a-f]{32}_campaign_c1_img1_17\\.jpg$`));
  const read = await fetch(up.body.url);
  assert.equal(read.headers.get('content-type'), 'image/jpeg');
  assert.deepEqual(Buffer.from(await read.arrayBuffer()), jpeg);
  assert.equal((await upload('image', { store: A.storeId, token: owner, body: pdf })).status, 415);

  const file = up.body.url.split('/').pop();
  const admin = service();
  const named = await admin.from('stores').update({ settings: { whatsapp_campaigns: [{ id: 'c1', image1: up.body.url }] } }).eq('id', A.storeId);
  assert.equal(named.error, null);
  const kept = await del('delete-campaign-media.php', { store_id: A.storeId, filename: file, access_token: owner });
  assert.deepEqual(kept.body, { success: true, deleted: false, kept: true });
  assert.equal((await fetch(up.body.url)).status, 200);

  for (const filename of ['../x.jpg', 'a/b.jpg']) {
    assert.equal((await del('delete-campaign-media.php', { store_id: A.storeId, filename, access_token: owner })).status, 400);
  }
  assert.equal((await del('delete-campaign-media.php', { store_id: A.storeId, filename: file, access_token: await sessionToken(B.owner) })).status, 403);

  await admin.from('stores').update({ settings: {} }).eq('id', A.storeId);
  const gone = await del('delete-campaign-media.php', { store_id: A.storeId, filename: file, access_token: owner });
  assert.deepEqual(gone.body, { success: true, deleted: true, kept: false });
  assert.equal((await fetch(up.body.url)).status, 404);
});

test('the shares record and the sharing settings stay inside the store', { skip }, async () => {
  const row = { store_id: A.storeId, invoice_id: 'i1', invoice_number: 'INV-9', public_url: `${url}/invoice/${'a'.repeat(32)}`, amount: 10 };
  assert.equal((await A.staff[0].client.from('invoice_shares').insert(row)).error, null);
  const planted = await B.owner.client.from('invoice_shares').insert({ ...row, invoice_number: 'X' });
  assert.equal(planted.error?.code, '42501');
  assert.deepEqual((await B.owner.client.from('invoice_shares').select('id').eq('store_id', A.storeId)).data, []);
  const removed = await B.owner.client.from('invoice_shares').delete().eq('store_id', A.storeId).select('id');
  assert.deepEqual(removed.data, []);
  const mine = await A.owner.client.from('invoice_shares').select('invoice_number').eq('store_id', A.storeId);
  assert.deepEqual(mine.data.map((r) => r.invoice_number), ['INV-9']);

  const saved = await A.owner.client.from('profiles').update({ wa_custom_message: 'Hi {customerName} {link}', sms_sharing_enabled: true }).eq('id', A.owner.user.id);
  assert.equal(saved.error, null);
  const staff = await A.staff[0].client.rpc('get_store_whatsapp_settings', { p_store_id: A.storeId });
  assert.equal(staff.error, null);
  assert.equal(staff.data[0].wa_custom_message, 'Hi {customerName} {link}');
  assert.equal(staff.data[0].sms_sharing_enabled, true);
  const other = await B.owner.client.rpc('get_store_whatsapp_settings', { p_store_id: A.storeId });
  assert.equal(other.error?.code, '42501');
  assert.equal((await client().rpc('get_store_whatsapp_settings', { p_store_id: A.storeId })).error?.code !== undefined, true);
});

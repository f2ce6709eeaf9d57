// The shop functions the billing screen calls: customer signing links with their public page, the
// GSTIN lookup over the registry table, and the PIN-code service.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { client, shop, url } from './helpers.mjs';

const A = await shop(1);
const B = await shop();
const psql = (sql) => execFileSync('psql', ['-X', '-q', '-v', 'ON_ERROR_STOP=1', process.env.KESTROVA_CLOUD_DB_URL, '-c', sql]);
const sign = (who, body) => who.client.functions.invoke('service-sign', { body });
const errorOf = async (r) => (r.error?.context ? await r.error.context.json() : null);
// A 1×1 transparent PNG.
const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';

test('a signing link is created, opened, signed once and then reported signed to its store only', async () => {
  const shareId = randomUUID();
  const made = await sign(A.staff[0], {
    action: 'create', pendingOnly: true, shareId, companyId: 'default', channel: 'whatsapp', customerName: '<b>Ravi</b>', customerPhone: '9876543210',
    amount: 1250.5, acknowledgmentText: 'I received my phone', conditionLabel: 'Condition', conditionText: 'Cracked back', checklistItems: [{ id: 'sim', label: 'SIM tray', answer: 'yes' }],
  });
  assert.equal(made.error, null, JSON.stringify(await errorOf(made)));
  assert.equal(made.data.url, `${url}/invoice-api/sign.php?id=${shareId}`);
  assert.ok(Date.parse(made.data.expiresAt) > Date.now());

  const pageRes = await fetch(made.data.url);
  const html = await pageRes.text();
  assert.equal(pageRes.status, 200);
  assert.ok(html.includes('&lt;b&gt;Ravi&lt;/b&gt;') && !html.includes('<b>Ravi</b>'), 'customer text is escaped');
  assert.ok(html.includes('SIM tray: Yes') && html.includes('₹1250.50') && html.includes('I received my phone'));
  assert.match(pageRes.headers.get('content-security-policy'), /script-src 'nonce-/);

  const before = await sign(A.owner, { action: 'status', shareId, companyId: 'default' });
  assert.deepEqual(before.data, { signed: false, status: 'pending', signatureImageUrl: null });
  assert.equal((await sign(B.owner, { action: 'status', shareId, companyId: 'default' })).error.context.status, 404, "another shop cannot see the link");

  const bad = await fetch(made.data.url, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ signature: 'data:text/html;base64,PGI+' }) });
  assert.equal(bad.status, 400);
  const ok = await fetch(made.data.url, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ signature: PNG }) });
  assert.equal(ok.status, 200);
  const again = await fetch(made.data.url, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ signature: PNG }) });
  assert.equal(again.status, 409);

  const after = await sign(A.owner, { action: 'status', shareId, companyId: 'default' });
  assert.equal(after.data.signed, true);
  const img = await fetch(after.data.signatureImageUrl);
  assert.equal(img.headers.get('content-type'), 'image/png');
  assert.deepEqual(Buffer.from(await img.arrayBuffer()), Buffer.from(PNG.split(',')[1], 'base64'));
});

test('a cancelled link cannot be signed; bad requests are refused', async () => {
  const shareId = randomUUID();
  assert.equal((await sign(A.owner, { action: 'create', shareId, companyId: 'default' })).error, null);
  const dup = await sign(A.owner, { action: 'create', shareId, companyId: 'default' });
  assert.equal(dup.error.context.status, 409);
  assert.deepEqual((await sign(B.owner, { action: 'cancel', shareId, invoiceId: 'x' })).error.context.status, 404);
  assert.deepEqual((await sign(A.owner, { action: 'cancel', shareId, invoiceId: 'inv-1' })).data, { cancelled: true });
  const res = await fetch(`${url}/invoice-api/sign.php?id=${shareId}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ signature: PNG }) });
  assert.equal(res.status, 410);
  assert.equal((await fetch(`${url}/invoice-api/sign.php?id=${shareId}`)).status, 410);
  assert.equal((await fetch(`${url}/invoice-api/sign.php?id=1' OR 1=1`)).status, 404);
  const noId = await sign(A.owner, { action: 'create', shareId: 'nope' });
  assert.deepEqual(await errorOf(noId), { error: 'A valid shareId is required' });
  const anon = await client().functions.invoke('service-sign', { body: { action: 'create', shareId: randomUUID() } });
  assert.equal(anon.error.context.status, 401);
});

test('lookupgstin checks format and check digit and answers from the registry table', async () => {
  psql(`INSERT INTO kestrova_fn.gstin_registry (gstin, taxpayer) VALUES ('27AAPFU0939F1ZV', '{"lgnm":"Acme Traders","tradeNam":"Acme","sts":"Active","stj":"Maharashtra","pradr":{"adr":"Plot 4, Pune"}}') ON CONFLICT (gstin) DO NOTHING`);
  const look = (gstin) => A.owner.client.functions.invoke('lookupgstin', { body: { gstin } });
  const found = await look(' 27aapfu0939f1zv ');
  assert.equal(found.error, null);
  assert.equal(found.data.flag, true);
  assert.equal(found.data.data.lgnm, 'Acme Traders');
  assert.deepEqual((await look('27AAPFU0939F1ZW')).data, { flag: false, message: 'GSTIN check digit does not match', errorCode: 'INVALID_CHECKSUM' });
  assert.deepEqual((await look('29ABCDE1234F1Z')).data.errorCode, 'INVALID_FORMAT');
  assert.deepEqual((await look('29AAPFU0939F1ZR')).data, { flag: false, message: 'GSTIN not found', errorCode: 'NOT_FOUND' });
});

test('the PIN-code service answers in the public service form from its table', async () => {
  const [hit] = await (await fetch(`${url}/pincode/560004`)).json();
  assert.equal(hit.Status, 'Success');
  assert.deepEqual(hit.PostOffice.map((o) => [o.Name, o.BranchType, o.State]), [
    ['Basavanagudi H.O', 'Head Post Office', 'Karnataka'],
    ['Gavipuram Extension', 'Sub Post Office', 'Karnataka'],
  ]);
  for (const pin of ['999999', '012345', '56000%27']) {
    const [miss] = await (await fetch(`${url}/pincode/${pin}`)).json();
    assert.equal(miss.Status, 'Error');
  }
});

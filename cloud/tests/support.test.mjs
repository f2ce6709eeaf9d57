// The support service: the owner comes from the access token alone, another owner's tickets, votes
// and voice notes are out of reach, staff reach only their owner's assistant, uploads are checked by their bytes, and the
// support team's replies arrive through the service role.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { service, shop, url, serviceKey } from './helpers.mjs';

const base = `${url}/wp-json/kestrova/v1`;
const app = { 'X-Kestrova-App': 'a'.repeat(64), 'X-Kestrova-Time': String(Date.now()) };
async function call(path, body, token, headers = {}) {
  const r = await fetch(`${base}${path}`, {
    method: 'POST',
    headers: { ...app, 'Content-Type': 'application/json', ...headers },
    body: JSON.stringify(token ? { ...body, access_token: token } : body),
  });
  return { status: r.status, body: await r.json() };
}
const png = readFileSync(new URL('./fixtures/scan-bill.png', import.meta.url));
// the smallest WebM header: EBML magic and a few bytes of body
const webm = Buffer.concat([Buffer.from([0x1a, 0x45, 0xdf, 0xa3]), Buffer.alloc(900, 1)]);

test('an owner opens a ticket, the team replies, the owner sees it unread, then reads it', async () => {
  const { owner } = await shop();
  const me = owner.session.access_token;
  const made = await call('/support/create-ticket', { owner_email: 'someone.else@example.com', store_name: 'My Shop', subject: ' Printer ', category: 'nonsense', message: 'It does not print' }, me);
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.ticket_id;
  let list = await call('/support/get-tickets', { owner_email: owner.email }, me);
  assert.deepEqual(list.body.tickets.map((t) => [t.id, t.subject, t.category, t.status, t.unread_count]), [[id, 'Printer', 'technical', 'open', 0]]);

  assert.equal((await call('/support/reply', { ticket_id: id, message: 'Please restart it' }, me)).status, 403, 'an owner cannot answer as support');
  const reply = await call('/support/reply', { ticket_id: id, message: 'Please restart it', status: 'in_progress' }, undefined, { Authorization: `Bearer ${serviceKey}` });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  list = await call('/support/get-tickets', {}, me);
  assert.equal(list.body.tickets[0].unread_count, 1);
  assert.equal(list.body.tickets[0].status, 'in_progress');

  const conv = await call('/support/get-messages', { ticket_id: id }, me);
  assert.deepEqual(conv.body.messages.map((m) => [m.sender_type, m.message]), [['owner', 'It does not print'], ['admin', 'Please restart it']]);
  list = await call('/support/get-tickets', {}, me);
  assert.equal(list.body.tickets[0].unread_count, 0, 'reading the conversation clears the unread count');
  // the e-mail kept is the account's, not the one the body claimed
});

test('another owner, staff and strangers are refused; owner_email in a body changes nothing', async () => {
  const a = await shop(1);
  const b = await shop();
  const made = await call('/support/create-ticket', { subject: 'Mine', message: 'hello' }, a.owner.session.access_token);
  const id = made.body.ticket_id;
  const other = b.owner.session.access_token;
  for (const path of ['/support/get-messages', '/support/add-message', '/support/upload-media', '/support/download-audio']) {
    const r = await call(path, { ticket_id: id, owner_email: a.owner.email, message: 'x', message_id: 1, file_base64: png.toString('base64') }, other);
    assert.equal(r.status, 404, `${path} answers another owner as if there were no ticket`);
  }
  assert.deepEqual((await call('/support/get-tickets', { owner_email: a.owner.email }, other)).body.tickets, []);
  const staff = await call('/support/get-tickets', {}, a.staff[0].session.access_token);
  assert.equal(staff.status, 403);
  assert.equal(staff.body.message, 'Support is available for store owners only.');
  assert.equal((await call('/support/get-tickets', { owner_email: a.owner.email })).status, 401, 'the app key alone proves nothing');
});

test('pictures and voice notes are checked by their bytes, served with their type, and voice notes only to their owner', async () => {
  const { owner } = await shop();
  const me = owner.session.access_token;
  const id = (await call('/support/create-ticket', { subject: 'Pictures', message: 'see photo' }, me)).body.ticket_id;
  const sent = await call('/support/upload-media', { ticket_id: id, filename: 'bill.png', mime_type: 'image/png', file_base64: `data:image/png;base64,${png.toString('base64')}` }, me);
  assert.equal(sent.status, 200, JSON.stringify(sent.body));
  const voice = await call('/support/upload-media', { ticket_id: id, filename: 'voice-1.webm', mime_type: 'audio/webm', file_base64: `data:audio/webm;base64,${webm.toString('base64')}` }, me);
  assert.equal(voice.status, 200);
  const refused = [
    [{ filename: 'x.png', mime_type: 'image/png', file_base64: Buffer.from('<html><script>alert(1)</script>').toString('base64') }, 415],
    [{ filename: 'big.png', mime_type: 'image/png', file_base64: Buffer.concat([png, Buffer.alloc(11 * 1024 * 1024)]).toString('base64') }, 413],
    [{ filename: 'x.png', mime_type: 'image/png', file_base64: '***' }, 400],
  ];
  for (const [body, status] of refused) assert.equal((await call('/support/upload-media', { ticket_id: id, ...body }, me)).status, status);

  const conv = (await call('/support/get-messages', { ticket_id: id }, me)).body.messages;
  const image = conv.find((m) => m.attachment_type === 'image');
  const audio = conv.find((m) => m.attachment_type === 'audio');
  const got = await fetch(image.attachment_url);
  assert.equal(got.status, 200);
  assert.equal(got.headers.get('content-type'), 'image/png');
  assert.equal(got.headers.get('x-content-type-options'), 'nosniff');
  assert.deepEqual(Buffer.from(await got.arrayBuffer()), png);
  assert.doesNotMatch(audio.attachment_url, /^https?:/, 'a voice note has no public address');
  const heard = await call('/support/download-audio', { ticket_id: id, message_id: audio.id }, me);
  assert.deepEqual(Buffer.from(heard.body.file_base64, 'base64'), webm);
  assert.equal(heard.body.mime_type, 'audio/webm');
  const b = await shop();
  assert.equal((await call('/support/download-audio', { ticket_id: id, message_id: audio.id }, b.owner.session.access_token)).status, 404);
});

test('the assistant answers from the FAQ, asks for a phone below the score, keeps and clears history; votes are one per owner', async () => {
  const { owner } = await shop();
  const b = await shop();
  const me = owner.session.access_token;
  const known = await call('/support/ai-chat', { message: 'how to create a bill' }, me);
  assert.equal(known.body.escalate, false);
  assert.match(known.body.reply, /Open Billing/);
  const unknown = await call('/support/ai-chat', { message: 'the screen smells of smoke' }, me);
  assert.equal(unknown.body.escalate, true);
  assert.deepEqual((await call('/support/ai-history', {}, me)).body.messages.map((m) => m.role), ['user', 'assistant', 'user', 'assistant']);
  assert.deepEqual((await call('/support/ai-history', {}, b.owner.session.access_token)).body.messages, []);
  await call('/support/ai-clear', {}, me);
  assert.deepEqual((await call('/support/ai-history', {}, me)).body.messages, []);

  const faqs = async () => (await (await fetch(`${base}/faqs?t=${Date.now()}`, { headers: app })).json()).faqs;
  const before = (await faqs()).find((f) => f.id === 1);
  assert.ok(before.question_hi && before.answer_kn);
  assert.equal((await call('/faqs/vote', { faq_id: 1, vote: 'helpful' }, me)).body.my_vote, 'helpful');
  await call('/faqs/vote', { faq_id: 1, vote: 'helpful' }, me);
  await call('/faqs/vote', { faq_id: 1, vote: 'not' }, b.owner.session.access_token);
  let after = (await faqs()).find((f) => f.id === 1);
  assert.deepEqual([after.helpful - before.helpful, after.not_helpful - before.not_helpful], [1, 1], 'a repeated vote counts once');
  assert.equal((await call('/faqs/vote', { faq_id: 1, vote: '' }, me)).body.my_vote, null);
  after = (await faqs()).find((f) => f.id === 1);
  assert.equal(after.helpful, before.helpful);
  assert.equal((await call('/faqs/vote', { faq_id: 1, vote: 'love' }, me)).status, 400);
  const tutorials = await (await fetch(`${base}/tutorials?t=1`, { headers: app })).json();
  assert.ok(Array.isArray(tutorials.tutorials) && typeof tutorials.revision === 'string');
});

test("a shop's staff speak in their owner's assistant chat and votes, never in the tickets; a removed member is refused", async () => {
  const { owner, staff, storeId } = await shop(2);
  const [s1, s2] = staff.map((s) => s.session.access_token);
  const asked = await call('/support/ai-chat', { message: 'how to create a bill', owner_email: 'elsewhere@example.com' }, s1);
  assert.equal(asked.status, 200, JSON.stringify(asked.body));
  assert.deepEqual((await call('/support/ai-history', {}, owner.session.access_token)).body.messages.map((m) => m.role), ['user', 'assistant']);
  assert.equal((await call('/faqs/vote', { faq_id: 2, vote: 'helpful' }, s1)).body.my_vote, 'helpful');
  for (const path of ['/support/get-tickets', '/support/create-ticket']) assert.equal((await call(path, { subject: 'x', message: 'y' }, s1)).status, 403, path);
  await service().from('profiles').update({ is_active: false }).eq('id', staff[1].user.id).eq('store_id', storeId);
  const removed = await call('/support/ai-history', {}, s2);
  assert.equal(removed.status, 403);
  assert.equal(removed.body.message, 'Support is available for store owners only.');
});

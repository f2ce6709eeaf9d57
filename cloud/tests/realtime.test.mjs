import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { createHmac } from 'node:crypto';
import WebSocket from 'ws';
import { client, service, shop, subscribe, waitFor, sleep, url, anonKey, serviceKey, jwtSecret } from './helpers.mjs';

const A = await shop(1);
const B = await shop();
const opened = [];
function rt(u) {
  const c = u.client;
  c.realtime.setAuth(u.session.access_token);
  opened.push(c);
  return c;
}
after(async () => {
  for (const c of opened) await c.removeAllChannels();
});

test('broadcast reaches the other members of a store channel, over the socket and over HTTP', async () => {
  const owner = rt(A.owner);
  const staff = rt(A.staff[0]);
  const got = [];
  const topic = `store-sync:${A.storeId}`;
  const rx = staff.channel(topic).on('broadcast', { event: 'sync-ping' }, (m) => got.push(m.payload));
  await subscribe(rx);
  const tx = owner.channel(topic, { config: { broadcast: { ack: true } } });
  const own = [];
  tx.on('broadcast', { event: 'sync-ping' }, (m) => own.push(m));
  await subscribe(tx);
  const res = await tx.send({ type: 'broadcast', event: 'sync-ping', payload: { table: 'invoices', deviceId: 'd1' } });
  assert.equal(res, 'ok');
  await waitFor(() => got.length === 1, 5000, 'socket ping');
  assert.deepEqual(got[0], { table: 'invoices', deviceId: 'd1' });
  await sleep(100);
  assert.equal(own.length, 0, 'a socket sender does not hear itself unless it asks to');

  const http = await tx.httpSend('sync-ping', { table: 'products', deletedIds: ['p9'] });
  assert.deepEqual(http, { success: true });
  await waitFor(() => got.length === 2, 5000, 'HTTP ping');
  assert.deepEqual(got[1].deletedIds, ['p9']);
});

test('a store channel admits only that store: other shops and anon are refused', async () => {
  const topic = `store-sync:${A.storeId}`;
  const outsider = rt(B.owner);
  await assert.rejects(subscribe(outsider.channel(topic)), /Unauthorized/);
  const anon = client();
  opened.push(anon);
  await assert.rejects(subscribe(anon.channel(topic)), /Unauthorized/);
  const res = await fetch(`${url}/realtime/v1/api/broadcast`, {
    method: 'POST',
    headers: { apikey: anonKey, Authorization: `Bearer ${B.owner.session.access_token}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ messages: [{ topic, event: 'sync-ping', payload: { table: 'x' } }] }),
  });
  assert.equal(res.status, 403);
});

test('a store channel closes when a refreshed token no longer admits the user', async () => {
  const s = await shop(1);
  const staff = rt(s.staff[0]);
  const statuses = [];
  const ch = staff.channel(`store-sync:${s.storeId}`);
  await new Promise((resolve, reject) => ch.subscribe((st) => { statuses.push(st); if (st === 'SUBSCRIBED') resolve(); if (st === 'CHANNEL_ERROR') reject(new Error(st)); }));
  // Removed from the store: the next token refresh carries no membership any more.
  await service().from('fx_members').delete().eq('user_id', s.staff[0].user.id);
  await service().from('profiles').update({ store_id: null }).eq('id', s.staff[0].user.id);
  const { data } = await s.staff[0].client.auth.refreshSession();
  staff.realtime.setAuth(data.session.access_token);
  await waitFor(() => statuses.includes('CLOSED'), 5000, 'channel closed');
});

test('postgres_changes: a row change reaches subscribers who may read it, with the eq filter', async () => {
  const staff = rt(A.staff[0]);
  const spy = rt(B.owner);
  const seen = [];
  const spied = [];
  const mine = staff.channel(`changes-${randomUUID()}`)
    .on('postgres_changes', { event: '*', schema: 'public', table: 'fx_purchases', filter: `store_id=eq.${A.storeId}` }, (p) => seen.push(p));
  await subscribe(mine);
  const theirs = spy.channel(`changes-${randomUUID()}`)
    .on('postgres_changes', { event: '*', schema: 'public', table: 'fx_purchases' }, (p) => spied.push(p));
  await subscribe(theirs);

  const id = `rt-${randomUUID()}`;
  assert.equal((await A.owner.client.from('fx_purchases').insert({ id, store_id: A.storeId, total: 12.5, status: 'open' })).error, null);
  await waitFor(() => seen.some((p) => p.eventType === 'INSERT' && p.new.id === id), 5000, 'insert event');
  const ins = seen.find((p) => p.new.id === id);
  assert.equal(ins.table, 'fx_purchases');
  assert.equal(ins.new.total, 12.5);
  assert.ok(ins.commit_timestamp);

  await A.owner.client.from('fx_purchases').update({ status: 'paid' }).eq('id', id);
  await waitFor(() => seen.some((p) => p.eventType === 'UPDATE' && p.new.status === 'paid'), 5000, 'update event');
  await A.owner.client.from('fx_purchases').delete().eq('id', id);
  await waitFor(() => seen.some((p) => p.eventType === 'DELETE' && p.old.id === id), 5000, 'delete event');

  // A row of another store never reaches this filter; and B never sees A's rows at all.
  await B.owner.client.from('fx_purchases').insert({ id: `rt-${randomUUID()}`, store_id: B.storeId });
  await waitFor(() => spied.length === 1, 5000, "B's own insert");
  await sleep(300);
  assert.equal(spied.filter((p) => (p.new.store_id ?? p.old.store_id) === A.storeId).length, 0);
  assert.equal(seen.filter((p) => p.new?.store_id === B.storeId).length, 0);
});

test('postgres_changes filters beyond eq: comparisons and lists', async () => {
  const staff = rt(A.staff[0]);
  const seen = [];
  const filter = `total=gt.100,status=in.(open,"on hold")`;
  await subscribe(staff.channel(`f-${randomUUID()}`).on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'fx_purchases', filter }, (p) => seen.push(p.new.id)));
  const id = (n) => `f-${n}-${randomUUID()}`;
  const rows = [{ id: id(1), total: 50, status: 'open' }, { id: id(2), total: 150, status: 'on hold' }, { id: id(3), total: 500, status: 'paid' }];
  for (const r of rows) assert.equal((await A.owner.client.from('fx_purchases').insert({ ...r, store_id: A.storeId })).error, null);
  await waitFor(() => seen.length >= 1, 5000, 'filtered insert');
  await sleep(300);
  assert.deepEqual(seen, [rows[1].id]);
});

test('the profile watch: UPDATE on the own row by id filter', async () => {
  const staff = rt(A.staff[0]);
  const uid = A.staff[0].user.id;
  const events = [];
  const ch = staff.channel(`session_guard_${uid}`)
    .on('postgres_changes', { event: 'UPDATE', schema: 'public', table: 'profiles', filter: `id=eq.${uid}` }, (p) => events.push(p));
  await subscribe(ch);
  await service().from('profiles').update({ full_name: 'Renamed' }).eq('id', uid);
  await waitFor(() => events.length === 1, 5000, 'profile update');
  assert.equal(events[0].new.full_name, 'Renamed');
});

test('channel protocol details: leave, unknown tables and the v1 serializer', async () => {
  const staff = rt(A.staff[0]);
  const bad = staff.channel(`bad-${randomUUID()}`).on('postgres_changes', { event: '*', schema: 'public', table: 'ghost' }, () => {});
  await assert.rejects(subscribe(bad), /ghost/);
  const ch = await subscribe(staff.channel(`plain-${randomUUID()}`));
  assert.equal(await ch.unsubscribe(), 'ok');

  // The 1.0.0 wire format: objects instead of arrays.
  const ws = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${serviceKey}&vsn=1.0.0`);
  await new Promise((r) => ws.once('open', r));
  const replies = [];
  ws.on('message', (d) => replies.push(JSON.parse(d.toString())));
  ws.send(JSON.stringify({ topic: 'phoenix', event: 'heartbeat', payload: {}, ref: '1' }));
  ws.send(JSON.stringify({ topic: `realtime:store-sync:${A.storeId}`, event: 'phx_join', payload: { config: {} }, ref: '2', join_ref: '2' }));
  await waitFor(() => replies.length === 2, 3000, 'v1 replies');
  assert.deepEqual(replies[0], { topic: 'phoenix', event: 'phx_reply', payload: { status: 'ok', response: {} }, ref: '1', join_ref: null });
  assert.equal(replies[1].payload.status, 'ok', 'the service role may join any store channel');
  ws.close();
});

test('a channel whose token ran out hears no more changes or broadcasts and is closed', async () => {
  const claims = JSON.parse(Buffer.from(A.staff[0].session.access_token.split('.')[1], 'base64url'));
  const unsigned = [{ alg: 'HS256', typ: 'JWT' }, { ...claims, exp: Math.floor(Date.now() / 1000) + 2 }]
    .map((p) => Buffer.from(JSON.stringify(p)).toString('base64url')).join('.');
  const token = `${unsigned}.${createHmac('sha256', jwtSecret).update(unsigned).digest('base64url')}`;
  const ws = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${anonKey}&vsn=1.0.0`);
  await new Promise((r) => ws.once('open', r));
  const got = [];
  ws.on('message', (d) => got.push(JSON.parse(d.toString())));
  const topic = `realtime:store-sync:${A.storeId}`;
  ws.send(JSON.stringify({ topic, event: 'phx_join', ref: '1', join_ref: '1', payload: {
    access_token: token, config: { postgres_changes: [{ event: 'INSERT', schema: 'public', table: 'fx_purchases' }] } } }));
  await waitFor(() => got.some((m) => m.ref === '1'), 3000, 'join reply');
  const insert = async () => {
    const id = `exp-${randomUUID()}`;
    assert.equal((await A.owner.client.from('fx_purchases').insert({ id, store_id: A.storeId })).error, null);
    return id;
  };
  const first = await insert();
  await waitFor(() => got.some((m) => m.event === 'postgres_changes' && m.payload.data.record.id === first), 5000, 'change before expiry');
  await sleep(2100);
  const second = await insert();
  await service().channel('store-sync:' + A.storeId).httpSend('sync-ping', { late: true });
  await waitFor(() => got.some((m) => m.event === 'phx_close'), 5000, 'channel closed');
  await sleep(200);
  ws.close();
  assert.ok(got.some((m) => m.event === 'system' && m.payload.message === 'Token has expired'));
  assert.ok(!got.some((m) => m.event === 'postgres_changes' && m.payload.data.record.id === second), 'no change after expiry');
  assert.ok(!got.some((m) => m.event === 'broadcast'), 'no broadcast after expiry');
});

test('a public join of a private topic name neither hears nor reaches the private members', async () => {
  const topic = `team-${randomUUID()}`;
  const join = async (key, priv) => {
    const ws = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${key}&vsn=1.0.0`);
    await new Promise((r) => ws.once('open', r));
    const got = [];
    ws.on('message', (d) => got.push(JSON.parse(d.toString())));
    ws.send(JSON.stringify({ topic: `realtime:${topic}`, event: 'phx_join', ref: '1', join_ref: '1', payload: { config: { private: priv } } }));
    await waitFor(() => got.some((m) => m.ref === '1'), 3000, 'join reply');
    assert.equal(got[0].payload.status, 'ok');
    return { ws, heard: () => got.filter((m) => m.event === 'broadcast').map((m) => m.payload.payload.n) };
  };
  const member = await join(serviceKey, true);
  const outsider = await join(anonKey, false);
  const send = (priv, n) => fetch(`${url}/realtime/v1/api/broadcast`, {
    method: 'POST',
    headers: { apikey: serviceKey, Authorization: `Bearer ${serviceKey}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ messages: [{ topic, event: 'e', payload: { n }, private: priv }] }),
  });
  assert.equal((await send(true, 1)).status, 202);
  assert.equal((await send(false, 2)).status, 202);
  outsider.ws.send(JSON.stringify({ topic: `realtime:${topic}`, event: 'broadcast', ref: '2', join_ref: '1', payload: { type: 'broadcast', event: 'e', payload: { n: 3 } } }));
  await waitFor(() => member.heard().length && outsider.heard().length, 3000, 'broadcasts');
  await sleep(200);
  member.ws.close();
  outsider.ws.close();
  assert.deepEqual(member.heard(), [1]);
  assert.deepEqual(outsider.heard(), [2]);
});

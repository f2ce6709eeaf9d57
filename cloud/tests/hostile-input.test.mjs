// Input built to exhaust the server: each request must get an error answer and leave the server serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { url, anonKey } from './helpers.mjs';

const deep = (n, open = '[', close = ']') => open.repeat(n) + close.repeat(n);
const nest = (n, open, leaf) => open.repeat(n) + leaf + ')'.repeat(n);
const headers = { apikey: anonKey, Authorization: `Bearer ${anonKey}`, 'Content-Type': 'application/json' };

async function healthy() {
  const res = await fetch(`${url}/auth/v1/health`);
  assert.equal(res.status, 200, 'the server must still be serving');
}

test('deeply nested queries and JSON bodies are refused and the server keeps serving', async () => {
  const cases = [
    ['GET', `/rest/v1/fx_purchases?or=(${nest(20000, 'or(', 'id.eq.1')})`],
    ['GET', `/rest/v1/fx_purchases?select=${nest(20000, 'fx_suppliers(', 'id')}`],
    ['POST', '/rest/v1/fx_purchases', deep(200000)],
    ['POST', '/rest/v1/fx_purchases', `{"note":${deep(200000, '{"a":', '}')}}`],
    ['POST', '/rest/v1/rpc/kestrova_digits', `{"p":${deep(200000)}}`],
    ['POST', '/auth/v1/signup', `{"email":"deep@example.com","password":"hunter22","data":{"x":${deep(200000)}}}`],
    ['POST', '/realtime/v1/api/broadcast', `{"messages":[{"topic":"t","payload":${deep(200000)}}]}`],
  ];
  for (const [method, path, body] of cases) {
    const res = await fetch(url + path, { method, headers, body });
    assert.ok(res.status >= 400 && res.status < 500, `${method} ${path.slice(0, 50)}: ${res.status}`);
    await res.arrayBuffer();
    await healthy();
  }
});

test('a deeply nested WebSocket frame is dropped and the connection still answers', async () => {
  const ws = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${anonKey}&vsn=1.0.0`);
  await new Promise((resolve, reject) => ws.once('open', resolve).once('error', reject));
  const replies = [];
  ws.on('message', (m) => replies.push(JSON.parse(m)));
  ws.send(`{"topic":"phoenix","event":"heartbeat","ref":"1","payload":${deep(200000)}}`);
  ws.send(JSON.stringify({ topic: 'phoenix', event: 'heartbeat', ref: '2', payload: {} }));
  const started = Date.now();
  while (!replies.some((r) => r.ref === '2') && Date.now() - started < 5000) await new Promise((r) => setTimeout(r, 25));
  ws.close();
  assert.deepEqual(replies.map((r) => r.ref), ['2']);
  await healthy();
});

test('a second server on a port in use says so and exits, instead of aborting', { skip: !process.env.KESTROVA_CLOUD_BIN }, () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestrova-cloud-port-'));
  try {
    const r = spawnSync(process.env.KESTROVA_CLOUD_BIN,
      ['--data', dir, '--db', process.env.KESTROVA_CLOUD_SERVER_DB, '--port', new URL(url).port], { encoding: 'utf8', timeout: 20000 });
    assert.equal(r.signal, null, r.stderr);
    assert.equal(r.status, 1, r.stderr);
    assert.match(r.stderr, /^kestrova-cloud: /m);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a client that stops reading is dropped once megabytes wait for it, not buffered without end', async () => {
  const ws = new WebSocket(`${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${anonKey}&vsn=1.0.0`);
  await new Promise((resolve, reject) => ws.once('open', resolve).once('error', reject));
  const topic = `realtime:slow-${Date.now()}`;
  ws.send(JSON.stringify({ topic, event: 'phx_join', ref: '1', join_ref: '1', payload: { config: { broadcast: { self: true } } } }));
  await new Promise((r) => ws.once('message', r));
  let closed = false;
  ws.on('close', () => (closed = true));
  ws._socket.pause(); // it still sends, but reads nothing of what it is sent
  const payload = { big: 'x'.repeat(900000) };
  for (let i = 0; i < 60 && !closed; i++) {
    ws.send(JSON.stringify({ topic, event: 'broadcast', ref: String(i), join_ref: '1', payload: { type: 'broadcast', event: 'e', payload } }));
    await new Promise((r) => setTimeout(r, 20));
  }
  ws._socket.resume();
  const started = Date.now();
  while (!closed && Date.now() - started < 5000) await new Promise((r) => setTimeout(r, 25));
  assert.ok(closed, 'the server drops the connection');
  await healthy();
});

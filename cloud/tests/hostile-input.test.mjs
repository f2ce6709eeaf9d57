// Input built to exhaust the server: each request must get an error answer and leave the server serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import WebSocket from 'ws';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { connect, createServer } from 'node:net';
import { createHmac, randomUUID } from 'node:crypto';
import { get } from 'node:http';
import { url, anonKey, serviceKey, jwtSecret } from './helpers.mjs';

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

test('an empty in-list on a JSON path answers as the same filter without the path', async () => {
  const service = { apikey: serviceKey, Authorization: `Bearer ${serviceKey}`, 'Content-Type': 'application/json' };
  const none = 'id=eq.00000000-0000-0000-0000-000000000000';
  // [method, filter with a JSON path, the same filter on a plain column]
  const cases = [
    ['GET', 'settings->a=in.()', 'name=in.()'],
    ['GET', 'settings->>a=not.in.()', 'name=not.in.()'],
    ['HEAD', 'settings->a=in.()', 'name=in.()'],
    ['GET', `or=(settings->>a.in.(),${none.replace('=', '.')})`, `or=(name.in.(),${none.replace('=', '.')})`],
    ['GET', 'and=(settings->a->b.in.(),not.or(settings->0.in.(),name.eq.x))', 'and=(name.in.(),not.or(name.in.(),name.eq.x))'],
    ['DELETE', 'settings->a=in.()', 'name=in.()'],
    ['PATCH', `settings->a=not.in.()&${none}`, `name=not.in.()&${none}`],
  ];
  const ask = (method, filter) =>
    fetch(`${url}/rest/v1/fx_stores?select=id&${filter}`, {
      method,
      headers: service,
      body: method === 'PATCH' ? JSON.stringify({ name: 'never' }) : undefined,
    }).then(async (r) => [r.status, await r.text()]);
  for (const [method, filter, plain] of cases) {
    const [status, body] = await ask(method, filter);
    assert.ok(status < 300, `${method} ${filter}: ${status} ${body}`);
    assert.deepEqual([status, body], await ask(method, plain), `${method} ${filter}`);
  }
});

// One request over a raw socket, so that sizes no HTTP client would send still reach the server.
function rawRequest(text) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    const s = connect(Number(port), hostname);
    let got = '';
    s.on('data', (d) => (got += d.toString('latin1')));
    s.on('error', () => resolve(got));
    s.on('close', () => resolve(got));
    s.setTimeout(10000, () => reject(new Error('no answer')));
    s.end(text);
  });
}

test('a header past what the server holds gets a 431 answer with an error body', async () => {
  for (const size of [65534, 70000, 2 * 1024 * 1024]) {
    const answer = await rawRequest(
      `GET /rest/v1/fx_stores?select=id HTTP/1.1\r\nHost: x\r\napikey: ${anonKey}\r\nX-Big: ${'a'.repeat(size)}\r\n\r\n`,
    );
    assert.match(answer, /^HTTP\/1\.1 431 /, `value of ${size} bytes: ${answer.slice(0, 80)}`);
    const body = JSON.parse(answer.slice(answer.indexOf('\r\n\r\n') + 4));
    assert.equal(body.code, 'PGRST431');
  }
  // Just under the field store's limit is still an ordinary request.
  const ok = await rawRequest(
    `GET /auth/v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Big: ${'a'.repeat(65000)}\r\n\r\n`,
  );
  assert.match(ok, /^HTTP\/1\.1 200 /);
  await healthy();
});

test('a signed token whose role or sub is not text is a malformed token', async () => {
  const sign = (claims) => {
    const unsigned = `${Buffer.from('{"alg":"HS256","typ":"JWT"}').toString('base64url')}.${Buffer.from(JSON.stringify(claims)).toString('base64url')}`;
    return `${unsigned}.${createHmac('sha256', jwtSecret).update(unsigned).digest('base64url')}`;
  };
  const exp = Math.floor(Date.now() / 1000) + 600;
  for (const claims of [{ role: 1 }, { role: null }, { role: ['anon'] }, { role: 'authenticated', sub: 5 }, { role: 'authenticated', sub: null }]) {
    const token = sign({ ...claims, exp });
    const rest = await fetch(`${url}/rest/v1/fx_stores?select=id`, { headers: { apikey: anonKey, Authorization: `Bearer ${token}` } });
    assert.equal(rest.status, 401, JSON.stringify(claims));
    assert.equal((await rest.json()).code, 'PGRST303');
    const user = await fetch(`${url}/auth/v1/user`, { headers: { apikey: anonKey, Authorization: `Bearer ${token}` } });
    assert.equal(user.status, 401, JSON.stringify(claims));
    await user.arrayBuffer();
  }
});

test('with one connection per pool, many requests at once wait their turn instead of failing', { skip: !process.env.KESTROVA_CLOUD_BIN }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestrova-cloud-pool-'));
  const port = await new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
  const child = spawn(process.env.KESTROVA_CLOUD_BIN,
    ['--data', dir, '--db', process.env.KESTROVA_CLOUD_SERVER_DB, '--port', String(port), '--db-pool', '1'], { stdio: 'ignore' });
  try {
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; i++) {
      if (await fetch(`${base}/auth/v1/health`).then((r) => r.ok, () => false)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    // The server has its own keys; a service token of this one is not valid there, so read as anon.
    const key = JSON.parse(readFileSync(join(dir, 'keys.json'))).anon_key;
    const h = { apikey: key, Authorization: `Bearer ${key}` };
    const answers = await Promise.all([
      ...Array.from({ length: 40 }, (_, i) => fetch(`${base}/rest/v1/fx_stores?select=id&name=eq.n${i}`, { headers: h })),
      ...Array.from({ length: 10 }, () => fetch(`${base}/rest/v1/rpc/fx_whoami`, { method: 'POST', headers: h })),
    ]);
    assert.deepEqual(answers.map((r) => r.status), [...Array(40).fill(200), ...Array(10).fill(200)]);
  } finally {
    child.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a reload of the table list waiting for a connection holds up no other read', { skip: !process.env.KESTROVA_CLOUD_BIN }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestrova-cloud-reload-'));
  const port = await new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
  const child = spawn(process.env.KESTROVA_CLOUD_BIN,
    ['--data', dir, '--db', process.env.KESTROVA_CLOUD_SERVER_DB, '--port', String(port), '--db-pool', '1'], { stdio: 'ignore' });
  try {
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; i++) {
      if (await fetch(`${base}/auth/v1/health`).then((r) => r.ok, () => false)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    const key = JSON.parse(readFileSync(join(dir, 'keys.json'))).anon_key;
    const h = { apikey: key, Authorization: `Bearer ${key}`, 'Content-Type': 'application/json' };
    await new Promise((r) => setTimeout(r, 400)); // past the start-up load, so an unknown name reloads
    const order = [];
    // The only pooled connection is busy; an unknown table makes the server reload its list, which waits for it.
    const nap = fetch(`${base}/rest/v1/rpc/fx_nap`, { method: 'POST', headers: h, body: '{"p_seconds":4}' }).then((r) => r.arrayBuffer()).then(() => order.push('nap'));
    await new Promise((r) => setTimeout(r, 300));
    const unknown = fetch(`${base}/rest/v1/fx_no_such_table?select=id`, { headers: h }).then((r) => r.arrayBuffer()).then(() => order.push('unknown'));
    await new Promise((r) => setTimeout(r, 300));
    const known = await fetch(`${base}/rest/v1/fx_stores?select=id&limit=1`, { headers: h });
    order.push('known');
    assert.equal(known.status, 200);
    await Promise.all([nap, unknown]);
    assert.equal(order[0], 'known', `answered in the order ${order}`);
  } finally {
    child.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a channel join waiting on its membership check holds up no other connection', { skip: !process.env.KESTROVA_CLOUD_BIN }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestrova-cloud-join-'));
  const port = await new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
  const child = spawn(process.env.KESTROVA_CLOUD_BIN,
    ['--data', dir, '--db', process.env.KESTROVA_CLOUD_SERVER_DB, '--port', String(port)], { stdio: 'ignore' });
  const psql = (sql) => spawnSync('psql', ['-X', '-tA', process.env.KESTROVA_CLOUD_DB_URL, '-c', sql], { encoding: 'utf8' });
  let holder = null;
  let ws = null;
  try {
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; i++) {
      if (await fetch(`${base}/auth/v1/health`).then((r) => r.ok, () => false)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    const keys = JSON.parse(readFileSync(join(dir, 'keys.json')));
    const unsigned = `${Buffer.from('{"alg":"HS256","typ":"JWT"}').toString('base64url')}.${Buffer.from(JSON.stringify({
      role: 'authenticated', sub: randomUUID(), exp: Math.floor(Date.now() / 1000) + 600 })).toString('base64url')}`;
    const token = `${unsigned}.${createHmac('sha256', keys.jwt_secret).update(unsigned).digest('base64url')}`;

    // The membership check reads the stores (the shop schema's, else the fixtures' members), which
    // another session keeps locked for a while.
    const order = [];
    holder = spawn('psql', ['-X', '-q', process.env.KESTROVA_CLOUD_DB_URL, '-c', `BEGIN;
      DO $$ BEGIN
        IF to_regclass('public.stores') IS NOT NULL THEN EXECUTE 'LOCK TABLE public.stores IN ACCESS EXCLUSIVE MODE'; END IF;
        LOCK TABLE public.fx_members IN ACCESS EXCLUSIVE MODE;
      END $$;
      SELECT pg_sleep(4); COMMIT;`], { stdio: 'ignore' });
    const released = new Promise((resolve) => holder.once('exit', resolve));
    const lockedSql = "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE c.relname = 'fx_members' AND l.mode = 'AccessExclusiveLock' AND l.granted";
    for (let i = 0; i < 100 && psql(lockedSql).stdout.trim() !== '1'; i++) await new Promise((r) => setTimeout(r, 50));

    ws = new WebSocket(`ws://127.0.0.1:${port}/realtime/v1/websocket?apikey=${keys.anon_key}&vsn=1.0.0`);
    await new Promise((resolve, reject) => ws.once('open', resolve).once('error', reject));
    const joined = new Promise((resolve) => ws.on('message', (m) => {
      const msg = JSON.parse(m);
      if (msg.ref === 'j1') { order.push('joined'); resolve(msg.payload); }
    }));
    ws.send(JSON.stringify({ topic: `realtime:store-sync:${randomUUID()}`, event: 'phx_join', ref: 'j1', join_ref: 'j1',
      payload: { config: { private: true }, access_token: token } }));
    await new Promise((r) => setTimeout(r, 300));

    // Fresh connections land on every I/O thread in turn, the join's among them.
    const health = () => new Promise((resolve, reject) => {
      get(`${base}/auth/v1/health`, { agent: false, headers: { Connection: 'close' } }, (res) => {
        res.resume();
        res.on('end', () => resolve(res.statusCode));
      }).on('error', reject);
    });
    const answers = await Promise.all(Array.from({ length: 16 }, health));
    order.push('health');
    assert.deepEqual(answers, Array(16).fill(200));
    await released;
    const reply = await joined;
    assert.equal(reply.status, 'error');
    assert.match(reply.response.reason, /^Unauthorized/);
    // the join is answered once the lock is gone, and not before the other connections were served
    assert.deepEqual(order, ['health', 'joined']);
  } finally {
    ws?.close();
    holder?.kill();
    child.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('after the database ends every connection of the server, the next reads and calls get fresh ones', { skip: !process.env.KESTROVA_CLOUD_DB_URL }, async () => {
  const h = { apikey: serviceKey, Authorization: `Bearer ${serviceKey}` };
  // Every pooled connection has been used, so each is a stale one after the cut.
  await Promise.all(Array.from({ length: 40 }, () => fetch(`${url}/rest/v1/fx_stores?select=id&limit=1`, { headers: h }).then((r) => r.arrayBuffer())));
  const cut = spawnSync('psql', ['-X', '-tA', process.env.KESTROVA_CLOUD_DB_URL, '-c',
    "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE usename = 'authenticator'"], { encoding: 'utf8' });
  assert.equal(cut.status, 0, cut.stderr);
  assert.ok(Number(cut.stdout) > 0);
  await new Promise((r) => setTimeout(r, 200));
  const reads = await Promise.all(Array.from({ length: 40 }, () => fetch(`${url}/rest/v1/fx_stores?select=id&limit=1`, { headers: h })));
  assert.deepEqual(reads.map((r) => r.status), Array(40).fill(200));
  const call = await fetch(`${url}/rest/v1/rpc/fx_whoami`, { method: 'POST', headers: h });
  assert.equal(call.status, 200);
});

test('several joins waiting on their membership checks hold up no table read on the other connections', { skip: !process.env.KESTROVA_CLOUD_BIN }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestrova-cloud-joins-'));
  const port = await new Promise((resolve) => {
    const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
  const child = spawn(process.env.KESTROVA_CLOUD_BIN,
    ['--data', dir, '--db', process.env.KESTROVA_CLOUD_SERVER_DB, '--port', String(port)], { stdio: 'ignore' });
  const psql = (sql) => spawnSync('psql', ['-X', '-tA', process.env.KESTROVA_CLOUD_DB_URL, '-c', sql], { encoding: 'utf8' });
  let holder = null;
  const sockets = [];
  try {
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; i++) {
      if (await fetch(`${base}/auth/v1/health`).then((r) => r.ok, () => false)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    const keys = JSON.parse(readFileSync(join(dir, 'keys.json')));
    const unsigned = `${Buffer.from('{"alg":"HS256","typ":"JWT"}').toString('base64url')}.${Buffer.from(JSON.stringify({
      role: 'authenticated', sub: randomUUID(), exp: Math.floor(Date.now() / 1000) + 600 })).toString('base64url')}`;
    const token = `${unsigned}.${createHmac('sha256', keys.jwt_secret).update(unsigned).digest('base64url')}`;
    holder = spawn('psql', ['-X', '-q', process.env.KESTROVA_CLOUD_DB_URL, '-c', `BEGIN;
      DO $$ BEGIN
        IF to_regclass('public.stores') IS NOT NULL THEN EXECUTE 'LOCK TABLE public.stores IN ACCESS EXCLUSIVE MODE'; END IF;
        LOCK TABLE public.fx_members IN ACCESS EXCLUSIVE MODE;
      END $$;
      SELECT pg_sleep(4); COMMIT;`], { stdio: 'ignore' });
    const released = new Promise((resolve) => holder.once('exit', resolve));
    const lockedSql = "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE c.relname = 'fx_members' AND l.mode = 'AccessExclusiveLock' AND l.granted";
    for (let i = 0; i < 100 && psql(lockedSql).stdout.trim() !== '1'; i++) await new Promise((r) => setTimeout(r, 50));

    // one join per I/O thread, each stuck in its membership check until the lock goes
    const order = [];
    const joins = [];
    for (let i = 0; i < 8; i++) {
      const ws = new WebSocket(`ws://127.0.0.1:${port}/realtime/v1/websocket?apikey=${keys.anon_key}&vsn=1.0.0`);
      sockets.push(ws);
      await new Promise((resolve, reject) => ws.once('open', resolve).once('error', reject));
      joins.push(new Promise((resolve) => ws.on('message', (m) => { if (JSON.parse(m).ref === 'j') { order.push('joined'); resolve(); } })));
      ws.send(JSON.stringify({ topic: `realtime:store-sync:${randomUUID()}`, event: 'phx_join', ref: 'j', join_ref: 'j',
        payload: { config: { private: true }, access_token: token } }));
    }
    await new Promise((r) => setTimeout(r, 300));

    const read = () => new Promise((resolve, reject) => {
      // a table whose reads pass no membership check (those wait for the lock too)
      get(`${base}/rest/v1/fx_tickets?select=id&limit=1`, { agent: false, headers: { apikey: keys.anon_key, Authorization: `Bearer ${keys.service_role_key}`, Connection: 'close' } }, (res) => {
        res.resume();
        res.on('end', () => resolve(res.statusCode));
      }).on('error', reject);
    });
    const answers = await Promise.all(Array.from({ length: 32 }, read));
    order.push('reads');
    assert.deepEqual(answers, Array(32).fill(200));
    await released;
    await Promise.all(joins);
    assert.deepEqual(order, ['reads', ...Array(8).fill('joined')]);
  } finally {
    for (const ws of sockets) ws.close();
    holder?.kill();
    child.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});

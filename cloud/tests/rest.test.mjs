import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { client, service, shop, url, anonKey, jwtSecret } from './helpers.mjs';
import { createHmac } from 'node:crypto';
import { execFileSync } from 'node:child_process';

const A = await shop(1);
const B = await shop();
const ownerA = A.owner.client;
const staffA = A.staff[0].client;
const ownerB = B.owner.client;

await service().from('fx_suppliers').insert([
  { id: `sa-${A.storeId}`, store_id: A.storeId, name: 'Tea Traders, Pune' },
  { id: `sb-${B.storeId}`, store_id: B.storeId, name: 'B Supplies' },
]);

test('upsert with on_conflict, repeated: nothing changes and nothing is duplicated', async () => {
  const rows = [
    { store_id: A.storeId, company_id: 'c1', product_id: 'p1', qty: 5 },
    { store_id: A.storeId, company_id: 'c1', product_id: 'p2', qty: 7 },
  ];
  const first = await staffA.from('fx_stock').upsert(rows, { onConflict: 'store_id,company_id,product_id' }).select();
  assert.equal(first.error, null);
  assert.equal(first.data.length, 2);
  const again = await staffA.from('fx_stock').upsert(rows, { onConflict: 'store_id,company_id,product_id' }).select();
  assert.equal(again.error, null);
  assert.deepEqual(again.data.map((r) => r.id).sort(), first.data.map((r) => r.id).sort());
  const all = await staffA.from('fx_stock').select('id,version', { count: 'exact' }).eq('store_id', A.storeId);
  assert.equal(all.count, 2);
  assert.ok(all.data.every((r) => r.version === 1), 'an identical upsert must not rewrite rows');

  const changed = await staffA.from('fx_stock').upsert([{ ...rows[0], qty: 9 }], { onConflict: 'store_id,company_id,product_id' }).select('qty,version');
  assert.deepEqual(changed.data, [{ qty: 9, version: 2 }]);
  const ignored = await staffA.from('fx_stock').upsert([{ ...rows[0], qty: 1 }], { onConflict: 'store_id,company_id,product_id', ignoreDuplicates: true });
  assert.equal(ignored.error, null);
  assert.equal((await staffA.from('fx_stock').select('qty').eq('product_id', 'p1').eq('store_id', A.storeId).single()).data.qty, 9);
});

test('an array insert without defaultToNull lets left-out keys take their defaults', async () => {
  const base = `${B.storeId.slice(0, 8)}-md`;
  const rows = [{ id: `${base}1`, store_id: B.storeId, status: 'open' }, { id: `${base}2`, store_id: B.storeId }];
  const r = await ownerB.from('fx_purchases').insert(rows, { defaultToNull: false }).select('id,created_at');
  assert.equal(r.error, null, JSON.stringify(r.error));
  assert.equal(r.data.length, 2);
  assert.ok(r.data.every((x) => x.created_at));
  const nulls = await ownerB.from('fx_purchases').insert([{ id: `${base}3`, store_id: B.storeId, created_at: '2024-01-01T00:00:00Z' }, { id: `${base}4`, store_id: B.storeId }]);
  assert.equal(nulls.error.code, '23502', 'by default a left-out key is null, as the columns list says');
});

test('an upsert without defaultToNull stores the defaults of columns a row leaves out, though the columns list names them', async () => {
  const base = `${B.storeId.slice(0, 8)}-ud`;
  const stamp = '2024-01-01T00:00:00+00:00';
  const rows = [{ id: `${base}1`, store_id: B.storeId, created_at: stamp, status: 'open' }, { id: `${base}2`, store_id: B.storeId }];
  const up = await ownerB.from('fx_purchases').upsert(rows, { defaultToNull: false }).select('id,created_at,status').order('id');
  assert.equal(up.error, null, JSON.stringify(up.error));
  assert.equal(new Date(up.data[0].created_at).toISOString(), new Date(stamp).toISOString());
  assert.ok(up.data[1].created_at, 'a left-out NOT NULL column takes its default');
  assert.equal(up.data[1].status, null);
  // Upserting again changes what the rows send and leaves what they leave out.
  const again = await ownerB.from('fx_purchases').upsert([{ id: `${base}1`, store_id: B.storeId, status: 'paid' }, { id: `${base}2`, store_id: B.storeId, created_at: stamp }], { defaultToNull: false }).select('id,created_at,status').order('id');
  assert.equal(again.error, null, JSON.stringify(again.error));
  assert.deepEqual(again.data.map((r) => [r.id, new Date(r.created_at).toISOString(), r.status]), [
    [`${base}1`, new Date(stamp).toISOString(), 'paid'],
    [`${base}2`, new Date(stamp).toISOString(), null],
  ]);
  const unknown = await ownerB.from('fx_purchases').upsert([{ id: `${base}3`, store_id: B.storeId, colour: 'red' }], { defaultToNull: false });
  assert.equal(unknown.error.code, 'PGRST204');
});

test('filters, logic trees, JSON paths, order, range and exact counts', async () => {
  const id = (n) => `${A.storeId.slice(0, 8)}-${n}`;
  const ins = await ownerA.from('fx_purchases').insert([
    { id: id(1), store_id: A.storeId, total: 10, status: 'open', note: 'a, (b)', tags: ['x'] },
    { id: id(2), store_id: A.storeId, total: 250.5, status: 'paid', note: null, tags: ['y', 'z'] },
    { id: id(3), store_id: A.storeId, total: 40, status: 'open', note: 'Tea' },
  ]);
  assert.equal(ins.error, null);
  await ownerA.from('fx_stores').update({ settings: { __settingsRev: 'r7', nested: { n: 3 } } }).eq('id', A.storeId);
  const q = () => ownerA.from('fx_purchases').select('id').eq('store_id', A.storeId);
  const ids = (r) => { assert.equal(r.error, null, JSON.stringify(r.error)); return r.data.map((x) => x.id.split('-').pop()).sort().join(','); };
  assert.equal(ids(await q().gt('total', 20)), '2,3');
  assert.equal(ids(await q().neq('status', 'open')), '2');
  assert.equal(ids(await q().in('status', ['paid', 'void'])), '2');
  assert.equal(ids(await q().is('note', null)), '2');
  assert.equal(ids(await q().not('note', 'is', null)), '1,3');
  assert.equal(ids(await q().ilike('note', '%tea%')), '3');
  assert.equal(ids(await q().or('total.gte.200,note.eq."a, (b)"')), '1,2');
  assert.equal(ids(await q().or('and(status.eq.open,total.lt.20),status.eq.paid')), '1,2');
  assert.equal(ids(await q().contains('tags', ['z'])), '2');
  assert.equal(ids(await q().lte('total', 40).gte('total', 40)), '3');

  const ordered = await ownerA.from('fx_purchases').select('id,total').eq('store_id', A.storeId).order('total', { ascending: false }).range(0, 1);
  assert.deepEqual(ordered.data.map((r) => r.total), [250.5, 40]);
  const counted = await ownerA.from('fx_purchases').select('id', { count: 'exact', head: true }).eq('store_id', A.storeId);
  assert.equal(counted.count, 3);
  assert.equal(counted.data, null);

  const rev = await ownerA.from('fx_stores').select('rev:settings->>__settingsRev,n:settings->nested->n').eq('id', A.storeId).single();
  assert.deepEqual(rev.data, { rev: 'r7', n: 3 });
  const byPath = await ownerA.from('fx_stores').select('id').eq('settings->>__settingsRev', 'r7');
  assert.equal(byPath.data.length, 1);
});

test('embeds over foreign keys, renamed, both directions', async () => {
  const pid = `${A.storeId.slice(0, 8)}-emb`;
  await ownerA.from('fx_purchases').insert({ id: pid, store_id: A.storeId, supplier_id: `sa-${A.storeId}`, total: 1 });
  const one = await ownerA.from('fx_purchases').select('id, supplier:fx_suppliers!fx_purchases_supplier_id_fkey(name), fx_stores(name)').eq('id', pid).single();
  assert.equal(one.error, null);
  assert.deepEqual(one.data.supplier, { name: 'Tea Traders, Pune' });
  assert.ok(one.data.fx_stores.name.startsWith('Shop'));
  const many = await ownerA.from('fx_stores').select('name, fx_suppliers(id)').eq('id', A.storeId).single();
  assert.deepEqual(many.data.fx_suppliers, [{ id: `sa-${A.storeId}` }]);
  const missing = await ownerA.from('fx_purchases').select('id, fx_members(user_id)');
  assert.equal(missing.error.code, 'PGRST200');
});

test('PATCH and DELETE touch only the filtered rows, and answer what they changed', async () => {
  const base = `${A.storeId.slice(0, 8)}-pd`;
  await ownerA.from('fx_purchases').insert([{ id: `${base}1`, store_id: A.storeId, status: 'open' }, { id: `${base}2`, store_id: A.storeId, status: 'open' }]);
  const upd = await ownerA.from('fx_purchases').update({ status: 'void' }).eq('id', `${base}1`).select('id,status');
  assert.deepEqual(upd.data, [{ id: `${base}1`, status: 'void' }]);
  const del = await ownerA.from('fx_purchases').delete().eq('id', `${base}2`).select('id');
  assert.deepEqual(del.data, [{ id: `${base}2` }]);
  const rest = await ownerA.from('fx_purchases').select('id,status').like('id', `${base}*`);
  assert.deepEqual(rest.data, [{ id: `${base}1`, status: 'void' }]);
});

test('error bodies carry SQLSTATEs and the codes the client branches on', async () => {
  const dup = await ownerA.from('fx_suppliers').insert({ id: `sa-${A.storeId}`, store_id: A.storeId, name: 'again' });
  assert.equal(dup.error.code, '23505');
  assert.equal(dup.status, 409);
  const fk = await ownerA.from('fx_purchases').insert({ id: randomUUID(), store_id: A.storeId, supplier_id: 'ghost' });
  assert.equal(fk.error.code, '23503');
  assert.match(fk.error.message, /fx_purchases_supplier_id_fkey/);
  const col = await ownerA.from('fx_purchases').insert({ id: randomUUID(), store_id: A.storeId, monthly_salary: 1 });
  assert.equal(col.error.code, 'PGRST204');
  assert.equal(col.error.message, "Could not find the 'monthly_salary' column of 'fx_purchases' in the schema cache");
  const badCol = await ownerA.from('fx_purchases').select('nope');
  assert.equal(badCol.error.code, '42703');
  const rls = await ownerA.from('fx_purchases').insert({ id: randomUUID(), store_id: B.storeId });
  assert.equal(rls.error.code, '42501');
  assert.equal(rls.status, 403);
  const single = await ownerA.from('fx_purchases').select('id').eq('store_id', A.storeId).single();
  assert.equal(single.error.code, 'PGRST116');
  const table = await ownerA.from('no_such_table').select();
  assert.equal(table.error.code, 'PGRST205');
  const parse = await ownerA.from('fx_purchases').select('id').filter('total', 'between', '1');
  assert.equal(parse.error.code, 'PGRST100');
  const half = await ownerA.from('fx_suppliers').insert([{ id: `ok-${randomUUID()}`, store_id: A.storeId, name: 'fine' }, { id: `sa-${A.storeId}`, store_id: A.storeId, name: 'dup' }]);
  assert.equal(half.error.code, '23505');
  assert.equal((await ownerA.from('fx_suppliers').select('id').eq('name', 'fine')).data.length, 0, 'a refused batch writes nothing');
});

test('expired, forged and missing tokens are refused with 401', async () => {
  const payload = { sub: A.owner.user.id, role: 'authenticated', exp: Math.floor(Date.now() / 1000) - 10 };
  const b64 = (o) => Buffer.from(JSON.stringify(o)).toString('base64url');
  const unsigned = `${b64({ alg: 'HS256', typ: 'JWT' })}.${b64(payload)}`;
  const forged = `${unsigned}.${createHmac('sha256', 'guess').update(unsigned).digest('base64url')}`;
  for (const [token, code] of [[forged, 'PGRST301'], ['abc', 'PGRST301']]) {
    const res = await fetch(`${url}/rest/v1/fx_purchases`, { headers: { apikey: anonKey, Authorization: `Bearer ${token}` } });
    assert.equal(res.status, 401);
    assert.equal((await res.json()).code, code);
  }
  const expired = `${unsigned}.${createHmac('sha256', jwtSecret).update(unsigned).digest('base64url')}`;
  const old = await fetch(`${url}/rest/v1/fx_purchases`, { headers: { apikey: anonKey, Authorization: `Bearer ${expired}` } });
  assert.equal(old.status, 401);
  assert.deepEqual(await old.json(), { code: 'PGRST303', message: 'JWT expired', details: null, hint: null });
  const none = await fetch(`${url}/rest/v1/fx_purchases`);
  assert.equal(none.status, 401);
});

test('row-level security: anon sees nothing, one shop sees nothing of another', async () => {
  const anon = client();
  for (const t of ['fx_stores', 'fx_purchases', 'fx_suppliers', 'fx_stock', 'profiles']) {
    const r = await anon.from(t).select('*');
    assert.equal(r.error, null);
    assert.deepEqual(r.data, [], `anon read ${t}`);
  }
  const peek = await ownerB.from('fx_purchases').select('id').eq('store_id', A.storeId);
  assert.deepEqual(peek.data, []);
  const upd = await ownerB.from('fx_purchases').update({ status: 'stolen' }).eq('store_id', A.storeId).select();
  assert.deepEqual(upd.data, []);
  const del = await ownerB.from('fx_suppliers').delete().eq('store_id', A.storeId).select();
  assert.deepEqual(del.data, []);
  assert.equal((await ownerA.from('fx_suppliers').select('id').eq('store_id', A.storeId)).data.length >= 1, true);
  const sneak = await ownerB.from('fx_stock').upsert({ store_id: A.storeId, company_id: 'c1', product_id: 'p1', qty: 0 }, { onConflict: 'store_id,company_id,product_id' });
  assert.equal(sneak.error.code, '42501');
  assert.equal((await staffA.from('fx_stock').select('qty').eq('product_id', 'p1').single()).data.qty, 9);
});

test('the isolation check above notices a loosened policy', async () => {
  // Shown once: with a policy that lets everyone read, shop B sees shop A's rows, so the checks fail.
  const psql = (sql) => execFileSync('psql', ['-X', '-q', '-v', 'ON_ERROR_STOP=1', process.env.KESTROVA_CLOUD_DB_URL, '-c', sql]);
  psql('CREATE POLICY fx_leak ON public.fx_purchases FOR SELECT USING (true)');
  try {
    const peek = await ownerB.from('fx_purchases').select('id').eq('store_id', A.storeId);
    assert.ok(peek.data.length > 0);
  } finally {
    psql('DROP POLICY fx_leak ON public.fx_purchases');
  }
  assert.deepEqual((await ownerB.from('fx_purchases').select('id').eq('store_id', A.storeId)).data, []);
});

test('RPC with named arguments, by POST and GET, under the caller', async () => {
  const total = await ownerA.rpc('fx_store_total', { p_store_id: A.storeId });
  assert.equal(total.error, null);
  assert.equal(typeof total.data, 'number');
  const other = await ownerB.rpc('fx_store_total', { p_store_id: A.storeId });
  assert.equal(other.data, 0, 'the function runs under the caller, so RLS hides the other shop');
  const who = await ownerA.rpc('fx_whoami', undefined, { get: true });
  assert.equal(who.data.uid, A.owner.user.id);
  assert.equal(who.data.role, 'authenticated');
  assert.equal(who.data.claims.user_store_id, A.storeId);
  const set = await ownerA.rpc('fx_purchases_of', { p_status: 'open' });
  assert.ok(Array.isArray(set.data) && set.data.length >= 1);
  const arr = await ownerA.rpc('fx_tag_purchase', { p_id: `${A.storeId.slice(0, 8)}-1`, p_tags: ['q', 'r,s'] });
  assert.deepEqual(arr.data, ['q', 'r,s']);
  const raised = await ownerA.rpc('fx_fail', { p_message: 'STAFF_PHONE_CONFLICT' });
  assert.equal(raised.error.code, 'P0001');
  assert.equal(raised.error.message, 'STAFF_PHONE_CONFLICT');
  const missing = await ownerA.rpc('fx_store_total', { p_wrong: 1 });
  assert.equal(missing.error.code, 'PGRST202');
  const readOnly = await ownerA.rpc('fx_tag_purchase', { p_id: 'x', p_tags: '{a}' }, { get: true });
  assert.equal(readOnly.error.code, '25006');
});

test('bad bodies get an error, never a half-written row', async () => {
  for (const body of ['{"id":', '42', '[1,2]']) {
    const res = await fetch(`${url}/rest/v1/fx_purchases`, {
      method: 'POST',
      headers: { apikey: anonKey, Authorization: `Bearer ${A.owner.session.access_token}`, 'Content-Type': 'application/json' },
      body,
    });
    assert.equal(res.status, 400, body);
    assert.equal((await res.json()).code, 'PGRST102');
  }
  const big = await fetch(`${url}/rest/v1/fx_purchases`, {
    method: 'POST',
    headers: { apikey: anonKey, 'Content-Type': 'application/json' },
    body: JSON.stringify({ note: 'x'.repeat(17 * 1024 * 1024) }),
  });
  assert.equal(big.status, 413);
});

// The server over the shop schema's own tables and procedures (present once that schema is migrated).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { client, service, shop, signedInUser, subscribe, waitFor } from './helpers.mjs';

const probe = await service().from('product_stock').select('id').limit(1);
const skip = probe.error?.code === 'PGRST205' ? 'the shop schema is not migrated' : false;

const A = skip ? null : await shop(1);
const B = skip ? null : await shop();
const claims = (session) => JSON.parse(Buffer.from(session.access_token.split('.')[1], 'base64url'));

test('a retried stock upload changes nothing: same rows, same revision', { skip }, async () => {
  const owner = A.owner.client;
  const rows = [
    { store_id: A.storeId, company_id: 'default', product_id: randomUUID(), qty: 4 },
    { store_id: A.storeId, company_id: 'c2', product_id: randomUUID(), qty: 1.5 },
  ];
  const up = () => owner.from('product_stock').upsert(rows, { onConflict: 'store_id,company_id,product_id' }).select('id,updated_at');
  const first = await up();
  assert.equal(first.error, null, JSON.stringify(first.error));
  const manifest = async () => (await owner.rpc('kestrova_sync_manifest', { p_store_id: A.storeId, p_tables: ['product_stock'] })).data;
  const before = await manifest();
  const second = await up();
  assert.equal(second.error, null);
  assert.deepEqual(second.data, first.data);
  assert.deepEqual(await manifest(), before);
  const count = await owner.from('product_stock').select('id', { count: 'exact', head: true }).eq('store_id', A.storeId);
  assert.equal(count.count, 2);
});

test('staff cannot promote themselves; their token keeps the staff claims', { skip }, async () => {
  const staff = A.staff[0];
  const r = await staff.client.from('profiles').update({ role: 'owner' }).eq('id', staff.user.id).select();
  assert.ok(r.error || r.data.length === 0, 'the role change must be refused');
  const fresh = await staff.client.auth.refreshSession();
  assert.equal(claims(fresh.data.session).user_role, 'staff');
  assert.equal(claims(fresh.data.session).user_store_id, A.storeId);
});

test("one shop reads, writes and subscribes to nothing of another's products", { skip }, async () => {
  const id = randomUUID();
  assert.equal((await A.owner.client.from('products').insert({ id, store_id: A.storeId, name: 'Tea 250g' })).error, null);
  assert.deepEqual((await B.owner.client.from('products').select('id').eq('id', id)).data, []);
  assert.deepEqual((await client().from('products').select('id')).data, []);
  assert.deepEqual((await B.owner.client.from('products').update({ name: 'x' }).eq('id', id).select()).data, []);
  assert.equal((await B.owner.client.from('products').insert({ store_id: A.storeId, name: 'planted' })).error.code, '42501');

  const staff = A.staff[0].client;
  staff.realtime.setAuth(A.staff[0].session.access_token);
  B.owner.client.realtime.setAuth(B.owner.session.access_token);
  const seen = [];
  const spied = [];
  await subscribe(staff.channel(`p-${randomUUID()}`).on('postgres_changes', { event: 'UPDATE', schema: 'public', table: 'products' }, (p) => seen.push(p)));
  await subscribe(B.owner.client.channel(`p-${randomUUID()}`).on('postgres_changes', { event: '*', schema: 'public', table: 'products' }, (p) => spied.push(p)));
  await A.owner.client.from('products').update({ name: 'Tea 500g' }).eq('id', id);
  await waitFor(() => seen.length === 1, 5000, 'product update');
  assert.equal(seen[0].new.name, 'Tea 500g');
  await assert.rejects(subscribe(B.owner.client.channel(`store-sync:${A.storeId}`)), /Unauthorized/);
  assert.equal(spied.length, 0);
  await staff.removeAllChannels();
  await B.owner.client.removeAllChannels();
});

test('claim_owner makes a new user an owner, and the next token says so', { skip }, async () => {
  const u = await signedInUser('claim');
  const r = await u.client.rpc('claim_owner');
  assert.equal(r.error, null, JSON.stringify(r.error));
  assert.equal(r.data.success, true);
  const fresh = await u.client.auth.refreshSession();
  const c = claims(fresh.data.session);
  assert.equal(c.user_store_id, r.data.store_id);
  assert.ok(['owner', 'admin'].includes(c.user_role), c.user_role);
});

test('a queued stock transfer replayed twice through the client moves the stock once', { skip }, async () => {
  const owner = A.owner.client;
  const second = randomUUID();
  assert.equal((await service().from('stores').insert({ id: second, owner_id: A.owner.user.id, name: 'Second shop' })).error, null);
  assert.equal((await owner.from('products').insert({ store_id: A.storeId, name: 'Sugar 1kg', stock_quantity: 12 })).error, null);
  // what the offline queue holds: the procedure and its arguments with one key
  const args = { p_product_name: 'Sugar 1kg', p_from_store_id: A.storeId, p_to_store_id: second, p_qty: 5, p_idempotency_key: randomUUID() };
  const first = await owner.rpc('transfer_stock', args);
  const again = await owner.rpc('transfer_stock', args);
  assert.equal(first.error, null);
  assert.equal(again.error, null);
  assert.equal(again.data.replayed, true);
  const stock = async (store) => (await owner.from('products').select('stock_quantity').eq('store_id', store).eq('name', 'Sugar 1kg')).data.map((r) => Number(r.stock_quantity));
  assert.deepEqual([await stock(A.storeId), await stock(second)], [[7], [5]]);
});

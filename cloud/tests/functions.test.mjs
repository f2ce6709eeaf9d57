import { test } from 'node:test';
import assert from 'node:assert/strict';
import { client, shop, uniqueEmail } from './helpers.mjs';

const A = await shop(1);
const B = await shop();

async function canSignIn(email, password) {
  return !(await client().auth.signInWithPassword({ email, password })).error;
}

test('create-staff-user makes a login the new staff member can use, for owners only', async () => {
  const email = uniqueEmail('pos_98');
  const { data, error } = await A.owner.client.functions.invoke('create-staff-user', {
    body: { email, password: '123400', user_metadata: { full_name: 'Meena', phone: '9812345670', permissions: { billing: true } }, store_id: A.storeId },
  });
  assert.equal(error, null);
  assert.ok(data.user.id);
  assert.equal(data.user.email, email);
  assert.ok(await canSignIn(email, '123400'));
  const profile = await A.owner.client.from('profiles').select('role,store_id,full_name').eq('id', data.user.id).single();
  assert.deepEqual(profile.data, { role: 'staff', store_id: A.storeId, full_name: 'Meena' });

  const refused = uniqueEmail('pos_97');
  const byStaff = await A.staff[0].client.functions.invoke('create-staff-user', {
    body: { email: refused, password: '123400', user_metadata: { full_name: 'X' }, store_id: A.storeId },
  });
  assert.ok(byStaff.error);
  assert.equal(byStaff.error.context.status, 403);
  assert.equal(await canSignIn(refused, '123400'), false, 'a refused call leaves no login behind');
});

test('create-staff-user for a login that exists hands it to the schema, which refuses another owner', async () => {
  const taken = A.staff[0];
  const r = await B.owner.client.functions.invoke('create-staff-user', {
    body: { email: taken.email, password: '999900', user_metadata: { full_name: 'Hijack' }, store_id: B.storeId },
  });
  assert.ok(r.error);
  assert.ok(await canSignIn(taken.email, taken.password), 'the login and its password are untouched');
});

test('the create_staff_user RPC path makes a login too (password digest from SQL)', async () => {
  const email = uniqueEmail('pos_96');
  const { data, error } = await A.owner.client.rpc('create_staff_user', { p_email: email, p_password: '555500', p_name: 'Ravi', p_phone: '9812345671', p_permissions: {} });
  assert.equal(error, null);
  assert.match(data, /^[0-9a-f-]{36}$/);
  assert.ok(await canSignIn(email, '555500'));
});

test('delete-staff-user removes profile and login, only for the store owner', async () => {
  const staff = A.staff[0];
  const other = await B.owner.client.functions.invoke('delete-staff-user', { body: { user_id: staff.user.id } });
  assert.ok(other.error);
  assert.ok(await canSignIn(staff.email, staff.password), 'another shop cannot delete this staff member');
  const { data, error } = await A.owner.client.functions.invoke('delete-staff-user', { body: { user_id: staff.user.id } });
  assert.equal(error, null);
  assert.equal(data.success, true);
  assert.equal(await canSignIn(staff.email, staff.password), false);
  const owner = await A.owner.client.functions.invoke('delete-staff-user', { body: { user_id: A.owner.user.id } });
  assert.ok(owner.error);
  assert.ok(await canSignIn(A.owner.email, A.owner.password));
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { client, mailbox, shop, signedInUser, url } from './helpers.mjs';

const A = await shop(1);
const B = await shop(1);

async function canSignIn(email, password) {
  return !(await client().auth.signInWithPassword({ email, password })).error;
}

async function newStaff(owner, storeId) {
  const email = `pos_${Date.now() % 1e10}${Math.floor(Math.random() * 90 + 10)}@staff.kestrova.invalid`;
  const { data, error } = await owner.client.functions.invoke('create-staff-user', {
    body: { email, password: '432100', user_metadata: { full_name: 'Ravi', phone: '9812345670' }, store_id: storeId },
  });
  assert.equal(error, null);
  return { id: data.user.id, email };
}

test('set-staff-pin changes the login password for the owner of the store only', async () => {
  const s = await newStaff(A.owner, A.storeId);
  for (const [who, caller] of [['another owner', B.owner], ['a staff member', A.staff[0]]]) {
    const r = await caller.client.functions.invoke('set-staff-pin', { body: { user_id: s.id, password: '111100' } });
    assert.equal(r.error?.context?.status, 403, who);
  }
  assert.ok(await canSignIn(s.email, '432100'), 'the refusals changed nothing');
  const weak = await A.owner.client.functions.invoke('set-staff-pin', { body: { user_id: s.id, password: '12' } });
  assert.equal(weak.error?.context?.status, 422);
  const ok = await A.owner.client.functions.invoke('set-staff-pin', { body: { user_id: s.id, password: '987600' } });
  assert.equal(ok.error, null);
  assert.equal(await canSignIn(s.email, '432100'), false, 'the old PIN stops working');
  assert.ok(await canSignIn(s.email, '987600'));
  const own = await A.owner.client.functions.invoke('set-staff-pin', { body: { user_id: A.owner.user.id, password: '999999' } });
  assert.equal(own.error?.context?.status, 403, 'an owner password is not changed this way');
});

test('verify-owner-password checks the caller\'s own password and is limited like sign-in', async () => {
  const u = await signedInUser('reauth');
  const ask = (password) => u.client.functions.invoke('verify-owner-password', { body: { password } });
  const right = await ask(u.password);
  assert.equal(right.error, null);
  assert.deepEqual(right.data, { ok: true });
  const statuses = [];
  for (let i = 0; i < 6; i++) statuses.push((await ask('wrong-' + i)).error?.context?.status);
  assert.deepEqual(statuses.slice(0, 4), [400, 400, 400, 400]);
  assert.equal(statuses.at(-1), 429, 'repeated failures lock the check');
  assert.equal((await ask(u.password)).error?.context?.status, 429, 'even the right password waits out the lock');
  const anon = await client().functions.invoke('verify-owner-password', { body: { password: 'x' } });
  assert.equal(anon.error?.context?.status, 401);
});

test('reserved staff addresses get no mail, and the mail page lists what was sent', async () => {
  const s = await newStaff(A.owner, A.storeId);
  const r = await client().auth.resetPasswordForEmail(s.email);
  assert.equal(r.error, null, 'the answer does not tell');
  assert.deepEqual(await mailbox(s.email), [], 'no recovery code exists for a staff login');

  const email = `mail-${randomUUID().slice(0, 8)}@gmail.com`;
  await client().auth.signUp({ email, password: 'Secret#123' });
  const code = (await mailbox(email))[0].code;
  const page = await fetch(`${url}/auth/v1/kestrova/mail`);
  assert.equal(page.status, 200);
  assert.match(page.headers.get('content-type'), /text\/html/);
  const html = await page.text();
  assert.ok(html.includes(email) && html.includes(code) && html.includes('Confirm your Kestrova account'));
  assert.ok(html.indexOf(email) < html.indexOf(A.owner.email), 'newest first');
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { client, latestCode, mailbox, shop, signedInUser, uniqueEmail, url, anonKey, sleep, memoryStorage } from './helpers.mjs';

test('sign-up needs the e-mailed code before a password sign-in works', async () => {
  const c = client();
  const email = uniqueEmail('owner');
  const { data, error } = await c.auth.signUp({ email, password: 'hunter22', options: { data: { full_name: 'Asha', phone: '9812345678' } } });
  assert.equal(error, null);
  assert.equal(data.session, null);
  assert.equal(data.user.email, email);
  assert.equal(data.user.user_metadata.full_name, 'Asha');

  const early = await c.auth.signInWithPassword({ email, password: 'hunter22' });
  assert.match(early.error.message, /Email not confirmed/);
  assert.equal(early.error.code, 'email_not_confirmed');

  const wrong = await c.auth.verifyOtp({ email, token: '000000' === (await latestCode(email)) ? '111111' : '000000', type: 'signup' });
  assert.equal(wrong.error.code, 'otp_expired');
  const ok = await c.auth.verifyOtp({ email, token: await latestCode(email), type: 'signup' });
  assert.equal(ok.error, null);
  assert.ok(ok.data.session.access_token);
  assert.ok(ok.data.user.email_confirmed_at);

  const bad = await c.auth.signInWithPassword({ email, password: 'wrong-password' });
  assert.equal(bad.error.code, 'invalid_credentials');
  const good = await c.auth.signInWithPassword({ email, password: 'hunter22' });
  assert.equal(good.error, null);
  assert.equal(good.data.user.id, data.user.id);
  const again = await client().auth.signUp({ email, password: 'hunter22' });
  assert.equal(again.error.code, 'user_already_exists');
});

test('signing up again before confirming resends the code but keeps the first password', async () => {
  const email = uniqueEmail('again');
  await client().auth.signUp({ email, password: 'first-pass' });
  const first = await latestCode(email);
  assert.equal((await client().auth.signUp({ email, password: 'attacker-pass' })).error, null);
  assert.equal((await client().auth.resend({ type: 'signup', email })).error, null);
  const code = await latestCode(email);
  assert.equal((await client().auth.verifyOtp({ email, token: first, type: 'signup' })).error?.code ?? null, first === code ? null : 'otp_expired');
  if (first !== code) assert.equal((await client().auth.verifyOtp({ email, token: code, type: 'signup' })).error, null);
  assert.equal((await client().auth.signInWithPassword({ email, password: 'attacker-pass' })).error.code, 'invalid_credentials');
  assert.equal((await client().auth.signInWithPassword({ email, password: 'first-pass' })).error, null);
});

test('a code dies after a few wrong guesses', async () => {
  const c = client();
  const email = uniqueEmail('guess');
  await c.auth.signUp({ email, password: 'hunter22' });
  const code = await latestCode(email);
  const wrong = code === '123456' ? '654321' : '123456';
  for (let i = 0; i < 5; i++) await c.auth.verifyOtp({ email, token: wrong, type: 'signup' });
  const late = await c.auth.verifyOtp({ email, token: code, type: 'signup' });
  assert.equal(late.error.code, 'otp_expired');
  // Asking for the code again at once buys no fresh guesses: nothing new is sent for a minute.
  const sent = (await mailbox(email)).length;
  assert.equal((await c.auth.resend({ type: 'signup', email })).error, null);
  assert.equal((await c.auth.signUp({ email, password: 'hunter22' })).error, null);
  assert.equal((await mailbox(email)).length, sent);
  assert.equal((await c.auth.verifyOtp({ email, token: code, type: 'signup' })).error.code, 'otp_expired');
});

test('the mailbox answers only the service role', async () => {
  const res = await fetch(`${url}/auth/v1/kestrova/mailbox`, { headers: { apikey: anonKey, Authorization: `Bearer ${anonKey}` } });
  assert.equal(res.status, 403);
});

test('refresh rotates the token; a replayed token ends the session', async () => {
  const u = await signedInUser('refresh');
  const first = u.session.refresh_token;
  const r1 = await u.client.auth.refreshSession({ refresh_token: first });
  assert.equal(r1.error, null);
  const second = r1.data.session.refresh_token;
  assert.notEqual(second, first);

  const unknown = await client().auth.refreshSession({ refresh_token: 'not-a-token-at-all' });
  assert.equal(unknown.error.code, 'refresh_token_not_found');

  // Two tabs racing: the old token still rotates for a moment...
  const race = await client().auth.refreshSession({ refresh_token: first });
  assert.equal(race.error, null);
  // ...after that it is a replay, and the whole session ends.
  await sleep(2200);
  const replay = await client().auth.refreshSession({ refresh_token: first });
  assert.equal(replay.error.code, 'refresh_token_already_used');
  const after = await client().auth.refreshSession({ refresh_token: race.data.session.refresh_token });
  assert.equal(after.error.code, 'refresh_token_not_found');
});

test('tokens carry the profile claims, refreshed at every issue', async () => {
  const { owner, storeId } = await shop();
  const r = await owner.client.auth.refreshSession();
  const claims = JSON.parse(Buffer.from(r.data.session.access_token.split('.')[1], 'base64url'));
  assert.equal(claims.sub, owner.user.id);
  assert.equal(claims.role, 'authenticated');
  assert.equal(claims.user_role, 'owner');
  assert.equal(claims.user_store_id, storeId);
  assert.deepEqual(claims.user_permissions, { all: true });
  assert.ok(claims.exp > Date.now() / 1000);
});

async function consent(authorizeUrl, email, name = 'Google Person') {
  const page = await fetch(authorizeUrl);
  assert.equal(page.status, 200);
  const html = await page.text();
  const flow = html.match(/name="flow_id" value="([^"]+)"/)[1];
  const res = await fetch(`${url}/auth/v1/authorize`, {
    method: 'POST',
    redirect: 'manual',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ flow_id: flow, email, name }),
  });
  assert.equal(res.status, 303);
  return res.headers.get('location');
}

test('Google stand-in with PKCE: the code is exchanged once, with the right verifier', async () => {
  const storage = memoryStorage();
  const c = client(anonKey, { flowType: 'pkce', storage });
  const { data, error } = await c.auth.signInWithOAuth({
    provider: 'google',
    options: { redirectTo: 'kestrova://login-callback', skipBrowserRedirect: true },
  });
  assert.equal(error, null);
  const email = uniqueEmail('google');
  const location = await consent(data.url, email, 'Ravi Kumar');
  assert.match(location, /^kestrova:\/\/login-callback\?code=/);
  const code = new URL(location).searchParams.get('code');
  const verifier = [...storage.map.entries()].find(([k]) => k.endsWith('-code-verifier'))[1].split('/')[0];

  const exchanged = await c.auth.exchangeCodeForSession(code);
  assert.equal(exchanged.error, null);
  assert.equal(exchanged.data.user.email, email);
  assert.equal(exchanged.data.user.app_metadata.provider, 'google');
  assert.equal(exchanged.data.user.identities[0].identity_data.full_name, 'Ravi Kumar');

  const twice = await fetch(`${url}/auth/v1/token?grant_type=pkce`, {
    method: 'POST',
    headers: { apikey: anonKey, 'Content-Type': 'application/json' },
    body: JSON.stringify({ auth_code: code, code_verifier: verifier }),
  });
  assert.equal(twice.status, 404);
  assert.equal((await twice.json()).code, 'flow_state_not_found');

  // A wrong verifier burns the code too.
  const { data: d2 } = await c.auth.signInWithOAuth({ provider: 'google', options: { redirectTo: 'kestrova://login-callback', skipBrowserRedirect: true } });
  const code2 = new URL(await consent(d2.url, email)).searchParams.get('code');
  const wrong = await fetch(`${url}/auth/v1/token?grant_type=pkce`, {
    method: 'POST',
    headers: { apikey: anonKey, 'Content-Type': 'application/json' },
    body: JSON.stringify({ auth_code: code2, code_verifier: 'x'.repeat(50) }),
  });
  assert.equal((await wrong.json()).code, 'bad_code_verifier');
});

test('redirects go only to the app, localhost or the site, and password accounts are not taken over', async () => {
  const c = client(anonKey, { flowType: 'pkce' });
  const { data } = await c.auth.signInWithOAuth({ provider: 'google', options: { redirectTo: 'https://evil.example/steal', skipBrowserRedirect: true } });
  const location = await consent(data.url, uniqueEmail('redir'));
  assert.ok(!location.startsWith('https://evil.example'), location);

  const owner = await signedInUser('pw');
  const { data: d2 } = await c.auth.signInWithOAuth({ provider: 'google', options: { redirectTo: 'http://localhost:5173/', skipBrowserRedirect: true } });
  const refused = await consent(d2.url, owner.email);
  assert.match(refused, /^http:\/\/localhost:5173\/\?error=access_denied&error_code=email_exists/);

  // A line break in an allowed address must not reach the Location header as a header of its own.
  for (const to of ['kestrova:x\r\nSet-Cookie: evil=1', 'http://localhost:5173/\nSet-Cookie: evil=1']) {
    const res = await fetch(`${url}/auth/v1/verify?type=signup&email=nobody%40example.com&token=1&redirect_to=${encodeURIComponent(to)}`, { redirect: 'manual' });
    assert.equal(res.status, 303);
    assert.equal(res.headers.get('set-cookie'), null);
    assert.ok(!/[\r\n]/.test(res.headers.get('location')) && !res.headers.get('location').startsWith('kestrova:x'), res.headers.get('location'));
  }
});

test('identities: link Google to a password account, list it, unlink it, never the last one', async () => {
  const u = await signedInUser('link');
  const c = client(anonKey, { flowType: 'pkce' });
  await c.auth.setSession(u.session);
  const { data, error } = await c.auth.linkIdentity({ provider: 'google', options: { redirectTo: 'kestrova://login-callback', skipBrowserRedirect: true } });
  assert.equal(error, null);
  const location = await consent(data.url, uniqueEmail('linked'));
  const code = new URL(location).searchParams.get('code');
  assert.equal((await c.auth.exchangeCodeForSession(code)).error, null);

  const ids = await c.auth.getUserIdentities();
  assert.deepEqual(ids.data.identities.map((i) => i.provider).sort(), ['email', 'google']);
  const google = ids.data.identities.find((i) => i.provider === 'google');
  assert.equal((await c.auth.unlinkIdentity(google)).error, null);
  const left = (await c.auth.getUserIdentities()).data.identities;
  assert.equal(left.length, 1);
  const last = await c.auth.unlinkIdentity(left[0]);
  assert.equal(last.error.code, 'single_identity_not_deletable');
});

test('password recovery by code, then PUT /user sets the new password', async () => {
  const u = await signedInUser('recover');
  const c = client();
  assert.equal((await c.auth.resetPasswordForEmail(u.email)).error, null);
  assert.equal((await c.auth.resetPasswordForEmail('nobody-' + u.email)).error, null);  // same answer for unknown addresses
  const v = await c.auth.verifyOtp({ email: u.email, token: await latestCode(u.email, 'recovery'), type: 'recovery' });
  assert.equal(v.error, null);
  assert.equal((await c.auth.updateUser({ password: 'short' })).error.code, 'weak_password');
  assert.equal((await c.auth.updateUser({ password: 'brand-new-pass' })).error, null);
  assert.equal((await client().auth.signInWithPassword({ email: u.email, password: u.password })).error.code, 'invalid_credentials');
  assert.equal((await client().auth.signInWithPassword({ email: u.email, password: 'brand-new-pass' })).error, null);
  assert.ok((await mailbox(u.email)).some((m) => m.type === 'recovery' && m.link.includes('type=recovery')));
});

test('in the PKCE flow the recovery link comes back with a one-use code', async () => {
  const u = await signedInUser('pkce-recover');
  const c = client(anonKey, { flowType: 'pkce' });
  assert.equal((await c.auth.resetPasswordForEmail(u.email, { redirectTo: 'kestrova://login-callback' })).error, null);
  const link = (await mailbox(u.email)).find((m) => m.type === 'recovery').link;
  const res = await fetch(link, { redirect: 'manual' });
  assert.equal(res.status, 303);
  const location = res.headers.get('location');
  assert.match(location, /^kestrova:\/\/login-callback\?code=/);
  const ex = await c.auth.exchangeCodeForSession(new URL(location).searchParams.get('code'));
  assert.equal(ex.error, null);
  assert.equal(ex.data.user.id, u.user.id);
  const reused = await fetch(link, { redirect: 'manual' });
  assert.match(reused.headers.get('location'), /error_code=otp_expired/);
});

test('sign-out ends the session: its token and refresh token stop working', async () => {
  const u = await signedInUser('logout');
  const token = u.session.access_token;
  assert.equal((await u.client.auth.signOut()).error, null);
  const res = await fetch(`${url}/auth/v1/user`, { headers: { apikey: anonKey, Authorization: `Bearer ${token}` } });
  assert.equal(res.status, 403);
  assert.equal((await res.json()).code, 'session_not_found');
  const r = await client().auth.refreshSession({ refresh_token: u.session.refresh_token });
  assert.equal(r.error.code, 'refresh_token_not_found');
});

test('health answers without a session', async () => {
  const res = await fetch(`${url}/auth/v1/health`, { headers: { apikey: anonKey } });
  assert.equal(res.status, 200);
  const noKey = await fetch(`${url}/auth/v1/settings`);
  assert.equal(noKey.status, 401);
});

test('failed password sign-ins lock the e-mail for a growing while, refused before the password is checked', async () => {
  const u = await signedInUser('limit');
  const c = client();
  for (let i = 0; i < 5; i++) {
    const bad = await c.auth.signInWithPassword({ email: u.email, password: `wrong-${i}` });
    assert.equal(bad.error.code, 'invalid_credentials');
  }
  const locked = await c.auth.signInWithPassword({ email: u.email, password: u.password });
  assert.equal(locked.error.status, 429);
  assert.equal(locked.error.code, 'over_request_rate_limit');
  await sleep(1100);
  // The lock ran out: the next wrong guess locks for twice as long, and the right password then waits too.
  assert.equal((await c.auth.signInWithPassword({ email: u.email, password: 'wrong-again' })).error.code, 'invalid_credentials');
  await sleep(1100);
  assert.equal((await c.auth.signInWithPassword({ email: u.email, password: u.password })).error.code, 'over_request_rate_limit');
  await sleep(1000);
  assert.equal((await c.auth.signInWithPassword({ email: u.email, password: u.password })).error, null);
  // Signing in clears the count.
  assert.equal((await c.auth.signInWithPassword({ email: u.email, password: 'wrong' })).error.code, 'invalid_credentials');
  assert.equal((await c.auth.signInWithPassword({ email: u.email, password: u.password })).error, null);
});

// A password grant sent from one loopback address (127.0.0.x), so each test's locks stay its own.
const grantFrom = (email, localAddress, password = 'not-the-password') =>
  new Promise((resolve, reject) => {
    const body = JSON.stringify({ email, password });
    const req = http.request(`${url}/auth/v1/token?grant_type=password`, {
      method: 'POST', localAddress,
      headers: { apikey: anonKey, 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) },
    }, (res) => {
      let text = '';
      res.on('data', (d) => (text += d));
      res.on('end', () => resolve({ status: res.statusCode, body: JSON.parse(text) }));
    });
    req.on('error', reject);
    req.end(body);
  });

test('wrong PINs on one till lock that account there, not the other tills of the shop behind the address', async () => {
  const cashier = await signedInUser('till-a');
  const owner = await signedInUser('till-b');
  const shopAddress = '127.0.0.3';
  for (let i = 0; i < 6; i++) assert.equal((await grantFrom(cashier.email, shopAddress)).status, i < 5 ? 400 : 429);
  assert.equal((await grantFrom(cashier.email, shopAddress, cashier.password)).status, 429, 'the guessed account waits at this address');
  assert.equal((await grantFrom(owner.email, shopAddress, owner.password)).status, 200, 'another account at the same address signs in');
  assert.equal((await grantFrom(cashier.email, '127.0.0.4', cashier.password)).status, 200, 'the account signs in elsewhere');

  // A correct sign-in clears its address's count: a shop's mistyped PINs over a day never add up to a lock.
  const busy = '127.0.0.5';
  for (let round = 0; round < 2; round++) {
    for (let i = 0; i < 15; i++) assert.equal((await grantFrom(uniqueEmail('typo'), busy)).status, 400);
    assert.equal((await grantFrom(owner.email, busy, owner.password)).status, 200);
  }
});

test('failed password sign-ins from one address, over many e-mails, lock that address only', async () => {
  // 127.0.0.2 is loopback too, so this address's lock leaves the other tests alone.
  const grant = (email, localAddress) =>
    new Promise((resolve, reject) => {
      const body = JSON.stringify({ email, password: 'not-the-password' });
      const req = http.request(`${url}/auth/v1/token?grant_type=password`, {
        method: 'POST', localAddress,
        headers: { apikey: anonKey, 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) },
      }, (res) => {
        let text = '';
        res.on('data', (d) => (text += d));
        res.on('end', () => resolve({ status: res.statusCode, retryAfter: res.headers['retry-after'], body: JSON.parse(text) }));
      });
      req.on('error', reject);
      req.end(body);
    });
  for (let i = 0; i < 20; i++) assert.equal((await grant(uniqueEmail('spray'), '127.0.0.2')).status, 400);
  const locked = await grant(uniqueEmail('spray'), '127.0.0.2');
  assert.equal(locked.status, 429);
  assert.equal(locked.body.code, 'over_request_rate_limit');
  assert.ok(Number(locked.retryAfter) >= 1);
  assert.equal((await grant(uniqueEmail('spray'), '127.0.0.1')).status, 400, 'another address is not locked');
});

// Google sign-in as the desktop program does it, with the shell's bridge stood in by the test: the
// back end's Google stand-in, the kestrova:// link delivered twice, one PKCE exchange, the setup.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, uniquePhone } from '../backend.mjs';

const fakeShell = () => {
  const listeners = {};
  window.__shellCalls = [];
  window.__shellEmit = (event, payload) => (listeners[event] ?? []).forEach((h) => h(payload));
  window.__KESTROVA_INTERNALS__ = {
    invoke: async (cmd, args) => {
      window.__shellCalls.push([cmd, args]);
      return null;
    },
    listen: (event, handler) => {
      (listeners[event] ??= []).push(handler);
      return () => {};
    },
  };
};

async function consent(b, authorizeUrl, email) {
  const page = await (await fetch(authorizeUrl)).text();
  const flowId = /name="flow_id" value="([^"]+)"/.exec(page)?.[1];
  assert.ok(flowId, 'the stand-in consent page names its flow');
  const res = await fetch(`${b.url}/auth/v1/authorize`, {
    method: 'POST',
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ flow_id: flowId, email, name: 'Kiran Rao' }),
    redirect: 'manual',
  });
  return res.headers.get('location');
}

export const tests = [
  {
    name: 'a desktop Google sign-in exchanges its code once and leads to the business setup',
    backend: true,
    timeoutMs: 60_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      await page.addInitScript(fakeShell);
      const exchanges = [];
      page.on('request', (r) => r.url().includes('grant_type=pkce') && exchanges.push(r.url()));
      await page.goto(b.origin + '/');
      await page.getByRole('button', { name: 'Continue with Google' }).click();
      const opened = await page.waitForFunction(() => window.__shellCalls.find(([c]) => c === 'plugin:opener|open_url')?.[1].url);
      const authorizeUrl = await opened.jsonValue();
      assert.match(authorizeUrl, /redirect_to=kestrova%3A%2F%2Flogin-callback%3Fkestrova_state%3D/);

      const link = await consent(b, authorizeUrl, `kiran${Date.now()}@gmail.com`);
      assert.match(link, /^kestrova:\/\/login-callback\?kestrova_state=[^&]+&code=/);
      // a forged link with tokens and a code of a flow this app never started change nothing
      await page.evaluate(() => {
        window.__shellEmit('kestrova-oauth-forwarded-urls', ['kestrova://login-callback#access_token=x&refresh_token=yyyyyyyyyyyy']);
        window.__shellEmit('deep-link://new-url', ['kestrova://login-callback?code=not-ours&kestrova_state=guess']);
      });
      // the same link by both roads at once, as a second start and the plugin deliver it
      await page.evaluate((url) => {
        window.__shellEmit('kestrova-oauth-forwarded-urls', [url]);
        window.__shellEmit('deep-link://new-url', [url]);
      }, link);

      await page.getByRole('form', { name: 'Finish your business setup' }).waitFor({ timeout: 20_000 });
      assert.equal(await page.getByLabel('Owner name').inputValue(), 'Kiran Rao');
      await page.getByRole('button', { name: 'Start Using Kestrova' }).click();
      await page.getByText('Shop name is required').waitFor();
      await page.getByLabel('Mobile number').fill(uniquePhone());
      await page.getByLabel('Shop name').fill('Kiran Stores');
      await page.getByLabel('Where did you hear about us?').selectOption('youtube');
      await page.screenshot({ path: join(artifactsDir, 'google-setup.png') });
      await page.getByRole('button', { name: 'Start Using Kestrova' }).click();
      await page.getByTestId('first-screen').waitFor({ timeout: 20_000 });
      const user = await page.evaluate(() => JSON.parse(localStorage.getItem('currentUser')));
      assert.equal(user.role, 'owner');
      assert.ok(user.storeId);
      assert.equal(await b.sql(`select name from public.stores where id = '${user.storeId}'`), 'Kiran Stores');

      // a late third delivery of the used link is a repeat, not a new sign-in
      await page.evaluate((url) => window.__shellEmit('kestrova-oauth-forwarded-urls', url), link);
      await page.waitForTimeout(500);
      assert.equal(exchanges.length, 1, 'the code was exchanged exactly once');
      assert.equal(await page.evaluate(() => localStorage.getItem('kestrova_pkce_verifier_backup')), null, 'the verifier backup is cleared');
    },
  },
];

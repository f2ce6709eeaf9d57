// The first screen after the splash, its language switch and the packaged fonts.
import assert from 'node:assert/strict';
import { join } from 'node:path';

async function fontLoaded(page, family, sample) {
  return page.evaluate(
    async ([fam, text]) => {
      await document.fonts.ready;
      const faces = await document.fonts.load(`16px "${fam}"`, text);
      return faces.some((f) => f.family.replace(/"/g, '') === fam && f.status === 'loaded');
    },
    [family, sample],
  );
}

// The first screen is behind the sign-in: start offline as a shop owner this device remembers.
async function signedInOffline(page) {
  // the default build's back end: as unreachable as the offline flag says
  await page.route('http://127.0.0.1:54321/**', (route) => route.abort('internetdisconnected'));
  await page.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'onLine', { configurable: true, get: () => false });
    if (localStorage.getItem('currentUser')) return;
    const id = '0b7c6f7e-2f0a-4c36-9a53-5d2b9d3b7a10';
    const user = { id, email: 'owner@gmail.com', role: 'owner', storeId: '5f1d3c2a-9b7e-4d61-8a3c-2e4f6a8b0c11', permissions: {} };
    localStorage.setItem('currentUser', JSON.stringify(user));
    localStorage.setItem('cached_role', 'owner');
    const expires = Math.floor(Date.now() / 1000) + 3600;
    const session = { access_token: 'a.b.c', refresh_token: 'refresh-token-of-test', token_type: 'bearer', expires_in: 3600, expires_at: expires, user: { id, email: user.email } };
    localStorage.setItem('sb-127-auth-token', JSON.stringify(session));
  });
}

async function chooseLanguage(page, code) {
  await page.selectOption('#app-language', code);
  await page.waitForFunction((c) => document.documentElement.lang === `${c}-IN`, code);
}

export const tests = [
  {
    name: 'replaces the splash, switches to Hindi and Kannada and renders their scripts',
    // the refused profile write is logged by the browser
    allowConsoleErrors: true,
    async run({ page, origin, artifactsDir, consoleLines }) {
      await signedInOffline(page);
      await page.goto(origin + '/');
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.locator('#app-splash').count(), 0, 'the splash is gone');
      assert.equal(await page.textContent('label[for="app-language"]'), 'App Language');

      await chooseLanguage(page, 'hi');
      assert.equal(await page.textContent('h1'), 'फिर से स्वागत है');
      await page.getByText('भाषा बदल दी गई। बदलाव तुरंत लागू हैं।').waitFor();
      assert.ok(await fontLoaded(page, 'Noto Sans Devanagari', 'नया चालान'), 'the Devanagari font loads from the build');
      await page.screenshot({ path: join(artifactsDir, 'first-screen-hi.png') });

      await chooseLanguage(page, 'kn');
      assert.equal(await page.textContent('h1'), 'ಮರಳಿ ಸ್ವಾಗತ');
      assert.ok(await fontLoaded(page, 'Noto Sans Kannada', 'ಹೊಸ ಇನ್ವಾಯ್ಸ್'), 'the Kannada font loads from the build');
      assert.ok(await fontLoaded(page, 'Material Icons Round', 'receipt_long'), 'the icon font loads from the build');
      await page.screenshot({ path: join(artifactsDir, 'first-screen-kn.png') });

      assert.ok(
        consoleLines.some((l) => l.includes('[Storage] Persistent storage')),
        `the storage request is logged; console was:\n${consoleLines.join('\n')}`,
      );
    },
  },
  {
    name: 'keeps the chosen language across a reload and ignores an unsupported stored code',
    // the refused profile write and the realtime socket of an offline start are logged by the browser
    allowConsoleErrors: true,
    async run({ page, origin }) {
      await signedInOffline(page);
      await page.goto(origin + '/');
      await page.waitForSelector('[data-testid="first-screen"]');
      await chooseLanguage(page, 'kn');
      await page.reload();
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.textContent('label[for="app-language"]'), 'ಆ್ಯಪ್ ಭಾಷೆ');
      assert.equal(await page.inputValue('#app-language'), 'kn');

      await page.evaluate(() => localStorage.setItem('kestrova_language', 'ta'));
      await page.reload();
      await page.waitForSelector('[data-testid="first-screen"]');
      assert.equal(await page.textContent('label[for="app-language"]'), 'App Language');
      assert.equal(await page.inputValue('#app-language'), 'en');
    },
  },
];

// The splash watchdog, with the application's script held back as in a throttled background tab.
import assert from 'node:assert/strict';

const HINT = 'If this stays here: bring this window to the front.';

async function stuckSplash(page, origin) {
  await page.clock.install();
  await page.addInitScript(() => {
    // Lets the test hide and show the page.
    Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => window.__testVisibility ?? 'visible' });
  });
  await page.route('**/assets/index-*.js', (route) => route.abort('blockedbyclient'));
  await page.goto(origin + '/');
  await page.waitForSelector('#app-splash');
}

async function setVisibility(page, state) {
  await page.evaluate((s) => {
    window.__testVisibility = s;
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

/** Hides the page for `ms` and shows it again; true when that reloaded the page. */
async function hideFor(page, ms) {
  await page.evaluate(() => {
    window.__sameDocument = true;
  });
  await setVisibility(page, 'hidden');
  await page.clock.fastForward(ms);
  const reloaded = page.waitForEvent('load', { timeout: 1500 }).then(() => true, () => false);
  await setVisibility(page, 'visible').catch(() => {});
  await reloaded;
  return page.evaluate(() => window.__sameDocument !== true);
}

export const tests = [
  {
    name: 'shows the hint after 14 s on a splash that never goes away',
    allowConsoleErrors: true,
    async run({ page, origin }) {
      await stuckSplash(page, origin);
      assert.equal(await page.locator('.kestrova-splash-hint').count(), 0);
      await page.clock.fastForward(13_000);
      assert.equal(await page.locator('.kestrova-splash-hint').count(), 0);
      await page.clock.fastForward(1_000);
      assert.match(await page.textContent('.kestrova-splash-hint.is-visible'), new RegExp(HINT));
    },
  },
  {
    name: 'reloads a stuck splash once per session after the page was hidden for 1.5 s or more',
    allowConsoleErrors: true,
    async run({ page, origin }) {
      await stuckSplash(page, origin);
      assert.equal(await hideFor(page, 1_200), false, 'a short absence does not reload');
      assert.equal(await page.locator('.kestrova-splash-hint').count(), 1, 'but shows the hint');
      assert.equal(await hideFor(page, 2_000), true, 'a longer absence reloads');
      await page.waitForSelector('#app-splash');
      assert.equal(await page.evaluate(() => sessionStorage.getItem('kestrova_splash_reload')), '1');
      assert.equal(await hideFor(page, 2_000), false, 'the second time in the session only shows the hint');
      assert.equal(await page.locator('.kestrova-splash-hint').count(), 1);
    },
  },
];

// The website's offline file cache: once the app has been opened, a reload without a network
// still opens it instead of the browser's offline error page.
import assert from 'node:assert/strict';
import { join } from 'node:path';

export const tests = [
  {
    name: 'a reload while offline opens the app from the cache',
    allowConsoleErrors: true,
    async run({ page, context, origin, artifactsDir }) {
      await page.goto(origin + '/');
      await page.getByTestId('login-screen').waitFor();
      await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) await new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok, { once: true }));
        return reg.scope;
      });
      const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n.startsWith('kestrova-app-/-')));
        return (await cache.keys()).map((r) => new URL(r.url).pathname);
      });
      assert.ok(cached.includes('/index.html') && cached.some((p) => /^\/assets\/index-.*\.js$/.test(p)), `cached: ${cached}`);

      await context.setOffline(true);
      await page.reload();
      await page.getByTestId('login-screen').waitFor({ timeout: 15_000 });
      assert.equal(await page.getByRole('tab', { name: 'Business Login' }).count(), 1);
      await page.screenshot({ path: join(artifactsDir, 'offline-reload.png') });
      await context.setOffline(false);
    },
  },
];

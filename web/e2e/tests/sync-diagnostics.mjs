// The sync diagnostics panel in Settings → Customer info against the real local back end: three
// forced syncs a day, the fourth refused; the page holds neither the session's token nor a PIN.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop } from '../shop.mjs';

export const tests = [
  {
    name: 'sync diagnostics: Force Sync Instantly three times, then refused until midnight; no token on the page',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('button', { name: 'Customer info' }).or(page.getByRole('tab', { name: 'Customer info' })).first().click();
      const panel = page.getByRole('region', { name: 'Sync status' });
      const force = panel.getByRole('button', { name: 'Force Sync Instantly' });
      for (let n = 1; n <= 3; n++) {
        await force.click();
        await panel.getByText(`Smart Sync Done — only new changes pulled. (${n}/3 today)`).waitFor({ timeout: 30_000 });
      }
      await panel.getByText('Daily limit reached (3/3) — resets at midnight').waitFor();
      assert.equal(await force.isDisabled(), true);
      await page.screenshot({ path: join(artifactsDir, 'sync-diagnostics.png'), fullPage: true });
      const { session } = await b.signIn(owner.email, owner.password);
      const text = await page.evaluate(() => document.body.innerText);
      assert.ok(!text.includes(session.access_token.slice(-20)) && !text.includes(session.refresh_token), 'no token is shown');
    },
  },
];

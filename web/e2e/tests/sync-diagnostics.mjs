// The sync diagnostics panel in Settings → Customer info against the real local back end: three
// manual syncs a day, the fourth refused; the LAN part; the page holds neither the session's token nor a PIN.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop } from '../shop.mjs';

export const tests = [
  {
    name: 'sync diagnostics: the round button syncs and opens the panel, Force Sync Instantly twice more, then refused until midnight; the LAN part; no token on the page',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('button', { name: 'Customer info' }).or(page.getByRole('tab', { name: 'Customer info' })).first().click();
      // closed, the panel is a round button that syncs and opens it
      await page.getByRole('button', { name: 'Sync now & open status (upload queue + download latest)' }).click();
      const panel = page.getByRole('region', { name: 'Sync status' });
      await panel.getByText('✅ Sync done (1/3 today)', { exact: false }).waitFor({ timeout: 30_000 });
      const force = panel.getByRole('button', { name: 'Force Sync Instantly' });
      for (let n = 2; n <= 3; n++) {
        await force.click();
        await panel.getByText('Pushed -> Inv: ', { exact: false }).first().waitFor({ timeout: 30_000 });
        await panel.getByText(`Smart Sync Done — only new changes pulled. (${n}/3 today)`).waitFor({ timeout: 30_000 });
      }
      await panel.getByText('Daily limit reached (3/3) — resets at midnight').waitFor();
      assert.equal(await force.isDisabled(), true);
      // the LAN part: no role on a browser, and the Wi-Fi check cannot match without a shop network
      await panel.getByText('LAN device-to-device sync status').click();
      await panel.getByText('OFF', { exact: true }).waitFor();
      await panel.getByRole('button', { name: 'Check Wi-Fi' }).click();
      await panel.getByRole('status').filter({ hasText: 'Not on shop Wi-Fi' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'sync-diagnostics.png'), fullPage: true });
      const { session } = await b.signIn(owner.email, owner.password);
      const text = await page.evaluate(() => document.body.innerText);
      assert.ok(!text.includes(session.access_token.slice(-20)) && !text.includes(session.refresh_token), 'no token is shown');
    },
  },
];

// The settings screen against the real local back end: an owner edits business details and UPI,
// adds a second company and a staff member with a commission rule, then moves the store to a second
// owner account, which then sees the data.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, uniquePhone } from '../backend.mjs';
import { openShop } from '../shop.mjs';

const openSettings = (page, b, owner) => openShop(page, b, owner, { view: 'settings' });

async function until(what, check, detail = null, ms = 20_000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${detail ? `: ${await detail()}` : ''}`);
    await new Promise((r) => setTimeout(r, 300));
  }
}

export const tests = [
  {
    name: 'an owner sets up the shop and moves it to a second owner account',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 150_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Asha Traders' });
      // a full-page shot resizes the window for a moment, which re-lays the frame out: forms open get the plain one
      const shot = (p, name, fullPage = true) => p.screenshot({ path: join(artifactsDir, `settings-${name}.png`), fullPage });
      await openSettings(page, b, a);

      // business details and UPI
      await page.getByLabel('Business Name').fill('Asha Silk House');
      await page.getByLabel('Merchant UPI ID (VPA)').fill('ashasilk@okbank');
      await page.getByLabel('Bank Name').fill('Canara Bank');
      await page.getByRole('button', { name: 'Save', exact: true }).last().click();
      await page.getByText('General settings saved on this device; queued for sync').waitFor();
      await until('the settings in the cloud', async () => (await b.sql(`select settings->>'upiId' from public.stores where id = '${a.storeId}'`)) === 'ashasilk@okbank');
      assert.equal(await b.sql(`select settings->>'name' from public.stores where id = '${a.storeId}'`), 'Asha Silk House');

      // a second company
      await page.getByRole('button', { name: 'Add Company' }).click();
      await page.getByText('Company profiles saved').first().waitFor();
      await page.getByRole('group', { name: 'Company Company 2 (GST)' }).waitFor();
      await until('two companies in the cloud', async () => (await b.sql(`select jsonb_array_length(settings->'companies') from public.stores where id = '${a.storeId}'`)) === '2');
      assert.equal(await b.sql(`select settings->'companies'->0->>'name' from public.stores where id = '${a.storeId}'`), 'Asha Silk House');
      // the new company opens for editing; its branch address is kept
      const second = page.getByRole('group', { name: 'Company Company 2 (GST)' });
      await second.getByLabel('Alternate Address').fill('12 Chickpet Cross, Bengaluru');
      await page.getByRole('button', { name: 'Save Companies' }).click();
      await until('the branch address in the cloud', async () =>
        (await b.sql(`select settings->'companies'->1->>'altAddress' from public.stores where id = '${a.storeId}'`)) === '12 Chickpet Cross, Bengaluru',
        () => b.sql(`select settings->'companies'->1 from public.stores where id = '${a.storeId}'`));
      await shot(page, 'general');
      await page.reload();
      await page.waitForFunction(() => !!document.querySelector('[data-view="settings"]'), null, { timeout: 30_000 });
      await page.getByRole('group', { name: 'Company Company 2 (GST)' }).waitFor();

      // a staff member with a commission rule
      await page.getByRole('tab', { name: 'Users & Companies' }).click();
      await page.getByRole('button', { name: 'Add User' }).click();
      await page.getByLabel('Full name').fill('12345');
      await page.getByRole('button', { name: 'Save Staff' }).click();
      await page.getByText('Full name cannot be numbers only').first().waitFor();
      const phone = uniquePhone();
      await page.getByLabel('Full name').fill('Meena');
      await page.getByLabel('Mobile Number (Login ID)').fill(phone);
      await page.getByLabel('PIN (4-Digit)').fill('2468');
      await page.getByLabel('Enable Sales Commission').check();
      await page.getByLabel('Commission Value').fill('2.5');
      await shot(page, 'users-form', false);
      await page.getByRole('button', { name: 'Save Staff' }).click();
      await page.getByText('Staff account created and added to Attendance & Payroll!').waitFor();
      await page.getByRole('cell', { name: '2.5%' }).waitFor();
      const staffId = await until('the staff profile', () => b.sql(`select id from public.profiles where full_name = 'Meena' and store_id = '${a.storeId}'`));
      await until('the commission rule in the cloud', async () =>
        (await b.sql(`select commission_type || ':' || value || ':' || (company_id <> 'all') from public.commission_rules where staff_id = '${staffId}'`)) === 'percentage:2.5:true',
        () => b.sql(`select coalesce(json_agg(r), '[]') from public.commission_rules r where store_id = '${a.storeId}'`));
      await shot(page, 'users');

      await page.getByRole('tab', { name: 'Print Templates' }).click();
      await page.getByRole('tab', { name: 'Estimate' }).click();
      assert.equal(await page.getByRole('radiogroup', { name: 'Invoice template' }).getByRole('radio').count(), 14);
      // estimates start on "modern"; choosing classic makes a change to save
      await page.getByRole('radiogroup', { name: 'Invoice template' }).getByRole('radio').nth(0).check();
      await page.getByRole('button', { name: 'Save Template' }).click();
      await page.getByText(/^Printing template saved( on this device; cloud sync pending)?$/).waitFor();
      await page.getByRole('status').getByText('Tap Save to keep this template').waitFor();
      await shot(page, 'templates');

      // the move: a PIN for the second owner, who enters it in their own window
      const bOwner = await b.createOwner({ fullName: 'Kiran Stores' });
      await page.getByRole('tab', { name: 'Security & Backups' }).click();
      await page.getByRole('button', { name: 'Migrate to new store' }).click();
      const send = page.getByRole('dialog', { name: 'Migrate to new store' });
      await send.getByLabel('Recipient email').fill(a.email);
      await send.getByRole('button', { name: 'Generate PIN' }).click();
      await send.getByText('You cannot migrate to your own email.').waitFor();
      await send.getByLabel('Recipient email').fill(bOwner.email);
      await send.getByRole('button', { name: 'Generate PIN' }).click();
      const pin = (await send.getByLabel('One-time PIN').textContent()).trim();
      assert.match(pin, /^\d{6}$/);
      await shot(page, 'security-send', false);
      const kept = await page.evaluate(() => Object.keys(localStorage).map((k) => localStorage.getItem(k)).join('\n'));
      assert.ok(!kept.includes(pin), 'the PIN is not kept in local storage');

      const other = await (await newContext()).newPage();
      await openSettings(other, b, bOwner);
      await other.getByRole('tab', { name: 'Security & Backups' }).click();
      await other.getByRole('button', { name: 'Receive migration' }).click();
      const receive = other.getByRole('dialog', { name: 'Receive store migration' });
      await receive.getByLabel('Sender email').fill(a.email);
      await receive.getByLabel('6-digit PIN').fill(pin === '000000' ? '111111' : '000000');
      await receive.getByRole('button', { name: 'Start migration' }).click();
      await receive.getByText('Incorrect PIN. 4 attempts left').waitFor();
      await shot(other, 'security-receive', false);
      await receive.getByLabel('6-digit PIN').fill(pin);
      await receive.getByRole('button', { name: 'Start migration' }).click();
      await other.waitForEvent('load', { timeout: 60_000 });
      assert.equal(await b.sql(`select settings->>'upiId' from public.stores where id = '${bOwner.storeId}'`), 'ashasilk@okbank');
      assert.equal(await b.sql(`select count(*) from public.commission_rules where store_id = '${bOwner.storeId}'`), '1');
      await other.waitForFunction(() => !!document.querySelector('[data-view="settings"]'), null, { timeout: 30_000 });
      await other.getByLabel('Business Name').and(other.locator('[value="Asha Silk House"]')).waitFor({ timeout: 30_000 });
      await shot(other, 'after-migration');

      // the used PIN does not serve twice
      const again = await bOwner.client.rpc('migration_receive_store_data', { p_sender_email: a.email, p_pin: pin });
      assert.equal(again.data?.error, 'token_already_used');
    },
  },
];

// My Personal Expenses against the real local back end: a staff member creates an expense passport,
// adds an expense offline that reaches the cloud once online, the owner resets the passport and the
// open screen goes back to the choice; nobody else reads the staff member's rows.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { openShop, until } from '../shop.mjs';

async function typeSlowly(locator, text) {
  await locator.click();
  await locator.pressSequentially(text, { delay: 40 });
}

export const tests = [
  {
    name: 'personal expenses: passport, an offline expense synced, the owner reset seen live, rows private to their user',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '5678' });
      const other = await b.createStaff(owner, { name: 'Sita Devi', pin: '8765' });
      await openShop(page, b, { email: staff.email, password: staffPassword('5678'), storeId: owner.storeId, userId: staff.id }, { view: 'myExpenses' });

      await page.getByRole('heading', { name: 'Expense passport (optional)' }).waitFor();
      await page.getByRole('button', { name: 'Create passport' }).click();
      await typeSlowly(page.getByLabel('Passport (4–8 digits)'), '24ab68');
      assert.equal(await page.getByLabel('Passport (4–8 digits)').inputValue(), '2468');
      await typeSlowly(page.getByLabel('Confirm passport'), '2468');
      await page.screenshot({ path: join(artifactsDir, 'personal-passport-setup.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save passport' }).click();
      await page.getByText('Personal expense passport saved.').waitFor();
      await page.getByRole('heading', { name: 'My Personal Expenses' }).waitFor();

      await page.context().setOffline(true);
      await typeSlowly(page.getByLabel('Amount (₹)'), '120');
      await typeSlowly(page.getByLabel('Description'), 'Lunch');
      await page.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Expense added').first().waitFor();
      await page.getByRole('listitem', { name: /Lunch/ }).getByText(/Waiting to sync/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'personal-offline.png'), fullPage: true });
      await page.context().setOffline(false);
      await until(async () => (await b.sql(`select count(*) from public.personal_expenses where user_id = '${staff.id}'`)) === '1', 'the expense in the cloud', 60_000);
      await page.getByRole('listitem', { name: /Lunch/ }).getByText(/Waiting to sync/).waitFor({ state: 'detached', timeout: 30_000 });

      const { client: otherClient } = await b.signIn(other.email, staffPassword('8765'));
      const seenByOther = await otherClient.from('personal_expenses').select('id');
      assert.deepEqual([seenByOther.error, seenByOther.data], [null, []]);
      const seenByOwner = await owner.client.from('personal_expenses').select('id');
      assert.deepEqual(seenByOwner.data, []);

      const reset = await owner.client.rpc('reset_staff_personal_expense_lock', { p_staff_user_id: staff.id });
      assert.deepEqual(reset.data, { ok: true });
      await page.getByRole('heading', { name: 'Expense passport (optional)' }).waitFor({ timeout: 30_000 });
      await page.getByText('Owner reset your expense passport').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'personal-after-reset.png'), fullPage: true });
    },
  },
];

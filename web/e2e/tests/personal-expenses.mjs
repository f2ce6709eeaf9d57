// My Personal Expenses against the real local back end: a staff member creates an expense passport,
// adds an expense offline that reaches the cloud once online, the owner resets the passport and the
// open screen goes back to the choice; nobody else reads the staff member's rows.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

async function typeSlowly(locator, text) {
  await locator.click();
  await locator.pressSequentially(text, { delay: 40 });
}

export const tests = [
  {
    name: 'personal expenses: passport, an offline expense synced, the owner reset seen live, rows private to their user',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, newContext, artifactsDir }) {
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

      // the owner clears the passport from the commissions screen on a computer of its own
      const desk = await (await newContext({ viewport: { width: 1300, height: 900 } })).newPage();
      await openShop(desk, b, owner, { view: 'settings' });
      await desk.getByRole('tab', { name: 'Commissions' }).click();
      const row = desk.getByRole('listitem', { name: 'Commission of Ravi Kumar' });
      await row.getByRole('button', { name: 'Reset personal expense lock' }).click({ timeout: 30_000 });
      assert.equal(await desk.getByRole('listitem', { name: 'Commission of Sita Devi' }).getByRole('button', { name: 'Reset personal expense lock' }).count(), 0);
      const confirm = desk.getByRole('dialog', { name: 'Reset personal expense lock?' });
      await confirm.getByText(/does not reset commission/).waitFor();
      await desk.screenshot({ path: join(artifactsDir, 'personal-owner-reset.png'), fullPage: true });
      await confirm.getByRole('button', { name: 'Reset lock' }).click();
      await desk.getByText('Ravi Kumar: expense passport cleared. They can set a new one or continue without.').waitFor();
      await row.getByRole('button', { name: 'Reset personal expense lock' }).waitFor({ state: 'detached' });
      await page.getByRole('heading', { name: 'Expense passport (optional)' }).waitFor({ timeout: 30_000 });
      await page.getByText('Owner reset your expense passport').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'personal-after-reset.png'), fullPage: true });
    },
  },
  {
    name: 'personal expenses: deleting the owner\'s row that paid a purchase bill leaves the bill unpaid, not paid by a row that is gone',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const today = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
      const rowId = crypto.randomUUID();
      const billId = crypto.randomUUID();
      await b.sql(`insert into public.personal_expenses (id, user_id, store_id, expense_date, amount, description, category, payment_mode, notes)
        values ('${rowId}', '${owner.userId}', '${owner.storeId}', '${today}', 800, '[Supplier (Sales): Star Traders] Purchase invoice', 'Supplier Payouts', 'Cash',
        'supplierPayoutRef:Star Traders|${today}|BULK · purchaseInvoiceId:${billId}')`);
      const bill = {
        id: billId, type: 'purchase_invoice', storeId: owner.storeId, companyId: 'default', supplierName: 'Star Traders', date: today, invoiceNo: 'PI-PERS1',
        status: 'Paid', paymentStatus: 'paid', paid: 800, paidAmount: 800, paymentSource: 'personal', payment_source: 'personal', personalExpenseMirrorId: rowId,
        total: 800, amount: 800, scope: 'sales', synced: 0, items: [{ name: 'Toor Dal', qty: 8, buyRate: 100, vendorStatus: 'paid' }],
      };
      const supplier = {
        id: crypto.randomUUID(), name: 'Star Traders', storeId: owner.storeId, companyId: 'default', synced: 0,
        dailyPayments: { [today]: { status: 'paid', mode: 'cash', ref: 'r', date: today, items: { 'toor dal': { name: 'Toor Dal', status: 'paid', prepaid: true, purchaseInvoiceId: billId } } } },
      };
      await openShop(page, b, owner, { view: 'myExpenses', seed: { purchases: [bill], suppliers: [supplier] } });

      const row = page.getByRole('listitem', { name: /Purchase invoice/ });
      await row.waitFor({ timeout: 60_000 });
      // the month came through the record-version pull, not the plain read kept for older back ends
      assert.equal(await page.evaluate(() => localStorage.getItem('kestrova_personal_rpc_missing')), null);
      assert.ok(await page.evaluate(async () => {
        const db = await new Promise((ok, fail) => { const r = indexedDB.open('KestrovaSyncVersions'); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
        const keys = await new Promise((ok) => { const r = db.transaction('checkpoints').objectStore('checkpoints').getAllKeys(); r.onsuccess = () => ok(r.result); });
        return keys.some((k) => String(k).includes(':private:') && String(k).includes('::personal_expenses::recent'));
      }), 'a checkpoint of the month');
      await page.screenshot({ path: join(artifactsDir, 'personal-linked-row.png'), fullPage: true });
      await row.getByRole('button', { name: 'Delete' }).click();
      await page.getByText('Expense deleted; Purchase invoice (PI-PERS1) reverted to Unpaid.').waitFor();
      await row.waitFor({ state: 'detached' });
      const after = await until(async () => (await localRows(page, 'purchases')).find((p) => p.id === billId && p.status === 'Unpaid'), 'the bill unpaid');
      assert.equal(after.personalExpenseMirrorId, null);
      assert.equal(after.paid, 0);
      const day = (await localRows(page, 'suppliers')).find((x) => x.name === 'Star Traders').dailyPayments[today];
      assert.equal(day.status, 'unpaid');
      assert.equal(await b.sql(`select count(*) from public.personal_expenses where id = '${rowId}'`), '0');
      await page.screenshot({ path: join(artifactsDir, 'personal-linked-deleted.png'), fullPage: true });
    },
  },
];

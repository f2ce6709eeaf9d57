// Daily Expenses against the real local back end: a rent expense, then a standard supplier payout
// of one picked item that marks the item paid in the supplier's day book, and deleting the payout
// putting the item back to unpaid.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);

async function typeSlowly(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 40 });
}

export const tests = [
  {
    name: 'expenses: a rent expense and a standard supplier payout with a picked item, deleted with the item unpaid again',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const day = todayIST();
      const dal = product(s, { name: 'Toor Dal', qty: 5, purchaseQty: 5, buyPrice: 90, sellPrice: 120, category: 'Grocery', vendor: 'Star Traders', dateAdded: day, vendorStatus: 'unpaid' });
      const oil = product(s, { name: 'Mustard Oil', qty: 2, purchaseQty: 2, buyPrice: 140, sellPrice: 180, category: 'Grocery', vendor: 'Star Traders', dateAdded: day, vendorStatus: 'unpaid' });
      const supplierId = randomUUID();
      const supplier = { id: supplierId, storeId: s, companyId: 'default', name: 'Star Traders', vendorType: 'inventory', dailyPayments: {}, synced: 1 };
      await b.sql(`insert into public.suppliers (id, store_id, name, vendor_type, daily_payments) values ('${supplierId}', '${s}', 'Star Traders', 'inventory', '{}'::jsonb)`);
      await openShop(page, b, owner, { view: 'expenses', settings: { isGSTEnabled: true }, seed: { products: [dal, oil], suppliers: [supplier] } });

      await page.locator('[data-view="expenses"] h1', { hasText: 'Daily Expenses' }).waitFor();
      await page.getByRole('button', { name: 'Add Expense' }).click();
      let form = page.getByRole('dialog', { name: 'Add Expense' });
      await form.getByLabel('Category').selectOption('Rent');
      await typeSlowly(form.getByLabel('Amount (₹)'), '1500');
      await typeSlowly(form.getByLabel('Notes / Invoice No.'), 'March rent');
      // the accountant's details: 18% GST on top of the typed 1,500 makes the book's amount 1,770
      await form.getByText('For your accountant (optional)').click();
      await form.getByLabel('This expense has GST').check();
      await typeSlowly(form.getByLabel('GST rate (%)'), '18');
      await until(async () => (await form.getByTestId('ca-gross').textContent()) === '₹1,770.00', 'the gross with GST');
      await page.screenshot({ path: join(artifactsDir, 'expenses-ca-details.png'), fullPage: true });
      await form.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Expense added successfully').first().waitFor();
      await page.getByRole('row', { name: /Rent ₹1,770\.00/ }).waitFor();
      const rent = (await localRows(page, 'expenses')).find((e) => e.category === 'Rent');
      assert.deepEqual([rent.amount, rent.ca.baseAmount, rent.ca.gstRate], [1770, 1500, 18]);

      await page.getByRole('button', { name: 'Add Expense' }).click();
      form = page.getByRole('dialog', { name: 'Add Expense' });
      await form.getByLabel('Category').selectOption('Supplier Payout — Standard');
      await form.getByLabel('Supplier').selectOption({ label: 'Star Traders' });
      await form.getByLabel(/Toor Dal/).check();
      assert.equal(await form.getByLabel('Amount (₹)').inputValue(), '450.00');
      await page.screenshot({ path: join(artifactsDir, 'expenses-payout-form.png'), fullPage: true });
      await form.getByRole('button', { name: 'Save' }).click();
      await page.getByRole('row', { name: /Supplier Payout — Standard ₹450\.00/ }).waitFor();

      // the day the item was received, as the device stores it
      const dalDay = async () => {
        const sup = (await localRows(page, 'suppliers')).find((r) => r.id === supplierId);
        return Object.values(sup?.dailyPayments ?? {}).find((d) => d?.items?.['toor dal']);
      };
      const paidBook = await until(async () => (await dalDay())?.items['toor dal'].status === 'paid' && dalDay(), 'the day book item paid');
      assert.equal(paidBook.status, 'partial');
      const statuses = async () => (await localRows(page, 'products')).filter((p) => p.vendor === 'Star Traders').map((p) => `${p.name}:${p.vendorStatus}`).sort().join(',');
      await until(async () => (await statuses()) === 'Mustard Oil:unpaid,Toor Dal:paid', 'only the picked product paid');
      await until(async () => (await b.sql(`select count(*) from public.expenses where store_id = '${s}'`)).trim() === '2', 'both expenses in the cloud');
      await page.screenshot({ path: join(artifactsDir, 'expenses-day.png'), fullPage: true });

      await page.getByRole('row', { name: /Supplier Payout — Standard ₹450\.00/ }).getByRole('button', { name: 'Delete' }).click();
      await page.getByRole('dialog', { name: 'Delete Expense?' }).getByRole('button', { name: /Delete|Confirm|Yes/ }).last().click();
      await page.getByText('Items marked unpaid in Supplier Payouts').waitFor();
      const freed = await until(async () => (await dalDay())?.items['toor dal'].status === 'unpaid' && dalDay(), 'the day book item unpaid');
      assert.equal(freed.status, 'unpaid');
      await until(async () => (await statuses()) === 'Mustard Oil:unpaid,Toor Dal:unpaid', 'the picked product unpaid again');
      await until(async () => (await b.sql(`select count(*) from public.expenses where store_id = '${s}'`)).trim() === '1', 'the payout gone from the cloud');
      await page.screenshot({ path: join(artifactsDir, 'expenses-after-delete.png'), fullPage: true });
    },
  },
];

// Deleting a supplier from Supplier Pay in Standard mode: its paid day goes back to unpaid (the
// payout expense goes), its sales stock goes, and the supplier goes once nothing else uses it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

export const tests = [
  {
    name: 'purchases-standard-delete: a Standard supplier with a paid line is deleted with its stock and payout',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const today = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
      const lot = (qty, buyPrice) => ({ date: today, at: `${today}T04:30:00.000Z`, qty, buyPrice, vendor: 'Kiran Wholesale' });
      const sugar = product(s, { name: 'Sugar 1kg', qty: 10, buyPrice: 45, sellPrice: 55, category: 'Grocery', vendor: 'Kiran Wholesale', dateAdded: today, purchaseHistory: [lot(10, 45)] });
      const salt = product(s, { name: 'Salt 1kg', qty: 4, buyPrice: 20, sellPrice: 28, category: 'Grocery', vendor: 'Kiran Wholesale', dateAdded: today, purchaseHistory: [lot(4, 20)] });
      const suppliers = [{ id: crypto.randomUUID(), storeId: s, companyId: 'default', name: 'Kiran Wholesale', supplierBucket: 'sales-standard', vendorType: 'inventory', dailyPayments: {}, synced: 0 }];
      await openShop(page, b, owner, { view: 'payouts', seed: { products: [sugar, salt], suppliers } });
      const row = page.getByRole('row', { name: 'Supplier Kiran Wholesale' });
      await until(async () => (await row.getByTestId('payout-due').textContent()) === '₹530.00', 'the standard due');

      await row.getByRole('button', { name: 'View Details' }).click();
      const sheet = page.getByRole('dialog', { name: 'Kiran Wholesale' });
      await sheet.getByRole('listitem', { name: 'Line Sugar 1kg' }).getByRole('button', { name: 'Mark Paid' }).click();
      await page.getByRole('dialog', { name: 'Pay for Item' }).getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Item marked as paid via CASH').waitFor();
      await until(async () => (await localRows(page, 'expenses')).some((e) => e.category === 'Purchase' && e.amount === 450), 'the payout expense');
      await sheet.getByRole('button', { name: 'Close' }).click();

      await row.getByRole('button', { name: 'Delete Kiran Wholesale' }).click();
      const confirm = page.getByRole('dialog', { name: 'Delete Sales records and revert payouts for this vendor?' });
      await confirm.getByText("This removes this vendor's sales stock, clears it from sales bills, and reverts every paid payout (all dates) back to Unpaid.", { exact: false }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'payouts-standard-delete-confirm.png'), fullPage: true });
      await confirm.getByRole('button', { name: 'Delete' }).click();
      await page.getByText('Vendor and associated records deleted · 1 payout(s) reverted (₹450.00)').waitFor({ timeout: 30_000 });
      await page.getByText('No stock purchase vendors found.').waitFor();
      await until(async () => (await localRows(page, 'products')).length === 0, 'its stock gone');
      assert.deepEqual(await localRows(page, 'suppliers'), []);
      assert.equal((await localRows(page, 'expenses')).filter((e) => e.category === 'Purchase').length, 0);
      await page.screenshot({ path: join(artifactsDir, 'payouts-standard-deleted.png'), fullPage: true });
      await until(async () => (await b.sql(`select count(*) from public.suppliers where store_id = '${s}'`)) === '0', 'the supplier gone from the cloud', 30_000);
    },
  },
];

// "Record Purchase" on Supplier Management: stock items staged in the bulk grid are written only
// with the record, after its bill; the bill's due is what was not paid.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

async function typeInto(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 30 });
}

export const tests = [
  {
    name: 'purchases-record: a purchase recorded with staged stock adds to a known product, makes a new one and leaves the unpaid part due',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const pen = product(s, { name: 'Pen', qty: 5, buyPrice: 10, sellPrice: 15, category: 'Stationery', vendor: 'Ravi Traders' });
      const suppliers = [{ id: crypto.randomUUID(), storeId: s, companyId: 'default', name: 'Ravi Traders', vendorType: 'inventory', supplierBucket: 'sales-standard', dailyPayments: {}, synced: 0 }];
      await openShop(page, b, owner, { view: 'suppliers', seed: { products: [pen], suppliers } });
      await page.getByRole('button', { name: /Ravi Traders/ }).click();
      const ledger = page.getByRole('dialog', { name: 'Ravi Traders' });
      await ledger.getByRole('button', { name: 'Record Purchase' }).click();
      const form = page.getByRole('dialog', { name: 'Record Purchase' });
      await form.getByRole('button', { name: 'Add Stock Items' }).click();
      const grid = page.getByRole('dialog', { name: 'Bulk Product Manager' });
      for (const [i, [name, buy, qty]] of [['Pen', '10', '3'], ['Ink Bottle', '35', '2']].entries()) {
        await typeInto(grid.getByLabel(`Product Name ${i + 1}`, { exact: true }), name);
        await typeInto(grid.getByLabel(`Buy Price ${i + 1}`), buy);
        await typeInto(grid.getByLabel(`Qty ${i + 1}`, { exact: true }), qty);
      }
      await grid.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText("Stock Staged! Now Click 'Save Record' to Finish.").waitFor();
      assert.equal(await form.getByLabel('Total Bill Amount').inputValue(), '100');
      assert.equal(await form.getByLabel('Supplier Invoice No.').inputValue(), 'STOCK-ADDED');
      // nothing is written while the stock is only staged
      assert.equal((await localRows(page, 'products')).find((p) => p.name === 'Pen').qty, 5);
      await typeInto(form.getByLabel('Amount Paid'), '40');
      await page.screenshot({ path: join(artifactsDir, 'purchases-record-staged.png'), fullPage: true });
      await form.getByRole('button', { name: 'Save Record' }).click();
      await page.getByText('Purchase & Stock Recorded Successfully').waitFor();
      const products = await until(async () => {
        const rows = await localRows(page, 'products');
        return rows.length === 2 && rows;
      }, 'the staged stock written');
      assert.deepEqual(products.map((p) => [p.name, p.qty, p.vendor]).sort(), [['Ink Bottle', 2, 'Ravi Traders'], ['Pen', 8, 'Ravi Traders']]);
      const bill = ledger.getByRole('row', { name: 'Bill STOCK-ADDED' });
      await bill.getByText('Partial').waitFor();
      await until(async () => (await ledger.getByTestId('supplier-due').textContent()) === '₹60.00', 'the unpaid part due');
      await page.screenshot({ path: join(artifactsDir, 'purchases-record-saved.png'), fullPage: true });
    },
  },
];

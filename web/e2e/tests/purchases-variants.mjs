// A bill line of sizes and colours taken into the variants of its parent product, against the real
// local back end: part of the line into a new variant through the line's own dialog, the rest shared
// out in the allocation, where variants are edited, added and deleted; the line ends stocked.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);

export const tests = [
  {
    name: 'purchases: a variant line goes in part to a new Navy XL variant of its parent, then the rest through the allocation, with variants edited and deleted',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const polo = product(s, { name: 'Polo T Shirt', qty: 0, buyPrice: 300, sellPrice: 499, category: 'Apparel' });
      const billId = randomUUID();
      const items = [{ name: 'Polo T-Shirt Navy XL', qty: 10, buyRate: 300, unit: 'pcs', taxable: 3000, tax: 0, total: 3000 }];
      const bill = {
        id: billId, type: 'purchase_invoice', storeId: s, companyId: 'default', supplierName: 'Star Traders', date: todayIST(), invoiceNo: 'PI-VAR', status: 'Unpaid',
        paymentStatus: 'unpaid', total: 3000, amount: 3000, invoiceKind: 'variant', isVariantInvoice: true, items, stockApplied: [], synced: 1,
      };
      await b.sql(`insert into public.purchases (id, store_id, type, invoice_no, date, status, total, amount, items, remarks)
        values ('${billId}', '${s}', 'purchase_invoice', 'PI-VAR', '${bill.date}', 'Unpaid', 3000, 3000, '${JSON.stringify(items)}'::jsonb, '${JSON.stringify({ supplierName: 'Star Traders' })}')`);
      await openShop(page, b, owner, { view: 'purchaseInvoices', seed: { products: [polo], purchases: [bill] } });

      const addStock = () => page.getByRole('listitem', { name: /from Star Traders/ }).getByRole('button', { name: 'Add Stock from Invoice' }).click();
      const variantOf = async (qty) => until(async () => (await localRows(page, 'products')).find((p) => p.parentId === polo.id && p.qty === qty), `the variant at ${qty}`);

      // the line on its own: 4 of 10 into a new Navy XL variant under the parent found by name
      await addStock();
      let one = page.getByRole('dialog', { name: 'Import Variant Stock' });
      await one.getByText('Remaining: 10 pcs').waitFor({ timeout: 30_000 });
      assert.equal(await one.getByRole('combobox', { name: 'Parent product' }).locator('option:checked').textContent(), 'Polo T Shirt');
      assert.deepEqual([await one.getByRole('textbox', { name: 'Size', exact: true }).inputValue(), await one.getByRole('textbox', { name: 'Colour', exact: true }).inputValue()], ['XL', 'Navy']);
      await one.getByRole('textbox', { name: 'Quantity', exact: true }).clear();
      await one.getByRole('textbox', { name: 'Quantity', exact: true }).pressSequentially('4', { delay: 40 });
      await one.getByRole('button', { name: 'Add Stock' }).click();
      await page.getByText('Added 4 pcs to Polo T-Shirt Navy XL').waitFor();
      const first = await variantOf(4);
      assert.deepEqual([first.name, first.size, first.colour, first.sellPrice], ['Polo T-Shirt Navy XL', 'XL', 'Navy', 375]);

      // again: the variant is now an exact match, and the rest is shared out in the allocation
      await addStock();
      one = page.getByRole('dialog', { name: 'Import Variant Stock' });
      await one.getByText('Exact match found. Update an existing variant.').waitFor({ timeout: 30_000 });
      await one.getByText('Remaining: 6 pcs').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-variant-line.png'), fullPage: true });
      await one.getByRole('button', { name: '⚙️ Split over several variants' }).click();
      const dialog = page.getByRole('dialog', { name: 'Allocate to Variants' });
      await dialog.getByTestId('allocation-footer').filter({ hasText: 'Allocated: 6 / 6 pcs Fully Allocated ✓' }).waitFor({ timeout: 30_000 });

      // edit the variant's price, add a variant and delete it again
      await dialog.getByRole('button', { name: 'Edit Polo T-Shirt Navy XL' }).click();
      let form = page.getByRole('dialog', { name: 'Edit Variant' });
      await form.getByLabel('Selling price').clear();
      await form.getByLabel('Selling price').pressSequentially('549', { delay: 40 });
      await form.getByRole('button', { name: 'Update Variant' }).click();
      await page.getByText('Updated variant: Polo T-Shirt Navy XL').waitFor();
      await dialog.getByRole('button', { name: '+ Add Variant' }).click();
      form = page.getByRole('dialog', { name: '+ Add Variant' });
      assert.deepEqual([await form.getByLabel('Size').inputValue(), await form.getByLabel('Colour').inputValue(), await form.getByLabel('Opening stock').inputValue()], ['XL', 'Navy', '0']);
      await form.getByLabel('Size').clear();
      await form.getByLabel('Size').pressSequentially('L', { delay: 40 });
      await form.getByRole('button', { name: '+ Add Variant' }).click();
      await page.getByText('Added variant: Polo T Shirt - L · Navy').waitFor();
      await dialog.getByRole('button', { name: 'Delete Polo T Shirt - L · Navy' }).click();
      await page.getByRole('dialog', { name: 'Delete variant' }).getByRole('button', { name: 'Delete' }).click();
      await page.getByText('Variant “Polo T Shirt - L · Navy” deleted').waitFor();
      await until(async () => !(await localRows(page, 'products')).some((p) => p.name === 'Polo T Shirt - L · Navy'), 'the added variant gone');
      await dialog.getByTestId('allocation-footer').filter({ hasText: 'Allocated: 6 / 6 pcs Fully Allocated ✓' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-variant-allocation.png'), fullPage: true });
      await dialog.getByRole('button', { name: 'Save Stock' }).click();
      await page.getByText('Saved 6 pcs to stock for “Polo T-Shirt Navy XL”').waitFor();
      const variant = await variantOf(10);
      assert.deepEqual([variant.id, variant.sellPrice], [first.id, 549]);
      await until(async () => (await localRows(page, 'purchases')).find((p) => p.id === billId)?.items[0].stockAdded === true, 'the line stocked');
    },
  },
  {
    name: 'purchases: a variant line waiting on the products screen\'s Add Product opens the variant import and comes in there',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kurta = product(s, { name: 'Kurta Cotton', qty: 0, buyPrice: 400, sellPrice: 599, category: 'Ethnic' });
      const billId = randomUUID();
      const items = [{ name: 'Kurta Cotton', size: '38', colour: 'Black', qty: 5, buyRate: 400, unit: 'pcs', taxable: 2000, tax: 0, total: 2000 }];
      const bill = {
        id: billId, type: 'purchase_invoice', storeId: s, companyId: 'default', supplierName: 'Moon Garments', date: todayIST(), invoiceNo: 'PI-KRT', status: 'Unpaid',
        paymentStatus: 'unpaid', total: 2000, amount: 2000, invoiceKind: 'variant', isVariantInvoice: true, items, stockApplied: [], synced: 1,
      };
      await b.sql(`insert into public.purchases (id, store_id, type, invoice_no, date, status, total, amount, items, remarks)
        values ('${billId}', '${s}', 'purchase_invoice', 'PI-KRT', '${bill.date}', 'Unpaid', 2000, 2000, '${JSON.stringify(items)}'::jsonb, '${JSON.stringify({ supplierName: 'Moon Garments' })}')`);
      await openShop(page, b, owner, { view: 'inventory', seed: { products: [kurta], purchases: [bill] } });

      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByRole('region', { name: 'Import from Purchase Bill' }).getByRole('button', { name: /Kurta Cotton/ }).click({ timeout: 30_000 });
      const one = page.getByRole('dialog', { name: 'Import Variant Stock' });
      await one.getByText('Remaining: 5 pcs').waitFor({ timeout: 30_000 });
      assert.equal(await one.getByRole('combobox', { name: 'Parent product' }).locator('option:checked').textContent(), 'Kurta Cotton');
      await page.screenshot({ path: join(artifactsDir, 'products-variant-line-import.png'), fullPage: true });
      await one.getByRole('button', { name: 'Add Stock' }).click();
      await page.getByText('Added 5 pcs to Kurta Cotton - 38 - Black').waitFor();
      const variant = await until(async () => (await localRows(page, 'products')).find((p) => p.parentId === kurta.id && p.qty === 5), 'the new variant at 5');
      assert.deepEqual([variant.name, variant.size, variant.colour], ['Kurta Cotton - 38 - Black', '38', 'Black']);
      await until(async () => (await localRows(page, 'purchases')).find((p) => p.id === billId)?.items[0].stockAdded === true, 'the line stocked');
    },
  },
];

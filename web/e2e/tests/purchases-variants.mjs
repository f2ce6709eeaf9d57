// A bill line of sizes and colours shared out over the variants of its parent product, against the
// real local back end: the parent is found by name, a variant is added from the line's own size and
// colour, and the saved share brings the stock in and marks the line stocked.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);

export const tests = [
  {
    name: 'purchases: a variant line goes to a new Navy XL variant of its parent through the import dialog',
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

      await page.getByRole('listitem', { name: /from Star Traders/ }).getByRole('button', { name: 'Add Stock from Invoice' }).click();
      const dialog = page.getByRole('dialog', { name: 'Allocate to Variants' });
      await dialog.getByTestId('variant-parent').filter({ hasText: 'Polo T Shirt' }).waitFor({ timeout: 30_000 });
      await dialog.getByRole('button', { name: '+ Add Variant' }).click();
      const form = page.getByRole('dialog', { name: '+ Add Variant' });
      assert.deepEqual([await form.getByLabel('Size').inputValue(), await form.getByLabel('Colour').inputValue(), await form.getByLabel('Opening stock').inputValue()], ['XL', 'Navy', '10']);
      await form.getByLabel('Selling price').pressSequentially('549', { delay: 40 });
      await form.getByRole('button', { name: '+ Add Variant' }).click();
      await page.getByText('Added variant: Polo T Shirt - XL · Navy').waitFor();
      await dialog.getByTestId('allocation-footer').filter({ hasText: 'Allocated: 10 / 10 pcs Fully Allocated ✓' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-variant-allocation.png'), fullPage: true });
      await dialog.getByRole('button', { name: 'Save Stock' }).click();
      await page.getByText('Saved 10 pcs to stock for “Polo T-Shirt Navy XL”').waitFor();
      const variant = await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Polo T Shirt - XL · Navy' && p.qty === 10), 'the variant at 10');
      assert.deepEqual([variant.parentId, variant.sellPrice, variant.size, variant.colour], [polo.id, 549, 'XL', 'Navy']);
      await until(async () => (await localRows(page, 'purchases')).find((p) => p.id === billId)?.items[0].stockAdded === true, 'the line stocked');
    },
  },
];

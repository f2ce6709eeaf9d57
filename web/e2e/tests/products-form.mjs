// The product form's tracking fields against the real local back end: a batch-tracked product is
// refused without its batch number and expiry, then saved with its batch.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

export const tests = [
  {
    name: 'products form: a batch-tracked product needs its batch number and expiry before it saves',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'inventory', settings: { inventoryBillingFeatures: { batchTrackingEnabled: true } } });
      await page.waitForLoadState('networkidle');
      await page.getByRole('button', { name: 'Add Product' }).click();
      const form = page.getByRole('dialog', { name: 'Add Product' });
      await form.getByLabel('Product Name').fill('Paracetamol 500');
      await form.getByLabel('Supplier').fill('Ravi Pharma');
      await form.getByLabel('Buy Price').fill('20');
      await form.getByLabel('Sell Price').fill('30');
      await form.getByLabel('Qty').fill('10');
      await form.getByLabel('GST (%)').fill('5');
      await form.getByLabel('Tracking').selectOption({ label: 'Batch / expiry' });
      await form.getByRole('button', { name: 'Add Product' }).click();
      await page.getByText('Batch Number and Expiry Date are required for tracked items').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'products-form-batch-refused.png') });
      assert.equal((await localRows(page, 'products')).some((p) => p.name === 'Paracetamol 500'), false);

      await form.getByLabel('Batch Number').fill('PCM-24');
      await form.getByLabel('Expiry Date').fill('2027-06-30');
      await form.getByRole('button', { name: 'Add Product' }).click();
      await form.waitFor({ state: 'detached' });
      const saved = await until(async () => (await localRows(page, 'products')).find((p) => p.name === 'Paracetamol 500'), 'the product');
      assert.equal(saved.isBatchTracked, true);
      assert.equal(saved.qty, 10);
      const batch = await until(async () => (await localRows(page, 'product_batches')).find((r) => r.productId === saved.id), 'its batch');
      assert.deepEqual([batch.batchNumber, batch.expiryDate, batch.qty], ['PCM-24', '2027-06-30', 10]);
      await page.screenshot({ path: join(artifactsDir, 'products-form-batch-saved.png') });
    },
  },
];

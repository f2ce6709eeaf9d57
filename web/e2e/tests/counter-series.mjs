// A second device joining a store that already sells elsewhere is asked once for its counter id,
// and its bills then run in a series of their own.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product } from '../shop.mjs';

export const tests = [
  {
    name: 'a second till is asked for its counter id on its first bill and numbers its bills C2-INV-…',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const today = new Date().toISOString().slice(0, 10);
      const tea = product(s, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, synced: 0 });
      const fromTillOne = {
        id: randomUUID(), invoiceNo: 'INV-004', storeId: s, companyId: 'default', date: `${today}T10:00:00+05:30`, customerName: 'Ravi',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', items: [], grandTotal: 100, receivedAmount: 100, payments: [], synced: 1,
      };
      await openShop(page, b, owner, { view: 'billing', seed: { products: [tea], invoices: [fromTillOne] }, counterPrompt: true });
      const dialog = page.getByRole('dialog', { name: "This device's counter" });
      await dialog.waitFor();
      await page.screenshot({ path: join(artifactsDir, 'counter-series-ask.png'), fullPage: true });
      await dialog.getByLabel('Counter ID').click();
      await page.keyboard.type('c-2', { delay: 30 });
      await dialog.getByRole('button', { name: 'Use this counter' }).click();
      await dialog.getByText('Use 1 to 6 letters or digits').waitFor();
      await dialog.getByLabel('Counter ID').click();
      for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
      await page.keyboard.type('c2', { delay: 30 });
      await page.keyboard.press('Enter');
      await dialog.waitFor({ state: 'detached' });
      await page.getByTestId('invoice-number').filter({ hasText: '#C2-INV-001' }).waitFor();
      assert.equal(await page.evaluate(() => localStorage.getItem('counterId')), 'C2');

      // Asked once: a reload opens the bill without the question.
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByTestId('invoice-number').filter({ hasText: '#C2-INV-001' }).waitFor();
      assert.equal(await dialog.count(), 0);
      assert.deepEqual((await localRows(page, 'invoices')).map((i) => i.invoiceNo), ['INV-004']);
      await page.screenshot({ path: join(artifactsDir, 'counter-series-number.png'), fullPage: true });
    },
  },
];

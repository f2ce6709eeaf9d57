// Purchases against the real local back end: a bill of three lines from a new supplier, its stock
// taken in through the bulk grid filled from the bill, a part payment on Supplier Management, one
// due on Supplier Pay and the bill, the statement PDF's totals, and deleting the bill taking back
// exactly what it added.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, openView, product, until } from '../shop.mjs';

async function typeInto(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text);
}

const byName = (rows, name) => rows.find((p) => p.name === name);

export const tests = [
  {
    name: 'purchases: a bill from Star Traders is stocked, part paid, shows one due everywhere, prints its statement and is deleted back to zero',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const dal = product(s, { name: 'Toor Dal', qty: 2, buyPrice: 90, sellPrice: 120, category: 'Grocery', vendor: 'Star Traders' });
      const oil = product(s, { name: 'Mustard Oil', qty: 0, buyPrice: 140, sellPrice: 180, category: 'Grocery' });
      await openShop(page, b, owner, { view: 'purchaseInvoices', seed: { products: [dal, oil] } });

      await page.locator('[data-view] h1', { hasText: 'Purchase Invoices' }).waitFor();
      await page.getByRole('button', { name: 'Create', exact: true }).click();
      const editor = page.getByRole('dialog', { name: 'New Purchase Invoice' });
      await typeInto(editor.getByLabel('Supplier Name'), 'Star Traders');
      const lines = [['Rice 25kg', '10', '800'], ['Toor Dal', '5', '100'], ['Mustard Oil', '4', '150']];
      for (const [i, [name, qty, rate]] of lines.entries()) {
        if (i > 0) await editor.getByRole('button', { name: '+ Add Item' }).click();
        await typeInto(editor.getByLabel(`Item ${i + 1} name`), name);
        await typeInto(editor.getByLabel(`Item ${i + 1} quantity`), qty);
        await typeInto(editor.getByLabel(`Item ${i + 1} rate`), rate);
      }
      await until(async () => (await editor.getByTestId('purchase-total').textContent()) === '₹9,100.00', 'the bill total');
      await editor.getByText('For your accountant (optional)').click();
      await editor.getByLabel('Payment reference / note (optional)').pressSequentially('Bill 4471', { delay: 30 });
      await page.screenshot({ path: join(artifactsDir, 'purchases-editor.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Purchase invoice saved (unpaid) — Star Traders').waitFor();
      const [saved] = (await localRows(page, 'purchases')).filter((r) => r.type === 'purchase_invoice');
      assert.deepEqual([saved.ca.paymentReference, saved.ca.purpose ?? 'business', saved.ca.paymentSource], ['Bill 4471', 'business', 'business']);

      const card = page.getByRole('listitem', { name: /Purchase invoice PI-\w+ from Star Traders/ });
      await card.getByRole('button', { name: 'Add Stock from Invoice' }).click();
      const grid = page.getByRole('table', { name: 'Bulk Product Manager' });
      await grid.waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-stock-grid.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByText('Stock saved: updated 2, added 1 items').waitFor();
      const stocked = await until(async () => {
        const rows = await localRows(page, 'products');
        return byName(rows, 'Rice 25kg') && rows;
      }, 'the new product');
      assert.deepEqual([byName(stocked, 'Rice 25kg').qty, byName(stocked, 'Toor Dal').qty, byName(stocked, 'Mustard Oil').qty], [10, 7, 4]);
      await card.getByText('STOCK ✓').waitFor();

      await openView(page, 'inventory');
      await page.getByText('Rice 25kg').first().waitFor({ timeout: 30_000 });
      await page.screenshot({ path: join(artifactsDir, 'purchases-products-after-stock.png'), fullPage: true });

      await openView(page, 'suppliers');
      await page.locator('[data-view] h1', { hasText: 'Supplier Management' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: /Star Traders/ }).click();
      const sheet = page.getByRole('dialog', { name: 'Star Traders' });
      await sheet.getByRole('button', { name: '💰 Pay' }).click();
      const pay = page.getByRole('dialog', { name: /Pay bill/ });
      await typeInto(pay.getByLabel('Amount'), '4000');
      await pay.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Payment of ₹4,000.00 recorded for Star Traders').waitFor();
      await until(async () => (await sheet.getByTestId('supplier-due').textContent()) === '₹5,100.00', 'the due after a part payment');
      await sheet.getByRole('row', { name: /Bill PI-/ }).getByText('Partial').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-supplier-sheet.png'), fullPage: true });

      const download = page.waitForEvent('download');
      await sheet.getByRole('button', { name: 'Statement PDF' }).click();
      const pdf = await (await download).path();
      const text = readFileSync(pdf, 'latin1');
      for (const want of ['Supplier Statement', 'Total billed: Rs 9100.00', 'Total paid: Rs 4000.00', 'Balance due: Rs 5100.00']) assert.ok(text.includes(want), `the statement says ${want}`);
      // the same statement through the share dialog
      await sheet.getByRole('button', { name: 'Share Statement' }).click();
      const chooser = page.getByRole('dialog', { name: 'Share Statement', exact: true });
      await chooser.getByRole('button', { name: /WhatsApp — online link/ }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-statement-share.png'), fullPage: true });
      const shared = page.waitForEvent('download');
      await chooser.getByRole('button', { name: /^Download PDF Save/ }).click();
      const sharedText = readFileSync(await (await shared).path(), 'latin1');
      for (const want of ['Total billed: Rs 9100.00', 'Balance due: Rs 5100.00']) assert.ok(sharedText.includes(want), `the shared statement says ${want}`);
      await sheet.getByRole('button', { name: 'Close' }).click();

      await openView(page, 'payouts');
      await page.locator('[data-view] h1', { hasText: 'Supplier Pay' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.getByRole('row', { name: 'Supplier Star Traders' }).getByTestId('payout-due').textContent(), '₹5,100.00');
      await page.screenshot({ path: join(artifactsDir, 'purchases-supplier-pay.png'), fullPage: true });

      await openView(page, 'purchaseInvoices');
      await page.locator('[data-view] h1', { hasText: 'Purchase Invoices' }).waitFor({ timeout: 30_000 });
      const bill = page.getByRole('listitem', { name: /from Star Traders/ });
      assert.equal(await bill.getByTestId('bill-due').textContent(), 'Due: ₹5,100.00');
      // the card's Share opens the bill and asks for a number when the supplier has none
      await bill.getByRole('button', { name: 'Share', exact: true }).click();
      const billView = page.getByRole('dialog', { name: 'Purchase Invoice' });
      await billView.getByRole('group', { name: 'WhatsApp / mobile number' }).getByText('Please enter a WhatsApp/mobile number', { exact: false }).waitFor();
      await billView.getByRole('button', { name: 'Close' }).first().click();
      await billView.waitFor({ state: 'detached' });
      await bill.getByRole('button', { name: 'Delete' }).click();
      await page.getByRole('dialog', { name: 'Delete purchase invoice?' }).getByRole('button', { name: 'Delete' }).click();
      await page.getByText(/Purchase invoice deleted/).waitFor();
      const after = await until(async () => {
        const rows = await localRows(page, 'products');
        return !byName(rows, 'Rice 25kg') && rows;
      }, 'the bill\'s product gone');
      assert.deepEqual([byName(after, 'Toor Dal').qty, byName(after, 'Mustard Oil').qty], [2, 0], 'each stock back exactly');
      assert.equal((await localRows(page, 'purchases')).filter((p) => !p.isDailyMode).length, 0, 'the bill and its payment are gone');

      await openView(page, 'suppliers');
      await page.locator('[data-view] h1', { hasText: 'Supplier Management' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.getByRole('button', { name: /Star Traders/ }).getByTestId('supplier-pending').textContent(), 'Clear');
      await page.screenshot({ path: join(artifactsDir, 'purchases-after-delete.png'), fullPage: true });

      // the cloud got the bill's stock changes once each, and the deletion
      await until(async () => (await b.sql(`select count(*) from public.purchases where store_id = '${s}' and type = 'purchase_invoice' and coalesce(remarks, '') not like '%"isDailyMode":true%'`)) === '0', 'the cloud without the bill', 30_000);
      await until(async () => (await b.sql(`select string_agg(name || '=' || stock_quantity::float, ',' order by name) from public.products where store_id = '${s}'`)) === 'Mustard Oil=0,Toor Dal=2', 'the cloud stock back', 30_000);
    },
  },
];

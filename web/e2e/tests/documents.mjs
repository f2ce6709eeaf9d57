// Documents after and before the sale, end to end against the real local back end: a quote
// converted into an invoice, an estimate that takes stock and is delivered as an invoice, a
// return with its credit note, and the invoice history finding each with the viewer showing it.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop } from '../shop.mjs';

async function openApp(page, b, owner, seed) {
  await openShop(page, b, owner, { view: 'billing', seed });
  await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
}

async function waitForRow(page, table, test, what) {
  for (let i = 0; i < 100; i++) {
    const rows = await localRows(page, table);
    const hit = rows.find(test);
    if (hit) return hit;
    await page.waitForTimeout(100);
  }
  throw new Error(`no ${what} in ${table}`);
}

const nav = (page, name) => page.getByRole('complementary', { name: 'Main navigation' }).getByRole('button', { name, exact: true }).click();

export const tests = [
  {
    name: 'a quote becomes an invoice, an estimate takes stock and is delivered, a return gives a credit note, and the history finds and shows each',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 800, buyPrice: 500, qty: 5, gstRate: 0, unit: 'pcs', type: 'product', category: 'General', synced: 0 };
      await openApp(page, b, owner, { products: [kettle] });

      // ---- a quote for two kettles, written on the billing screen
      await page.getByRole('button', { name: 'Quote', exact: true }).click();
      for (let i = 0; i < 2; i++) {
        await page.getByLabel('Scan box').fill('KET-1');
        await page.getByLabel('Scan box').press('Enter');
      }
      await page.getByLabel('Customer name').fill('Lakshmi Traders');
      await page.getByLabel('Phone').fill('9000011111');
      await page.getByRole('button', { name: 'Save Quote' }).click();
      await page.getByText('Quote Saved Successfully').waitFor({ timeout: 20_000 });
      const quote = await waitForRow(page, 'quotations', (q) => q.docType === 'quotation', 'quote');
      assert.equal(quote.invoiceNo, 'QT - 001 ');
      assert.equal(quote.grandTotal, 1600);
      assert.equal((await localRows(page, 'products')).find((p) => p.id === kettle.id).qty, 5, 'a quote takes no stock');

      // ---- the quote, converted and saved
      await nav(page, 'Quotations');
      await page.getByRole('heading', { name: 'Quotations history' }).waitFor();
      await page.getByText('Lakshmi Traders').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-quotations.png'), fullPage: true });
      await page.getByRole('button', { name: 'Convert to Invoice' }).click();
      await page.getByText('Quote loaded as Invoice. Please review and save.').waitFor();
      assert.equal(await page.getByLabel('Customer name').inputValue(), 'Lakshmi Traders');
      // leaving the form now would leave the quote as it was
      assert.equal((await localRows(page, 'quotations')).find((q) => q.id === quote.id).status, 'Draft');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const converted = await waitForRow(page, 'quotations', (q) => q.id === quote.id && q.status === 'Converted', 'converted quote');
      const fromQuote = (await localRows(page, 'invoices')).find((i) => i.id === converted.convertedInvoiceId);
      assert.equal(fromQuote.grandTotal, 1600);
      await waitForRow(page, 'products', (p) => p.id === kettle.id && p.qty === 3, 'kettle sold twice');

      // ---- an estimate: saved on the billing screen, it takes the stock at once
      await page.waitForFunction(() => document.querySelector('[aria-label="Customer name"]')?.value === '');
      await page.getByRole('button', { name: 'Estimate', exact: true }).click();
      await page.getByLabel('Scan box').fill('KET-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Ravi Kumar');
      await page.getByLabel('Phone').fill('9000022222');
      await page.getByRole('button', { name: 'Credit', exact: true }).click();
      await page.getByRole('button', { name: 'Save Estimate' }).click();
      await page.getByText(/Estimate EST-0001 saved · stock deducted/).waitFor({ timeout: 20_000 });
      await waitForRow(page, 'products', (p) => p.id === kettle.id && p.qty === 2, 'stock taken by the estimate');
      await nav(page, 'Estimates');
      await page.getByText('Ravi Kumar').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-estimates.png'), fullPage: true });
      await page.getByRole('button', { name: 'Deliver / Convert to Invoice' }).click();
      const deliver = page.getByRole('dialog', { name: 'Deliver & Convert' });
      await deliver.getByText('Balance ₹800.00 — how is it settled?').waitFor();
      await deliver.getByRole('radio', { name: 'UPI' }).check();
      await deliver.getByRole('button', { name: 'Confirm — Deliver & Make Invoice' }).click();
      await page.getByText(/Estimate EST-0001 converted to Invoice/).waitFor();
      const viewer = page.getByTestId('viewer-document');
      await viewer.getByText('SALES INVOICE').waitFor();
      assert.match(await page.getByTestId('viewer-total').innerText(), /₹800\.00/);
      await page.screenshot({ path: join(artifactsDir, 'documents-estimate-invoice.png'), fullPage: true });
      await page.getByRole('dialog', { name: 'SALES INVOICE' }).getByRole('button', { name: 'Close', exact: true }).click();
      const estimate = await waitForRow(page, 'quotations', (q) => q.docType === 'sales_estimate' && q.status === 'Converted', 'converted estimate');
      assert.equal(estimate.stockStatus, null);
      const fromEstimate = await waitForRow(page, 'invoices', (i) => i.estimateRef === estimate.id, 'invoice of the estimate');
      assert.equal(fromEstimate.paymentMethod, 'upi');
      assert.equal(fromEstimate.estimateRef, estimate.id);
      // delivered stock was taken when the estimate was saved, not a second time
      assert.equal((await localRows(page, 'products')).find((p) => p.id === kettle.id).qty, 2);

      // ---- a return of one kettle from the quote's invoice, found in the history
      await nav(page, 'Saved Invoices');
      await page.getByRole('main').getByRole('heading', { name: 'Invoices', level: 1 }).waitFor();
      await page.getByLabel('Search by customer, phone or bill number...').fill('lakshmi');
      await page.getByRole('cell', { name: 'Lakshmi Traders', exact: true }).click();
      const panel = page.getByRole('dialog', { name: 'Lakshmi Traders' });
      await panel.locator(`[data-bill="${fromQuote.invoiceNo}"]`).getByRole('button', { name: 'Return' }).click();
      const dialog = page.getByRole('dialog', { name: 'Process Return' });
      await dialog.getByLabel('Quantity to return for Steel Kettle').fill('1');
      await dialog.getByText('Total Refund: ₹800.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-return.png'), fullPage: true });
      await dialog.getByRole('button', { name: 'Confirm Return' }).click();
      await page.getByText('Return processed! Refund: ₹800.00').waitFor();
      const note = await waitForRow(page, 'invoices', (i) => i.type === 'credit_note', 'credit note');
      assert.equal(note.invoiceNo, `CN-${fromQuote.invoiceNo}`);
      assert.equal(note.grandTotal, -800);
      await waitForRow(page, 'products', (p) => p.id === kettle.id && p.qty === 3, 'returned kettle back in stock');
      const expense = await waitForRow(page, 'expenses', (e) => e.linkedInvoiceId === note.id, 'cash refund');
      assert.equal(expense.amount, 800);

      // the credit note is listed under Refunded and the viewer shows the stored total
      await panel.getByRole('button', { name: 'Close', exact: true }).click();
      await page.getByRole('tab', { name: 'Refunded' }).click();
      await page.getByRole('cell', { name: 'Lakshmi Traders', exact: true }).click();
      await panel.locator(`[data-bill="${note.invoiceNo}"]`).getByText('Refunded', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-customer-panel.png') });
      await panel.locator(`[data-bill="${note.invoiceNo}"]`).getByRole('button', { name: 'View' }).click();
      await viewer.getByText('REFUND INVOICE').waitFor();
      assert.match(await page.getByTestId('viewer-total').innerText(), /-₹800\.00/);
      await page.screenshot({ path: join(artifactsDir, 'documents-credit-note.png'), fullPage: true });
      await page.getByRole('dialog', { name: 'REFUND INVOICE' }).getByRole('button', { name: 'Close', exact: true }).click();

      // the estimate's invoice is in today's history too
      await page.getByRole('tab', { name: 'All' }).click();
      await page.getByLabel('Search by customer, phone or bill number...').fill('');
      await page.getByRole('cell', { name: 'Ravi Kumar', exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-history.png'), fullPage: true });
    },
  },
];

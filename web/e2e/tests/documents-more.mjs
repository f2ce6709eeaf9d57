// More of what a shop does with saved bills, against the real local back end: an exchange through
// the return dialog, a bulk delete that puts the stock back, a customer discount, the phone view of
// a bill and the desktop shell's print preview.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product } from '../shop.mjs';

async function waitForRow(page, table, test, what) {
  for (let i = 0; i < 100; i++) {
    const hit = (await localRows(page, table)).find(test);
    if (hit) return hit;
    await page.waitForTimeout(100);
  }
  throw new Error(`no ${what} in ${table}`);
}

function bill(storeId, no, customerName, customerPhone, p, qty) {
  const now = new Date().toISOString();
  return {
    id: randomUUID(), storeId, companyId: 'default', invoiceNo: no, date: now, createdAt: now, customerName, customerPhone, category: 'sales', type: 'intra',
    documentStatus: 'final', paymentMethod: 'cash', paymentStatus: 'Paid', grandTotal: p.sellPrice * qty, receivedAmount: p.sellPrice * qty, synced: 1,
    items: [{ id: randomUUID(), productId: p.id, description: p.name, qty, rate: p.sellPrice, gstRate: 0, isTaxInclusive: true }],
  };
}

const openCustomer = async (page, name) => {
  await page.getByRole('cell', { name, exact: true }).click();
  return page.getByRole('dialog', { name });
};

export const tests = [
  {
    name: 'an exchange swaps a kettle for a lamp, a bulk delete restores stock, a customer gets a discount, and a phone shows the bill',
    backend: true,
    timeoutMs: 240_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', sellPrice: 800, qty: 5 });
      const lamp = product(s, { name: 'Desk Lamp', sellPrice: 1000, qty: 2 });
      const mug = product(s, { name: 'Clay Mug', sellPrice: 300, qty: 4 });
      const meena = bill(s, 'INV-101', 'Meena Stores', '9000044444', kettle, 2);
      const suresh1 = bill(s, 'INV-102', 'Suresh Rao', '9000055555', mug, 3);
      const suresh2 = bill(s, 'INV-103', 'Suresh Rao', '9000055555', mug, 1);
      const asha = bill(s, 'INV-104', 'Asha Nair', '9000066666', mug, 1);
      await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle, lamp, mug], invoices: [meena, suresh1, suresh2, asha] } });

      // ---- an exchange: one kettle back, a lamp out, the customer owes the difference
      let panel = await openCustomer(page, 'Meena Stores');
      await panel.locator('[data-bill="INV-101"]').getByRole('button', { name: 'Return' }).click();
      await page.getByRole('dialog', { name: 'Process Return' }).getByRole('switch').check();
      const dialog = page.getByRole('dialog', { name: 'Process Exchange' });
      await dialog.getByLabel('Quantity to exchange for Steel Kettle').fill('1');
      await dialog.getByRole('button', { name: '+ Add Item' }).click();
      await dialog.getByRole('button', { name: /Desk Lamp/ }).click();
      await dialog.getByText('Amount Due:').waitFor();
      assert.match(await dialog.getByText(/New Items Value:/).locator('..').innerText(), /₹1,000\.00/);
      await page.screenshot({ path: join(artifactsDir, 'documents-exchange.png'), fullPage: true });
      await dialog.getByRole('button', { name: 'Confirm Exchange' }).click();
      await page.getByText('Exchange processed! Amount due: ₹200.00').waitFor();
      const exchanged = await waitForRow(page, 'invoices', (i) => i.id === meena.id && i.exchangeStatus === 'has_exchanges', 'exchanged bill');
      assert.equal(exchanged.items[0].exchangedQty, 1);
      assert.equal(exchanged.items[1].description, 'Desk Lamp');
      assert.equal(exchanged.items[1].isExchangeAddition, true);
      await waitForRow(page, 'products', (p) => p.id === kettle.id && p.qty === 6, 'kettle back in stock');
      await waitForRow(page, 'products', (p) => p.id === lamp.id && p.qty === 1, 'lamp taken from stock');
      const tx = await waitForRow(page, 'exchange_transactions', (t) => t.invoiceId === meena.id, 'exchange record');
      assert.equal(tx.refundMode, null);
      assert.equal(tx.amount, 200);

      // ---- the customer panel's details, figures and a discount
      await panel.getByText('Personal Details').waitFor();
      await panel.getByRole('button', { name: 'Apply Discount' }).click();
      const discount = page.getByRole('dialog', { name: 'Apply Discount' });
      await discount.getByText('Customer: Meena Stores').waitFor();
      await discount.getByLabel('Discount Type').selectOption('fixed');
      await discount.getByLabel('Discount Amount').fill('50');
      await page.screenshot({ path: join(artifactsDir, 'documents-discount.png'), fullPage: true });
      await discount.getByRole('button', { name: 'Apply' }).click();
      await page.getByText('Discount of 50₹ applied to Meena Stores').waitFor();
      await panel.getByRole('button', { name: 'Close', exact: true }).click();

      // ---- bulk delete: two customers chosen, one bill left unticked and kept
      await page.getByLabel('Select Suresh Rao').check();
      await page.getByLabel('Select Asha Nair').check();
      await page.getByRole('button', { name: 'Delete Permanently' }).click();
      const picker = page.getByRole('dialog', { name: 'Which bills do you want to delete?' });
      await picker.getByLabel('Select bill INV-104').uncheck();
      await page.screenshot({ path: join(artifactsDir, 'documents-bulk-delete.png'), fullPage: true });
      await picker.getByRole('button', { name: 'Delete selected (2) · ₹1,200.00' }).click();
      await page.getByRole('dialog', { name: 'Delete 2 bill(s), ₹1,200.00?' }).getByRole('button', { name: 'Delete' }).click();
      await page.getByText('Successfully deleted 2 invoices.').waitFor({ timeout: 30_000 });
      await page.screenshot({ path: join(artifactsDir, 'documents-after-bulk-delete.png'), fullPage: true });
      await waitForRow(page, 'products', (p) => p.id === mug.id && p.qty === 8, 'mugs back in stock');
      const left = (await localRows(page, 'invoices')).map((i) => i.invoiceNo).sort();
      assert.deepEqual(left, ['INV-101', 'INV-104']);
      // the cloud rows go too, some straight away and some through the queue
      let cloud = '';
      for (let i = 0; i < 100 && cloud !== 'INV-101,INV-104'; i++) {
        cloud = await b.sql(`select string_agg(invoice_number, ',' order by invoice_number) from public.invoices where store_id = '${s}'`);
        if (cloud !== 'INV-101,INV-104') await page.waitForTimeout(100);
      }
      assert.equal(cloud, 'INV-101,INV-104');

      // ---- the same bill on a phone: the compact viewer, its PDF and its WhatsApp share
      await page.getByText('Successfully deleted 2 invoices.').waitFor({ state: 'hidden', timeout: 20_000 });
      await page.setViewportSize({ width: 390, height: 844 });
      await page.evaluate(() => { window.open = (url) => (window.__opened.push(String(url)), {}); });
      panel = await openCustomer(page, 'Meena Stores');
      await panel.locator('[data-bill="INV-101"]').getByRole('button', { name: 'View' }).click();
      const phone = page.getByRole('dialog', { name: 'SALES INVOICE' });
      await phone.getByRole('heading', { name: '#INV-101' }).waitFor();
      await phone.getByRole('button', { name: 'Share' }).click();
      await phone.getByRole('button', { name: 'Sent!' }).waitFor();
      await phone.getByRole('button', { name: 'PDF' }).click();
      const opened = await page.evaluate(() => window.__opened);
      assert.ok(opened.some((u) => u.startsWith('https://wa.me/919000044444?text=') && decodeURIComponent(u).includes('SALES INVOICE #INV-101')), opened.join('\n'));
      await page.waitForFunction(() => window.__opened.some((u) => u.startsWith('blob:')));
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-viewer.png') });
    },
  },
  {
    name: 'the desktop shell prints a bill through its preview, with WhatsApp beside it',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.addInitScript(() => {
        window.__KESTROVA_INTERNALS__ = { invoke: async () => null, listen: () => () => {} };
      });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', sellPrice: 800, qty: 5 });
      const sale = bill(s, 'INV-201', 'Meena Stores', '9000044444', kettle, 1);
      await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle], invoices: [sale] } });
      const panel = await openCustomer(page, 'Meena Stores');
      await panel.locator('[data-bill="INV-201"]').getByRole('button', { name: 'View' }).click();
      await page.getByRole('dialog', { name: 'SALES INVOICE' }).getByRole('button', { name: 'Print', exact: true }).click();
      const preview = page.getByRole('dialog', { name: 'SALES INVOICE — Print preview' });
      await preview.getByText('INV-201 · ₹800.00').waitFor();
      assert.equal(await preview.getByRole('button', { name: 'Email' }).isDisabled(), true, 'no e-mail on the bill');
      await page.screenshot({ path: join(artifactsDir, 'documents-print-preview.png'), fullPage: true });
      await preview.getByRole('button', { name: 'WhatsApp' }).click();
      await preview.getByRole('button', { name: 'Print', exact: true }).click();
      await page.waitForFunction(() => window.__printed === 1);
      const opened = await page.evaluate(() => window.__opened);
      assert.ok(opened.some((u) => u.startsWith('https://wa.me/919000044444')), opened.join('\n'));
    },
  },
];

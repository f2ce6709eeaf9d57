// More of what a shop does with saved bills, against the real local back end: an exchange through
// the return dialog, a bulk delete that puts the stock back, a customer discount, the phone view of
// a bill and the desktop shell's print preview; in Hindi, a quotation's PDF and the invoice history.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, openView, product } from '../shop.mjs';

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
      const now = new Date().toISOString();
      const doc = (over) => ({ id: randomUUID(), storeId: s, companyId: 'default', date: now, customerName: 'Kavya Traders', customerPhone: '9000077777', synced: 0,
        items: [{ id: randomUUID(), productId: lamp.id, description: 'Desk Lamp', qty: 1, rate: 1000, gstRate: 0 }], grandTotal: 1000, ...over });
      const quotations = [
        doc({ docType: 'quotation', invoiceNo: 'QT - 007 ', status: 'Draft', validUntil: '2099-01-31' }),
        doc({ docType: 'restock', invoiceNo: 'RS-0003', customerName: '', grandTotal: 0, restockCategory: 'sales',
          items: [{ id: randomUUID(), productId: lamp.id, description: 'Desk Lamp', qty: 6, currentQty: 1, vendor: 'Ravi Agencies' }] }),
        doc({ docType: 'sales_estimate', invoiceNo: 'EST-0042', status: 'Open', paymentStatus: 'credit', advancePaid: 0, balanceDue: 1000, stockStatus: 'reserved' }),
      ];
      await openShop(page, b, owner, { view: 'invoices', seed: { products: [kettle, lamp, mug], invoices: [meena, suresh1, suresh2, asha], quotations } });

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
      await page.setViewportSize({ width: 375, height: 812 });
      await page.evaluate(() => { window.open = (url) => (window.__opened.push(String(url)), {}); });
      // the history is a list of cards at this width: nothing runs off the side
      await page.getByRole('list', { name: 'Invoices' }).getByRole('button', { name: 'Open Meena Stores' }).waitFor();
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the phone history scrolls sideways');
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-history.png') });
      await page.getByRole('button', { name: 'Open Meena Stores' }).click();
      panel = page.getByRole('dialog', { name: 'Meena Stores' });
      await panel.locator('[data-bill="INV-101"]').waitFor();
      assert.ok(await panel.evaluate((el) => el.firstElementChild.scrollWidth <= window.innerWidth), 'the customer panel is wider than the phone');
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-customer.png') });
      await panel.locator('[data-bill="INV-101"]').getByRole('button', { name: 'WhatsApp' }).click();
      await page.waitForFunction(() => window.__opened.some((u) => u.startsWith('https://wa.me/919000044444?text=')));
      await page.evaluate(() => { window.__opened.length = 0; });
      await panel.locator('[data-bill="INV-101"]').getByRole('button', { name: 'View' }).click();
      const phone = page.getByRole('dialog', { name: 'SALES INVOICE' });
      await phone.getByRole('heading', { name: '#INV-101' }).waitFor();
      // Share opens the share dialog (its channels are the sharing tests' own)
      await phone.getByRole('button', { name: 'Share' }).click();
      const chooser = page.getByRole('dialog', { name: 'Share invoice' });
      await chooser.getByRole('button', { name: /^WhatsApp — / }).waitFor();
      await chooser.getByRole('button', { name: 'Close' }).click();
      await chooser.waitFor({ state: 'detached' });
      await phone.getByRole('button', { name: 'PDF' }).click();
      await page.waitForFunction(() => window.__opened.some((u) => u.startsWith('blob:')));
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-viewer.png') });

      // quotations as cards with their status pill; the estimates table scrolls in its own box
      await page.evaluate(() => { location.hash = '#quotations'; location.reload(); });
      await page.waitForLoadState('networkidle');
      const quote = page.getByRole('list', { name: 'Quotations' }).locator('[data-quote="QT - 007 "]');
      await quote.getByText('DRAFT', { exact: true }).waitFor();
      await quote.getByRole('button', { name: 'Convert to Invoice' }).waitFor();
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the phone quotations scroll sideways');
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-quotations.png') });
      await page.locator('[data-quote="RS-0003"]').getByRole('button', { name: 'View Quote' }).click();
      const restock = page.getByRole('dialog', { name: 'Restock Request' });
      await restock.getByText('Vendor: Ravi Agencies').waitFor();
      await restock.getByText('Stock: 1', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-restock.png') });
      await restock.getByRole('button', { name: 'Close' }).click();
      await page.evaluate(() => { location.hash = '#estimates'; location.reload(); });
      await page.waitForLoadState('networkidle');
      await page.getByRole('cell', { name: 'EST-0042' }).waitFor();
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the phone estimates scroll sideways');
      await page.screenshot({ path: join(artifactsDir, 'documents-phone-estimates.png') });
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
  {
    name: 'in Hindi a quotation saves a Hindi PDF with its amount in words, and the invoice history asks and answers in Hindi',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 800, qty: 5 });
      await openShop(page, b, owner, { view: 'billing', language: 'hi', seed: { products: [kettle], invoices: [bill(s, 'INV-301', 'Meena Stores', '9876501234', kettle, 1)] } });

      await page.getByRole('group', { name: 'बिलिंग मोड' }).getByRole('button', { name: 'कोटेशन' }).click();
      const scan = page.getByLabel('स्कैन बॉक्स');
      await scan.pressSequentially('KET-1', { delay: 120 });
      await scan.press('Enter');
      await page.getByLabel('ग्राहक का नाम').pressSequentially('Lakshmi', { delay: 120 });
      const download = page.waitForEvent('download');
      await page.getByRole('button', { name: 'कोटेशन सहेजें' }).click();
      await page.getByText('कोटेशन सहेजा गया').waitFor({ timeout: 20_000 });
      const pdfPath = join(artifactsDir, 'documents-quote-hi.pdf');
      await (await download).saveAs(pdfPath);
      const text = execFileSync('pdftotext', ['-layout', pdfPath, '-']).toString();
      for (const english of ['QUOTATION', 'Quotation for', 'Grand Total', 'Rupees Only', 'Eight Hundred']) assert.ok(!text.includes(english), `no "${english}" on the Hindi quotation`);
      assert.ok(text.includes('Lakshmi') && text.includes('800.00'), 'the customer and the amounts stay as text');
      // the Hindi words are drawn as pictures of their text
      assert.ok(execFileSync('pdfimages', ['-list', pdfPath]).toString().split('\n').length > 10, 'the Hindi words are on the page');
      execFileSync('pdftoppm', ['-png', '-r', '80', '-singlefile', pdfPath, join(artifactsDir, 'documents-quote-hi')]);

      await openView(page, 'invoices');
      await page.getByRole('cell', { name: 'Meena Stores', exact: true }).click();
      const panel = page.getByRole('dialog', { name: 'Meena Stores' });
      await panel.locator('[data-bill="INV-301"]').getByRole('button', { name: 'हटाएँ' }).click();
      const confirm = page.getByRole('dialog', { name: 'इनवॉइस हटाएँ?' });
      await confirm.getByText('केवल यह बिल हटेगा। ग्राहक के बाकी बिल सुरक्षित रहेंगे।').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'documents-history-hi.png') });
    },
  },
];

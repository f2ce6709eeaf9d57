// The billing screen's imports and documents against the real local back end: a pasted list and a
// photographed bill becoming cart lines, a quotation with its validity and PDF, an estimate that
// takes its stock at once rather than reserving it, and the E-Way Bill details kept on a bill.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { backend } from '../backend.mjs';
import { localRows, openShop, product } from '../shop.mjs';
import { fakeCameraShowing } from '../fakeCamera.mjs';

const fixture = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures', 'bill-photo.png');

async function waitForRow(page, table, test, what) {
  for (let i = 0; i < 100; i++) {
    const hit = (await localRows(page, table)).find(test);
    if (hit) return hit;
    await page.waitForTimeout(100);
  }
  throw new Error(`no ${what} in ${table}`);
}

const cartNames = (page) => page.getByRole('textbox', { name: 'Item name', exact: true }).evaluateAll((els) => els.map((e) => e.value));
const cartQtys = (page) => page.getByRole('textbox', { name: 'Qty', exact: true }).evaluateAll((els) => els.map((e) => e.value));

export const tests = [
  {
    name: 'a pasted list and a bill photo become cart lines to confirm, a quote saves its PDF, an estimate takes stock without reserving',
    backend: true,
    timeoutMs: 240_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 800, buyPrice: 500, qty: 10 });
      const tea = product(s, { name: 'Tea Powder', barcode: 'TEA-1', sellPrice: 240, buyPrice: 200, qty: 20, gstRate: 5, hsn: '0902' });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [kettle, tea] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      // ---- Smart Paste: a WhatsApp list typed in is read into lines, one is corrected before importing
      await page.getByRole('button', { name: 'Smart Paste' }).click();
      const paste = page.getByRole('dialog', { name: 'Smart Paste' });
      await paste.getByRole('button', { name: 'Parse Text' }).click();
      await paste.getByRole('alert').filter({ hasText: 'Please enter some text.' }).waitFor();
      await paste.getByLabel('Paste list (e.g. from WhatsApp).').pressSequentially('Steel Kettle - 2 pcs - 1600\nTea Powder x3 @ 230\nNotebook - 4 pcs - 35', { delay: 150 });
      await paste.getByRole('button', { name: 'Parse Text' }).click();
      await paste.getByText('Review detected items. Click any field to edit.').waitFor();
      assert.deepEqual(
        await Promise.all([1, 2, 3].flatMap((n) => ['Product Name', 'Qty', 'Price'].map((f) => paste.getByLabel(`${f} ${n}`, { exact: true }).inputValue()))),
        ['Steel Kettle', '2', '1600', 'Tea Powder', '3', '230', 'Notebook', '4', '35'],
      );
      assert.equal(await paste.getByText('In your stock', { exact: true }).count(), 2, 'the two stock names are marked');
      await paste.getByText('Not found in your stock. Type the stock name to link it.').waitFor();
      await paste.getByLabel('Qty 3', { exact: true }).fill('5');
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-paste.png'), fullPage: true });
      await paste.getByRole('button', { name: 'Import 3 Items' }).click();
      await page.getByText('Imported 3 items to bill').waitFor();
      assert.deepEqual(await cartNames(page), ['Steel Kettle', 'Tea Powder', 'Notebook']);
      assert.deepEqual(await cartQtys(page), ['2', '3', '5']);

      // ---- Scan Bill: a photo of a printed bill, read offline, gives its lines and its seller
      await page.getByRole('button', { name: 'Reset New Invoice' }).click();
      await page.getByRole('button', { name: 'Scan Bill' }).click();
      await page.getByRole('dialog', { name: 'Select Photo Source' }).waitFor();
      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: /Gallery/ }).click();
      await (await chooser).setFiles(fixture);
      const scan = page.getByRole('dialog', { name: 'Vision Robot' });
      await scan.getByRole('button', { name: /Offline Scan/ }).click();
      await scan.getByText('OFFLINE SCAN', { exact: true }).waitFor({ timeout: 90_000 });
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-scan.png'), fullPage: true });
      await scan.getByRole('button', { name: 'Import 3 Items' }).click();
      await scan.waitFor({ state: 'detached' });
      assert.deepEqual(await cartNames(page), ['Steel Kettle', 'Tea Powder', 'Jaggery Block']);
      assert.deepEqual(await cartQtys(page), ['2', '3', '1']);
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-cart.png'), fullPage: true });

      // ---- the hand-typed line's note: the text in the camera's frame read, checked, then kept beside what was typed
      const fresh = page.getByLabel('New Item - Add to Stock?');
      await fresh.getByLabel('Issue / Note...').fill('Seller:');
      await fakeCameraShowing(page, ['SRI LAKSHMI AGENCIES']);
      await fresh.getByRole('button', { name: 'Scan Text into Note' }).click();
      const scanText = page.getByRole('dialog', { name: 'Text Scanner' });
      await scanText.getByRole('button', { name: /Offline Scan/ }).click();
      await scanText.getByText('● Offline Scan ready').waitFor({ timeout: 90_000 });
      await scanText.getByRole('button', { name: 'Capture Photo' }).click();
      const read = scanText.getByLabel('Scanned text');
      await read.waitFor({ timeout: 90_000 });
      assert.match(await read.inputValue(), /LAKSHMI/);
      await read.fill('SRI LAKSHMI AGENCIES');
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-scan-note.png'), fullPage: true });
      await scanText.getByRole('button', { name: 'Use This Text' }).click();
      await scanText.waitFor({ state: 'detached' });
      assert.equal(await fresh.getByLabel('Issue / Note...').inputValue(), 'Seller: SRI LAKSHMI AGENCIES');

      // ---- a quotation: its valid-until date is kept and its PDF downloads
      await page.getByRole('button', { name: 'Reset New Invoice' }).click();
      await page.getByRole('button', { name: 'Quote', exact: true }).click();
      await page.getByLabel('Scan box').fill('KET-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Lakshmi Traders');
      await page.getByLabel('Phone').fill('9000011111');
      await page.getByLabel('Valid until').fill('15/01/2030');
      // the payment method is offered on a quote too, and nothing asks for it
      await page.getByText('Payment Method (optional for quote)').waitFor();
      const download = page.waitForEvent('download');
      await page.getByRole('button', { name: 'Save Quote' }).click();
      await page.getByText('Quote Saved Successfully').waitFor({ timeout: 20_000 });
      const file = await download;
      assert.match(file.suggestedFilename(), /^quote_QT.*\.pdf$/);
      const pdfPath = join(artifactsDir, 'billing-documents-quote.pdf');
      await file.saveAs(pdfPath);
      const quote = await waitForRow(page, 'quotations', (q) => q.docType === 'quotation', 'quote');
      assert.equal(quote.validUntil, '2030-01-15');
      const text = execFileSync('pdftotext', ['-layout', pdfPath, '-']).toString();
      for (const want of ['QUOTATION', 'Valid until: 15/01/2030', 'Lakshmi Traders', 'Steel Kettle', '800.00']) assert.ok(text.includes(want), `the PDF shows ${want}`);
      execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', pdfPath, join(artifactsDir, 'billing-documents-quote')]);

      // ---- an estimate with the daily-bill switch off deducts its stock at once
      await page.getByRole('button', { name: 'Estimate', exact: true }).click();
      await page.getByLabel('Scan box').fill('TEA-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Scan box').fill('TEA-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Ramesh');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByTestId('estimate-stock-note').filter({ hasText: 'Stock is deducted when this estimate is saved' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-estimate.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save Estimate' }).click();
      await page.getByText(/saved · stock deducted/).waitFor({ timeout: 20_000 });
      const estimate = await waitForRow(page, 'quotations', (q) => q.docType === 'sales_estimate', 'estimate');
      assert.equal(estimate.stockDeducted, true);
      assert.equal(estimate.stockStatus, null);
      assert.match(estimate.readyBy, /T18:00:00\+05:30$/);
      await waitForRow(page, 'products', (p) => p.id === tea.id && p.qty === 18, 'tea stock taken by the estimate');
    },
  },
  {
    name: 'the E-Way Bill card refuses a bad vehicle number and its details are kept on the saved bill, shown in the preview while it prints',
    backend: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const drill = product(s, { id: randomUUID(), name: 'Power Drill', barcode: 'DRL-1', sellPrice: 3000, buyPrice: 2200, qty: 4, gstRate: 18, hsn: '8467' });
      await openShop(page, b, owner, { view: 'billing', seed: { products: [drill] }, settings: { isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.getByLabel('Scan box').fill('DRL-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Anand Builders');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      // the line's rate taken as including its GST, then back to GST on top
      const summary = page.getByTestId('summary-total');
      await summary.filter({ hasText: '3,540' }).waitFor();
      await page.getByLabel('Tax Inclusive?').check();
      await summary.filter({ hasText: '3,000' }).waitFor();
      await page.getByLabel('Tax Inclusive?').uncheck();
      await summary.filter({ hasText: '3,540' }).waitFor();

      const card = page.getByRole('region', { name: 'E-Way Bill Details (Optional)' });
      await card.getByRole('button', { name: 'Show ▼' }).click();
      await card.getByLabel('Transporter Name').fill('Blue Dart');
      await card.getByLabel('Vehicle Number').fill('ka 01');
      await card.getByLabel('Distance (in km)').fill('120');
      await card.getByText('Enter the vehicle number as on its plate').waitFor();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText(/^E-Way Bill details: Enter the vehicle number/).waitFor();
      assert.equal((await localRows(page, 'invoices')).length, 0, 'nothing saved with a bad vehicle number');

      await card.getByLabel('Vehicle Number').fill('ka 01 ab 1234');
      assert.equal(await card.getByLabel('Vehicle Number').inputValue(), 'KA01AB1234');
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-eway.png'), fullPage: true });

      // the live preview first, then the save shows the saved bill while it prints
      await page.getByRole('button', { name: 'Preview', exact: true }).click();
      await page.getByTestId('bill-preview').getByText('TAX INVOICE', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-preview.png'), fullPage: true });
      await page.getByRole('button', { name: 'Back to edit' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByTestId('bill-preview').waitFor();
      const bill = await waitForRow(page, 'invoices', (i) => i.customerName === 'Anand Builders', 'bill');
      assert.deepEqual(bill.ewayDetails, {
        transporterName: 'Blue Dart', transporterId: '', vehicleNo: 'KA01AB1234', transDistance: '120', transMode: '1', vehicleType: 'R', transDocNo: '', transDocDate: '',
      });
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-saved-preview.png'), fullPage: true });
      // a second later the screen is back to a fresh bill
      await page.getByLabel('Scan box').waitFor({ timeout: 10_000 });
    },
  },
  {
    name: 'Refund this saved item: a line of the loaded daily bill starts a refund bill with it, a line not yet saved does not offer it',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const socks = product(s, { name: 'Cotton Socks', barcode: 'SOCK-1', sellPrice: 50, buyPrice: 20, qty: 10 });
      const today = new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);
      const bill = {
        id: randomUUID(), invoiceNo: 'INV-009', storeId: s, companyId: 'default', date: `${today}T10:00:00+05:30`, customerName: 'Ravi', customerPhone: '9123456780',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', paymentSplit: { cash: 100, upi: 0, card: 0, credit: 0 }, priceListId: '',
        items: [{ id: 'l-shirt', description: 'Shirt', qty: 2, rate: 200, buyRate: 100, category: 'General' }],
        grandTotal: 400, receivedAmount: 400, tdsReceived: 0, payments: [], synced: 0,
      };
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Ravi', phone: '9123456780', points: 0, synced: 0 };
      await openShop(page, b, owner, { view: 'billing', seed: { products: [socks], invoices: [bill], customers: [customer] } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();

      await page.getByLabel('Phone').fill('9123456780');
      await page.getByText('Daily Bill #INV-009 loaded — continue adding items').waitFor();
      await page.getByLabel('Scan box').fill('SOCK-1');
      await page.getByLabel('Scan box').press('Enter');
      // only a line already saved on the bill offers it
      assert.equal(await page.getByRole('button', { name: 'Refund this saved item: Cotton Socks' }).count(), 0);

      await page.getByRole('button', { name: 'Refund this saved item: Shirt' }).click();
      const dialog = page.getByRole('dialog', { name: 'Product Condition' });
      await dialog.getByRole('button', { name: /^Resellable/ }).click();
      await dialog.getByRole('button', { name: 'Confirm' }).click();
      await page.getByText('Return (General) added. Stock will be restored on save.').waitFor();
      assert.deepEqual(await cartNames(page), ['Shirt']);
      assert.deepEqual(await cartQtys(page), ['-1']);
      assert.notEqual(await page.getByTestId('invoice-number').innerText(), '#INV-009', 'the refund is a bill of its own');
      await page.getByRole('button', { name: 'Generate refund' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-documents-refund-saved.png'), fullPage: true });
    },
  },
];

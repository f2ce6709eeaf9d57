// Supplier Pay's day book against the real local back end: a bill from Star Traders is stocked, one
// line of the day is paid, then the rest; the settled day is locked until the owner's password
// unlocks it; a paid line clicked three times is unpaid again and its expense goes, and the bill's
// due follows each step.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, openView, product, until } from '../shop.mjs';

async function typeInto(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 30 });
}

export const tests = [
  {
    name: 'purchases-payouts: a stocked bill is paid day by day, unlocked with the owner\'s password and a line un-paid again',
    backend: true,
    // the WhatsApp hand-over first tries the app's own link, which a browser without the app refuses in its console
    allowConsoleErrors: true,
    timeoutMs: 180_000,
    async run({ page, artifactsDir, consoleLines }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const dal = product(s, { name: 'Toor Dal', qty: 2, buyPrice: 90, sellPrice: 120, category: 'Grocery', vendor: 'Star Traders' });
      const oil = product(s, { name: 'Mustard Oil', qty: 0, buyPrice: 140, sellPrice: 180, category: 'Grocery' });
      // the WhatsApp hand-over ends in a link clicked open in a new tab: keep it for the test
      await page.addInitScript(() => {
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          if (this.target === '_blank' && /^(https?|whatsapp):/i.test(this.href)) return void (window.__opened ??= []).push(this.href);
          return click.call(this);
        };
      });
      await openShop(page, b, owner, { view: 'purchaseInvoices', seed: { products: [dal, oil] } });

      await page.locator('[data-view] h1', { hasText: 'Purchase Invoices' }).waitFor();
      await page.getByRole('button', { name: 'Create', exact: true }).click();
      const editor = page.getByRole('dialog', { name: 'New Purchase Invoice' });
      await typeInto(editor.getByLabel('Supplier Name'), 'Star Traders');
      for (const [i, [name, qty, rate]] of [['Toor Dal', '5', '100'], ['Mustard Oil', '4', '150']].entries()) {
        if (i > 0) await editor.getByRole('button', { name: '+ Add Item' }).click();
        await typeInto(editor.getByLabel(`Item ${i + 1} name`), name);
        await typeInto(editor.getByLabel(`Item ${i + 1} quantity`), qty);
        await typeInto(editor.getByLabel(`Item ${i + 1} rate`), rate);
      }
      await editor.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Purchase invoice saved (unpaid) — Star Traders').waitFor();
      await page.getByRole('listitem', { name: /from Star Traders/ }).getByRole('button', { name: 'Add Stock from Invoice' }).click();
      await page.getByRole('table', { name: 'Bulk Product Manager' }).waitFor();
      await page.getByRole('button', { name: 'Save Changes' }).click();
      await page.getByRole('listitem', { name: /from Star Traders/ }).getByText('STOCK ✓').waitFor();

      await openView(page, 'payouts');
      await page.locator('[data-view] h1', { hasText: 'Supplier Payouts' }).waitFor({ timeout: 30_000 });
      const row = page.getByRole('row', { name: 'Supplier Star Traders' });
      await until(async () => (await row.getByTestId('payout-due').textContent()) === '₹1,100.00', 'the supplier due');
      await row.getByRole('button', { name: 'View Details' }).click();
      const sheet = page.getByRole('dialog', { name: 'Star Traders' });
      // the shop and bank details are kept as each field is left
      await typeInto(sheet.getByRole('region', { name: 'Banking & Payment QR' }).getByLabel('IFSC'), 'sbin0001234');
      await sheet.getByRole('region', { name: 'Shop Details' }).getByLabel('Phone').click();
      await page.getByText('Supplier Details Updated').waitFor();
      await until(async () => (await localRows(page, 'suppliers')).some((x) => x.ifsc === 'SBIN0001234'), 'the IFSC in capitals');
      const day = sheet.getByRole('region', { name: /^Day / });
      await day.getByRole('button', { name: 'Vision Robot' }).waitFor();
      await day.getByRole('listitem', { name: 'Line Toor Dal' }).getByRole('button', { name: 'Mark Paid' }).click();
      const payItem = page.getByRole('dialog', { name: 'Pay for Item' });
      assert.equal(await payItem.getByTestId('pay-amount').textContent(), '₹500.00');
      await payItem.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Item marked as paid via CASH').waitFor();
      await until(async () => (await day.getByTestId('day-badge').textContent()) === 'Partial', 'the day partly paid');
      assert.equal(await day.getByTestId('day-amount').textContent(), 'Bal Due ₹600.00');
      await page.screenshot({ path: join(artifactsDir, 'payouts-line-paid.png'), fullPage: true });

      await day.getByRole('button', { name: 'Partial', exact: true }).click();
      const payDay = page.getByRole('dialog', { name: 'Mark payment (full day)' });
      await payDay.getByRole('radio', { name: 'UPI / Online' }).click();
      await typeInto(payDay.getByLabel('Reference / Transaction ID'), 'UPI-778');
      await payDay.getByRole('button', { name: 'Confirm', exact: true }).click();
      await page.getByText('1 item(s) marked paid via UPI').waitFor();
      await until(async () => (await day.getByTestId('day-badge').textContent()) === 'Paid', 'the day paid');
      await day.getByText('✓ Day Fully Settled').waitFor();
      assert.ok(await day.getByRole('button', { name: '✓ PAID' }).first().isDisabled(), 'a settled day is locked');
      await until(async () => (await localRows(page, 'purchases')).some((p) => p.type === 'purchase_invoice' && p.paymentStatus === 'paid' && p.paidAmount === 1100), 'the bill paid by the day book');
      await page.screenshot({ path: join(artifactsDir, 'payouts-day-settled.png'), fullPage: true });

      await day.getByRole('button', { name: 'Edit', exact: true }).click();
      const unlock = page.getByRole('dialog', { name: 'Unlock Transaction' });
      await typeInto(unlock.getByLabel('Reason for Change'), 'Oil returned to supplier');
      await unlock.getByRole('button', { name: 'Unlock Transaction' }).click();
      await page.getByLabel('Enter Owner Password').pressSequentially('wrong-pass', { delay: 20 });
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByRole('alert').filter({ hasText: /Incorrect password/ }).first().waitFor();
      // the back end's refusal of the wrong password is the one console error this test expects
      await until(async () => consoleLines.some((l) => l.startsWith('error: Failed to load resource: the server responded with a status of 400'))
        && consoleLines.some((l) => l.includes('verify-owner-password -> {"error":"Invalid password"')), 'the back end checked the password');
      consoleLines.splice(consoleLines.findIndex((l) => l.startsWith('error: Failed to load resource: the server responded with a status of 400')), 1);
      assert.ok(await day.getByRole('button', { name: '✓ PAID' }).first().isDisabled(), 'still locked after a wrong password');
      await page.getByLabel('Enter Owner Password').fill('');
      await page.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('Transaction Unlocked for Editing').waitFor();

      const oilLine = day.getByRole('listitem', { name: 'Line Mustard Oil' });
      const paidButton = oilLine.getByRole('button', { name: '✓ PAID' });
      await paidButton.click();
      await page.getByText('Click 2 more times to mark unpaid').waitFor();
      await paidButton.click();
      await page.getByText('Click 1 more time to mark unpaid').waitFor();
      await paidButton.click();
      await page.getByText('Item marked as unpaid').waitFor();
      await until(async () => (await day.getByTestId('day-badge').textContent()) === 'Partial', 'the day partial again');
      await oilLine.getByRole('button', { name: 'Mark Paid' }).waitFor();
      const expenses = await until(async () => {
        const rows = (await localRows(page, 'expenses')).filter((e) => e.category === 'Purchase');
        return rows.length === 1 && rows;
      }, 'only the first line\'s expense left');
      assert.equal(expenses[0].amount, 500);
      await page.screenshot({ path: join(artifactsDir, 'payouts-line-unpaid.png'), fullPage: true });

      await sheet.getByRole('button', { name: 'Close' }).click();
      await until(async () => (await row.getByTestId('payout-due').textContent()) === '₹600.00', 'the supplier due after un-paying');
      await openView(page, 'purchaseInvoices');
      assert.equal(await page.getByRole('listitem', { name: /from Star Traders/ }).getByTestId('bill-due').textContent(), 'Due: ₹600.00');
      // the bill's own view, shared on WhatsApp as a PDF link to a number typed with a leading zero
      await page.getByRole('listitem', { name: /from Star Traders/ }).getByRole('button', { name: 'View', exact: true }).click();
      const view = page.getByRole('dialog', { name: 'Purchase Invoice' });
      await until(async () => (await view.getByTestId('view-status').textContent()).startsWith('PARTIAL ₹500.00'), 'the bill partly paid in its view');
      await view.getByRole('button', { name: 'Share' }).click();
      await typeInto(view.getByRole('textbox', { name: 'WhatsApp / mobile number' }), '09812345670');
      await view.getByRole('button', { name: 'Send on WhatsApp' }).click();
      const chooser = page.getByRole('dialog', { name: 'Share invoice' });
      await chooser.getByText('Star Traders').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'payouts-bill-share.png'), fullPage: true });
      await chooser.getByRole('button', { name: /WhatsApp — online link/ }).click();
      await page.getByText('WhatsApp opened! Tap send to share.').waitFor({ timeout: 60_000 });
      const shared = new URL((await page.evaluate(() => window.__opened)).at(-1));
      // a chat link (wa.me/<number>) or the desktop send link (…/send?phone=<number>)
      assert.equal(shared.searchParams.get('phone') ?? shared.pathname.slice(1), '919812345670');
      const text = shared.searchParams.get('text');
      assert.match(text, /Star Traders/);
      assert.match(text, /1100\.00/);
      assert.match(text, /http:\/\/127\.0\.0\.1:\d+\/invoice\/[0-9a-f]{32}/);
      await page.screenshot({ path: join(artifactsDir, 'payouts-bill-view.png'), fullPage: true });
      await until(async () => (await b.sql(`select count(*) from public.expenses where store_id = '${s}' and category = 'Purchase'`)) === '1', 'the cloud with one payout expense', 30_000);
    },
  },
  {
    name: 'purchases-payouts: a bill of sizes opens its sized line, then the import dialog; 1-click takes the plain line and leaves the sized one to allocate to variants',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const today = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
      const bill = {
        id: crypto.randomUUID(), type: 'purchase_invoice', storeId: owner.storeId, companyId: 'default', supplierName: 'Moon Garments', date: today, invoiceNo: 'PI-SIZE1',
        status: 'Unpaid', paymentStatus: 'unpaid', invoiceKind: 'variant', total: 1700, amount: 1700, scope: 'sales', synced: 0,
        items: [{ name: 'Polo T-Shirt Navy XL', qty: 4, buyRate: 300, size: 'XL', colour: 'Navy' }, { name: 'Cotton Socks', qty: 10, buyRate: 50 }],
      };
      await openShop(page, b, owner, { view: 'purchaseInvoices', seed: { purchases: [bill] } });
      const card = page.getByRole('listitem', { name: /from Moon Garments/ });
      await card.getByRole('button', { name: 'Add Stock from Invoice' }).click();
      // a variant bill opens on its first sized line; its split leads to the variants, and Back to the choice of how to import
      await page.getByRole('dialog', { name: 'Import Variant Stock' }).getByRole('button', { name: '⚙️ Split over several variants' }).click();
      await page.getByRole('dialog', { name: 'Allocate to Variants' }).getByRole('button', { name: '← Back' }).click();
      const dialog = page.getByRole('dialog', { name: 'Add Stock from Invoice' });
      await dialog.getByText('Detected 1 items with size/colour attributes and 1 standard items.', { exact: false }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-import-dialog.png'), fullPage: true });
      await dialog.getByRole('button', { name: /1-Click Quick Import \(2 Pending\)/ }).click();
      await page.getByText('✅ Successfully imported 1 items into inventory!').waitFor();
      await dialog.getByRole('listitem', { name: 'Import line Cotton Socks' }).getByText('In Stock').waitFor();
      // a sized line is allocated to its variants (the variants tests go on from here)
      await dialog.getByRole('listitem', { name: 'Import line Polo T-Shirt Navy XL' }).getByRole('button', { name: 'Allocate' }).waitFor();
      const products = await until(async () => {
        const rows = await localRows(page, 'products');
        return rows.length === 1 && rows;
      }, 'the plain line stocked');
      assert.deepEqual(products.map((p) => [p.name, p.qty]), [['Cotton Socks', 10]]);
    },
  },
  {
    name: 'purchases-payouts: Daily mode lists a bill line\'s supplier, pays the line and prints the day\'s statement',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const today = new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
      const sale = {
        id: crypto.randomUUID(), storeId: owner.storeId, companyId: 'default', type: 'invoice', invoiceNo: 'INV-D1', date: `${today}T10:00:00.000Z`, created_at: `${today}T10:00:00.000Z`,
        customerName: 'Walk-in', category: 'sales', grandTotal: 200, receivedAmount: 200, synced: 0,
        items: [{ name: 'Marigold Garland', description: 'Marigold Garland', vendor: 'Flower Mandi', qty: 2, buyRate: 40, price: 60, addToStockMode: 'daily' }],
      };
      await openShop(page, b, owner, { view: 'payouts', seed: { invoices: [sale] } });
      await page.getByRole('switch', { name: 'Switch to Daily Mode' }).click();
      const row = page.getByRole('row', { name: 'Supplier Flower Mandi' });
      await until(async () => (await row.getByTestId('payout-due').textContent()) === '₹80.00', 'the daily due');
      await row.getByRole('button', { name: 'View Details' }).click();
      const sheet = page.getByRole('dialog', { name: 'Flower Mandi' });
      const day = sheet.getByRole('region', { name: /^Day / });
      await day.getByRole('listitem', { name: 'Line Marigold Garland' }).getByRole('button', { name: 'Mark Paid' }).click();
      await page.getByRole('dialog', { name: 'Pay for Item' }).getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Item marked as paid via CASH').waitFor();
      await until(async () => (await day.getByTestId('day-badge').textContent()) === 'Paid', 'the day paid');
      const [expense] = await until(async () => {
        const rows = (await localRows(page, 'expenses')).filter((e) => e.category === 'Purchase');
        return rows.length === 1 && rows;
      }, 'the payout expense');
      assert.deepEqual([expense.amount, expense.date, expense.description, expense.supplierDayStatus], [80, today, 'Payment for Marigold Garland - Flower Mandi', 'paid']);
      const download = page.waitForEvent('download');
      await day.getByRole('button', { name: 'PDF', exact: true }).click();
      const file = await download;
      assert.equal(file.suggestedFilename(), `daily-purchases_Flower-Mandi_${today}.pdf`);
      const pdf = readFileSync(await file.path(), 'latin1');
      for (const want of ['DAILY PURCHASE STATEMENT', 'Supplier: Flower Mandi', 'Marigold Garland', 'PAID', 'Rs 80.00']) assert.ok(pdf.includes(want), `the statement says ${want}`);
      await page.getByText('Day statement PDF downloaded').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'payouts-daily.png'), fullPage: true });
      await until(async () => (await localRows(page, 'purchases')).some((p) => p.isDailyMode && p.paymentStatus === 'paid'), 'the daily purchase invoice paid');
    },
  },
  {
    name: 'purchases-payouts: the bill editor hands out its items template, takes a filled sheet in and saves its PDF with the TDS withheld',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'purchaseInvoices', settings: { tdsEnabled: true } });
      await page.getByRole('button', { name: 'Create', exact: true }).click();
      const editor = page.getByRole('dialog', { name: 'New Purchase Invoice' });
      const download = page.waitForEvent('download');
      await editor.getByRole('button', { name: 'Template' }).click();
      assert.equal((await download).suggestedFilename(), 'purchase_invoice_items_template.xlsx');
      await editor.getByLabel('Import Excel').setInputFiles({ name: 'items.csv', mimeType: 'text/csv', buffer: Buffer.from('Item,Qty,Price\nWidget & Co,3,"₹1,250"\nBolt,,10\n') });
      await page.getByText('Successfully imported 2 items from Excel').waitFor();
      assert.deepEqual([await editor.getByLabel('Item 1 name').inputValue(), await editor.getByLabel('Item 1 quantity').inputValue(), await editor.getByLabel('Item 1 rate').inputValue(), await editor.getByLabel('Item 2 quantity').inputValue()], ['Widget & Co', '3', '1250', '1']);
      await until(async () => (await editor.getByTestId('purchase-total').textContent()) === '₹3,760.00', 'the imported total');
      // TDS on a supplier without a PAN takes the section's no-PAN rate of 20 % of the taxable value
      await editor.getByLabel('Supplier Name').pressSequentially('Bolt House', { delay: 30 });
      await editor.getByRole('checkbox', { name: 'Apply TDS Deduction' }).check();
      await until(async () => (await editor.getByTestId('tds-amount').textContent()) === '₹752.00', 'the TDS amount');
      assert.equal(await editor.getByTestId('tds-net').textContent(), '₹3,008.00');
      // the PDF of the bill as it stands carries the deduction and the net payable
      const [pdf] = await Promise.all([page.waitForEvent('download'), editor.getByRole('button', { name: 'PDF', exact: true }).click()]);
      assert.match(pdf.suggestedFilename(), /^PurchaseInvoice_Bolt_House_\d{4}-\d\d-\d\d\.pdf$/);
      const pdfText = readFileSync(await pdf.path(), 'latin1');
      assert.ok(pdfText.includes('TDS Deducted: -Rs 752.00') && pdfText.includes('Net Payable: Rs 3008.00'), 'the TDS lines in the PDF');
      await page.getByText('Purchase invoice PDF saved').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-editor-tds.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Purchase invoice saved (unpaid) — Bolt House').waitFor();
      const [bill] = await until(async () => {
        const rows = (await localRows(page, 'purchases')).filter((p) => p.supplierName === 'Bolt House');
        return rows.length === 1 && rows;
      }, 'the bill saved');
      assert.deepEqual([bill.tdsAmount, bill.tdsRate, bill.tdsSection, bill.netPayable], [752, 20, 'Sec 393 (Purchase of Goods)', 3008]);
    },
  },
];

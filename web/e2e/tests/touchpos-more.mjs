// More of the touch point-of-sale screen against the real local back end: a product added at the
// counter, a line's GST changed and the totals following, the bill's own field, the print preview
// inside the shell and a restock draft after checkout; and a staff member's earnings on a phone.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { localRows, openShop, product } from '../shop.mjs';

// The shell's bridge as the page sees it: every command answers nothing.
const fakeShell = () => {
  window.__KESTROVA_INTERNALS__ = { invoke: async () => null, listen: () => () => {} };
};

const waitFor = async (what, read) => {
  for (let i = 0; i < 60; i++) {
    const v = await read();
    if (v) return v;
    await new Promise((r) => setTimeout(r, 250));
  }
  assert.fail(`${what} did not happen`);
};

export const tests = [
  {
    name: 'touch POS: a pasted list fills the cart, refusing what is not in stock, and the E-Way Bill details are kept on the bill',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const rice = product(s, { name: 'Sona Rice 5kg', sellPrice: 400, qty: 10, category: 'Grocery', gstRate: 5 });
      const oil = product(s, { name: 'Groundnut Oil 1L', sellPrice: 180, qty: 1, category: 'Grocery', gstRate: 5 });
      await openShop(page, b, owner, { view: 'touchpos', seed: { products: [rice, oil] }, settings: { isGSTEnabled: true, showGstCustomerType: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' } });
      await page.getByRole('button', { name: 'Sona Rice 5kg', exact: true }).waitFor();

      await page.getByRole('button', { name: 'Smart Paste' }).click();
      const paste = page.getByRole('dialog', { name: 'Smart Paste' });
      await paste.getByLabel('Paste list (e.g. from WhatsApp).').pressSequentially('Sona Rice - 2 pcs @ 390\nGroundnut Oil 1L - 3 pcs\nSugar - 2 pcs - 45', { delay: 150 });
      await paste.getByRole('button', { name: 'Parse Text' }).click();
      // "5kg" in a pasted line is read as its quantity, so the stock name is typed in the review
      await paste.getByLabel('Product Name 1', { exact: true }).fill('Sona Rice 5kg');
      await paste.getByRole('button', { name: 'Import 3 Items' }).click();
      await page.getByText('Imported 1 items').waitFor();
      await page.getByText('Rejected 2 items').waitFor();
      // the pasted rate wins over the list price
      await page.getByRole('button', { name: 'Checkout ₹819.00' }).waitFor();
      await page.getByRole('button', { name: 'Edit Sona Rice 5kg' }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'Edit Groundnut Oil 1L' }).count(), 0, 'three asked, one in stock');

      const card = page.getByRole('region', { name: 'E-Way Bill Details (Optional)' });
      await card.getByRole('button', { name: 'Show ▼' }).click();
      await card.getByLabel('Transporter Name').fill('VRL Logistics');
      await card.getByLabel('Vehicle Number').fill('ka 01');
      await page.getByLabel('Customer phone').fill('9876500022');
      await page.getByText('Retail · B2C. Wholesale pricing does not change GST registration.').waitFor();
      await page.getByLabel('Customer GST type').selectOption('b2b');
      await page.getByText('B2B requires', { exact: false }).first().waitFor();
      await page.getByLabel('Customer GST type').selectOption('');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Checkout ₹819.00' }).click();
      await page.getByText(/^E-Way Bill details: Enter the vehicle number/).waitFor();
      assert.equal((await localRows(page, 'invoices')).length, 0, 'nothing saved with a bad vehicle number');
      await card.getByLabel('Vehicle Number').fill('ka 01 ab 1234');
      await card.getByLabel('Distance (in km)').fill('85');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-paste-eway.png') });
      await page.getByRole('button', { name: 'Checkout ₹819.00' }).click();
      await page.getByText('Order Placed! Mode: CASH').first().waitFor({ timeout: 20_000 });
      const bill = await waitFor('the bill', async () => (await localRows(page, 'invoices'))[0]);
      assert.deepEqual(bill.ewayDetails, {
        transporterName: 'VRL Logistics', transporterId: '', vehicleNo: 'KA01AB1234', transDistance: '85', transMode: '1', vehicleType: 'R', transDocNo: '', transDocDate: '',
      });
      assert.deepEqual(bill.items.map((l) => [l.description, l.qty, l.rate]), [['Sona Rice 5kg', 2, 390]]);
      // the sold stock goes back up without inventing a minimum the shop never set
      const [cloudRice] = await waitFor('the sale reaching the cloud', async () => {
        const rows = (await owner.client.from('products').select('stock_quantity, min_stock_alert').eq('id', rice.id)).data;
        return Number(rows?.[0]?.stock_quantity) === 8 && rows;
      });
      assert.equal(cloudRice.min_stock_alert, null);
    },
  },
  {
    name: 'touch POS: quick add, a line\'s GST changed in the totals, the bill\'s own field, the print preview and a restock draft after checkout',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      await page.addInitScript(fakeShell);
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', sellPrice: 100, qty: 40, category: 'Grocery' });
      const settings = { isGSTEnabled: true, autoPrintPC: true, templateSettings: { sales: { customFieldTitle1: 'Vehicle No' } } };
      await openShop(page, b, owner, { view: 'touchpos', seed: { products: [tea] }, settings });
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).waitFor();

      await page.getByRole('button', { name: 'Quick add item' }).click();
      const dialog = page.getByRole('dialog', { name: 'Quick Add Product' });
      await dialog.getByRole('button', { name: 'SAVE & ADD STOCK' }).click();
      await page.getByText('Please fill all required fields').waitFor();
      await dialog.getByLabel('Item name *').fill('Steel Tiffin');
      await dialog.getByLabel('Category', { exact: true }).fill('Kitchen');
      await dialog.getByLabel('Opening stock *').fill('3');
      await dialog.getByLabel('Buy price').fill('180');
      await dialog.getByLabel('Sell price *').fill('250');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-quick-add.png') });
      await dialog.getByRole('button', { name: 'SAVE & ADD STOCK' }).click();
      await page.getByText('Stock Added Successfully!').waitFor();
      await dialog.waitFor({ state: 'detached' });
      const added = (await localRows(page, 'products')).find((p) => p.name === 'Steel Tiffin');
      assert.equal(added.qty, 3);
      assert.equal(added.type, 'product');
      assert.equal(added.category, 'Kitchen');
      const [row] = await waitFor('the new product reaching the cloud', async () => (await owner.client.from('products').select('id, min_stock_alert').eq('id', added.id)).data?.[0] && (await owner.client.from('products').select('id, min_stock_alert').eq('id', added.id)).data);
      assert.equal(Number(row.min_stock_alert), 5, 'its minimum reaches the cloud');

      await page.getByRole('button', { name: 'Steel Tiffin', exact: true }).click();
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).click();
      await page.getByRole('button', { name: 'Checkout ₹350.00' }).waitFor();
      await page.getByRole('button', { name: 'Edit Steel Tiffin' }).click();
      await page.getByLabel('GST Steel Tiffin').selectOption('18');
      await page.getByRole('button', { name: 'Checkout ₹395.00' }).waitFor();
      await page.getByText('CGST: ₹22.50 + SGST: ₹22.50').waitFor();
      await page.getByLabel('Warranty Steel Tiffin').selectOption('Custom');
      await page.getByLabel('Custom warranty Steel Tiffin').fill('2 years on the lid');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-line-gst.png') });

      await page.getByLabel('Customer phone').fill('9876500011');
      await page.getByLabel('Vehicle No').fill('KA01AB1234');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Checkout ₹395.00' }).click();
      await page.getByText('Order Placed! Mode: CASH').first().waitFor({ timeout: 20_000 });
      const preview = page.getByTestId('viewer-document');
      await preview.waitFor();
      await preview.getByText('Steel Tiffin').waitFor();
      await preview.getByText('Vehicle No: KA01AB1234').waitFor();
      assert.equal(await page.evaluate(() => window.__printed ?? 0), 0, 'a desktop without a silent printer opens the preview and waits');
      await page.getByText('Auto-restock draft created for 1 items').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-print-preview.png') });

      const bill = (await localRows(page, 'invoices')).find((i) => i.storeId === s);
      assert.equal(bill.grandTotal, 395);
      assert.equal(bill.customField1, 'KA01AB1234');
      const tiffin = bill.items.find((l) => l.description === 'Steel Tiffin');
      assert.deepEqual([tiffin.gstRate, tiffin.warranty, tiffin.customWarranty], [18, 'Custom', '2 years on the lid']);
      const drafts = (await localRows(page, 'purchases')).filter((p) => p.isRestockDraft && p.status === 'draft');
      assert.deepEqual(drafts.flatMap((d) => d.items.map((i) => [i.name, i.currentQty])), [['Steel Tiffin', 2]], 'only the product the sale left within its minimum');
    },
  },
  {
    name: 'touch POS on a phone: a staff member sees what they earned and what is still to be paid out',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 390, height: 844 });
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '5678', permissions: { posAccess: true, invoicesCreate: true } });
      await b.sql(`insert into public.staff_commissions (store_id, staff_id, amount) values ('${owner.storeId}', '${staff.id}', 120.5), ('${owner.storeId}', '${staff.id}', 29.5)`);
      // only the commission payout pays commission; the salary does not
      await b.sql(`insert into public.staff_payouts (store_id, staff_id, amount, payout_type) values ('${owner.storeId}', '${staff.id}', 40, 'commission'), ('${owner.storeId}', '${staff.id}', 9000, 'salary')`);
      const pen = product(owner.storeId, { name: 'Blue Pen', sellPrice: 20, qty: 30, category: 'Stationery' });
      await openShop(page, b, { email: staff.email, password: staffPassword('5678'), storeId: owner.storeId, userId: staff.id }, { view: 'touchpos', seed: { products: [pen] } });
      const panel = page.getByTestId('staff-earnings');
      await panel.waitFor({ timeout: 20_000 });
      assert.equal(await panel.innerText(), 'My earnings: ₹150.00 · Balance: ₹110.00');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-phone-earnings.png') });
    },
  },
  {
    name: 'touch POS on a phone inside the shell: checkout prints the bill at once when the shop asks for it',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const context = await newContext({ viewport: { width: 390, height: 844 }, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36' });
      const page = await context.newPage();
      await page.addInitScript(fakeShell);
      const b = await backend();
      const owner = await b.createOwner();
      const rice = product(owner.storeId, { name: 'Sona Rice 5kg', sellPrice: 450, qty: 40, category: 'Grocery' });
      await openShop(page, b, owner, { view: 'touchpos', seed: { products: [rice] }, settings: { autoPrintMobile: true } });
      await page.getByRole('button', { name: 'Sona Rice 5kg', exact: true }).click();
      await page.getByRole('button', { name: 'View Cart (1)' }).click();
      await page.getByLabel('Customer phone').fill('9000000002');
      await page.getByRole('button', { name: 'UPI', exact: true }).click();
      await page.getByRole('button', { name: 'Checkout ₹450.00' }).click();
      await page.getByText('Order Placed! Mode: UPI').first().waitFor({ timeout: 20_000 });
      await page.getByTestId('viewer-document').getByText('Sona Rice 5kg').waitFor();
      await waitFor('the bill printed', () => page.evaluate(() => (window.__printed ?? 0) === 1));
      await page.screenshot({ path: join(artifactsDir, 'touchpos-phone-auto-print.png') });
    },
  },
];

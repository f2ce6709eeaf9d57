// The touch point-of-sale screen end to end against the real local back end: tiles and a wedge
// scan, hold, a second order, recall, split payment, the bill in the cloud and stock down; and on
// a phone, the cart drawer with its own history entry and a held order that survives a reload.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend, uniquePhone } from '../backend.mjs';
import { localRows, openShop, product, until, wedgeScan } from '../shop.mjs';

const openPos = (page, b, owner, seed, { settings } = {}) => openShop(page, b, owner, { view: 'touchpos', seed, settings });

const cartLines = (page) => page.getByTestId('cart-line').evaluateAll((els) => els.map((e) => e.innerText.split('\n')[0] + ' × ' + e.querySelector('[data-testid="line-qty"]').innerText));

export const tests = [
  {
    name: 'touch POS: an owner adds tiles and a scan, holds, starts another order, recalls the first and checks out with split payment',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20, category: 'Grocery' });
      const soap = product(s, { name: 'Neem Soap', barcode: '8901000000028', sellPrice: 40, qty: 10, category: 'Toiletries' });
      const pen = product(s, { name: 'Blue Pen', sellPrice: 20, qty: 30, category: 'Stationery' });
      await openPos(page, b, owner, { products: [tea, soap, pen] });

      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).waitFor();
      assert.deepEqual(await page.getByRole('navigation', { name: 'Categories' }).getByRole('button').allInnerTexts(), ['All', 'Grocery', 'Stationery', 'Toiletries']);
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).click();
      await page.getByRole('button', { name: 'Assam Tea 250g', exact: true }).click();
      await wedgeScan(page, '8901000000028');
      await page.waitForFunction(() => document.querySelectorAll('[data-testid="cart-line"]').length === 2);
      assert.deepEqual(await cartLines(page), ['Assam Tea 250g × 2', 'Neem Soap × 1']);
      // With the search box focused a scan is still a scan: looked up as a code, nothing left in the box.
      const search = page.getByLabel('Search products');
      await search.click();
      // The helper stamps keys ahead of the clock; a pause keeps this code from joining the last one's burst.
      await page.waitForTimeout(300);
      await wedgeScan(page, '5550001112223');
      await page.getByText('No product found for barcode: 5550001112223').waitFor();
      assert.equal(await search.inputValue(), '');
      assert.deepEqual(await cartLines(page), ['Assam Tea 250g × 2', 'Neem Soap × 1']);
      await page.getByLabel('Customer phone').fill('9876543210');
      await page.getByLabel('Customer name').fill('Meena Rao');
      await page.getByRole('button', { name: 'Hold', exact: true }).click();
      await page.getByText('Order Held Successfully').waitFor();
      assert.equal(await page.getByTestId('cart-line').count(), 0);
      assert.equal(await page.getByLabel('Customer phone').inputValue(), '');

      // A second customer's order, then the first comes back in its place.
      await page.getByRole('button', { name: 'Stationery', exact: true }).click();
      await page.getByRole('button', { name: 'Blue Pen', exact: true }).click();
      assert.deepEqual(await cartLines(page), ['Blue Pen × 1']);
      await page.getByRole('button', { name: /^Recall/ }).click();
      const dialog = page.getByRole('dialog', { name: 'Held orders' });
      await dialog.getByText('Assam Tea 250g +1 more').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-held.png') });
      await dialog.getByRole('button', { name: 'Recall' }).click();
      await page.getByText('Order Recalled').waitFor();
      assert.deepEqual(await cartLines(page), ['Assam Tea 250g × 2', 'Neem Soap × 1'], 'the recalled order replaces the open cart; nothing is merged');
      assert.equal(await page.getByLabel('Customer name').inputValue(), 'Meena Rao');
      // The recalled order leaves the store; the one it displaced is held in its place, never dropped.
      assert.deepEqual((await localRows(page, 'held_orders')).map((o) => o.cart.map((l) => l.description)), [['Blue Pen']]);

      // Checkout refuses without a method, then takes a split.
      await page.getByRole('button', { name: 'Checkout ₹280.00' }).click();
      await page.getByText('Please select the payment method').waitFor();
      await page.getByRole('button', { name: 'Split' }).click();
      await page.getByLabel('Split Cash').fill('200');
      await page.getByLabel('Split UPI').fill('80');
      await page.getByText('Total: 280.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-checkout.png') });
      const checkout = page.getByRole('button', { name: 'Checkout ₹280.00' });
      await Promise.all([checkout.click(), checkout.click({ force: true }).catch(() => {})]);
      await page.getByText('Order Placed! Mode: SPLIT').first().waitFor({ timeout: 20_000 });

      const bills = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.equal(bills.length, 1, 'two presses make one bill');
      const bill = bills[0];
      assert.equal(bill.grandTotal, 280);
      assert.equal(bill.customerName, 'Meena Rao');
      assert.equal(bill.paymentMethod, 'split');
      let cloud;
      for (let i = 0; i < 40 && !cloud; i++) {
        const r = await owner.client.from('invoices').select('*').eq('id', bill.id).maybeSingle();
        cloud = r.data;
        if (!cloud) await new Promise((r) => setTimeout(r, 250));
      }
      assert.ok(cloud, 'the bill reached the cloud');
      assert.equal(Number(cloud.grand_total ?? cloud.grandTotal), 280);
      const stockRows = await localRows(page, 'product_stock');
      const products = Object.fromEntries((await localRows(page, 'products')).map((p) => [p.id, p.qty]));
      const qtyOf = (p) => stockRows.find((r) => r.productId === p.id)?.qty ?? products[p.id];
      assert.deepEqual([tea, soap, pen].map(qtyOf), [18, 9, 30], 'stock went down by what was sold');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-after.png') });
    },
  },
  {
    name: 'touch POS on a phone: the cart drawer has its own history entry and a held order survives a reload',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 390, height: 844 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const rice = product(s, { name: 'Sona Rice 5kg', sellPrice: 450, qty: 8, category: 'Grocery' });
      await openPos(page, b, owner, { products: [rice] });
      assert.equal(await page.locator('[data-view="touchpos"]').getAttribute('data-form'), 'mobile');
      await page.getByRole('button', { name: 'Sona Rice 5kg', exact: true }).click();
      await page.getByRole('button', { name: 'View Cart (1)' }).click();
      assert.ok(page.url().endsWith('#touchpos/cart'));
      await page.getByLabel('Customer phone').fill('9000000001');
      await page.screenshot({ path: join(artifactsDir, 'touchpos-phone-cart.png') });
      await page.getByRole('button', { name: 'Back', exact: true }).click();
      await page.getByRole('button', { name: 'View Cart (1)' }).waitFor();
      assert.ok(page.url().endsWith('#touchpos'), page.url());

      await page.getByRole('button', { name: 'View Cart (1)' }).click();
      await page.getByRole('button', { name: 'Hold', exact: true }).click();
      await page.getByText('Order Held Successfully').waitFor();
      let cloudHeld = [];
      for (let i = 0; i < 40 && !cloudHeld.length; i++) {
        cloudHeld = (await owner.client.from('held_orders').select('*').eq('store_id', s)).data ?? [];
        if (!cloudHeld.length) await new Promise((r) => setTimeout(r, 250));
      }
      assert.equal(cloudHeld.length, 1, 'the held order is synced to the store');
      await page.reload({ waitUntil: 'networkidle' });
      await page.waitForFunction(() => !!document.querySelector('[data-view="touchpos"]'), null, { timeout: 30_000 });
      if (!(await page.getByRole('button', { name: /^Recall/ }).isVisible())) await page.getByRole('button', { name: /^View Cart/ }).click();
      await page.getByRole('button', { name: /^Recall/ }).click();
      await page.getByRole('dialog', { name: 'Held orders' }).getByText('Sona Rice 5kg').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-phone-held.png') });
      await page.getByRole('dialog', { name: 'Held orders' }).getByRole('button', { name: 'Recall' }).click();
      await page.getByText('Order Recalled').waitFor();
      assert.deepEqual(await cartLines(page), ['Sona Rice 5kg × 1']);
      assert.equal(await page.getByLabel('Customer phone').inputValue(), '9000000001');
    },
  },
  {
    name: 'touch POS: a refund of an earlier bill is refused beside new items, then saves a refund bill holding only the return',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const shirt = product(s, { name: 'Linen Shirt', sellPrice: 500, qty: 5, category: 'Clothing' });
      const twoDaysAgo = new Date(Date.now() + 5.5 * 3600e3 - 2 * 86400e3).toISOString().slice(0, 10);
      const earlier = {
        id: randomUUID(), invoiceNo: 'INV-040', storeId: s, companyId: 'default', date: `${twoDaysAgo}T11:00:00+05:30`, customerName: 'Ravi', customerPhone: '9123456780',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', items: [{ id: 'l-1', description: 'Linen Shirt', productId: shirt.id, qty: 1, rate: 500, buyRate: 300, category: 'Clothing' }],
        grandTotal: 500, receivedAmount: 500, tdsReceived: 0, synced: 0,
      };
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Ravi', phone: '9123456780', points: 0, synced: 0 };
      await openPos(page, b, owner, { products: [shirt], invoices: [earlier], customers: [customer] });
      await page.getByRole('button', { name: 'Linen Shirt', exact: true }).click();
      await page.getByLabel('Customer phone').fill('9123456780');
      await page.getByText('Customer Found!').waitFor();
      await page.getByLabel('Exchange').check();
      const panel = page.getByRole('region', { name: 'Select Returns from History' });
      await panel.getByText('#INV-040', { exact: false }).waitFor();
      await panel.getByRole('button', { name: 'Refund' }).click();
      await page.getByText('Finish or clear the current POS cart before starting a refund.').waitFor();
      await page.getByRole('button', { name: 'Remove Linen Shirt' }).click();
      await panel.getByRole('button', { name: 'Refund' }).click();
      const condition = page.getByRole('dialog', { name: 'Product Condition' });
      await condition.getByText('Linen Shirt', { exact: true }).waitFor();
      await condition.getByRole('button', { name: /^Resellable/ }).click();
      await condition.getByRole('button', { name: 'Confirm' }).click();
      await page.getByText('Return added. Resellable stock will be recorded when you generate the bill.').waitFor();
      assert.deepEqual(await cartLines(page), ['Linen Shirt × -1']);
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-desktop-refund.png') });
      await page.getByRole('button', { name: 'Generate refund' }).click();
      await page.getByText('Order Placed! Mode: CASH').first().waitFor({ timeout: 20_000 });
      const rows = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const refund = rows.find((i) => i.id !== earlier.id);
      assert.ok(refund, 'a new bill was saved');
      assert.equal(refund.category, 'refund');
      assert.equal(refund.grandTotal, -500);
      assert.deepEqual(refund.items.map((l) => [l.description, l.qty, l.originalInvoiceId]), [['Linen Shirt', -1, earlier.id]]);
    },
  },
  {
    name: 'touch POS: a shop that wants the customer to sign gets no bill until the signature is given or skipped with a reason',
    backend: true,
    timeoutMs: 90_000,
    async run({ page }) {
      await page.setViewportSize({ width: 1400, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kettle = product(s, { name: 'Steel Kettle', sellPrice: 900, qty: 4, category: 'Kitchen' });
      await openPos(page, b, owner, { products: [kettle] }, { settings: { serviceDropoffSigning: { salesSignatureRequired: true, salesAcknowledgment: 'I received the goods.' } } });
      await page.getByRole('button', { name: 'Steel Kettle', exact: true }).click();
      await page.getByLabel('Customer phone').fill('9000000002');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Send sign link first' }).click();
      await page.getByText('Sign link sent. The bill is created only after the customer submits.').waitFor();
      assert.ok((await page.evaluate(() => window.__opened)).some((u) => u.includes('wa.me') || u.includes('whatsapp')), 'WhatsApp opened with the link');
      assert.equal((await localRows(page, 'invoices')).filter((i) => i.storeId === s).length, 0, 'no bill before the signature');
      await page.getByRole('dialog', { name: 'Customer signature' }).getByRole('button', { name: 'Skip signature' }).click();
      await page.getByPlaceholder('Write the reason').fill('Customer in a hurry');
      await page.getByRole('button', { name: 'Skip and save reason' }).click();
      await page.getByText('Order Placed! Mode: CASH').first().waitFor({ timeout: 20_000 });
      const bill = (await localRows(page, 'invoices')).find((i) => i.storeId === s);
      assert.equal(bill.serviceWorkflow?.status, 'skipped');
      assert.equal(bill.serviceWorkflow?.signatureReason, 'Customer in a hurry');
    },
  },
  {
    name: 'touch POS: a staff login made by the owner checks out a bill of its own',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const dal = product(s, { name: 'Toor Dal 1kg', sellPrice: 140, qty: 12, category: 'Grocery' });
      const recordToasts = () => {
        window.__toasts = [];
        window.addEventListener('kestrova-toast', (e) => window.__toasts.push(String(e.detail?.message ?? '')));
      };
      await page.addInitScript(recordToasts);
      const first = {
        id: randomUUID(), invoiceNo: 'INV-001', storeId: s, companyId: 'default', date: new Date().toISOString(), customerName: 'Asha', customerPhone: '9123456780',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', items: [{ id: 'l-1', description: 'Toor Dal 1kg', productId: dal.id, qty: 1, rate: 140, category: 'Grocery' }],
        grandTotal: 140, receivedAmount: 140, synced: 1,
      };
      const shop = { name: 'Meena Stores', address: '12 MG Road, Mysuru', state: 'Karnataka', pincode: '570001', gstin: '29ABCDE1234F1Z5' };
      await openShop(page, b, owner, { view: 'billing', seed: { products: [dal], invoices: [first] }, settings: { sellerDetails: shop } });
      // made as the home screen's card makes it: no rights chosen
      const phone = uniquePhone();
      const made = await page.evaluate(([p]) => window.__kestrovaAuth.operations.createStaffAccountV2('Ravi Kumar', p, '2468').then((id) => ({ id }), (e) => ({ error: String(e?.message ?? e) })), [phone]);
      assert.ok(made.id, made.error);

      const staffPage = await (await newContext({ viewport: { width: 1280, height: 800 } })).newPage();
      await staffPage.addInitScript(recordToasts);
      const errors = [];
      staffPage.on('console', (m) => m.type() !== 'log' && errors.push(`${m.type()}: ${m.text()}`));
      await staffPage.goto(b.origin + '/');
      await staffPage.getByRole('tab', { name: 'Staff Login' }).click();
      await staffPage.getByLabel('Phone Number').pressSequentially(phone, { delay: 120 });
      await staffPage.getByLabel('4-Digit PIN').pressSequentially('2468', { delay: 120 });
      await staffPage.getByRole('button', { name: 'Login', exact: true }).click();
      await staffPage.getByTestId('first-screen').waitFor({ timeout: 30_000 });
      await staffPage.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'touchpos' })));
      await staffPage.getByRole('button', { name: 'Toor Dal 1kg', exact: true }).click({ timeout: 30_000 });
      await staffPage.getByLabel('Customer phone').pressSequentially('9876543210', { delay: 120 });
      await staffPage.getByRole('button', { name: 'Cash', exact: true }).click();
      await staffPage.getByRole('button', { name: 'Checkout ₹140.00' }).click();
      await staffPage.getByText('Order Placed! Mode: CASH').first().waitFor({ timeout: 20_000 }).catch(async (e) => {
        await staffPage.screenshot({ path: join(artifactsDir, 'failed-touchpos-staff.png') });
        throw new Error(`${e.message}\n${errors.join('\n')}`);
      });
      const bills = (await localRows(staffPage, 'invoices')).filter((i) => i.storeId === s && i.id !== first.id);
      assert.equal(bills.length, 1);
      assert.equal(bills[0].grandTotal, 140);
      assert.equal(bills[0].creatorRole, 'staff');
      await until(async () => (await b.sql(`select count(*) from public.invoices where store_id = '${s}'`)) === '2', 'the staff bill in the cloud');
      await staffPage.screenshot({ path: join(artifactsDir, 'touchpos-staff-checkout.png') });
      // a staff login cannot take a full backup, and a shop that started today has nothing old to back up: neither is nagged
      await staffPage.waitForTimeout(5_500);
      for (const p of [staffPage, page]) assert.ok(!(await p.evaluate(() => window.__toasts)).some((m) => m.startsWith('Daily Backup')), 'no backup reminder');
    },
  },
  {
    name: 'touch POS in Hindi: the checkout refusals and scan messages are in Hindi',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1280, height: 800 });
      const b = await backend();
      const owner = await b.createOwner();
      const soap = product(owner.storeId, { name: 'Neem Soap', barcode: '8901000000028', sellPrice: 40, qty: 10, category: 'Toiletries' });
      await openShop(page, b, owner, { view: 'touchpos', seed: { products: [soap] }, language: 'hi' });
      await page.getByRole('button', { name: 'Neem Soap', exact: true }).click();
      await page.getByRole('button', { name: /₹40\.00/ }).click();
      await page.getByText('फ़ोन नंबर ज़रूरी है').waitFor();
      await page.getByLabel('ग्राहक फ़ोन').pressSequentially('9876543210', { delay: 120 });
      await page.getByRole('button', { name: /₹40\.00/ }).click();
      await page.getByText('कृपया भुगतान का तरीका चुनें').waitFor();
      await page.waitForTimeout(300);
      await wedgeScan(page, '5550001112223');
      await page.getByText('इस बारकोड का कोई उत्पाद नहीं मिला: 5550001112223').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'touchpos-hi-messages.png') });
    },
  },
];

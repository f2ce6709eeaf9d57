// The billing screen end to end against the real local back end: scanning with a keyboard-wedge
// burst, a typed item, a returning customer, a split payment and the bill in the cloud; a daily
// bill merge; an exchange with a return; a sign link signed from a second browser profile; and
// the screen in Hindi.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product as shopProduct, until, wedgeScan } from '../shop.mjs';

// Opens the billing view signed in as the owner, with the shop's products, customers and earlier
// bills in the cloud and on the device, once the bill number is ready.
async function openBilling(page, b, owner, seed = {}, { language = 'en', settings } = {}) {
  await openShop(page, b, owner, { view: 'billing', seed, language, settings });
  await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
}

// Products the device has not pushed yet.
const product = (storeId, over) => shopProduct(storeId, { synced: 0, ...over });

const totalText = (page) => page.getByTestId('summary-total').innerText();

export const tests = [
  {
    name: 'an owner scans three products with a wedge scanner, types one item, picks a returning customer, pays by split and saves',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const tea = product(s, { name: 'Assam Tea 250g', barcode: '8901000000011', sellPrice: 120, qty: 20 });
      const soap = product(s, { name: 'Neem Soap', barcode: '8901000000028', sellPrice: 40, qty: 10 });
      const pen = product(s, { name: 'Blue Pen', barcode: 'PEN-001', sellPrice: 20, qty: 3 });
      const rice = product(s, { name: 'Sona Rice 5kg', sellPrice: 450, qty: 8 });
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Meena Rao', phone: '9876543210', points: 0, synced: 0 };
      await openBilling(page, b, owner, { products: [tea, soap, pen, rice], customers: [customer] });

      // A scan while the customer-name field has focus still lands in the cart.
      await page.getByLabel('Customer name').focus();
      await wedgeScan(page, '8901000000011');
      await wedgeScan(page, '8901000000028');
      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, 'pen-001');
      assert.equal(await page.getByLabel('Customer name').inputValue(), '', 'the scanned keys never reach the name field');
      const names = page.getByLabel('Item name');
      await page.waitForFunction(() => document.querySelectorAll('[aria-label="Item name"]').length >= 3);
      assert.deepEqual(await names.evaluateAll((els) => els.map((e) => e.value)), ['Assam Tea 250g', 'Neem Soap', 'Blue Pen']);

      await page.getByRole('button', { name: '+ Add item' }).click();
      await names.nth(3).fill('sona ri');
      await page.getByRole('option', { name: /Sona Rice 5kg/ }).click();
      assert.equal(await totalText(page), '₹630.00');

      await page.getByLabel('Phone').fill('+91 98765 43210');
      await page.getByText('Returning Customer').waitFor();
      assert.equal(await page.getByLabel('Customer name').inputValue(), 'Meena Rao');

      await page.getByRole('button', { name: 'Split' }).click();
      await page.getByLabel('Split Cash').fill('430');
      await page.getByLabel('Split Credit').fill('200');
      await page.getByText('Total: 630.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-before-save.png'), fullPage: true });
      const save = page.getByRole('button', { name: 'Save & Print' });
      await Promise.all([save.click(), save.click({ force: true }).catch(() => {})]);
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });

      const local = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.equal(local.length, 1, `two quick presses save one bill: ${local.map((i) => i.invoiceNo)}`);
      const bill = local[0];
      assert.equal(bill.grandTotal, 630);
      assert.equal(bill.customerName, 'Meena Rao');
      assert.equal(bill.balanceDue, 200);
      assert.equal(bill.paymentStatus, 'Partial');

      let cloud;
      for (let i = 0; i < 40 && !cloud; i++) {
        const r = await owner.client.from('invoices').select('*').eq('id', bill.id).maybeSingle();
        cloud = r.data;
        if (!cloud) await new Promise((r) => setTimeout(r, 250));
      }
      assert.ok(cloud, 'the bill reached the cloud');
      assert.equal(Number(cloud.grand_total ?? cloud.grandTotal), 630);
      const stock = Object.fromEntries((await localRows(page, 'products')).map((p) => [p.id, p.qty]));
      const stockRows = await localRows(page, 'product_stock');
      const qtyOf = (p) => stockRows.find((r) => r.productId === p.id)?.qty ?? stock[p.id];
      assert.deepEqual([tea, soap, pen, rice].map(qtyOf), [19, 9, 2, 7], 'stock went down by what was sold');
      await page.screenshot({ path: join(artifactsDir, 'billing-after-save.png'), fullPage: true });
    },
  },
  {
    name: 'a second sale to the same phone today merges into the daily bill and keeps the credit of a partial return',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const socks = product(s, { name: 'Cotton Socks', barcode: 'SOCK-1', sellPrice: 50, buyPrice: 20, qty: 10 });
      const today = new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);
      const billId = randomUUID();
      const bill = {
        id: billId, invoiceNo: 'INV-007', storeId: s, companyId: 'default', date: `${today}T10:00:00+05:30`, customerName: 'Ravi', customerPhone: '9123456780',
        category: 'exchange', documentStatus: 'final', paymentMethod: 'cash', paymentSplit: { cash: 100, upi: 0, card: 0, credit: 0 }, priceListId: '',
        items: [
          { id: 'l-shirt', description: 'Shirt', qty: 2, rate: 200, buyRate: 100, returnedQty: 1 },
          { id: 'l-back', description: 'Shirt', qty: -1, rate: 200, buyRate: 100, originalItemId: 'l-shirt', locked: true, lockReason: 'Returned' },
        ],
        grandTotal: 200, receivedAmount: 200, tdsReceived: 0, payments: [], synced: 0,
      };
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Ravi', phone: '9123456780', points: 0, synced: 0 };
      await openBilling(page, b, owner, { products: [socks], invoices: [bill], customers: [customer] });

      await page.getByLabel('Phone').fill('9123456780');
      await page.getByText('Daily Bill #INV-007 loaded — continue adding items').waitFor();
      assert.equal(await page.getByTestId('invoice-number').innerText(), '#INV-007');
      await page.getByLabel('Scan box').fill('SOCK-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByText('Cotton Socks added to bill').waitFor();
      assert.equal(await totalText(page), '₹250.00', 'the shirt that came back stays credited');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-daily-merge.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText(/Exchange Complete — ₹250.00 Collected|Consolidated Invoice Updated/).waitFor({ timeout: 20_000 });
      const rows = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.equal(rows.length, 1, 'the sale went into the same bill');
      assert.equal(rows[0].id, billId);
      assert.equal(rows[0].grandTotal, 250);
      assert.deepEqual(rows[0].items.map((l) => l.description), ['Shirt', 'Shirt', 'Cotton Socks']);
    },
  },
  {
    name: 'an exchange: a line of an earlier bill comes back and a new item goes out',
    backend: true,
    // The background upload of the two changed bills may be refused once and healed by the sync
    // queue (its own tests cover that); the browser logs the refused request as an error.
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const kurta = product(s, { name: 'Kurta', barcode: 'KUR-1', sellPrice: 500, buyPrice: 250, qty: 4 });
      const shirt = product(s, { name: 'Linen Shirt', barcode: 'LIN-1', sellPrice: 700, buyPrice: 300, qty: 5 });
      const yesterday = new Date(Date.now() + 5.5 * 3600e3 - 86400e3).toISOString().slice(0, 10);
      const old = {
        id: randomUUID(), invoiceNo: 'INV-003', storeId: s, companyId: 'default', date: `${yesterday}T18:00:00+05:30`, customerName: 'Anil', customerPhone: '9000000001',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', priceListId: '', grandTotal: 500, receivedAmount: 500, payments: [], synced: 0,
        items: [{ id: 'k1', description: 'Kurta', productId: kurta.id, qty: 1, rate: 500, buyRate: 250, category: 'General' }],
      };
      await openBilling(page, b, owner, { products: [kurta, shirt], invoices: [old] });

      // Service bills take no returns unless the policy says so: no exchange switch there.
      await page.getByRole('button', { name: 'Service', exact: true }).click();
      await page.getByRole('button', { name: 'Service', exact: true, pressed: true }).waitFor();
      assert.equal(await page.getByText('Exchange Mode').count(), 0, 'no exchange switch on a service bill');
      await page.getByRole('button', { name: 'Sales', exact: true }).click();
      await page.getByText('Exchange Mode').waitFor();

      // The new item first; its line starts the return, taken from the buyer's earlier bill.
      await page.getByLabel('Phone').fill('9000000001');
      await page.getByLabel('Scan box').fill('LIN-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByText('Linen Shirt added to bill').waitFor();
      await page.getByRole('button', { name: 'Start return / exchange' }).click();
      await page.getByText('Exchange Mode on — use Return from History below.').waitFor();
      await page.getByRole('button', { name: 'RETURN Kurta' }).click();
      const condition = page.getByRole('dialog', { name: 'Product Condition' });
      assert.equal(await condition.getByRole('button', { name: 'Confirm' }).isDisabled(), true, 'no condition is chosen for the cashier');
      await condition.getByRole('button', { name: /^Resellable/ }).click();
      await condition.getByRole('button', { name: 'Confirm' }).click();
      await page.getByText('Return (General) added. Stock will be restored on save.').waitFor();
      assert.equal(await page.getByRole('button', { name: /^Start return/ }).count(), 0, 'offered only while exchange mode is off');
      assert.equal(await totalText(page), '₹200.00');
      await page.getByText('Returns Credit').waitFor();
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-exchange.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Exchange Complete — ₹200.00 Collected').waitFor({ timeout: 20_000 });

      const rows = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const made = rows.find((i) => i.id !== old.id);
      assert.equal(made.category, 'exchange');
      assert.equal(made.grandTotal, 200);
      const back = made.items.find((l) => l.qty < 0);
      assert.deepEqual([back.description, back.originalInvoiceId, back.locked], ['Kurta', old.id, true]);
      await page.waitForFunction(async (id) => {
        const r = await new Promise((ok) => { const q = indexedDB.open('KestrovaDB'); q.onsuccess = () => ok(q.result); });
        const bill = await new Promise((ok) => { const g = r.transaction('invoices').objectStore('invoices').get(id); g.onsuccess = () => ok(g.result); });
        return bill?.items?.[0]?.returnedQty === 1;
      }, old.id, { timeout: 10_000 });
    },
  },
  {
    name: 'a sign link opened in a second browser profile is signed and the bill is made signed',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const phone = product(s, { name: 'Phone Repair Kit', barcode: 'KIT-9', sellPrice: 1500, buyPrice: 900, qty: 3 });
      await openBilling(page, b, owner, { products: [phone] }, { settings: { serviceDropoffSigning: { salesSignatureRequired: true, salesAcknowledgment: 'I received the goods in good condition.' } } });

      await page.getByLabel('Scan box').fill('KIT-9');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Sita & Co <b>');
      await page.getByLabel('Phone').fill('9812345678');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByText('Send the sign link first').waitFor();
      await page.getByRole('button', { name: 'Send sign link first' }).click();
      await page.getByText('Sign link sent. The bill is created only after the customer submits.').waitFor({ timeout: 15_000 });
      const opened = await page.evaluate(() => window.__opened);
      assert.equal(opened.length, 1);
      const chat = new URL(opened[0]);
      assert.equal(chat.pathname, '/919812345678');
      const text = chat.searchParams.get('text');
      assert.ok(text.startsWith('Hello Sita & Co <b>, please sign to confirm your bill of ₹1,500.00.'), text);
      const link = text.split('\n').at(-1);
      assert.match(link, /\/invoice-api\/sign\.php\?id=[0-9a-f-]{36}$/);

      const phoneContext = await newContext({ viewport: { width: 400, height: 800 }, hasTouch: true });
      const customerPage = await phoneContext.newPage();
      await customerPage.goto(link);
      await customerPage.getByText('I received the goods in good condition.').waitFor();
      const pad = await customerPage.getByLabel('Signature pad').boundingBox();
      await customerPage.mouse.move(pad.x + 30, pad.y + 60);
      await customerPage.mouse.down();
      for (let i = 1; i <= 12; i++) await customerPage.mouse.move(pad.x + 30 + i * 20, pad.y + 60 + (i % 2 ? 30 : -20));
      await customerPage.mouse.up();
      // The status chip lives only until the save a moment later switches to the saved bill, too briefly to poll for.
      await page.evaluate(() => {
        const seen = () => document.body.innerText.includes('Customer signed on their phone');
        new MutationObserver((_, o) => { if (seen()) { window.__chipSeen = true; o.disconnect(); } }).observe(document.body, { subtree: true, childList: true, characterData: true });
      });
      await customerPage.getByRole('button', { name: 'Submit signature' }).click();
      await customerPage.getByText('Your signature has been received.').waitFor();
      await customerPage.screenshot({ path: join(artifactsDir, 'billing-sign-page.png') });

      await page.getByText('Customer signed. Generating bill...').waitFor({ timeout: 15_000 });
      await page.screenshot({ path: join(artifactsDir, 'billing-signed.png'), fullPage: true });
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      assert.equal(await page.evaluate(() => window.__chipSeen), true, 'the signed chip was shown');
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.equal(bill.serviceWorkflow.status, 'signed');
      assert.equal(bill.serviceWorkflow.signMethod, 'link');
      assert.match(bill.serviceWorkflow.signatureImageUrl, /signature\.php\?id=/);
      assert.equal(bill.documentStatus, 'final');
    },
  },
  {
    name: 'the billing screen in Hindi',
    backend: true,
    timeoutMs: 60_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const signing = { serviceDropoffSigning: { salesSignatureRequired: true, salesAcknowledgment: 'माल ठीक हालत में मिला।' } };
      await openBilling(page, b, owner, { products: [product(owner.storeId, { name: 'चाय पत्ती', barcode: 'CHAI', sellPrice: 90, qty: 5 })] }, { language: 'hi', settings: signing });
      await page.getByRole('heading', { name: 'नया इनवॉइस' }).waitFor();
      await page.getByLabel('स्कैन बॉक्स').fill('CHAI');
      await page.getByLabel('स्कैन बॉक्स').press('Enter');
      await page.getByRole('button', { name: 'नकद' }).waitFor();
      // Messages of the cart rules and the total in words in the screen's language too.
      await page.getByText('चाय पत्ती बिल में जोड़ा गया').waitFor();
      await page.getByText('कम स्टॉक: चाय पत्ती के केवल 5 बचे हैं!').waitFor();
      await page.getByText('नब्बे रुपये मात्र').waitFor();
      const rendered = await page.evaluate(async () => {
        await document.fonts.ready;
        return document.fonts.check('16px "Noto Sans Devanagari"', 'नया');
      });
      assert.ok(rendered, 'the Devanagari font is loaded');

      // The sign-off's own messages: no phone for a link, a too-short reason, then a skip.
      await page.getByRole('button', { name: 'नकद' }).click();
      await page.getByRole('button', { name: 'पहले साइन लिंक भेजें' }).click();
      await page.getByText('लिंक भेजने के लिए ग्राहक का फ़ोन जोड़ें। आप अब भी इस फ़ोन पर हस्ताक्षर कर सकते हैं या छोड़ सकते हैं।').waitFor();
      await page.getByRole('dialog', { name: 'ग्राहक के हस्ताक्षर' }).getByRole('button', { name: 'हस्ताक्षर छोड़ें' }).click();
      const reason = page.getByRole('dialog', { name: 'हस्ताक्षर क्यों छोड़ रहे हैं?' });
      await reason.getByRole('textbox').fill('ab');
      await reason.getByRole('button', { name: 'छोड़ें और कारण सहेजें' }).click();
      await reason.getByText('छोटा सा कारण लिखें। कम से कम कुछ शब्द।').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-hindi-reason.png') });
      await reason.getByRole('textbox').fill('ग्राहक जल्दी में है');
      await reason.getByRole('button', { name: 'छोड़ें और कारण सहेजें' }).click();
      await page.getByText('हस्ताक्षर छोड़ा गया। अब आप बिल बना सकते हैं।').waitFor();
      assert.equal(await page.getByTestId('sign-status').innerText(), 'हस्ताक्षर छोड़ा गया');
      await page.screenshot({ path: join(artifactsDir, 'billing-hindi.png'), fullPage: true });
    },
  },
  {
    name: 'a voucher made on the vouchers screen is applied at the counter, and its usage limit holds',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const bag = product(owner.storeId, { name: 'Jute Bag', barcode: 'BAG-1', sellPrice: 300, qty: 9 });
      await openBilling(page, b, owner, { products: [bag] });
      await page.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'vouchers' })));
      await page.getByRole('heading', { name: 'Digital Vouchers', level: 1 }).last().waitFor({ timeout: 20_000 });
      await page.getByLabel('Coupon Code').fill('bag50');
      await page.getByLabel('Value').fill('50');
      await page.getByLabel('Usage Limit (Optional)').fill('1');
      await page.getByLabel('Expiry Date', { exact: true }).pressSequentially('31122099', { delay: 150 });
      await page.getByRole('button', { name: 'Create Coupon' }).click();
      await page.getByText('Voucher Created Successfully').waitFor();
      await page.getByLabel('Voucher BAG50').getByText('ACTIVE').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'vouchers.png'), fullPage: true });

      await page.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'billing' })));
      await page.getByLabel('Scan box').fill('BAG-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Coupon code').fill('bag50');
      await page.getByRole('button', { name: 'Apply' }).click();
      await page.getByText('Coupon Applied: BAG50').waitFor();
      assert.equal(await totalText(page), '₹250.00');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      await page.waitForFunction(() => document.querySelector('[data-testid="invoice-number"]')?.textContent === '#INV-002', null, { timeout: 10_000 })
        .catch(async () => assert.fail(`next number: ${await page.getByTestId('invoice-number').innerText()}`));
      await page.getByLabel('Scan box').fill('BAG-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Coupon code').fill('BAG50');
      await page.getByRole('button', { name: 'Apply' }).click();
      await page.getByText('This coupon has reached its maximum usage limit of 1 uses.').waitFor();
    },
  },
  {
    name: 'hand-typed items: a daily one needs its supplier, a standard one is added to stock, a near-duplicate is warned of',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openBilling(page, b, owner, { products: [product(owner.storeId, { name: 'Loose Nails', barcode: 'NAIL-1', qty: 50 })] });
      const names = page.getByLabel('Item name');
      await names.first().fill('Loose Nails 1kg');
      await page.getByLabel('Rate').first().fill('120');
      await page.getByLabel('Buy', { exact: true }).first().fill('90');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Supplier name required for: Loose Nails 1kg').waitFor();
      const panel = page.getByLabel('New Item - Add to Stock?').first();
      await panel.getByText('Similar item already in stock: "Loose Nails". Check before adding to avoid duplicates.').waitFor();
      await panel.getByRole('button', { name: 'Daily' }).click();
      await panel.getByLabel('Supplier Name').fill('Ravi Hardware');

      await page.getByRole('button', { name: '+ Add item' }).click();
      await names.nth(1).fill('Wall Clock');
      await page.getByLabel('Rate').nth(1).fill('650');
      await page.getByLabel('Buy', { exact: true }).nth(1).fill('400');
      const second = page.getByLabel('New Item - Add to Stock?').nth(1);
      await second.getByRole('button', { name: 'Standard' }).click();
      await second.getByLabel('Supplier Name').fill('Time House');
      assert.equal(await second.getByRole('alert').count(), 0, 'no warning for a name unlike any product');
      await second.getByLabel('Category', { exact: true }).selectOption({ label: '+ Add...' });
      await second.getByLabel('New category').fill('Clocks');
      await second.getByLabel('Wholesale Price').fill('560');
      await second.getByLabel('Op. Stock').fill('5');
      await second.getByRole('button', { name: 'Add to stock' }).click();
      await page.getByText('Added Wall Clock to Sales Products (Standard, Qty: 5)').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-hand-typed.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const clock = (await localRows(page, 'products')).find((p) => p.name === 'Wall Clock');
      assert.ok(clock, 'the standard item is a product now');
      assert.deepEqual([clock.category, clock.wholesalePrice, clock.buyPrice, clock.sellPrice], ['Clocks', 560, 400, 650]);
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === owner.storeId);
      assert.deepEqual(bill.items.map((l) => [l.description, l.vendor]), [['Loose Nails 1kg', 'Ravi Hardware'], ['Wall Clock', 'Time House']]);
    },
  },
  {
    name: 'the bill date reads day/month/year and is typed so; on a phone the date and scan rows fit the screen',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await page.setViewportSize({ width: 1280, height: 800 });
      await openBilling(page, b, owner, { products: [product(s, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 900, qty: 4 })] });
      const date = page.getByLabel('Invoice Date');
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      assert.equal(await date.inputValue(), today.split('-').reverse().join('/'));
      // typed as an Indian user writes it: the slashes come by themselves
      await date.click();
      await date.press('Control+A');
      await date.press('Backspace');
      await date.pressSequentially('01042026', { delay: 120 });
      assert.equal(await date.inputValue(), '01/04/2026');
      await page.getByLabel('Scan box').click();
      assert.equal(await date.inputValue(), '01/04/2026', 'the typed date stays once the box is left');
      await page.screenshot({ path: join(artifactsDir, 'billing-date-1280.png') });

      await page.setViewportSize({ width: 375, height: 812 });
      await page.waitForTimeout(400);
      await page.screenshot({ path: join(artifactsDir, 'billing-date-375.png') });
      const outside = await page.evaluate(() => {
        const box = (el) => el.getBoundingClientRect();
        const scroller = document.querySelector('[data-view="billing"]');
        const width = scroller.clientWidth + scroller.getBoundingClientRect().left;
        const named = ['Invoice Date', 'Scan box'].map((n) => document.querySelector(`[aria-label="${n}"]`));
        const row = [...named, ...named[1].closest('form').querySelectorAll('button')];
        return row.filter((el) => box(el).right > width + 1).map((el) => el.getAttribute('aria-label') || el.innerText);
      });
      assert.deepEqual(outside, [], 'nothing of the date and scan rows lies beyond the screen');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'the page does not scroll sideways');
    },
  },
  {
    name: 'at 1,280 × 800 the bill lines fit their card: the table does not scroll sideways and the Amount column shows whole',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await page.setViewportSize({ width: 1280, height: 800 });
      await openBilling(page, b, owner, { products: [product(owner.storeId, { name: 'Stainless Steel Pressure Cooker 5 Litre', barcode: 'PC-5', sellPrice: 12500, buyPrice: 9800, gstRate: 18, qty: 40 })] },
        { settings: { isGSTEnabled: true, gstin: '29ABCDE1234F1Z5', state: 'Karnataka' } });
      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, 'PC-5');
      await page.getByLabel('Qty').first().waitFor();
      await page.getByText('₹12,500.00').first().waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-lines-1280.png') });
      const fit = await page.evaluate(() => {
        const table = document.querySelector('table[aria-label="Items"]');
        const scroller = table.parentElement;
        const amount = [...table.querySelectorAll('th')].find((th) => th.textContent.trim() === 'Amount');
        const view = scroller.getBoundingClientRect();
        const cell = amount.getBoundingClientRect();
        // every figure's box shows its whole value
        const cut = [...table.querySelectorAll('tbody input:not([type=checkbox]):not([type=file]), tbody select')].filter((el) => el.getAttribute('aria-label') !== 'Item name').filter((el) => el.scrollWidth > el.clientWidth + 1).map((el) => el.getAttribute('aria-label'));
        return { scrolls: scroller.scrollWidth > scroller.clientWidth + 1, amountInside: cell.left >= view.left - 1 && cell.right <= view.right + 1, cut };
      });
      assert.deepEqual(fit, { scrolls: false, amountInside: true, cut: [] });
    },
  },
  {
    name: 'a refusal under the form goes once the item it asks for is scanned in',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openBilling(page, b, owner, { products: [product(owner.storeId, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 900, buyPrice: 700, qty: 4 })] });
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      const refusal = page.getByRole('alert').filter({ hasText: 'At least one valid item required.' });
      await refusal.waitFor();
      await page.getByLabel('Scan box').focus();
      await wedgeScan(page, 'KET-1');
      await page.getByText('₹900.00').first().waitFor();
      await refusal.waitFor({ state: 'detached', timeout: 10_000 });
      assert.equal(await page.getByLabel('Item name').first().getAttribute('aria-invalid'), null, 'the line is no longer marked');
      await page.screenshot({ path: join(artifactsDir, 'billing-refusal-cleared.png'), fullPage: true });
    },
  },
  {
    name: 'a bill renumbered after a clash with another till moves the next number shown on the billing screen',
    backend: true,
    // the clash itself is a refused upload the page logs
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openBilling(page, b, owner, { products: [product(s, { name: 'Steel Kettle', barcode: 'KET-1', sellPrice: 900, buyPrice: 700, qty: 10 })] });
      const number = page.getByTestId('invoice-number');
      const sell = async () => {
        await page.getByLabel('Scan box').focus();
        await wedgeScan(page, 'KET-1');
        await page.getByText('Steel Kettle added to bill').first().waitFor();
        await page.getByRole('button', { name: 'Cash' }).click();
        await page.getByRole('button', { name: 'Save & Print' }).click();
        await page.getByText('Invoice Saved & Form Reset').first().waitFor({ timeout: 20_000 });
      };
      await sell();
      await until(async () => (await b.sql(`select count(*) from public.invoices where store_id = '${s}'`)) === '1', 'the first bill in the cloud');

      // another till's INV-002 reaches the cloud while this till's screen offers INV-002 too
      await until(async () => (await number.innerText()) === '#INV-002', 'the next number after the first bill');
      await b.sql(`insert into public.invoices select (jsonb_populate_record(null::public.invoices, to_jsonb(i) || jsonb_build_object('id', gen_random_uuid(), 'invoice_number', 'INV-002'))).* from public.invoices i where store_id = '${s}'`);
      // the upload of this till's INV-002 waits until the screen has moved on to INV-003, as on a slow line
      const held = [];
      let released = false;
      const hold = (route) => (!released && route.request().method() === 'POST' ? held.push(route) : route.continue());
      await page.route('**/rest/v1/invoices**', hold);
      await sell();
      await until(async () => (await number.innerText()) === '#INV-003' && held.length > 0, 'the next number after the second bill, its upload held');
      released = true;
      for (const route of held) await route.continue();
      await page.unroute('**/rest/v1/invoices**', hold);
      const told = page.getByText('Another till had already used bill number INV-002: this bill is now INV-003');
      await told.waitFor({ timeout: 30_000 }).catch(async (e) => {
        await page.screenshot({ path: join(artifactsDir, 'billing-renumber-failed.png') });
        const cloud = await b.sql(`select string_agg(invoice_number || ':' || coalesce(company_id, '-') || ':' || coalesce(document_status, '-'), ',') from public.invoices where store_id = '${s}'`);
        const local = (await localRows(page, 'invoices')).map((i) => `${i.invoiceNo}:${i.synced}`);
        const queue = (await localRows(page, 'syncQueue')).map((q) => q.table);
        throw new Error(`${e.message}; cloud ${cloud}; local ${local}; queue ${queue}`);
      });
      await until(async () => (await number.innerText()) === '#INV-004', 'the next number after the renumbered bill', 20_000);
      await page.screenshot({ path: join(artifactsDir, 'billing-renumbered.png') });
      const mine = (await localRows(page, 'invoices')).filter((i) => i.storeId === s).map((i) => i.invoiceNo).sort();
      assert.ok(mine.includes('INV-001') && mine.includes('INV-003'), `this till's bills: ${mine}`);
    },
  },
  {
    name: 'the emoji the billing screen draws with come from the packaged emoji font, not from whatever the machine has',
    backend: true,
    timeoutMs: 60_000,
    async run({ page }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openBilling(page, b, owner);
      await page.getByText('Item image').first().waitFor();
      await page.evaluate(async () => {
        const el = [...document.querySelectorAll('[data-view="billing"] span')].find((s) => s.textContent === '📷');
        el.setAttribute('data-probe', 'emoji');
        await document.fonts.ready;
      });
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('DOM.enable');
      await cdp.send('CSS.enable');
      const { root } = await cdp.send('DOM.getDocument');
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '[data-probe="emoji"]' });
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      assert.deepEqual(fonts.map((f) => [f.familyName, f.isCustomFont]), [['Noto Emoji', true]]);
    },
  },
  {
    name: 'in Hindi, the checks before a save and the screen\'s own messages speak Hindi',
    backend: true,
    timeoutMs: 60_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openBilling(page, b, owner, { products: [product(owner.storeId, { name: 'चाय पत्ती', barcode: 'CHAI', sellPrice: 90, qty: 5 })] }, { language: 'hi' });
      await page.getByRole('button', { name: 'सहेजें और प्रिंट करें' }).click();
      await page.getByRole('alert').filter({ hasText: 'कम से कम एक सही चीज़ ज़रूरी है।' }).first().waitFor();
      await page.getByLabel('स्कैन बॉक्स').pressSequentially('CHAI', { delay: 120 });
      await page.getByLabel('स्कैन बॉक्स').press('Enter');
      await page.getByText('चाय पत्ती बिल में जोड़ा गया').waitFor();
      await page.getByRole('button', { name: 'सहेजें और प्रिंट करें' }).click();
      await page.getByText('कृपया भुगतान का तरीका चुनें').first().waitFor();
      // the screen's own messages too
      await page.getByLabel('दैनिक बिल', { exact: true }).check();
      await page.getByLabel('दैनिक बिल', { exact: true }).uncheck();
      await page.getByText('दैनिक बिल बंद — नया इनवॉइस शुरू').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-hindi-checks.png') });
    },
  },
];

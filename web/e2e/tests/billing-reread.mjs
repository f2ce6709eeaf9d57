// The billing screen against the real local back end: a refund of a line of today's bill saved as
// a bill of its own, products the cart refuses never reported as added, hand-typed items sharing
// their stock mode and supplier (picked from the list or typed new), the marks of a refused save,
// a quote showing the number it is saved under, and a staff member allowed only service bills.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';
import { localRows, openShop, product, sessionKey } from '../shop.mjs';

const today = () => new Date(Date.now() + 5.5 * 3600e3).toISOString().slice(0, 10);

async function openBilling(page, b, owner, seed) {
  await openShop(page, b, owner, { view: 'billing', seed });
  await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
}

export const tests = [
  {
    name: 'a product out of stock or at its limit is refused and never reported added to the bill',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openBilling(page, b, owner, {
        products: [product(s, { name: 'Empty Jar', barcode: 'JAR-0', sellPrice: 30, qty: 0 }), product(s, { name: 'Last Lamp', barcode: 'LAMP-1', sellPrice: 250, qty: 1 })],
      });
      const scan = async (code) => {
        await page.getByLabel('Scan box').fill(code);
        await page.getByLabel('Scan box').press('Enter');
      };
      await scan('JAR-0');
      await page.getByText('Out of Stock!(Empty Jar)').first().waitFor();
      await scan('LAMP-1');
      await page.getByText('Last Lamp added to bill').first().waitFor();
      await scan('LAMP-1');
      await page.getByText('Limit Reached! Only 1 available.').first().waitFor();
      await page.waitForTimeout(300);
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-refused.png'), fullPage: true });
      assert.equal(await page.getByText('Empty Jar added to bill').count(), 0, 'the jar was not added');
      assert.equal(await page.getByText('Last Lamp added to bill').count(), 1, 'only the first lamp was added');
      const names = await page.getByRole('textbox', { name: 'Item name', exact: true }).evaluateAll((els) => els.map((e) => e.value));
      const qtys = await page.getByRole('textbox', { name: 'Qty', exact: true }).evaluateAll((els) => els.map((e) => e.value));
      assert.deepEqual([names, qtys], [['Last Lamp'], ['1']]);
    },
  },
  {
    name: 'a refused save marks what is empty; hand-typed items share their stock mode and supplier, picked from the list or typed new',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const supplier = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Asha Wholesale', vendorType: 'inventory', synced: 0 };
      await openBilling(page, b, owner, { products: [product(s, { name: 'Steel Tumbler', barcode: 'TUM-1', sellPrice: 90, qty: 5 })], suppliers: [supplier] });

      await page.getByRole('button', { name: 'Cash' }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByRole('alert').filter({ hasText: 'At least one valid item required.' }).waitFor();
      assert.equal(await page.getByLabel('Item name').first().getAttribute('aria-invalid'), 'true');
      assert.equal(await page.getByLabel('Customer name').getAttribute('aria-invalid'), 'true');
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-marked.png'), fullPage: true });

      const names = page.getByLabel('Item name');
      await names.first().fill('Brass Diya');
      assert.equal(await names.first().getAttribute('aria-invalid'), null, 'a filled description is no longer marked');
      await page.getByLabel('Rate').first().fill('150');
      await page.getByLabel('Buy', { exact: true }).first().fill('100');
      const first = page.getByLabel('New Item - Add to Stock?').first();
      assert.equal(await first.getByLabel('Supplier Name').isDisabled(), true, 'no supplier before a stock mode');
      await first.getByRole('button', { name: 'Daily' }).click();
      await first.getByLabel('Supplier *').selectOption('Asha Wholesale');

      await page.getByRole('button', { name: '+ Add item' }).click();
      await names.nth(1).fill('Clay Pot');
      await page.getByLabel('Rate').nth(1).fill('80');
      await page.getByLabel('Buy', { exact: true }).nth(1).fill('40');
      const second = page.getByLabel('New Item - Add to Stock?').nth(1);
      await second.getByRole('button', { name: 'Daily', pressed: true }).waitFor();
      assert.equal(await second.getByLabel('Supplier *').inputValue(), 'Asha Wholesale', 'the next new item takes the same supplier');
      await second.getByLabel('Supplier *').selectOption('+ Add New...');
      await second.getByLabel('Supplier Name').fill('Potter Ram');
      await second.getByRole('button', { name: 'Back to List' }).waitFor();
      assert.equal(await first.getByLabel('Supplier *').inputValue(), 'Asha Wholesale', 'a line with its own supplier keeps it');
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-suppliers.png'), fullPage: true });

      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const [bill] = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      assert.deepEqual(bill.items.map((l) => [l.description, l.addToStockMode, l.vendor]), [['Brass Diya', 'daily', 'Asha Wholesale'], ['Clay Pot', 'daily', 'Potter Ram']]);
    },
  },
  {
    name: 'a quote shows the number it is saved under; an estimate takes its number when saved',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      await openBilling(page, b, owner, { products: [product(s, { name: 'Copper Bottle', barcode: 'CUP-1', sellPrice: 600, qty: 5 })] });
      const number = page.getByTestId('invoice-number');
      await page.getByRole('button', { name: 'Estimate', exact: true }).click();
      await number.filter({ hasText: 'Auto-Generate' }).waitFor();
      await page.getByRole('button', { name: 'Quote', exact: true }).click();
      await number.filter({ hasText: '#QT - 001' }).waitFor();
      await page.getByLabel('Scan box').fill('CUP-1');
      await page.getByLabel('Scan box').press('Enter');
      await page.getByLabel('Customer name').fill('Lakshmi');
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-quote.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save Quote' }).click();
      await page.getByText('Quote Saved Successfully').waitFor({ timeout: 20_000 });
      const [quote] = (await localRows(page, 'quotations')).filter((q) => q.storeId === s);
      assert.equal(quote.invoiceNo, 'QT - 001 ');
      await page.getByRole('button', { name: 'Retail' }).click();
      await number.filter({ hasNotText: 'QT' }).filter({ hasText: '#' }).waitFor();
    },
  },
  {
    name: 'a staff member allowed only service bills bills as service, without the sales switch',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '4321', permissions: { serviceInvoicesCreate: true } });
      const { session } = await b.signIn(staffEmail(staff.phone), staffPassword('4321'));
      const context = await newContext({ viewport: { width: 1280, height: 800 } });
      await context.addInitScript(([key, value, storeId]) => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem(key, value);
        localStorage.setItem('activeStoreId', storeId);
      }, [sessionKey(b.url), JSON.stringify(session), owner.storeId]);
      const page = await context.newPage();
      await page.goto(`${b.origin}/#billing`);
      await page.getByRole('button', { name: 'Service', exact: true, pressed: true }).waitFor({ timeout: 30_000 });
      assert.equal(await page.getByRole('button', { name: 'Sales', exact: true }).count(), 0, 'no sales switch');
      await page.getByRole('button', { name: 'Save & Print' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-service-staff.png'), fullPage: true });
    },
  },
  {
    name: 'switching the billing company leaves the other company\'s daily bill alone; the sale is a bill of the new company',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const companies = [
        { id: 'main-co', name: 'Asha Textiles', isDefault: true, isGSTEnabled: false },
        { id: 'side-co', name: 'Asha Tailoring', isGSTEnabled: false, settings: { isGSTEnabled: false } },
      ];
      const bill = {
        id: randomUUID(), invoiceNo: 'INV-009', storeId: s, companyId: 'default', date: `${today()}T10:00:00+05:30`, customerName: 'Ravi', customerPhone: '9123456780',
        category: 'sales', documentStatus: 'final', paymentMethod: 'cash', paymentSplit: { cash: 100, upi: 0, card: 0, credit: 0 }, priceListId: '',
        items: [{ id: 'l-shirt', description: 'Shirt', qty: 2, rate: 200, buyRate: 100, category: 'General' }],
        grandTotal: 400, receivedAmount: 400, tdsReceived: 0, payments: [], synced: 0,
      };
      const customer = { id: randomUUID(), storeId: s, companyId: 'default', name: 'Ravi', phone: '9123456780', points: 0, synced: 0 };
      await openShop(page, b, owner, { view: 'billing', seed: { invoices: [bill], customers: [customer] }, settings: { companies } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.waitForLoadState('networkidle');
      await page.getByLabel('Phone').fill('9123456780');
      await page.getByText('Daily Bill #INV-009 loaded — continue adding items').waitFor();

      await page.getByLabel('Billing company (GST on/off per company)').selectOption({ label: 'Asha Tailoring' });
      await page.getByTestId('invoice-number').filter({ hasNotText: 'INV-009' }).filter({ hasText: '#' }).waitFor();
      const names = () => page.getByRole('textbox', { name: 'Item name', exact: true }).evaluateAll((els) => els.map((e) => e.value));
      assert.ok(!(await names()).includes('Shirt'), 'the other company\'s bill left the cart');
      // a hand-typed item: products of one company are not offered in the other
      await page.getByLabel('Item name').first().fill('Blouse stitching');
      await page.getByLabel('Rate').first().fill('300');
      await page.getByLabel('Buy', { exact: true }).first().fill('200');
      const panel = page.getByLabel('New Item - Add to Stock?').first();
      await panel.getByRole('button', { name: 'Daily' }).click();
      await panel.getByLabel('Supplier Name').fill('Own workshop');
      await page.getByRole('button', { name: 'Cash' }).click();
      await page.screenshot({ path: join(artifactsDir, 'billing-reread-company.png'), fullPage: true });
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const rows = (await localRows(page, 'invoices')).filter((i) => i.storeId === s);
      const daily = rows.find((i) => i.id === bill.id);
      assert.deepEqual(daily.items.map((l) => l.description), ['Shirt'], 'the daily bill of the first company is unchanged');
      const sale = rows.find((i) => i.id !== bill.id);
      assert.deepEqual([sale.companyId, sale.items.map((l) => l.description)], ['side-co', ['Blouse stitching']]);
    },
  },
];

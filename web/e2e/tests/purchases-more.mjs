// More purchases against the real local back end: a restock request becomes a purchase bill, a sale
// with a daily-mode line makes its daily purchase invoice, and one bill line taken into stock at once
// from two browser profiles counts once in the cloud.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { join } from 'node:path';
import { backend, staffEmail, staffPassword } from '../backend.mjs';
import { localRows, openShop, product, putInLocalDb, sessionKey, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);

export const tests = [
  {
    name: 'purchases: "Create Purchase Invoice" on a restock request opens the editor with its lines and converts the request',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const request = {
        id: randomUUID(), storeId: s, companyId: 'default', docType: 'restock', status: 'Draft', quoteNo: 'RS-1', date: todayIST(), category: 'sales', synced: 0,
        items: [{ name: 'Toor Dal', qty: 20, buyPrice: 90, vendor: 'Star Traders', unit: 'pcs' }, { name: 'Sugar 1kg', qty: 10, buyPrice: 42, vendor: 'Star Traders', unit: 'pcs' }],
      };
      await openShop(page, b, owner, { view: 'quotations', seed: { quotations: [request] } });
      await page.getByRole('button', { name: 'Create Purchase Invoice' }).first().click();
      const editor = page.getByRole('dialog', { name: 'New Purchase Invoice' });
      await editor.waitFor({ timeout: 20_000 });
      assert.equal(await editor.getByLabel('Supplier Name').inputValue(), 'Star Traders');
      assert.deepEqual([await editor.getByLabel('Item 1 name').inputValue(), await editor.getByLabel('Item 2 quantity').inputValue()], ['Toor Dal', '10']);
      await until(async () => (await editor.getByTestId('purchase-total').textContent()) === '₹2,220.00', 'the restock total');
      await page.screenshot({ path: join(artifactsDir, 'purchases-from-restock.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Purchase invoice saved (unpaid) — Star Traders').waitFor();
      await until(async () => (await localRows(page, 'quotations')).find((q) => q.id === request.id)?.status === 'Converted', 'the request converted');
      assert.equal((await localRows(page, 'purchases')).filter((p) => !p.isDailyMode && p.total === 2220).length, 1);
    },
  },
  {
    name: 'purchases: a sale with a daily-mode line makes its daily purchase invoice',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const suppliers = [{ id: randomUUID(), storeId: s, companyId: 'default', name: 'Fresh Farm', vendorType: 'inventory', supplierBucket: 'sales-daily', dailyPayments: {}, synced: 0 }];
      await openShop(page, b, owner, { view: 'billing', seed: { suppliers } });
      await page.getByTestId('invoice-number').filter({ hasText: '#' }).waitFor();
      await page.waitForLoadState('networkidle');
      // the billing screen hands focus back to its scan box while keys arrive one by one, so these two are filled
      await page.getByLabel('Customer name').fill('Walk-in');
      await page.getByLabel('Item name').first().fill('Coriander Bunch');
      const panel = page.getByLabel('New Item - Add to Stock?');
      await panel.getByRole('button', { name: 'Daily' }).click();
      await panel.getByLabel('Supplier *').selectOption('Fresh Farm');
      await page.getByLabel('Qty').first().fill('4');
      await page.getByLabel('Rate').first().fill('20');
      await page.getByLabel('Buy').first().fill('12');
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByRole('button', { name: 'Save & Print' }).click();
      await page.getByText('Invoice Saved & Form Reset').waitFor({ timeout: 20_000 });
      const daily = await until(async () => (await localRows(page, 'purchases')).find((p) => p.isDailyMode), 'the daily purchase invoice');
      assert.equal(daily.supplierName, 'Fresh Farm');
      assert.equal(daily.total, 48);
      await page.evaluate(() => window.dispatchEvent(new CustomEvent('kestrova-change-view', { detail: 'purchaseInvoices' })));
      await page.getByRole('button', { name: 'Daily Purchase' }).click();
      await page.getByRole('listitem', { name: /from Fresh Farm/ }).getByText('₹48.00', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'purchases-daily.png'), fullPage: true });
      await until(async () => (await b.sql(`select count(*) from public.purchases where store_id = '${s}' and remarks like '%"isDailyMode":true%'`)) === '1', 'the daily invoice in the cloud', 30_000);
    },
  },
  {
    name: 'purchases: one bill line taken into stock at once from two browser profiles counts once',
    backend: true,
    timeoutMs: 150_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const s = owner.storeId;
      const dal = product(s, { name: 'Toor Dal', qty: 2, stockBaselineQty: 2, buyPrice: 90, sellPrice: 120, category: 'Grocery', vendor: 'Star Traders' });
      const billId = randomUUID();
      const bill = {
        id: billId, type: 'purchase_invoice', storeId: s, companyId: 'default', supplierName: 'Star Traders', date: todayIST(), invoiceNo: 'PI-TWO', status: 'Unpaid',
        paymentStatus: 'unpaid', total: 500, amount: 500, items: [{ name: 'Toor Dal', qty: 5, buyRate: 100, unit: 'pcs', taxable: 500, tax: 0, total: 500 }], stockApplied: [], synced: 1,
      };
      await b.sql(`insert into public.purchases (id, store_id, type, invoice_no, date, status, total, amount, items, remarks)
        values ('${billId}', '${s}', 'purchase_invoice', 'PI-TWO', '${bill.date}', 'Unpaid', 500, 500, '${JSON.stringify(bill.items)}'::jsonb, '${JSON.stringify({ supplierName: 'Star Traders' })}')`);
      await b.sql(`insert into public.products (id, store_id, name, purchase_price, selling_price, stock_quantity, category, vendor) values ('${dal.id}', '${s}', 'Toor Dal', 90, 120, 2, 'Grocery', 'Star Traders')`);
      // the owner on one device and a stock-keeping staff member on the other (one account signs in on one device at a time)
      const staff = await b.createStaff(owner, { pin: '2468', permissions: { purchaseInvoicesView: true, productsManageStock: true, productsView: true } });
      const sessions = [(await b.signIn(owner.email, owner.password)).session, (await b.signIn(staffEmail(staff.phone), staffPassword('2468'))).session];
      const refused = await (await b.signIn(staffEmail(staff.phone), staffPassword('2468'))).client.from('purchases')
        .insert({ store_id: s, type: 'purchase_invoice', total: 10, amount: 10, paid: 10, items: [] });
      assert.equal(refused.error?.code, '42501', 'the back end refuses staff a paid bill without the key');
      const pages = [];
      for (const session of sessions) {
        const page = await (await newContext()).newPage();
        await page.addInitScript(({ key, session, storeId }) => {
          if (sessionStorage.getItem('seeded')) return;
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem(key, JSON.stringify(session));
          localStorage.setItem('activeStoreId', storeId);
        }, { key: sessionKey(b.url), session, storeId: s });
        await page.goto(`${b.origin}/#purchaseInvoices`);
        await page.locator('[data-view="purchaseInvoices"]').waitFor({ timeout: 30_000 });
        await putInLocalDb(page, { products: [dal], purchases: [bill] });
        await page.reload({ waitUntil: 'networkidle' });
        await page.locator('[data-view="purchaseInvoices"]').waitFor({ timeout: 30_000 });
        pages.push(page);
      }
      for (const [i, page] of pages.entries()) {
        await page.screenshot({ path: join(artifactsDir, `purchases-two-profiles-${i}.png`), fullPage: true });
        await page.getByRole('button', { name: 'All', exact: true }).click();
        await page.screenshot({ path: join(artifactsDir, 'purchases-two-profiles-list.png'), fullPage: true });
        await page.getByRole('listitem', { name: /from Star Traders/ }).getByRole('button', { name: 'Add Stock from Invoice' }).click();
        await page.getByRole('table', { name: 'Bulk Product Manager' }).waitFor();
      }
      await Promise.all(pages.map((page) => page.getByRole('button', { name: 'Save Changes' }).click()));
      for (const page of pages) await page.getByText('Stock updated: 1 items').waitFor();
      await pages[1].screenshot({ path: join(artifactsDir, 'purchases-two-profiles.png'), fullPage: true });
      await until(async () => (await b.sql(`select stock_quantity::float from public.products where id = '${dal.id}'`)) === '7', 'the cloud count of 7', 30_000);
      // both devices settle on the cloud's count
      for (const page of pages) await until(async () => (await localRows(page, 'products')).find((p) => p.id === dal.id)?.qty === 7, 'a device at 7', 30_000);
    },
  },
];

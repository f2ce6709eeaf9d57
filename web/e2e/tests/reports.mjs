// Business Reports against the real back end with a month of bills on the device: the P&L counts
// only operating expenses, the Day Book saves as a sheet, the statement downloads behind a progress
// bar, and a cashier without the reports permission is kept out.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import XLSX from '@e965/xlsx';
import { backend, staffPassword } from '../backend.mjs';
import { openShop, putInLocalDb, until } from '../shop.mjs';

const istToday = () => new Date(Date.now() + 5.5 * 3_600_000).toISOString().slice(0, 10);

/** One bill a day from the 1st of this month to today, at noon in India. */
export function monthOfBills(storeId, today = istToday()) {
  const days = Number(today.slice(8, 10));
  return Array.from({ length: days }, (_, k) => {
    const day = `${today.slice(0, 8)}${String(k + 1).padStart(2, '0')}`;
    return {
      id: `00000000-0000-4000-8000-${String(900000000000 + k)}`, invoiceNo: `INV-${100 + k}`, date: `${day}T06:30:00.000Z`, createdAt: `${day}T06:30:00.000Z`,
      grandTotal: 1180, totalTax: 180, paymentMethod: k % 2 ? 'upi' : 'cash', category: 'sales', type: 'intra', customerName: k === 0 ? '=HYPERLINK("x")' : 'Walk-in',
      storeId, companyId: 'default', status: 'Paid', documentStatus: 'final', payments: [], synced: 0, updated_at: `${day}T06:30:00.000Z`,
      items: [{ description: 'Rice 5kg', name: 'Rice 5kg', rate: 500, qty: 2, buyRate: 400, gstRate: 18 }],
    };
  });
}

async function downloaded(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), click()]);
  const path = await download.path();
  return { name: download.suggestedFilename(), book: XLSX.read(readFileSync(path)) };
}

export const tests = [
  {
    name: 'reports: a month of bills in P&L and the Day Book sheet, the statement with its progress bar, a cashier kept out',
    backend: true,
    timeoutMs: 150_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const context = await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
      const page = await context.newPage();
      await openShop(page, b, owner, { view: 'reports' });
      const today = istToday();
      const bills = monthOfBills(owner.storeId, today);
      await putInLocalDb(page, {
        invoices: bills,
        expenses: [
          { id: '00000000-0000-4000-8000-0000000e0001', date: today, amount: 500, category: 'Rent', description: 'Shop rent', companyId: 'default', storeId: owner.storeId, synced: 0 },
          { id: '00000000-0000-4000-8000-0000000e0002', date: today, amount: 300, category: 'Refund', description: 'Refund to Asha', companyId: 'default', storeId: owner.storeId, synced: 0 },
        ],
      });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('main').getByRole('heading', { name: 'Business Reports' }).waitFor({ timeout: 30_000 });

      const cards = page.getByTestId('pnl-cards');
      const revenue = `₹${(1000 * bills.length).toLocaleString('en-IN')}.00`;
      await cards.getByText(revenue).first().waitFor({ timeout: 20_000 });
      // rent counts, the refund does not
      await cards.getByRole('paragraph').filter({ hasText: /^₹500\.00$/ }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-pnl.png') });

      // the search keeps only the matching tabs
      await page.getByRole('searchbox', { name: 'Search reports...' }).pressSequentially('day', { delay: 60 });
      await page.waitForFunction(() => document.querySelectorAll('[role=tab]').length === 1, null, { timeout: 5_000 });
      await page.getByRole('tab', { name: 'Day Book' }).click();
      // the search filters the Day Book rows too: no row says "day"
      await page.getByRole('tabpanel', { name: 'Day Book' }).getByText('No entries in this range.').waitFor();
      await page.getByRole('searchbox', { name: 'Search reports...' }).fill('');
      await page.getByRole('tabpanel', { name: 'Day Book' }).getByText('Shop rent').waitFor();
      const dayBook = await downloaded(page, () => page.getByRole('button', { name: 'Excel' }).click());
      assert.equal(dayBook.name, `Kestrova_DayBook_${today.slice(0, 8)}01_to_${today}.xlsx`);
      const rows = XLSX.utils.sheet_to_json(dayBook.book.Sheets.Day_Book);
      assert.equal(rows.length, bills.length + 2);
      assert.equal(rows.find((r) => r.Reference === 'INV-100').Party, '=HYPERLINK("x")', 'a formula-like name arrives as text');
      assert.equal(dayBook.book.Sheets.Day_Book.D2?.f, undefined);
      await page.screenshot({ path: join(artifactsDir, 'reports-daybook.png') });

      // the statement: a bar while it builds
      await page.evaluate(() => {
        new MutationObserver(() => {
          const bar = document.querySelector('[role=progressbar][aria-label="Export progress"]');
          if (bar) (window.__progress ??= []).push(Number(bar.getAttribute('aria-valuenow')));
        }).observe(document.body, { subtree: true, childList: true, attributes: true });
      });
      const statement = await downloaded(page, () => page.getByRole('button', { name: 'Download Statement' }).click());
      const seen = await page.evaluate(() => window.__progress ?? []);
      assert.ok(seen.length > 0 && seen.some((v) => v < 100), `the bar showed while the statement was built (${seen})`);
      assert.equal(statement.name, `Kestrova_Statement_${today.slice(0, 8)}01_to_${today}.xlsx`);
      const summary = XLSX.utils.sheet_to_json(statement.book.Sheets.Summary);
      assert.equal(summary.find((r) => r.Metric === 'Operating expenses (excl. Purchase + personal)').Amount, 500);
      assert.equal(summary.find((r) => r.Metric === 'Revenue (Excl. Tax)').Amount, 1000 * bills.length);
      assert.equal(XLSX.utils.sheet_to_json(statement.book.Sheets.Invoices).length, bills.length);
      await page.getByRole('progressbar').waitFor({ state: 'detached' });

      // Sales Trends: one point per day of the range
      await page.getByRole('tab', { name: 'Sales Trends' }).click();
      assert.equal(await page.getByTestId('sales-trend').getAttribute('data-points'), String(bills.length));
      await page.locator('[data-testid="sales-trend"] svg').first().waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-trends.png') });
      await context.close();

      // a cashier who may bill but not read reports
      const cashier = await b.createStaff(owner, { name: 'Kiran', permissions: { invoicesCreate: true } });
      const { session } = await b.signIn(cashier.email, staffPassword(cashier.pin));
      const other = await newContext({ viewport: { width: 1280, height: 900 } });
      await other.addInitScript(([key, value, storeId]) => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem(key, value);
        localStorage.setItem('activeStoreId', storeId);
        localStorage.setItem('kestrova_counter_id_asked', '1');
      }, [`sb-${new URL(b.url).hostname.split('.')[0]}-auth-token`, JSON.stringify(session), owner.storeId]);
      const cp = await other.newPage();
      await cp.goto(`${b.origin}/#reports`);
      // the frame's guard sends them to billing before the screen's own "Not authorized" is needed
      await cp.getByText('Access Denied: You do not have permission to view this section.').waitFor({ timeout: 30_000 });
      await cp.waitForFunction(() => !!document.querySelector('[data-view="billing"]'), null, { timeout: 30_000 });
      assert.equal(await cp.getByRole('main').getByRole('heading', { name: 'Business Reports' }).count(), 0);
      await cp.screenshot({ path: join(artifactsDir, 'reports-cashier.png') });
      await other.close();
    },
  },
  {
    name: 'dashboard: the owner\'s home shows the day\'s widgets, yesterday from the date picker, COGS hidden from Customize widgets',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      await openShop(page, b, owner, { view: 'dashboard' });
      const today = istToday();
      // today's bill is bigger than yesterday's
      const bills = monthOfBills(owner.storeId, today).map((bill, k, all) => (k === all.length - 1 ? { ...bill, grandTotal: 2360 } : bill));
      await putInLocalDb(page, {
        invoices: bills,
        expenses: [{ id: '00000000-0000-4000-8000-0000000e0011', date: today, amount: 250, category: 'Tea', paymentMode: 'cash', description: 'Tea', companyId: 'default', storeId: owner.storeId, synced: 0 }],
      });
      await page.reload({ waitUntil: 'networkidle' });
      const board = page.getByTestId('dashboard');
      await board.and(page.locator('[data-ready=yes]')).waitFor({ timeout: 30_000 });
      const sales = board.getByRole('region', { name: 'Total Sales' });
      await sales.getByText('₹2,360.00').waitFor({ timeout: 20_000 });
      await sales.getByText('+100% vs yesterday').waitFor();
      await board.getByRole('region', { name: 'Operating Expenses' }).getByText('₹250.00').waitFor();
      await board.getByRole('region', { name: "Today's Payment Collection" }).getByText('₹2,110.00').first().waitFor();
      await page.screenshot({ path: join(artifactsDir, 'dashboard-today.png') });
      // the cost view: the bill's lines were bought for it (daily); in standard mode no stock lot backs them
      const cogs = board.getByRole('region', { name: 'COGS', exact: true });
      await cogs.getByText('₹800.00').first().waitFor();
      await board.getByRole('region', { name: 'Net Profit' }).getByText('₹1,310.00').waitFor();
      await cogs.getByRole('button', { name: 'Standard' }).click();
      await board.getByRole('region', { name: 'Net Profit' }).getByText('₹2,110.00').waitFor();
      assert.equal(await page.evaluate(() => localStorage.getItem('cogs_view_mode') + localStorage.getItem('supplierPayouts_dailyMode')), 'falsefalse');
      await page.screenshot({ path: join(artifactsDir, 'dashboard-standard-cost.png') });
      await cogs.getByRole('button', { name: 'Daily' }).click();
      await board.getByRole('region', { name: 'Net Profit' }).getByText('₹1,310.00').waitFor();
      // recent bills by kind: today's sale leads the sales tab, the service tab has none
      const recent = board.getByRole('region', { name: 'Recent Invoices' });
      await recent.getByRole('button', { name: /^Open #INV-1\d\d$/ }).first().waitFor();
      await recent.getByRole('tab', { name: 'Service Invoice' }).click();
      await recent.getByText('No invoices yet.').waitFor();
      await recent.getByRole('tab', { name: 'Sales Invoice' }).click();
      assert.equal(await recent.getByRole('button', { name: /^Open #INV-/ }).count(), 5);

      // yesterday from the calendar
      await board.getByRole('button', { name: 'Pick a day' }).click();
      const yesterday = new Date(Date.parse(`${today}T12:00:00Z`) - 86_400_000);
      const label = yesterday.toLocaleDateString('en-IN', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' });
      await page.getByRole('dialog', { name: 'Pick a day' }).getByRole('gridcell', { name: label }).click();
      await sales.getByText('₹1,180.00').waitFor();
      await board.getByRole('region', { name: 'Operating Expenses' }).getByText('₹0.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'dashboard-yesterday.png') });

      // COGS hidden on this device, and it stays hidden after a reload
      await board.getByRole('button', { name: 'Customize widgets' }).click();
      const menu = page.getByRole('dialog', { name: 'Dashboard widgets' });
      await menu.getByRole('switch', { name: 'COGS' }).click();
      await board.getByRole('region', { name: 'COGS', exact: true }).waitFor({ state: 'detached' });
      await page.screenshot({ path: join(artifactsDir, 'dashboard-customize.png') });
      await page.reload({ waitUntil: 'networkidle' });
      await board.and(page.locator('[data-ready=yes]')).waitFor({ timeout: 30_000 });
      assert.equal(await board.getByRole('region', { name: 'COGS', exact: true }).count(), 0);
      assert.equal(await board.getByRole('region', { name: 'Total Sales' }).count(), 1);
      assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('kestrova_dashboard_widgets_v1'))).cogs, false);

      // wallpaper mode: the shortcuts in place of the cards; Reports opens Business Reports
      await page.getByRole('switch', { name: 'Wallpaper Mode' }).check();
      const shortcuts = page.getByRole('region', { name: 'Quick Shortcuts' });
      await shortcuts.waitFor();
      assert.equal(await board.count(), 0);
      await page.screenshot({ path: join(artifactsDir, 'dashboard-wallpaper.png') });
      await shortcuts.getByRole('button', { name: /^Reports/ }).click();
      await page.getByRole('main').getByRole('heading', { name: 'Business Reports' }).waitFor();
    },
  },
  {
    name: 'compliance: the GSTR-1 workbook downloads behind its progress bar and opens, a challan deposit links the pending TDS deductions',
    backend: true,
    timeoutMs: 150_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true })).newPage();
      await openShop(page, b, owner, { view: 'tax', settings: { gstin: '29ABCDE1234F1Z5', isGSTEnabled: true, tdsEnabled: true, state: 'Karnataka', storeTan: 'BLRA12345B' } });
      const today = istToday();
      const bills = monthOfBills(owner.storeId, today).map((bill) => ({ ...bill, gstEnabledAtSave: true, taxableAmount: 1000, items: bill.items.map((l) => ({ ...l, hsn: '1006', unit: 'KGS' })) }));
      const purchase = (n, tds) => ({ id: `00000000-0000-4000-8000-0000000f000${n}`, date: today, supplierName: `Metro ${n}`, amount: 10000, taxable: 10000, tdsAmount: tds, tdsRate: 1,
        tdsStatus: 'pending', companyId: 'default', storeId: owner.storeId, synced: 0 });
      await putInLocalDb(page, { invoices: bills, purchases: [purchase(1, 100), purchase(2, 250)] });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('main').getByRole('heading', { name: 'Compliance Dashboard', exact: true }).waitFor({ timeout: 30_000 });
      await page.screenshot({ path: join(artifactsDir, 'compliance-gst.png') });

      await page.evaluate(() => {
        new MutationObserver(() => {
          const bar = document.querySelector('[role=progressbar][aria-label="Workbook progress"]');
          if (bar) (window.__progress ??= []).push(Number(bar.getAttribute('aria-valuenow')));
        }).observe(document.body, { subtree: true, childList: true, attributes: true });
      });
      const workbook = await downloaded(page, () => page.getByRole('button', { name: 'Download GSTR-1 workbook (.xlsx)' }).click());
      assert.equal(workbook.name, `GSTR1_full_${today.slice(0, 7)}.xlsx`);
      assert.ok((await page.evaluate(() => window.__progress ?? [])).length > 0, 'the progress bar showed');
      assert.ok(workbook.book.SheetNames.includes('b2cs'), `sheets: ${workbook.book.SheetNames}`);
      const b2cs = XLSX.utils.sheet_to_json(workbook.book.Sheets.b2cs, { header: 1 });
      assert.ok(b2cs.some((row) => row.includes(1000 * bills.length)), `the month's taxable value in B2CS: ${JSON.stringify(b2cs.slice(0, 8))}`);

      await page.getByRole('tab', { name: 'TDS' }).click();
      await page.getByTestId('tds-pending').getByText('₹350.00').waitFor();
      await page.getByRole('button', { name: 'Record Challan Deposit' }).click();
      const dialog = page.getByRole('dialog', { name: 'Record Challan Deposit' });
      await dialog.getByLabel('BSR Code (7 Digits) *').pressSequentially('021 0045', { delay: 40 });
      assert.equal(await dialog.getByLabel('BSR Code (7 Digits) *').inputValue(), '0210045');
      await dialog.getByLabel('Challan Serial No (5 Digits) *').pressSequentially('00145', { delay: 40 });
      await dialog.getByLabel('Late Filing Fee (₹200/day Optional)').fill('200');
      await dialog.getByRole('button', { name: 'Save Challan Record' }).click();
      await page.getByText('Please select at least one TDS deduction to link').waitFor();
      await dialog.getByRole('checkbox', { name: /Metro 2/ }).check();
      await dialog.getByTestId('challan-totals').getByText('₹450.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'compliance-challan.png') });
      await dialog.getByRole('button', { name: 'Save Challan Record' }).click();
      await page.getByText('TDS Challan Recorded successfully').waitFor();
      await page.getByTestId('tds-pending').getByText('₹100.00').waitFor();
      const form = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export Form 140 JSON' }).click()]);
      const json = JSON.parse(readFileSync(await form[0].path(), 'utf8'));
      assert.deepEqual([json.challans[0].taxAmount, json.challans[0].feesAmount, json.challans[0].totalAmount], [250, 200, 450]);
      assert.equal(json.challans[0].deductees[0].name, 'Metro 2');
      await page.screenshot({ path: join(artifactsDir, 'compliance-tds.png') });
      // the challan reaches the cloud: the owner may write it
      await until(async () => Number(await b.sql(`select count(*) from public.tds_challans where store_id = '${owner.storeId}' and (remarks::jsonb ->> 'fees_amount')::numeric = 200`)) === 1, 'the challan in the cloud', 30_000);
    },
  },
];

// Business Reports details: the COGS card opens the cost by vendor (the first purchase lot's
// vendor), the Expenses card the spend by category, and the Supplier Khata tab exports its chosen
// suppliers as CSV.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, product, putInLocalDb, until } from '../shop.mjs';

const istToday = () => new Date(Date.now() + 5.5 * 3_600_000).toISOString().slice(0, 10);

export const tests = [
  {
    name: 'reports details: COGS by vendor, expenses by category, Supplier Khata CSV of the chosen suppliers',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const context = await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
      const page = await context.newPage();
      await openShop(page, b, owner, { view: 'reports' });
      const today = istToday();
      const at = `${today}T06:30:00.000Z`;
      const dal = product(owner.storeId, {
        name: 'Toor Dal 1kg', category: 'Grocery', buyPrice: 100, sellPrice: 140, qty: 8, vendor: 'Bharat Foods', synced: 0,
        purchaseHistory: [
          { date: `${today.slice(0, 8)}01`, at: `${today.slice(0, 8)}01T04:00:00.000Z`, qty: 5, buyPrice: 100, vendor: 'Anand Traders' },
          { date: `${today.slice(0, 8)}01`, at: `${today.slice(0, 8)}01T05:00:00.000Z`, qty: 5, buyPrice: 100, vendor: 'Bharat Foods' },
        ],
      });
      await putInLocalDb(page, {
        products: [dal],
        invoices: [
          { id: '00000000-0000-4000-8000-0000000d0001', invoiceNo: 'INV-7', date: at, createdAt: at, grandTotal: 280, totalTax: 0, paymentMethod: 'cash', category: 'sales',
            storeId: owner.storeId, companyId: 'default', status: 'Paid', documentStatus: 'final', payments: [], synced: 0, updated_at: at,
            items: [{ productId: dal.id, description: 'Toor Dal 1kg', rate: 140, qty: 2, buyRate: 100 }, { description: 'Loose sugar', rate: 60, qty: 1, buyRate: 45 }] },
        ],
        expenses: [
          { id: '00000000-0000-4000-8000-0000000e0101', date: today, amount: 500, category: 'Rent', description: 'Shop rent', companyId: 'default', storeId: owner.storeId, synced: 0 },
          { id: '00000000-0000-4000-8000-0000000e0102', date: today, amount: 120, category: 'Electricity', description: 'Bill', companyId: 'default', storeId: owner.storeId, synced: 0 },
        ],
      });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('main').getByRole('heading', { name: 'Business Reports' }).waitFor({ timeout: 30_000 });

      await page.getByRole('button', { name: /COGS.*Tap for vendor & invoice lines/ }).click();
      const cogs = page.getByRole('dialog', { name: 'COGS detail' });
      await cogs.getByRole('button', { name: /Anand Traders — ₹200\.00 \(1 inv\.\)/ }).waitFor({ timeout: 20_000 });
      await cogs.getByRole('button', { name: /No Vendor Recorded — ₹45\.00/ }).waitFor();
      await cogs.getByLabel('Vendor').selectOption({ label: 'No Vendor Recorded' });
      await cogs.getByText('Assign a vendor in Stock Inventory to track payment status for these items.').waitFor();
      await cogs.getByText(/Loose sugar · Unpaid · 1 × ₹45\.00/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-cogs-detail.png') });
      await cogs.getByRole('button', { name: 'Close' }).click();

      await page.getByRole('button', { name: /Expenses.*Book \+ staff/ }).click();
      const spend = page.getByRole('dialog', { name: 'Expenses detail' });
      await spend.getByText('₹620.00').waitFor();
      const items = spend.getByRole('listitem');
      assert.deepEqual((await items.allInnerTexts()).map((s) => s.split('\n')[0].split(' (')[0]), ['Rent', 'Electricity']);
      await page.screenshot({ path: join(artifactsDir, 'reports-expense-detail.png') });
      await spend.getByRole('button', { name: 'Close' }).click();

      await page.getByRole('tab', { name: 'Supplier Khata' }).click();
      const khata = page.getByRole('region', { name: 'Supplier Ledger (Khata Book)' });
      await khata.getByText('2 of 2 selected for export').waitFor({ timeout: 20_000 });
      await khata.getByRole('checkbox', { name: 'Anand Traders' }).uncheck();
      await khata.getByText('1 of 2 selected for export').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-supplier-khata.png') });
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), khata.getByRole('button', { name: 'CSV' }).click()]);
      assert.match(download.suggestedFilename(), /^Supplier_Khata_Standard_.*\.csv$/);
      const csv = readFileSync(await download.path(), 'utf8').trim().split('\n');
      assert.deepEqual(csv, ['Supplier,Phone,Total Bill,Total Pay,Total Due', '"Bharat Foods","","500.00","0.00","500.00"']);
      await khata.getByRole('button', { name: 'Select all' }).click();
      await khata.getByRole('button', { name: 'Clear all' }).click();
      await khata.getByRole('button', { name: 'CSV' }).click();
      await page.getByText('Select at least one supplier.').waitFor();
      await context.close();
    },
  },
  {
    name: 'reports operations: the Attendance, Loans and Service Jobs tabs, the daily closing PDF',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const context = await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
      const page = await context.newPage();
      await openShop(page, b, owner, { view: 'reports' });
      const today = istToday();
      const at = `${today}T06:30:00.000Z`;
      const base = { storeId: owner.storeId, companyId: 'default', synced: 0, updated_at: at };
      const service = (id, no, over) => ({ ...base, id, invoiceNo: no, date: at, createdAt: at, category: 'service', documentStatus: 'final', status: 'Paid', paymentMethod: 'cash',
        customerName: 'Meena', grandTotal: 900, payments: [], items: [{ description: 'Screen change', rate: 900, qty: 1, buyRate: 500 }], createdBy: 'Ravi', ...over });
      await putInLocalDb(page, {
        loan_items: [{ ...base, id: '00000000-0000-4000-8000-00000000a001', personName: 'Suresh', personPhone: '9876543210', repeat: 'one-time', amount: 3000, takenDate: today, nextDueDate: '2099-01-01' }],
        staff_members: [{ ...base, id: '00000000-0000-4000-8000-00000000c001', name: 'Lakshmi', phone: '9000000001', company_id: 'default', monthly_salary: 13000, working_days: 26, is_active: true, created_at: at }],
        staff_attendance: [{ ...base, id: '00000000-0000-4000-8000-00000000c002', staff_id: '00000000-0000-4000-8000-00000000c001', date: today, status: 'present', check_in_time: '09:20 AM', company_id: 'default' }],
        loan_payments: [{ ...base, id: '00000000-0000-4000-8000-00000000a002', loanItemId: '00000000-0000-4000-8000-00000000a001', amount: 1000, date: today }],
        invoices: [
          service('00000000-0000-4000-8000-00000000b001', 'SRV-1', { fulfillmentStatus: 'ready' }),
          service('00000000-0000-4000-8000-00000000b002', 'SRV-2', { fulfillmentStatus: 'delivered', fulfillmentStatusUpdatedAt: at }),
        ],
      });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('main').getByRole('heading', { name: 'Business Reports' }).waitFor({ timeout: 30_000 });

      await page.getByRole('tab', { name: 'Attendance' }).click();
      const staff = page.getByRole('region', { name: 'Attendance' });
      await staff.getByText('Lakshmi').waitFor({ timeout: 20_000 });
      await staff.getByText(/Present 1 · Absent \d+ · Half day 0 · Late 1 · Leave 0 · Holiday 0/).waitFor();
      await staff.getByText(/^Total still payable ₹/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-attendance.png') });

      await page.getByRole('tab', { name: 'Loans' }).click();
      const loans = page.getByRole('region', { name: 'Loans' });
      await loans.getByTestId('loan-totals').getByText('₹2,000.00').waitFor({ timeout: 20_000 });
      await loans.getByText('Suresh').waitFor();
      await loans.getByText(/Paid ₹1,000\.00 · Balance ₹2,000\.00/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-loans.png') });

      await page.getByRole('tab', { name: 'Service Jobs' }).click();
      const jobs = page.getByRole('region', { name: 'Service Jobs' });
      await jobs.getByText('Ravi: 2 jobs · charged ₹1,800.00 · profit ₹800.00').waitFor({ timeout: 20_000 });
      assert.deepEqual(await jobs.getByTestId('job-counts').getByRole('paragraph').allInnerTexts(), ['PENDING', '0', 'READY', '1', 'DELIVERED', '1']);
      await page.screenshot({ path: join(artifactsDir, 'reports-service-jobs.png') });
      const [jobsPdf] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), jobs.getByRole('button', { name: 'PDF' }).click()]);
      assert.equal(jobsPdf.suggestedFilename(), `Service_Jobs_${today}.pdf`);
      assert.equal(readFileSync(await jobsPdf.path()).subarray(0, 5).toString(), '%PDF-');

      await page.getByRole('tab', { name: 'Daily Closing' }).click();
      await page.getByTestId('daily-closing').getByText('₹1,800.00').first().waitFor({ timeout: 20_000 });
      const [closing] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), page.getByRole('region', { name: 'Daily Closing' }).getByRole('button', { name: 'PDF' }).click()]);
      assert.equal(closing.suggestedFilename(), `Daily_Closing_${today}.pdf`);
      await page.screenshot({ path: join(artifactsDir, 'reports-daily-closing.png') });
      await context.close();
    },
  },
  {
    name: 'dashboard loans: the owner\'s home lists a late loan and today\'s note reminder',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      await openShop(page, b, owner, { view: 'dashboard' });
      const today = istToday();
      const base = { storeId: owner.storeId, store_id: owner.storeId, companyId: 'default', synced: 0, updated_at: `${today}T01:00:00.000Z` };
      await putInLocalDb(page, {
        loan_items: [{ ...base, id: '00000000-0000-4000-8000-00000000d001', personName: 'Bala', repeat: 'one-time', amount: 500, takenDate: '2026-01-01', nextDueDate: '2026-02-01' }],
        owner_notes: [{ ...base, id: '00000000-0000-4000-8000-00000000d002', title: 'Call the electrician', reminderAt: `${today}T23:59:00+05:30`, meta: {} }],
      });
      await page.reload({ waitUntil: 'networkidle' });
      const card = page.getByTestId('dashboard').getByRole('region', { name: 'Loans & Reminders' });
      await card.getByText('1 missed / overdue · 1 due today · 0 tomorrow').waitFor({ timeout: 30_000 });
      await card.getByText('Bala').waitFor();
      await card.getByText(/₹500\.00 · Overdue · /).waitFor();
      await card.getByText('Call the electrician').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'dashboard-loans.png') });
    },
  },
  {
    name: 'reports pocket: the owner edits and deletes a personal expense of the viewed day',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      const today = istToday();
      // the owner's rows live in the cloud: the report range's months come down into the device
      const row = (id, amount, description, category, notes, hour) => `('${id}', '${owner.userId}', '${owner.storeId}', '${today}', ${amount}, '${description}', '${category}', 'Cash', ${notes ? `'${notes}'` : 'null'}, '${today}T0${hour}:00:00Z')`;
      await b.sql(`insert into public.personal_expenses (id, user_id, store_id, expense_date, amount, description, category, payment_mode, notes, created_at) values
        ${row('00000000-0000-4000-8000-00000000e901', 150, 'Lunch', 'Food', 'with supplier', 6)},
        ${row('00000000-0000-4000-8000-00000000e902', 900, '[Supplier (Sales): Anand] stock', 'Supplier Payouts', `supplierPayoutRef:Anand|${today}|BULK`, 7)}`);
      await openShop(page, b, owner, { view: 'reports' });
      const day = page.getByTestId('pocket-day');
      await day.getByText('Lunch').waitFor({ timeout: 30_000 });
      // a supplier payment is not edited here, only deleted (which takes back what it paid)
      assert.equal(await day.getByRole('button', { name: /^Edit \[Supplier/ }).count(), 0);
      await day.getByRole('button', { name: 'Edit Lunch' }).click();
      const dialog = page.getByRole('dialog', { name: 'Edit personal expense' });
      const amount = dialog.getByLabel('Amount (₹)');
      await amount.fill('');
      await amount.pressSequentially('0', { delay: 40 });
      await dialog.getByRole('button', { name: 'Save' }).click();
      await dialog.getByRole('alert').getByText('Enter a valid amount').waitFor();
      await amount.fill('');
      await amount.pressSequentially('180', { delay: 40 });
      await dialog.getByRole('button', { name: 'Save' }).click();
      await page.getByText('Personal expense updated').waitFor({ timeout: 20_000 });
      await day.getByText('₹180.00').waitFor();
      await page.getByTestId('personal-pocket').getByRole('heading', { name: /− ₹1,080\.00/ }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-pocket-day.png') });

      await day.getByRole('button', { name: 'Delete Lunch' }).click();
      await page.getByRole('button', { name: 'Delete', exact: true }).click();
      await page.getByText('Personal expense removed.').waitFor({ timeout: 20_000 });
      await day.getByText('Lunch').waitFor({ state: 'detached' });
      await day.getByRole('button', { name: 'Delete [Supplier (Sales): Anand] stock' }).click();
      await page.getByRole('button', { name: 'Delete', exact: true }).click();
      await page.getByText(/^Expense deleted/).waitFor({ timeout: 20_000 });
      // the payment row goes from the cloud first, before its links are taken back
      assert.equal(Number(await b.sql(`select count(*) from public.personal_expenses where id = '00000000-0000-4000-8000-00000000e902'`)), 0);

      // a staff member's commission balance paid from the pocket
      const staff = await b.createStaff(owner, { name: 'Ravi', pin: '4321' });
      await b.sql(`insert into public.staff_commissions (id, store_id, company_id, staff_id, date, amount) values ('00000000-0000-4000-8000-00000000e903', '${owner.storeId}', 'default', '${staff.id}', '${today}', 420)`);
      await putInLocalDb(page, {
        users: [{ id: staff.id, name: 'Ravi', role: 'staff', storeId: owner.storeId, store_id: owner.storeId }],
        staff_commissions: [{ id: '00000000-0000-4000-8000-00000000e903', staff_id: staff.id, store_id: owner.storeId, amount: 420, companyId: 'default', company_id: 'default', date: today, synced: 1 }],
      });
      await page.reload({ waitUntil: 'networkidle' });
      const payBox = page.getByRole('region', { name: 'Pay staff commission from personal pocket' });
      await payBox.getByLabel('Select Staff').selectOption({ label: 'Ravi' });
      await payBox.getByTestId('commission-summary').getByText('₹420.00', { exact: true }).waitFor({ timeout: 20_000 });
      await payBox.getByRole('button', { name: 'Pay ₹420.00 from personal pocket' }).click();
      await page.getByText('₹420.00 paid to Ravi from personal pocket').waitFor({ timeout: 20_000 });
      await payBox.getByRole('button', { name: 'Pay ₹0.00 from personal pocket' }).waitFor();
      // the payout and its pocket row are one payment: the block subtracts it once
      await page.getByTestId('personal-pocket').getByRole('heading', { name: /− ₹420\.00/ }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-pocket-staff-pay.png') });
      await until(async () => Number(await b.sql(`select count(*) from public.staff_payouts where store_id = '${owner.storeId}' and amount = 420 and payment_source = 'personal'`)) === 1, 'the payout in the cloud', 30_000);
    },
  },
  {
    name: 'reports pocket: a supplier\'s day and then one of its purchase bills are paid from the personal pocket',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      const today = istToday();
      const s = owner.storeId;
      const sup = '00000000-0000-4000-8000-00000000f101';
      await b.sql(`insert into public.suppliers (id, store_id, name, shop_name, vendor_type, daily_payments) values ('${sup}', '${s}', 'Anand', 'Anand Traders', 'inventory', '{}'::jsonb)`);
      const items = JSON.stringify([{ name: 'Sona Rice 25kg', qty: 1, buyRate: 600, unit: 'pcs', taxable: 600, tax: 0, total: 600 }]);
      await b.sql(`insert into public.purchases (id, store_id, supplier_id, type, invoice_no, date, status, total, amount, items, remarks)
        values ('00000000-0000-4000-8000-00000000f102', '${s}', '${sup}', 'purchase_invoice', 'P-11', '${today}', 'Unpaid', 600, 600, '${items}'::jsonb, '${JSON.stringify({ supplierName: 'Anand' })}')`);
      await openShop(page, b, owner, { view: 'reports' });
      await page.getByRole('button', { name: 'Pay supplier / staff from personal pocket' }).click({ timeout: 30_000 });
      await until(async () => (await page.evaluate(() => new Promise((ok) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => { const q = r.result.transaction('purchases').objectStore('purchases').count(); q.onsuccess = () => ok(q.result); }; }))) > 0, 'the bill on the device', 30_000);
      const form = page.getByRole('region', { name: 'Pay supplier / staff from personal pocket' });
      await form.getByRole('button', { name: 'Add payment' }).click();
      await form.getByRole('alert').getByText('Enter a valid amount').waitFor();
      await form.getByLabel('Amount (₹)').pressSequentially('1,250', { delay: 40 });
      await form.getByLabel('Description').pressSequentially('part payment', { delay: 30 });
      await form.getByLabel('Select Supplier').selectOption({ label: 'Anand Traders (inventory)' });
      const bills = form.getByRole('group', { name: 'Purchase invoices' });
      await bills.getByText(/P-11 · .* · ₹600\.00 · Sona Rice 25kg/).waitFor({ timeout: 20_000 });
      await form.getByRole('button', { name: 'Add payment' }).click();
      await page.getByText('Personal payment added').waitFor({ timeout: 20_000 });
      await page.getByTestId('pocket-day').getByText('[Supplier (Sales): Anand Traders] part payment').waitFor({ timeout: 20_000 });
      await until(async () => (await b.sql(`select count(*) from public.personal_expenses where user_id = '${owner.userId}' and amount = 1250 and category = 'Supplier Payouts'
        and description = '[Supplier (Sales): Anand Traders] part payment' and notes like '%supplierPayoutRef:Anand Traders|${today}|BULK%'`)) === '1', 'the pocket row in the cloud', 30_000);
      // the named supplier's day is marked paid in its day book
      const day = await page.evaluate(async ([id, d]) => {
        const db = await new Promise((ok) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); });
        const row = await new Promise((ok) => { const q = db.transaction('suppliers').objectStore('suppliers').get(id); q.onsuccess = () => ok(q.result); });
        db.close();
        return row?.dailyPayments?.[d]?.status;
      }, ['00000000-0000-4000-8000-00000000f101', today]);
      assert.equal(day, 'paid');

      // paying the bill: the form keeps its choices, the bill turns paid
      await form.getByLabel('Select Supplier').selectOption({ label: 'Anand Traders (inventory)' });
      await bills.getByRole('button', { name: 'Pay ₹600.00 from pocket' }).click();
      await page.getByText('Invoice P-11 paid from personal pocket').waitFor({ timeout: 20_000 });
      await bills.getByText('Paid', { exact: true }).waitFor();
      await page.getByTestId('pocket-day').getByText('[Supplier: Anand Traders] Payment').waitFor({ timeout: 20_000 });
      await page.getByTestId('personal-pocket').getByRole('heading', { name: /− ₹1,850\.00/ }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'reports-pocket-supplier-pay.png') });
      await until(async () => (await b.sql(`select count(*) from public.personal_expenses where user_id = '${owner.userId}' and amount = 600`)) === '1', 'the bill payment\'s pocket row in the cloud', 30_000);
    },
  },
  {
    name: 'service history: a customer\'s job opens its bill',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      await openShop(page, b, owner, { view: 'serviceHistory' });
      const today = istToday();
      const at = `${today}T06:30:00.000Z`;
      await putInLocalDb(page, { invoices: [{
        id: '00000000-0000-4000-8000-00000000f001', invoiceNo: 'SRV-41', date: at, createdAt: at, category: 'service', documentStatus: 'final', status: 'Paid', paymentMethod: 'cash',
        customerName: 'Meena', customerPhone: '9876500000', grandTotal: 900, payments: [], items: [{ description: 'Screen change', rate: 900, qty: 1, buyRate: 500 }],
        storeId: owner.storeId, companyId: 'default', synced: 0, updated_at: at,
      }] });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('button', { name: 'View History' }).click({ timeout: 30_000 });
      await page.getByRole('button', { name: 'View bill SRV-41' }).click();
      const viewer = page.getByRole('dialog').filter({ hasText: 'SRV-41' });
      await viewer.getByText('Screen change').first().waitFor({ timeout: 20_000 });
      await page.screenshot({ path: join(artifactsDir, 'service-history-bill.png') });
    },
  },
];

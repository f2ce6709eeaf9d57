// Staff attendance and payroll against the real local back end: the owner adds an employee and sends
// the attendance link, the employee signs and checks in from a second browser profile, the owner
// approves, gives an advance and pays the month with the whole loan deducted.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { openShop, product, until } from '../shop.mjs';

const wait = (label, fn) => until(fn, label, 30_000);

// A computer without the WhatsApp app: the shop sends through the send link, which the opener hands
// to a new tab by a link click; the link is kept for the test. (Left on the app channel, the opener
// tries whatsapp:// and headless Chromium answers with an unseen prompt that takes the tab's clicks.)
const keepSendLinks = (p) => p.addInitScript(() => {
  localStorage.setItem('wa_desktop_channel', 'api');
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.target === '_blank' && /^https?:/i.test(this.href)) return void (window.__opened ??= []).push(this.href);
    return click.call(this);
  };
});

export const tests = [
  {
    name: 'a staff login\'s sale earns its commission, shown on "Commissions & Payouts"',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, newContext, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '5678', permissions: { posAccess: true, posCreateSales: true, invoicesCreate: true } });
      await b.sql(`insert into public.commission_rules (store_id, name, type, target_type, commission_type, value) values ('${owner.storeId}', 'Ten percent', 'sales', 'global', 'percentage', 10)`);
      const pen = product(owner.storeId, { name: 'Gel Pen Box', sellPrice: 150, buyPrice: 100, qty: 30, category: 'Stationery' });
      await openShop(page, b, { email: staff.email, password: staffPassword('5678'), storeId: owner.storeId, userId: staff.id }, { view: 'touchpos', seed: { products: [pen] } });
      await page.getByRole('button', { name: 'Gel Pen Box', exact: true }).click();
      await page.getByRole('button', { name: 'Gel Pen Box', exact: true }).click();
      await page.getByRole('button', { name: 'Cash', exact: true }).click();
      await page.getByLabel('Customer phone').pressSequentially('9876500011');
      await page.getByRole('button', { name: 'Checkout ₹300.00' }).click();
      await page.getByText('Commission Earned: ₹10.00').waitFor({ timeout: 30_000 });
      await wait('the commission in the cloud', async () =>
        (await b.sql(`select amount::text from public.staff_commissions where staff_id = '${staff.id}'`)) === '10');

      const desk = await (await newContext({ viewport: { width: 1300, height: 900 } })).newPage();
      await keepSendLinks(desk);
      await openShop(desk, b, owner, { view: 'settings' });
      await desk.getByRole('tab', { name: 'Commissions' }).click();
      const row = desk.getByRole('listitem', { name: 'Commission of Ravi Kumar' });
      await row.getByText('Earned ₹10.00 · Paid ₹0.00 · Balance ₹10.00').waitFor({ timeout: 30_000 });
      await desk.screenshot({ path: join(artifactsDir, 'staff-payroll-commissions.png'), fullPage: true });

      // the history goes out as a WhatsApp text and as a PDF
      await row.getByRole('button', { name: /^Ravi Kumar/ }).click();
      const history = desk.getByRole('dialog', { name: 'Transaction History' });
      await desk.screenshot({ path: join(artifactsDir, 'staff-payroll-commission-history.png'), fullPage: true });
      await history.getByRole('button', { name: 'Share on WhatsApp' }).click();
      await desk.getByText('Opening WhatsApp...').waitFor();
      const sent = new URL(await wait('the history on WhatsApp', () => desk.evaluate(() => window.__opened?.find((u) => /whatsapp|wa\.me/.test(u)))));
      assert.ok(sent.searchParams.get('text').startsWith('*Commission Payout History*\n\nStaff: *Ravi Kumar*\nTotal Earned: ₹10.00\n'), sent.href);
      const [pdf] = await Promise.all([desk.waitForEvent('download'), history.getByRole('button', { name: 'Download PDF' }).click()]);
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      assert.equal(pdf.suggestedFilename(), `Commission_Ravi_Kumar_${today}.pdf`);
      await desk.getByText('PDF Downloaded!').waitFor();
      await history.getByRole('button', { name: 'Close' }).click();

      // a reset deletes the user's commission records, after the owner's password
      await desk.getByRole('button', { name: 'Reset', exact: true }).click();
      const reset = desk.getByRole('dialog', { name: 'Reset Commission' });
      await reset.getByLabel('Ravi Kumar · Earned ₹10.00 · Paid ₹0.00').check();
      await desk.screenshot({ path: join(artifactsDir, 'staff-payroll-commission-reset.png'), fullPage: true });
      let asked = '';
      desk.once('dialog', (d) => { asked = d.message(); void d.accept(); });
      await reset.getByRole('button', { name: 'Reset', exact: true }).click();
      const reauth = desk.getByRole('dialog', { name: 'Owner Re-authentication Required' });
      await reauth.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
      await reauth.getByRole('button', { name: 'Verify' }).click();
      await desk.getByText('Commission completely reset for Ravi Kumar. All records deleted (1 commissions, 0 payouts).').waitFor();
      assert.ok(asked.startsWith('Are you sure you want to COMPLETELY RESET all commission data for Ravi Kumar?'), asked);
      await wait('the commission gone from the cloud', async () => (await b.sql(`select count(*) from public.staff_commissions where staff_id = '${staff.id}'`)) === '0');
      await row.getByText('Earned ₹0.00 · Paid ₹0.00 · Balance ₹0.00').waitFor();
    },
  },
  {
    name: 'a commission is paid with its expense and the payment deleted again after the owner\'s password',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '5678', permissions: { posAccess: true } });
      await b.sql(`insert into public.staff_commissions (store_id, staff_id, amount) values ('${owner.storeId}', '${staff.id}', 120.5), ('${owner.storeId}', '${staff.id}', 29.5)`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: 'Commissions' }).click();
      const row = page.getByRole('listitem', { name: 'Commission of Ravi Kumar' });
      await row.getByText('Earned ₹150.00 · Paid ₹0.00 · Balance ₹150.00').waitFor({ timeout: 30_000 });
      await row.getByRole('button', { name: 'PAY NOW' }).click();
      const pay = page.getByRole('dialog', { name: 'Pay Commission' });
      const amount = pay.getByLabel('Amount (₹)');
      await amount.click();
      await page.keyboard.press('ControlOrMeta+A');
      await amount.pressSequentially('100', { delay: 60 });
      await pay.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Payment of ₹100.00 recorded successfully! Balance updated instantly.').waitFor();
      await row.getByText('Earned ₹150.00 · Paid ₹100.00 · Balance ₹50.00').waitFor();
      await wait('the payment and its expense in the cloud', async () =>
        (await b.sql(`select count(*) from public.staff_payouts p join public.expenses e on e.category = 'Staff Commission' and e.store_id = p.store_id where p.staff_id = '${staff.id}' and p.payout_type = 'commission'`)) === '1');
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-19-commission-paid.png'), fullPage: true });

      await row.getByRole('button', { name: /^Ravi Kumar/ }).click();
      const history = page.getByRole('dialog', { name: 'Transaction History' });
      page.once('dialog', (d) => void d.accept());
      await history.getByRole('button', { name: 'Delete' }).click();
      const reauth = page.getByRole('dialog', { name: 'Owner Re-authentication Required' });
      await reauth.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
      await reauth.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('Payment deleted — balance updated').waitFor();
      await wait('the payment and its expense gone from the cloud', async () =>
        (await b.sql(`select (select count(*) from public.staff_payouts where staff_id = '${staff.id}') + (select count(*) from public.expenses where store_id = '${owner.storeId}' and category = 'Staff Commission')`)) === '0');
    },
  },
  {
    name: 'in a store with two companies a commission is paid company by company, each payout and expense under its own company',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '5678', permissions: { posAccess: true } });
      // the login sells for both companies
      await b.sql(`update public.profiles set allowed_companies = '["all"]'::jsonb where id = '${staff.id}'`);
      await b.sql(`update public.users set allowed_companies = '["all"]'::jsonb where id = '${staff.id}'`);
      await b.sql(`insert into public.staff_commissions (store_id, company_id, staff_id, amount) values ('${owner.storeId}', 'main-co', '${staff.id}', 100), ('${owner.storeId}', 'side-co', '${staff.id}', 60)`);
      const companies = [{ id: 'main-co', name: 'Asha Textiles', isDefault: true }, { id: 'side-co', name: 'Asha Tailoring' }];
      await openShop(page, b, owner, { view: 'settings', settings: { companies } });
      await page.getByRole('tab', { name: 'Commissions' }).click();
      const row = page.getByRole('listitem', { name: 'Commission of Ravi Kumar' });
      await row.getByText('Earned ₹160.00 · Paid ₹0.00 · Balance ₹160.00').waitFor({ timeout: 30_000 });
      await row.getByText('Both Companies').waitFor();
      await row.getByText('Asha Textiles ₹100.00 | Asha Tailoring ₹60.00').waitFor();

      // the active company pays its own balance and no more
      await row.getByRole('button', { name: 'PAY NOW' }).click();
      const pay = page.getByRole('dialog', { name: 'Pay Commission' });
      await pay.getByText('Paying from Company: Asha Textiles').waitFor();
      const amount = pay.getByLabel('Amount (₹)');
      assert.equal(await amount.inputValue(), '100');
      await amount.click();
      await page.keyboard.press('ControlOrMeta+A');
      await amount.pressSequentially('150', { delay: 60 });
      assert.equal(await amount.inputValue(), '100');
      await pay.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Payment of ₹100.00 recorded for Asha Textiles ₹100.00.').waitFor();
      await row.getByText('Earned ₹160.00 · Paid ₹100.00 · Balance ₹60.00').waitFor();
      assert.equal(await row.getByRole('button', { name: 'PAY NOW' }).isDisabled(), true);

      await page.getByRole('button', { name: 'Switch company' }).click();
      await page.getByRole('menuitem', { name: /Asha Tailoring/ }).click();
      await row.getByRole('button', { name: 'PAY NOW' }).and(page.locator(':enabled')).waitFor({ timeout: 30_000 });
      await row.getByRole('button', { name: 'PAY NOW' }).click();
      await pay.getByText('Paying from Company: Asha Tailoring').waitFor();
      assert.equal(await pay.getByLabel('Amount (₹)').inputValue(), '60');
      await pay.getByRole('button', { name: 'Confirm Payment' }).click();
      await page.getByText('Payment of ₹60.00 recorded for Asha Tailoring ₹60.00.').waitFor();
      await row.getByText('Earned ₹160.00 · Paid ₹160.00 · Balance ₹0.00').waitFor();
      await row.getByText('Asha Textiles ₹0.00 | Asha Tailoring ₹0.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-20-commission-two-companies.png'), fullPage: true });

      const perCompany = (table, where) => b.sql(`select string_agg(company_id || ':' || amount::numeric(10,2), ',' order by company_id) from public.${table} where ${where}`);
      await wait('a payout under each company in the cloud', async () => (await perCompany('staff_payouts', `staff_id = '${staff.id}' and payout_type = 'commission'`)) === 'main-co:100.00,side-co:60.00');
      await wait('an expense under each company in the cloud', async () => (await perCompany('expenses', `store_id = '${owner.storeId}' and category = 'Staff Commission'`)) === 'main-co:100.00,side-co:60.00');
      assert.equal(await b.sql(`select string_agg(notes, ',' order by company_id) from public.staff_payouts where staff_id = '${staff.id}'`), 'Asha Textiles,Asha Tailoring');
    },
  },
  {
    name: 'one day marked at once from two devices leaves one cloud row',
    backend: true,
    // the later device's first write is answered 409 (the day exists) before it merges into that row
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, newContext }) {
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      const second = await (await newContext()).newPage();
      for (const p of [page, second]) {
        await openShop(p, b, owner, { view: 'settings' });
        await p.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
        await p.getByRole('listitem', { name: 'Staff Sita Devi' }).waitFor({ timeout: 30_000 });
      }
      const dialogs = [];
      for (const p of [page, second]) {
        await p.getByRole('listitem', { name: 'Staff Sita Devi' }).getByRole('button', { name: 'Present' }).click();
        const dlg = p.getByRole('dialog', { name: 'Mark Present (12-Hour)' });
        await dlg.getByLabel('Reason').pressSequentially('Opened the shop', { delay: 20 });
        dialogs.push(dlg);
      }
      await Promise.all(dialogs.map((d) => d.getByRole('button', { name: 'Check-In Only' }).click()));
      await wait('both devices to report the mark', async () => {
        const shown = await Promise.all([page, second].map((p) => p.getByText('Marked Sita Devi as Present').count()));
        return shown.every((n) => n > 0);
      });
      await new Promise((r) => setTimeout(r, 2000));
      assert.equal(await b.sql(`select count(*) from public.staff_attendance where store_id = '${owner.storeId}'`), '1');
    },
  },
  {
    name: 'the owner checks out an open shift and overrides a marked day, each with its reason',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const shot = (name) => page.screenshot({ path: join(artifactsDir, `staff-payroll-${name}.png`), fullPage: true });
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000), ('${owner.storeId}', 'Gopal Rao', '9811144455', 9000)`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByText('Attendance Settings').click();
      await page.getByLabel('Offer "Half Day" marking').check();
      await page.getByText('Half-day attendance enabled').waitFor();

      const row = page.getByRole('listitem', { name: 'Staff Sita Devi' });
      await row.getByRole('button', { name: 'Present' }).click();
      const present = page.getByRole('dialog', { name: 'Mark Present (12-Hour)' });
      await present.getByRole('button', { name: 'Set Full Store Hours (09:00 AM – 09:00 PM • 12 hrs)' }).click();
      assert.equal(await present.getByLabel('Check-out hour').inputValue(), '09');
      await present.getByLabel('Check-out hour').selectOption('');
      await present.getByRole('button', { name: 'Check-In Only' }).click();
      await present.getByRole('alert').getByText('Write a short reason. At least a few words.').waitFor();
      await present.getByLabel('Reason').pressSequentially('Opened the shop', { delay: 30 });
      await shot('4-present');
      await present.getByRole('button', { name: 'Check-In Only' }).click();
      await page.getByText('Marked Sita Devi as Present').waitFor();
      await row.getByRole('button', { name: 'Clock Out Now' }).click();
      const out = page.getByRole('dialog', { name: 'Why check out this staff?' });
      await out.getByRole('button', { name: 'Check out and save reason' }).click();
      await out.getByRole('alert').getByText('Write a short reason. At least a few words.').waitFor();
      await out.getByLabel('Reason').pressSequentially('Went home unwell', { delay: 30 });
      await out.getByRole('button', { name: 'Check out and save reason' }).click();
      await page.getByText(/^Marked Sita Devi as Present \(\d\d:\d\d [AP]M – \d\d:\d\d [AP]M\)$/).waitFor();
      const memberId = await b.sql(`select id from public.staff_members where name = 'Sita Devi' and store_id = '${owner.storeId}'`);
      await wait('the check-out in the cloud', async () =>
        (await b.sql(`select check_in_time || '|' || notes from public.staff_attendance where staff_id = '${memberId}' and check_out_time is not null`)) === '09:00 AM|Present: Opened the shop\nCheckout: Went home unwell');

      // a marked day changes only through the override
      await row.getByRole('button', { name: 'Half Day' }).click();
      const over = page.getByRole('dialog', { name: 'Override Attendance' });
      assert.ok(await over.getByLabel('Half Day').isChecked());
      await over.getByRole('button', { name: 'Save Override' }).click();
      await over.getByText('Please enter a valid reason (minimum 3 characters) for this modification.').waitFor();
      await over.getByRole('group', { name: 'Quick reasons' }).getByRole('button', { name: 'Late punch adjustment' }).click();
      await over.getByLabel('Check-out hour').selectOption('01');
      await over.getByLabel('Check-out minute').selectOption('30');
      await over.getByLabel('Check-out AM or PM').selectOption('PM');
      await shot('5-override');
      await over.getByRole('button', { name: 'Save Override' }).click();
      await wait('the override in the cloud', async () =>
        (await b.sql(`select status || '|' || check_out_time || '|' || notes from public.staff_attendance where staff_id = '${memberId}'`))
          === 'half_day|01:30 PM|Present: Opened the shop\nCheckout: Went home unwell • [Override: Late punch adjustment]');
      await row.getByText('Half Day').first().waitFor();
      await shot('6-overridden');
      assert.equal(await b.sql(`select count(*) from public.staff_attendance where staff_id = '${memberId}'`), '1');

      // a day off is paid or unpaid, with an optional reason
      await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).getByRole('button', { name: 'Holiday' }).click();
      const off = page.getByRole('dialog', { name: 'Mark Holiday / Leave' });
      await off.getByLabel('Unpaid Holiday').check();
      await off.getByRole('group', { name: 'Quick reasons' }).getByRole('button', { name: 'Personal Leave' }).click();
      await shot('7-holiday');
      await off.getByRole('button', { name: 'Mark Holiday' }).click();
      await page.getByText('Marked Gopal Rao as Holiday (Unpaid)').waitFor();
      await wait('the day off in the cloud', async () =>
        (await b.sql(`select status || '|' || notes || '|' || coalesce(check_in_time, '-') from public.staff_attendance a join public.staff_members m on m.id::text = a.staff_id::text where m.name = 'Gopal Rao'`)) === 'unpaid_holiday|Personal Leave|-');
    },
  },
  {
    name: 'an employee is deactivated with its records kept, another wiped after the owner\'s password',
    backend: true,
    // the wrong password is answered 400 by the back end
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000), ('${owner.storeId}', 'Gopal Rao', '9811122244', 15000)`);
      const gopal = await b.sql(`select id from public.staff_members where name = 'Gopal Rao' and store_id = '${owner.storeId}'`);
      await b.sql(`insert into public.staff_attendance (store_id, company_id, staff_id, staff_name, date, status) values ('${owner.storeId}', 'default', '${gopal}', 'Gopal Rao', '2026-12-01', 'present')`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();

      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).getByRole('button', { name: 'Remove' }).click();
      await page.getByRole('dialog', { name: 'Remove Employee' }).getByRole('button', { name: 'Deactivate Staff (Recommended)' }).click();
      await page.getByText('Sita Devi was deactivated. All records are kept.').waitFor();
      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).waitFor({ state: 'detached' });
      await wait('the member inactive in the cloud', async () => (await b.sql(`select active::text from public.staff_members where name = 'Sita Devi'  and store_id = '${owner.storeId}'`)) === 'false');

      await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).getByRole('button', { name: 'Remove' }).click();
      const remove = page.getByRole('dialog', { name: 'Remove Employee' });
      await remove.getByText('Attendance days').waitFor();
      let warning = '';
      page.once('dialog', (d) => { warning = d.message(); void d.accept(); });
      await remove.getByRole('button', { name: 'Permanently Delete Everything' }).click();
      const reauth = page.getByRole('dialog', { name: 'Owner Re-authentication Required' });
      await reauth.getByLabel('Enter Owner Password').pressSequentially('not-the-password', { delay: 20 });
      await reauth.getByRole('button', { name: 'Verify' }).click();
      await reauth.getByRole('alert').waitFor();
      assert.equal(await b.sql(`select count(*) from public.staff_members where id = '${gopal}'`), '1');
      await reauth.getByLabel('Enter Owner Password').fill('');
      await reauth.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-7-reauth.png'), fullPage: true });
      await reauth.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('"Gopal Rao" and all related records permanently removed from every side.').waitFor();
      assert.match(warning, /^WARNING: Are you ABSOLUTELY sure you want to permanently wipe all records for "Gopal Rao"/);
      assert.match(warning, /1 attendance records/);
      await wait('the member and its day gone from the cloud', async () =>
        (await b.sql(`select (select count(*) from public.staff_members where id = '${gopal}') + (select count(*) from public.staff_attendance where staff_id = '${gopal}')`)) === '0');
      assert.equal(await b.sql(`select count(*) from public.staff_members where store_id = '${owner.storeId}'`), '1');
    },
  },
  {
    name: 'the store\'s sign-in users are imported, then a half-day store holiday marks every employee',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { name: 'Ravi Kumar', pin: '5678', permissions: { posAccess: true } });
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('button', { name: 'Import POS Users' }).click();
      await page.getByText('Imported 1 POS users into Attendance & Payroll!').waitFor();
      await wait('the imported employee in the cloud', async () =>
        (await b.sql(`select pos_user_id::text from public.staff_members where id = '${staff.id}'`)) === staff.id);
      await page.getByRole('button', { name: 'Import POS Users' }).waitFor({ state: 'detached' });

      await page.getByRole('button', { name: 'Store Holiday' }).click();
      const dlg = page.getByRole('dialog', { name: 'Declare Store Holiday / Special Day' });
      await dlg.getByLabel('Half Day Working').check();
      assert.ok(await dlg.getByLabel('Half Day Salary').isChecked());
      await dlg.getByLabel('Full Day Salary').check();
      const hours = dlg.getByLabel('Operating Hours:');
      await hours.fill('');
      await hours.pressSequentially('10:00 AM – 03:00 PM', { delay: 20 });
      await dlg.getByRole('button', { name: 'Diwali Festival' }).click();
      assert.match(await dlg.getByLabel('Notice to staff').innerText(), /HALF DAY \(FULL SALARY\)[\s\S]*Store Hours:\* 10:00 AM – 03:00 PM[\s\S]*Diwali Festival/);
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-8-holiday.png'), fullPage: true });
      await dlg.getByRole('button', { name: 'Apply to All Staff' }).click();
      await page.getByText(/^Applied Half Day \(Full Salary\) for .* to all staff!$/).waitFor();
      await wait('both employees marked in the cloud', async () =>
        (await b.sql(`select string_agg(status || ':' || pay_type || ':' || check_in_time || '-' || check_out_time || ':' || notes, ',') from public.staff_attendance where store_id = '${owner.storeId}'`))
          === 'half_day:full:10:00 AM-03:00 PM:Diwali Festival (Full Salary),half_day:full:10:00 AM-03:00 PM:Diwali Festival (Full Salary)');
    },
  },
  {
    name: 'half of an advance is repaid in cash and the rest stays open',
    backend: true,
    timeoutMs: 90_000,
    async run({ page }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      const sita = await b.sql(`select id from public.staff_members where store_id = '${owner.storeId}'`);
      await b.sql(`insert into public.staff_advances (store_id, company_id, staff_id, staff_name, amount, recovered_amount, status, date) values ('${owner.storeId}', 'default', '${sita}', 'Sita Devi', 3000, 0, 'open', '2026-12-01')`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('tab', { name: 'Advances / Loans' }).click();
      await page.getByRole('listitem', { name: 'Advances of Sita Devi' }).getByRole('button', { name: 'Receive Repayment' }).click({ timeout: 30_000 });
      const dlg = page.getByRole('dialog', { name: 'Receive Staff Loan Repayment' });
      assert.equal(await dlg.getByLabel('Repayment Amount (₹)').inputValue(), '3000');
      await dlg.getByRole('button', { name: 'Part (50%)' }).click();
      await dlg.getByRole('button', { name: 'Record Repayment' }).click();
      await page.getByText('Received ₹1,500.00 loan repayment from Sita Devi!').waitFor();
      const receipt = page.getByRole('dialog', { name: 'Staff Loan Repayment Receipt' });
      await receipt.getByText('₹1,500.00').first().waitFor();
      await receipt.getByRole('button', { name: 'Close', exact: true }).click();
      await wait('the repayment in the cloud', async () =>
        (await b.sql(`select (select amount::int || ':' || notes from public.staff_payouts where payout_type = 'advance_recovery' and staff_id = '${sita}') || '|' || (select recovered_amount::int || ':' || status from public.staff_advances where staff_id = '${sita}')`))
          === '1500:Loan repayment (Part Payment)|1500:open');
      await page.getByText('Given ₹3,000.00 · Recovered ₹1,500.00 · Outstanding ₹1,500.00').waitFor();
    },
  },
  {
    name: 'a payout recorded twice is found and removed, then the month is reverted, each after the owner\'s password',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      const sita = await b.sql(`select id from public.staff_members where store_id = '${owner.storeId}'`);
      const month = await page.evaluate(() => new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 7));
      for (let i = 0; i < 2; i++) {
        await b.sql(`insert into public.staff_payouts (store_id, company_id, staff_id, staff_name, payout_type, amount, gross_salary, advance_deducted, date, payroll_month, created_at)
          values ('${owner.storeId}', 'default', '${sita}', 'Sita Devi', 'salary', 12000, 12000, 0, '${month}-01', '${month}', now())`);
      }
      const password = async () => {
        const reauth = page.getByRole('dialog', { name: 'Owner Re-authentication Required' });
        await reauth.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
        await reauth.getByRole('button', { name: 'Verify' }).click();
      };
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByText('Duplicate Payment Detected (1)').waitFor({ timeout: 30_000 });
      await page.getByText('Sita Devi: 2 payments of ₹12,000.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-9-duplicate.png'), fullPage: true });
      await page.getByRole('button', { name: 'Remove Duplicate (Keep 1)' }).click();
      await password();
      await page.getByText('Removed 1 duplicate payment(s) for Sita Devi. Balance restored to ₹12,000.00!').waitFor();
      await wait('one payout left in the cloud', async () => (await b.sql(`select count(*) from public.staff_payouts where staff_id = '${sita}'`)) === '1');

      page.once('dialog', (d) => void d.accept());
      await page.getByRole('listitem', { name: 'Salary of Sita Devi' }).getByRole('button', { name: 'Revert' }).click();
      await password();
      await page.getByText('Reverted payment of ₹12,000.00 for Sita Devi. Status is now Unpaid!').waitFor();
      await wait('no payout left in the cloud', async () => (await b.sql(`select count(*) from public.staff_payouts where staff_id = '${sita}'`)) === '0');
      await page.getByRole('listitem', { name: 'Salary of Sita Devi' }).getByText('Unpaid').waitFor();
    },
  },
  {
    name: 'a daily worker\'s three due shifts are paid at once, and the slip and the history voucher go out on WhatsApp',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const shot = (name) => page.screenshot({ path: join(artifactsDir, `staff-payroll-${name}.png`), fullPage: true });
      await page.setViewportSize({ width: 1300, height: 900 });
      await keepSendLinks(page);
      const b = await backend();
      const owner = await b.createOwner();
      // last month, so every date is settled and past
      const now = new Date(Date.now() + 330 * 60_000);
      const month = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() - 1, 1)).toISOString().slice(0, 7);
      const days = ['10', '11', '12'].map((d) => `${month}-${d}`);
      await b.sql(`insert into public.staff_members (store_id, name, phone, salary_type, daily_rate) values ('${owner.storeId}', 'Ravi Das', '9822233344', 'daily', 800)`);
      const ravi = await b.sql(`select id from public.staff_members where store_id = '${owner.storeId}'`);
      await b.sql(`insert into public.staff_attendance (store_id, staff_id, staff_name, date, status, check_in_time, marked_by) values
        ('${owner.storeId}', '${ravi}', 'Ravi Das', '${days[0]}', 'present', '09:00 AM', 'owner'),
        ('${owner.storeId}', '${ravi}', 'Ravi Das', '${days[1]}', 'half_day', '09:00 AM', 'owner'),
        ('${owner.storeId}', '${ravi}', 'Ravi Das', '${days[2]}', 'present', '09:00 AM', 'owner')`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      // the day is typed as the shop reads it, day first, over the shown date
      const dateBox = page.getByLabel('Date', { exact: true });
      await dateBox.click();
      await dateBox.press('Control+A');
      await dateBox.pressSequentially(days[2].split('-').reverse().join(''), { delay: 120 });
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      const row = page.getByRole('listitem', { name: 'Salary of Ravi Das' });
      await row.getByText('⚡ 3 Days Due: ₹2,000.00').waitFor({ timeout: 30_000 });
      await row.getByText('Today Due').waitFor();
      await row.getByRole('button', { name: 'Pay Due Wage (3d • ₹2,000.00)' }).click();
      const pay = page.getByRole('dialog', { name: 'Pay Daily Wage' });
      assert.equal(await pay.getByRole('list', { name: 'Shifts to settle' }).getByRole('listitem').count(), 3);
      assert.equal(await pay.getByLabel('Gross Amount (₹)').inputValue(), '2000');
      // only today's shift, then back to all three
      await pay.getByLabel("Today's Shift Only").check();
      assert.equal(await pay.getByLabel('Gross Amount (₹)').inputValue(), '800');
      await pay.getByLabel("Today's Shift Only").uncheck();
      await shot('8-daily-pay');
      await pay.getByRole('button', { name: 'Pay ₹2,000.00' }).click();
      const done = page.getByRole('dialog', { name: 'Daily Wage Paid Successfully!' });
      const slip = (await done.getByLabel('Daily wage slip').innerText()).replace(/\t/g, '\n');
      for (const want of ['Daily Wage Rate\n₹800.00/day', 'Days Settled\n3 days', 'Gross Earned\n₹2,000.00', 'Net Paid\n₹2,000.00']) assert.ok(slip.includes(want), `${want} in ${slip}`);
      await shot('9-daily-paid');
      await done.getByRole('button', { name: 'Share Daily Wage Slip on WhatsApp' }).click();
      const sent = await wait('the slip on WhatsApp', () => page.evaluate(() => window.__opened?.find((u) => /whatsapp|wa\.me/.test(u))));
      const slipText = new URL(sent).searchParams.get('text');
      assert.ok(sent.includes('919822233344'), sent);
      assert.ok(slipText.includes('🧾 *DAILY WAGE PAYMENT VOUCHER* 🧾') && slipText.includes('• Days Settled: 3 day(s)') && slipText.includes('*Net Paid: ₹2,000.00* (Cash)'), slipText);
      await wait('the payout in the cloud', async () => (await b.sql(`select count(*) from public.staff_payouts where staff_id = '${ravi}'`)) === '1');
      const stored = await b.sql(`select amount::int || '|' || daily_days_count || '|' || payout_type || '|' || daily_payout_date from public.staff_payouts where staff_id = '${ravi}'`);
      assert.equal(stored, `2000|3|daily_wage|${days[2]}`);
      assert.ok((await b.sql(`select notes from public.staff_payouts where staff_id = '${ravi}'`)).endsWith(`[DATES:${days.join(',')}]`));
      await done.getByRole('button', { name: 'Done' }).click();
      await row.getByText('Today Paid (₹0 Due)').waitFor();

      await page.getByRole('tab', { name: 'Payout History' }).click();
      await page.evaluate(() => { window.__opened.length = 0; });
      await page.getByRole('button', { name: 'WhatsApp Ravi Das ₹2,000.00' }).click();
      await page.getByText('Opening WhatsApp voucher for Ravi Das...').waitFor();
      const voucher = new URL(await wait('the voucher on WhatsApp', () => page.evaluate(() => window.__opened?.find((u) => /whatsapp|wa\.me/.test(u))))).searchParams.get('text');
      assert.ok(voucher.startsWith('🧾 *DAILY WAGE PAYMENT VOUCHER*\n') && voucher.includes(`*Shift Date:* ${days[2]}`), voucher);
    },
  },
  {
    name: 'in a store with two companies the staff list follows the company and the pay model, with counts',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const companies = [{ id: 'main-co', name: 'Asha Textiles', isDefault: true }, { id: 'side-co', name: 'Asha Tailoring' }];
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary, company_id) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000, 'main-co')`);
      await b.sql(`insert into public.staff_members (store_id, name, phone, salary_type, daily_rate, company_id) values ('${owner.storeId}', 'Gopal Rao', '9811144455', 'daily', 700, 'side-co')`);
      // Sita checked in today from a place with coordinates
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      await b.sql(`insert into public.staff_attendance (store_id, company_id, staff_id, staff_name, date, status, check_in_time, marked_by, location_lat, location_lng)
        select store_id, 'main-co', id, name, '${today}', 'present', '09:05 AM', 'staff_link', 12.9716, 77.5946 from public.staff_members where name = 'Sita Devi' and store_id = '${owner.storeId}'`);
      await keepSendLinks(page);
      await openShop(page, b, owner, { view: 'settings', settings: { companies } });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).waitFor({ timeout: 30_000 });
      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).getByRole('button', { name: 'Staff submission location on Google Maps' }).click({ timeout: 30_000 });
      assert.ok((await wait('the map opened', () => page.evaluate(() => window.__opened?.find((u) => u.includes('q=12.9716%2C77.5946&z=18'))))).startsWith('https://'));
      await page.getByText('Attendance, 1/N salary split, and advance loans are scoped to the selected company').waitFor();
      const company = page.getByLabel('Company', { exact: true });
      assert.deepEqual(await company.locator('option').allInnerTexts(), ['All (2)', 'Asha Textiles (1)', 'Asha Tailoring (1)']);
      await company.selectOption({ label: 'Asha Tailoring (1)' });
      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).waitFor({ state: 'detached' });
      assert.equal(await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).count(), 1);
      await company.selectOption('all');
      await page.getByLabel('Pay model').selectOption({ label: 'Monthly' });
      await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).waitFor({ state: 'detached' });
      assert.equal(await page.getByRole('listitem', { name: 'Staff Sita Devi' }).count(), 1);
      assert.deepEqual(await company.locator('option').allInnerTexts(), ['All (1)', 'Asha Textiles (1)', 'Asha Tailoring (0)']);
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-11-companies.png'), fullPage: true });
    },
  },
  {
    name: 'in a store with two companies the editor assigns an employee to both with the salary split, or moves one to the other company',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const companies = [{ id: 'main-co', name: 'Asha Textiles', isDefault: true }, { id: 'side-co', name: 'Asha Tailoring' }];
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary, company_id) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000, 'main-co')`);
      await openShop(page, b, owner, { view: 'settings', settings: { companies } });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();

      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).getByRole('button', { name: 'Edit' }).click({ timeout: 30_000 });
      const edit = page.getByRole('dialog', { name: 'Edit Employee' });
      assert.ok(await edit.getByLabel('Specific Company').isChecked());
      assert.equal(await edit.getByLabel('Company', { exact: true }).inputValue(), 'main-co');
      await edit.getByLabel('Company', { exact: true }).selectOption({ label: 'Asha Tailoring' });
      await edit.getByText('Mid-Month Transfer:').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-15-transfer.png'), fullPage: true });
      await edit.getByRole('button', { name: 'Save Employee' }).click();
      await page.getByText('Employee updated successfully!').waitFor();
      await wait('the move in the cloud', async () => (await b.sql(`select company_id from public.staff_members where name = 'Sita Devi' and store_id = '${owner.storeId}'`)) === 'side-co');

      await page.getByRole('button', { name: 'Add New Employee' }).click();
      const add = page.getByRole('dialog', { name: 'Add New Employee' });
      assert.ok(await add.getByLabel('All Companies (Split)').isChecked());
      await add.getByLabel('Employee Full Name *').pressSequentially('Meena Kumari', { delay: 40 });
      await add.getByLabel('Mobile Number (WhatsApp) *').pressSequentially('9876543210', { delay: 40 });
      await add.getByLabel('Monthly Salary (₹)').pressSequentially('20000', { delay: 40 });
      await add.getByText('This staff member will be shared across all 2 companies. The monthly salary is split equally: ₹10,000.00 per company.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-16-split.png'), fullPage: true });
      await add.getByRole('button', { name: 'Add Employee' }).click();
      await page.getByText('Employee added to Attendance & Payroll!').waitFor();
      await wait('the shared employee in the cloud', async () => (await b.sql(`select company_id from public.staff_members where name = 'Meena Kumari' and store_id = '${owner.storeId}'`)) === 'both');

      await page.getByRole('tab', { name: 'Advances / Loans' }).click();
      await page.getByRole('button', { name: 'Receive Repayment' }).click();
      await page.getByText('No staff members currently have an active loan balance to repay').waitFor();
      await page.getByLabel('Company', { exact: true }).selectOption('main-co');
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByRole('listitem', { name: 'Salary of Meena Kumari' }).getByRole('button', { name: 'Pay Salary' }).click();
      const pay = page.getByRole('dialog', { name: /^Pay Salary/ });
      await pay.getByText('1/2 Split').waitFor();
      await pay.getByText('Shared Base (÷ 2 Companies): ₹10,000.00').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-17-shared-pay.png'), fullPage: true });
    },
  },
  {
    name: 'link submissions wait under "All pending today" and "Unassigned company"; one without company opens its approval at once',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      const companies = [{ id: 'main-co', name: 'Asha Textiles', isDefault: true }, { id: 'side-co', name: 'Asha Tailoring' }];
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      for (const [name, company] of [['Sita Devi', "'main-co'"], ['Gopal Rao', 'null']]) {
        await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary, company_id) values ('${owner.storeId}', '${name}', '9811122233', 12000, 'both')`);
        await b.sql(`insert into public.staff_attendance (store_id, company_id, staff_id, staff_name, date, status, check_in_time, marked_by)
          select store_id, ${company}, id, name, '${today}', 'pending', '09:05 AM', 'staff_link' from public.staff_members where name = '${name}' and store_id = '${owner.storeId}'`);
      }
      await openShop(page, b, owner, { view: 'settings', settings: { companies } });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('listitem', { name: 'Staff Gopal Rao' }).waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: 'All pending today (2)' }).waitFor();
      await page.getByText('Asha Textiles', { exact: true }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-18-pending.png'), fullPage: true });
      await page.getByRole('button', { name: 'Unassigned company (1)' }).click();
      const approve = page.getByRole('dialog', { name: 'Approve attendance' });
      await approve.getByText('Gopal Rao').first().waitFor();
      await approve.getByLabel('Assign company').selectOption('side-co');
      await approve.getByRole('button', { name: 'Approve' }).click();
      await wait('the approved day in the cloud', async () =>
        (await b.sql(`select status || '|' || company_id from public.staff_attendance where staff_name = 'Gopal Rao' and store_id = '${owner.storeId}'`)) === 'present|side-co');
      await page.getByRole('button', { name: 'All pending today (1)' }).waitFor();
      assert.ok(await page.getByRole('button', { name: 'Unassigned company (0)' }).isDisabled());
    },
  },
  {
    name: 'the staff statement shows the month day by day, leaves out a section switched off and downloads as a PDF',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByRole('listitem', { name: 'Salary of Sita Devi' }).getByRole('button', { name: 'Statement / PDF' }).click({ timeout: 30_000 });
      const dlg = page.getByRole('dialog', { name: 'Staff Statement & Report' });
      const sheet = dlg.getByLabel('Statement preview');
      // the member was added today: one day, not yet marked (a Sunday reads as the weekly day off)
      const sunday = new Date(Date.now() + 330 * 60_000).getUTCDay() === 0;
      await sheet.getByRole('cell', { name: sunday ? 'Weekly Off' : 'Not Marked Today', exact: true }).waitFor();
      assert.equal(await sheet.getByRole('row').count(), 2);
      await sheet.getByText('No advance records logged for this employee').waitFor();
      assert.equal(await page.evaluate(() => document.body.style.overflow), 'hidden');
      await dlg.getByLabel('Advances & Loans').uncheck();
      await sheet.getByText('No advance records logged for this employee').waitFor({ state: 'detached' });
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-12-statement.png'), fullPage: true });
      const month = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 7);
      const [download] = await Promise.all([page.waitForEvent('download'), dlg.getByRole('button', { name: 'Download PDF' }).click()]);
      assert.equal(download.suggestedFilename(), `Statement_Sita_Devi_${month}.pdf`);
      const { readFile } = await import('node:fs/promises');
      assert.equal((await readFile(await download.path())).subarray(0, 5).toString(), '%PDF-');
      await page.getByText('Statement PDF downloaded successfully!').waitFor();
      await dlg.getByRole('button', { name: 'Close' }).click();
      assert.equal(await page.evaluate(() => document.body.style.overflow), '');
    },
  },
  {
    name: 'the statement keeps to its switches on WhatsApp, the advance goes out as a message, and a salary pays an extra from the owner\'s pocket',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const shot = (name) => page.screenshot({ path: join(artifactsDir, `staff-payroll-${name}.png`), fullPage: true });
      await page.setViewportSize({ width: 1300, height: 900 });
      await keepSendLinks(page);
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      const sita = await b.sql(`select id from public.staff_members where store_id = '${owner.storeId}'`);
      const today = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
      await b.sql(`insert into public.staff_advances (store_id, staff_id, staff_name, amount, recovered_amount, status, date, notes)
        values ('${owner.storeId}', '${sita}', 'Sita Devi', 2000, 0, 'open', '${today}', 'Medical')`);
      const opened = () => wait('WhatsApp opened', () => page.evaluate(() => window.__opened?.find((u) => /whatsapp|wa\.me/.test(u))));
      const clearOpened = () => page.evaluate(() => { window.__opened = []; });
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();

      // the statement opens from the day's row; its text leaves out what is switched off
      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).getByRole('button', { name: 'Report' }).click({ timeout: 30_000 });
      const dlg = page.getByRole('dialog', { name: 'Staff Statement & Report' });
      await dlg.getByLabel('Salary & Payouts').uncheck();
      await dlg.getByRole('button', { name: 'WhatsApp' }).click();
      const statement = new URL(await opened()).searchParams.get('text');
      assert.ok(statement.includes('*🗓️ ATTENDANCE SUMMARY:*\n• Present Days: 0') && statement.includes('• Total Given: ₹2,000.00'), statement);
      assert.ok(!statement.includes('SALARY & PAYOUTS'), statement);
      await dlg.getByRole('button', { name: 'Close' }).click();

      await page.getByRole('tab', { name: 'Advances / Loans' }).click();
      assert.equal(await page.getByLabel('Advance totals').innerText(), 'Total Given ₹2,000.00 · Total Recovered ₹0.00 · Total Outstanding ₹2,000.00');
      const search = page.getByLabel('Search staff by name or mobile...');
      await search.pressSequentially('98111', { delay: 60 });
      await page.getByRole('listitem', { name: 'Advances of Sita Devi' }).waitFor();
      await search.pressSequentially('9', { delay: 60 });
      await page.getByRole('listitem', { name: 'Advances of Sita Devi' }).waitFor({ state: 'detached' });
      await search.fill('');
      await shot('13a-advances');
      // the list's own button takes the first member still owing
      await page.getByRole('button', { name: 'Receive Repayment' }).first().click();
      const repay = page.getByRole('dialog', { name: 'Receive Staff Loan Repayment' });
      await repay.getByText('Sita Devi').first().waitFor();
      await repay.getByRole('button', { name: 'Close' }).click();
      await clearOpened();
      await page.getByRole('button', { name: 'Send the last advance of Sita Devi on WhatsApp' }).click();
      const advance = new URL(await opened()).searchParams.get('text');
      assert.ok(advance.startsWith('Hello *Sita Devi*,\n\nAn advance payment has been recorded:\n') && advance.includes('Notes: Medical\n• Current Outstanding Advance: *₹2,000.00*'), advance);

      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByRole('listitem', { name: 'Salary of Sita Devi' }).getByRole('button', { name: 'Pay Salary' }).click();
      const pay = page.getByRole('dialog', { name: /^Pay Salary/ });
      const typeOver = async (label, value) => {
        const box = pay.getByLabel(label);
        await box.click();
        await page.keyboard.press('ControlOrMeta+A');
        await box.pressSequentially(value, { delay: 60 });
      };
      await typeOver('Gross Amount (₹)', '5000');
      await typeOver(/^Extra Amount/, '500');
      await pay.getByRole('button', { name: "Don't Deduct" }).click();
      await pay.getByLabel('Personal Pocket').check();
      await pay.getByText('Paid from your personal pocket (does not increase store operating expenses).').waitFor();
      await typeOver('Notes (optional)', 'Diwali bonus');
      await pay.getByText('Suggested Net Payout: ₹10,500.00').waitFor();
      await shot('13-extra');
      await pay.getByRole('button', { name: 'Pay ₹5,500.00' }).click();
      const done = page.getByRole('dialog', { name: 'Salary Paid Successfully!' });
      const slip = (await done.getByLabel('Salary slip').innerText()).replace(/\t/g, '\n');
      for (const want of ['Base Gross\n₹5,000.00', 'Extra Amount\n+₹500.00', 'Net Paid\n₹5,500.00', 'Paid from\nPersonal Pocket', 'Notes\nDiwali bonus']) assert.ok(slip.includes(want), `${want} in ${slip}`);
      await shot('14-extra-paid');
      await wait('the payout in the cloud', async () => (await b.sql(`select count(*) from public.staff_payouts where staff_id = '${sita}'`)) === '1');
      assert.equal(await b.sql(`select amount::int || '|' || gross_salary::int || '|' || extra_amount::int || '|' || payment_source || '|' || notes from public.staff_payouts where staff_id = '${sita}'`),
        '5500|5500|500|personal|Diwali bonus');
      await wait('the expense in the cloud', async () => (await b.sql(`select payment_source || '|' || amount::int from public.expenses where store_id = '${owner.storeId}' and category = 'Salary'`)) === 'personal|5500');
    },
  },
  {
    name: 'the attendance screen speaks Kannada to a Kannada-speaking owner',
    backend: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      await page.setViewportSize({ width: 1300, height: 900 });
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      await openShop(page, b, owner, { view: 'settings', language: 'kn' });
      await page.getByRole('tab', { name: /^ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ/ }).click();
      await page.getByRole('heading', { name: 'ಸಿಬ್ಬಂದಿ ಹಾಜರಾತಿ ಮತ್ತು ವೇತನ' }).waitFor();
      const row = page.getByRole('listitem', { name: 'ಸಿಬ್ಬಂದಿ Sita Devi' });
      await row.getByRole('button', { name: 'ಹಾಜರು' }).click({ timeout: 30_000 });
      const present = page.getByRole('dialog', { name: 'ಹಾಜರು ಗುರುತಿಸಿ (12-ಗಂಟೆ)' });
      await present.getByLabel('ಕಾರಣ').pressSequentially('On time', { delay: 30 });
      await present.getByRole('button', { name: 'ಚೆಕ್-ಇನ್ ಮಾತ್ರ' }).click();
      await page.getByText('Sita Devi ಅವರನ್ನು ಹಾಜರು ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-payroll-10-kannada.png'), fullPage: true });
    },
  },
  {
    name: 'a paid salary is handed over as a voucher right after paying, and again from the payout history',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await b.sql(`insert into public.staff_members (store_id, name, phone, monthly_salary) values ('${owner.storeId}', 'Sita Devi', '9811122233', 12000)`);
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      await page.getByRole('listitem', { name: 'Staff Sita Devi' }).waitFor({ timeout: 30_000 });
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByRole('listitem', { name: 'Salary of Sita Devi' }).getByRole('button', { name: 'Pay Salary' }).click();
      const pay = page.getByRole('dialog', { name: /^Pay Salary/ });
      const gross = pay.getByLabel('Gross Amount (₹)');
      await gross.click();
      await page.keyboard.press('ControlOrMeta+A');
      await gross.pressSequentially('5000', { delay: 30 });
      await pay.getByRole('button', { name: 'Pay ₹5,000.00' }).click();
      await page.getByRole('dialog', { name: 'Salary Paid Successfully!' }).getByRole('button', { name: 'Print Salary Slip (Mobile & Thermal)' }).click();
      const voucher = page.getByRole('dialog', { name: 'Salary Disbursement Voucher' });
      await voucher.getByText('Sita Devi').first().waitFor({ timeout: 20_000 });
      await voucher.getByText('9811122233').first().waitFor();
      await voucher.screenshot({ path: join(artifactsDir, 'staff-voucher-after-pay.png') });
      await voucher.getByRole('button', { name: 'Close' }).click();
      await voucher.waitFor({ state: 'detached' });

      await page.getByRole('tab', { name: 'Payout History' }).click();
      const row = page.getByRole('listitem').filter({ hasText: 'Sita Devi' }).filter({ hasText: '₹5,000.00' });
      await row.getByRole('button', { name: 'Voucher' }).click();
      await voucher.getByText('Sita Devi').first().waitFor({ timeout: 20_000 });
      await voucher.getByRole('button', { name: 'Close' }).click();

      // the filters, then the wrong payment taken back after the owner's password
      const filters = page.getByRole('group', { name: 'History filter' });
      await filters.getByRole('button', { name: 'Loans' }).click();
      await row.waitFor({ state: 'detached' });
      await filters.getByRole('button', { name: 'Salary' }).click();
      let asked = '';
      page.once('dialog', (d) => { asked = d.message(); void d.accept(); });
      await row.getByRole('button', { name: 'Delete the ₹5,000.00 payment of Sita Devi' }).click();
      const reauth = page.getByRole('dialog', { name: 'Owner Re-authentication Required' });
      await reauth.getByLabel('Enter Owner Password').pressSequentially(owner.password, { delay: 20 });
      await reauth.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('Payment record deleted from every side. Salary balance restored!').waitFor();
      assert.ok(asked.startsWith('Are you sure you want to delete this payment record of ₹5,000.00 for '), asked);
      await wait('the payout and its expense gone from the cloud', async () =>
        (await b.sql(`select (select count(*) from public.staff_payouts where store_id = '${owner.storeId}') + (select count(*) from public.expenses where store_id = '${owner.storeId}')`)) === '0');
    },
  },
];

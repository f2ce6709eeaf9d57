// Staff attendance and payroll against the real local back end: the owner adds an employee and sends
// the attendance link, the employee signs and checks in from a second browser profile, the owner
// approves, gives an advance and pays the month with the whole loan deducted.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, until } from '../shop.mjs';

const wait = (label, fn) => until(fn, label, 30_000);

// Half past midnight of today's India date: the devices' own zone and UTC still read yesterday, so a
// day or month taken from either shows at once. The back end dates links by the real India day.
function indiaMidnightPin() {
  const day = new Date(Date.now() + 330 * 60_000).toISOString().slice(0, 10);
  return { day, pin: new Date(`${day}T00:30:00+05:30`) };
}

export const tests = [
  {
    name: 'an employee is added, checks in through the link, is approved, gets an advance and is paid the month',
    backend: true,
    timeoutMs: 180_000,
    async run({ newContext, artifactsDir }) {
      const shot = (p, name) => p.screenshot({ path: join(artifactsDir, `staff-payroll-${name}.png`), fullPage: true });
      const { day, pin } = indiaMidnightPin();
      const desk = await newContext({ viewport: { width: 1300, height: 900 }, timezoneId: 'America/New_York' });
      await desk.clock.install({ time: pin });
      const page = await desk.newPage();
      // This computer has no WhatsApp app: the shop sends through the send link. Left on the app
      // channel, the opener tries whatsapp:// while the tap is active, and headless Chromium answers
      // with an external-protocol prompt nobody sees, which takes every later click of the tab.
      await page.addInitScript(() => {
        localStorage.setItem('wa_desktop_channel', 'api');
        // the send link then goes to a new tab by a link click: keep it for the test
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
          if (this.target === '_blank' && /^https?:/i.test(this.href)) return void (window.__opened ??= []).push(this.href);
          return click.call(this);
        };
      });
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'settings' });
      await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
      assert.equal(await page.getByLabel('Date', { exact: true }).inputValue(), day.split('-').reverse().join('/'));

      await page.getByRole('button', { name: 'Add New Employee' }).click();
      const editor = page.getByRole('dialog', { name: 'Add New Employee' });
      await editor.getByLabel('Employee Full Name *').pressSequentially('Meena Kumari');
      await editor.getByLabel('Mobile Number (WhatsApp) *').pressSequentially('9876543210');
      await editor.getByLabel('Monthly Salary (₹)').pressSequentially('26000');
      assert.equal(await editor.getByLabel('Working Days / Mo').inputValue(), '26');
      await shot(page, '1-editor');
      await editor.getByRole('button', { name: 'Add Employee' }).click();
      await page.getByText('Employee added to Attendance & Payroll!').waitFor();
      const memberId = await wait('the employee in the cloud', () =>
        b.sql(`select id from public.staff_members where store_id = '${owner.storeId}' and name = 'Meena Kumari' and monthly_salary = 26000`));

      const staffRow = page.getByRole('listitem', { name: 'Staff Meena Kumari' });
      await staffRow.getByRole('button', { name: 'Link' }).click();
      await page.getByText('Opening WhatsApp attendance invitation draft...').waitFor();
      const opened = await wait('the WhatsApp draft', () => page.evaluate(() => window.__opened?.find((u) => /wa\.me|whatsapp/.test(u))));
      // a chat link (wa.me/<number>) or the desktop send link (…/send?phone=<number>)
      const draft = new URL(opened);
      assert.equal(draft.searchParams.get('phone') ?? draft.pathname.slice(1), '919876543210', opened);
      const invitation = draft.searchParams.get('text') ?? '';
      const link = /(http\S+\/a\/\?t=[a-f0-9]{64})/.exec(invitation)?.[1];
      assert.ok(link, invitation);

      // The employee, on a phone of its own.
      const phone = await newContext({ viewport: { width: 390, height: 800 }, hasTouch: true, timezoneId: 'UTC' });
      await phone.clock.install({ time: pin });
      const sp = await phone.newPage();
      const response = await sp.goto(link);
      assert.equal(response.headers()['cache-control'], 'no-store, max-age=0', `${response.status()} ${link} ${(await response.text()).slice(0, 200)}`);
      await sp.getByText('Meena Kumari').waitFor();
      const pad = sp.getByLabel('Signature pad');
      const box = await pad.boundingBox();
      await sp.mouse.move(box.x + 30, box.y + 60);
      await sp.mouse.down();
      for (let i = 1; i <= 10; i++) await sp.mouse.move(box.x + 30 + i * 20, box.y + 60 + (i % 2) * 30);
      await sp.mouse.up();
      await sp.getByRole('button', { name: '☀️ Tap to Check In' }).click();
      await sp.getByText('Active Shift In Progress').waitFor({ timeout: 30_000 });
      await shot(sp, '2-checked-in');
      assert.equal(await b.sql(`select status || ':' || marked_by from public.staff_attendance where staff_id = '${memberId}'`), 'pending:staff_link');
      assert.equal(await sp.getByText('Zero Data Egress').count(), 0);

      // The owner approves the submission.
      await page.getByText('Waiting for approval').waitFor({ timeout: 30_000 });
      await page.getByRole('button', { name: /^Meena Kumari — / }).click();
      const approve = page.getByRole('dialog', { name: 'Approve attendance' });
      await approve.getByRole('img', { name: 'Staff signature' }).waitFor();
      await shot(page, '3-approve');
      await approve.getByRole('button', { name: 'Approve' }).click();
      await wait('the approved day in the cloud', async () =>
        (await b.sql(`select status || ':' || marked_by from public.staff_attendance where staff_id = '${memberId}'`)) === 'present:staff_link');
      assert.equal(await b.sql(`select count(*) from public.staff_attendance where store_id = '${owner.storeId}'`), '1');

      // An advance of 5,000.
      await page.getByRole('tab', { name: 'Advances / Loans' }).click();
      await page.getByRole('listitem', { name: 'Advances of Meena Kumari' }).getByRole('button', { name: 'Give Advance' }).click();
      const adv = page.getByRole('dialog', { name: 'Give Staff Loan / Advance' });
      await adv.getByLabel('Advance Amount (₹)').pressSequentially('5000');
      await adv.getByRole('button', { name: 'Record & Print Slip' }).click();
      await page.getByText('Advance of ₹5,000.00 recorded for Meena Kumari!').waitFor();
      const slip1 = page.getByRole('dialog', { name: 'Staff Loan & Advance Receipt' });
      await slip1.getByText('Meena Kumari').first().waitFor();
      await shot(page, '4-advance-voucher');
      await slip1.getByRole('button', { name: 'Print', exact: true }).click();
      await wait('the slip printed', () => page.evaluate(() => (window.__printed ?? 0) >= 1));
      await slip1.getByRole('button', { name: 'Close', exact: true }).click();

      // The month paid with the whole loan deducted.
      await page.getByRole('tab', { name: 'Salary Payouts' }).click();
      await page.getByRole('listitem', { name: 'Salary of Meena Kumari' }).getByRole('button', { name: 'Pay Salary' }).click();
      const pay = page.getByRole('dialog', { name: /^Pay Salary/ });
      await pay.getByRole('button', { name: 'Full Loan' }).click();
      await shot(page, '4-pay-dialog');
      await pay.getByRole('button', { name: 'Pay ₹21,000.00' }).click();
      const done = page.getByRole('dialog', { name: 'Salary Paid Successfully!' });
      const slip = done.getByLabel('Salary slip');
      await slip.getByText('Payment of ₹21,000.00 recorded for Meena Kumari.').waitFor();
      const slipText = await slip.innerText();
      for (const want of ['Monthly Base Salary\n₹26,000.00', 'Working Days\n26 days', 'Absent Deduction\n-₹0.00',
        'Advance / Kharcha Deducted\n-₹5,000.00', 'Net Paid\n₹21,000.00', 'Remaining Advance\nCleared']) {
        assert.ok(slipText.replace(/\t/g, '\n').includes(want), `${want} in ${slipText}`);
      }
      await shot(page, '4-paid');
      await wait('the payout in the cloud', async () =>
        (await b.sql(`select amount::int || ':' || gross_salary::int || ':' || advance_deducted::int from public.staff_payouts where staff_id = '${memberId}' and payout_type = 'salary'`)) === '21000:26000:5000');
      await wait('the advance cleared', async () => (await b.sql(`select status from public.staff_advances where staff_id = '${memberId}'`)) === 'cleared');
      await wait('the salary expense', async () => (await b.sql(`select amount::int from public.expenses where store_id = '${owner.storeId}' and category = 'Salary'`)) === '21000');
    },
  },
];

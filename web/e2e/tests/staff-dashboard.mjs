// A staff member's home screen against the real back end: "Mark Attendance" submits today's row
// for the owner's approval, the state survives a restart, and the card picker hides a card.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { backend, staffPassword } from '../backend.mjs';
import { putInLocalDb, sessionKey } from '../shop.mjs';

export const tests = [
  {
    name: 'staff dashboard: Mark Attendance waits for the owner, and the picker hides "Paid to you"',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '4321', permissions: { commissionsView: true } });
      const { session } = await b.signIn(staff.email, staffPassword('4321'));
      const context = await newContext({ viewport: { width: 1280, height: 900 } });
      await context.addInitScript(([key, value, storeId]) => {
        if (sessionStorage.getItem('seeded')) return;
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem(key, value);
        localStorage.setItem('activeStoreId', storeId);
        localStorage.setItem('kestrova_counter_id_asked', '1');
      }, [sessionKey(b.url), JSON.stringify(session), owner.storeId]);
      const page = await context.newPage();
      await page.goto(`${b.origin}/#dashboard`);
      const card = page.getByRole('region', { name: 'Daily Attendance' });
      await card.getByText('Tap below to mark your attendance for today. It will be submitted for owner approval.').waitFor({ timeout: 30_000 });
      await card.getByRole('button', { name: 'Mark Attendance' }).click();
      await page.getByText('Attendance submitted! Waiting for owner approval.').waitFor({ timeout: 20_000 });
      await card.getByText('Submitted. Awaiting owner review.').waitFor();
      const rows = await b.sql(`select status || '/' || marked_by from public.staff_attendance where store_id = '${owner.storeId}'`);
      assert.equal(rows.trim(), 'pending/staff');
      await page.screenshot({ path: join(artifactsDir, 'staff-dashboard-attendance.png') });

      // the owner approves on another device: the next read shows it
      await b.sql(`update public.staff_attendance set status = 'present', marked_by = 'owner' where store_id = '${owner.storeId}'`);
      // a commission and a payment on this device: the earned and paid cards open them
      await putInLocalDb(page, {
        staff_commissions: [{ id: 'c-e2e-1', store_id: owner.storeId, storeId: owner.storeId, companyId: 'default', staff_id: staff.id, amount: 75, invoice_no: 'INV-77', date: '2026-12-01', synced: 1 }],
        staff_payouts: [{ id: 'p-e2e-1', store_id: owner.storeId, storeId: owner.storeId, companyId: 'default', staff_id: staff.id, amount: 50, payment_method: 'upi', notes: 'Tea money', date: '2026-12-02', synced: 1 }],
      });
      await page.reload({ waitUntil: 'networkidle' });
      await card.getByText('Marked as Present for today by owner.').waitFor({ timeout: 30_000 });
      await page.getByRole('region', { name: 'Total earned' }).getByRole('button').click();
      const earnedList = page.getByRole('region', { name: 'Your commissions' });
      await earnedList.getByRole('row', { name: /2026-12-01.*#INV-77.*\+₹75/ }).waitFor({ timeout: 20_000 });
      await page.getByRole('region', { name: 'Paid to you' }).getByRole('button').click();
      const paidList = page.getByRole('region', { name: 'Payments to you' });
      await paidList.getByRole('row', { name: /2026-12-02.*₹50.*upi.*Tea money/ }).waitFor();
      assert.equal(await earnedList.count(), 0, 'one list open at a time');
      await page.screenshot({ path: join(artifactsDir, 'staff-dashboard-paid-list.png') });

      await page.getByRole('region', { name: 'Paid to you' }).waitFor();
      await page.getByRole('button', { name: 'Customize my dashboard' }).click();
      const picker = page.getByRole('dialog', { name: 'My dashboard' });
      await picker.getByRole('switch', { name: 'Paid to you' }).uncheck();
      await page.getByRole('region', { name: 'Paid to you' }).waitFor({ state: 'detached' });
      await page.getByRole('region', { name: 'Total earned' }).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'staff-dashboard-picker.png') });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('region', { name: 'Total earned' }).waitFor({ timeout: 30_000 });
      assert.equal(await page.getByRole('region', { name: 'Paid to you' }).count(), 0, 'the choice stays on this device');
    },
  },
];

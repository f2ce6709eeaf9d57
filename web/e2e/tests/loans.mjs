// Loans, Rent & Notes against the real local back end: a monthly loan taken three months ago with
// one earlier payment, a payment of 2.5 installments moving the next due date two months, and a
// daily late fee.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, until } from '../shop.mjs';

const todayIST = () => new Date(Date.now() + 5.5 * 3600_000).toISOString().slice(0, 10);
const monthStart = (ymd, add) => {
  const [y, m] = ymd.split('-').map(Number);
  const i = y * 12 + (m - 1) + add;
  return `${Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-01`;
};
const dmy = (ymd) => ymd.split('-').reverse().join('-');
const slashed = (ymd) => ymd.split('-').reverse().join('/');

async function typeSlowly(locator, text) {
  await locator.click();
  await locator.press('ControlOrMeta+a');
  await locator.press('Backspace');
  await locator.pressSequentially(text, { delay: 30 });
}

export const tests = [
  {
    name: 'loans: a monthly loan with an earlier payment, a payment of 2.5 installments and a daily late fee',
    backend: true,
    timeoutMs: 150_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      await openShop(page, b, owner, { view: 'loansNotes' });
      const today = todayIST();
      const taken = monthStart(today, -3);
      const firstDue = monthStart(today, -2);

      await page.getByRole('heading', { name: 'Loans, Rent & Notes' }).waitFor();
      await page.getByRole('button', { name: 'New Loan / Rent' }).click();
      const editor = page.getByRole('dialog', { name: 'New Loan / Rent Item' });
      await typeSlowly(editor.getByLabel('Title *'), 'Shop rent');
      await typeSlowly(editor.getByLabel('Total Taken Amount (₹) *'), '12000');
      await typeSlowly(editor.getByLabel('Installment (₹) *'), '1000');
      // dates are typed as the shop reads them, day first; the slashes come by themselves
      await typeSlowly(editor.getByLabel('Taken Date *', { exact: true }), slashed(taken).replaceAll('/', ''));
      assert.equal(await editor.getByLabel('Taken Date *', { exact: true }).inputValue(), slashed(taken));
      assert.equal(await editor.getByLabel('Next Due *', { exact: true }).inputValue(), slashed(firstDue));
      await editor.getByLabel(dmy(firstDue)).check();
      await page.screenshot({ path: join(artifactsDir, 'loans-editor.png'), fullPage: true });
      await editor.getByRole('button', { name: 'Create Loan / Rent' }).click();
      await page.getByText('Loan created with 1 earlier payment').waitFor();

      const card = page.getByRole('listitem', { name: 'Loan Shop rent' });
      await card.getByRole('button', { name: 'Record Payment' }).click();
      const pay = page.getByRole('dialog', { name: 'Record Payment' });
      await typeSlowly(pay.getByLabel('Amount (₹)'), '2500');
      await pay.getByText(/^Pays /).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'loans-payment.png'), fullPage: true });
      await pay.getByRole('button', { name: 'Save Payment' }).click();
      const newDue = monthStart(today, 0);
      await page.getByText(`Paid ₹2,500. Next due date advanced to ${dmy(newDue)}.`).waitFor();
      const loan = await until(async () => (await localRows(page, 'loan_items')).find((l) => l.title === 'Shop rent' && l.nextDueDate === newDue), 'the loan advanced');
      assert.equal(loan.nextDueDate, newDue);

      await card.getByRole('button', { name: 'Add extra charge (late fee)' }).click();
      const charge = page.getByRole('dialog', { name: 'Add Charge' });
      await charge.getByLabel('Daily late fee').check();
      await typeSlowly(charge.getByLabel('Amount (₹)'), '50');
      await typeSlowly(charge.getByLabel('Date', { exact: true }), slashed(today));
      await charge.getByRole('button', { name: 'Add Charge' }).click();
      await page.getByText(`Daily charge of ₹50 added from ${dmy(today)}.`).waitFor();
      await card.getByRole('button', { name: 'Payment History' }).click();
      await card.getByText(/Daily Charge/).waitFor();
      const payments = await localRows(page, 'loan_payments');
      assert.deepEqual(payments.map((p) => Number(p.amount)).sort((x, y) => x - y), [-50, 1000, 2500]);
      assert.equal(payments.find((p) => Number(p.amount) === 2500).cyclesAdvanced, 2);
      await until(async () => (await b.sql(`select count(*) from public.loan_payments where store_id = '${owner.storeId}'`)) === '3', 'the payments in the cloud');
      await page.screenshot({ path: join(artifactsDir, 'loans-card.png'), fullPage: true });
      const [download] = await Promise.all([page.waitForEvent('download'), card.getByRole('button', { name: 'Download Loan Statement (PDF)' }).click()]);
      assert.equal(download.suggestedFilename(), `Loan_Statement_Shop_rent_${today}.pdf`);
      const pdf = await download.createReadStream().then(async (stream) => { const chunks = []; for await (const c of stream) chunks.push(c); return Buffer.concat(chunks); });
      assert.equal(pdf.subarray(0, 5).toString(), '%PDF-');
      writeFileSync(join(artifactsDir, 'loan-statement.pdf'), pdf);
      await page.getByText(`Downloaded: Loan_Statement_Shop_rent_${today}.pdf`).waitFor();
    },
  },
];

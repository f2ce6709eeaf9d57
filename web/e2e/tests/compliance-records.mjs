// The owner's compliance records against the real back end: the month's GST review, a government
// TDS deposit (and the second one its balance refuses), its void, a deposited purchase's Form 131
// and the accountant's pack as Excel.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import XLSX from '@e965/xlsx';
import { backend } from '../backend.mjs';
import { openShop, putInLocalDb, until } from '../shop.mjs';

const istToday = () => new Date(Date.now() + 5.5 * 3_600_000).toISOString().slice(0, 10);
const type = (locator, text) => locator.pressSequentially(text, { delay: 40 });

export const tests = [
  {
    name: 'compliance records: GST review saved, a deposit within its deduction, its void, Form 131 and the CA pack',
    backend: true,
    timeoutMs: 150_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true })).newPage();
      await openShop(page, b, owner, { view: 'tax', settings: { gstin: '29ABCDE1234F1Z5', isGSTEnabled: true, tdsEnabled: true, state: 'Karnataka', storeTan: 'BLRA12345B', storePan: 'ABCDE1234F' } });
      const today = istToday();
      const purchase = (n, tds, over = {}) => ({ id: `00000000-0000-4000-8000-0000000e000${n}`, date: today, supplierName: `Metro ${n}`, amount: 10000, taxable: 10000, tdsAmount: tds, tdsRate: 1,
        tdsStatus: 'pending', companyId: 'default', storeId: owner.storeId, synced: 0, ...over });
      await putInLocalDb(page, { purchases: [purchase(1, 100), purchase(2, 250)] });
      await page.reload({ waitUntil: 'networkidle' });
      const main = page.getByRole('main');
      await main.getByRole('heading', { name: 'Compliance Dashboard', exact: true }).waitFor({ timeout: 30_000 });

      // GST review: a negative amount is refused, a good one saved and uploaded
      const review = main.getByRole('region', { name: 'GSTR-3B internal records and tax-head set-off' });
      await review.getByText('Opening balances, reversals, reclaims and reverse charge').click();
      const rcm = review.getByLabel('Reverse charge payable in cash CGST');
      await rcm.fill('');
      await type(rcm, '-5');
      await review.getByRole('button', { name: 'Save review' }).click();
      await page.getByText('GST review amounts must be nonnegative numbers.').waitFor();
      await rcm.fill('');
      await type(rcm, '75');
      await review.getByLabel('CA reviewed these figures (not a filed return)').check();
      await type(review.getByLabel('Filed return reference (optional evidence)'), 'ARN-77');
      await review.getByRole('button', { name: 'Save review' }).click();
      await page.getByText('Review saved; pending sync.').waitFor();
      await main.getByTestId('gst-set-off').getByText(/Estimated additional cash: ₹75\.00 \(reviewed draft\)/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'compliance-review.png'), fullPage: true });
      await until(async () => Number(await b.sql(`select count(*) from public.ledger_entries where store_id = '${owner.storeId}' and description::jsonb ->> 'accountType' = 'ca_gst_review'`)) === 1, 'the review in the cloud', 30_000);

      // a deposit of the whole deduction, then a second one refused until the first is voided
      await main.getByRole('tab', { name: 'TDS' }).click();
      const deposit = main.getByRole('region', { name: 'Record government TDS deposit (partial or full)' });
      const depositOnce = async () => {
        const choice = deposit.getByLabel('Deduction');
        await choice.selectOption(await choice.locator('option', { hasText: 'Metro 1' }).getAttribute('value'));
        await type(deposit.getByLabel('Tax principal deposited'), '100');
        await type(deposit.getByLabel('Challan / payment evidence reference'), 'CIN-001');
        await deposit.getByRole('button', { name: 'Save government deposit' }).click();
      };
      await depositOnce();
      await page.getByText('Government deposit recorded; pending sync.').waitFor();
      const deposits = main.getByRole('region', { name: 'Government deposits' });
      await deposits.getByText('CIN-001').waitFor();
      await depositOnce();
      await page.getByText('Choose a deduction, valid date/reference and an amount no greater than its unallocated balance.').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'compliance-deposit.png'), fullPage: true });
      await deposits.getByRole('button', { name: 'Void this event' }).click();
      await page.getByRole('dialog', { name: 'Void this event' }).getByRole('button', { name: 'Delete' }).click();
      await page.getByText('Event voided; audit copy retained and update queued.').waitFor();
      await deposits.getByText('No records in this period.').waitFor();
      await until(async () => Number(await b.sql(`select count(*) from public.ledger_entries where store_id = '${owner.storeId}' and description::jsonb ->> 'accountType' = 'ca_tds_void'`)) === 1, 'the void copy in the cloud', 30_000);

      // the legacy challan, then the supplier's Form 131 certificate
      await main.getByRole('button', { name: 'Record Challan Deposit' }).click();
      const dialog = page.getByRole('dialog', { name: 'Record Challan Deposit' });
      await type(dialog.getByLabel('BSR Code (7 Digits) *'), '0210045');
      await type(dialog.getByLabel('Challan Serial No (5 Digits) *'), '00145');
      await dialog.getByRole('checkbox', { name: /Metro 2/ }).check();
      await dialog.getByRole('button', { name: 'Save Challan Record' }).click();
      await page.getByText('TDS Challan Recorded successfully').waitFor();
      const log = main.getByRole('region', { name: 'TDS Deductions Log' });
      const [cert] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), log.getByRole('button', { name: 'Certificate' }).click()]);
      await page.getByText('Form 131 Certificate saved!').waitFor();
      assert.match(cert.suggestedFilename(), /^Form_131_Metro_2_Q[1-4]\.pdf$/);
      const pdf = readFileSync(await cert.path(), 'latin1');
      assert.ok(pdf.startsWith('%PDF') && pdf.includes('FORM 131') && pdf.includes('00145'), 'the certificate names the form and the challan');

      // the accountant's pack as a workbook
      const [pack] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), main.getByRole('button', { name: 'Download Excel' }).click()]);
      await page.getByText('CA Excel pack downloaded').waitFor();
      const book = XLSX.read(readFileSync(await pack.path()));
      assert.ok(book.SheetNames.length > 3, `sheets: ${book.SheetNames}`);
      await page.screenshot({ path: join(artifactsDir, 'compliance-tds-records.png'), fullPage: true });
    },
  },
];

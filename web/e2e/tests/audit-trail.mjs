// The audit trail in Settings against the real back end: the owner's records on the device and in
// the cloud, the high-risk chip, the CSV of what it keeps and the PDF of every record; the cloud
// refuses to rewrite a record.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { openShop, putInLocalDb } from '../shop.mjs';

const rec = (n, action, d, minutesAgo, storeId, userId) => ({
  id: `00000000-0000-4000-8000-${String(700000000000 + n)}`, userId, store_id: storeId, storeId, company_id: 'default', companyId: 'default', action, entity: 'invoice',
  details: { user_name: 'Asha', user_role: 'owner', category: undefined, severity: 'info', device: 'Desktop Web', ...d },
  created_at: new Date(Date.now() - minutesAgo * 60_000).toISOString(), timestamp: Date.now() - minutesAgo * 60_000, synced: 1,
});

async function saved(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30_000 }), click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

export const tests = [
  {
    name: 'audit trail: high-risk records, their CSV and the all-days PDF; the cloud keeps records as written',
    backend: true,
    timeoutMs: 120_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true })).newPage();
      await openShop(page, b, owner, { view: 'settings' });
      const records = [
        rec(1, 'invoice_create', { human_summary: 'Created invoice #INV-101 for Meena (₹1180)', metadata: { invoiceNo: 'INV-101', invoice_id: 'b-1' } }, 5, owner.storeId, owner.userId),
        rec(2, 'invoice_delete', { human_summary: 'Deleted invoice #INV-099', severity: 'critical', reason: 'Duplicate bill', metadata: { invoiceNo: 'INV-099' } }, 30, owner.storeId, owner.userId),
        rec(3, 'product_price_change', { human_summary: '=Price of Rice changed', severity: 'warning', diff: [{ field: 'sellPrice', before: 50, after: 55 }] }, 60 * 30, owner.storeId, owner.userId),
      ];
      await putInLocalDb(page, { audit_logs: records });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('tab', { name: 'Audit Logs' }).click();
      const trail = page.getByTestId('audit-trail');
      await trail.getByRole('heading', { name: 'Security & Audit Trail' }).waitFor({ timeout: 20_000 });
      await trail.getByText('Showing 3 of 3 events').waitFor({ timeout: 20_000 });
      assert.equal(await trail.getByTestId('audit-high-risk').textContent(), '2');
      await page.screenshot({ path: join(artifactsDir, 'audit-trail.png') });

      await trail.getByRole('button', { name: '🚨 High Risk / Alerts' }).click();
      await trail.getByText('Showing 1 of 1 events').waitFor();
      await trail.getByTestId('audit-row').first().click();
      await trail.getByText('Critical Action').waitFor();
      await trail.getByText('“Duplicate bill”').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'audit-trail-detail.png') });

      const csv = await saved(page, () => trail.getByRole('button', { name: 'Export CSV' }).click());
      assert.match(csv.name, /^kestrova_audit_trail_\d{4}-\d{2}-\d{2}\.csv$/);
      const lines = csv.bytes.toString('utf8').split('\n');
      assert.equal(lines[0], 'Timestamp,Date,Time,User,Role,Action,Summary,Entity,Device,Severity,Synced,Details');
      assert.equal(lines.length, 2, 'only the filtered record');
      assert.match(lines[1], /"invoice_delete","Deleted invoice #INV-099"/);

      const pdf = await saved(page, () => trail.getByRole('button', { name: 'PDF', exact: true }).click());
      assert.equal(pdf.name, 'audit-log-all-days.pdf');
      assert.ok(pdf.bytes.subarray(0, 4).toString() === '%PDF' && pdf.bytes.length > 2000);

      // filters back, all three shown; the whole CSV keeps the formula-like summary as text
      await trail.getByRole('button', { name: 'Reset All' }).click();
      await trail.getByText('Showing 3 of 3 events').waitFor();
      const all = (await saved(page, () => trail.getByRole('button', { name: 'Export CSV' }).click())).bytes.toString('utf8');
      assert.ok(all.includes(`"'=Price of Rice changed"`));
      assert.ok(!all.includes('b-1'), 'identifiers stay out');

      // the owner's own record reaches the cloud through the API, and cannot be rewritten there
      const client = owner.client;
      const { error: insertError } = await client.from('audit_logs').insert({ id: '00000000-0000-4000-8000-7000000000aa', store_id: owner.storeId, user_id: owner.userId, action: 'report_export', details: { human_summary: 'Exported' } });
      assert.equal(insertError, null);
      const { error: updateError } = await client.from('audit_logs').update({ details: { human_summary: 'nothing happened' } }).eq('id', '00000000-0000-4000-8000-7000000000aa');
      assert.ok(updateError && /cannot be changed/.test(updateError.message), `update refused: ${updateError?.message}`);
      const { error: deleteError } = await client.from('audit_logs').delete().eq('id', '00000000-0000-4000-8000-7000000000aa');
      assert.ok(deleteError && /cannot be deleted/.test(deleteError.message), `delete refused: ${deleteError?.message}`);
    },
  },
  {
    name: 'audit trail in Hindi: the rows say how long ago in the owner\'s language',
    backend: true,
    timeoutMs: 90_000,
    async run({ newContext, artifactsDir }) {
      const b = await backend();
      const owner = await b.createOwner();
      const page = await (await newContext({ viewport: { width: 1280, height: 900 } })).newPage();
      await openShop(page, b, owner, { view: 'settings', language: 'hi' });
      await putInLocalDb(page, { audit_logs: [
        rec(11, 'invoice_create', { human_summary: 'Created invoice #INV-201' }, 5, owner.storeId, owner.userId),
        rec(12, 'invoice_create', { human_summary: 'Created invoice #INV-202' }, 60 * 3 + 5, owner.storeId, owner.userId),
      ] });
      await page.reload({ waitUntil: 'networkidle' });
      await page.getByRole('tab', { name: 'ऑडिट लॉग' }).click();
      const trail = page.getByTestId('audit-trail');
      await trail.getByRole('heading', { name: 'सुरक्षा और ऑडिट ट्रेल' }).waitFor({ timeout: 20_000 });
      await trail.getByText(/^[56] मिनट पहले$/).waitFor({ timeout: 20_000 });
      await trail.getByText(/^3 घंटे पहले$/).waitFor();
      await page.screenshot({ path: join(artifactsDir, 'audit-trail-hindi.png') });
    },
  },
];

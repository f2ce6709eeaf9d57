// The owner's full backup file against the real local back end: download it encrypted (after typing
// the account's password again), then restore it with the backup's password.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { backend } from '../backend.mjs';
import { localRows, openShop, product, until } from '../shop.mjs';

export const tests = [
  {
    name: 'an owner downloads an encrypted backup and restores it with its password',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Meena Stores' });
      const tea = product(a.storeId, { name: 'Tea 250g', sellPrice: 120, qty: 8 });
      await openShop(page, b, a, { view: 'settings', seed: { products: [tea] } });
      await page.getByRole('tab', { name: 'Security & Backups' }).click();

      await page.getByRole('button', { name: 'Download local backup (JSON) instead' }).click();
      await page.getByLabel('Enter Owner Password').fill(a.password);
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByRole('dialog', { name: 'Encrypt Backup' }).waitFor();
      await page.getByLabel('Backup Password (optional)').fill('meena-2026');
      const download = page.waitForEvent('download');
      await page.getByRole('button', { name: 'Continue' }).click();
      const file = await download;
      const name = file.suggestedFilename();
      assert.match(name, /^Kestrova_Backup_\d{4}-\d{2}-\d{2}_encrypted\.json$/);
      const saved = join(artifactsDir, name);
      await file.saveAs(saved);
      const container = JSON.parse(await readFile(saved, 'utf8'));
      assert.equal(container.encrypted, true);
      assert.ok(!JSON.stringify(container).includes('Tea 250g'));
      await page.getByText('Backup downloaded successfully').waitFor();

      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: 'Upload local backup file instead' }).click();
      await (await chooser).setFiles(saved);
      await page.getByRole('dialog', { name: 'Decrypt Backup' }).waitFor();
      await page.getByRole('button', { name: 'Decrypt' }).click();
      await page.getByText('Password is required for decryption').waitFor();
      await page.getByLabel('Backup Password (required)').fill('meena-2026');
      await page.screenshot({ path: join(artifactsDir, 'backup-decrypt.png') });
      await page.getByRole('button', { name: 'Decrypt' }).click();
      await page.getByLabel('Enter Owner Password').fill(a.password);
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('Data restored successfully').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'backup-restored.png') });
      const rows = await localRows(page, 'products');
      assert.ok(rows.some((r) => r.id === tea.id && r.name === 'Tea 250g'));
    },
  },
  {
    name: 'in Hindi, a wrong owner password before a backup says so in Hindi',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 90_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Meena Stores' });
      await openShop(page, b, a, { view: 'settings', language: 'hi' });
      await page.getByRole('tab', { name: 'सुरक्षा और बैकअप' }).click();
      await page.getByRole('button', { name: 'इसके बजाय लोकल बैकअप (JSON) डाउनलोड करें' }).click();
      await page.getByLabel('मालिक का पासवर्ड डालें').pressSequentially('not-the-password', { delay: 60 });
      await page.getByRole('button', { name: 'सत्यापित करें' }).click();
      await page.getByRole('dialog').getByRole('alert').filter({ hasText: 'गलत पासवर्ड। 4 कोशिशें बाकी हैं।' }).waitFor();
      await page.getByRole('dialog').getByText('पूरा बैकअप निकालना').waitFor();
      await page.screenshot({ path: join(artifactsDir, 'backup-reauth-hi.png') });
    },
  },
  {
    name: 'a backup file keeps the company\'s print templates and a restore brings them back',
    backend: true,
    allowConsoleErrors: true,
    timeoutMs: 120_000,
    async run({ page, artifactsDir }) {
      const b = await backend();
      const a = await b.createOwner({ fullName: 'Meena Stores' });
      await openShop(page, b, a, { view: 'settings' });
      const chooseTemplate = async (name) => {
        await page.getByRole('tab', { name: 'Print Templates' }).click();
        await page.getByRole('radio', { name }).check();
        await page.getByRole('button', { name: 'Save Template' }).click();
        await page.getByText(/^Printing template saved/).first().waitFor({ timeout: 20_000 });
      };
      await chooseTemplate('Trova TY 1');

      await page.getByRole('tab', { name: 'Security & Backups' }).click();
      await page.getByRole('button', { name: 'Download local backup (JSON) instead' }).click();
      await page.getByLabel('Enter Owner Password').fill(a.password);
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByRole('dialog', { name: 'Encrypt Backup' }).waitFor();
      const download = page.waitForEvent('download');
      await page.getByRole('button', { name: 'Continue' }).click();
      const file = await download;
      const saved = join(artifactsDir, `templates-${file.suggestedFilename()}`);
      await file.saveAs(saved);
      const backup = JSON.parse(await readFile(saved, 'utf8'));
      const mine = backup.companyTemplates.filter((e) => e.storeId === a.storeId);
      assert.equal(mine.length, 1);
      assert.equal(mine[0].templates.sales.template, 'trovaty1');

      await chooseTemplate('Bold');
      await page.getByRole('tab', { name: 'Security & Backups' }).click();
      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: 'Upload local backup file instead' }).click();
      await (await chooser).setFiles(saved);
      await page.getByLabel('Enter Owner Password').fill(a.password);
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByText('Data restored successfully').waitFor();
      await page.getByRole('tab', { name: 'Print Templates' }).click();
      await until(() => page.getByRole('radio', { name: 'Trova TY 1' }).isChecked(), 'the restored template to show', 20_000);
      await page.screenshot({ path: join(artifactsDir, 'backup-templates-restored.png') });
    },
  },
];

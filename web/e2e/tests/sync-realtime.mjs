// Two browser profiles of one store: an invoice saved in one appears in the other through the
// store's realtime ping, without a reload.
import { execFile } from 'node:child_process';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { E2E_DIST, backend, staffEmail, staffPassword } from '../backend.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '..', '..');
let built = null;
const buildProbe = () => (built ??= promisify(execFile)(join(webDir, 'node_modules', '.bin', 'vite'),
  ['build', '--config', join(webDir, 'e2e', 'sync-probe', 'vite.config.mjs'), '--outDir', join(E2E_DIST, 'sync-probe')],
  { cwd: webDir, maxBuffer: 16 * 1024 * 1024 }));

const probeUrl = (b, email, password, storeId) =>
  `${b.origin}/sync-probe/index.html#${new URLSearchParams({ url: b.url, key: b.anonKey, email, password, store: storeId })}`;

export const tests = [
  {
    name: 'an invoice saved on one device appears on the other through the realtime ping',
    backend: true,
    timeoutMs: 120_000,
    async run({ page, newContext, artifactsDir }) {
      const b = await backend();
      await buildProbe();
      const owner = await b.createOwner();
      const staff = await b.createStaff(owner, { pin: '2468' });
      const other = await (await newContext()).newPage();
      await page.goto(probeUrl(b, owner.email, owner.password, owner.storeId));
      await other.goto(probeUrl(b, staffEmail(staff.phone), staffPassword('2468'), owner.storeId));
      for (const p of [page, other]) await p.getByRole('status').filter({ hasText: 'Realtime: SUBSCRIBED' }).waitFor({ timeout: 20_000 });

      await page.getByLabel('Invoice number').fill('RT-100');
      await page.getByRole('button', { name: 'Save invoice' }).click();
      await page.getByRole('listitem').filter({ hasText: /^RT-100$/ }).waitFor({ timeout: 15_000 });
      await other.getByRole('listitem').filter({ hasText: /^RT-100$/ }).waitFor({ timeout: 15_000 });

      await other.getByLabel('Invoice number').fill('RT-200');
      await other.getByRole('button', { name: 'Save invoice' }).click();
      await page.getByRole('listitem').filter({ hasText: /^RT-200$/ }).waitFor({ timeout: 15_000 });
      await page.screenshot({ path: join(artifactsDir, 'sync-realtime-owner.png') });
      await other.screenshot({ path: join(artifactsDir, 'sync-realtime-staff.png') });
    },
  },
];

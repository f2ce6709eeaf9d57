// The salary list of 200 staff over a past month against the real local back end, beside bare
// IndexedDB reads of the rows it is computed from.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { backend, stopBackend } = await import(pathToFileURL(join(web, 'e2e', 'backend.mjs')).href);

const STAFF = Number(process.env.KESTROVA_BENCH_STAFF ?? 200);
const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 7);

const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });

// A past month with 30 days, so every day counts.
const now = new Date();
let y = now.getUTCFullYear();
let m = now.getUTCMonth(); // the month before, 0-based -> 1-based below
if (m === 0) { y -= 1; m = 12; }
if (m === 2) m = 1; // February has fewer than 30 days
const month = `${y}-${String(m).padStart(2, '0')}`;

try {
  const b = await backend();
  const owner = await b.createOwner();
  const { session } = await b.signIn(owner.email, owner.password);
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, timezoneId: 'Asia/Kolkata' });
  await context.addInitScript(({ key, session, storeId }) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, JSON.stringify(session));
    localStorage.setItem('activeStoreId', storeId);
  }, { key: `sb-${new URL(b.url).hostname.split('.')[0]}-auth-token`, session, storeId: owner.storeId });
  const page = await context.newPage();
  await page.goto(`${b.origin}/#settings`);
  await page.waitForFunction(() => !!document.querySelector('[data-view="settings"]'), null, { timeout: 60_000 });
  // The rows in the cloud; the device's pull brings them in.
  const st = owner.storeId;
  const uid = (p, e) => `('${p}0000000-0000-4000-8000-' || lpad(to_hex(${e}), 12, '0'))::uuid`;
  await b.sql(`insert into public.staff_members (id, store_id, name, phone, salary_type, daily_rate, monthly_salary, working_days, deduct_absent, active, created_at)
    select ${uid('a', 'i')}, '${st}', 'Staff ' || lpad(i::text, 3, '0'), '98' || lpad(i::text, 8, '0'),
           case when i % 5 = 0 then 'daily' else 'monthly' end, 600, 18000 + i * 10, 26, true, true, '${month}-01T00:00:00Z'
      from generate_series(0, ${STAFF - 1}) i`);
  await b.sql(`insert into public.staff_attendance (id, store_id, staff_id, date, status, check_in_time, check_out_time, marked_by)
    select ${uid('b', 'i * 31 + d')}, '${st}', ${uid('a', 'i')}, '${month}-' || lpad(d::text, 2, '0'),
           case when d % 7 = 0 then 'absent' when d % 11 = 0 then 'half_day' else 'present' end, '09:00 AM', '06:00 PM', 'owner'
      from generate_series(0, ${STAFF - 1}) i, generate_series(1, 30) d`);
  await b.sql(`insert into public.staff_payouts (id, store_id, staff_id, payout_type, amount, gross_salary, payroll_month, date)
    select ${uid('c', 'i')}, '${st}', ${uid('a', 'i')}, 'salary', 5000, 5000, '${month}', '${month}-15' from generate_series(0, ${STAFF - 1}, 2) i`);
  await b.sql(`insert into public.staff_advances (id, store_id, staff_id, amount, recovered_amount, status, date)
    select ${uid('d', 'i')}, '${st}', ${uid('a', 'i')}, 2000, 0, 'open', '${month}-05' from generate_series(0, ${STAFF - 1}, 3) i`);
  await page.reload({ waitUntil: 'networkidle' });
  await page.waitForFunction(() => !!document.querySelector('[data-view="settings"]'), null, { timeout: 60_000 });
  await page.getByRole('tab', { name: /^Attendance & Payroll/ }).click();
  await page.getByLabel('Date').fill(`${month}-28`);
  await page.getByRole('listitem', { name: 'Staff Staff 199' }).waitFor({ timeout: 120_000 });
  // every attendance row is on the device before timing starts
  await page.waitForFunction(async (want) => {
    const db = await new Promise((ok) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); });
    const n = await new Promise((ok) => { const q = db.transaction('staff_attendance').objectStore('staff_attendance').count(); q.onsuccess = () => ok(q.result); });
    db.close();
    return n >= want;
  }, STAFF * 30, { timeout: 120_000, polling: 1000 });

  const figures = await page.evaluate(async ({ runs, n }) => {
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const until = async (check) => {
      for (;;) {
        if (check()) return performance.now();
        await frame();
      }
    };
    const db = await new Promise((ok) => { const r = indexedDB.open('KestrovaDB'); r.onsuccess = () => ok(r.result); });
    const all = (t) => new Promise((ok) => { const q = db.transaction(t).objectStore(t).getAll(); q.onsuccess = () => ok(q.result); });
    const tab = (name) => [...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.startsWith(name));
    const shown = () => document.querySelectorAll('li[aria-label^="Salary of"]').length;
    const screen = [], bare = [];
    for (let i = 0; i < runs; i++) {
      let t = performance.now();
      await Promise.all(['staff_members', 'staff_attendance', 'staff_payouts', 'staff_advances'].map(all));
      bare.push(performance.now() - t);
      tab('Daily Attendance').click();
      await until(() => shown() === 0);
      t = performance.now();
      tab('Salary Payouts').click();
      const done = await until(() => shown() >= n);
      screen.push(done - t);
    }
    return { screen: median(screen), bare: median(bare) };
  }, { runs: RUNS, n: STAFF });
  console.log(`staff: ${STAFF}; attendance rows: ${STAFF * 30} (${month}); medians of ${RUNS}`);
  console.log(`"Salary Payouts" computed and shown: ${figures.screen.toFixed(1)} ms; bare IndexedDB read of the rows ${figures.bare.toFixed(1)} ms; ratio ${(figures.screen / Math.max(figures.bare, 0.1)).toFixed(1)} (aim within 3)`);
  await context.close();
} finally {
  await browser.close();
  await stopBackend();
}

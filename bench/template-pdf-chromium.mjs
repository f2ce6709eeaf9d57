// Invoice PDF through the template pipeline in Chromium, against its two baselines, in one run.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { serveStatic } = await import(pathToFileURL(join(web, 'e2e', 'server.mjs')).href);
const { bundleForPage } = await import(pathToFileURL(join(web, 'e2e', 'support', 'bundle.mjs')).href);

const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 7);
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });
const site = await serveStatic(join(web, 'dist'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

try {
  const code = await bundleForPage('e2e/support/templatesEntry.tsx');
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  await page.goto(site.origin + '/');
  const exportsLine = code.match(/export \{([^}]*)\};?\s*$/);
  const names = exportsLine[1].split(',').map((s) => s.trim()).filter(Boolean).map((s) => { const [l, as] = s.split(/\s+as\s+/); return `${as ?? l}: ${l}`; });
  await page.addScriptTag({ type: 'module', content: `${code.replace(/export \{[^}]*\};?\s*$/, '')}\nwindow.__t = { ${names.join(', ')} };` });
  await page.waitForFunction(() => window.__t);
  const seller = { name: 'Sri Lakshmi Stores', address: '12 Gandhi Bazaar', state: 'Karnataka', gstin: '29ABCDE1234F1Z5', isGSTEnabled: true, upiId: 'shop@upi' };
  const invoice = { invoiceNo: 'INV/100', customerName: 'Ananya Rao', paymentMethod: 'cash',
    items: Array.from({ length: 100 }, (_, i) => ({ id: `l${i}`, description: `Item ${i + 1} basmati rice premium`, qty: 1 + (i % 3), rate: 100 + i, gstRate: 5, hsn: '1006', unit: 'pcs' })) };
  const templates = { sales: { template: 'classic' } };
  const run = (fn) => page.evaluate(({ fn, invoice, seller, templates }) => window.__t[fn](invoice, seller, templates), { fn, invoice, seller, templates });
  await run('timedInvoicePdf'); await run('timedBareCapture'); // warm-up
  const full = []; const bare = []; const text = [];
  for (let i = 0; i < RUNS; i++) {
    full.push(await run('timedInvoicePdf'));
    bare.push(await run('timedBareCapture'));
    text.push(await run('timedTextPdf'));
  }
  const f = median(full.map((r) => r.ms)); const b = median(bare.map((r) => r.ms)); const t = median(text.map((r) => r.ms));
  const pages = full[0].pages || 1;
  const perPage = full[0].bytes / pages / 1024;
  console.log(`100-line A4 invoice PDF (median of ${RUNS}): template ${f.toFixed(0)} ms, bare capture ${b.toFixed(0)} ms, text-only jsPDF ${t.toFixed(0)} ms`);
  console.log(`  template / bare capture = ${(f / b).toFixed(2)}x (aim <= 1.3x); under 1.5 s: ${f < 1500 ? 'yes' : 'no'}`);
  console.log(`  ${pages} pages, ${(full[0].bytes / 1024).toFixed(0)} kB, ${perPage.toFixed(0)} kB per page (aim <= 400 kB); bare capture ${(bare[0].bytes / 1024).toFixed(0)} kB`);
} finally {
  await browser.close();
  await site.close();
}

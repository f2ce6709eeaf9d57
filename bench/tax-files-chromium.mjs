// Runs the bundled tax-files benchmark in a Chromium page of its own origin (workers need one) and
// prints what it logs. Usage: node bench/tax-files-chromium.mjs <bundle.js>
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const require = createRequire(join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');

const bundle = readFileSync(process.argv[2], 'utf8');
const ORIGIN = 'http://bench.kestrova.test';
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });
try {
  const page = await browser.newPage();
  await page.route(`${ORIGIN}/**`, (route) => {
    const js = route.request().url().endsWith('/bench.js');
    return route.fulfill(js
      ? { contentType: 'text/javascript', body: bundle }
      : { contentType: 'text/html', body: '<!doctype html><script type="module" src="/bench.js"></script>' });
  });
  page.on('console', (msg) => console.log(msg.text()));
  let failure = null;
  page.on('pageerror', (err) => { failure = err; });
  await page.goto(`${ORIGIN}/${process.env.TAX_BENCH_BILLS ? `?bills=${process.env.TAX_BENCH_BILLS}` : ''}`);
  for (;;) {
    if (failure) throw failure;
    if (await page.evaluate(() => globalThis.__bench?.done)) break;
    await new Promise((r) => setTimeout(r, 500));
  }
  const error = await page.evaluate(() => globalThis.__bench.error);
  if (error) throw new Error(error);
} finally {
  await browser.close();
}

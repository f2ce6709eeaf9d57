// Start to first interactive screen in Chromium: the built app (web/dist) served on loopback, each
// run in a fresh profile (so the sign-in screen), beside a bare page of the same host page without
// the application. Prints the medians, their ratio, and the scripts the first screen downloaded (in
// English, and in Hindi, whose tables come in their own files). Every wait has a time limit.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { readFileSync } from 'node:fs';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { serveStatic } = await import(pathToFileURL(join(web, 'e2e', 'server.mjs')).href);

const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 7);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const html = readFileSync(join(web, 'dist', 'index.html'), 'utf8');
// The same host page and splash with no application script: what loading costs before any app code.
const bare = html.replace(/<script type="module"[^>]*><\/script>/g, '').replace(/<link rel="modulepreload"[^>]*>/g, '');

const server = await serveStatic(join(web, 'dist'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true, timeout: 60_000 });

// the scripts fetched up to the ready moment of the last run
let scripts = [];
async function measure(path, ready, { language, runs = RUNS } = {}) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.route(`${server.origin}/bare`, (route) => route.fulfill({ contentType: 'text/html', body: bare }));
    if (language) await context.addInitScript((code) => localStorage.setItem('kestrova_language', code), language);
    const page = await context.newPage();
    const fetched = new Set();
    page.on('request', (r) => { if (r.resourceType() === 'script') fetched.add(new URL(r.url()).pathname); });
    await page.goto(server.origin + path, { waitUntil: 'commit', timeout: 30_000 });
    await page.waitForFunction(ready, null, { polling: 'raf', timeout: 30_000 });
    times.push(await page.evaluate(() => performance.now()));
    scripts = [...fetched];
    await context.close();
  }
  return median(times);
}

try {
  // interactive: the sign-in screen's e-mail field can be typed in
  const signInReady = () => {
    const s = document.getElementById('owner-email');
    return !!s && !s.disabled && s.getBoundingClientRect().height > 0;
  };
  const app = await measure('/', signInReady);
  const firstScripts = scripts;
  await measure('/', signInReady, { language: 'hi', runs: 1 });
  const hindiScripts = scripts;
  const base = await measure('/bare', () => document.readyState === 'complete' && !!document.getElementById('app-splash'));
  console.log(`chromium start to first interactive screen: ${app.toFixed(0)} ms (median of ${RUNS})`);
  console.log(`chromium bare host page (no app script):   ${base.toFixed(0)} ms`);
  console.log(`ratio app/bare: ${(app / base).toFixed(2)}`);
  const totals = (paths) => {
    let raw = 0, gz = 0, br = 0;
    for (const path of paths) {
      const body = readFileSync(join(web, 'dist', path));
      raw += body.length;
      gz += gzipSync(body, { level: 9 }).length;
      br += brotliCompressSync(body).length;
    }
    return { raw, gz, br };
  };
  const kb = (n) => `${(n / 1000).toFixed(0)} kB`;
  const en = totals(firstScripts);
  const hi = totals(hindiScripts);
  console.log(`first screen's scripts: ${firstScripts.length} files, ${kb(en.raw)}; ${kb(en.gz)} gzipped, ${kb(en.br)} brotli (aim under 250 kB compressed; before the libraries and languages were split off: 3 files, 915 kB, 267 kB gzipped; at first one main script of 1,267 kB, 372 kB gzipped)`);
  console.log(`first screen's scripts in Hindi: ${hindiScripts.length} files, ${kb(hi.raw)}; ${kb(hi.gz)} gzipped, ${kb(hi.br)} brotli`);
} finally {
  await browser.close();
  await server.close();
}

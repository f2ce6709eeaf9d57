// Start to first interactive screen in Chromium: the built app (web/dist) served on loopback, each
// run in a fresh profile (so the sign-in screen), beside a bare page of the same host page without
// the application. Prints the medians, their ratio, and the scripts the first screen downloaded.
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
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });

// the scripts fetched up to the ready moment of the last run
let scripts = [];
async function measure(path, ready) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.route(`${server.origin}/bare`, (route) => route.fulfill({ contentType: 'text/html', body: bare }));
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
  const app = await measure('/', () => {
    const s = document.getElementById('owner-email');
    return !!s && !s.disabled && s.getBoundingClientRect().height > 0;
  });
  const firstScripts = scripts;
  const base = await measure('/bare', () => document.readyState === 'complete' && !!document.getElementById('app-splash'));
  console.log(`chromium start to first interactive screen: ${app.toFixed(0)} ms (median of ${RUNS})`);
  console.log(`chromium bare host page (no app script):   ${base.toFixed(0)} ms`);
  console.log(`ratio app/bare: ${(app / base).toFixed(2)}`);
  let raw = 0, gz = 0, br = 0;
  for (const path of firstScripts) {
    const body = readFileSync(join(web, 'dist', path));
    raw += body.length;
    gz += gzipSync(body, { level: 9 }).length;
    br += brotliCompressSync(body).length;
  }
  const kb = (n) => `${(n / 1000).toFixed(0)} kB`;
  console.log(`first screen's scripts: ${firstScripts.length} files, ${kb(raw)}; ${kb(gz)} gzipped, ${kb(br)} brotli (aim under 250 kB compressed; one main script of 1,267 kB, 372 kB gzipped, before the split)`);
} finally {
  await browser.close();
  await server.close();
}

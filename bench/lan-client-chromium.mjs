// One staff page sends a bill to 20 receiver pages through the real hub (bin/hub_runner), each page
// running the application's LAN client and receiver: send to stored row. Beside it, in the same
// pages and run, the raw hub relay of the same frame text to 20 plain WebSockets.
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { serveStatic } = await import(pathToFileURL(join(web, 'e2e', 'server.mjs')).href);
const { startHub } = await import(pathToFileURL(join(web, 'e2e', 'hub.mjs')).href);
const { bundleForPage } = await import(pathToFileURL(join(web, 'e2e', 'support', 'bundle.mjs')).href);

const RECEIVERS = 20;
const BILLS = Number(process.env.KESTROVA_BENCH_RUNS ?? 60);
const PIN = '13572468';
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((xs.length * p) / 100))];

const dir = mkdtempSync(join(tmpdir(), 'kestrova-lan-bench-'));
writeFileSync(join(dir, 'index.html'), '<!doctype html><title>lan bench</title>');
const server = await serveStatic(dir);
const hub = await startHub(PIN);
const code = await bundleForPage(resolve(here, 'lan-client-entry.ts'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-renderer-backgrounding', '--disable-background-timer-throttling'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });

try {
  const context = await browser.newContext();
  const pages = [];
  for (let i = 0; i <= RECEIVERS; i++) {
    const page = await context.newPage();
    await page.goto(server.origin + '/');
    await page.addScriptTag({ content: code, type: 'module' });
    await page.waitForFunction(() => !!window.lanBench);
    await page.evaluate(async ({ port, pin, i }) => {
      window.stored = new Map();
      window.opened = new Map();
      window.lan = await window.lanBench.joinAsDevice(port, pin, `bench-${i}`, (id, at) => window.stored.set(id, at), (id, at) => window.opened.set(id, at));
      // a plain socket beside it, for the raw relay
      window.rawTimes = new Map();
      window.raw = await new Promise((ok) => {
        const ws = new WebSocket(`ws://127.0.0.1:${port}`);
        ws.onopen = () => ws.send(JSON.stringify({ type: 'auth_staff_pin', pin, staff_name: 'raw', staff_id: `raw-${i}`, device_model: 'bench' }));
        ws.onmessage = (e) => {
          const f = JSON.parse(e.data);
          if (f.type === 'auth_ok') { window.rawToken = f.session_token; ok(ws); }
          if (f.type === 'broadcast' && f.bench) window.rawTimes.set(f.bench, performance.timeOrigin + performance.now());
        };
      });
    }, { port: hub.port, pin: PIN, i });
    pages.push(page);
  }
  const [sender, ...receivers] = pages;

  const lanMs = [];
  const openMs = [];
  const rawMs = [];
  for (let n = 0; n < BILLS; n++) {
    const id = `bill-${n}`;
    const sentAt = await sender.evaluate(async (id) => {
      const items = Array.from({ length: 8 }, (_, k) => ({ productId: `p${k}`, name: `Item ${k}`, qty: 1 + k, price: 10 * (k + 1) }));
      const at = performance.timeOrigin + performance.now();
      await window.lan.send('invoice_saved', { id, storeId: 'bench-store', invoiceNo: id, items, grandTotal: 360, updated_at: new Date().toISOString() });
      return at;
    }, id);
    for (const r of receivers) {
      const at = await r.waitForFunction((id) => window.stored.get(id), id, { polling: 5 }).then((h) => h.jsonValue());
      lanMs.push(at - sentAt);
      openMs.push((await r.evaluate((id) => window.opened.get(id), id)) - sentAt);
    }
    // the same size of frame, relayed raw: no sealing, no opening, no database
    const rawSent = await sender.evaluate((n) => {
      const text = JSON.stringify({ type: 'broadcast', session_token: window.rawToken, timestamp: Date.now(), bench: `raw-${n}`, envelope: 'x'.repeat(1200) });
      const at = performance.timeOrigin + performance.now();
      window.raw.send(text);
      return at;
    }, n);
    for (const r of receivers) {
      const at = await r.waitForFunction((k) => window.rawTimes.get(k), `raw-${n}`, { polling: 5 }).then((h) => h.jsonValue());
      rawMs.push(at - rawSent);
    }
  }
  const f = (x) => x.toFixed(1);
  console.log(`LAN client, send to stored row on ${RECEIVERS} pages (${BILLS} bills): p50 ${f(pct(lanMs, 50))} ms, p99 ${f(pct(lanMs, 99))} ms`);
  console.log(`  of which opened, before the database write:     p50 ${f(pct(openMs, 50))} ms, p99 ${f(pct(openMs, 99))} ms`);
  console.log(`raw hub relay of a frame of that size:            p50 ${f(pct(rawMs, 50))} ms, p99 ${f(pct(rawMs, 99))} ms`);
  console.log(`client adds: p50 ${f(pct(lanMs, 50) - pct(rawMs, 50))} ms (aim <= 5), p99 ${f(pct(lanMs, 99) - pct(rawMs, 99))} ms (aim <= 20)`);
} finally {
  await browser.close();
  await hub.stop();
  await server.close();
  rmSync(dir, { recursive: true, force: true });
}

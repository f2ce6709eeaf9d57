// Browser tests: the built files served on loopback, driven in Debian's Chromium through
// playwright-core. Usage: node e2e/run.mjs [name filter]
// Tests that need the real back end get it from backend.mjs; each test receives `newContext` for
// further browser profiles under the same network rule.
import { accessSync, constants, mkdirSync, readdirSync } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { serveStatic } from './server.mjs';
import { backend, backendOrigins, stopBackend } from './backend.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '..');
const repoRoot = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(webDir, '..');
const distDir = join(webDir, 'dist');
const artifactsDir = join(repoRoot, 'test-artifacts', 'web');
const TEST_TIMEOUT_MS = 60_000;

function findChromium() {
  const explicit = process.env.KESTROVA_CHROMIUM;
  const names = explicit ? [explicit] : ['chromium', 'chromium-browser'];
  for (const name of names) {
    if (name.includes('/')) return name;
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // next
      }
    }
  }
  throw new Error('Chromium was not found on PATH; install the Debian package "chromium".');
}

function launchArgs() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  // Chromium's sandbox refuses to start as root (CI containers).
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  return args;
}

function withTimeout(promise, ms, name) {
  let timer;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${name} timed out after ${ms} ms`)), ms);
    }),
  ]);
}

async function loadTests(filter) {
  const dir = join(here, 'tests');
  const files = readdirSync(dir).filter((f) => f.endsWith('.mjs')).sort();
  const tests = [];
  for (const file of files) {
    const mod = await import(pathToFileURL(join(dir, file)).href);
    for (const test of mod.tests ?? []) {
      const name = `${file.replace(/\.mjs$/, '')} › ${test.name}`;
      if (!filter || name.includes(filter)) tests.push({ ...test, name });
    }
  }
  return tests;
}

async function main() {
  try {
    accessSync(join(distDir, 'index.html'));
  } catch {
    throw new Error(`No built application in ${distDir}; run "npm run build" first.`);
  }
  mkdirSync(artifactsDir, { recursive: true });
  const tests = await loadTests(process.argv[2]);
  const server = await serveStatic(distDir);
  // Started before the first test so its start and web build are outside every test's time limit.
  if (tests.some((t) => t.backend)) await backend();
  const browser = await chromium.launch({ executablePath: findChromium(), args: launchArgs(), headless: true });
  let failed = 0;
  try {
    for (const test of tests) {
      const outside = [];
      const contexts = [];
      // Each browser profile of a test; the page must never need the internet: anything off the
      // loopback servers of the run is refused and noted.
      const newContext = async (options = {}) => {
        const ctx = await browser.newContext({ viewport: { width: 1100, height: 720 }, locale: 'en-IN', timezoneId: 'Asia/Kolkata', ...options });
        contexts.push(ctx);
        await ctx.route('**/*', async (route) => {
          const url = route.request().url();
          const allowed = [server.origin, ...(await backendOrigins())];
          if (allowed.some((o) => url.startsWith(o)) || url.startsWith('data:') || url.startsWith('blob:')) return route.continue();
          outside.push(url);
          return route.abort('blockedbyclient');
        });
        return ctx;
      };
      const context = await newContext();
      const page = await context.newPage();
      const consoleLines = [];
      page.on('console', (msg) => consoleLines.push(`${msg.type()}: ${msg.text()}`));
      page.on('pageerror', (err) => consoleLines.push(`pageerror: ${err.message}`));
      // A refused write shows only as "Failed to load resource" in the console; keep the back end's answer and what was sent.
      page.on('response', async (r) => {
        const req = r.request();
        if (r.status() < 400 || req.method() === 'GET' || !/\/(rest|functions)\/v1\//.test(r.url())) return;
        const body = await r.text().catch(() => '');
        consoleLines.push(`refused: ${r.status()} ${req.method()} ${r.url()} -> ${body.slice(0, 500)} | sent ${String(req.postData() ?? '').slice(0, 2000)}`);
      });
      const started = Date.now();
      try {
        await withTimeout(
          Promise.resolve(test.run({ page, context, newContext, origin: server.origin, artifactsDir, consoleLines })),
          test.timeoutMs ?? TEST_TIMEOUT_MS,
          test.name,
        );
        if (outside.length) throw new Error(`The page asked for outside addresses: ${outside.join(', ')}`);
        const errors = consoleLines.filter((l) => l.startsWith('pageerror:') || (l.startsWith('error:') && !test.allowConsoleErrors));
        if (errors.length) throw new Error(`Errors on the page:\n  ${errors.join('\n  ')}`);
        console.log(`ok   ${test.name} (${Date.now() - started} ms)`);
      } catch (err) {
        failed++;
        console.log(`FAIL ${test.name}\n     ${String(err?.stack ?? err).split('\n').join('\n     ')}`);
        if (consoleLines.length) console.log(`     console:\n       ${consoleLines.join('\n       ')}`);
        await page.screenshot({ path: join(artifactsDir, `failed-${test.name.replace(/[^\w.-]+/g, '_')}.png`) }).catch(() => {});
      } finally {
        for (const ctx of contexts) await ctx.close().catch(() => {});
      }
    }
  } finally {
    await browser.close();
    await server.close();
    await stopBackend();
  }
  console.log(`${tests.length - failed} of ${tests.length} browser tests passed; screenshots in ${artifactsDir}`);
  if (failed || tests.length === 0) process.exitCode = 1;
}

main().catch((err) => {
  console.error(err);
  process.exitCode = 1;
});

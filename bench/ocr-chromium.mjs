// The fixture bill read by the app's offline reader in Chromium (English, and a Devanagari bill in
// Hindi, warm workers) beside the tesseract command on the same images and the English one through
// the local back end's Smart Scan (/invoice-api/ai-scan.php), in one run.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = process.env.KESTROVA_ROOT ? resolve(process.env.KESTROVA_ROOT) : resolve(here, '..');
const web = join(root, 'web');
const require = createRequire(join(web, 'package.json'));
const { chromium } = require('playwright-core');
const { serveStatic } = await import(pathToFileURL(join(web, 'e2e', 'server.mjs')).href);
const { bundleForPage } = await import(pathToFileURL(join(web, 'e2e', 'support', 'bundle.mjs')).href);
const { backend, stopBackend } = await import(pathToFileURL(join(web, 'e2e', 'backend.mjs')).href);

const RUNS = Number(process.env.KESTROVA_BENCH_RUNS ?? 5);
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid?.() === 0) args.unshift('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.KESTROVA_CHROMIUM ?? '/usr/bin/chromium', args, headless: true });
const site = await serveStatic(join(web, 'dist'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const tmp = mkdtempSync(join(tmpdir(), 'kestrova-ocr-bench-'));

function command(file, langs) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const t0 = performance.now();
    execFileSync('tesseract', [file, '-', '-l', langs], { stdio: ['ignore', 'pipe', 'ignore'] });
    times.push(performance.now() - t0);
  }
  return median(times);
}

try {
  const page = await (await browser.newContext({ viewport: { width: 900, height: 700 } })).newPage();
  await page.setContent('<body style="margin:0;background:#fff"><pre style="font:28px Noto Sans Devanagari;margin:18px;line-height:1.5">चीनी मूल्य 45\nचावल 2 kg दाम 60\nनमक x 3 रु 20</pre></body>');
  await page.setViewportSize({ width: 520, height: 200 });
  const hindiFile = join(tmp, 'bill-hi.png');
  writeFileSync(hindiFile, await page.screenshot());
  const englishFile = join(root, 'cloud', 'tests', 'fixtures', 'scan-bill.png');

  const code = await bundleForPage('../bench/ocr-entry.ts');
  await page.goto(site.origin + '/');
  const exportsLine = code.match(/export \{([^}]*)\};?\s*$/);
  const names = exportsLine[1].split(',').map((s) => s.trim()).filter(Boolean).map((s) => { const [l, as] = s.split(/\s+as\s+/); return `${as ?? l}: ${l}`; });
  await page.addScriptTag({ type: 'module', content: `${code.replace(/export \{[^}]*\};?\s*$/, '')}\nwindow.__o = { ${names.join(', ')} };` });
  await page.waitForFunction(() => window.__o);

  for (const [lang, file, langs] of [['en', englishFile, 'eng'], ['hi', hindiFile, 'hin+eng']]) {
    const image = `data:image/png;base64,${readFileSync(file).toString('base64')}`;
    const runs = await page.evaluate(async ({ lang, image, n }) => {
      const w = await window.__o.warmWorker(lang);
      await w.timedRead(image); // warm-up
      const out = [];
      for (let i = 0; i < n; i++) out.push(await w.timedRead(image));
      await w.terminate();
      return out;
    }, { lang, image, n: RUNS });
    const worker = median(runs.map((r) => r.ms));
    const clean = median(runs.map((r) => r.cleanParseMs));
    const cmd = command(file, langs);
    console.log(`OCR ${lang} (median of ${RUNS}): app worker ${worker.toFixed(0)} ms, tesseract command ${cmd.toFixed(0)} ms = ${(worker / cmd).toFixed(2)}x (aim <= 2.5x); cleaning + parsing ${clean.toFixed(3)} ms (aim < 5 ms), ${runs[0].lines} lines`);
  }

  // the same English photo read and parsed by the back end, signed in as an owner
  const b = await backend();
  const owner = await b.createOwner();
  const { session } = await b.signIn(owner.email, owner.password);
  const body = JSON.stringify({ access_token: session.access_token, step: 'scan', purpose: 'bill', image: readFileSync(englishFile).toString('base64'), mime: 'image/png' });
  const scan = async () => {
    const t0 = performance.now();
    const r = await fetch(`${b.url}/invoice-api/ai-scan.php`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body });
    const answer = await r.json();
    if (!r.ok || !answer.ok) throw new Error(`ai-scan.php answered ${r.status}: ${JSON.stringify(answer)}`);
    return { ms: performance.now() - t0, items: answer.items.length };
  };
  await scan();
  const scans = [];
  for (let i = 0; i < RUNS; i++) scans.push(await scan());
  console.log(`OCR en through ai-scan.php (median of ${RUNS}): ${median(scans.map((r) => r.ms)).toFixed(0)} ms, ${scans[0].items} items`);
} finally {
  await browser.close();
  await site.close();
  await stopBackend();
}

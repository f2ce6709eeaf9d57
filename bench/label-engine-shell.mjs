// The label benchmark inside the shell: a stand-in network label printer on loopback (answering the
// ZPL status query), and the shell's window running label-engine-shell-entry.ts, which times 50
// labels through the engine and a bare kestrova_tcp_print of the same bytes, both over the shell's
// own TCP print.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const shell = resolve(process.env.KESTROVA_BUILD ?? resolve(here, '../build'), 'bin/kestrova');
if (!existsSync(shell)) {
  console.log('label engine in the shell: build first (make build)');
  process.exit(0);
}
const { bundleForPage } = await import(pathToFileURL(resolve(here, '../web/e2e/support/bundle.mjs')).href);
const code = await bundleForPage(resolve(here, 'label-engine-shell-entry.ts'));

const READY = '\x02030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';
const jobs = [];
const server = net.createServer((socket) => {
  const parts = [];
  socket.on('data', (d) => {
    parts.push(d);
    if (Buffer.concat(parts).toString('latin1') === '~HS') socket.write(READY);
  });
  socket.on('end', () => { jobs.push(Buffer.concat(parts)); socket.end(); });
  socket.on('error', () => {});
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const port = server.address().port;

const runs = Number(process.env.BENCH_RUNS ?? 60);
const home = mkdtempSync(join(tmpdir(), 'kestrova-label-bench-'));
mkdirSync(join(home, 'tmp'));
const script = join(home, 'label-bench.js');
writeFileSync(script, `window.__LABEL_BENCH__ = ${JSON.stringify({ port, runs })};\n${code}`);
const env = { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config'), TMPDIR: join(home, 'tmp'), KESTROVA_SMOKE_SCRIPT: script };
const child = spawn(shell, [], { env, stdio: 'ignore' });
const limit = setTimeout(() => child.kill('SIGTERM'), 180_000);
await new Promise((r) => child.on('exit', r));
clearTimeout(limit);
server.close();

let result;
try {
  result = JSON.parse(readFileSync(join(home, 'tmp', 'label-engine.json'), 'utf8'));
} catch {
  result = { error: 'the shell wrote no figures' };
}
rmSync(home, { recursive: true, force: true });
if (result.error) {
  console.log(`label engine in the shell: failed (${result.error})`);
  process.exit(1);
}
const labelJobs = jobs.filter((j) => j.toString('latin1').split('^XA').length - 1 === 50);
if (!labelJobs.length || labelJobs.some((j) => j.length !== result.bytes)) throw new Error('the printer did not get 50 labels of the measured size');
const f = (t) => `${t.median.toFixed(2)} ms (mean ${t.mean.toFixed(2)})`;
console.log(`in the shell, 50 labels (${result.bytes} bytes of ZPL, ${runs} runs, median): label engine ${f(result.engine)}, bare kestrova_tcp_print ${f(result.bare)}`);
console.log(`in the shell, engine / bare = ${(result.engine.mean / result.bare.mean).toFixed(2)}× by the means (aim: within 1.5×); the status query asked first ${f(result.status)}`);
console.log(`in the shell, the status query and the send alone, without laying out: ${f(result.delivery)} = ${(result.delivery.mean / result.bare.mean).toFixed(2)}× bare`);

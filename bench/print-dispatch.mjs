// dispatchPrint of a saved 40-line bill until its bytes have reached a raw printer listening on
// loopback (port 9100 style), beside a bare send of the same bytes to the same listener, in one run.
// Both pay the same socket; the difference is what the dispatcher adds (settings, paper, default
// printer, encoding the bill).
import net from 'node:net';
import { dirname, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '../web');
const { bundleForPage } = await import(pathToFileURL(resolve(webDir, 'e2e/support/bundle.mjs')).href);
const code = await bundleForPage(resolve(here, 'print-dispatch-entry.ts'));
const ours = await import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));

// The stand-in printer: counts what each connection delivered and answers when it closes.
const server = net.createServer((socket) => {
  let n = 0;
  socket.on('data', (d) => { n += d.length; });
  socket.on('end', () => socket.end(String(n)));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const port = server.address().port;

function rawPrint(bytes) {
  return new Promise((resolveSend, reject) => {
    const s = net.connect(port, '127.0.0.1', () => s.end(Buffer.from(bytes)));
    let answer = '';
    s.on('data', (d) => { answer += d; });
    s.on('close', () => (Number(answer) === bytes.length ? resolveSend() : reject(new Error(`printer got ${answer} of ${bytes.length}`))));
    s.on('error', reject);
  });
}

// the print code's own log lines would swamp the figures
const say = console.log;
console.log = console.info = console.warn = console.debug = () => {};
const bytes = await ours.encode();
const dispatcher = ours.makeDispatcher(rawPrint);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
async function time(job, runs) {
  const out = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    await job();
    out.push(performance.now() - t0);
  }
  return out;
}
// warm caches and the engine first
await time(() => dispatcher.dispatchPrint(ours.bill), 20);
await time(() => rawPrint(bytes), 20);
const runs = Number(process.env.BENCH_RUNS ?? 200);
const dispatched = await time(async () => {
  const o = await dispatcher.dispatchPrint(ours.bill);
  if (o.method !== 'win-raw-escpos') throw new Error(`printed by ${o.method}`);
}, runs);
const bare = await time(() => rawPrint(bytes), runs);
server.close();
const d = median(dispatched);
const b = median(bare);
say(`print dispatch (${bytes.length} bytes, ${runs} prints, median): dispatchPrint ${d.toFixed(2)} ms, bare raw print ${b.toFixed(2)} ms`);
say(`the dispatcher adds ${(d - b).toFixed(2)} ms a bill (aim: at most 150 ms)`);

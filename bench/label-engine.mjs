// 50 labels through the label engine until they reached a network label printer on loopback (a
// listener answering the ZPL status query), beside a bare TCP print of the same label bytes to the
// same listener. The engine's share is laying the labels out, encoding them and asking the status.
import net from 'node:net';
import { dirname, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '../web');
const { bundleForPage } = await import(pathToFileURL(resolve(webDir, 'e2e/support/bundle.mjs')).href);
const code = await bundleForPage(resolve(here, 'label-engine-entry.ts'));
const ours = await import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));

const READY = '\x02030,0,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n';
let lastJob = null;
const server = net.createServer((socket) => {
  const parts = [];
  socket.on('data', (d) => {
    parts.push(d);
    if (Buffer.concat(parts).toString('latin1') === '~HS') socket.write(READY);
  });
  socket.on('end', () => { lastJob = Buffer.concat(parts); socket.end(); });
  socket.on('error', () => {});
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const port = server.address().port;

// The shell's kestrova_tcp_print: connect, send, and read the answer when asked to.
function tcpPrint(_cmd, { host, port: p, data, readTimeoutMs }) {
  return new Promise((ok, fail) => {
    const s = net.connect(p, host, () => {
      s.write(Buffer.from(data), () => {
        if (!readTimeoutMs) return s.end();
        const timer = setTimeout(() => s.end(), readTimeoutMs);
        s.once('data', (reply) => { clearTimeout(timer); ok([...reply]); s.end(); });
      });
    });
    s.on('close', () => ok([]));
    s.on('error', fail);
  });
}

const say = console.log;
console.log = console.info = console.warn = console.debug = () => {};
const { engine } = ours.makeEngine(tcpPrint, port);
const job = () => engine.printLabelsOnLabelPrinter(ours.products);
await job();
const bytes = [...lastJob];
if (lastJob.toString('latin1').split('^XA').length - 1 !== 50) throw new Error('the printer did not get 50 labels');
const bare = () => tcpPrint('kestrova_tcp_print', { host: '127.0.0.1', port, data: bytes });

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
async function time(work, runs) {
  const out = [];
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    await work();
    out.push(performance.now() - t0);
  }
  return out;
}
await time(job, 10);
await time(bare, 10);
const runs = Number(process.env.BENCH_RUNS ?? 60);
const e = median(await time(job, runs));
const b = median(await time(bare, runs));
const { engine: probe, printer } = ours.makeEngine(tcpPrint, port);
const status = median(await time(() => probe.queryPrinterStatus(printer, 'zpl'), runs));
server.close();
say(`50 labels (${bytes.length} bytes of ZPL, ${runs} runs, median): label engine ${e.toFixed(2)} ms, bare TCP print ${b.toFixed(2)} ms`);
say(`engine / bare = ${(e / b).toFixed(2)}× (aim: within 1.5×); the engine adds ${(e - b).toFixed(2)} ms, of which the status query asked first ${status.toFixed(2)} ms`);

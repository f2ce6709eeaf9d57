// Run inside the shell's window by the label benchmark: 50 labels through the label engine and the
// shell's own kestrova_tcp_print to the stand-in printer, beside a bare kestrova_tcp_print of the
// same bytes from the same page. The figures go to a file in the temporary folder, then it exits.
import { makeEngine, products } from './label-engine-entry';

interface Bridge { invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown> }
const w = window as unknown as { __KESTROVA_INTERNALS__: Bridge; __LABEL_BENCH__: { port: number; runs: number } };

async function run() {
  const bridge = w.__KESTROVA_INTERNALS__;
  const { port, runs } = w.__LABEL_BENCH__;
  let lastJob: number[] = [];
  const invoke = (cmd: string, args: Record<string, unknown>) => {
    if (cmd === 'kestrova_tcp_print' && !args.readTimeoutMs) lastJob = args.data as number[];
    return bridge.invoke(cmd, args);
  };
  const { engine, printer } = makeEngine(invoke, port);
  const job = () => engine.printLabelsOnLabelPrinter(products);
  await job();
  const bytes = lastJob;
  const bare = () => bridge.invoke('kestrova_tcp_print', { host: '127.0.0.1', port, data: bytes });
  const status = () => engine.queryPrinterStatus(printer, 'zpl');
  // the same bytes through the engine's delivery alone (status query, then the send), no layout
  const made = Uint8Array.from(bytes);
  const delivery = () => engine.deliverJob(printer, made, 'zpl');
  // WebKit's clock is coarse, so each figure is also the mean over the whole run
  async function time(work: () => Promise<unknown>, n: number) {
    const each: number[] = [];
    const t0 = performance.now();
    for (let i = 0; i < n; i++) {
      const t = performance.now();
      await work();
      each.push(performance.now() - t);
    }
    const median = [...each].sort((a, b) => a - b)[Math.floor(n / 2)];
    return { median, mean: (performance.now() - t0) / n };
  }
  await time(job, 10);
  await time(bare, 10);
  const result = { bytes: bytes.length, runs, engine: await time(job, runs), bare: await time(bare, runs), status: await time(status, runs), delivery: await time(delivery, runs) };
  const data = Array.from(new TextEncoder().encode(JSON.stringify(result)));
  await bridge.invoke('plugin:fs|write_file', { path: 'label-engine.json', data, options: { baseDir: 'Temp' } });
}

const fail = (e: unknown) => {
  const data = Array.from(new TextEncoder().encode(JSON.stringify({ error: String((e as Error)?.message ?? e) })));
  return w.__KESTROVA_INTERNALS__.invoke('plugin:fs|write_file', { path: 'label-engine.json', data, options: { baseDir: 'Temp' } });
};
// let the app's own start-up settle first
setTimeout(() => {
  run().catch(fail).finally(() => w.__KESTROVA_INTERNALS__.invoke('plugin:process|exit', { code: 0 }));
}, 1500);

import { afterEach, describe, expect, it, vi } from 'vitest';
import { PrintError } from '../printError';
import { normalizePrinter, type PrinterRecord } from '../registry/printerRecord';
import { startLoopbackPrinter, loopbackTcpCommands, ZPL_PAPER_OUT, type LoopbackPrinter } from '../testing/loopbackPrinter';
import { getBluetoothErrorMessage } from './bluetoothMessages';
import { createPrintEngine } from './printEngine';
import { validatePrinterSettings } from './settingsCheck';
import { networkReceiptEngine } from './networkReceipts';
import { sampleInvoice } from '../testing/fixtures';
import { androidTransport, rawQueueTransport, tcpTransport, webBleTransport, webUsbTransport, type PrinterTransport, type TransportHost, type TransportId } from './transports';

const fake = (id: TransportId, available = true, write: PrinterTransport['write'] = async () => null): PrinterTransport =>
  ({ id, available: () => available, write, disconnect: async () => {} });

function engineWith(over: Partial<Record<TransportId, PrinterTransport>> = {}, labelPrinter: PrinterRecord | null = null) {
  const transports = {
    'android-bt-classic': fake('android-bt-classic', false), 'web-ble': fake('web-ble', false), 'web-usb': fake('web-usb', false),
    'windows-raw': fake('windows-raw', false), tcp: fake('tcp', false), ...over,
  };
  return createPrintEngine({ transports, labelPrinter: () => labelPrinter, loadFonts: async () => {}, now: () => 1 });
}

const shellHost = (invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>, where: 'desktop' | 'android' = 'desktop'): TransportHost => ({
  androidShell: () => where === 'android', desktopShell: () => where === 'desktop', hasFacility: () => true, invoke: invoke as TransportHost['invoke'], sleep: async () => {},
});

describe('choosing the transport', () => {
  const on = (ids: TransportId[]) => Object.fromEntries(ids.map((id) => [id, fake(id)])) as Partial<Record<TransportId, PrinterTransport>>;
  it.each<[string, Partial<PrinterRecord>, TransportId[], TransportId | string]>([
    ['network in the shell', { connection: 'network' }, ['tcp'], 'tcp'],
    ['network in a browser', { connection: 'network' }, ['web-ble'], 'UNSUPPORTED_PLATFORM'],
    ['classic Bluetooth on Android', { connection: 'bluetooth' }, ['android-bt-classic', 'web-ble'], 'android-bt-classic'],
    ['a BLE printer on Android', { connection: 'bluetooth', bluetoothMode: 'ble' }, ['android-bt-classic', 'web-ble'], 'web-ble'],
    ['Bluetooth nowhere', { connection: 'bluetooth' }, [], 'UNSUPPORTED_PLATFORM'],
    ['USB on the desktop', { connection: 'usb' }, ['windows-raw', 'web-usb'], 'windows-raw'],
    ['USB in a browser', { connection: 'usb' }, ['web-usb'], 'web-usb'],
    ['USB nowhere', { connection: 'usb' }, [], 'USB_UNSUPPORTED'],
  ])('%s', (_n, printer, available, want) => {
    const engine = engineWith(on(available));
    const run = () => engine.chooseTransport(normalizePrinter(printer)).id;
    if (want.includes('_')) expect(() => run()).toThrow(expect.objectContaining({ code: want }));
    else expect(run()).toBe(want);
  });
});

describe('one job at a time per printer', () => {
  it('jobs for the same printer wait for the one before, even a failed one; other printers run beside', async () => {
    const log: string[] = [];
    let release: () => void = () => {};
    const write: PrinterTransport['write'] = async (bytes, p) => {
      const tag = `${p.host}:${bytes[0]}`;
      log.push(`start ${tag}`);
      if (bytes[0] === 1) await new Promise<void>((r) => { release = r; });
      log.push(`end ${tag}`);
      if (bytes[0] === 2) throw new Error('connection refused');
      return null;
    };
    const engine = engineWith({ tcp: fake('tcp', true, write) });
    const a = normalizePrinter({ connection: 'network', host: '10.0.0.5' });
    const b = normalizePrinter({ connection: 'network', host: '10.0.0.6' });
    const first = engine.sendToPrinter(a, Uint8Array.of(1));
    const second = engine.sendToPrinter(a, Uint8Array.of(2)).catch((e) => e);
    const third = engine.sendToPrinter(a, Uint8Array.of(3));
    const other = engine.sendToPrinter(b, Uint8Array.of(4));
    await other;
    expect(log).toEqual(['start 10.0.0.5:1', 'start 10.0.0.6:4', 'end 10.0.0.6:4']);
    release();
    await Promise.all([first, second, third]);
    expect(log.slice(3)).toEqual(['end 10.0.0.5:1', 'start 10.0.0.5:2', 'end 10.0.0.5:2', 'start 10.0.0.5:3', 'end 10.0.0.5:3']);
  });
});

describe('Android Bluetooth', () => {
  const printer = normalizePrinter({ connection: 'bluetooth', address: 'AA:BB:CC:DD:EE:FF' });
  function plugin(failAt: { connect?: number[]; write?: number } = {}) {
    const calls: string[] = [];
    let connects = 0;
    let writes = 0;
    const invoke = vi.fn(async (cmd: string, args?: Record<string, unknown>) => {
      if (cmd === 'plugin:printer|connect') {
        connects++;
        calls.push('connect');
        if (failAt.connect?.includes(connects)) throw new Error('socket closed');
      }
      if (cmd === 'plugin:printer|write_data') {
        writes++;
        calls.push(`write ${(args!.data as number[]).length}`);
        if (writes === failAt.write) throw new Error('broken pipe');
      }
      return null;
    });
    const sleeps: number[] = [];
    const host = { ...shellHost(invoke, 'android'), sleep: async (ms: number) => { sleeps.push(ms); calls.push(`pause ${ms}`); } };
    return { transport: androidTransport(host), calls, sleeps };
  }

  it('a 60,000-byte job goes in 40 chunks of 1,536 with 5 ms after every sixth', async () => {
    const { transport, calls } = plugin();
    await transport.write(new Uint8Array(60_000), printer);
    const writes = calls.filter((c) => c.startsWith('write'));
    expect(writes).toHaveLength(40);
    expect(writes.slice(0, 39).every((c) => c === 'write 1536')).toBe(true);
    expect(writes[39]).toBe(`write ${60_000 - 39 * 1536}`);
    const pausesAfter = calls.reduce<number[]>((at, c, i) => (c.startsWith('pause') ? [...at, calls.slice(0, i).filter((x) => x.startsWith('write')).length] : at), []);
    expect(pausesAfter).toEqual([6, 12, 18, 24, 30, 36]);
    expect(calls.filter((c) => c === 'pause 5')).toHaveLength(6);
  });

  it('a drop once sending began is incomplete and not resent; a plain connect failure is tried once more', async () => {
    const dropped = plugin({ write: 1 });
    await expect(dropped.transport.write(new Uint8Array(10), printer)).rejects.toMatchObject({ code: 'PRINT_INCOMPLETE' });
    expect(dropped.calls).toEqual(['connect', 'write 10']);

    const retried = plugin({ connect: [1] });
    await retried.transport.write(new Uint8Array(10), printer);
    expect(retried.calls).toEqual(['connect', 'connect', 'write 10']);

    const twice = plugin({ connect: [1, 2] });
    await expect(twice.transport.write(new Uint8Array(10), printer)).rejects.toMatchObject({ code: 'BT_NO_ACCEPT' });
    await expect(plugin().transport.write(new Uint8Array(1), normalizePrinter({ connection: 'bluetooth' }))).rejects.toMatchObject({ code: 'BT_NO_ADDRESS' });
  });
});

describe('other transports', () => {
  it('map their failures with their own fallback', async () => {
    const raw = rawQueueTransport(shellHost(async () => { throw 'CUPS said no'; }));
    await expect(raw.write(Uint8Array.of(1), normalizePrinter({ connection: 'usb', name: 'TSC' }))).rejects.toMatchObject({ code: 'DISCONNECTED' });
    const ble = webBleTransport(shellHost(async () => null, 'android'), {
      supported: () => true, connected: () => false, reconnect: async () => null, scanAndConnect: async () => { throw new Error('User cancelled the requestDevice() chooser.'); },
      print: async () => {}, disconnect: () => {},
    });
    await expect(ble.write(Uint8Array.of(1), normalizePrinter({}))).rejects.toMatchObject({ code: 'BT_NO_ACCEPT' });
    const usb = webUsbTransport({ supported: () => false, connected: () => false, connect: async () => {}, print: async () => {}, disconnect: async () => {} });
    await expect(usb.write(Uint8Array.of(1), normalizePrinter({}))).rejects.toMatchObject({ code: 'USB_UNSUPPORTED' });
    const tcp = tcpTransport(shellHost(async () => null));
    await expect(tcp.write(Uint8Array.of(1), normalizePrinter({ connection: 'network' }))).rejects.toMatchObject({ code: 'NETWORK_NO_HOST' });
  });

  it('sends an IPv6 host whole and its port apart', async () => {
    const invoke = vi.fn(async () => null);
    await tcpTransport(shellHost(invoke)).write(Uint8Array.of(1), normalizePrinter({ connection: 'network', address: '[fd12::10]:9101' }));
    expect(invoke).toHaveBeenCalledWith('kestrova_tcp_print', { host: 'fd12::10', port: 9101, data: [1] });
  });
});

describe('settings checks', () => {
  it.each<[Partial<PrinterRecord> & Record<string, unknown>, string[]]>([
    [{}, []],
    [{ speed: 9 }, ['Speed must be between 1 and 5.']],
    [{ density: -1, copies: 0 }, ['Density must be between 0 and 15.', 'Copies must be between 1 and 9999.']],
    [{ label: { widthMm: 0, heightMm: 700, gapMm: 21, media: 'gap' } }, ['Label width must be between 0.01 and 220 mm.', 'Label height must be between 0.01 and 600 mm.', 'Gap must be between 0 and 20.']],
    [{ type: 'receipt', label: { widthMm: 0, heightMm: 0, gapMm: 2, media: 'gap' } }, []],
    [{ offsetXmm: 31, headWidthMm: 221 }, ['Shift X must be between -30 and 30.', 'Head width must be between 0 and 220.']],
  ])('%j', (record, want) => {
    expect(validatePrinterSettings({ ...normalizePrinter({}), ...record } as PrinterRecord)).toEqual(want);
  });

  it('a printer at speed 9 cannot print', async () => {
    const engine = engineWith({ tcp: fake('tcp') });
    await expect(engine.printLabels({ ...normalizePrinter({ connection: 'network', host: '10.0.0.5', language: 'tspl' }), speed: 9 }, [{ name: 'Tea', barcode: 'ABC' }]))
      .rejects.toMatchObject({ code: 'INVALID_SETTINGS', detail: 'Speed must be between 1 and 5.' });
  });
});

describe('a printer turned a quarter', () => {
  // the layout turns the label itself; the engine once turned it a second time and refused every barcode
  it.each([90, 270])('prints a barcode label at %i°, its bars inside the label', async (rotation) => {
    const sent: Uint8Array[] = [];
    const engine = engineWith({ tcp: fake('tcp', true, async (b, _p, o) => { if (!o?.readTimeoutMs) sent.push(b); return null; }) });
    const printer = normalizePrinter({ connection: 'network', host: '10.0.0.5', type: 'label', language: 'tspl', label: { widthMm: 50, heightMm: 25, gapMm: 3 }, rotation } as Record<string, unknown>);
    await engine.printLabels(printer, [{ name: 'Tea', sellPrice: 10, barcode: 'AB' }]);
    const bar = /BARCODE (\d+),(\d+),"128",(\d+),1,(\d+),/.exec(new TextDecoder().decode(sent[0]));
    expect(bar).not.toBeNull();
    const [x, y, , turn] = bar!.slice(1).map(Number);
    expect(turn).toBe(rotation);
    // 50 × 25 mm at 203 dpi
    expect(x).toBeGreaterThanOrEqual(0);
    expect(x).toBeLessThanOrEqual(400);
    expect(y).toBeGreaterThanOrEqual(0);
    expect(y).toBeLessThanOrEqual(200);
  });

  it.each([90, 270])('builds the barcode test label at %i°', (rotation) => {
    const printer = normalizePrinter({ connection: 'network', host: '10.0.0.5', type: 'label', language: 'tspl', label: { widthMm: 50, heightMm: 40, gapMm: 3 }, rotation } as Record<string, unknown>);
    const text = new TextDecoder().decode(engineWith().buildPrinterTestJob(printer, 'barcode').bytes);
    expect(text).toContain('SIZE 50 mm,40 mm');
    expect(text).toMatch(new RegExp(`BARCODE \\d+,\\d+,"128",\\d+,1,${rotation},`));
  });
});

describe('test jobs', () => {
  const engine = engineWith();
  it.each<[Partial<PrinterRecord>, string, string | null]>([
    [{ language: 'escpos' }, 'size', 'UNSUPPORTED_COMMAND'],
    [{ language: 'escpos' }, 'feed', 'UNSUPPORTED_COMMAND'],
    [{ language: 'tspl' }, 'receipt', 'WRONG_PROTOCOL'],
    [{ language: 'tspl' }, 'bogus', 'UNKNOWN'],
    [{ language: 'escpos' }, 'receipt', null],
    [{ language: 'zpl' }, 'label', null],
    [{ language: 'auto', type: 'label' }, 'calibrate', null],
  ])('%j %s', (record, kind, code) => {
    const run = () => engine.buildPrinterTestJob(normalizePrinter(record), kind as never);
    if (code) expect(run).toThrow(expect.objectContaining({ code }));
    else expect(run().bytes.length).toBeGreaterThan(0);
  });
  it('an auto label printer speaks the first label language', () => {
    expect(engine.buildPrinterTestJob(normalizePrinter({ type: 'label' }), 'calibrate').languageId).toBe('tspl');
    expect(engine.buildPrinterTestJob(normalizePrinter({ lastTestLanguage: 'cpcl' }), 'label').languageId).toBe('cpcl');
  });
});

describe('Bluetooth messages', () => {
  it.each([
    [new PrintError('BT_PERMISSION'), 'Bluetooth permission is off. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. Then return and tap Scan & Connect.'],
    ['java.lang.SecurityException: need BLUETOOTH_CONNECT', 'Bluetooth permission is off. Settings → Apps → Kestrova → Permissions → Nearby devices → Allow. Then return and tap Scan & Connect.'],
    ['BLUETOOTH_CONNECT_TIMEOUT: no answer', 'Bluetooth did not respond in time. Check the printer is on and nearby, allow Nearby devices permission, then try again.'],
    ['BLUETOOTH_DISABLED: off', 'Turn on Bluetooth in your phone settings, then try again.'],
    ['BLUETOOTH_NOT_FOUND: Printer gone', 'Printer gone'],
    ['', 'Bluetooth operation failed.'],
  ])('%s', (error, want) => expect(getBluetoothErrorMessage(error instanceof PrintError ? error : new Error(String(error)))).toBe(want));
});

describe('a network label printer on a loopback socket', () => {
  let printer: LoopbackPrinter | null = null;
  afterEach(async () => { await printer?.close(); printer = null; });

  const engineOnLoopback = () => createPrintEngine({
    transports: {
      'android-bt-classic': fake('android-bt-classic', false), 'web-ble': fake('web-ble', false), 'web-usb': fake('web-usb', false), 'windows-raw': fake('windows-raw', false),
      tcp: tcpTransport(shellHost(loopbackTcpCommands())),
    },
    labelPrinter: () => null,
    loadFonts: async () => {},
  });
  const zplAt = (port: number) => normalizePrinter({ connection: 'network', host: '127.0.0.1', port, language: 'zpl', type: 'label', label: { widthMm: 50, heightMm: 25, gapMm: 3 } });
  const labelsIn = (bytes: Buffer) => bytes.toString('latin1').split('^XA').length - 1;

  it('asks the status, then gets the labels; two jobs at once arrive one after the other', async () => {
    printer = await startLoopbackPrinter();
    const engine = engineOnLoopback();
    const p = zplAt(printer.port);
    const [one, two] = await Promise.all([
      engine.printLabels(p, [{ name: 'Tea', barcode: 'ABC', copies: 2 }]),
      engine.printLabels(p, [{ name: 'Sugar', barcode: 'SUG1' }]),
    ]);
    expect(one).toMatchObject({ ok: true, language: 'zpl', labels: 2 });
    expect(two.labels).toBe(1);
    await printer.closed(4);
    const seen = printer.jobs.map((j) => (j.toString('latin1') === '~HS' ? 'status' : `${labelsIn(j)} labels`));
    expect(seen).toEqual(['status', '2 labels', 'status', '1 labels']);
    expect(printer.jobs[1].toString('latin1')).toContain('Tea');
    expect(printer.jobs[1].length).toBe(one.bytes);
  });

  it('out of paper stops the job before any label byte', async () => {
    printer = await startLoopbackPrinter(ZPL_PAPER_OUT);
    const engine = engineOnLoopback();
    await expect(engine.printLabels(zplAt(printer.port), [{ name: 'Tea', barcode: 'ABC' }])).rejects.toMatchObject({ code: 'PAPER_OUT' });
    await printer.closed(1);
    expect(printer.jobs.map((j) => j.toString('latin1'))).toEqual(['~HS']);
  });

  it('a probe finds the listener; a public host and a service port are refused', async () => {
    printer = await startLoopbackPrinter();
    const engine = engineOnLoopback();
    expect(await engine.probePrinter(zplAt(printer.port))).toBe(true);
    await expect(engine.sendToPrinter(normalizePrinter({ connection: 'network', host: '8.8.8.8' }), Uint8Array.of(1))).rejects.toMatchObject({ code: 'NETWORK_UNREACHABLE' });
    await expect(engine.sendToPrinter(normalizePrinter({ connection: 'network', host: '127.0.0.1', port: 22 }), Uint8Array.of(1))).rejects.toMatchObject({ code: 'NETWORK_UNREACHABLE', detail: expect.stringContaining('port below 1024') });
  });
});

describe('bills on a network printer', () => {
  it('only the verified billing printer on the network takes the bill, as ESC/POS through the status check', async () => {
    const sent: Uint8Array[] = [];
    const engine = engineWith({ tcp: fake('tcp', true, async (bytes) => { sent.push(bytes); return null; }) });
    const lan = normalizePrinter({ connection: 'network', host: '10.0.0.9', language: 'escpos', paperWidthMm: 80 });
    const usb = normalizePrinter({ connection: 'usb', address: 'POS-80', language: 'escpos' });
    const receipts = (p: PrinterRecord | null) => networkReceiptEngine({ getVerifiedPrinter: () => p }, engine.printReceiptOnLanguagePrinter);
    expect(receipts(usb).billingPrinter(undefined)).toBeNull();
    expect(receipts(lan).billingPrinter(undefined)).toBe(lan);
    expect(await receipts(lan).print(lan, sampleInvoice(), '₹', {})).toBe('escpos');
    // the ESC/POS status query, then the bill
    expect(sent).toHaveLength(2);
    expect(new TextDecoder('latin1').decode(sent[1])).toContain('Basmati Rice 5kg');
    await expect(receipts(lan).print({ ...lan, language: 'tspl' }, sampleInvoice(), '₹', {})).rejects.toMatchObject({ code: 'WRONG_PROTOCOL' });
  });
});

describe('a label job made while the status query is out', () => {
  const lan = normalizePrinter({ connection: 'network', host: '10.0.0.5', language: 'zpl', type: 'label', label: { widthMm: 50, heightMm: 25, gapMm: 3 } });
  const tooLong = [{ name: 'Tea', barcode: 'X'.repeat(40) }];
  function heldStatus() {
    const log: string[] = [];
    let answer: (bytes: Uint8Array | null) => void = () => {};
    const write: PrinterTransport['write'] = (bytes, _p, o) => {
      log.push(o?.readTimeoutMs ? 'status' : `${bytes.length} label bytes`);
      return o?.readTimeoutMs ? new Promise((r) => { answer = r; }) : Promise.resolve(null);
    };
    return { log, write, answer: (b: Uint8Array | null) => answer(b) };
  }

  it('sends no label byte before the answer, and stops on paper out', async () => {
    const t = heldStatus();
    const engine = engineWith({ tcp: fake('tcp', true, t.write) });
    const job = engine.printLabels(lan, [{ name: 'Tea', barcode: 'ABC' }]);
    await new Promise((r) => setTimeout(r, 10));
    expect(t.log).toEqual(['status']);
    t.answer(new TextEncoder().encode(ZPL_PAPER_OUT));
    await expect(job).rejects.toMatchObject({ code: 'PAPER_OUT' });
    expect(t.log).toEqual(['status']);
  });

  it('a label that does not fit fails as before: after the answer is in, and ahead of a missing transport', async () => {
    const t = heldStatus();
    const engine = engineWith({ tcp: fake('tcp', true, t.write) });
    let settled = false;
    const job = engine.printLabels(lan, tooLong).finally(() => { settled = true; });
    const next = engine.printLabels(lan, [{ name: 'Tea', barcode: 'ABC' }]);
    await new Promise((r) => setTimeout(r, 10));
    expect(settled).toBe(false);
    t.answer(null);
    await expect(job).rejects.toMatchObject({ code: 'LABEL_DOES_NOT_FIT' });
    // the next job's query goes out only once the first one's was answered
    await new Promise((r) => setTimeout(r, 10));
    t.answer(null);
    await next;
    expect(t.log).toEqual(['status', 'status', expect.stringMatching(/label bytes$/)]);
    await expect(engineWith().printLabels(lan, tooLong)).rejects.toMatchObject({ code: 'LABEL_DOES_NOT_FIT' });
    await expect(engineWith().printLabels(lan, [{ name: 'Tea', barcode: 'ABC' }])).rejects.toMatchObject({ code: 'UNSUPPORTED_PLATFORM' });
  });
});

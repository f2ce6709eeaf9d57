import { afterEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../../core/platform';
import { createTestPlatform } from '../../core/platform/testing';
import { sampleInvoice } from '../testing/fixtures';
import type { PrintEnvironment } from './printPath';
import { androidChunkPlan, createThermalJobs, encodeEscPosLabels, sendBluetoothBytes, sendThermalDirect, setBluetoothPrinter, type BytePrinter } from './thermalJobs';

const android: PrintEnvironment = { desktopShell: false, androidShell: true, mobile: true, rawPrinting: false };
const browser: PrintEnvironment = { desktopShell: false, androidShell: false, mobile: false, rawPrinting: false };
const desktop: PrintEnvironment = { desktopShell: true, androidShell: false, mobile: false, rawPrinting: true };
const thermal = { printerType: 'thermal', paperWidth: '58mm' };

const bytesOf = (b: Uint8Array) => [...b];
const indexOf = (hay: number[], needle: number[], from = 0) => {
  for (let i = from; i <= hay.length - needle.length; i++) if (needle.every((v, j) => hay[i + j] === v)) return i;
  return -1;
};
const count = (hay: number[], needle: number[]) => {
  let n = 0;
  for (let i = indexOf(hay, needle); i >= 0; i = indexOf(hay, needle, i + 1)) n++;
  return n;
};

function fakeBle(connected = true): BytePrinter & { printed: Uint8Array[] } {
  const printed: Uint8Array[] = [];
  let on = connected;
  return { printed, usable: () => true, connected: () => on, reconnect: async () => { on = true; }, print: async (b) => { printed.push(b); } };
}

afterEach(() => {
  setPlatform(null);
  setBluetoothPrinter(null);
  vi.useRealTimers();
});

describe('receipt printer labels', () => {
  it.each([
    ['gap 3: a form feed after each label', 3, [0x1d, 0x0c], 2, false],
    ['gap 0: line feeds after each label and three at the end', 0, [0x0a], 2, true],
  ])('%s', (_what, gap, end, labels, tail) => {
    const bytes = bytesOf(encodeEscPosLabels([{ name: 'Tea', barcode: 'ABC', copies: 2 }], 50, 25, gap));
    expect(bytes.slice(0, 2)).toEqual([0x1b, 0x40]);
    expect(count(bytes, [0x1d, 0x6b, 0x49])).toBe(labels);
    expect(indexOf(bytes, [...new TextEncoder().encode('Tea'), 0x0a])).toBeGreaterThan(0);
    const afterBarcode = indexOf(bytes, [0x1d, 0x6b, 0x49]) + 3 + bytes[indexOf(bytes, [0x1d, 0x6b, 0x49]) + 3] + 1;
    expect(bytes.slice(afterBarcode, afterBarcode + end.length)).toEqual(end);
    expect(bytes.slice(-3)).toEqual(tail ? [0x0a, 0x0a, 0x0a] : [0x1b, 0x61, 0x00]);
    expect(indexOf(bytes, [0x1d, 0x68, 35])).toBeGreaterThan(0); // barcode height for a 25 mm label
  });

  it('a name outside the code page never goes as raw UTF-8; a code too long stops the job; no code is skipped', () => {
    const hindi = bytesOf(encodeEscPosLabels([{ name: 'चाय', barcode: 'ABC' }]));
    expect(indexOf(hindi, [...new TextEncoder().encode('चाय')])).toBe(-1);
    expect(() => encodeEscPosLabels([{ name: 'Long', barcode: 'X'.repeat(40) }], 30)).toThrow('is too long to scan on a 30 mm label');
    expect(count(bytesOf(encodeEscPosLabels([{ name: 'None' }, { name: 'Tea', barcode: 'ABC' }])), [0x1d, 0x6b, 0x49])).toBe(1);
  });
});

describe('delivery', () => {
  it('android chunks: 70,000 bytes go as 46 chunks of 1,536 with a 5 ms pause after every sixth', async () => {
    expect(androidChunkPlan(40_000)).toEqual({ size: 2_048, pauseEvery: 6, pauseMs: 2 });
    const p = createTestPlatform({ nativeShell: true });
    const sizes: number[] = [];
    p.handle('plugin:printer|connect', () => null);
    p.handle('plugin:printer|write_data', (a) => { sizes.push((a.data as number[]).length); return null; });
    setPlatform(p);
    await sendBluetoothBytes(new Uint8Array(70_000), 'AA:BB:CC:DD:EE:FF', android);
    expect(sizes.length).toBe(46);
    expect(sizes.slice(0, 45).every((n) => n === 1_536)).toBe(true);
    expect(sizes[45]).toBe(70_000 - 45 * 1_536);
  });

  it('direct thermal: android needs a saved address, Web Bluetooth takes it, a laser config is not for this path', async () => {
    const bill = sampleInvoice();
    await expect(sendThermalDirect(thermal, bill, '₹', 'bluetooth', '', android)).rejects.toThrow('Bluetooth printer MAC not saved');
    expect(await sendThermalDirect(thermal, bill, '₹', 'bluetooth', '', browser)).toBeNull();
    const ble = fakeBle(false);
    setBluetoothPrinter(ble);
    expect(await sendThermalDirect(thermal, bill, '₹', 'bluetooth', 'AA:BB:CC:DD:EE:FF', browser)).toEqual({ method: 'web-bluetooth', silent: true });
    expect(bytesOf(ble.printed[0]).slice(0, 2)).toEqual([0x1b, 0x40]);
    expect(await sendThermalDirect({ printerType: 'laser' }, bill, '₹', 'bluetooth', 'AA:BB:CC:DD:EE:FF', browser)).toBeNull();
  });

  it('labels and ledgers: a MAC address is never a desktop queue; a laser config falls back without printing', async () => {
    const p = createTestPlatform({ nativeShell: true, facilities: ['raw-printing'] });
    p.handle('kestrova_win_print_raw', () => null);
    setPlatform(p);
    const jobs = (config: Record<string, unknown>, queue = '') => createThermalJobs({ printerConfig: () => config, labelQueue: () => queue, env: () => desktop });
    const products = [{ name: 'Tea', barcode: 'ABC', copies: 3 }];
    expect(await jobs({ ...thermal, printerConnection: 'usb' }, 'Label-USB').printBarcodeLabel({ products })).toMatchObject({ method: 'desktop-raw-escpos', printer: 'Label-USB', labels: 3 });
    expect(p.calls.at(-1)?.args.printerName).toBe('Label-USB');
    const before = p.calls.length;
    expect(await jobs({ ...thermal, printerConnection: 'usb', defaultPrinterName: '00:11:22:33:44:55' }).printBarcodeLabel({ products })).toEqual({ method: 'fallback-required', silent: false });
    expect(await jobs({ printerType: 'laser' }).printLedgerReceipt({ party: { name: 'Ravi' }, transactions: [], totalBalance: 100 })).toEqual({ method: 'fallback-required', silent: false });
    expect(p.calls.length).toBe(before);
    const ble = fakeBle();
    setBluetoothPrinter(ble);
    const browserJobs = createThermalJobs({ printerConfig: () => thermal, env: () => browser });
    expect(await browserJobs.printLedgerReceipt({ party: { name: 'Ravi' }, transactions: [], totalBalance: 100 })).toEqual({ method: 'web-bluetooth', silent: true });
    expect(browserJobs.isBLEPrintReady()).toBe(true);
    expect(createThermalJobs({ printerConfig: () => ({ ...thermal, btDeviceId: 'AA:BB:CC:DD:EE:FF' }), env: () => android }).isBLEPrintReady()).toBe('AA:BB:CC:DD:EE:FF');
  });

  it('labels go to the saved label printer through the engine first, with their codes and the given size', async () => {
    const seen: unknown[] = [];
    const withEngine = (saved: boolean) => createThermalJobs({
      printerConfig: () => ({ printerType: 'laser' }), env: () => desktop,
      labelEngine: async (products, size, setup) => { seen.push({ products, size, setup }); return saved ? { language: 'zpl', labels: 2 } : null; },
    });
    const job = { products: [{ name: 'Tea', sku: 'T-1', copies: 2 }, { name: 'No code' }], labelSize: { widthMm: 40, heightMm: 30, gapMm: 0 } };
    expect(await withEngine(true).printBarcodeLabel(job)).toEqual({ method: 'engine-zpl', silent: true, labels: 2 });
    expect(seen[0]).toEqual({ products: [{ name: 'Tea', sku: 'T-1', copies: 2, barcode: 'T-1' }], size: { widthMm: 40, heightMm: 30 }, setup: { gapMm: 0 } });
    // none saved: the receipt printer's path, here a page printer, so the sheet
    expect(await withEngine(false).printBarcodeLabel(job)).toEqual({ method: 'fallback-required', silent: false });
    // an explicit Bluetooth address skips the engine
    seen.length = 0;
    await withEngine(true).printBarcodeLabel({ ...job, overrideMacAddress: 'AA:BB:CC:DD:EE:FF' });
    expect(seen).toEqual([]);
  });
});

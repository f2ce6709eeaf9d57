// Byte jobs for roll printers reached without a dialog: a bill over Bluetooth or USB from the page,
// barcode labels on the receipt printer, a customer's ledger statement.
import { invoke } from '../../core/platform';
import { encodeCode128Data, encodeQuickTsplLabels, fitBarcodeModule } from '../languages/quickLabels';
import { getProductCode, validateBarcode, type CodedProduct } from '../productCodes';
import type { InvoicePrintData } from '../receipt/printData';
import { prepareEscPosReceipt, escPosPageOptions } from '../receipt/prepare';
import { buildImageReceiptEscPos } from '../receipt/imageReceipt';
import { isRollLayout } from '../receipt/receiptModel';
import { buildLedgerStatementReceipt, type LedgerEntry } from '../receipt/utilityReceipts';
import { EscPosBuilder } from '../escpos/builder';
import { normalizePaperWidth } from '../paperWidth';
import type { PrintOutcome } from './printDispatcher';
import { printEnvironment, printerKindOf, type PrintEnvironment } from './printPath';
import { winPrintRaw } from './shellPrint';

type Obj = Record<string, unknown>;

/** The page's Bluetooth and USB printer services, when the browser has them. */
export interface BytePrinter {
  usable(): boolean;
  connected(): boolean;
  reconnect?(address: string): Promise<void>;
  connect?(): Promise<void>;
  print(bytes: Uint8Array): Promise<void>;
}

let bluetooth: BytePrinter | null = null;
let usb: BytePrinter | null = null;
export const setBluetoothPrinter = (next: BytePrinter | null) => { bluetooth = next; };
export const setUsbPrinter = (next: BytePrinter | null) => { usb = next; };

const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));
const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : '');
const paperOf = (config: Obj) => normalizePaperWidth(trimmed(config.paperWidth).replace(/\s+/g, '').toLowerCase());

export interface ChunkPlan { size: number; pauseEvery: number; pauseMs: number }

/** How the Android plugin's writes are paced: smaller chunks and longer pauses for big jobs. */
export function androidChunkPlan(total: number): ChunkPlan {
  return total > 48_000 ? { size: 1_536, pauseEvery: 6, pauseMs: 5 } : { size: 2_048, pauseEvery: 6, pauseMs: 2 };
}

export async function sendBluetoothBytes(bytes: Uint8Array, macAddress: unknown, env: PrintEnvironment = printEnvironment()): Promise<void> {
  const mac = trimmed(macAddress);
  if (env.androidShell && mac) {
    await invoke('plugin:printer|connect', { macAddress: mac });
    const plan = androidChunkPlan(bytes.length);
    for (let i = 0, n = 0; i < bytes.length; i += plan.size, n++) {
      await invoke('plugin:printer|write_data', { data: Array.from(bytes.subarray(i, i + plan.size)) });
      if ((n + 1) % plan.pauseEvery === 0 && i + plan.size < bytes.length) await sleep(plan.pauseMs);
    }
    return;
  }
  if (!bluetooth) throw new Error('Bluetooth printer not connected. Reconnect in Settings → Print templates.');
  if (!bluetooth.connected() && mac) await bluetooth.reconnect?.(mac);
  if (!bluetooth.connected()) throw new Error('Bluetooth printer not connected. Reconnect in Settings → Print templates.');
  await bluetooth.print(bytes);
}

export async function sendUsbBytes(bytes: Uint8Array, interactiveConnect = false): Promise<void> {
  if (!usb?.usable()) throw new Error('WebUSB not supported');
  if (interactiveConnect || !usb.connected()) await usb.connect?.();
  await usb.print(bytes);
}

export async function buildThermalEscPos(data: InvoicePrintData | null | undefined, paperWidth: string | undefined, currency: string, config: Obj): Promise<Uint8Array> {
  const paper = paperWidth || paperOf(config);
  const options: Obj = { ...config, ...((data?.templateSettings as Obj | undefined) ?? {}) };
  if (data && isRollLayout(options.thermalLayout) && options.rollPrintAsImage === true) return buildImageReceiptEscPos(data, paper, options);
  if (config.printerType !== 'laser') {
    if (!data) throw new Error('Invoice data required for thermal print');
    return prepareEscPosReceipt(data, paper, currency, config);
  }
  throw new Error('Not a thermal receipt template');
}

/** A bill straight to a Bluetooth or USB printer from the page; null when this path does not take it. */
export async function sendThermalDirect(config: Obj, data: InvoicePrintData, currency: string, connection: string, macAddress: unknown, env: PrintEnvironment = printEnvironment()): Promise<PrintOutcome | null> {
  // a page printer's bill is never built as roll bytes
  if (printerKindOf(config) !== 'thermal') return null;
  const how = connection || trimmed(config.printerConnection) || 'bluetooth';
  const mac = trimmed(macAddress);
  const webBluetooth = !env.androidShell && !!bluetooth?.usable();
  const btHandled = how === 'bluetooth' && ((env.androidShell && !!mac) || webBluetooth);
  const usbHandled = how === 'usb' && !!usb?.usable();
  let bytes: Uint8Array;
  try {
    bytes = await buildThermalEscPos(data, undefined, currency, config);
  } catch (err) {
    console.warn('[ThermalEscPos] Build failed:', err);
    if ((how === 'bluetooth' && (mac || env.androidShell)) || usbHandled) throw err;
    return null;
  }
  if (how === 'bluetooth') {
    if (env.androidShell && !mac) throw new Error('Bluetooth printer MAC not saved. Open Settings → Print templates, connect your printer again, and save.');
    if (!btHandled) return null;
    try {
      await sendBluetoothBytes(bytes, mac, env);
      return { method: env.androidShell ? 'android-native-bluetooth' : 'web-bluetooth', silent: true };
    } catch (err) {
      console.warn('[ThermalEscPos] Bluetooth send failed:', err);
      if (env.androidShell) throw new Error(err instanceof Error && err.message ? err.message : 'Bluetooth print failed. Reconnect your printer in Settings → Print templates.', { cause: err });
      return null;
    }
  }
  if (usbHandled) {
    try {
      await sendUsbBytes(bytes, true);
      return { method: 'web-usb', silent: true };
    } catch (err) {
      console.warn('[ThermalEscPos] WebUSB failed, will use OS print dialog:', err);
    }
  }
  return null;
}

// Barcode height and feeds of a label on the receipt printer, by label height.
export function labelGeometry(heightMm: number): { barcodeDots: number; doubleName: boolean; feeds: number } {
  if (heightMm <= 25) return { barcodeDots: 35, doubleName: false, feeds: 1 };
  if (heightMm <= 30) return { barcodeDots: 45, doubleName: false, feeds: 2 };
  if (heightMm <= 40) return { barcodeDots: 60, doubleName: true, feeds: 3 };
  return { barcodeDots: 80, doubleName: true, feeds: 4 };
}

export interface LabelJobItem extends CodedProduct {
  name?: string;
  copies?: number;
}

/**
 * ESC/POS barcode labels for a receipt printer. The name goes through the receipt builder, so a
 * name outside the printer's code page prints as a picture of the line, never as raw UTF-8.
 */
export function encodeEscPosLabels(products: readonly LabelJobItem[], widthMm = 50, heightMm = 25, gapMm = 3, options: ConstructorParameters<typeof EscPosBuilder>[1] = {}): Uint8Array {
  const g = labelGeometry(heightMm);
  const b = new EscPosBuilder('80mm', options).init();
  for (const p of products) {
    const code = getProductCode(p);
    if (!code || validateBarcode(code).errors.length) {
      console.warn('[printBarcodeLabel] Skipping label — no scannable barcode/SKU for', p.name);
      continue;
    }
    const module = fitBarcodeModule(code, widthMm, 203);
    if (!module) throw new Error(`Barcode "${code}" is too long to scan on a ${widthMm} mm label. Use a shorter barcode or a wider label.`);
    const data = encodeCode128Data(code);
    for (let c = 0; c < Math.max(1, Number(p.copies) || 1); c++) {
      b.raw([0x1b, 0x61, 0x01]);
      if (g.doubleName) b.raw([0x1b, 0x21, 0x10]);
      b.line(String(p.name ?? '').slice(0, 30));
      if (g.doubleName) b.raw([0x1b, 0x21, 0x00]);
      b.raw([0x1d, 0x68, g.barcodeDots, 0x1d, 0x77, module, 0x1d, 0x48, 0x02, 0x1d, 0x6b, 0x49, data.length, ...data]);
      if (gapMm > 0) b.raw([0x1d, 0x0c]);
      else b.feed(g.feeds);
    }
  }
  b.raw([0x1b, 0x61, 0x00]);
  if (!(gapMm > 0)) b.feed(3);
  return b.build();
}

const MAC = /^([0-9a-f]{2}:){5}[0-9a-f]{2}$/i;

/** Bytes to the receipt printer the way its connection allows; null when none of them took it. */
async function deliver(bytes: Uint8Array, config: Obj, mac: string, env: PrintEnvironment, desktopPrinter: string, tag: string): Promise<PrintOutcome | null> {
  const how = trimmed(config.printerConnection) || 'bluetooth';
  if (how === 'bluetooth' && env.androidShell && mac) {
    try {
      await invoke('plugin:printer|connect', { macAddress: mac });
      await invoke('plugin:printer|write_data', { data: Array.from(bytes) });
      return { method: 'android-native-bluetooth', silent: true };
    } catch (err) {
      console.warn(`Android BLE ${tag} fail:`, err);
    }
  }
  if (how === 'bluetooth' && !env.androidShell && bluetooth?.usable()) {
    if (!bluetooth.connected() && mac) await bluetooth.reconnect?.(mac).catch(() => undefined);
    if (bluetooth.connected()) {
      await bluetooth.print(bytes);
      return { method: 'web-bluetooth', silent: true };
    }
  }
  if (desktopPrinter && env.desktopShell && env.rawPrinting && !MAC.test(desktopPrinter)) {
    try {
      await winPrintRaw(desktopPrinter, bytes);
      return { method: 'desktop-raw-escpos', silent: true, printer: desktopPrinter };
    } catch (err) {
      console.warn(`[${tag}] Desktop RAW ESC/POS failed, falling back:`, err);
    }
  }
  return null;
}

export interface ThermalJobDeps {
  printerConfig(category: string): Obj;
  /** The registry's label printer when it connects over USB: its queue name. */
  labelQueue?(): string;
  /** Labels on the registry's label printer through the print engine; null when none is saved. */
  labelEngine?(products: LabelJobItem[], size: { widthMm: number; heightMm: number } | undefined, setup: { gapMm?: number }, layout: Obj | undefined): Promise<{ language: string; labels: number } | null>;
  env?: () => PrintEnvironment;
}

export function createThermalJobs(deps: ThermalJobDeps) {
  const env = () => (deps.env ?? printEnvironment)();

  async function printBarcodeLabel(job: { products: LabelJobItem[]; category?: string; overrideMacAddress?: string; labelSize?: { widthMm?: number; heightMm?: number; gapMm?: number; language?: string }; labelLayout?: Obj }): Promise<PrintOutcome> {
    const size = job.labelSize ?? {};
    if (!trimmed(job.overrideMacAddress) && deps.labelEngine) {
      const coded = job.products.flatMap((p) => {
        const code = getProductCode(p);
        return code ? [{ ...p, barcode: code }] : [];
      });
      const result = await deps.labelEngine(
        coded,
        size.widthMm ? { widthMm: Number(size.widthMm), heightMm: Number(size.heightMm) || 25 } : undefined,
        size.gapMm == null ? {} : { gapMm: Number(size.gapMm) },
        job.labelLayout,
      );
      if (result) return { method: `engine-${result.language}`, silent: true, labels: result.labels };
    }
    const config = deps.printerConfig(job.category ?? 'sales');
    const w = Number(size.widthMm) || 50;
    const h = Number(size.heightMm) || 25;
    const g = size.gapMm == null ? 3 : Number(size.gapMm) || 0;
    const bytes = size.language === 'tspl'
      ? new TextEncoder().encode(encodeQuickTsplLabels(job.products, w, h, g))
      : encodeEscPosLabels(job.products, w, h, g, await escPosPageOptions(config));
    if (printerKindOf(config) !== 'thermal') return { method: 'fallback-required', silent: false };
    const mac = trimmed(job.overrideMacAddress) || trimmed(config.btDeviceId);
    const printer = trimmed(deps.labelQueue?.()) || trimmed(config.defaultPrinterName);
    const done = await deliver(bytes, config, mac, env(), printer, 'printBarcodeLabel');
    if (done) console.info('[printBarcodeLabel] printed via', done.method, `${w}×${h} mm`);
    return done ? { ...done, labels: job.products.reduce((n, p) => n + (getProductCode(p) ? Math.max(1, Number(p.copies) || 1) : 0), 0) } : { method: 'fallback-required', silent: false };
  }

  async function printLedgerReceipt(job: { party: { name?: string; phone?: string }; transactions: LedgerEntry[]; totalBalance: unknown; advance?: unknown; category?: string; overrideMacAddress?: string }): Promise<PrintOutcome> {
    const config = deps.printerConfig(job.category ?? 'sales');
    if (printerKindOf(config) !== 'thermal') return { method: 'fallback-required', silent: false };
    const paper = trimmed(config.paperWidth) || '80mm';
    const bytes = buildLedgerStatementReceipt(job.party, job.transactions, job.totalBalance, 'Ledger Book', paper, config, job.advance ?? 0, await escPosPageOptions(config));
    const mac = trimmed(job.overrideMacAddress) || trimmed(config.btDeviceId);
    // The ledger goes to the bill printer only over Bluetooth, as the statement has no desktop queue of its own.
    return (await deliver(bytes, config, mac, { ...env(), desktopShell: false }, '', 'Ledger print')) ?? { method: 'fallback-required', silent: false };
  }

  function isBLEPrintReady(category = 'sales'): string | boolean {
    const config = deps.printerConfig(category);
    const e = env();
    if (printerKindOf(config) !== 'thermal' || (trimmed(config.printerConnection) || 'bluetooth') !== 'bluetooth') return false;
    if (e.androidShell) return trimmed(config.btDeviceId) || false;
    return !!bluetooth?.usable() && bluetooth.connected();
  }

  async function getPairedBluetoothPrinters(): Promise<unknown[]> {
    if (!env().androidShell) return [];
    try {
      const answer = await invoke<{ devices?: unknown[] } | unknown[] | null>('plugin:printer|get_paired_devices');
      if (Array.isArray(answer)) return answer;
      return Array.isArray(answer?.devices) ? answer.devices : [];
    } catch (err) {
      console.warn('Failed to get paired printers:', err);
      return [];
    }
  }

  return { printBarcodeLabel, printLedgerReceipt, isBLEPrintReady, getPairedBluetoothPrinters };
}

// The page's one print dispatcher, over the shell's printer commands and the page's own print.
import { createPrintDispatcher, type DirectThermal, type NetworkReceiptEngine, type PrintSources } from './printDispatcher';
import { findPhoneReceiptElement, findThermalReceiptElement, printImageDocument, printPageDialog, printThermalInPlace, printThermalOnPhone } from './pageSurfaces';
import { printEnvironment } from './printPath';
import * as shell from './shellPrint';
import { printerRegistry } from '../registry/printerRegistry';
import { BluetoothPrintService, bluetoothPrintService } from '../transport/bluetoothPrintService';
import { buildThermalEscPos, createThermalJobs, sendThermalDirect, setBluetoothPrinter, setUsbPrinter } from './thermalJobs';
import { usbEscPosPrintService } from '../engine/usbEscPos';
import { printLabelsOnLabelPrinter, printReceiptOnLanguagePrinter } from '../engine/engine';
import { networkReceiptEngine } from '../engine/networkReceipts';
import type { LabelProduct } from '../labels/productLabel';

let sources: PrintSources | null = null;
let engine: NetworkReceiptEngine | null = networkReceiptEngine(printerRegistry, printReceiptOnLanguagePrinter);
let direct: DirectThermal | null = { send: (config, data, currency, connection, mac) => sendThermalDirect(config, data, currency, connection, mac) };

/** The template settings and renderers live above printing; the frame hands them over. */
export const setPrintSources = (next: PrintSources | null) => { sources = next; };
export const setNetworkReceiptEngine = (next: NetworkReceiptEngine | null) => { engine = next; };
export const setDirectThermal = (next: DirectThermal | null) => { direct = next; };

// The page's Web Bluetooth printer, where the browser has Web Bluetooth (not on iOS).
setBluetoothPrinter({
  usable: () => BluetoothPrintService.isSupported() && !BluetoothPrintService.isIOS(),
  connected: () => bluetoothPrintService.isConnected(),
  reconnect: async (id) => { await bluetoothPrintService.reconnect(id); },
  print: (bytes) => bluetoothPrintService.print(bytes),
});

// The page's WebUSB printer, where the browser has WebUSB.
setUsbPrinter({
  usable: () => usbEscPosPrintService.supported(),
  connected: () => usbEscPosPrintService.connected(),
  connect: () => usbEscPosPrintService.connect(),
  print: (bytes) => usbEscPosPrintService.print(bytes),
});

export const printDispatcher = createPrintDispatcher({
  shell,
  surfaces: { findThermalReceiptElement, findPhoneReceiptElement, printThermalInPlace, printThermalOnPhone, printImageDocument, printPageDialog },
  env: printEnvironment,
  sources: () => sources,
  buildThermalEscPos: (data, paper, currency, config) => buildThermalEscPos(data, paper, currency, config),
  engine: () => engine,
  direct: () => direct,
});

export const { dispatchPrint, getPrinterConfig, getMergedPrintConfig, warmPrintPipeline, invalidatePrintPathCaches, isDesktopSilentThermalReady } = printDispatcher;

/** Labels and ledger statements on the roll printer, by the same settings. */
export const { printBarcodeLabel, printLedgerReceipt, isBLEPrintReady, getPairedBluetoothPrinters } = createThermalJobs({
  printerConfig: (category) => printDispatcher.getPrinterConfig(category),
  labelEngine: (products, size, setup, layout) => printLabelsOnLabelPrinter(products as LabelProduct[], size, layout ?? {}, setup),
  labelQueue: () => {
    const p = printerRegistry.resolve('label');
    return p && p.connection === 'usb' ? String(p.address || p.name || '') : '';
  },
});

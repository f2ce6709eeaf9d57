// The page's one print engine, over the shell's commands and the browser's Bluetooth and USB.
import { hasFacility, invoke, isAndroidShell, isDesktopShell } from '../../core/platform';
import { ensureLabelFonts } from '../languages/textBitmap';
import { renderEscPosLine } from '../raster/lineRenderer';
import { printerRegistry } from '../registry/printerRegistry';
import { BluetoothPrintService, bluetoothPrintService } from '../transport/bluetoothPrintService';
import { createPrintEngine } from './printEngine';
import { androidTransport, rawQueueTransport, tcpTransport, webBleTransport, webUsbTransport, type TransportHost } from './transports';
import { usbEscPosPrintService } from './usbEscPos';

const host: TransportHost = {
  androidShell: () => isAndroidShell(),
  desktopShell: () => isDesktopShell(),
  hasFacility: (name) => hasFacility(name),
  invoke: (cmd, args) => invoke(cmd, args),
};

export const printEngine = createPrintEngine({
  transports: {
    'android-bt-classic': androidTransport(host),
    'web-ble': webBleTransport(host, {
      supported: () => BluetoothPrintService.isSupported() && !BluetoothPrintService.isIOS(),
      connected: () => bluetoothPrintService.isConnected(),
      reconnect: (address) => bluetoothPrintService.reconnect(address),
      scanAndConnect: () => bluetoothPrintService.scanAndConnect(),
      print: (bytes) => bluetoothPrintService.print(bytes),
      disconnect: () => bluetoothPrintService.disconnect(),
    }),
    'web-usb': webUsbTransport(usbEscPosPrintService),
    'windows-raw': rawQueueTransport(host),
    tcp: tcpTransport(host),
  },
  labelPrinter: () => printerRegistry.getLabelPrinter(),
  loadFonts: () => (typeof document === 'undefined' ? Promise.resolve() : ensureLabelFonts()),
  lineRenderer: async () => {
    if (typeof document === 'undefined') return undefined;
    try {
      await ensureLabelFonts();
      return renderEscPosLine;
    } catch {
      return undefined;
    }
  },
});

export const {
  chooseTransport, sendToPrinter, queryPrinterStatus, deliverJob, printReceiptOnLanguagePrinter,
  printLabels, printLabelsOnLabelPrinter, buildPrinterTestJob, runPrinterTest, probePrinter,
} = printEngine;

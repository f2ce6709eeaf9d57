// What the label benchmark runs: the label engine with the page's own TCP transport, whose shell
// command the benchmark answers over a real socket, and a saved 50 × 25 mm ZPL network printer.
import { createPrintEngine } from '../web/src/printing/engine/printEngine';
import { tcpTransport, type PrinterTransport } from '../web/src/printing/engine/transports';
import { normalizePrinter } from '../web/src/printing/registry/printerRecord';

type Invoke = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

const none = (id: PrinterTransport['id']): PrinterTransport => ({ id, available: () => false, write: async () => null, disconnect: async () => {} });

export function makeEngine(invoke: Invoke, port: number) {
  const printer = normalizePrinter({
    id: 'bench', name: 'Stand-in ZPL', connection: 'network', host: '127.0.0.1', address: '127.0.0.1', port, type: 'label', language: 'zpl',
    purpose: 'labels', label: { widthMm: 50, heightMm: 25, gapMm: 3, media: 'gap' }, dpi: 203,
  });
  const host = { androidShell: () => false, desktopShell: () => true, hasFacility: () => true, invoke: <T>(cmd: string, args?: Record<string, unknown>) => invoke(cmd, args ?? {}) as Promise<T> };
  const engine = createPrintEngine({
    transports: { 'android-bt-classic': none('android-bt-classic'), 'web-ble': none('web-ble'), 'web-usb': none('web-usb'), 'windows-raw': none('windows-raw'), tcp: tcpTransport(host) },
    labelPrinter: () => printer,
    loadFonts: async () => {},
  });
  return { engine, printer };
}

/** Fifty different products, one sticker each. */
export const products = Array.from({ length: 50 }, (_, i) => ({
  name: `Basmati Rice ${i + 1} kg`, sellPrice: 90 + i, barcode: `8901234${String(i).padStart(5, '0')}`, copies: 1,
}));

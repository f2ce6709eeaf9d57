// What the print dispatch benchmark runs: the print dispatcher over a saved 40-line bill, with the
// shell's raw print handed to the benchmark, and the bill's bytes alone for the bare print.
import { createPrintDispatcher } from '../web/src/printing/dispatch/printDispatcher';
import { prepareEscPosReceipt } from '../web/src/printing/receipt/prepare';
import { sampleInvoice } from '../web/src/printing/testing/fixtures';

export const bill = sampleInvoice({
  items: Array.from({ length: 40 }, (_, i) => ({ name: `Item ${i + 1} basmati rice 1kg`, qty: 1 + (i % 3), rate: 37.5 + i, amount: (1 + (i % 3)) * (37.5 + i), gstRate: 5, hsn: '1006' })),
  templateSettings: {},
});
const config = { printerType: 'thermal', thermalLayout: 'standard', defaultPrinterName: 'Receipt80', paperWidth: '80mm' };

export const encode = () => prepareEscPosReceipt(bill, '80mm', '₹', config);

export function makeDispatcher(rawPrint: (bytes: Uint8Array) => Promise<void>) {
  return createPrintDispatcher({
    shell: {
      getDefaultPrinter: async () => 'Receipt80',
      setDefaultPrinter: async () => 'Receipt80',
      restoreDefaultPrinter: async () => {},
      primeDefaultPrinterCache: () => {},
      invalidateDefaultPrinterCache: () => {},
      invalidateThermalPaperMmCache: () => {},
      detectThermalPaperMm: async () => 80,
      winPrintRaw: async (_name, bytes) => rawPrint(bytes),
    },
    surfaces: {
      findThermalReceiptElement: () => null,
      findPhoneReceiptElement: () => null,
      printThermalInPlace: async () => { throw new Error('not in the benchmark'); },
      printThermalOnPhone: async () => { throw new Error('not in the benchmark'); },
      printImageDocument: async () => {},
      printPageDialog: async () => { throw new Error('the raw print failed'); },
    },
    env: () => ({ desktopShell: true, androidShell: false, mobile: false, rawPrinting: true }),
    sources: () => ({ printerConfig: () => config, activeCompanyId: () => null, isBoxedTemplate: () => false }),
    buildThermalEscPos: (data, paper, currency, cfg) => prepareEscPosReceipt(data, paper, currency, cfg),
  });
}

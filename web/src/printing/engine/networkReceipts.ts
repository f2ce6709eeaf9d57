// Bills to the billing role's verified network printer, in its own printer language.
import { receiptToLines } from '../languages/receiptToLines';
import type { NetworkReceiptEngine } from '../dispatch/printDispatcher';
import type { PrinterRegistry } from '../registry/printerRegistry';
import type { PrintEngine } from './printEngine';

export function networkReceiptEngine(registry: Pick<PrinterRegistry, 'getVerifiedPrinter'>, print: PrintEngine['printReceiptOnLanguagePrinter']): NetworkReceiptEngine {
  return {
    billingPrinter: (printers) => {
      const p = registry.getVerifiedPrinter('billing', printers);
      return p && p.connection === 'network' ? p : null;
    },
    print: async (printer, data, currency, config) => (await print(printer, data, { currency, settings: config, rollBuilder: receiptToLines })).language,
  };
}

// Barcode labels sent straight to the shop's label printer (the registry's, which took over the
// label printer this device kept before) or its roll printer, beside the A4 sheet. Without either,
// or when the print cannot go silently, the caller prints the sheet instead.
import { encodeEscPosLabels, printBarcodeLabel as printLabelsDirect, printerRegistry } from '../printing';

export const LABEL_PRINTER_KEY = 'kestrova_label_printer';

export interface LabelJobProduct {
  id?: unknown;
  name?: unknown;
  barcode?: unknown;
  sku?: unknown;
  hsn?: unknown;
  copies?: number;
}

export interface LabelPrintOutcome {
  method: string;
  silent: boolean;
  labels?: number;
}

type Registry = Pick<typeof printerRegistry, 'getLabelPrinter'>;
type Direct = (job: { products: LabelJobProduct[]; category?: string }) => Promise<LabelPrintOutcome>;

export function hasLabelPrinter(registry: Registry = printerRegistry): boolean {
  try {
    return registry.getLabelPrinter() !== null;
  } catch {
    return false;
  }
}

/** ESC/POS bytes of the labels (the printing encoder); throws when a code cannot be scanned at the label's width. */
export { encodeEscPosLabels };

/** The labels through the print engine; a print that did not go silently asks for the sheet. */
export async function printBarcodeLabel(job: { products: readonly LabelJobProduct[]; category?: string }, direct: Direct = printLabelsDirect as unknown as Direct): Promise<LabelPrintOutcome> {
  const outcome = await direct({ products: [...job.products], category: job.category ?? 'sales' });
  return outcome.silent ? outcome : { method: 'fallback-required', silent: false };
}

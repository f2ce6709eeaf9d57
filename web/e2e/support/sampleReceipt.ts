// The receipt the end-to-end print test sends: a roll layout with a QR code, an item barcode, a
// code-page character and a drawer kick, as the shop's printer would get it.
import { EscPosBuilder } from '../../src/printing/escpos/builder';
import { encodePresetReceipt } from '../../src/printing/receipt/rollReceipt';
import { sampleInvoice } from '../../src/printing/testing/fixtures';

export function sampleReceiptBytes(): Uint8Array {
  const data = sampleInvoice({ items: [...sampleInvoice().items!, { name: 'Café filter coffee 200g', qty: 1, rate: 180, amount: 180, gstRate: 5 }], totals: { subTotal: 870, taxableAmount: 870, tax: 43.5, grandTotal: 913.5 } });
  const b = new EscPosBuilder('80mm', { codePage: 'cp858' }).init();
  b.align('center').barcode('INV-101').feed(1).align('left');
  return encodePresetReceipt(b, data, {}, '80mm').openDrawer().build();
}

// The encodings the printing benchmark times: this application's builders on one 40-line
// receipt with a QR code and a barcode, and on one product label.
import { EscPosBuilder } from '../web/src/printing/escpos/builder';
import { labelLanguages } from '../web/src/printing/languages/registry';
import type { LabelSpec } from '../web/src/printing/labels/labelModel';

export const UPI = 'upi://pay?pa=lakshmi%40okbank&pn=Lakshmi%20Stores&am=724.50&cu=INR';
export const BARCODE = 'INV-000101';

/** 38 item rows plus the title and the total: 40 lines. */
export const ROWS: string[] = Array.from({ length: 38 }, (_, i) => {
  const name = `Item ${String(i + 1).padStart(2, '0')} basmati rice 1kg`;
  const amount = ((i + 1) * 37.5).toFixed(2);
  return name + ' '.repeat(48 - name.length - amount.length) + amount;
});

export function encodeOurs(): Uint8Array {
  const b = new EscPosBuilder('80mm').init();
  b.align('center').bold(true).line('LAKSHMI STORES').bold(false).align('left');
  for (const row of ROWS) b.line(row);
  b.line('TOTAL'.padEnd(41) + '7125.00');
  return b.align('center').qrCode(UPI, 6).barcode(BARCODE).align('left').cut().build();
}

export const LABEL: LabelSpec = {
  widthMm: 50,
  heightMm: 25,
  items: [
    { kind: 'text', id: 'name', x: 2, y: 2, text: 'Basmati Rice 1kg', size: 2 },
    { kind: 'text', id: 'price', x: 2, y: 7, text: 'MRP Rs 120  Rs 99', size: 1 },
    { kind: 'barcode', id: 'bc', x: 2, y: 11, value: '8901234567890', heightMm: 8, narrow: 2 },
  ],
};

export function encodeOurZpl(): Uint8Array {
  return labelLanguages.zpl.encodeLabel(LABEL, {});
}

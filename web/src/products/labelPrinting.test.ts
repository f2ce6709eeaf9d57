import { describe, expect, it } from 'vitest';
import { barcodeEditorView } from './barcodeEditor';
import { encodeEscPosLabels, hasLabelPrinter, printBarcodeLabel } from './labelPrinter';
import { labelChoices } from './labels';
import type { ProductRecord } from './productRecord';

const P = (fields: Partial<ProductRecord>) => ({ id: 'p1', name: 'Soap', ...fields }) as ProductRecord;

describe('barcode editor', () => {
  const others = [P({ id: 'p2', name: 'Gel', barcode: 'GEL-1' }), P({ id: 'p3', name: 'Oil', barcode: 'OIL1', barcodeAliases: ['OLD9'] })];
  it.each<[string, Partial<ProductRecord>, string, 'auto' | 'manual', { canSave: boolean; draw: string; note?: string }]>([
    ['the same code and source cannot be saved', { barcode: 'ABC' }, 'ABC', 'manual', { canSave: false, draw: 'ABC' }],
    ['the same code generated instead of typed can', { barcode: 'ABC' }, 'ABC', 'auto', { canSave: true, draw: 'ABC' }],
    ['a code of another product is refused', { barcode: 'ABC' }, 'OIL1', 'manual', { canSave: false, draw: 'OIL1', note: 'Already used on: Oil' }],
    ['an old code of another product is refused too', {}, 'OLD9', 'manual', { canSave: false, draw: 'OLD9', note: 'Already used on: Oil' }],
    ['a near match is only a warning', {}, 'gel1', 'manual', { canSave: true, draw: 'gel1', note: '"GEL-1" on Gel looks similar but is a different code.' }],
    ['without a barcode the SKU is previewed', { sku: 'SK-7' }, '', 'manual', { canSave: false, draw: 'SK-7', note: "No barcode saved. Labels would print the product's SKU instead. Type one above." }],
    ['a code with a double quote draws nothing', {}, 'A"B', 'manual', { canSave: false, draw: '' }],
    ['long codes warn', {}, 'X'.repeat(21), 'manual', { canSave: true, draw: 'X'.repeat(21), note: 'Long codes print with thin bars on small labels and scan slower.' }],
  ])('%s', (_n, fields, input, source, want) => {
    const v = barcodeEditorView(P(fields), input, source, others);
    expect(v.canSave).toBe(want.canSave);
    expect(v.drawCode).toBe(want.draw);
    if (want.note) expect(v.notes).toContain(want.note);
  });
});

describe('label printer path', () => {
  it('starts copies at the stock, at least one', () => {
    expect(labelChoices([P({ qty: 3 }), P({ id: 'p2', qty: 0 })]).map((c) => c.copies)).toEqual([3, 1]);
  });

  it('encodes one ESC/POS label per copy and skips products without a scannable code', () => {
    const bytes = Array.from(encodeEscPosLabels([{ id: 'a', name: 'Soap', barcode: '1234', copies: 2 }, { name: 'Bad', barcode: 'A"B' }], 50, 25, 3));
    expect(bytes.slice(0, 2)).toEqual([0x1b, 0x40]);
    const printed = bytes.filter((b, i) => b === 0x1d && bytes[i + 1] === 0x6b).length;
    expect(printed).toBe(2);
    expect(bytes.filter((b, i) => b === 0x1d && bytes[i + 1] === 0x0c).length).toBe(2);
  });

  it('refuses a code too long for the label', () => {
    expect(() => encodeEscPosLabels([{ name: 'Long', barcode: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' }], 25, 25, 3)).toThrow('is too long to scan on a 25 mm label');
  });

  it('asks for the sheet when the print did not go silently, and says how it printed when it did', async () => {
    expect(hasLabelPrinter({ getLabelPrinter: () => null })).toBe(false);
    const products = [{ name: 'Soap', barcode: '1234' }];
    expect(await printBarcodeLabel({ products }, async () => ({ method: 'fallback-required', silent: false }))).toEqual({ method: 'fallback-required', silent: false });
    expect(await printBarcodeLabel({ products }, async () => ({ method: 'engine-tspl', silent: true, labels: 1 }))).toEqual({ method: 'engine-tspl', silent: true, labels: 1 });
  });
});

import { describe, expect, it } from 'vitest';
import { writeXlsx } from '../core/files/workbook';
import { readSheet } from '../products/spreadsheetImport';
import { cellNumber, itemsTemplate, mergeImported, readItemRows } from './purchaseItemsSheet';

describe('the bill editor\'s items sheet', () => {
  it('the template, written and read back, imports as its sample line', () => {
    for (const variant of [false, true]) {
      const { book, fileName } = itemsTemplate(variant);
      const rows = readSheet(writeXlsx(book));
      expect(rows[0][0]).toBe('Product Name');
      const { lines, variant: isVariant } = readItemRows(rows, { gst: true, products: [] });
      expect([fileName.endsWith('.xlsx'), isVariant, lines.length]).toEqual([true, variant, 1]);
      expect(lines[0]).toMatchObject(variant ? { description: 'Jeanspent Regular', shadeCode: 'B', size: '36', colour: 'Black', qty: '10', rate: '450', gstRate: '5', hsn: '6203' }
        : { description: 'Sample Product A', qty: '10', unit: 'pcs', rate: '150.5', gstRate: '18', hsn: '8517' });
    }
  });

  it('reads columns by the titles people use; empty cells take defaults or the known product', () => {
    const rows = [
      ['S.No', 'Item', 'QTY', 'UOM', 'Price', 'Tax %', 'HSN/SAC'],
      [1, 'Toor Dal', '', 'Kg', '', '', ''],
      [2, 'Widget', '3', 'crate', '₹1,250.50', '12%', '8471'],
      [3, '', '5', '', '10', '', ''],
    ];
    const { lines } = readItemRows(rows, { gst: true, products: [{ id: 'p1', name: 'toor dal', buyPrice: 90, gstRate: 5, hsn: '0713', unit: 'kg' }] });
    expect(lines.map((l) => [l.description, l.qty, l.unit, l.rate, l.gstRate, l.hsn, l.productId])).toEqual([
      ['Toor Dal', '1', 'kg', '90', '5', '0713', 'p1'], ['Widget', '3', 'pcs', '1250.5', '12', '8471', null],
    ]);
    expect(readItemRows(rows, { gst: false, products: [] }).lines[1].gstRate).toBe('0');
  });

  it.each([
    [[['Product Name']], 'No rows found in the imported file'],
    [[['Qty', 'Rate'], [1, 2]], 'No valid items found in the file. Ensure the "Product Name" column is filled.'],
  ])('refuses a sheet without items: %j', (rows, message) => expect(() => readItemRows(rows, { gst: false, products: [] })).toThrow(message));

  it('numbers and where imported lines go', () => {
    expect([cellNumber(' ₹ 1,00,000 '), cellNumber('abc'), cellNumber(''), cellNumber(7)]).toEqual([100000, 0, 0, 7]);
    const one = { description: 'A', qty: '1', rate: '5' };
    expect(mergeImported([{ description: '', qty: '1', rate: '' }], [one])).toEqual([one]);
    expect(mergeImported([one], [one])).toHaveLength(2);
  });
});

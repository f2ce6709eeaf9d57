import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../productRecord';
import { gridOfItems, parsePastedLine, parsePastedText, pastedItemsToRows } from './smartPaste';

describe('pasted lines', () => {
  it.each([
    ['Lux Soap 10 35', { name: 'Lux Soap', qty: 10, rate: 35 }],
    ['Tata Tea x5 @120', { name: 'Tata Tea', qty: 5, rate: 120 }],
    ['3 x Pen @ ₹10', { name: 'Pen', qty: 3, rate: 10 }],
    ['Parle-G, 24, 10', { name: 'Parle-G', qty: 24, rate: 10 }],
    ['Rice 25kg\t2\t1,250', { name: 'Rice 25kg', qty: 2, rate: 1250 }],
    ['1. Notebook 200 pg - 12', { name: 'Notebook 200 pg', qty: 12, rate: 0 }],
    ['iPhone 15 case 4 pcs Rs. 199/-', { name: 'iPhone 15 case', qty: 4, rate: 199 }],
    ['Charger', { name: 'Charger', qty: 1, rate: 0 }],
  ])('%s', (line, item) => expect(parsePastedLine(line)).toEqual(item));

  it('skips lines without a name and marks known products', () => {
    const items = parsePastedText('\n  \n12 40\nlux soap 2 35\n', [{ id: 'p1', name: 'Lux Soap' }]);
    expect(items).toEqual([{ name: 'lux soap', qty: 2, rate: 35, productId: 'p1' }]);
  });

  it('become grid rows: names merged, a known product lends its details, pasted values win', () => {
    const products = [{ id: 'p1', name: 'Lux Soap', hsn: '3401', buyPrice: 28, sellPrice: 40, vendor: 'Ravi Traders', category: 'Bath', unit: 'pcs' }] as ProductRecord[];
    const rows = pastedItemsToRows(parsePastedText('Lux soap 2\nLux Soap 3 35\nNew Comb 5 20'), products);
    expect(rows.map((r) => [r.name, r.qty, r.sell, r.vendor, r.buy, r.hsn, r.existingProductId])).toEqual([
      ['Lux soap', '5', '35', 'Ravi Traders', '28', '3401', 'p1'],
      ['New Comb', '5', '20', '', '', '', undefined],
    ]);
  });

  it('bill items: merged by name, linked only to one whole-word match, and at least three rows', () => {
    const products = [{ id: 'box', name: 'Pencil Box', sellPrice: 60 }, { id: 'k', name: 'Steel Kettle 1L', buyPrice: 500, sellPrice: 800, hsn: '7323' }, { id: 'v', name: 'Steel Kettle 1L Red', parentId: 'k' }] as ProductRecord[];
    const { rows, count } = gridOfItems([{ name: 'Pen', qty: 10, rate: 5, vendor: 'Sri Lakshmi' }, { name: 'steel kettle', qty: 2, rate: 0, vendor: 'Sri Lakshmi' }, { name: 'Steel Kettle', qty: 1, rate: 790, vendor: '' }], products);
    expect(count).toBe(2);
    expect(rows).toHaveLength(3);
    expect(rows.map((r) => [r.name, r.qty, r.sell, r.vendor, r.existingProductId, r.hsn])).toEqual([
      ['Pen', '10', '5', 'Sri Lakshmi', undefined, ''],
      ['steel kettle', '3', '790', 'Sri Lakshmi', 'k', '7323'],
      ['', '', '', '', undefined, ''],
    ]);
  });
});

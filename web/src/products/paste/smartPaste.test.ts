import { describe, expect, it } from 'vitest';
import type { ProductRecord } from '../productRecord';
import { parseSmartPaste } from '../../scanning/billLines';
import { gridOfItems, pastedItemsToRows } from './smartPaste';

describe('pasted items as grid rows', () => {
  it('become grid rows: names merged, a known product lends its details, pasted values win', () => {
    const products = [{ id: 'p1', name: 'Lux Soap', hsn: '3401', buyPrice: 28, sellPrice: 40, vendor: 'Ravi Traders', category: 'Bath', unit: 'pcs' }] as ProductRecord[];
    const rows = pastedItemsToRows(parseSmartPaste('Lux soap - 2 pcs\nLux Soap - 3 pcs - 35\nNew Comb - 5 pcs - 20', ['Lux Soap']), products);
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

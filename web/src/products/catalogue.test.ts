import { readFileSync } from 'node:fs';
import { utils, write } from '@e965/xlsx';
import { describe, expect, it } from 'vitest';
import { getProductCode, labelChoices, sheetLabels } from './labels';
import { nameSimilarity } from '../core/utils';
import { buildProductRows, checkFormName, groupProducts, listTotals, similarProducts, type ListFilters } from './productList';
import type { ProductRecord } from './productRecord';
import { IMPORT_LIMITS, ImportError, TEMPLATE_HEADERS, TEMPLATE_MESSAGE, exportWorkbook, importRows, readSheet, rowsFromSheet, templateWorkbook } from './spreadsheetImport';

const book = (rows: unknown[][]) => new Uint8Array(write((() => { const wb = utils.book_new(); utils.book_append_sheet(wb, utils.aoa_to_sheet(rows), 'S'); return wb; })(), { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
const H = [...TEMPLATE_HEADERS];

describe('spreadsheet import', () => {
  it('reads the template back into grid rows, dates and numbers as texts', () => {
    const rows = importRows(templateWorkbook('2024-02-03'));
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ name: 'Sample Product', category: 'General', subCategory: 'Cover', vendor: 'Supplier Name', buy: '100', sell: '150', qty: '10', stockDate: '2024-02-03', hsn: '8517', barcode: '', unit: 'pcs' });
  });

  it.each<[string, unknown[][], Record<string, string> | string]>([
    ['a spreadsheet day number becomes a date', [H, ['Tea', '', '', 'R', 1, 2, '', '', 3, 45292, '', '', '', '', '']], { stockDate: '2024-01-01', buy: '1', qty: '3' }],
    ['headers match in any case and spacing', [H.map((h) => ` ${h.toUpperCase().replace(' ', '_')} `), ['Tea']], { name: 'Tea' }],
    ['an extra MRP column does not replace Sell', [[...H, 'MRP'], ['Tea', '', '', '', '', '150', '', '', '', '', '', '', '', '', '', '999']], { sell: '150' }],
    ['a renamed template column is refused', [H.map((h) => (h === 'Stock Date' ? 'Date' : h)), ['Tea']], TEMPLATE_MESSAGE],
    ['rows without a name are dropped; none left is refused', [H, ['', 'General'], ['  ']], TEMPLATE_MESSAGE],
    ['empty cells keep the row defaults', [H, ['Tea', '', '', '', '', '', '', '', '', '', '', '', '', '', '']], { unit: 'pcs', min: '5', gst: '18' }],
    ['a formula cell stays text: nothing in a cell runs', [H, ['=HYPERLINK("http://x","y")', 'cmd|calc']], { name: '=HYPERLINK("http://x","y")', category: 'cmd|calc' }],
  ])('%s', (_t, sheet, want) => {
    if (typeof want === 'string') expect(() => rowsFromSheet(sheet)).toThrow(want);
    else expect(rowsFromSheet(sheet)[0]).toMatchObject(want);
  });

  it('refuses a broken file, an empty one and files past the limits with a clear error', () => {
    const broken = readFileSync(new URL('./fixtures/broken.xlsx', import.meta.url));
    expect(() => readSheet(broken)).toThrow(ImportError);
    expect(() => readSheet(broken)).toThrow(/could not be read as a spreadsheet/);
    expect(() => readSheet(new Uint8Array(0))).toThrow('The file is empty.');
    expect(() => readSheet(book([H]), { ...IMPORT_LIMITS, bytes: 100 })).toThrow(/larger than/);
    expect(() => readSheet(book([Array.from({ length: 70 }, (_, i) => `c${i}`)]))).toThrow('The sheet has more than 64 columns.');
    expect(() => readSheet(book([H, ['a'], ['b'], ['c']]), { ...IMPORT_LIMITS, rows: 2 })).toThrow('The sheet has more than 2 rows.');
  });

  it('a sheet whose keys try to reach the object prototype leaves it clean', () => {
    rowsFromSheet([[...H, '__proto__', 'constructor'], ['Tea', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '{"polluted":1}', 'x']]);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it('an export imports back unchanged', () => {
    const p: ProductRecord = { id: '1', name: 'Soap', category: 'Bath', vendor: 'Ravi', buyPrice: 10, sellPrice: 12, qty: 4, stockDate: '2024-05-06', unit: 'pcs', minStock: 2, gstRate: 18, hsn: '3401', barcode: 'ABC1' };
    expect(importRows(exportWorkbook([p], 'product'))[0]).toMatchObject({ name: 'Soap', category: 'Bath', vendor: 'Ravi', buy: '10', sell: '12', qty: '4', stockDate: '2024-05-06', min: '2', hsn: '3401', barcode: 'ABC1' });
  });
});

describe('products list', () => {
  const products: ProductRecord[] = [
    { id: 'shirt', name: 'Shirt', qty: 40, minStock: 5, category: 'Clothes', buyPrice: 100, sellPrice: 150 },
    { id: 'shirt-s', parentId: 'shirt', name: 'Shirt S', qty: 2, minStock: 5, buyPrice: 100, sellPrice: 150 },
    { id: 'shirt-m', parentId: 'shirt', name: 'Shirt M', qty: 10, buyPrice: 100, sellPrice: 150 },
    { id: 'soap', name: 'Soap', qty: 20, barcode: 'abc123', hsn: '3401', category: 'Bath', vendor: 'Ravi Traders', buyPrice: 10, sellPrice: 12 },
    { id: 'screen', name: 'Screen', type: 'spare', qty: 1 },
  ];
  const groups = groupProducts(products, 'product');
  const f = (over: Partial<ListFilters>): ListFilters => ({ type: 'product', category: 'All', subCategory: 'All', search: '', lowOnly: false, ...over });
  const ids = (over: Partial<ListFilters>, expanded: string[] = []) => buildProductRows(groups, f(over), new Set(expanded)).rows.map((r) => r.product.id);

  it.each<[string, Partial<ListFilters>, string[], string[]?]>([
    ['the tab shows its own type, parents only until expanded', {}, ['shirt', 'soap']],
    ['an expanded parent lists its variants', {}, ['shirt', 'shirt-s', 'shirt-m', 'soap'], ['shirt']],
    ['a parent whose variant is low shows under Low Stock Only', { lowOnly: true }, ['shirt']],
    ['names, categories and suppliers match in any case', { search: 'ravi' }, ['soap']],
    ['a variant name finds its parent', { search: 'shirt m' }, ['shirt']],
    ['barcodes match only as typed', { search: 'ABC123' }, []],
    ['a barcode as stored', { search: 'abc123' }, ['soap']],
    ['an HSN code', { search: '3401' }, ['soap']],
    ['the end of one field and the start of the next do not join', { search: 'bathravi' }, []],
    ['nor the last code and the next field', { search: '3401abc' }, []],
    ['category filter', { category: 'Bath' }, ['soap']],
  ])('%s', (_t, over, want, expanded) => {
    expect(ids(over, expanded)).toEqual(want);
  });

  it('totals count the variants of a parent instead of the parent', () => {
    expect(listTotals(buildProductRows(groups, f({})).listedParents, groups)).toEqual({ count: 3, stock: 32, buyValue: 1400, sellValue: 2040 });
    // only the passing variant counts when the parent itself does not pass
    expect(listTotals(buildProductRows(groups, f({ search: 'shirt s' })).listedParents, groups)).toMatchObject({ count: 1, stock: 2 });
  });

  it.each([
    ['Soap', 'soap ', 100], ['Soap', 'Soap Bar', 85], ['Colgate', 'Colgat', 85], ['Pepsi', 'Pepso', 80], ['Tea', 'Milk', 0], ['', 'x', 0],
  ])('similarity of %s and %s is %i', (a, b, want) => {
    expect(nameSimilarity(a, b)).toBe(want);
  });

  it('similar products: the same type, 70 and up, best first, never the edited one', () => {
    expect(similarProducts('Shirt X', products, 'product', 'shirt').map((s) => [s.product.id, s.score])).toEqual([['shirt-s', 86], ['shirt-m', 86]]);
    expect(similarProducts('Sh', products, 'product')).toEqual([]);
  });

  it('similar products on the Damage tab weigh the damaged records beside the form type\'s products, five at most', () => {
    const broken = Array.from({ length: 6 }, (_, i) => ({ id: `d${i}`, name: `Shirt ${i}`, type: 'damage', damagedRecord: true }));
    const got = similarProducts('Shirt M', products, 'product', null, broken);
    expect(got).toHaveLength(5);
    expect(got[0]).toMatchObject({ product: { id: 'shirt-m' }, score: 100 });
    expect(got.map((s) => s.score)).toEqual([100, 86, 86, 86, 86]);
    expect(got.filter((s) => s.product.damagedRecord).length).toBeGreaterThanOrEqual(3);
    expect(similarProducts('Shirt M', products, 'product').some((s) => s.product.damagedRecord)).toBe(false);
  });
});

describe('labels', () => {
  it('copies start at the stock, at least one; the code falls back to SKU, HSN, then a short id', () => {
    const labels = sheetLabels(labelChoices([
      { id: 'a', name: 'A', qty: 3, barcode: '890123' },
      { id: 'b', name: 'B', qty: 0, sku: 'SKU-9' },
    ]), true);
    expect(labels.map((l) => [l.code, l.name])).toEqual([['890123', 'A'], ['890123', 'A'], ['890123', 'A'], ['SKU-9', 'B']]);
    expect(getProductCode({ id: 'c', name: 'C', hsn: '3401' })).toBe('3401');
    expect(getProductCode({ id: '1234abcd-0000', name: 'D' })).toBe('1234ABCD');
    expect(sheetLabels(labelChoices([{ id: 'a', name: 'A', qty: 1 }]), false)[0].name).toBe('');
  });
});

describe('product form name checks', () => {
  const list = [
    { id: 'soap', name: 'Soap', type: 'product' }, { id: 'polo', name: 'Polo Shirt', type: 'product' }, { id: 'polo-m', name: 'Polo Shirt M', parentId: 'polo', type: 'product' },
    { id: 'bottle', name: 'Steel Bottle 1L', type: 'product' }, { id: 'gear', name: 'Gear Box', type: 'spare' },
  ] as ProductRecord[];
  it.each([
    ['editing to another product\'s name asks first', 'S.O.A.P', 'gear-x', 'product', { duplicate: 'soap' }],
    ['adding an equal name is an addition, not a question', 'soap', null, 'product', { duplicate: 'soap', variantClash: null, high: null }],
    ['adding a variant family\'s name is refused', 'polo shirt', null, 'product', { variantClash: 'polo' }],
    ['a name 90 % alike asks before adding', 'Steel Botle 1L', null, 'product', { high: 'bottle', warn: null }],
    ['a name 85 % alike only warns', 'Steel Bottle 1', null, 'product', { high: null, warn: 'bottle' }],
    ['the other tab\'s products do not count', 'Gear Box', null, 'product', { duplicate: null, high: null }],
  ])('%s', (_t, name, edited, type, want) => {
    const r = checkFormName(name, list, type, edited);
    const ids = Object.fromEntries(Object.entries(r).map(([k, v]) => [k, v && 'product' in v ? String(v.product.id) : v ? String(v.id) : null]));
    expect(ids).toMatchObject(want);
  });
});

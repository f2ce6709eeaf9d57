import { describe, expect, it } from 'vitest';
import { createBulkStockRow } from '../core/utils';
import type { GridRow } from './bulkSave';
import { autoFillHsn, clearBarcodes, duplicateGroups, fillDown, phoneFillTap, matchRowName, normalizeBarcodes, readColumnVisibility, removeRows, rowFromProduct, suggestionEntries } from './bulkGrid';
import type { ProductRecord } from './productRecord';

const row = (over: Partial<GridRow>): GridRow => ({ ...createBulkStockRow(), ...over });

describe('bulk grid', () => {
  it.each([
    ['nothing stored', null, true],
    ['unreadable text', '{oops', true],
    ['an array', '[false]', true],
    ['switched off', '{"hsn":false,"bulk":false}', false],
  ])('column visibility: %s', (_t, raw, hsn) => {
    const v = readColumnVisibility(raw);
    expect(v.hsn).toBe(hsn);
    expect(v.barcode && v.tracking).toBe(true);
  });

  it('fill down copies one field, or from a name cell the whole product of the row', () => {
    const rows = [row({ name: 'Pen', vendor: 'Ravi', buy: '5', qty: '3', barcode: 'P1', serialList: 'x' }), row({ name: 'Ink', qty: '9', existingProductId: 'ink' }), row({})];
    const one = fillDown(rows, 0, [1, 2], 'vendor');
    expect(one.map((r) => [r.name, r.vendor])).toEqual([['Pen', 'Ravi'], ['Ink', 'Ravi'], ['', 'Ravi']]);
    const all = fillDown(rows, 0, [2], 'name');
    expect(all[2]).toMatchObject({ name: 'Pen', vendor: 'Ravi', buy: '5', qty: '3', barcode: 'P1', serialList: '' });
    expect(all[2].id).toBe(rows[2].id);
    expect(all[1]).toBe(rows[1]);
  });

  it('phone fill mode: a tapped source field is copied into the same field of the cards tapped next', () => {
    const rows = [row({ name: 'Pen', vendor: 'Ravi', qty: '3' }), row({ name: 'Ink' }), row({ name: 'Clip' })];
    const a = phoneFillTap(rows, null, rows[0].id, 'vendor');
    expect(a).toMatchObject({ copied: false, source: { rowId: rows[0].id, field: 'vendor' } });
    const b = phoneFillTap(rows, a.source, rows[1].id, 'vendor');
    const c = phoneFillTap(b.rows, b.source, rows[2].id, 'vendor');
    expect(c.rows.map((r) => r.vendor)).toEqual(['Ravi', 'Ravi', 'Ravi']);
    // another field tapped becomes the new source and copies nothing
    const d = phoneFillTap(c.rows, c.source, rows[2].id, 'qty');
    expect(d).toMatchObject({ copied: false, rows: c.rows, source: { rowId: rows[2].id, field: 'qty' } });
    // a name source carries the whole row, as on the desktop
    const e = phoneFillTap(rows, { rowId: rows[0].id, field: 'name' }, rows[2].id, 'name');
    expect(e.rows[2]).toMatchObject({ name: 'Pen', vendor: 'Ravi', qty: '3', id: rows[2].id });
  });

  it('lists rows sharing a name key with their combined quantity', () => {
    expect(duplicateGroups([row({ name: 'Pen', qty: '3' }), row({ name: ' pen ', qty: '4' }), row({ name: 'Ink', qty: '1' }), row({ name: '' }), row({ name: '' })]))
      .toEqual([{ name: 'Pen', count: 2, qty: 7 }]);
  });

  it('barcode tools and HSN auto-fill count what they changed', () => {
    const rows = [row({ name: 'iPhone 13 back cover', barcode: '890 12-34' }), row({ name: 'zzqx', barcode: '' }), row({ barcode: 'AB1' })];
    expect(normalizeBarcodes(rows).rows.map((r) => r.barcode)).toEqual(['8901234', '', 'AB1']);
    expect(normalizeBarcodes(rows).count).toBe(1);
    expect(clearBarcodes(rows).count).toBe(2);
    const hsn = autoFillHsn(rows);
    expect(hsn.count).toBe(1);
    expect(hsn.rows[0].hsn).not.toBe('');
    expect(hsn.rows[1].hsn).toBe('');
  });

  it('a typed name finds the product, a parent with variants, or several candidates', () => {
    const products = [{ id: 'a', name: 'Polo Shirt' }, { id: 'v', name: 'Polo Shirt M', parentId: 'a' }, { id: 'b', name: 'Steel Bottle 1L' }, { id: 'c', name: 'Steel Bottle 2L' }] as ProductRecord[];
    expect(matchRowName('polo  shirt', products)).toMatchObject({ kind: 'variants' });
    expect(matchRowName('Steel Bottle 1L', products)).toMatchObject({ kind: 'exists', product: { id: 'b' } });
    expect(matchRowName('steel bottle', products)).toEqual({ kind: 'multiple' });
    expect(matchRowName('Kettle', products)).toEqual({ kind: 'none' });
    expect(matchRowName('Polo', [{ id: 'p', name: 'Pencil Box' }, { id: 'q', name: 'Polo Shirt' }, { id: 'r', name: 'Polo Tee' }] as ProductRecord[])).toEqual({ kind: 'none' });
  });

  it('a picked product fills its row; what it leaves empty keeps what was typed', () => {
    const r = rowFromProduct(row({ name: 'pencil', vendor: 'Sri Lakshmi', qty: '3', hsn: '9608' }), { id: 'box', name: 'Pencil Box', buyPrice: 40, sellPrice: 60, vendor: '', category: 'Stationery' } as ProductRecord);
    expect([r.name, r.existingProductId, r.vendor, r.hsn, r.buy, r.sell, r.category, r.qty]).toEqual(['Pencil Box', 'box', 'Sri Lakshmi', '9608', '40', '60', 'Stationery', '3']);
  });

  const known = ['Stationery', 'stationery', 'Station Kit', 'Toys', '', null, 'Kitchen', 'Kit A', 'Kit B', 'Kit C', 'Kit D', 'Kit E'];
  it.each([
    ['part of known values', 'sta', ['Stationery', 'Station Kit'], '+sta'],
    ['a known value in another case', 'TOYS', ['Toys'], null],
    ['at most six', 'kit', ['Station Kit', 'Kitchen', 'Kit A', 'Kit B', 'Kit C', 'Kit D'], '+kit'],
    ['nothing known', 'Pens', [], '+Pens'],
    ['trimmed', '  Toys ', ['Toys'], null],
    ['empty', '  ', [], null],
  ])('suggestions: %s', (_t, typed, values, create) => {
    expect(suggestionEntries(known, typed)).toEqual({ values, create: create && create.slice(1) });
  });

  it('removing every row keeps one', () => {
    const rows = [row({ name: 'A' }), row({ name: 'B' })];
    expect(removeRows(rows, new Set(rows.map((r) => r.id)))).toHaveLength(1);
  });
});

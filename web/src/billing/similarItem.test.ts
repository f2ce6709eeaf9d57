import { describe, expect, it } from 'vitest';
import { findSimilarProduct, prepareSimilarNames, similar, similarItemWarning } from './similarItem';

const catalogue = [{ name: 'Steel Kettle' }, { name: 'Tea Powder 1kg' }, { name: 'Pen' }];

describe('findSimilarProduct', () => {
  it.each([
    ['kettle', 'Steel Kettle'],
    ['steel-kettle 2L', 'Steel Kettle'],
    ['TEA POWDER', 'Tea Powder 1kg'],
    ['Steel Kettle', null], // the same product: the line is filled from it instead
    ['ke', null], // too short to say anything
    ['steelkettle', null], // run together it is the same name
    ['SteelKettle 2L', 'Steel Kettle'],
    ['Pencil box', null], // "Pen" is a word of its own, not the start of "Pencil"
    ['Blue pen', 'Pen'],
    ['Notebook', null],
  ])('%s → %s', (typed, want) => {
    expect(findSimilarProduct(typed, catalogue)?.name ?? null).toBe(want);
  });

  it('finds what a pass over every name found, first in the catalogue\'s order', async () => {
    const words = ['tea', 'steel', 'kettle', 'soap', 'rice', 'parle', 'g', 'x'];
    const names = Array.from({ length: 600 }, (_, i) => {
      const n = 1 + (i % 4);
      return Array.from({ length: n }, (_, j) => words[(i * (j + 3) + j) % words.length]).join([' ', '-', '.', ' / '][i % 4]) + (i % 7 === 0 ? ` ${i % 3}kg` : '');
    });
    const list = [...names.map((name, i) => ({ id: i, name })), { id: 'blank', name: '' }, { id: 'none' }, { id: 'run', name: 'steelkettlesoap' }, { id: 'short', name: 'ab' }];
    const typed = ['tea', 'Tea Steel', 'kettle soap rice', 'steelkettle', 'steelkettlesoap 2L', 'KETTLESO', 'parle-g', 'g', 'x x', 'Rice Tea Kettle Soap Parle', 'eelke', 'nothing here', 'soap 1kg', 'tea soap steel kettle rice'];
    const wants = typed.map((text) => list.find((p) => similar(text, p.name))?.id ?? null);
    await prepareSimilarNames(list);
    expect(typed.map((text) => findSimilarProduct(text, list)?.id ?? null)).toEqual(wants);
    // the fixture meets each way of matching, not only misses
    expect(wants.filter((w) => w !== null).length).toBeGreaterThan(8);
    // the same names with other stock keep the prepared look-up and answer with the new rows
    const restocked = list.map((p) => ({ ...p, qty: 3 }));
    expect(typed.map((text) => findSimilarProduct(text, restocked))).toEqual(wants.map((id) => restocked.find((p) => p.id === id) ?? null));
  });

  it('words the warning with the product in double quotes', () => {
    expect(similarItemWarning('Steel Kettle')).toBe('Similar item already in stock: "Steel Kettle". Check before adding to avoid duplicates.');
  });
});

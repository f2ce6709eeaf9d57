import { describe, expect, it } from 'vitest';
import { findSimilarProduct, similarItemWarning } from './similarItem';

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

  it('words the warning with the product in double quotes', () => {
    expect(similarItemWarning('Steel Kettle')).toBe('Similar item already in stock: "Steel Kettle". Check before adding to avoid duplicates.');
  });
});

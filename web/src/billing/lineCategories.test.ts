import { describe, expect, it } from 'vitest';
import { categoryChoices, subCategoryChoices } from './lineCategories';

const products = [
  { category: 'Mobiles', subCategory: 'Android' },
  { category: 'mobiles', subCategory: 'iPhone' },
  { category: 'Accessories', subCategory: 'Covers' },
  { category: '', subCategory: 'Loose' },
  { category: 'General', subCategory: ' ' },
  { category: 'Mobiles', subCategory: 'android' },
];

describe('hand-typed line categories', () => {
  it.each<[string, unknown, string[]]>([
    ['General first, one spelling per category, sorted ignoring case', '', ['General', 'Accessories', 'Mobiles']],
    ['a category the cashier added stays on offer', 'Toys', ['General', 'Accessories', 'Mobiles', 'Toys']],
    ['a known category typed in another case adds nothing', 'ACCESSORIES', ['General', 'Accessories', 'Mobiles']],
  ])('%s', (_name, current, want) => {
    expect(categoryChoices(products, current)).toEqual(want);
  });

  it.each<[string, unknown, unknown, string[]]>([
    ['only the sub-categories of the chosen category', 'MOBILES', '', ['Android', 'iPhone']],
    ['no category means General, blanks dropped', '', '', ['Loose']],
    ['a new sub-category stays on offer', 'Accessories', 'Straps', ['Covers', 'Straps']],
    ['a new category has only its own', 'Toys', '', []],
  ])('%s', (_name, category, current, want) => {
    expect(subCategoryChoices(products, category, current)).toEqual(want);
  });
});

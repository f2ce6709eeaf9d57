import { describe, expect, it } from 'vitest';
import { HSN_SUGGESTIONS, findHsnByCode, resolveHsnGstRate, searchHsn, suggestHsnCode } from './hsnSuggestions';

describe('HSN suggestions', () => {
  it('holds the 45 codes in table order', () => {
    expect(HSN_SUGGESTIONS).toHaveLength(45);
    expect(HSN_SUGGESTIONS[0].code).toBe('8517');
    expect(HSN_SUGGESTIONS.at(-1)?.code).toBe('9987');
  });

  it.each([
    ['Samsung Galaxy back cover', '8517 79 90'],
    ['Cotton Tee', '6109'],
    ['Amul Milk 1L', '0401'],
    ['Screen repair labour', '9987'],
    ['Asian paints primer', '3208'],
  ])('%s suggests %s', (name, code) => expect(suggestHsnCode(name)?.code).toBe(code));

  it.each([
    ['Steel almirah', '9403'],
    ['Dell laptop', '8471'],
    ['laptop', '8471'],
  ])('matches whole words only: %s is %s, not apparel', (name, code) => expect(suggestHsnCode(name)?.code).toBe(code));

  it.each(['steel rod', 'Oppo Vivo', 'xyz'])('gives nothing for %j (keywords alone stay under the threshold)', (name) => {
    expect(suggestHsnCode(name)).toBeNull();
  });

  it('finds codes by the longest prefix, blanks ignored', () => {
    expect(findHsnByCode('85177990')?.code).toBe('8517 79 90');
    expect(findHsnByCode('8517 12')?.code).toBe('8517');
    expect(findHsnByCode('A517')).toBeNull();
  });

  it.each([
    ['6109', 999, 5, true],
    ['6109', 2500, 5, true],
    ['6109', 2500.01, 12, true],
    ['6109', 0, 5, false],
    ['8517', 5000, 18, false],
  ])('rates %s at %s as %s%%, tiered: %s', (code, price, rate, tier) => {
    expect(resolveHsnGstRate(code, price)).toMatchObject({ rate, _priceTier: tier });
  });

  it('has no rate for an unknown apparel code', () => expect(resolveHsnGstRate('6105', 3000)).toBeNull());

  it('searches codes, descriptions and keywords', () => {
    expect(searchHsn('').length).toBe(45);
    expect(searchHsn('saree').map((x) => x.code)).toEqual(['6204']);
    expect(searchHsn('8517').length).toBe(2);
  });
});

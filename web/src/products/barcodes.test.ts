import { describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { sayBarcodeProblem } from './barcodeTexts';
import { applyBarcodeChange, ean13CheckDigit, findBarcodeConflict, generateEan13Barcode, getBarcodeAliases, matchProductByCode, sanitizeBarcode, validateBarcode } from './barcodes';

describe('cleaning and checking a barcode', () => {
  it.each([
    ['ABC  123', 'ABC 123'],
    ['ABC\t123', 'ABC 123'],
    ['\u200B8901234\uFEFF', '8901234'],
    ['  X1 ', 'X1'],
  ])('%j is cleaned to %j', (input, out) => expect(sanitizeBarcode(input)).toBe(out));

  it('refuses what a label printer or a CSV cannot carry', () => {
    expect(validateBarcode('1'.repeat(49)).errors).toEqual(['Barcode is too long (49). Use at most 48 characters.']);
    expect(validateBarcode('AB"C').errors).toEqual(['Barcode cannot contain a double quote (").']);
    const accent = validateBarcode('CAFé');
    expect(accent.errors[0].endsWith('Remove: é')).toBe(true);
    expect(validateBarcode('  ').empty).toBe(true);
  });

  it('names each refusal by a code the screen says in the chosen language', async () => {
    const check = validateBarcode(`${'1'.repeat(48)}"é`);
    expect(check.problems).toEqual([{ code: 'tooLong', length: 50, max: 48 }, { code: 'quote' }, { code: 'notAscii', chars: 'é' }]);
    expect(check.problems.map(sayBarcodeProblem)).toEqual(check.errors);
    await i18n.changeLanguage('hi');
    try {
      expect(check.problems.map(sayBarcodeProblem)).toEqual([
        'बारकोड बहुत लंबा है (50)। अधिकतम 48 अक्षर रखें।', 'बारकोड में डबल कोट (") नहीं हो सकता।',
        'बारकोड में केवल अंग्रेज़ी अक्षर, अंक और चिह्न हो सकते हैं। हटाएँ: é',
      ]);
    } finally {
      await i18n.changeLanguage('en');
    }
  });

  it('generates in-store EAN-13 codes with a check digit, and gives up after 200 collisions', () => {
    const code = generateEan13Barcode(new Set());
    expect(code).toMatch(/^2\d{12}$/);
    expect(ean13CheckDigit(code.slice(0, 12))).toBe(Number(code[12]));
    expect(ean13CheckDigit('400638133393')).toBe(1);
    const always = generateEan13Barcode([], () => 0);
    expect(generateEan13Barcode([always], () => 0)).toBe('');
  });

  it('keeps the old code as an alias when the barcode changes', () => {
    const p = { barcode: 'OLD1', barcodeAliases: '["A1"]' };
    expect(getBarcodeAliases(p)).toEqual(['A1']);
    expect(applyBarcodeChange(p, 'A1')).toEqual({ barcode: 'A1', barcodeSource: 'manual', barcodeAliases: ['OLD1'] });
    expect(applyBarcodeChange(p, 'NEW', { keepOld: false, source: 'auto' }).barcodeAliases).toEqual(['A1']);
  });

  it('tells an exact conflict from a similar code', () => {
    const list = [{ id: '1', name: 'A', barcode: 'ab-12' }, { id: '2', name: 'B', barcode: 'XY1' }];
    expect(findBarcodeConflict(list, 'XY1').exact?.name).toBe('B');
    expect(findBarcodeConflict(list, 'XY1', '2').exact).toBeNull();
    expect(findBarcodeConflict(list, 'AB 12').similar?.name).toBe('A');
  });
});

describe('finding the product of a scanned code', () => {
  const products = [
    { id: 'p1', name: 'Upper', barcode: 'ABC123' },
    { id: 'p2', name: 'Padded', barcode: '0000012345678' },
    { id: 'p3', name: 'Sku only', barcode: '999', sku: 'SKU-7' },
    { id: 'p4', name: 'Shared A', barcode: 'S1', barcodeAliases: ['DUP'] },
    { id: 'p5', name: 'Shared B', barcode: 'S2', barcodeAliases: ['DUP'] },
    { id: 'p6', name: 'Dashed', barcode: 'abc 777' },
    { id: 'p7', name: 'Old sticker', barcode: 'NEW9', barcodeAliases: ['OLD9'] },
  ];
  it.each([
    ['ABC123', 'Upper', 1],
    ['abc123', 'Upper', 2],
    ['12345678', 'Padded', 3],
    ['SKU-7', 'Sku only', 1],
    ['ABC-777', 'Dashed', 3],
    ['OLD9', 'Old sticker', 1],
  ])('%s finds %s at tier %i', (code, name, tier) => {
    const m = matchProductByCode(products, code);
    expect(m.product?.name).toBe(name);
    expect(m.tier).toBe(tier);
  });

  it('never picks one of two products sharing a code', () => {
    const m = matchProductByCode(products, 'DUP');
    expect(m.product).toBeNull();
    expect(m.ambiguous.map((p) => p.id)).toEqual(['p4', 'p5']);
  });

  it('answers nothing for an empty or unknown code', () => {
    expect(matchProductByCode(products, '  ')).toEqual({ product: null, ambiguous: [], tier: 0 });
    expect(matchProductByCode(products, 'NOPE').tier).toBe(0);
  });

  it('prefers a barcode over another product whose SKU holds the same text', () => {
    const list = [{ id: 'a', name: 'By sku', sku: 'X5' }, { id: 'b', name: 'By barcode', barcode: 'X5' }];
    expect(matchProductByCode(list, 'X5').product?.id).toBe('b');
  });
});

import { describe, expect, it } from 'vitest';
import { computeFitScale, computePreviewScale, getPageSizeLabel, getPageWidthMm, measureScaledHeight, normalizePageSize } from './pageSizes';
import { code128ModuleCount } from './code128';
import { findProductByCode, getProductCode, getProductCodeKind, lookupProductByCode } from './productCodes';

describe('page sizes and preview scales', () => {
  it.each([
    ['4 X 6', '4x6', 101.6, '4 × 6"'],
    ['4*6', '4x6', 101.6, '4 × 6"'],
    ['a3', 'A3', 297, 'A3'],
    ['Letter', 'A4', 210, 'A4'],
    ['', 'A4', 210, 'A4'],
  ])('%j', (value, size, width, label) => {
    expect([normalizePageSize(value), getPageWidthMm(value), getPageSizeLabel(value)]).toEqual([size, width, label]);
  });

  it.each([
    ['fit, wide container held to 1', computeFitScale({ clientWidth: 2000 }), 1],
    ['fit, 189 px is half the 100 mm reference', computeFitScale({ clientWidth: 189 }), 0.5],
    ['fit, floor', computeFitScale({ clientWidth: 60 }), 0.35],
    ['fit, no container', computeFitScale(null), 1],
    ['preview A4 at 397 px', computePreviewScale({ clientWidth: 397 }), 0.5],
    ['preview 4x6 at 397 px', computePreviewScale({ clientWidth: 397 }, 0.22, 3, '4x6'), 0.44],
    ['preview ceiling', computePreviewScale({ clientWidth: 9000 }), 3],
  ])('%s', (_n, got, want) => {
    expect(got).toBeCloseTo(want, 3);
  });

  it('measures the template root, nothing for tiny or unscaled content', () => {
    const root = { offsetHeight: 100, scrollHeight: 120 };
    expect(measureScaledHeight({ querySelector: () => root, offsetHeight: 5 }, 0.5)).toBe(60);
    expect(measureScaledHeight({ offsetHeight: 7 }, 1)).toBe(0);
    expect(measureScaledHeight({ offsetHeight: 100 }, 0)).toBe(0);
  });
});

describe('product codes', () => {
  it.each([
    [{ barcode: '  ', sku: 'ABC1' }, 'sku', 'ABC1'],
    [{ barcode: '890 123\u200b', sku: 'X' }, 'barcode', '890 123'],
    [{ hsn: '0902', id: 'p1' }, 'hsn', '0902'],
    [{ id: ' P42 ' }, 'id', 'P42'],
    [{ id: '1b4e28ba-2fa1-11d2-883f-0016d3cca427' }, 'none', ''],
  ])('%j', (product, kind, code) => {
    expect([getProductCodeKind(product), getProductCode(product)]).toEqual([kind, code]);
  });

  it('finds by exact code first, then loosely, and reports ties', () => {
    const products = [{ id: '1', barcode: 'AB-12' }, { id: '2', barcode: 'ab12x', barcodeAliases: ['OLD1'] }, { id: '3', sku: 'S1' }, { id: '4', sku: 'S1' }];
    expect(findProductByCode(products, 'OLD1')?.id).toBe('2');
    expect(lookupProductByCode(products, 'ab 12')).toMatchObject({ product: { id: '1' }, tier: 2 });
    expect(lookupProductByCode(products, 'S1')).toMatchObject({ product: null, tier: 3 });
    expect(lookupProductByCode(products, 'S1').ambiguous).toHaveLength(2);
    expect(findProductByCode(products, 'none')).toBeNull();
  });

  it('counts CODE128 modules as the renderer draws them', () => {
    expect(code128ModuleCount('12345')).toBe(79);
    expect(code128ModuleCount('')).toBe(0);
    expect(code128ModuleCount('नम')).toBe(0);
  });
});

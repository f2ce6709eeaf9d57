import { describe, expect, it } from 'vitest';
import { defaultVariant, detectVariation } from './detectVariation';

describe('variant attributes in a bill line\'s name', () => {
  it.each([
    ['Polo T-Shirt Navy XL', { colour: 'Navy', size: 'XL', shade: '', cleanBaseName: 'Polo T Shirt' }],
    ['Oil 2 l', { colour: '', size: '', shade: '', cleanBaseName: 'Oil 2 l' }],
    ['Kurta 38', { colour: '', size: '38', shade: '', cleanBaseName: 'Kurta' }],
    ['Rice 5 kg 40', { colour: '', size: '', shade: '', cleanBaseName: 'Rice 5 kg 40' }],
    ['Saree shade 12B', { colour: '', size: '', shade: '12B', cleanBaseName: 'Saree' }],
    ['Shirt sh-m', { colour: '', size: 'M', shade: '', cleanBaseName: 'Shirt sh' }],
    ['Cap wht', { colour: 'White', size: '', shade: '', cleanBaseName: 'Cap' }],
    ['Sock_Blk_S', { colour: 'Black', size: 'S', shade: '', cleanBaseName: 'Sock' }],
  ])('%s', (name, want) => {
    const v = detectVariation({ name });
    expect({ colour: v.colour, size: v.size, shade: v.shade, cleanBaseName: v.cleanBaseName }).toEqual(want);
    expect(v.isVariable).toBe(!!(want.colour || want.size || want.shade));
  });

  it('keeps the attributes a line already gives', () => {
    expect(detectVariation({ name: 'Shirt Red', size: 'L', shadeCode: 'A1' })).toMatchObject({ size: 'L', shade: 'A1', colour: 'Red', isVariable: true });
  });
});

describe('the default variant of a line', () => {
  const variants = [
    { id: 'a', name: 'Polo - M · Black', size: 'M', colour: 'Black' },
    { id: 'b', name: 'Polo - XL · Navy', size: 'XL', colour: 'Navy' },
    { id: 'c', name: 'Polo - L', size: 'L' },
  ];
  it.each([
    ['the exact attributes', 'Polo Navy XL', 'b'],
    ['the best score when nothing is exact', 'Polo Navy XL sh-A7', 'b'],
    ['the first when nothing scores', 'Polo', 'a'],
  ])('%s', (_n, name, id) => expect(defaultVariant({ name }, variants)?.id).toBe(id));
  it('none without variants, the only one when there is one', () => {
    expect(defaultVariant({ name: 'X' }, [])).toBeNull();
    expect(defaultVariant({ name: 'X Red' }, [variants[2]])?.id).toBe('c');
  });
});

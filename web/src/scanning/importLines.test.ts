import { describe, expect, it } from 'vitest';
import { matchKnownName, parseBillText, parseItemLine } from './importLines';

describe('one pasted line', () => {
  it.each([
    ['Maggi x5', { name: 'Maggi', qty: 5, rate: 0 }],
    ['Maggi 5x', { name: 'Maggi', qty: 5, rate: 0 }],
    ['5 Parle G @10', { name: 'Parle G', qty: 5, rate: 10 }],
    ['Parle G 5 x 10', { name: 'Parle G', qty: 5, rate: 10 }],
    ['Parle G 5 x 10 = 50', { name: 'Parle G', qty: 5, rate: 10 }],
    ['Sugar - 2 - 45', { name: 'Sugar', qty: 2, rate: 45 }],
    ['Tata Salt 1kg 3 Rs.28', { name: 'Tata Salt 1kg', qty: 3, rate: 28 }],
    ['Surf Excel 2 pkt ₹1,250.50', { name: 'Surf Excel', qty: 2, rate: 1250.5 }],
    ['Colgate 100g qty: 4 price 55', { name: 'Colgate 100g', qty: 4, rate: 55 }],
    ['1. Good Day biscuit 3', { name: 'Good Day biscuit', qty: 3, rate: 0 }],
    ['• Dettol soap', { name: 'Dettol soap', qty: 1, rate: 0 }],
    ['Lux 3 40/-', { name: 'Lux', qty: 3, rate: 40 }],
    ['Rin Bar\t6\t12', { name: 'Rin Bar', qty: 6, rate: 12 }],
    ['Rin Bar | 6 | 12', { name: 'Rin Bar', qty: 6, rate: 12 }],
    ['चीनी 2 45', { name: 'चीनी', qty: 2, rate: 45 }],
  ])('%s', (line, want) => {
    expect(parseItemLine(line)).toEqual(want);
  });

  it.each(['', '   ', 'Item Qty Rate', 'Total 500', 'Grand Total: 1,200', '250', '12 x 4'])('%j names nothing', (line) => {
    expect(parseItemLine(line)).toBeNull();
  });
});

describe('a read name and the catalogue', () => {
  const known = ['Parle-G Biscuit', 'Maggi Noodles', 'Sugar', 'Sugar Free Gold'];

  it('keeps a short name apart from a longer product that contains it', () => {
    expect(matchKnownName('sugar', ['Sugar Free Gold'])).toBeNull();
    expect(matchKnownName('Maggi Noodle', known)).toBe('Maggi Noodles');
    expect(matchKnownName('Kettle', known)).toBeNull();
  });
});

describe('the text of a photographed bill', () => {
  it('takes the seller from the head and the rows by quantity, rate and amount', () => {
    const text = [
      'SRI LAKSHMI AGENCIES',
      'GSTIN 29ABCDE1234F1Z5',
      'Bill No 42   Date 12/06/2026',
      'Item Qty Rate Amount',
      '1 Parle G Biscuit 10 5.00 50.00',
      '2 Maggi Noodles 4 12 48',
      'Sugar 2 45 9O',
      'Tea Powder 1 %240 240',
      'CGST 2.5% 9.40',
      'Total 428.00',
      'Thank you visit again',
    ].join('\n');
    expect(parseBillText(text, ['Maggi Noodles'])).toEqual([
      { name: 'Parle G Biscuit', qty: 10, rate: 5, vendor: 'SRI LAKSHMI AGENCIES' },
      { name: 'Maggi Noodles', qty: 4, rate: 12, vendor: 'SRI LAKSHMI AGENCIES' },
      { name: 'Sugar', qty: 2, rate: 45, vendor: 'SRI LAKSHMI AGENCIES' },
      { name: 'Tea Powder', qty: 1, rate: 240, vendor: 'SRI LAKSHMI AGENCIES' },
    ]);
  });

  it('works the rate out from the amount when the middle figure is the MRP, not the rate', () => {
    expect(parseBillText('Oil Tin 3 850 2400')).toEqual([{ name: 'Oil Tin', qty: 3, rate: 800, vendor: '' }]);
  });

  it('gives nothing for text without item rows', () => {
    expect(parseBillText('Thank you\nTotal 0')).toEqual([]);
  });
});

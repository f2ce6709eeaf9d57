import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { linksToRemember, loadScanLinks, matchedItem, matchScannedItem, nameKey, parseOcrBillText, parseSmartPaste, saveScanLinks, scanLinksKey, withLinks, type StockProduct } from './billLines';
import { MemoryStorage } from '../core/env/memoryStorage';

const table = JSON.parse(readFileSync(join(__dirname, '../../../cloud/server/tests/cases/bill_lines.json'), 'utf8')) as {
  cases: Array<{ text: string; rates?: Record<string, number>; items: unknown[] }>;
};

describe('a pasted list', () => {
  it.each([
    ['Rice - 5 pcs - 1200', [], { name: 'Rice', qty: 5, rate: 1200 }],
    ['Sugar 50kg - 2 pcs @ 45', [], { name: 'Sugar - 2 pcs', qty: 50, rate: 45 }],
    ['Parle G 100', ['Parle-G 100'], { name: 'Parle G 100', qty: 1, rate: 0 }],
    ['Parle G 100', [], { name: 'Parle G', qty: 1, rate: 100 }],
    ['Maggi x5 Rs.12.50', [], { name: 'Maggi', qty: 5, rate: 12.5 }],
    ['Tea powder = 3', [], { name: 'Tea powder', qty: 3, rate: 0 }],
    ['Oil tin 1250 box', [], { name: 'Oil tin box', qty: 1, rate: 1250 }],
    ['Dal ₹1,250 vendor: Ravi Traders', [], { name: 'Dal', qty: 1, rate: 1250, vendor: 'Ravi Traders' }],
  ] as const)('%j (known %j)', (line, known, want) => {
    expect(parseSmartPaste(line, known)).toEqual([{ vendor: '', ...want }]);
  });
  it('skips blank lines and lines of figures alone', () => {
    expect(parseSmartPaste('Salt 2 pcs\n\n  \n- 40\nSoap x3')).toEqual([
      { name: 'Salt', qty: 2, rate: 0, vendor: '' }, { name: 'Soap', qty: 3, rate: 0, vendor: '' },
    ]);
  });
});

describe('bill lines', () => {
  it.each(table.cases.map((c) => [c.text, c] as const))('reads %j as the back end does', (_, c) => {
    expect(parseOcrBillText(c.text, c.rates)).toEqual(c.items);
  });
});

const stock: StockProduct[] = [
  { id: 'mc', name: 'Milk Cake' },
  { id: 's150', name: 'Soap 150g' },
  { id: 'tom', name: 'Tomato' },
  { id: 'tv', name: 'Tomato', isVariant: true },
  { id: 'svc', name: 'Repair', isService: true },
  { id: 'rp', name: 'Repair' },
  { id: 'p1', name: 'Pencil' },
  { id: 'p2', name: 'Pencel' },
];

describe('matching a read name to the stock', () => {
  it.each([
    ['Milk-Cake', 'mc', 'same'],
    ['Soap 100g', null, null],
    ['tomato', 'tom', 'same'],
    ['Repair', 'rp', 'same'],
    ['Milk Caake', 'mc', 'close'],
    ['Tomatoo', null, null], // two products named Tomato tie
    ['Pencil!', 'p1', 'same'],
    ['Pencol', null, null],
    ['', null, null],
  ])('%j → %s by %s', (read, id, how) => {
    const got = matchScannedItem(read, stock, {});
    expect(got ? [got.product.id, got.how] : [null, null]).toEqual([id, how]);
  });

  it('a remembered link wins, a server match is looked up by its name key, the server field is not kept', () => {
    expect(matchScannedItem('Tomto', stock, { [nameKey('Tomto')]: 'mc' })?.how).toBe('link');
    expect(matchScannedItem('Tomto', stock, { [nameKey('Tomto')]: 'gone' })).toBeNull();
    const item = matchedItem({ name: 'MILK CAKE 1', qty: 2, rate: 5, match: 'milk-cake' }, stock, {});
    expect(item).toEqual({ name: 'Milk Cake', qty: 2, rate: 5, vendor: '', scannedName: 'MILK CAKE 1', productId: 'mc', matchHow: 'smart' });
    expect(matchedItem({ name: 'Ghee' }, stock, {})).toEqual({ name: 'Ghee', qty: 1, rate: 0, vendor: '', scannedName: 'Ghee', matchHow: null });
  });

  it('a corrected name is remembered once, as the newest, within 500 links per store and company', () => {
    const storage = new MemoryStorage();
    const corrected = [{ ...matchedItem({ name: 'Tomto' }, stock, {}), name: 'Tomato' }, { ...matchedItem({ name: 'Xyz' }, stock, {}), name: 'Not stock' }];
    const add = linksToRemember(corrected, stock);
    expect(add).toEqual([[nameKey('Tomto'), 'tom']]);
    const first = withLinks({}, add);
    expect(first.changed).toBe(1);
    expect(withLinks(first.links, add).changed).toBe(0);
    saveScanLinks('s1', null, first.links, storage);
    expect(storage.getItem(scanLinksKey('s1', 'default'))).toBe(JSON.stringify({ tomto: 'tom' }));
    expect(matchScannedItem('Tomto', stock, loadScanLinks('s1', undefined, storage))?.how).toBe('link');
    expect(loadScanLinks('s1', 'c2', storage)).toEqual({});

    const full = Object.fromEntries(Array.from({ length: 500 }, (_, i) => [`old${i}`, 'x']));
    const capped = withLinks(full, [['old0', 'y'], ['fresh', 'z']]).links;
    expect(Object.keys(capped)).toHaveLength(500);
    expect(capped.old1).toBeUndefined();
    expect(capped.old0).toBe('y');
    expect(Object.keys(capped).slice(-2)).toEqual(['old0', 'fresh']);
  });
});

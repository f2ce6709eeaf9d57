import { describe, expect, it } from 'vitest';
import { EscPosBuilder } from './builder';

const hex = (b: Uint8Array) => Array.from(b, (x) => x.toString(16).padStart(2, '0')).join(' ');
const ascii = (s: string) => Array.from(s, (c) => c.charCodeAt(0).toString(16).padStart(2, '0')).join(' ');
const bytes = (f: (b: EscPosBuilder) => EscPosBuilder, paper?: unknown) => hex(f(new EscPosBuilder(paper)).build());

describe('EscPosBuilder golden bytes', () => {
  it.each([
    ['init', (b: EscPosBuilder) => b.init(), '1b 40'],
    ['align center / right / other', (b: EscPosBuilder) => b.align('center').align('right').align('middle'), '1b 61 01 1b 61 02 1b 61 00'],
    ['sizes', (b: EscPosBuilder) => b.size('normal').size('double-width').size('double-height').size('double').size('huge'), '1b 21 00 1b 21 20 1b 21 10 1b 21 30 1b 21 00'],
    ['bold and underline on/off', (b: EscPosBuilder) => b.bold().bold(false).underline().underline(false), '1b 45 01 1b 45 00 1b 2d 01 1b 2d 00'],
    ['empty text writes nothing, empty line only LF', (b: EscPosBuilder) => b.text('').line(), '0a'],
    ['feed', (b: EscPosBuilder) => b.feed(3), '0a 0a 0a'],
    ['cut on an empty builder', (b: EscPosBuilder) => b.cut(), '0a 0a 0a 1d 56 00'],
    ['partial cut', (b: EscPosBuilder) => b.partialCut(), '0a 0a 0a 1d 56 01'],
    ['drawer kick', (b: EscPosBuilder) => b.openDrawer(), '1b 70 00 19 fa'],
    ['empty QR appends nothing', (b: EscPosBuilder) => b.qrCode(''), ''],
    ['QR of "AB" with module 9', (b: EscPosBuilder) => b.qrCode('AB', 9),
      '1d 28 6b 04 00 31 41 32 00 1d 28 6b 03 00 31 43 09 1d 28 6b 03 00 31 45 31 1d 28 6b 05 00 31 50 30 41 42 1d 28 6b 03 00 31 51 30'],
    ['barcode CODE128 set B', (b: EscPosBuilder) => b.barcode('INV-7'), '1d 68 3c 1d 77 02 1d 48 02 1d 6b 49 07 7b 42 49 4e 56 2d 37'],
    ['raster with zero height or no bitmap', (b: EscPosBuilder) => b.raster(new Uint8Array(4), 1, 0).raster([], 1, 1), ''],
    ['raster header', (b: EscPosBuilder) => b.raster([0xff, 0x00], 1, 2), '1d 76 30 00 01 00 02 00 ff 00'],
  ])('%s', (_name, f, want) => {
    expect(bytes(f)).toBe(want);
  });

  it('sizes the QR store command by the data bytes and the raster header by the bitmap', () => {
    const qr = new EscPosBuilder().qrCode('x'.repeat(40)).build();
    expect(hex(qr.subarray(25, 33))).toBe('1d 28 6b 2b 00 31 50 30'); // pL 43
    const big = new EscPosBuilder().raster(new Uint8Array(72 * 300), 72, 300).build();
    expect(hex(big.subarray(0, 8))).toBe('1d 76 30 00 48 00 2c 01');
  });

  it.each([
    ['76mm', 48], [undefined, 48], [80, 48], ['58mm', 32], ['110mm', 66], ['203mm', 96],
  ])('paper %s has %i columns', (paper, cols) => {
    expect(new EscPosBuilder(paper).cols).toBe(cols);
  });

  it('separators fill the line', () => {
    expect(bytes((b) => b.separator(), '58mm')).toBe(ascii('-'.repeat(32)) + ' 0a');
    expect(bytes((b) => b.doubleSeparator(), '58mm')).toBe(ascii('='.repeat(32)) + ' 0a');
  });

  it('columns fit on one line or split with the right text right-aligned', () => {
    expect(bytes((b) => b.columns('Subtotal:', '100000.00'), '58mm')).toBe(ascii('Subtotal:' + ' '.repeat(14) + '100000.00') + ' 0a');
    const long = 'L'.repeat(20);
    const right = 'R'.repeat(12);
    expect(bytes((b) => b.columns(long, right), '58mm')).toBe(`${ascii(long)} 0a 1b 61 02 ${ascii(right)} 0a 1b 61 00`);
  });

  it('four and three columns keep their widths', () => {
    const out = (f: (b: EscPosBuilder) => EscPosBuilder, paper: string) => new TextDecoder().decode(f(new EscPosBuilder(paper)).build());
    expect(out((b) => b.fourColumns('Item', 'Qty', 'Rt', 'Amt'), '80mm')).toBe('Item'.padEnd(29) + 'Qty ' + ' ' + '    Rt' + ' ' + '    Amt\n');
    expect(out((b) => b.fourColumns('A very long item name here', '2', '12.5', '25'), '58mm')).toBe('A very long i' + ' 2  ' + '   12.5' + '      25\n');
    expect(out((b) => b.threeColumns('Rice basmati long grain', '2', '240.00'), '58mm')).toBe('Rice basmati lon ' + '  2   ' + '   240.00\n');
  });
});

describe('text in the printer code page', () => {
  it('sends ASCII untouched and spells the rupee sign', () => {
    expect(bytes((b) => b.line('Total ₹ 50'))).toBe(ascii('Total Rs. 50') + ' 0a');
  });

  it('selects the code page once before the first character that needs it', () => {
    const b = new EscPosBuilder('80mm', { codePage: 'cp858' }).init().line('Café').line('€5 é');
    expect(hex(b.build())).toBe(`1b 40 1b 74 13 ${ascii('Caf')} 82 0a d5 35 20 82 0a`);
    // after init the printer is back at its own default, so it is selected again
    const again = new EscPosBuilder('80mm', { codePage: 'cp437' }).init().text('é').init().text('é');
    expect(hex(again.build())).toBe('1b 40 1b 74 00 82 1b 40 1b 74 00 82');
  });

  it('never sends UTF-8: a script the page lacks is drawn, or shown as "?" without a renderer', () => {
    const plain = new EscPosBuilder().line('चावल ✓').build();
    expect(Array.from(plain).every((x) => x < 0x80)).toBe(true);
    expect(new TextDecoder().decode(plain)).toBe('???? ?\n');

    const seen: unknown[] = [];
    const drawn = new EscPosBuilder('58mm', {
      renderLine: (text, style) => {
        seen.push({ text, align: style.align, bold: style.bold, cols: style.cols });
        return { raster: new Uint8Array(48 * 2).fill(0xff), widthBytes: 48, height: 2 };
      },
    })
      .align('center').bold().line('नमस्ते').line('plain').build();
    expect(seen).toEqual([{ text: 'नमस्ते', align: 'center', bold: true, cols: 32 }]);
    // image at the left edge (it is as wide as the paper), alignment put back, then the ASCII line
    expect(hex(drawn.subarray(6, 17))).toBe('1b 61 00 1d 76 30 00 30 00 02 00');
    expect(new TextDecoder().decode(drawn.subarray(drawn.length - 6))).toBe('plain\n');
  });
});

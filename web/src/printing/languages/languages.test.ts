import { describe, expect, it } from 'vitest';
import type { LabelSpec } from '../labels/labelModel';
import { PrintError } from '../printError';
import { columnsForWidth, encodeReceipt } from './escpos';
import { encodeCode128Data, encodeQuickTsplLabels, fitBarcodeModule } from './quickLabels';
import { getLabelLanguage, labelLanguages, languageFallbackOrder } from './registry';
import { renderTextBitmap } from './textBitmap';
import { toPrinterAscii } from './printerText';

// One 50 x 25 label with every kind of item; the name tries to break out of each language's fields.
const label: LabelSpec = {
  widthMm: 50,
  heightMm: 25,
  items: [
    { kind: 'text', id: 'name', x: 2, y: 2, text: 'Tea ^FS~JR "x" \\ 250g', size: 2 },
    { kind: 'barcode', id: 'bc', x: 2, y: 8, value: 'TEA250', heightMm: 8, narrow: 2 },
    { kind: 'qr', id: 'qr', x: 38, y: 2, value: 'upi', sizeMm: 10 },
    { kind: 'rect', id: 'r', x: 0, y: 24, widthMm: 50, heightMm: 0.5 },
  ],
};
const text = (b: Uint8Array) => Buffer.from(b).toString('latin1');
const lines = (...l: string[]) => l.map((x) => x + '\r\n').join('');

describe('one label in each language', () => {
  it('ZPL keeps ^ and ~ out of the fields', () => {
    expect(text(labelLanguages.zpl.encodeLabel(label, {}))).toBe(
      lines('^XA', '^MNY', '^PW400', '^LL200', '^LH0,0', '^MD2', '^PR6', '^PON',
        "^FO16,16^A0N,23,23^FDTea FS JR 'x' \\ 250g^FS", '^FO304,16^BQN,2,3^FDMA,upi^FS',
        '^FO16,64^BY2^BCN,64,Y,N,N^FDTEA250^FS', '^FO0,192^GB400,4,4^FS', '^PQ1,0,1,N', '^XZ'),
    );
  });

  it('CPCL', () => {
    expect(text(labelLanguages.cpcl.encodeLabel(label, { copies: 2 }))).toBe(
      lines('! 0 203 203 200 2', 'PAGE-WIDTH 400', 'TONE 107', 'SPEED 3', "T 2 0 16 16 Tea ^FS~JR 'x' \\ 250g",
        'BARCODE QR 304 16 M 2 U 3', 'MA,upi', 'ENDQR', 'BARCODE-TEXT 7 0 3', 'BARCODE 128 2 1 64 16 64 TEA250', 'BARCODE-TEXT OFF',
        'LINE 0 194 400 194 4', 'GAP-SENSE', 'FORM', 'PRINT'),
    );
  });

  it('EPL doubles the backslash and never writes a double quote inside a field', () => {
    expect(text(labelLanguages.epl.encodeLabel(label, {}))).toBe(
      lines('N', 'q400', 'Q200,16', 'D8', 'S4', 'ZT', 'A16,16,0,3,1,1,N,"Tea ^FS~JR \'x\' \\\\ 250g"', 'b304,16,Q,m2,s3,eM,iA,"upi"',
        'B16,64,0,1,2,4,64,B,"TEA250"', 'LO0,192,400,4', 'P1'),
    );
    expect(text(labelLanguages.epl.encodeLabel({ widthMm: 50, heightMm: 25, items: [] }, { media: 'blackmark' }))).toContain('Q200,B16\r\n');
  });

  it('TSPL sends text as an inverted bitmap between its command lines', () => {
    const out = text(labelLanguages.tspl.encodeLabel(label, {}));
    const head = lines('SIZE 50 mm,25 mm', 'GAP 2 mm,0 mm', 'DIRECTION 0', 'DENSITY 8', 'SPEED 3', 'REFERENCE 0,0', 'CLS');
    expect(out.startsWith(head + 'BITMAP 16,16,48,32,0,')).toBe(true);
    const bitmapStart = head.length + 'BITMAP 16,16,48,32,0,'.length;
    const bitmap = out.slice(bitmapStart, bitmapStart + 48 * 32);
    expect(bitmap).toContain('\xff'); // white is 1 in TSPL
    expect(out.slice(bitmapStart + 48 * 32)).toBe(
      lines('', 'QRCODE 304,16,M,3,A,0,"upi"', 'BARCODE 16,64,"128",64,1,0,2,2,"TEA250"', 'BAR 0,192,400,4', 'PRINT 1,1'),
    );
    const turned = text(labelLanguages.tspl.encodeLabel({ widthMm: 50, heightMm: 25, items: [] }, { direction: 180, feedAfter: 3, media: 'blackmark', copies: 3 }));
    expect(turned).toBe(lines('SIZE 50 mm,25 mm', 'BLINE 2 mm,0 mm', 'DIRECTION 1', 'DENSITY 8', 'SPEED 3', 'REFERENCE 0,0', 'CLS', 'PRINT 1,3', 'FEED 24'));
  });

  it('ESC/POS prints the label as centred lines', () => {
    const out = text(labelLanguages.escpos.encodeLabel(label, {}));
    expect(out.startsWith('\x1b@\x1ba\x01\x1bE\x01\x1d!\x00Tea ^FS~JR \'x\' \\ 250g\n')).toBe(true);
    expect(out).toContain('\x1dkI\x08{BTEA250\n');
    expect(out.endsWith('\x1bd\x02')).toBe(true);
  });

  it('utility commands', () => {
    expect(text(labelLanguages.tspl.encodeCalibration({ widthMm: 40, heightMm: 30 }, { media: 'blackmark', gapMm: 2.5 }))).toBe(lines('SIZE 40 mm,30 mm', 'BLINE 2.5 mm,0 mm', 'BLINEDETECT'));
    expect(text(labelLanguages.cpcl.encodeFeed({ widthMm: 50, heightMm: 25 }, { media: 'continuous' }))).toBe(lines('! 0 203 203 200 1', 'FORM', 'PRINT'));
    expect(text(labelLanguages.zpl.statusQuery()!)).toBe('~HS');
    expect(text(labelLanguages.epl.encodeFeed({}, {}))).toBe('\r\nN\r\nP0\r\n');
    expect(() => labelLanguages.escpos.encodeCalibration({}, {})).toThrow(PrintError);
    expect(getLabelLanguage('dpl')).toBeNull();
    // a quote would close TSPL's field: it never reaches one
    const quoted = text(labelLanguages.tspl.encodeLabel({ widthMm: 50, heightMm: 25, items: [{ kind: 'barcode', x: 2, y: 2, value: 'A"B' }, { kind: 'qr', x: 30, y: 2, value: 'x" CLS' }] }, {}));
    expect(quoted).toContain(`"128",64,1,0,2,2,"A'B"\r\n`);
    expect(quoted).toContain(`,"x' CLS"\r\n`);
    expect(languageFallbackOrder('label')).toEqual(['tspl', 'cpcl', 'zpl', 'epl', 'escpos']);
  });
});

describe('status answers', () => {
  it.each([
    ['escpos', [0x12], { ready: true, paperOut: false, paperNearEnd: false }],
    ['escpos', [0x6c], { ready: false, paperOut: true, paperNearEnd: true }],
    ['tspl', [0x00], { ready: true, coverOpen: false }],
    ['tspl', [0x05], { ready: false, coverOpen: true, paperOut: true, gapError: false }],
    ['zpl', Array.from(Buffer.from('\x02030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\n\x02001,0,1,0,1,2,6,0,00000000,1,000\x03\r\n')), { ready: false, paperOut: true, coverOpen: true }],
    ['zpl', Array.from(Buffer.from('\x02030,0,1,1245\x03\r\n')), { ready: true, paused: true }],
  ] as const)('%s %j', (id, bytes, want) => {
    expect(labelLanguages[id].parseStatus(Uint8Array.from(bytes))).toMatchObject(want);
  });
  it('empty answers read as none', () => {
    expect(labelLanguages.zpl.parseStatus(new Uint8Array())).toBeNull();
    expect(labelLanguages.zpl.parseStatus(Uint8Array.from([2, 3, 13, 10]))).toBeNull();
  });
});

describe('printer-safe text and receipt lines', () => {
  it.each([
    ['₹99', 'Rs 99'],
    ['say "hi"', "say 'hi'"],
    ['  a\t\tb\nc ', 'a b c'],
    ['चाय 20', '20'],
  ])('%j -> %j', (input, want) => expect(toPrinterAscii(input)).toBe(want));

  it.each([[undefined, 32], [58, 32], [80, 48], [104, 64], [40, 22], [20, 16]])('columns for %s mm: %i', (mm, cols) => {
    expect(columnsForWidth(mm as number)).toBe(cols);
  });

  it('writes rows, rules and a cut for a cutter', () => {
    const out = text(encodeReceipt([
      { type: 'text', text: 'SHOP', align: 'center', bold: true, size: 2 },
      { type: 'row', left: 'A very long left side text here', right: 'Rs10.00' },
      { type: 'line' },
      { type: 'feed', lines: 2 },
    ], { cutter: true }, 58));
    expect(out).toBe('\x1b@\x1ba\x01\x1bE\x01\x1d!\x11SHOP\n\x1bE\x00\x1d!\x00\x1ba\x00\x1ba\x00A very long left side te Rs10.00\n' + '-'.repeat(32) + '\n\x1bd\x02\x1bd\x03\x1dVB\x00');
  });
});

describe('scripts a roll printer cannot show', () => {
  it('draws a Hindi line as an image when it can, and never sends UTF-8', () => {
    const drawn: string[] = [];
    const renderLine = (t: string) => (drawn.push(t), { raster: new Uint8Array(48), widthBytes: 48, height: 1 });
    const lines = [{ type: 'text' as const, text: 'चाय ₹20' }, { type: 'row' as const, left: 'ಕಾಫಿ', right: 'Rs30.00' }, { type: 'text' as const, text: 'Tea ₹20' }];
    const out = encodeReceipt(lines, {}, 58, { renderLine });
    expect(drawn).toEqual(['चाय ₹20', 'ಕಾಫಿ' + ' '.repeat(32 - 4 - 7) + 'Rs30.00']);
    expect(text(out)).toContain('Tea Rs 20\n');
    expect(Array.from(out).every((b) => b !== 0xe0)).toBe(true);
    expect(Array.from(encodeReceipt(lines, {}, 58)).every((b) => b < 0x80)).toBe(true);
  });
});

describe('CODE128 helpers and quick labels', () => {
  it.each([
    ['12345', [0x7b, 0x42, 0x31, 0x7b, 0x43, 23, 45]],
    ['AB12', [0x7b, 0x42, 0x41, 0x42, 0x31, 0x32]],
    ['1234', [0x7b, 0x43, 12, 34]],
  ])('data of %s', (value, want) => expect(Array.from(encodeCode128Data(value))).toEqual(want));

  it('fits the module to the label and skips codes that cannot scan', () => {
    expect(fitBarcodeModule('8901234567890', 50)).toBe(2);
    expect(fitBarcodeModule('', 50)).toBe(0);
    const out = encodeQuickTsplLabels([{ name: 'Chai "Masala"', barcode: '8901234567890', sellPrice: 40, copies: 2 }, { name: 'no code', id: 'a-b-c-d-e-f-g-h-i-j-k-l' }], 50, 25, 3);
    const labels = out.split('PRINT 1,1\r\n').filter(Boolean);
    expect(labels).toHaveLength(2);
    expect(labels[0]).toBe(['SIZE 50 mm,25 mm', 'GAP 3 mm,0 mm', 'DIRECTION 1', 'REFERENCE 0,0', 'CLS', `TEXT 8,6,"1",0,1,1,"Chai 'Masala'"`, 'BARCODE 77,22,"128",72,1,0,2,2,"8901234567890"', ''].join('\r\n'));
  });
});

describe('text bitmaps without a canvas', () => {
  it('draws ASCII in the dot font at the asked height and refuses other scripts', () => {
    const bm = renderTextBitmap('AB', 4)!;
    expect([bm.heightDots, bm.widthDots, bm.widthBytes]).toEqual([32, 42, 6]);
    expect(bm.bytes.some((b) => b !== 0)).toBe(true);
    expect(bm.hex).toHaveLength(6 * 32 * 2);
    expect(renderTextBitmap('  ', 4)).toBeNull();
    expect(() => renderTextBitmap('ಕನ್ನಡ', 4)).toThrow(/canvas with the required font/);
  });
});

describe('receipts as lines for language printers', () => {
  it('writes the roll model and the plain invoice as neutral lines', async () => {
    const { sampleInvoice } = await import('../testing/fixtures');
    const { buildReceiptLines, buildTestReceiptLines } = await import('./receiptToLines');
    const rollLines = buildReceiptLines(sampleInvoice(), { rollBuilder: true, paperMm: 80 });
    expect(rollLines).toContainEqual({ type: 'row', left: 'GRAND TOTAL:', right: 'Rs724.50', bold: true });
    expect(rollLines).toContainEqual({ type: 'row', left: 'GST 5% on 690.00', right: 'C 17.25 S 17.25' });
    const plain = buildReceiptLines(sampleInvoice({ templateSettings: {} }), { paperMm: 58, showBarcode: true });
    expect(plain).toContainEqual({ type: 'row', left: 'TOTAL:', right: 'Rs724.50', bold: true });
    expect(plain).toContainEqual({ type: 'qr', value: 'upi://pay?pa=lakshmi%40okbank&pn=Lakshmi%20Stores&am=724.50&cu=INR&tn=Inv%20INV-101', size: 5 });
    expect(plain).toContainEqual({ type: 'barcode', value: 'INV-101' });
    const out = text(encodeReceipt(buildTestReceiptLines(58), {}, 58));
    expect(out).toContain('TOTAL:                  Rs125.50\n');
    expect(out).toContain('Paper 58 mm (32 columns)\n');
  });
});

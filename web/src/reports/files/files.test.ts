import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { toCsv } from './csv';
import { sanitizeFileName } from './saveFile';
import { safeSheetNames, writeXlsx } from './workbook';

describe('xlsx writer', () => {
  const book = writeXlsx({ sheets: [
    { name: 'B2B', columns: ['Name', 'Value'], rows: [{ Name: '=HYPERLINK("x")', Value: 12.5 }, { Name: 'A & <B>', Value: -3 }] },
    { name: 'Empty', columns: ['A', 'B', 'C'], emptyColumns: ['A', 'C'], rows: [] },
  ] });
  const files = unzipSync(book);
  const sheet1 = strFromU8(files['xl/worksheets/sheet1.xml']);

  it('holds the parts a spreadsheet needs, with the sheets in order', () => {
    expect(Object.keys(files)).toEqual(expect.arrayContaining(['[Content_Types].xml', '_rels/.rels', 'xl/workbook.xml', 'xl/styles.xml', 'xl/worksheets/sheet2.xml']));
    expect(strFromU8(files['xl/workbook.xml'])).toMatch(/name="B2B".*name="Empty"/);
  });

  it('writes numbers as numbers, escapes text and keeps formula-looking text as text', () => {
    expect(sheet1).toContain('<c r="B2"><v>12.5</v></c>');
    expect(sheet1).toContain('<c r="B3"><v>-3</v></c>');
    expect(sheet1).toContain('<c r="A2" s="1" t="inlineStr"><is><t xml:space="preserve">=HYPERLINK(&quot;x&quot;)</t>');
    expect(sheet1).toContain('A &amp; &lt;B&gt;');
    expect(strFromU8(files['xl/styles.xml'])).toContain('quotePrefix="1"');
  });

  it('gives an empty sheet its titles and one empty row', () => {
    const s = strFromU8(files['xl/worksheets/sheet2.xml']);
    expect(s).toContain('<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">A</t></is></c><c r="B1" t="inlineStr"><is><t xml:space="preserve">C</t>');
    expect(s).toContain('<row r="2"/>');
  });

  it('cuts sheet names to 31 characters and keeps them apart', () => {
    const names = safeSheetNames(['x'.repeat(40), 'x'.repeat(35), 'a/b']);
    expect(names.map((n) => n.length)).toEqual([31, 31, 3]);
    expect(new Set(names).size).toBe(3);
    expect(names[2]).toBe('a_b');
  });
});

describe('CSV and file names', () => {
  it('neutralises formula-looking cells and quotes where needed', () => {
    const csv = toCsv(['a', 'b'], [{ a: '=1+1', b: 'x,y' }, { a: '@SUM(A1)', b: -5 }, { a: '+91 98', b: 'say "hi"' }]);
    expect(csv).toBe('a,b\r\n\'=1+1,"x,y"\r\n\'@SUM(A1),-5\r\n\'+91 98,"say ""hi"""\r\n');
  });

  it.each([['GSTR1 full/2024.xlsx', 'GSTR1_full_2024.xlsx'], ['', 'file'], ['a..b-c_d', 'a..b-c_d']])('sanitizeFileName(%s)', (n, want) => {
    expect(sanitizeFileName(n)).toBe(want);
  });
});

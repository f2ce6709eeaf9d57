import { strFromU8, unzipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import { toCsv } from './csv';
import { sanitizeFileName } from './saveFile';
import { safeSheetNames, writeXlsx, writeXlsxAsync } from './workbook';

/** Reads a written workbook back into plain cell values, sheet by sheet. */
function readBack(bytes: Uint8Array) {
  const files = unzipSync(bytes);
  const shared = [...strFromU8(files['xl/sharedStrings.xml']).matchAll(/<si><t[^>]*>([^<]*)<\/t><\/si>/g)].map((m) => m[1]);
  const names = [...strFromU8(files['xl/workbook.xml']).matchAll(/<sheet name="([^"]*)"/g)].map((m) => m[1]);
  const sheets = names.map((name, i) => {
    const xml = strFromU8(files[`xl/worksheets/sheet${i + 1}.xml`]);
    const rows = [...xml.matchAll(/<row[^>]*?(?:\/>|>(.*?)<\/row>)/g)].map((r) =>
      [...(r[1] ?? '').matchAll(/<c r="([A-Z]+)\d+"([^>]*)><v>([^<]*)<\/v><\/c>/g)].map((c) => {
        const value = c[2].includes('t="s"') ? { text: shared[Number(c[3])], quoted: c[2].includes('s="1"') } : Number(c[3]);
        return `${c[1]}:${JSON.stringify(value)}`;
      }));
    return { name, rows };
  });
  return { files, sheets };
}

describe('xlsx writer', () => {
  const book = { sheets: [
    { name: 'B2B', columns: ['Name', 'Gap', 'Value'], rows: [{ Name: '=HYPERLINK("x")', Value: 12.5 }, { Name: 'A & <B>', Gap: '', Value: -3 }] },
    { name: 'Empty', columns: ['A', 'B', 'C'], emptyColumns: ['A', 'C'], rows: [] },
  ] };

  it.each([['in this thread', () => Promise.resolve(writeXlsx(book))], ['with the platform deflate', () => writeXlsxAsync(book)]])('reads back what it wrote %s', async (_, write) => {
    const { files, sheets } = readBack(await write());
    expect(Object.keys(files)).toEqual(expect.arrayContaining(['[Content_Types].xml', '_rels/.rels', 'xl/styles.xml', 'xl/sharedStrings.xml']));
    expect(sheets.map((s) => s.name)).toEqual(['B2B', 'Empty']);
    const t = (text: string, quoted = false) => JSON.stringify({ text, quoted });
    expect(sheets[0].rows).toEqual([
      [`A:${t('Name')}`, `B:${t('Gap')}`, `C:${t('Value')}`],
      // Formula-looking text is stored as text under the quote-prefix style.
      [`A:${t('=HYPERLINK(&quot;x&quot;)', true)}`, 'C:12.5'],
      [`A:${t('A &amp; &lt;B&gt;')}`, 'C:-3'],
    ]);
    expect(sheets[1].rows).toEqual([[`A:${t('A')}`, `B:${t('C')}`], []]);
    expect(strFromU8(files['xl/styles.xml'])).toContain('quotePrefix="1"');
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

describe('column widths', () => {
  it('are written before the sheet data when given', () => {
    const files = unzipSync(writeXlsx({ sheets: [{ name: 'S', columns: ['A', 'B'], rows: [], widths: [12, 28] }] }));
    expect(strFromU8(files['xl/worksheets/sheet1.xml'])).toContain('<cols><col min="1" max="1" width="12" customWidth="1"/><col min="2" max="2" width="28" customWidth="1"/></cols><sheetData>');
  });
});

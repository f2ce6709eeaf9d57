// A small .xlsx writer: sheets of plain values, shared strings, no styles beyond marking text that
// would read as a formula. Written by hand because the workbook libraries took tens of seconds for
// a busy month; the zip container is fflate's.
import { strToU8, Zip, ZipDeflate, type ZipInputFile } from 'fflate';
import { looksLikeFormula } from './cellSafety';
import { CONTENT_TYPES, ROOT_RELS, STYLES, columnLetters, concatBytes as concat, workbookRels, workbookXml, xmlText } from './xlsxParts';

export interface SheetTable {
  name: string;
  columns: readonly string[];
  /** Column titles when the sheet has no rows, where they differ. */
  emptyColumns?: readonly string[];
  rows: readonly Record<string, unknown>[];
  /** Column widths in characters, in column order; the spreadsheet's default where absent. */
  widths?: readonly number[];
}

export interface Workbook { sheets: SheetTable[] }

export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export { xmlText };


/** Sheet names: at most 31 characters, none of the characters Excel refuses, unique. */
export function safeSheetNames(names: readonly string[]): string[] {
  const seen = new Set<string>();
  return names.map((raw) => {
    const base = raw.replace(/[[\]:*?/\\]/g, '_').slice(0, 31) || 'Sheet';
    let name = base;
    for (let i = 2; seen.has(name.toLowerCase()); i++) name = `${base.slice(0, 31 - String(i).length - 1)}_${i}`;
    seen.add(name.toLowerCase());
    return name;
  });
}

/** Strings are written once, in the shared table, and cells point at them. */
class SharedStrings {
  // Value → the cell after its reference, so a repeated text costs one lookup.
  private readonly cells = new Map<string, string>();
  readonly list: string[] = [];

  cell(value: string): string {
    let xml = this.cells.get(value);
    if (xml === undefined) {
      const i = this.list.length;
      this.list.push(value);
      // Style 1 carries quotePrefix: text that reads as a formula stays text even when edited.
      xml = looksLikeFormula(value) ? ` s="1" t="s"><v>${i}</v></c>` : ` t="s"><v>${i}</v></c>`;
      this.cells.set(value, xml);
    }
    return xml;
  }

  xml(): string {
    const items = this.list.map((t) => `<si><t xml:space="preserve">${xmlText(t)}</t></si>`).join('');
    return `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="${this.list.length}" uniqueCount="${this.list.length}">${items}</sst>`;
  }
}

// Every cell carries its reference: some readers place cells only by it. Empty cells are left out.
function cellXml(ref: string, value: unknown, strings: SharedStrings): string {
  if (typeof value === 'number') return Number.isFinite(value) ? '<c r="' + ref + '"><v>' + value + '</v></c>' : '';
  if (value === undefined || value === null || value === '') return '';
  if (typeof value === 'string') return '<c r="' + ref + '"' + strings.cell(value);
  if (typeof value === 'boolean') return '<c r="' + ref + '" t="b"><v>' + (value ? 1 : 0) + '</v></c>';
  return '<c r="' + ref + '"' + strings.cell(String(value));
}

const SHEET_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>';
const ROWS_PER_PIECE = 2000;

/** A sheet's XML in pieces of a few thousand rows, so no month needs one giant string. */
export function* sheetPieces(table: SheetTable, strings: SharedStrings): Generator<string> {
  const cols = table.rows.length > 0 ? table.columns : table.emptyColumns ?? table.columns;
  const letters = cols.map((_, i) => columnLetters(i));
  let head = '<row r="1">';
  cols.forEach((c, i) => { head += cellXml(letters[i] + 1, c, strings); });
  const widths = table.widths?.length
    ? `<cols>${table.widths.map((w, i) => `<col min="${i + 1}" max="${i + 1}" width="${w}" customWidth="1"/>`).join('')}</cols>`
    : '';
  yield `${SHEET_HEAD.replace('<sheetData>', `${widths}<sheetData>`)}${head}</row>${table.rows.length === 0 ? '<row r="2"/>' : ''}`;
  const rows = table.rows;
  const width = cols.length;
  let piece: string[] = [];
  for (let r = 0; r < rows.length; r++) {
    const row = rows[r];
    const n = r + 2;
    let x = '<row r="' + n + '">';
    for (let c = 0; c < width; c++) x += cellXml(letters[c] + n, row[cols[c]], strings);
    piece.push(x + '</row>');
    if (piece.length === ROWS_PER_PIECE) {
      yield piece.join('');
      piece = [];
    }
  }
  yield piece.join('') + '</sheetData></worksheet>';
}

/** One sheet's XML and its strings, for tests and small uses. */
export function sheetXml(table: SheetTable): { xml: string; strings: string[] } {
  const strings = new SharedStrings();
  return { xml: [...sheetPieces(table, strings)].join(''), strings: strings.list };
}

interface Part { name: string; pieces: () => Iterable<string> }

function packageParts(book: Workbook): { parts: Part[]; sharedStrings: () => string } {
  const names = safeSheetNames(book.sheets.map((s) => s.name));
  const n = book.sheets.length;
  const strings = new SharedStrings();
  const whole = (name: string, text: string): Part => ({ name, pieces: () => [text] });
  const parts: Part[] = [
    whole('[Content_Types].xml', CONTENT_TYPES(n)),
    whole('_rels/.rels', ROOT_RELS),
    whole('xl/workbook.xml', workbookXml(names)),
    whole('xl/_rels/workbook.xml.rels', workbookRels(n)),
    whole('xl/styles.xml', STYLES),
    ...book.sheets.map((sheet, i): Part => ({ name: `xl/worksheets/sheet${i + 1}.xml`, pieces: () => sheetPieces(sheet, strings) })),
  ];
  // The string table is complete only once every sheet has been written.
  return { parts, sharedStrings: () => strings.xml() };
}

function openZip(): { zip: Zip; done: () => Uint8Array } {
  const out: Uint8Array[] = [];
  let failure: Error | null = null;
  const zip = new Zip((err, chunk) => {
    if (err) failure = err;
    else out.push(chunk);
  });
  return { zip, done: () => { if (failure) throw failure; return concat(out); } };
}

/** The workbook's bytes, compressed in this thread. */
export function writeXlsx(book: Workbook): Uint8Array {
  const { zip, done } = openZip();
  const { parts, sharedStrings } = packageParts(book);
  const add = (name: string, pieces: Iterable<string>) => {
    const f = new ZipDeflate(name, { level: 1 });
    zip.add(f);
    for (const p of pieces) f.push(strToU8(p));
    f.push(new Uint8Array(0), true);
  };
  for (const p of parts) add(p.name, p.pieces());
  add('xl/sharedStrings.xml', [sharedStrings()]);
  zip.end();
  return done();
}

// Gzip is raw deflate between a 10-byte header and an 8-byte trailer holding the CRC-32 that the
// zip entry needs: the platform computes it, and the header and trailer are cut off here.
const GZIP_HEADER = 10;
const GZIP_TRAILER = 8;

async function nativeDeflate(zip: Zip, name: string, pieces: Iterable<string>): Promise<void> {
  const file: ZipInputFile = { filename: name, size: 0, crc: 0, compression: 8 };
  zip.add(file);
  const stream = new CompressionStream('gzip');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const reading = (async () => {
    let skip = GZIP_HEADER;
    let held = new Uint8Array(0);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return held;
      let chunk: Uint8Array = value;
      if (skip > 0) {
        const cut = Math.min(skip, chunk.length);
        chunk = chunk.subarray(cut);
        skip -= cut;
      }
      // Keep the last 8 bytes back until the stream ends: they may be the trailer.
      const joined = new Uint8Array(held.length + chunk.length);
      joined.set(held);
      joined.set(chunk, held.length);
      const keep = Math.min(GZIP_TRAILER, joined.length);
      if (joined.length > keep) file.ondata!(null, joined.slice(0, joined.length - keep), false);
      held = joined.slice(joined.length - keep);
    }
  })();
  let size = 0;
  for (const p of pieces) {
    const bytes = strToU8(p);
    size += bytes.length;
    await writer.write(bytes);
  }
  await writer.close();
  const trailer = await reading;
  file.size = size;
  file.crc = new DataView(trailer.buffer, trailer.byteOffset, 4).getUint32(0, true);
  file.ondata!(null, new Uint8Array(0), true);
}

/** The workbook's bytes, compressed by the platform's own deflate where it has one (much faster). */
export async function writeXlsxAsync(book: Workbook): Promise<Uint8Array> {
  if (typeof CompressionStream === 'undefined') return writeXlsx(book);
  const { zip, done } = openZip();
  const { parts, sharedStrings } = packageParts(book);
  for (const p of parts) await nativeDeflate(zip, p.name, p.pieces());
  await nativeDeflate(zip, 'xl/sharedStrings.xml', [sharedStrings()]);
  zip.end();
  return done();
}

// The GSTR-1 workbook's bytes. Every text cell points into the shared string table, so a sheet's
// XML is plain ASCII and is written straight into bytes, a piece at a time, each piece deflated as
// it is written: a large sheet's pieces in parallel workers while this thread writes on. The string
// table follows the sheets, once all of them are written.
import { strToU8, Zip, ZipDeflate } from 'fflate';
import { looksLikeFormula } from '../../core/files/cellSafety';
import { safeSheetNames, xmlText } from '../../core/files/workbook';
import { CONTENT_TYPES, ROOT_RELS, STYLES, columnLetters, concatBytes as concat, workbookRels, workbookXml } from '../../core/files/xlsxParts';
import type { Gstr1Table } from './buildGstr1Sheets';
import { ParallelDeflateEntry, WorkerSlots } from './parallelDeflate';

export type DeflateLevel = 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9;

export interface XlsxOptions {
  /** Deflate level, 0 to 9. */
  level?: DeflateLevel;
  /** Deflate large sheets in workers (true by default). */
  workers?: boolean;
  /** The number of cells from which a sheet goes to workers. */
  workerMinCells?: number;
  /** The size of the pieces a sheet is deflated in by workers. */
  workerPieceBytes?: number;
}

// Chosen by measurement (bench/tax-files.sh, 100,000 bills in Chromium): level 2 takes about as
// long as level 1 (under a second for the month with workers, about a second without) and makes the
// file an eighth smaller; levels 3 to 6 add time for a per cent or two of size. The file is under a
// third of the size of the same cells written by SheetJS.
export const DEFLATE_LEVEL: DeflateLevel = 2;

// Below this the workers cost more to start than the sheet takes to deflate here.
export const WORKER_MIN_CELLS = 100_000;

// A worker starts cold: a piece has to be large enough to pay for its start.
export const WORKER_PIECE_BYTES = 4 << 20;

const PIECE = 1 << 20;
// The most a cell can add: its reference, attributes and a number in full.
const CELL_ROOM = 96;

const ascii = (s: string) => Uint8Array.from(s, (c) => c.charCodeAt(0));

/** Strings are written once, in the shared table, and cells point at them. */
class SharedStrings {
  private readonly index = new Map<string, number>();
  readonly list: string[] = [];
  /** Texts a spreadsheet would run as a formula; their cells carry the quote-prefix style. */
  readonly risky: boolean[] = [];

  of(value: string): number {
    let i = this.index.get(value);
    if (i === undefined) {
      i = this.list.length;
      this.list.push(value);
      this.risky.push(looksLikeFormula(value));
      this.index.set(value, i);
    }
    return i;
  }

  *pieces(): Generator<string> {
    yield `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="${this.list.length}" uniqueCount="${this.list.length}">`;
    let piece = '';
    for (const t of this.list) {
      piece += `<si><t xml:space="preserve">${xmlText(t)}</t></si>`;
      if (piece.length > PIECE) {
        yield piece;
        piece = '';
      }
    }
    yield `${piece}</sst>`;
  }
}

/** Bytes of a sheet in pieces, each handed on full; a piece is never written to again once handed on. */
class ByteSink {
  private buf: Uint8Array;
  private at = 0;

  constructor(private readonly out: (bytes: Uint8Array, final: boolean) => void, private readonly piece = PIECE) {
    this.buf = new Uint8Array(piece);
  }

  room(n: number): void {
    if (this.at + n > this.buf.length) {
      this.out(this.buf.subarray(0, this.at), false);
      this.buf = new Uint8Array(Math.max(this.piece, n));
      this.at = 0;
    }
  }

  bytes(b: Uint8Array): void {
    const buf = this.buf;
    let at = this.at;
    for (let i = 0; i < b.length; i++) buf[at++] = b[i];
    this.at = at;
  }

  text(s: string): void {
    const buf = this.buf;
    let at = this.at;
    for (let i = 0; i < s.length; i++) buf[at++] = s.charCodeAt(i);
    this.at = at;
  }

  int(n: number): void {
    const buf = this.buf;
    if (n < 0) {
      buf[this.at++] = 45;
      n = -n;
    }
    let d = 1;
    while (d * 10 <= n) d *= 10;
    let at = this.at;
    for (; d >= 1; d = (d / 10) | 0) {
      const q = (n / d) | 0;
      buf[at++] = 48 + q;
      n -= q * d;
    }
    this.at = at;
  }

  end(): void {
    this.out(this.buf.subarray(0, this.at), true);
  }
}

const SHEET_HEAD = ascii('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>');
const SHEET_END = ascii('</sheetData></worksheet>');
const ROW_OPEN = ascii('<row r="');
const TAG_END = ascii('">');
const ROW_CLOSE = ascii('</row>');
const NUMBER = ascii('"><v>');
const TEXT = ascii('" t="s"><v>');
const RISKY_TEXT = ascii('" s="1" t="s"><v>');
const CELL_CLOSE = ascii('</v></c>');

/** Writes one sheet: the rows above the titles, the titles, then the data rows. */
function writeSheet(table: Gstr1Table, strings: SharedStrings, sink: ByteSink): void {
  const width = Math.max(table.columns.length, ...table.head.map((r) => r.length));
  const refs = Array.from({ length: width }, (_, i) => ascii(`<c r="${columnLetters(i)}`));
  // Neighbouring rows repeat a bill's texts (GSTIN, name, number, date): one lookup per change.
  const lastText: unknown[] = new Array(width).fill(undefined);
  const lastIndex: number[] = new Array(width).fill(0);
  let n = 0;
  const row = (cells: readonly unknown[]) => {
    n += 1;
    sink.room(32);
    sink.bytes(ROW_OPEN);
    sink.int(n);
    sink.bytes(TAG_END);
    for (let c = 0; c < cells.length; c++) {
      const v = cells[c];
      if (typeof v === 'number') {
        if (!Number.isFinite(v)) continue;
        sink.room(CELL_ROOM);
        sink.bytes(refs[c]);
        sink.int(n);
        sink.bytes(NUMBER);
        if (Number.isInteger(v) && Math.abs(v) < 2 ** 31) sink.int(v);
        else sink.text(String(v));
        sink.bytes(CELL_CLOSE);
      } else if (typeof v === 'string' && v !== '') {
        let i: number;
        if (v === lastText[c]) i = lastIndex[c];
        else {
          i = strings.of(v);
          lastText[c] = v;
          lastIndex[c] = i;
        }
        sink.room(CELL_ROOM);
        sink.bytes(refs[c]);
        sink.int(n);
        sink.bytes(strings.risky[i] ? RISKY_TEXT : TEXT);
        sink.int(i);
        sink.bytes(CELL_CLOSE);
      }
    }
    sink.bytes(ROW_CLOSE);
  };
  sink.bytes(SHEET_HEAD);
  for (const r of table.head) row(r);
  row(table.columns);
  for (const r of table.rows) row(r);
  sink.room(SHEET_END.length);
  sink.bytes(SHEET_END);
  sink.end();
}

/** The workbook of the tables, in their order. */
export function writeGstr1Xlsx(tables: readonly Gstr1Table[], options: XlsxOptions = {}): Promise<Uint8Array> {
  const level = options.level ?? DEFLATE_LEVEL;
  const workers = options.workers ?? true;
  const workerMinCells = options.workerMinCells ?? WORKER_MIN_CELLS;
  const pieceBytes = options.workerPieceBytes ?? WORKER_PIECE_BYTES;
  // This thread keeps writing while the workers deflate.
  const slots = new WorkerSlots(Math.max(1, (globalThis.navigator?.hardwareConcurrency ?? 4) - 1));
  return new Promise((resolve, reject) => {
    const out: Uint8Array[] = [];
    let failed = false;
    const zip = new Zip((err, chunk, final) => {
      if (failed) return;
      if (err) {
        failed = true;
        reject(err);
        return;
      }
      out.push(chunk);
      if (final) resolve(concat(out));
    });
    try {
      const whole = (name: string, text: string) => {
        const f = new ZipDeflate(name, { level });
        zip.add(f);
        f.push(strToU8(text), true);
      };
      const names = safeSheetNames(tables.map((t) => t.name));
      whole('[Content_Types].xml', CONTENT_TYPES(tables.length));
      whole('_rels/.rels', ROOT_RELS);
      whole('xl/workbook.xml', workbookXml(names));
      whole('xl/_rels/workbook.xml.rels', workbookRels(tables.length));
      whole('xl/styles.xml', STYLES);
      const strings = new SharedStrings();
      tables.forEach((t, i) => {
        const name = `xl/worksheets/sheet${i + 1}.xml`;
        if (workers && t.rows.length * t.columns.length >= workerMinCells) {
          const entry = new ParallelDeflateEntry(name, level, slots);
          zip.add(entry.file);
          writeSheet(t, strings, new ByteSink((bytes, final) => entry.push(bytes, final), pieceBytes));
          return;
        }
        const f = new ZipDeflate(name, { level });
        zip.add(f);
        writeSheet(t, strings, new ByteSink((bytes, final) => f.push(bytes, final)));
      });
      const sst = new ZipDeflate('xl/sharedStrings.xml', { level });
      zip.add(sst);
      for (const piece of strings.pieces()) sst.push(strToU8(piece));
      sst.push(new Uint8Array(0), true);
      zip.end();
    } catch (error) {
      failed = true;
      zip.terminate();
      reject(error);
    }
  });
}

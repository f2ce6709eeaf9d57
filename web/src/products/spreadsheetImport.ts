// Products from a spreadsheet: the template's columns, header aliases, and cells turned into bulk-grid
// rows. The file is outside input: it is read with limits, as values only (no formulas, no links).
import { read, utils, write, type WorkBook } from '@e965/xlsx';
import { createBulkStockRow, type BulkStockRow } from '../core/utils';
import type { ProductRecord } from './productRecord';
import { getStockDate } from './purchaseLots';

export const TEMPLATE_HEADERS = Object.freeze([
  'Name', 'Category', 'Sub Category', 'Supplier', 'Buy', 'Sell', 'Wholesale', 'Party', 'Qty', 'Stock Date', 'Unit', 'Min Stock', 'GST', 'HSN', 'Barcode',
]);

export interface ImportLimits { bytes: number; rows: number; columns: number; cellChars: number }
export const IMPORT_LIMITS: Readonly<ImportLimits> = Object.freeze({ bytes: 15 * 1024 * 1024, rows: 20_000, columns: 64, cellChars: 500 });

type GridField = keyof BulkStockRow;

const ALIASES: Record<string, GridField> = {};
for (const [field, forms] of [
  ['name', 'name productname product'], ['category', 'category cat'], ['subCategory', 'subcategory subcat'],
  ['vendor', 'supplier vendor brand'], ['buy', 'buy buyprice purchaseprice cost'], ['sell', 'sell sellprice retail retailprice mrp'],
  ['wholesale', 'wholesale wholesaleprice'], ['party', 'party partyprice friendprice partyfriendprice'], ['qty', 'qty quantity stock'],
  ['stockDate', 'stockdate openingstockdate dateadded'], ['unit', 'unit uom'], ['min', 'minstock min minqty reorder'],
  ['gst', 'gst gstrate tax'], ['hsn', 'hsn hsncode'], ['barcode', 'barcode ean upc'],
] as const) {
  for (const f of forms.split(' ')) ALIASES[f] = field;
}

export const normalizeHeader = (h: unknown) => String(h ?? '').toLowerCase().replace(/[\s._\-/\\]/g, '');

export class ImportError extends Error {}
export const TEMPLATE_MESSAGE = 'Please download the template and import again.';

/** Excel's day number (1900 system) as YYYY-MM-DD. */
function excelDate(n: number): string {
  const ms = Math.round((n - 25569) * 86_400_000);
  return new Date(ms).toISOString().slice(0, 10);
}

/**
 * Grid rows from the sheet's rows (the first is the header). The header must hold every template
 * column; columns it does not know are ignored; a later column of the same field wins only when its
 * header is the field's own (so "MRP" beside "Sell" does not replace the sell price).
 */
export function rowsFromSheet(sheet: readonly (readonly unknown[])[], make: () => BulkStockRow = createBulkStockRow): BulkStockRow[] {
  const header = (sheet[0] ?? []).map(normalizeHeader);
  const have = new Set(header);
  if (!TEMPLATE_HEADERS.every((h) => have.has(normalizeHeader(h)))) throw new ImportError(TEMPLATE_MESSAGE);
  const own = new Set(TEMPLATE_HEADERS.map(normalizeHeader));
  const columns: { index: number; field: GridField }[] = [];
  const taken = new Map<GridField, boolean>();
  header.forEach((h, index) => {
    const field = ALIASES[h];
    if (!field) return;
    const isOwn = own.has(h);
    if (taken.get(field) && !isOwn) return;
    if (taken.get(field) === undefined || isOwn) {
      for (let i = columns.length - 1; i >= 0; i--) if (columns[i].field === field) columns.splice(i, 1);
      columns.push({ index, field });
      taken.set(field, isOwn);
    }
  });
  const out: BulkStockRow[] = [];
  for (let r = 1; r < sheet.length; r++) {
    const cells = sheet[r] ?? [];
    const row = make();
    for (const { index, field } of columns) {
      const cell = cells[index];
      if (cell === undefined || cell === null || cell === '') continue;
      let value: string;
      if (field === 'stockDate' && typeof cell === 'number') value = excelDate(cell);
      else if (cell instanceof Date) value = cell.toISOString().slice(0, 10);
      else value = String(cell).trim().slice(0, IMPORT_LIMITS.cellChars);
      if (value === '') continue;
      (row as unknown as Record<string, unknown>)[field] = value;
    }
    if (String(row.name).trim()) out.push(row);
  }
  if (out.length === 0) throw new ImportError(TEMPLATE_MESSAGE);
  return out;
}

/** The first sheet of a workbook file as rows of plain values, within the limits. */
export function readSheet(data: ArrayBuffer | Uint8Array, limits: Readonly<ImportLimits> = IMPORT_LIMITS): unknown[][] {
  const size = data.byteLength;
  if (size === 0) throw new ImportError('The file is empty.');
  if (size > limits.bytes) throw new ImportError(`The file is larger than ${Math.round(limits.bytes / 1024 / 1024)} MB.`);
  let book: WorkBook;
  try {
    // values only: no formulas, styles, links or HTML are taken from the file
    book = read(data, { type: 'array', cellFormula: false, cellHTML: false, cellStyles: false, cellNF: false, bookVBA: false, sheetRows: limits.rows + 2, dense: true });
  } catch {
    throw new ImportError('The file could not be read as a spreadsheet. ' + TEMPLATE_MESSAGE);
  }
  const first = book.SheetNames[0];
  const sheet = first ? book.Sheets[first] : undefined;
  if (!sheet) throw new ImportError(TEMPLATE_MESSAGE);
  const range = sheet['!ref'] ? utils.decode_range(sheet['!ref']) : null;
  if (range && range.e.c - range.s.c + 1 > limits.columns) throw new ImportError(`The sheet has more than ${limits.columns} columns.`);
  const rows = utils.sheet_to_json<unknown[]>(sheet, { header: 1, raw: true, defval: '', blankrows: false });
  if (rows.length - 1 > limits.rows) throw new ImportError(`The sheet has more than ${limits.rows} rows.`);
  return rows.map((r) => (Array.isArray(r) ? r.slice(0, limits.columns) : []));
}

export const importRows = (data: ArrayBuffer | Uint8Array) => rowsFromSheet(readSheet(data));

function sheetFile(rows: unknown[][], sheetName: string, widths?: number[]): Uint8Array {
  const ws = utils.aoa_to_sheet(rows);
  if (widths) ws['!cols'] = widths.map((wch) => ({ wch }));
  const wb = utils.book_new();
  utils.book_append_sheet(wb, ws, sheetName);
  return new Uint8Array(write(wb, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
}

export function templateWorkbook(today: string): Uint8Array {
  const sample = ['Sample Product', 'General', 'Cover', 'Supplier Name', '100', '150', '140', '145', '10', today, 'pcs', '5', '18', '8517', ''];
  return sheetFile([[...TEMPLATE_HEADERS], sample], 'Stock Import Template', [22, 14, 14, 18, 10, 10, 12, 10, 8, 14, 8, 10, 8, 12, 16]);
}

export function exportWorkbook(products: readonly ProductRecord[], type: 'product' | 'spare'): Uint8Array {
  const rows: unknown[][] = [[...TEMPLATE_HEADERS]];
  for (const p of products) {
    rows.push([p.name, p.category ?? '', p.subCategory ?? '', p.vendor || p.brand || '', p.buyPrice ?? '', p.sellPrice ?? '', p.wholesalePrice ?? '', p.partyPrice ?? '', p.qty ?? 0, getStockDate(p), p.unit || 'pcs', p.minStock ?? '', p.gstRate ?? '', p.hsn ?? '', p.barcode ?? '']);
  }
  if (rows.length === 1) rows.push([]);
  return sheetFile(rows, type === 'spare' ? 'Spare Parts' : 'Products');
}

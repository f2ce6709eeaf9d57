// The bill editor's items spreadsheet: the template to fill, and reading a filled sheet into lines
// by the column titles people use. Pure.
import type { Workbook } from '../core/files/workbook';
import { PURCHASE_UNITS, type EditorLine } from './billLines';

type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

export function itemsTemplate(variant: boolean): { book: Workbook; fileName: string } {
  const columns = variant
    ? ['Product Name', 'Shade Code', 'Size', 'Colour', 'Quantity', 'Unit', 'Buy Rate (Excl. GST)', 'GST %', 'HSN Code']
    : ['Product Name', 'Quantity', 'Unit', 'Buy Rate (Excl. GST)', 'GST %', 'HSN Code'];
  const widths = variant ? [25, 14, 10, 14, 12, 10, 25, 12, 15] : [25, 12, 10, 25, 12, 15];
  const sample = variant ? ['Jeanspent Regular', 'B', '36', 'Black', 10, 'pcs', 450, 5, '6203'] : ['Sample Product A', 10, 'pcs', 150.5, 18, '8517'];
  return {
    book: { sheets: [{ name: 'Purchase Items Template', columns, widths, rows: [Object.fromEntries(columns.map((c, i) => [c, sample[i]]))] }] },
    fileName: variant ? 'variant_purchase_invoice_template.xlsx' : 'purchase_invoice_items_template.xlsx',
  };
}

const HEADERS = {
  name: ['product name', 'item name', 'name', 'product', 'item', 'productname', 'itemname'],
  shadeCode: ['shade code', 'shade', 'shadecode', 'shade no', 'shade_code', 'shd'],
  size: ['size', 'sizes', 'dimension', 'sz'],
  colour: ['colour', 'color', 'shade colour', 'shade color', 'clr'],
  qty: ['quantity', 'qty', 'quantity (qty)', 'quantity(qty)', 'qnty', 'quantity(pcs)', 'quantity (pcs)'],
  unit: ['unit', 'uom', 'units', 'packaging'],
  rate: ['buy rate (excl. gst)', 'buy rate (excl.', 'buy rate (excl.gst)', 'buy rate(excl. gst)', 'buy rate(excl.gst)', 'buy rate', 'rate', 'price', 'buy price', 'cost', 'buyrate'],
  gstRate: ['gst %', 'gst', 'gst rate', 'tax %', 'tax', 'gstrate', 'gstpercent', 'taxpercent', 'taxrate'],
  hsn: ['hsn code', 'hsn', 'hsncode', 'hsn/sac', 'hsn/sac code', 'hsn sac'],
} as const;

/** A cell as a number: numbers as they are, text without ₹ $ , % and spaces; anything else 0. */
export function cellNumber(v: unknown): number {
  if (typeof v === 'number') return Number.isFinite(v) ? v : 0;
  const n = Number(text(v).replace(/[₹$,%\s]/g, ''));
  return text(v) && Number.isFinite(n) ? n : 0;
}

export class ItemsSheetError extends Error {}

/** Rows of a sheet (titles first) as editor lines; a known product fills what the row leaves empty. */
export function readItemRows(rows: readonly unknown[][], a: { gst: boolean; products: readonly Obj[] }): { lines: EditorLine[]; variant: boolean } {
  if (rows.length < 2) throw new ItemsSheetError('No rows found in the imported file');
  const titles = (rows[0] ?? []).map((h) => text(h).toLowerCase());
  const col = (field: keyof typeof HEADERS) => titles.findIndex((h) => (HEADERS[field] as readonly string[]).includes(h));
  const at = Object.fromEntries((Object.keys(HEADERS) as (keyof typeof HEADERS)[]).map((f) => [f, col(f)])) as Record<keyof typeof HEADERS, number>;
  const cell = (r: unknown[], f: keyof typeof HEADERS) => (at[f] >= 0 ? r[at[f]] : '');
  const byName = new Map(a.products.map((p) => [text(p.name).toLowerCase(), p]));
  const lines: EditorLine[] = [];
  for (const r of rows.slice(1)) {
    const description = text(cell(r, 'name'));
    if (!description) continue;
    const known = byName.get(description.toLowerCase());
    const unitText = text(cell(r, 'unit')).toLowerCase();
    let unit = (PURCHASE_UNITS as readonly string[]).includes(unitText) ? unitText : 'pcs';
    let rate = cellNumber(cell(r, 'rate'));
    let gstRate = a.gst ? cellNumber(cell(r, 'gstRate')) : 0;
    let hsn = text(cell(r, 'hsn'));
    if (known) {
      if (rate === 0) rate = cellNumber(known.buyPrice);
      if (a.gst && gstRate === 0) gstRate = cellNumber(known.gstRate);
      if (!hsn) hsn = text(known.hsn);
      if (unit === 'pcs' && text(known.unit)) unit = text(known.unit);
    }
    lines.push({
      description, qty: String(cellNumber(cell(r, 'qty')) || 1), unit, rate: String(rate), hsn, gstRate: String(gstRate),
      shadeCode: text(cell(r, 'shadeCode')), size: text(cell(r, 'size')), colour: text(cell(r, 'colour')), productId: known ? text(known.id) : null,
    });
  }
  if (lines.length === 0) throw new ItemsSheetError('No valid items found in the file. Ensure the "Product Name" column is filled.');
  return { lines, variant: lines.some((l) => l.shadeCode || l.size || l.colour) };
}

/** Imported lines take the place of a single empty line, else follow the lines already there. */
export const mergeImported = (current: readonly EditorLine[], imported: readonly EditorLine[]): EditorLine[] =>
  current.length === 1 && !text(current[0].description) && cellNumber(current[0].rate) === 0 ? [...imported] : [...current, ...imported];

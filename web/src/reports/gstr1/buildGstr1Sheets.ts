// The month's sales as the GSTR-1 offline tool's sheets: for each, the summary block of rows 1 to
// 3, the column titles of row 4 and the rows from row 5, then the review list and a summary.
import type { ProductLookup, SellerSettings } from '../gstBreakdown';
import { isGstReportableInvoice } from '../gstBreakdown';
import { roundMoney } from '../money';
import { invoicesById, type Row } from '../records';
import { getDateInIST, getTodayIST } from '../../core/utils';
import { toGstr1Document } from './document';
import { createGstr1Sections, SUMMARY_SHEET } from './registry';
import { REVIEW_SHEET } from './sections/needsReview';
import type { Cell } from './section';
import type { SummaryFigure, TemplateSheet } from './template';

export interface Gstr1Table {
  name: string;
  /** Rows above the titles: the tool's summary block, empty for sheets of this system's own. */
  head: Cell[][];
  columns: readonly string[];
  rows: Cell[][];
}

export type Gstr1Sheets = Record<string, Record<string, Cell>[]>;

export const SUMMARY_NOTE = 'Import this workbook in the GST Returns Offline Tool (Import Files, Import Excel). '
  + `The sheets ${REVIEW_SHEET.name} and ${SUMMARY_SHEET} are not imported: correct the GSTINs listed in ${REVIEW_SHEET.name} and export again.`;

function figure(f: SummaryFigure, sheet: TemplateSheet, rows: Cell[][]): number {
  const c = sheet.columns.indexOf(f.under);
  if (f.figure === 'count') return new Set(rows.map((r) => r[c]).filter((v) => v !== '')).size;
  if (f.figure === 'sum') return roundMoney(rows.reduce((s, r) => s + Number(r[c] || 0), 0));
  const p = sheet.columns.indexOf(f.per!);
  const once = new Map<Cell, number>();
  for (const r of rows) if (!once.has(r[p])) once.set(r[p], Number(r[c] || 0));
  return roundMoney([...once.values()].reduce((s, v) => s + v, 0));
}

/** Rows 1 to 3 of a template sheet: its title, then each summary figure's label and value above its column. */
export function summaryBlock(sheet: TemplateSheet, rows: Cell[][]): Cell[][] {
  if (!sheet.title) return [];
  const labels: Cell[] = sheet.columns.map(() => '');
  const values: Cell[] = sheet.columns.map(() => '');
  for (const f of sheet.summary) {
    const c = sheet.columns.indexOf(f.under);
    labels[c] = f.label;
    values[c] = figure(f, sheet, rows);
  }
  return [[sheet.title], labels, values];
}

/** The return period of a month's bills ("YYYY-MM"): that of the first bill, else the current month in India. */
export function returnMonth(invoices: readonly Row[]): string {
  for (const inv of invoices) {
    const ymd = getDateInIST(inv?.date);
    if (ymd && isGstReportableInvoice(inv)) return ymd.slice(0, 7);
  }
  return getTodayIST().slice(0, 7);
}

/**
 * `originals` are the bills notes may point to (earlier months included); the month's own bills
 * are used when none are given. `month` ("YYYY-MM") decides the HSN sheets; by default the bills'.
 */
export function buildGstr1Tables(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, originals?: readonly Row[], month?: string | null): Gstr1Table[] {
  const period = month && /^\d{4}-\d{2}$/.test(month) ? month : returnMonth(invoices);
  const sections = createGstr1Sections(period);
  const byId = invoicesById(originals ?? invoices);
  for (const inv of invoices) {
    for (const s of sections) s.see?.(inv);
    if (!isGstReportableInvoice(inv)) continue;
    const doc = toGstr1Document(inv, seller, products, byId);
    if (!doc) continue;
    for (const s of sections) s.add(doc);
  }
  const tables: Gstr1Table[] = sections.map((s) => {
    const rows = s.rows();
    return { name: s.sheet.name, head: summaryBlock(s.sheet, rows), columns: s.sheet.columns, rows };
  });
  const summary: Cell[][] = [
    ['Seller GSTIN', String(seller?.gstin ?? '')],
    ['Seller State', String(seller?.state ?? '')],
    ['Return period', `${period.slice(5, 7)}${period.slice(0, 4)}`],
    ['GST enabled (billing)', seller?.isGSTEnabled ? 'Yes' : 'No'],
    ...tables.map((t): Cell[] => [`Rows in ${t.name}`, t.rows.length]),
    ['Note', SUMMARY_NOTE],
  ];
  return [...tables, { name: SUMMARY_SHEET, head: [], columns: ['Field', 'Value'], rows: summary }];
}

/** The sheets with their rows keyed by column title. */
export function buildGstr1Sheets(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, originals?: readonly Row[], month?: string | null): Gstr1Sheets {
  const out: Gstr1Sheets = {};
  for (const t of buildGstr1Tables(invoices, seller, products, originals, month)) {
    out[t.name] = t.rows.map((r) => Object.fromEntries(t.columns.map((c, i) => [c, r[i]])));
  }
  return out;
}

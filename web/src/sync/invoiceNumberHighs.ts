// The highest invoice number of each company and prefix among the stored bills, and how one write
// to the bills changes it: a write that may lower a high (a deletion, a changed number, company or
// draft mark) leaves the kept row incomplete. Pure; invoiceNumberHighsStore keeps the row.

export const INVOICE_NUMBER_HIGHS_TABLE = 'invoice_number_highs';
export const HIGHS_ROW_ID = 'invoices';

export interface ParsedInvoiceNumber {
  prefix: string;
  number: number;
  length: number;
}

export function parseInvoiceNumber(text: unknown): ParsedInvoiceNumber {
  const t = text === null || text === undefined ? '' : String(text).trim();
  if (t === '') return { prefix: 'INV-', number: 0, length: 3 };
  const m = /^(.+?)(\d+)$/.exec(t);
  if (!m) return { prefix: t || 'INV-', number: 0, length: 3 };
  return { prefix: m[1], number: parseInt(m[2], 10), length: m[2].length };
}

export interface NumberedInvoice {
  invoiceNo?: unknown;
  companyId?: unknown;
  documentStatus?: unknown;
}

const filled = (v: unknown) => v !== undefined && v !== null && String(v).trim() !== '';

export const isNumberedInvoice = (inv: NumberedInvoice | null | undefined): inv is NumberedInvoice =>
  !!inv && filled(inv.invoiceNo) && inv.documentStatus !== 'draft';

/** Company id as the bill holds it (trimmed, '' for none) → lower-case prefix → highest number. */
export type InvoiceNumberHighs = Record<string, Record<string, number>>;

export interface HighsRow {
  id: string;
  /** Whether `highs` covers every stored bill. */
  complete: boolean;
  /** Moves on with each write to the bills, so a rescan can tell it read a settled table. */
  gen: number;
  highs: InvoiceNumberHighs;
  /** Set while a pass reads the bills a slice at a time; `highs` then holds what writes raised meanwhile. */
  scan?: string;
  /** A write during that pass may have taken a high away, so the pass cannot be trusted. */
  lowered?: boolean;
}

interface Entry {
  company: string;
  prefix: string;
  number: number;
}

function entryOf(inv: NumberedInvoice | null | undefined): Entry | null {
  if (!isNumberedInvoice(inv)) return null;
  const p = parseInvoiceNumber(inv.invoiceNo);
  const company = inv.companyId === null || inv.companyId === undefined ? '' : String(inv.companyId).trim();
  return { company, prefix: p.prefix.toLowerCase(), number: p.number };
}

function raise(highs: InvoiceNumberHighs, e: Entry): void {
  const perPrefix = (highs[e.company] ??= {});
  if (!(e.prefix in perPrefix) || e.number > perPrefix[e.prefix]) perPrefix[e.prefix] = e.number;
}

/** The highs of a list of bills: what a full pass over the table gives. */
export function invoiceNumberHighsOf(invoices: Iterable<NumberedInvoice | null | undefined>, into: InvoiceNumberHighs = {}): InvoiceNumberHighs {
  const highs = into;
  for (const inv of invoices) {
    const e = entryOf(inv);
    if (e) raise(highs, e);
  }
  return highs;
}

const sameEntry = (a: Entry | null, b: Entry | null) =>
  !!a && !!b && a.company === b.company && a.prefix === b.prefix && a.number === b.number;

/**
 * The row after one write: raised by the written bills, or made incomplete when the write may
 * have taken away a bill holding a high. Pure; `before` holds the rows' earlier versions.
 */
export function highsAfterWrite(
  row: HighsRow | undefined,
  write: { kind: 'put'; before: readonly unknown[]; after: readonly unknown[] } | { kind: 'delete' },
): HighsRow {
  const gen = (row?.gen ?? 0) + 1;
  if (row && !row.complete && row.scan) {
    const spoilt: HighsRow = { id: HIGHS_ROW_ID, complete: false, gen, highs: {}, scan: row.scan, lowered: true };
    if (row.lowered || write.kind === 'delete') return spoilt;
    const highs = structuredClone(row.highs);
    for (let i = 0; i < write.after.length; i++) {
      const old = entryOf(write.before[i] as NumberedInvoice);
      const now = entryOf(write.after[i] as NumberedInvoice);
      // the pass may already have read the old number
      if (old && !sameEntry(old, now)) return spoilt;
      if (now) raise(highs, now);
    }
    return { id: HIGHS_ROW_ID, complete: false, gen, highs, scan: row.scan };
  }
  if (!row?.complete || write.kind === 'delete') return { id: HIGHS_ROW_ID, complete: false, gen, highs: {} };
  const highs = structuredClone(row.highs);
  for (let i = 0; i < write.after.length; i++) {
    const old = entryOf(write.before[i] as NumberedInvoice);
    const now = entryOf(write.after[i] as NumberedInvoice);
    if (old && !sameEntry(old, now) && old.number >= (highs[old.company]?.[old.prefix] ?? -1)) {
      return { id: HIGHS_ROW_ID, complete: false, gen, highs: {} };
    }
    if (now) raise(highs, now);
  }
  return { id: HIGHS_ROW_ID, complete: true, gen, highs };
}


/** Both sets of highs in one: the higher number of each company and prefix. */
export function mergeHighs(a: InvoiceNumberHighs, b: InvoiceNumberHighs): InvoiceNumberHighs {
  const out = structuredClone(a);
  for (const [company, perPrefix] of Object.entries(b)) {
    for (const [prefix, number] of Object.entries(perPrefix)) raise(out, { company, prefix, number });
  }
  return out;
}

// Field access on stored rows. Rows come from the local tables as loose objects whose older
// copies may use snake_case names; these helpers read them without changing them.

// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type Row = Record<string, any>;

/** The first of the named fields that is present (not undefined, null or ''). */
export function firstOf(row: Row | null | undefined, ...keys: string[]): unknown {
  if (!row) return undefined;
  for (const k of keys) {
    const v = row[k];
    if (v !== undefined && v !== null && v !== '') return v;
  }
  return undefined;
}

export function text(value: unknown): string {
  return value === undefined || value === null ? '' : String(value);
}

export function lower(value: unknown): string {
  return text(value).trim().toLowerCase();
}

export function lines(invoice: Row): Row[] {
  const l = invoice.items ?? invoice.details;
  return Array.isArray(l) ? l : [];
}

export function isDeleted(row: Row): boolean {
  return !!row.isDeleted || !!row.deletedAt;
}

const CANCELLED = new Set(['cancelled', 'canceled', 'draft', 'void']);

/** Cancelled, void and draft rows (in any letter case) are no sale. */
export function isVoidStatus(row: Row): boolean {
  return CANCELLED.has(lower(row.status)) || lower(row.documentStatus ?? row.document_status) === 'draft';
}

export function grandTotalOf(row: Row): unknown {
  return row.grandTotal ?? row.total;
}

export function invoicesById(all: readonly Row[]): Map<string, Row> {
  const m = new Map<string, Row>();
  for (const inv of all) if (inv && inv.id !== undefined) m.set(String(inv.id), inv);
  return m;
}

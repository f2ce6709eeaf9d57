// What every return section is: a sheet with its column titles, a key table that gathers the
// rows, and a writer that hands them out in the sheet's order.
import type { Row } from '../records';
import type { Gstr1Document } from './documentModel';

export type SheetRow = Record<string, string | number>;

export interface Gstr1Section {
  readonly sheet: string;
  readonly columns: readonly string[];
  /** Titles of the sheet when it has no rows, where they differ. */
  readonly emptyColumns?: readonly string[];
  add(doc: Gstr1Document): void;
  /** Every bill of the month before any is left out (cancelled ones too), for sections that count documents. */
  see?(invoice: Row): void;
  rows(): SheetRow[];
}

export type SectionFactory = () => Gstr1Section;

/** A section whose rows come one per rate group of the bills it takes. */
export function perRateGroup(sheet: string, columns: readonly string[], takes: (d: Gstr1Document) => boolean,
  row: (d: Gstr1Document, g: Gstr1Document['groups'][number]) => SheetRow): SectionFactory {
  return () => {
    const out: SheetRow[] = [];
    return {
      sheet, columns,
      add(doc) {
        if (!takes(doc)) return;
        for (const g of doc.groups) out.push(row(doc, g));
      },
      rows: () => out,
    };
  };
}

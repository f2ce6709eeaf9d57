// What every return section is: a sheet of the tool's template, a key table that gathers the rows,
// and a writer that hands them out in the sheet's column order.
import type { Row } from '../records';
import type { Gstr1Document } from './documentModel';
import { isNilGroup } from './document';
import type { TemplateSheet } from './template';

export type Cell = string | number;

export interface Gstr1Section {
  readonly sheet: TemplateSheet;
  add(doc: Gstr1Document): void;
  /** Every bill of the month before any is left out (cancelled ones too), for sections that count documents. */
  see?(invoice: Row): void;
  /** Rows in the order of `sheet.columns`. */
  rows(): Cell[][];
}

export type SectionFactory = () => Gstr1Section;

/** A section whose rows come one per taxable rate group of the bills it takes (nil-rated groups are filed apart). */
export function perRateGroup(sheet: TemplateSheet, takes: (d: Gstr1Document) => boolean,
  row: (d: Gstr1Document, g: Gstr1Document['groups'][number]) => Cell[]): SectionFactory {
  return () => {
    const out: Cell[][] = [];
    return {
      sheet,
      add(doc) {
        if (!takes(doc)) return;
        for (const g of doc.groups) if (!isNilGroup(doc, g)) out.push(row(doc, g));
      },
      rows: () => out,
    };
  };
}

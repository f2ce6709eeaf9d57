// HSN summary: every filed line by HSN, unit and rate. Credit-note lines reduce their row, quantity
// included. From May 2025 the tool keeps registered buyers' lines (B2B, CDNR) and everyone else's in
// two sheets; before, one sheet holds both.
import { roundMoney } from '../../money';
import { text } from '../../records';
import type { Gstr1Document } from '../documentModel';
import type { Cell, Gstr1Section } from '../section';
import { SERVICE_UQC, TEMPLATE, uqcOf } from '../template';

type Recipient = 'B2B' | 'B2C';

interface HsnRow { hsn: string; recipient: Recipient; description: string; uqc: string; qty: number; taxable: number; tax: number; rate: number; igst: number; cgst: number; sgst: number }

// The portal keeps a short description.
const DESCRIPTION_LENGTH = 30;

/** The one key table behind the HSN sheets. */
export class HsnTable {
  private readonly table = new Map<string, HsnRow>();

  add(doc: Gstr1Document): void {
    if (doc.kind === 'review') return;
    const recipient: Recipient = doc.kind === 'b2b' || doc.kind === 'cdnr' ? 'B2B' : 'B2C';
    // A note's lines are negative already: they reduce the row.
    for (const l of doc.gst.lines) {
      const hsn = l.hsn.replace(/\s+/g, '');
      const uqc = uqcOf(l.item.unit ?? l.item.uqc ?? l.item.selectedUnit, hsn);
      const key = `${recipient}|${hsn}|${uqc}|${l.gstRate}`;
      let r = this.table.get(key);
      if (!r) {
        const description = text(l.item.description || l.item.name || '').trim().slice(0, DESCRIPTION_LENGTH);
        r = { hsn, recipient, description, uqc, qty: 0, taxable: 0, tax: 0, rate: l.gstRate, igst: 0, cgst: 0, sgst: 0 };
        this.table.set(key, r);
      }
      if (uqc !== SERVICE_UQC) r.qty = roundMoney(r.qty + l.qty);
      r.taxable = roundMoney(r.taxable + l.taxable);
      r.tax = roundMoney(r.tax + l.tax);
      r.igst = roundMoney(r.igst + l.igst);
      r.cgst = roundMoney(r.cgst + l.cgst);
      r.sgst = roundMoney(r.sgst + l.sgst);
    }
  }

  rows(only?: Recipient): Cell[][] {
    const out: Cell[][] = [];
    for (const r of this.table.values()) {
      if (only && r.recipient !== only) continue;
      out.push([r.hsn, r.description, r.uqc, r.qty, roundMoney(r.taxable + r.tax), r.rate, r.taxable, r.igst, r.cgst, r.sgst, 0]);
    }
    return only ? out : merged(out);
  }
}

// One sheet for both: rows of one HSN, unit and rate from the two kinds of buyer become one.
function merged(rows: Cell[][]): Cell[][] {
  const byKey = new Map<string, Cell[]>();
  for (const r of rows) {
    const key = `${r[0]}|${r[2]}|${r[5]}`;
    const into = byKey.get(key);
    if (!into) { byKey.set(key, [...r]); continue; }
    for (const i of [3, 4, 6, 7, 8, 9]) into[i] = roundMoney(Number(into[i]) + Number(r[i]));
  }
  return [...byKey.values()];
}

/** The HSN sheets of a return period ("YYYY-MM"): one before May 2025, two from then. */
export function hsnSections(split: boolean): Gstr1Section[] {
  const table = new HsnTable();
  const view = (sheet: Gstr1Section['sheet'], only: Recipient | undefined, feeds: boolean): Gstr1Section => ({
    sheet, add: feeds ? (d) => table.add(d) : () => {}, rows: () => table.rows(only),
  });
  return split ? [view(TEMPLATE.hsnB2b, 'B2B', true), view(TEMPLATE.hsnB2c, 'B2C', false)] : [view(TEMPLATE.hsn, undefined, true)];
}

// HSN summary: every filed line by HSN, unit and rate. Credit-note lines reduce their row, quantity
// included. From May 2025 the tool keeps registered buyers' lines (B2B, CDNR) and everyone else's in
// two sheets; before, one sheet holds both.
import { roundMoney } from '../../money';
import { text } from '../../records';
import type { Gstr1Document } from '../documentModel';
import type { Cell, Gstr1Section } from '../section';
import { SERVICE_UQC, TEMPLATE, uqcOf } from '../template';

type Recipient = 'B2B' | 'B2C';

// Sums in whole paise: the lines are in paise already, so adding them is exact and needs no
// rounding on the way.
interface HsnRow { hsn: string; recipient: Recipient; description: string; uqc: string; qty: number; taxable: number; tax: number; rate: number; igst: number; cgst: number; sgst: number }

// The portal keeps a short description.
const DESCRIPTION_LENGTH = 30;

const paise = (rupees: number) => Math.round(rupees * 100);

/** The one key table behind the HSN sheets: by recipient, HSN, unit and rate. */
export class HsnTable {
  private readonly tables = { B2B: new Map<string, Map<string, Map<number, HsnRow>>>(), B2C: new Map<string, Map<string, Map<number, HsnRow>>>() };
  private readonly order: HsnRow[] = [];

  add(doc: Gstr1Document): void {
    if (doc.kind === 'review') return;
    const recipient: Recipient = doc.kind === 'b2b' || doc.kind === 'cdnr' ? 'B2B' : 'B2C';
    const table = this.tables[recipient];
    // A note's lines are negative already: they reduce the row.
    for (const l of doc.gst.lines) {
      const hsn = /\s/.test(l.hsn) ? l.hsn.replace(/\s+/g, '') : l.hsn;
      const uqc = uqcOf(l.item.unit ?? l.item.uqc ?? l.item.selectedUnit, hsn);
      let byUnit = table.get(hsn);
      if (!byUnit) table.set(hsn, (byUnit = new Map()));
      let byRate = byUnit.get(uqc);
      if (!byRate) byUnit.set(uqc, (byRate = new Map()));
      let r = byRate.get(l.gstRate);
      if (!r) {
        const description = text(l.item.description || l.item.name || '').trim().slice(0, DESCRIPTION_LENGTH);
        r = { hsn, recipient, description, uqc, qty: 0, taxable: 0, tax: 0, rate: l.gstRate, igst: 0, cgst: 0, sgst: 0 };
        byRate.set(l.gstRate, r);
        this.order.push(r);
      }
      // Quantities may have decimals (kilograms, litres): kept to two places, as the amounts.
      if (uqc !== SERVICE_UQC) r.qty += paise(l.qty);
      r.taxable += paise(l.taxable);
      r.tax += paise(l.tax);
      r.igst += paise(l.igst);
      r.cgst += paise(l.cgst);
      r.sgst += paise(l.sgst);
    }
  }

  rows(only?: Recipient): Cell[][] {
    const out: Cell[][] = [];
    for (const r of this.order) {
      if (only && r.recipient !== only) continue;
      out.push([r.hsn, r.description, r.uqc, r.qty / 100, (r.taxable + r.tax) / 100, r.rate, r.taxable / 100, r.igst / 100, r.cgst / 100, r.sgst / 100, 0]);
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

// HSN summary: every filed line by HSN, rate, supply type and recipient. Credit-note lines reduce
// the quantities and values of their HSN row.
import { roundMoney } from '../../money';
import { text } from '../../records';
import type { Gstr1Document } from '../documentModel';
import type { Gstr1Section, SheetRow } from '../section';

export const HSN_COLUMNS = ['HSN', 'Recipient', 'Description', 'UQC', 'Total Quantity', 'Taxable Value', 'Rate',
  'Integrated Tax', 'Central Tax', 'State/UT Tax', 'Cess Amount'] as const;
export const HSN_EMPTY_COLUMNS = HSN_COLUMNS.filter((c) => c !== 'Recipient');

interface HsnRow { hsn: string; recipient: 'B2B' | 'B2C'; description: string; uqc: string; qty: number; taxable: number; rate: number; igst: number; cgst: number; sgst: number }

/** The one key table behind the three HSN sheets. */
export class HsnTable {
  private readonly table = new Map<string, HsnRow>();

  add(doc: Gstr1Document): void {
    if (doc.kind === 'review') return;
    const recipient = doc.kind === 'b2b' || doc.kind === 'cdnr' ? 'B2B' : 'B2C';
    const supply = doc.gst.inter ? 'inter' : 'intra';
    // Lines may be stored negative on a note; what it does to the HSN row is always a reduction.
    const abs = doc.note;
    for (const l of doc.gst.lines) {
      const hsn = l.hsn.replace(/\s+/g, '');
      const key = `${hsn}|${l.gstRate}|${supply}|${recipient}`;
      let r = this.table.get(key);
      if (!r) {
        const item = l.item;
        r = { hsn, recipient, description: text(item.description || item.name || '').slice(0, 200),
          uqc: text(item.unit || item.uqc || 'NOS').slice(0, 8), qty: 0, taxable: 0, rate: l.gstRate, igst: 0, cgst: 0, sgst: 0 };
        this.table.set(key, r);
      }
      const v = (x: number) => (abs ? doc.effect * Math.abs(x) : x);
      r.qty = roundMoney(r.qty + v(l.qty));
      r.taxable = roundMoney(r.taxable + v(l.taxable));
      r.igst = roundMoney(r.igst + v(l.igst));
      r.cgst = roundMoney(r.cgst + v(l.cgst));
      r.sgst = roundMoney(r.sgst + v(l.sgst));
    }
  }

  rows(only?: 'B2B' | 'B2C'): SheetRow[] {
    const out: SheetRow[] = [];
    for (const r of this.table.values()) {
      if (only && r.recipient !== only) continue;
      out.push({ HSN: r.hsn, Recipient: r.recipient, Description: r.description, UQC: r.uqc, 'Total Quantity': r.qty,
        'Taxable Value': r.taxable, Rate: r.rate, 'Integrated Tax': r.igst, 'Central Tax': r.cgst, 'State/UT Tax': r.sgst,
        'Cess Amount': 0 });
    }
    return out;
  }
}

/** The three HSN sheets read one shared table, filled once per document. */
export function hsnSections(): Gstr1Section[] {
  const table = new HsnTable();
  const view = (sheet: string, only: 'B2B' | 'B2C' | undefined, feeds: boolean): Gstr1Section => ({
    sheet, columns: HSN_COLUMNS, emptyColumns: HSN_EMPTY_COLUMNS,
    add: feeds ? (d) => table.add(d) : () => {},
    rows: () => table.rows(only),
  });
  return [view('HSN_outward', undefined, true), view('HSN_B2B', 'B2B', false), view('HSN_B2C', 'B2C', false)];
}

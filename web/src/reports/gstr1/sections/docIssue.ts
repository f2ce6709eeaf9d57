// Documents issued in the month: each number series with its first and last number, how many were
// issued and how many of them were cancelled. Cancelled bills count here although they file nowhere.
import { isCreditNoteOrReturn } from '../../gstBreakdown';
import { isDeleted, lower, text, type Row } from '../../records';
import type { Cell, Gstr1Section } from '../section';
import { DOCUMENT_NATURES, TEMPLATE } from '../template';

const SALES = DOCUMENT_NATURES.sales;
const NOTES = DOCUMENT_NATURES.notes;

interface Series { nature: string; prefix: string; from: string; to: string; low: number; high: number; numbers: Set<string>; cancelled: Set<string> }

/** A number split into its series text and running number: "INV/24-25/0042" → ["INV/24-25/", 42]. */
export function splitDocNumber(no: string): [string, number] {
  const m = /^(.*?)(\d+)$/.exec(no);
  return m ? [m[1], Number(m[2])] : [no, NaN];
}

function notIssued(inv: Row): boolean {
  const kind = `${lower(inv.docType ?? inv.type)} ${lower(inv.billingMode)}`;
  return isDeleted(inv) || lower(inv.documentStatus ?? inv.document_status) === 'draft' || lower(inv.status) === 'draft'
    || ['estimate', 'quotation', 'proforma'].some((w) => kind.includes(w));
}

export function docIssue(): Gstr1Section {
  const table = new Map<string, Series>();
  return {
    sheet: TEMPLATE.docs,
    add() {},
    see(inv) {
      if (notIssued(inv)) return;
      const no = text(inv.invoiceNumber ?? inv.invoiceNo).trim();
      if (!no) return;
      const nature = isCreditNoteOrReturn(inv) ? NOTES : SALES;
      const [prefix, n] = splitDocNumber(no);
      const key = `${nature}|${prefix}`;
      let s = table.get(key);
      if (!s) table.set(key, (s = { nature, prefix, from: no, to: no, low: n, high: n, numbers: new Set(), cancelled: new Set() }));
      s.numbers.add(no);
      if (['cancelled', 'canceled', 'void'].includes(lower(inv.status))) s.cancelled.add(no);
      if (n < s.low || Number.isNaN(s.low)) { s.low = n; s.from = no; }
      if (n > s.high || Number.isNaN(s.high)) { s.high = n; s.to = no; }
    },
    rows(): Cell[][] {
      return [...table.values()].map((s) => [s.nature, s.from, s.to, s.numbers.size, s.cancelled.size]);
    },
  };
}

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
  let i = no.length;
  while (i > 0 && no.charCodeAt(i - 1) >= 48 && no.charCodeAt(i - 1) <= 57) i -= 1;
  return i < no.length ? [no.slice(0, i), Number(no.slice(i))] : [no, NaN];
}

const NOT_DOCUMENTS = ['estimate', 'quotation', 'proforma'];

function notIssued(inv: Row): boolean {
  if (isDeleted(inv) || lower(inv.documentStatus ?? inv.document_status) === 'draft' || lower(inv.status) === 'draft') return true;
  const kind = lower(inv.docType ?? inv.type);
  const mode = lower(inv.billingMode);
  return NOT_DOCUMENTS.some((w) => kind.includes(w) || mode.includes(w));
}

export function docIssue(): Gstr1Section {
  const table = new Map<string, Map<string, Series>>();
  return {
    sheet: TEMPLATE.docs,
    add() {},
    see(inv) {
      if (notIssued(inv)) return;
      const no = text(inv.invoiceNumber ?? inv.invoiceNo).trim();
      if (!no) return;
      const nature = isCreditNoteOrReturn(inv) ? NOTES : SALES;
      const [prefix, n] = splitDocNumber(no);
      let byPrefix = table.get(nature);
      if (!byPrefix) table.set(nature, (byPrefix = new Map()));
      let s = byPrefix.get(prefix);
      if (!s) byPrefix.set(prefix, (s = { nature, prefix, from: no, to: no, low: n, high: n, numbers: new Set(), cancelled: new Set() }));
      s.numbers.add(no);
      if (['cancelled', 'canceled', 'void'].includes(lower(inv.status))) s.cancelled.add(no);
      if (n < s.low || Number.isNaN(s.low)) { s.low = n; s.from = no; }
      if (n > s.high || Number.isNaN(s.high)) { s.high = n; s.to = no; }
    },
    rows(): Cell[][] {
      return [...table.values()].flatMap((m) => [...m.values()]).map((s) => [s.nature, s.from, s.to, s.numbers.size, s.cancelled.size]);
    },
  };
}

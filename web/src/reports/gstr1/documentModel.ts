// One bill as the return sees it: the fields every section reads.
import type { InvoiceGstBreakdown } from '../gstBreakdown';
import type { Row } from '../records';

export type Gstr1Kind = 'review' | 'b2b' | 'b2cl' | 'b2cs' | 'cdnr' | 'cdnur' | 'exp';

export interface RateGroup { rate: number; taxable: number; tax: number; cgst: number; sgst: number; igst: number }

export interface Gstr1Document {
  invoice: Row;
  gst: InvoiceGstBreakdown;
  kind: Gstr1Kind;
  note: boolean;
  /** +1 for a sale, −1 for a credit note: what the note does to the month, whatever sign it was stored with. */
  effect: 1 | -1;
  number: string;
  date: string;
  /** Grand total as filed: a sale with its sign, a note as a positive value. */
  value: number;
  gstin: string;
  receiverName: string;
  placeOfSupply: string;
  groups: RateGroup[];
}

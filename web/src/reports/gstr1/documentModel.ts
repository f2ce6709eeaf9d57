// One bill as the return sees it: the fields every section reads.
import type { InvoiceGstBreakdown } from '../gstBreakdown';
import type { Row } from '../records';
import type { InvoiceType, UrType } from './template';

/**
 * Where a bill is filed. A note to an unregistered buyer goes to `cdnur` when it reverses a large
 * inter-state bill or an export, and is netted into `b2cs` otherwise.
 */
export type Gstr1Kind = 'review' | 'b2b' | 'b2cl' | 'b2cs' | 'cdnr' | 'cdnur' | 'exp';

export interface RateGroup { rate: number; taxable: number; tax: number; cgst: number; sgst: number; igst: number }

export interface Gstr1Document {
  invoice: Row;
  /** The breakdown as computed: a note's figures are negative. */
  gst: InvoiceGstBreakdown;
  kind: Gstr1Kind;
  note: boolean;
  /** Exports and supplies to SEZ units: zero-rated, their 0 % lines are no nil-rated supply. */
  zeroRated: boolean;
  /** b2b and cdnr: the tool's invoice type (for a note, that of the bill it reverses). */
  invoiceType: InvoiceType;
  /** cdnur: the kind of bill the note reverses. */
  urType: UrType | '';
  /** exp, and notes reversing an export: with payment of IGST or not. */
  exportPaid: boolean;
  number: string;
  /** DD-MMM-YYYY in India. */
  date: string;
  /** The bill's grand total; a note's as a positive value, its type saying it reduces the month. */
  value: number;
  gstin: string;
  receiverName: string;
  /** Two-digit state code and the tool's label ("29-Karnataka"). */
  stateCode: string;
  placeOfSupply: string;
  /** Lines grouped by rate, positive figures for notes too. */
  groups: RateGroup[];
  /** Why the bill is listed for review ('' when it is filed). */
  reviewReason: string;
}

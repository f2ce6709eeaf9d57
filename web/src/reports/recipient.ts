// Who a sale was made to, for the return: a registered buyer (a GSTIN whose format and check
// character are right), an unregistered one, or a GSTIN that needs correcting before the bill can
// be classified.
import { GSTIN_PATTERN } from '../sales/supplyType';
import { gstinCheckCharacter } from '../customers/gstin';
import type { Row } from './records';

export { GSTIN_PATTERN };

export type RecipientType = 'B2B' | 'B2C' | 'Needs review' | 'Non-GST';

/** Why a GSTIN cannot be filed: '' when it can. */
export function gstinProblem(value: unknown): '' | 'format' | 'check' {
  const g = String(value ?? '').trim().toUpperCase();
  if (!GSTIN_PATTERN.test(g)) return 'format';
  return gstinCheckCharacter(g.slice(0, 14)) === g[14] ? '' : 'check';
}

export function isValidGstin(value: unknown): boolean {
  return gstinProblem(value) === '';
}

export function getCustomerGstin(doc: Row | null | undefined): string {
  if (!doc) return '';
  const v = doc.customerGstin || doc.customer_gstin || doc.customerGst || doc.gstin || '';
  return String(v).trim().toUpperCase();
}

export function getGstRecipientType(doc: Row | null | undefined, gstOn = true): RecipientType {
  if (!gstOn) return 'Non-GST';
  const gstin = getCustomerGstin(doc);
  if (!gstin) return 'B2C';
  return isValidGstin(gstin) ? 'B2B' : 'Needs review';
}

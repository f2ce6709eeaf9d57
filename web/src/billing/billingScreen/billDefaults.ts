// The billing screen's starting values: an empty split, the split each payment method stands for,
// no sign-off yet, and the blank line an empty cart shows. No React.
import { generateId } from '../../core/utils';
import type { InvoiceItem, PaymentSplit } from '../../sales/invoiceRecord';
import type { SignState } from '../BillingParts';

export const EMPTY_SPLIT = { cash: 0, upi: 0, card: 0, credit: 0 };

export const METHOD_SPLITS: Record<string, PaymentSplit> = {
  cash: { cash: 100, upi: 0, card: 0 }, upi: { cash: 0, upi: 100, card: 0 }, card: { cash: 0, upi: 0, card: 100 }, credit: { cash: 0, upi: 0, card: 0, credit: 100 },
};

export const NO_SIGN: SignState = { signature: null, method: null, skipped: false, link: null };

export function blankLine(): InvoiceItem {
  return { id: generateId(), description: '', qty: 1, rate: 0, buyRate: 0, gstRate: '', trueDeductQty: 1 };
}

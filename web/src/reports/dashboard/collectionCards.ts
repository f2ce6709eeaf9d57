// The payment collection card's lower half: what should be in the drawer, what customers still owe,
// and the day's receipts grouped by the age of their bill. Pure.
import { dayPaymentOf, daySplitTotal } from '../../purchases/payables';
import { num, roundMoney } from '../money';
import { type Row } from '../records';
import { dayOf } from './dashboardRules';

const personal = (r: Row) => (r.payment_source ?? r.paymentSource ?? r.ca?.paymentSource) === 'personal';

export interface CashInHandInput {
  day: string;
  /** the day's total collection, cash + UPI + card, after the day's expenses */
  totalCollection: number;
  /** business operating expenses of the day, with the business staff payouts that are not advances */
  operatingExpenses: number;
  suppliers: readonly Row[]; supplierPayouts: readonly Row[];
}

export interface CashInHand { amount: number; vendorPaid: number; supplierPayouts: number }

/** Money that should be left of the day's collection once the day's costs are paid out. */
export function cashInHand(i: CashInHandInput): CashInHand {
  let vendorPaid = 0;
  for (const s of i.suppliers) {
    const entry = dayPaymentOf(s, i.day);
    if (entry?.status === 'paid') vendorPaid += daySplitTotal(entry) ?? num(entry.amount);
  }
  const supplierPayouts = i.supplierPayouts.filter((p) => !personal(p) && dayOf(p) === i.day).reduce((s, p) => s + num(p.amount), 0);
  return {
    amount: roundMoney(i.totalCollection - (i.operatingExpenses + vendorPaid + supplierPayouts)),
    vendorPaid: roundMoney(vendorPaid), supplierPayouts: roundMoney(supplierPayouts),
  };
}

// The rows of the repayment ledger: every ordinary payment oldest first with the balance left after
// it, and each missed or late period placed before the first payment made after it. Pure.
import { roundMoney } from '../../sales/money';
import { buildLoanHistory, type HistoryItem } from '../schedule/loanPlans';
import type { LoanDues, LoanItem } from '../schedule/loanSchedule';
import type { LoanPayment } from '../schedule/paymentTags';

type Period = Extract<HistoryItem, { type: 'missed' | 'late' }>;
type Paid = Extract<HistoryItem, { type: 'payment' }>;
export type LedgerRow = { kind: 'payment'; item: Paid; balance: number } | { kind: 'period'; item: Period };

export function ledgerRows(loan: LoanItem, payments: readonly LoanPayment[], today: string): { rows: LedgerRow[]; dues: LoanDues; paymentCount: number } {
  const { items, dues } = buildLoanHistory(loan, payments, today);
  const paid = items.filter((i): i is Paid => i.type === 'payment').reverse();
  const periods = items.filter((i): i is Period => i.type !== 'payment').sort((a, b) => a.to.localeCompare(b.to));
  const rows: LedgerRow[] = [];
  let left = dues.repayAmount;
  let p = 0;
  for (const item of paid) {
    while (p < periods.length && periods[p].to < item.date) rows.push({ kind: 'period', item: periods[p++] });
    left = roundMoney(Math.max(0, left - (Number(item.payment.amount) || 0)));
    rows.push({ kind: 'payment', item, balance: left });
  }
  while (p < periods.length) rows.push({ kind: 'period', item: periods[p++] });
  return { rows, dues, paymentCount: paid.length };
}

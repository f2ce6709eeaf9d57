// Taking a loan payment back: which payment an expense points at, and the loan's next due date
// once the payment is gone. Pure.
import { addCycles, toYmd } from '../schedule/cycleDates';
import { loanInterval, loanRepeat, type LoanItem } from '../schedule/loanSchedule';
import { isLoanCharge, parseLoanLinks, paymentIsExtra, type LoanPayment } from '../schedule/paymentTags';

export interface RevertTarget {
  payment?: LoanPayment | null;
  paymentId?: string | null;
  expense?: { id?: string; notes?: unknown; loanPaymentId?: string | null } | null;
}

/** The payment a revert is about: given, by id, by the expense's tag, by its expense or mirror id. */
export function findRevertPayment(target: RevertTarget, payments: readonly LoanPayment[]): LoanPayment | null {
  const byId = (id: unknown) => (id ? payments.find((p) => String(p.id) === String(id)) ?? null : null);
  if (target.payment?.id) return byId(target.payment.id) ?? target.payment;
  const found = byId(target.paymentId) ?? byId(parseLoanLinks(target.expense?.notes).loanPaymentId);
  if (found) return found;
  const eid = target.expense?.id;
  if (eid) {
    const linked = payments.find((p) => p.expenseId === eid || p.personalExpenseMirrorId === eid || p.personal_expense_mirror_id === eid);
    if (linked) return linked;
  }
  return byId(target.expense?.loanPaymentId);
}

const dueOf = (p: LoanPayment) => toYmd(p.previousDueDate) || toYmd(p.forDueDate);

/** The loan's next due date after `payment` is removed; null when it stays as it is. */
export function dueAfterRevert(loan: LoanItem, payment: LoanPayment, all: readonly LoanPayment[]): string | null {
  if (paymentIsExtra(payment) || isLoanCharge(payment) || !toYmd(payment.forDueDate)) return null;
  const rest = all.filter((p) => p.id !== payment.id && !isLoanCharge(p) && !paymentIsExtra(p) && toYmd(p.forDueDate));
  if (rest.length === 0) {
    return dueOf(payment) || toYmd(loan.initialDueDate) || toYmd(loan.takenDate ?? loan.taken_date) || toYmd(loan.createdAt) || null;
  }
  const latest = rest.map((p) => toYmd(p.forDueDate)).sort().pop() as string;
  if (toYmd(payment.forDueDate) >= latest) return dueOf(payment);
  const earliest = rest.map(dueOf).filter(Boolean).sort()[0];
  const cycles = rest.reduce((s, p) => s + (Number(p.cyclesAdvanced) || 0), 0);
  return earliest ? addCycles(earliest, loanRepeat(loan), loanInterval(loan), cycles) : null;
}

// Expense categories the system writes itself, and which expenses count as operating costs.

export const EXPENSE_CATEGORY_STAFF_COMMISSION = 'Staff Commission';
export const EXPENSE_CATEGORY_SUPPLIER_DAILY = 'Supplier Payout — Daily';
export const EXPENSE_CATEGORY_SUPPLIER_STANDARD = 'Supplier Payout — Standard';
export const EXPENSE_CATEGORY_SALARY = 'Salary';

interface ExpenseLike {
  category?: string | null;
  ca?: { purpose?: string | null } | null;
  user_id?: unknown;
  staffPayoutId?: unknown;
  staff_payout_id?: unknown;
  payout_id?: unknown;
  payoutId?: unknown;
}

const EXPENSE_PURPOSES = ['business', 'personal', 'owner_contribution', 'owner_withdrawal', 'reimbursement', 'tax_payment'];

/** The purpose the accounting details give; without a valid one, a personal-books row is personal. */
function expensePurpose(expense: ExpenseLike): string {
  const chosen = expense.ca?.purpose;
  if (chosen && EXPENSE_PURPOSES.includes(chosen)) return chosen;
  return expense.user_id ? 'personal' : 'business';
}

export function expenseCountsInOperatingExpenseSum(expense: ExpenseLike | null | undefined): boolean {
  if (!expense) return false;
  const purpose = expensePurpose(expense);
  if (purpose !== 'business' && purpose !== 'unreviewed') return false;
  const category = String(expense.category ?? '').trim();
  if (category === EXPENSE_CATEGORY_STAFF_COMMISSION || category === EXPENSE_CATEGORY_SALARY) return false;
  if (expense.staffPayoutId || expense.staff_payout_id || expense.payout_id || expense.payoutId) return false;
  return true;
}

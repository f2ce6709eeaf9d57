// The loan list of the Loans screen: each loan's dues and state, the filters, the order (overdue
// first, settled last) and the summary cards. Pure.
import { roundMoney } from '../../sales/money';
import { computeLoanSchedule, getLoanDueStatus, type DueKind, type DueStatus, type LoanDues, type LoanItem } from '../schedule/loanSchedule';
import type { LoanPayment } from '../schedule/paymentTags';

export type LoanFilter = 'active' | DueKind | 'archived';
export interface LoanRow { loan: LoanItem; payments: LoanPayment[]; dues: LoanDues; kind: DueKind; status: DueStatus }

const ORDER: Record<DueKind, number> = { overdue: 0, missed: 1, dueToday: 2, dueTomorrow: 3, upcoming: 4, settled: 5 };

export function buildLoanRows(loans: readonly LoanItem[], payments: readonly LoanPayment[], today: string): LoanRow[] {
  const byLoan = new Map<string, LoanPayment[]>();
  for (const p of payments) {
    const id = String(p.loanItemId ?? p.loan_item_id ?? '');
    const list = byLoan.get(id);
    if (list) list.push(p);
    else byLoan.set(id, [p]);
  }
  return loans.map((loan) => {
    const mine = byLoan.get(String(loan.id)) ?? [];
    // the list shows sums and dates only; a loan's installments are worked out when it is opened
    const dues = computeLoanSchedule(loan, mine, today, { detail: false });
    const status = getLoanDueStatus(dues);
    return { loan, payments: mine, dues, kind: status.kind, status };
  });
}

const amountOf = (r: LoanRow, kind: DueKind) => ({
  overdue: r.dues.overdueAmount, missed: r.dues.missedAmount, dueToday: r.dues.dueTodayAmount,
  dueTomorrow: r.dues.dueTomorrowAmount, upcoming: r.dues.upcomingAmount, settled: 0,
})[kind];

export function filterLoanRows(rows: readonly LoanRow[], filter: LoanFilter, category = '', search = ''): LoanRow[] {
  const q = search.trim().toLowerCase();
  return rows
    .filter((r) => (filter === 'archived' ? !!r.loan.archivedAt : !r.loan.archivedAt))
    .filter((r) => {
      if (filter === 'archived') return true;
      if (filter === 'active') return !r.dues.settled;
      if (filter === 'settled') return r.dues.settled;
      return amountOf(r, filter) > 0;
    })
    .filter((r) => !category || String(r.loan.category || 'Rent') === category)
    .filter((r) => !q || [r.loan.title, r.loan.personName, r.loan.phone, r.loan.category].some((v) => String(v ?? '').toLowerCase().includes(q)))
    .sort((a, b) => ORDER[a.kind] - ORDER[b.kind] || String(a.dues.nextDueDate ?? '').localeCompare(String(b.dues.nextDueDate ?? '')));
}

export interface LoanSummary { overdue: number; overdueCount: number; missed: number; missedCount: number; dueToday: number; dueTodayCount: number; dueTomorrow: number; dueTomorrowCount: number; upcoming: number; upcomingCount: number }

export function summarizeLoans(rows: readonly LoanRow[]): LoanSummary {
  const s: LoanSummary = { overdue: 0, overdueCount: 0, missed: 0, missedCount: 0, dueToday: 0, dueTodayCount: 0, dueTomorrow: 0, dueTomorrowCount: 0, upcoming: 0, upcomingCount: 0 };
  for (const r of rows) {
    if (r.loan.archivedAt || r.dues.settled) continue;
    const add = (key: 'overdue' | 'missed' | 'dueToday' | 'dueTomorrow' | 'upcoming', v: number) => {
      if (v > 0) { s[key] = roundMoney(s[key] + v); s[`${key}Count`] += 1; }
    };
    add('overdue', r.dues.overdueAmount);
    add('missed', r.dues.missedAmount);
    add('dueToday', r.dues.dueTodayAmount);
    add('dueTomorrow', r.dues.dueTomorrowAmount);
    add('upcoming', r.dues.upcomingAmount);
  }
  return s;
}

/** What an empty list says under its filter, and whether it offers to add the first loan (only a company without loans, never under "archived" or "settled"). */
export function emptyLoanList(filter: LoanFilter, companyHasLoans: boolean): { help: string; add: boolean } {
  const help = filter === 'active' ? 'loans.emptyHelp' : `loans.emptyBy.${filter}`;
  return { help, add: !companyHasLoans && filter !== 'archived' && filter !== 'settled' };
}

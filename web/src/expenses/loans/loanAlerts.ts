// What is due: each loan's cycle figures and due state, each note's reminder state, and the
// overdue, today and tomorrow lists the home screen shows. Pure.
import { getDateInIST } from '../../core/utils/dates';
import { advanceLoanNextDue, computeLoanSchedule, getLoanDueStatus, type DueStatus, type LoanItem } from '../schedule/loanSchedule';

type Row = Record<string, unknown>;
type LoanPayment = Parameters<typeof computeLoanSchedule>[1] extends readonly (infer P)[] | null | undefined ? P : never;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const round = (n: number) => Math.round(n * 100) / 100;
const pick = (r: Row, ...keys: string[]) => { for (const k of keys) if (r[k] !== undefined && r[k] !== null && r[k] !== '') return r[k]; return undefined; };
const nextDay = (ymd: string) => new Date(Date.parse(`${ymd}T00:00:00Z`) + 86_400_000).toISOString().slice(0, 10);

export interface LoanSummary {
  totalAmount: number; totalTakenAmount: number; cycleAmount: number; paidForCycle: number; cycleRemaining: number; remaining: number;
  totalPaidAllTime: number; totalRemaining: number; allLoanPayments: LoanPayment[]; cyclePayments: LoanPayment[];
  repayAmount: number; extraAmount: number; extraPercent: number; chargesTotal: number; chargesOutstanding: number; isPaidInFull: boolean; isCyclePaidInFull: boolean;
}

export function getLoanSummary(loan: LoanItem, payments: readonly LoanPayment[], today?: string): LoanSummary {
  const mine = payments.filter((p) => text(pick(p as Row, 'loanItemId', 'loan_item_id')) === text(loan.id));
  const dues = computeLoanSchedule(loan, mine, today);
  const taken = num(pick(loan, 'takenAmount', 'taken_amount', 'amount'));
  const cycle = num(pick(loan, 'monthlyAmount', 'monthly_amount', 'amount'));
  const remaining = dues.settled ? 0 : round(dues.nextDueShortfall);
  const next = dues.nextDueDate;
  return {
    totalAmount: taken, totalTakenAmount: taken, cycleAmount: cycle, paidForCycle: round(Math.max(0, cycle - remaining)), cycleRemaining: remaining, remaining,
    totalPaidAllTime: round(dues.paidTotal), totalRemaining: round(dues.outstanding), allLoanPayments: mine,
    cyclePayments: mine.filter((p) => { const r = p as Row; return !r.isExtra && !r.is_extra && !!next && text(pick(r, 'dueDate', 'due_date', 'forDueDate')).slice(0, 10) === next; }),
    repayAmount: dues.repayAmount, extraAmount: dues.extraAmount, extraPercent: dues.extraPercent, chargesTotal: dues.chargesTotal, chargesOutstanding: dues.chargesOutstanding,
    isPaidInFull: dues.settled || (taken <= 0 && remaining <= 0), isCyclePaidInFull: remaining <= 0 && cycle > 0,
  };
}

export type LoanDueState = 'settled' | 'overdue' | 'dueToday' | 'dueTomorrow' | 'upcoming';
export type ReminderStatus = 'overdue' | 'dueToday' | 'dueTomorrow' | 'upcoming' | null;

export function getLoanDueState(loan: LoanItem, today: string, summary: LoanSummary): LoanDueState {
  if (summary.isPaidInFull || summary.isCyclePaidInFull || summary.totalRemaining <= 0) return 'settled';
  const due = text(pick(loan, 'nextDueDate', 'next_due_date'));
  if (!due) return 'upcoming';
  const day = getDateInIST(due) || due.slice(0, 10);
  if (day < today) return 'overdue';
  if (day === today) return 'dueToday';
  return day === nextDay(today) ? 'dueTomorrow' : 'upcoming';
}

export interface NoteMeta { kind?: string; request?: Row; done?: string | null; lastDoneAt?: string; pinned?: boolean; repeat?: string; [k: string]: unknown }

export function parseNoteMeta(note: Row): NoteMeta {
  let m: unknown = note.meta;
  if (typeof m === 'string') { try { m = JSON.parse(m); } catch { m = null; } }
  return m && typeof m === 'object' && !Array.isArray(m) ? (m as NoteMeta) : {};
}

const OPEN_REQUEST = new Set(['waiting', 'arrived', 'informed']);
export function isReminderDone(note: Row): boolean {
  const meta = parseNoteMeta(note);
  if (meta.kind === 'request') return !OPEN_REQUEST.has(text((meta.request as Row | undefined)?.status) || 'waiting');
  return !!meta.done;
}

export function getReminderStatus(note: Row, today: string, now: number): ReminderStatus {
  const at = text(pick(note, 'reminderAt', 'reminder_at'));
  const time = Date.parse(at);
  if (!at || !Number.isFinite(time) || isReminderDone(note)) return null;
  if (time < now) return 'overdue';
  const day = getDateInIST(at);
  if (day === today) return 'dueToday';
  return day === nextDay(today) ? 'dueTomorrow' : 'upcoming';
}

/** `late` says whether a late loan is past its end (overdue) or has missed installments, with the count. */
export interface AlertLoan { loan: LoanItem; cycle: LoanSummary; dueStatus: LoanDueState; late: DueStatus }
export interface AlertNote { note: Row; reminderStatus: ReminderStatus }
export interface LoanAlerts {
  loans: AlertLoan[]; archivedLoans: Row[]; notes: AlertNote[]; payments: Row[];
  overdueLoans: AlertLoan[]; dueTodayLoans: AlertLoan[]; dueTomorrowLoans: AlertLoan[];
  overdueNotes: AlertNote[]; dueTodayNotes: AlertNote[]; dueTomorrowNotes: AlertNote[];
  overdueCount: number; dueTodayCount: number; dueTomorrowCount: number; totalDueAlertCount: number;
}

export function collectLoanAlerts(a: { loans: readonly Row[]; payments: readonly Row[]; notes: readonly Row[]; inCompany: (r: Row) => boolean; today: string; now: number }): LoanAlerts {
  const company = (r: Row) => a.inCompany(r);
  const payments = a.payments.filter(company);
  const all = a.loans.filter(company);
  const loans = all.filter((l) => !pick(l, 'archivedAt', 'archived_at')).map((raw): AlertLoan => {
    const mine = payments.filter((p) => text(pick(p, 'loanItemId', 'loan_item_id')) === text(raw.id)) as LoanPayment[];
    const loan = advanceLoanNextDue(raw as LoanItem, mine, a.today);
    const cycle = getLoanSummary(loan, mine, a.today);
    return { loan, cycle, dueStatus: getLoanDueState(loan, a.today, cycle), late: getLoanDueStatus(computeLoanSchedule(loan, mine, a.today)) };
  });
  const notes = a.notes.filter(company).map((note) => ({ note, reminderStatus: getReminderStatus(note, a.today, a.now) }));
  const due = (s: LoanDueState) => loans.filter((l) => !l.cycle.isPaidInFull && l.dueStatus === s);
  const noted = (s: ReminderStatus) => notes.filter((n) => n.reminderStatus === s);
  const out = {
    loans, archivedLoans: all.filter((l) => !!pick(l, 'archivedAt', 'archived_at')), notes, payments,
    overdueLoans: due('overdue'), dueTodayLoans: due('dueToday'), dueTomorrowLoans: due('dueTomorrow'),
    overdueNotes: noted('overdue'), dueTodayNotes: noted('dueToday'), dueTomorrowNotes: noted('dueTomorrow'),
  };
  const overdueCount = out.overdueLoans.length + out.overdueNotes.length;
  const dueTodayCount = out.dueTodayLoans.length + out.dueTodayNotes.length;
  return { ...out, overdueCount, dueTodayCount, dueTomorrowCount: out.dueTomorrowLoans.length + out.dueTomorrowNotes.length, totalDueAlertCount: overdueCount + dueTodayCount };
}

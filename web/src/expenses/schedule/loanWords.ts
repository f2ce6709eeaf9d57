// A loan's schedule in words: counts, due states, a payment's preview and what a payment paid for.
// The schedule gives structures; the screens word them in the chosen language, and the printed
// statement and the messages sent to a loan's person word them in English.
import { i18n, t } from '../../core/i18n';
import { formatDmy } from './cycleDates';
import { formatInr, getLoanExtra, type DueStatus, type LoanItem, type NextDue } from './loanSchedule';
import type { PaidPart, PayPart, PaymentLine } from './loanPlans';
import './scheduleTexts';

export type Words = (key: string, options?: Record<string, unknown>) => string;

const chosen: Words = (key, options) => t(key, options);
/** For what is printed or sent to someone else: the documents and messages have no language setting. */
export const inEnglish: Words = (key, options) => i18n.getFixedT('en')(key, options);

/** "1 day", "3 days", "2 months", in the language's plural forms. */
export function countText(n: number, unit: string, w: Words = chosen): string {
  const key = `schedule.count.${unit}`;
  return i18n.exists(key, { count: n }) ? w(key, { count: n }) : `${n} ${unit}${n === 1 ? '' : 's'}`;
}

/** One date, or "01-03-2025 to 04-03-2025". */
export function dateRange(from: string, to: string, w: Words = chosen): string {
  return from === to ? formatDmy(from) : w('schedule.range', { from: formatDmy(from), to: formatDmy(to) });
}

function joinAnd(parts: string[], w: Words): string {
  if (parts.length <= 1) return parts.join('');
  return w('schedule.and', { list: parts.slice(0, -1).join(', '), last: parts[parts.length - 1] });
}

/** How late a loan is ("10 days", "2 months (45 days)"); empty when it is not late. */
export function dueLabel(status: DueStatus, w: Words = chosen): string {
  if (status.kind === 'overdue') return countText(status.count, 'day', w);
  if (status.kind !== 'missed') return '';
  return `${countText(status.count, status.unit, w)}${status.days === null ? '' : ` (${countText(status.days, 'day', w)})`}`;
}

/** When the next due is: "Due today", "In 8 days", "Ended · overdue 10 days". */
export function nextDueWhen(next: NextDue, w: Words = chosen): string {
  switch (next.kind) {
    case 'settled': return w('schedule.when.settled');
    case 'overdue': return w('schedule.when.endedOverdue', { days: countText(next.days, 'day', w) });
    case 'missed': return w('schedule.when.oldestMissed');
    case 'dueToday': return w('schedule.when.dueToday');
    case 'dueTomorrow': return w('schedule.when.dueTomorrow');
    default: return next.date ? w('schedule.when.inDays', { count: next.days }) : '';
  }
}

/** The next due date with its state, or the state alone when there is no date. */
export function nextDueText(next: NextDue, w: Words = chosen): string {
  const when = nextDueWhen(next, w);
  return next.date ? `${formatDmy(next.date)} (${when})` : when;
}

/** "Extra ₹1,000 · 10%" of a repay total above the amount taken; empty when there is none. */
export function loanExtraText(loan: LoanItem, w: Words = chosen): string {
  const { extra, extraPercent } = getLoanExtra(loan);
  return extra > 0 ? w('schedule.extra', { amount: formatInr(extra), percent: extraPercent }) : '';
}

function payPartText(part: PayPart, w: Words): string {
  switch (part.kind) {
    case 'today': return w('schedule.part.today', { date: formatDmy(part.date) });
    case 'todayPart': return w('schedule.part.todayPart', { amount: formatInr(part.amount), date: formatDmy(part.date) });
    case 'allMissed': return w('schedule.part.allMissed', { count: countText(part.count, part.unit, w) });
    case 'towards': return w('schedule.part.towards', { amount: formatInr(part.amount), date: formatDmy(part.date) });
    default: return w(`schedule.part.${part.kind}`, { count: countText(part.count, part.unit, w), dates: dateRange(part.from, part.to, w) });
  }
}

/** One line of a payment's preview. */
export function paymentLineText(line: PaymentLine, w: Words = chosen): string {
  switch (line.code) {
    case 'pays': return w('schedule.pay.pays', { parts: joinAnd(line.parts.map((p) => payPartText(p, w)), w) });
    case 'nextDue': return w('schedule.pay.nextDue', { date: formatDmy(line.next.date), when: nextDueWhen(line.next, w) });
    case 'stillMissed': return w('schedule.pay.stillMissed', { count: countText(line.count, line.unit, w), amount: formatInr(line.amount) });
    case 'noneMissed': return w('schedule.pay.noneMissed');
    default: return w(`schedule.pay.${line.code}`, { amount: formatInr(line.amount) });
  }
}

/** What a payment paid for: "03-03-2025 + ₹50 towards 02-03-2025 (missed)". */
export function paidForText(parts: readonly PaidPart[], w: Words = chosen): string {
  return parts.map((p) => {
    const text = p.kind === 'run' ? dateRange(p.from, p.to, w) : w('schedule.part.towards', { amount: formatInr(p.amount), date: formatDmy(p.date) });
    return p.mark ? w(`schedule.mark.${p.mark}`, { text }) : text;
  }).join(' + ');
}

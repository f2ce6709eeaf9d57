// The owner's loans and reminders card: what is late, due today and due tomorrow.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils/money';
import type { LoanAlerts } from '../../expenses/loans/loanAlerts';
import { dueLabel } from '../../expenses/schedule/loanWords';
import { Widget } from './DashboardParts';

type Entry = { key: string; title: string; detail: string; tone: string };

export function LoansWidget(props: { alerts: LoanAlerts | undefined; onOpen: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`dashboard.loans.${s}`, o);
  const a = props.alerts;
  if (!a || a.overdueCount + a.dueTodayCount + a.dueTomorrowCount === 0) {
    return <Widget id="loansReminders" note={<><p className="font-semibold text-emerald-700">{t('dashboard.board.allClear')}</p><p>{k('none')}</p></>} />;
  }
  const loan = (tone: string, when: string) => (l: LoanAlerts['loans'][number]): Entry => ({
    key: `l${String(l.loan.id)}`, tone, title: String(l.loan.personName ?? l.loan.title ?? '') || k('loan'),
    detail: `${formatCurrency(l.cycle.remaining)} · ${l.dueStatus === 'overdue' && dueLabel(l.late) ? `${l.late.kind === 'overdue' ? k('overdue') : k('missed')}${dueLabel(l.late)}` : when}`,
  });
  const note = (tone: string, when: string) => (n: LoanAlerts['notes'][number]): Entry => ({ key: `n${String(n.note.id)}`, tone, title: String(n.note.title ?? ''), detail: `${k('reminder')} · ${when}` });
  const entries = [
    ...a.overdueLoans.map(loan('text-red-700', k('late'))), ...a.overdueNotes.map(note('text-red-700', k('late'))),
    ...a.dueTodayLoans.map(loan('text-amber-700', k('today'))), ...a.dueTodayNotes.map(note('text-amber-700', k('today'))),
    ...a.dueTomorrowLoans.map(loan('text-indigo-700', k('tomorrowWord'))), ...a.dueTomorrowNotes.map(note('text-indigo-700', k('tomorrowWord'))),
  ];
  return (
    <Widget id="loansReminders" wide note={[k('overdueCount', { n: a.overdueCount }), k('todayCount', { n: a.dueTodayCount }), k('tomorrowCount', { n: a.dueTomorrowCount })].join(' · ')}>
      <ul className="mt-2 divide-y text-sm">{entries.slice(0, 5).map((e) => (
        <li key={e.key} className="flex justify-between gap-2 py-1"><span className="font-medium">{e.title}</span><span className={`text-xs ${e.tone}`}>{e.detail}</span></li>
      ))}</ul>
      {entries.length > 5 ? <button type="button" className="mt-1 text-xs text-indigo-600 underline" onClick={props.onOpen}>{k('more', { n: entries.length - 5 })}</button> : null}
    </Widget>
  );
}

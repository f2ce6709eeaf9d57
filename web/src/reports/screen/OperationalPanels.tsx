// The Attendance, Loans and Service Jobs tabs.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils/money';
import { dueLabel } from '../../expenses/schedule/loanWords';
import { formatReportDate } from '../dues';
import type { AttendanceReport } from './attendanceReport';
import type { LoanReport, LoanReportRow, ServiceJobsReport } from './operational';
import { btn, Section } from './ReportPanels';

const money = (n: number) => formatCurrency(n);

function Tile(props: { label: string; value: string; tone?: string }) {
  return (
    <div className="rounded-xl border border-gray-200 bg-white p-3 shadow-sm">
      <p className="text-xs font-semibold uppercase text-gray-500">{props.label}</p>
      <p className={`mt-1 text-lg font-bold ${props.tone ?? 'text-gray-900'}`}>{props.value}</p>
    </div>
  );
}

export function ShareActions(props: { onShare: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  return <><button type="button" className={btn} onClick={props.onShare}>{t('reportsView.dues.share')}</button><button type="button" className={btn} onClick={props.onPdf}>{t('reportsView.pdf')}</button></>;
}

export function LoansPanel(props: { report: LoanReport; company: string; onRemind: (r: LoanReportRow) => void; onShare: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.loans.${s}`, o);
  const r = props.report;
  return (
    <Section title={t('reportsView.tabs.loanReport')} note={`${props.company}${k('asOf')}${r.asOfLabel}`} actions={<ShareActions onShare={props.onShare} onPdf={props.onPdf} />}>
      <div className="mb-3 grid gap-2 sm:grid-cols-4 lg:grid-cols-7" data-testid="loan-totals">
        <Tile label={k('given')} value={money(r.given)} /><Tile label={k('repay')} value={money(r.repay)} /><Tile label={k('extra')} value={money(r.extra)} />
        <Tile label={k('received')} value={money(r.received)} tone="text-emerald-700" /><Tile label={k('balance')} value={money(r.balance)} tone="text-red-700" />
        <Tile label={k('missed')} value={money(r.missed)} /><Tile label={k('overdue')} value={money(r.overdue)} />
      </div>
      {r.rows.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{k('none')}</p> : (
        <ul className="divide-y text-sm">{r.rows.map((row) => (
          <li key={row.id} className="flex flex-wrap items-center justify-between gap-2 py-2">
            <span>
              <strong>{row.name}</strong> · {k(`schedule.${row.repeat}`, { n: row.interval, defaultValue: row.schedule })} · {k('installment')} {money(row.installment)}<br />
              <span className="text-xs text-gray-600">{[`${k('given')} ${money(row.given)}`, ...(row.extra > 0 ? [`${k('repay')} ${money(row.repay)}`] : []), `${k('paid')} ${money(row.paid)}`, `${k('balance')} ${money(row.balance)}`].join(' · ')}</span><br />
              <span className="text-xs text-gray-500">{[row.extra > 0 ? k('extraOf', { amount: money(row.extra), percent: row.extraPercent }) : '', `${k('due')} ${row.dueLabel || '—'}`, `${k('thisInstallment')} ${money(row.cycleDue)}`,
                `${k('missed')} ${row.missedStatus ? dueLabel(row.missedStatus) : k('nothing')}${row.missed > 0 ? ` (${money(row.missed)})` : ''}`, `${k('overdue')} ${row.overdueStatus ? k('after', { label: dueLabel(row.overdueStatus), date: formatReportDate(row.endDate) }) : k('nothing')}`].filter(Boolean).join(' · ')}</span>
            </span>
            <button type="button" className={btn} onClick={() => props.onRemind(row)}>{t('reportsView.dues.remind')}</button>
          </li>
        ))}</ul>
      )}
    </Section>
  );
}

export function ServiceJobsPanel(props: { report: ServiceJobsReport; company: string; onShare: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.jobs.${s}`, o);
  const r = props.report;
  return (
    <Section title={t('reportsView.tabs.serviceReport')} note={`${props.company}${t('reportsView.loans.asOf')}${r.asOfLabel}${k('average', { days: r.averageDays })}`}
      actions={<ShareActions onShare={props.onShare} onPdf={props.onPdf} />}>
      <div className="mb-3 grid grid-cols-3 gap-2" data-testid="job-counts">
        <Tile label={k('pending')} value={String(r.pending)} tone="text-amber-700" /><Tile label={k('ready')} value={String(r.ready)} tone="text-indigo-700" />
        <Tile label={k('delivered')} value={String(r.delivered)} tone="text-emerald-700" />
      </div>
      <ul className="mb-3 text-sm">{r.technicians.map((x) => <li key={x.name}>{x.name}: {k('techLine', { jobs: x.jobs, charged: money(x.charged), profit: money(x.profit) })}</li>)}</ul>
      {r.jobs.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{k('none')}</p> : (
        <ul className="divide-y text-sm">{r.jobs.map((j) => (
          <li key={j.id} className="py-2">
            <strong>{j.customer}</strong> {j.no ? `· ${j.no}` : ''}<br />
            <span className="text-xs text-gray-600">{[j.dateLabel, j.bucket === 'billed' ? k('billed') : k(j.bucket), j.technician, `${k('charged')} ${money(j.charged)}`, `${k('parts')} ${money(j.parts)}`,
              `${k('profit')} ${money(j.profit)}`, ...(j.days !== null ? [k('days', { count: j.days })] : [])].filter(Boolean).join(' · ')}</span>
          </li>
        ))}</ul>
      )}
    </Section>
  );
}

export function AttendancePanel(props: { report: AttendanceReport; company: string; month: string; onMonth: (m: string) => void; onShare: () => void; onPdf: () => void }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportsView.attendance.${s}`, o);
  const r = props.report;
  return (
    <Section title={t('reportsView.tabs.attendanceReport')} note={`${props.company ? `${props.company} · ` : ''}${r.monthLabel}`} actions={<>
      <ShareActions onShare={props.onShare} onPdf={props.onPdf} />
      <label className="text-xs text-gray-600">{k('month')}
        <input type="month" className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" value={props.month} onChange={(e) => e.target.value && props.onMonth(e.target.value)} />
      </label>
    </>}>
      {r.rows.length === 0 ? <p className="py-6 text-center text-sm text-gray-500">{k('none')}</p> : (
        <>
          <ul className="divide-y text-sm">{r.rows.map((x) => (
            <li key={`${x.name}|${x.phone}`} className="py-2">
              <strong>{x.name}</strong> <span className="text-xs text-gray-500">{x.payType === 'Daily wage' ? k('daily') : k('monthly')}</span><br />
              <span className="text-xs text-gray-700">{[k('present', { n: x.present }), k('absent', { n: x.absent }), k('half', { n: x.half }), k('late', { n: x.late }), k('leave', { n: x.leave }), k('holiday', { n: x.holiday })].join(' · ')}</span><br />
              <span className="text-xs text-gray-700">{[k('workingDays', { n: x.workingDays }), `${k('salary')} ${money(x.salary)}`, `${k('payable')} ${money(x.payable)}`].join(' · ')}</span><br />
              <span className="text-xs text-gray-500">{[`${k('advGiven')} ${money(x.advanceGiven)}`, `${k('advRecovered')} ${money(x.advanceRecovered)}`, `${k('advLeft')} ${money(x.advanceLeft)}`].join(' · ')}</span>
            </li>
          ))}</ul>
          <p className="mt-2 text-sm font-semibold">{k('total')}{money(r.total.payable)}</p>
        </>
      )}
    </Section>
  );
}

// The advances, salary and payout-history tabs of the attendance screen.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { dailyDueSummary, type DailyMode } from '../dailyPayout';
import { findDuplicatePayouts, monthPayouts } from '../payouts';
import {
  advanceDate, computeAdvanceBalance, computeDailyWage, computeSalary, getDailyWageDue, isDailyWorker, isSalaryPayout, staffIdentity, summarizeAttendance, summarizePayouts,
} from '../payroll';
import { payoutKindText } from '../texts';
import { SalarySplitLines } from './SalarySplitLines';
import { btn, type Row } from './ui';

export function AdvancesPanel({ roster, advances, company, settings, onGive, onRepay, onShare, onStatement, onNoLoan }: {
  roster: Row[]; advances: Row[]; company: string; settings: Row; onGive: (m: Row) => void; onRepay: (m: Row, outstanding: number) => void;
  onShare: (m: Row, advance: Row, outstanding: number) => void; onStatement: (m: Row) => void; onNoLoan: () => void;
}) {
  const { t } = useTranslation();
  const [query, setQuery] = useState('');
  const q = query.trim().toLowerCase();
  const shown = roster.filter((m) => !q || String(m.name ?? '').toLowerCase().includes(q) || String(m.phone ?? '').includes(q));
  const total = roster.map((m) => computeAdvanceBalance(advances, m, company, settings))
    .reduce((s, b) => ({ given: s.given + b.totalGiven, recovered: s.recovered + b.totalRecovered, outstanding: s.outstanding + b.outstandingBalance }), { given: 0, recovered: 0, outstanding: 0 });
  return (
    <div className="space-y-2">
    <p aria-label={t('staff.advances.totalsLabel')} className="text-sm font-semibold">
      {t('staff.advances.totals', { given: formatCurrency(total.given), recovered: formatCurrency(total.recovered), outstanding: formatCurrency(total.outstanding) })}
    </p>
    <button type="button" className={`${btn} border`} onClick={() => {
      // without a chosen member the first one still owing is taken
      const owing = roster.map((m) => ({ m, bal: computeAdvanceBalance(advances, m, company, settings).outstandingBalance })).find((x) => x.bal > 0);
      if (owing) onRepay(owing.m, owing.bal);
      else onNoLoan();
    }}>{t('staff.repay.open')}</button>
    <input type="search" aria-label={t('staff.advances.search')} placeholder={t('staff.advances.search')} className="w-full rounded border px-2 py-1 text-sm" value={query} onChange={(e) => setQuery(e.target.value)} />
    <ul className="space-y-2">
      {shown.map((m) => {
        const bal = computeAdvanceBalance(advances, m, company, settings);
        const ids = staffIdentity(m);
        const latest = advances.filter((a) => ids.has(String(a.staff_id))).sort((a, b) => advanceDate(b).localeCompare(advanceDate(a)))[0];
        return (
          <li key={m.id} aria-label={t('staff.advances.row', { name: m.name })} className="flex items-center justify-between rounded-xl border p-3">
            <div>
              <b>{m.name}</b>
              <span className="ml-2 text-sm">{bal.outstandingBalance > 0 ? t('staff.advances.active') : bal.totalGiven > 0 ? t('staff.advances.cleared') : t('staff.advances.none')}</span>
              <div className="text-xs text-gray-600">{t('staff.advances.line', { given: formatCurrency(bal.totalGiven), recovered: formatCurrency(bal.totalRecovered), outstanding: formatCurrency(bal.outstandingBalance) })}</div>
            </div>
            <div className="flex gap-1">
              {latest && <button type="button" className={`${btn} border`} aria-label={t('staff.advances.shareLabel', { name: m.name })} onClick={() => onShare(m, latest, bal.outstandingBalance)}>{t('staff.advances.whatsapp')}</button>}
              <button type="button" className={`${btn} border`} onClick={() => onStatement(m)}>{t('staff.advances.statement')}</button>
              {bal.outstandingBalance > 0 && <button type="button" className={`${btn} border`} onClick={() => onRepay(m, bal.outstandingBalance)}>{t('staff.repay.open')}</button>}
              <button type="button" className={`${btn} bg-indigo-600 text-white`} onClick={() => onGive(m)}>{t('staff.advances.give')}</button>
            </div>
          </li>
        );
      })}
    </ul>
    </div>
  );
}

export type PayMode = 'month' | DailyMode;

/** A daily worker's due shifts and what paying them offers. */
function DailyWageLine({ member, data, month, date, company, settings, outstanding, onPay }: {
  member: Row; data: Row; month: string; date: string; company: string; settings: Row; outstanding: number; onPay: (m: Row, mode: PayMode) => void;
}) {
  const { t } = useTranslation();
  const due = getDailyWageDue(member, data.attendance, data.payouts, date, company, settings);
  const { dueAfterLoan, state, button } = dailyDueSummary(due, outstanding);
  const wage = computeDailyWage(member, summarizeAttendance(data.attendance, member, month, company, settings));
  const settled = summarizePayouts(data.payouts, member, month, wage.grossEarned, company, settings).totalGrossSettled;
  const balance = Math.max(0, wage.grossEarned - settled);
  const amount = formatCurrency(dueAfterLoan);
  return (
    <>
      <div className="text-xs text-gray-600">
        {t('staff.wage.line', { rate: formatCurrency(wage.dailyRate), days: wage.effectiveDays, gross: formatCurrency(wage.grossEarned) })}
        {due.daysCount > 0 && <span className="ml-2 font-semibold text-amber-700">{t('staff.wage.dueDays', { n: due.daysCount, amount })}</span>}
        <span className="ml-2">{t(`staff.wage.${state}`)}</span>
      </div>
      <div className="flex flex-wrap gap-1">
        {button && (
          <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => onPay(member, 'today')}>
            {button === 'dueWage' ? t('staff.wage.payDueWage', { n: due.daysCount, amount }) : button === 'today' ? t('staff.wage.payToday', { amount }) : t('staff.wage.payDue', { amount })}
          </button>
        )}
        {balance > due.totalDueGross && (
          <button type="button" className={`${btn} border`} onClick={() => onPay(member, 'full')}>{t('staff.wage.payBalance', { amount: formatCurrency(balance) })}</button>
        )}
      </div>
    </>
  );
}

export function SalaryPanel({ roster, data, month, date, company, settings, onStatement, onReport, onPay, onRevert, onRemoveDuplicates }: {
  roster: Row[]; data: Row; month: string; date: string; company: string; settings: Row; onStatement: (m: Row) => void; onReport: (m: Row) => void; onPay: (m: Row, mode: PayMode) => void;
  onRevert: (m: Row, payouts: Row[]) => void; onRemoveDuplicates: (group: Row[]) => void;
}) {
  const { t } = useTranslation();
  const duplicates = findDuplicatePayouts(data.payouts, month);
  return (
    <>
    {duplicates.length > 0 && (
      <div role="alert" className="mb-2 rounded-xl border border-red-300 bg-red-50 p-3 text-sm">
        <h3 className="font-semibold">{t('staff.revert.dupTitle', { n: duplicates.length })}</h3>
        <p className="text-xs">{t('staff.revert.dupHint')}</p>
        <ul className="mt-1 space-y-1">
          {duplicates.map((g) => (
            <li key={g[0].id} className="flex items-center justify-between gap-2">
              <span>{t('staff.revert.dupLine', { name: g[0].staff_name ?? t('staff.history.staff'), count: g.length, amount: formatCurrency(g[0].amount) })}</span>
              <button type="button" className={`${btn} border border-red-600 text-red-700`} onClick={() => onRemoveDuplicates(g)}>{t('staff.revert.dupRemove')}</button>
            </li>
          ))}
        </ul>
      </div>
    )}
    <ul className="space-y-2">
      {roster.map((m) => {
        const adv = computeAdvanceBalance(data.advances, m, company, settings);
        const reverts = monthPayouts(data.payouts, m, month);
        const common = (
          <>
            <button type="button" className={`${btn} border`} onClick={() => onStatement(m)}>{t('staff.salary.whatsapp')}</button>
            <button type="button" className={`${btn} border`} onClick={() => onReport(m)}>{t('staff.stmt.open')}</button>
            {reverts.length > 0 && <button type="button" className={`${btn} border text-red-700`} onClick={() => onRevert(m, reverts)}>{t('staff.revert.button')}</button>}
          </>
        );
        if (isDailyWorker(m)) {
          return (
            <li key={m.id} aria-label={t('staff.salary.row', { name: m.name })} className="flex flex-wrap items-center justify-between gap-2 rounded-xl border p-3">
              <div><b>{m.name}</b></div>
              <DailyWageLine member={m} data={data} month={month} date={date} company={company} settings={settings} outstanding={adv.outstandingBalance} onPay={onPay} />
              {common}
            </li>
          );
        }
        const summary = summarizeAttendance(data.attendance, m, month, company, settings);
        const salary = computeSalary(m, summary, settings);
        const paid = summarizePayouts(data.payouts, m, month, salary.suggestedSalary, company, settings);
        const loan = Math.min(adv.outstandingBalance, paid.remainingGrossDue);
        const due = paid.remainingGrossDue - loan;
        const amount = formatCurrency(paid.totalPaidNet);
        const status = paid.isUnpaid ? t('staff.salary.unpaid') : paid.isFullyPaid ? t('staff.salary.fullyPaid', { amount }) : t('staff.salary.partlyPaid', { amount });
        return (
          <li key={m.id} aria-label={t('staff.salary.row', { name: m.name })} className="flex flex-wrap items-center justify-between gap-2 rounded-xl border p-3">
            <div>
              <b>{m.name}</b> <span className="text-sm">{status}</span>
              <div className="text-xs text-gray-600">
                {t('staff.salary.line', { present: summary.present, half: summary.halfDay, days: salary.workingDays, gross: formatCurrency(salary.suggestedSalary), due: formatCurrency(due) })}
                {adv.outstandingBalance > 0 ? t('staff.salary.loanDed', { amount: formatCurrency(loan) }) : ''}
              </div>
              <SalarySplitLines salary={salary} />
            </div>
            {common}
            <button type="button" className={`${btn} bg-green-600 text-white`} onClick={() => onPay(m, 'month')}>
              {paid.isFullyPaid ? t('staff.salary.payExtra') : paid.isPartiallyPaid ? t('staff.salary.payBalance', { amount: formatCurrency(due) }) : t('staff.salary.pay')}
            </button>
          </li>
        );
      })}
    </ul>
    </>
  );
}

type HistoryFilter = 'all' | 'salary' | 'loans';

export function HistoryPanel({ roster, payouts, advances, onVoucher, onShare, onDelete }: {
  roster: Row[]; payouts: Row[]; advances: Row[]; onVoucher: (row: Row) => void; onShare: (p: Row) => void; onDelete: (p: Row) => void;
}) {
  const { t } = useTranslation();
  const [filter, setFilter] = useState<HistoryFilter>('all');
  const listed = new Set(roster.flatMap((m) => [...staffIdentity(m)]));
  const rows = [...payouts.filter((p) => p.payout_type !== 'commission'), ...advances.map((a): Row => ({ ...a, payout_type: 'advance' }))]
    .filter((p) => listed.has(String(p.staff_id)))
    .filter((p) => filter === 'all' || (filter === 'salary') === isSalaryPayout(p))
    .sort((a, b) => String(b.created_at ?? '').localeCompare(String(a.created_at ?? '')));
  return (
    <section aria-label={t('staff.history.title')} className="space-y-2">
      <h3 className="font-semibold">{t('staff.history.title')}</h3>
      <div role="group" aria-label={t('staff.history.filters')} className="flex gap-1">
        {(['all', 'salary', 'loans'] as const).map((f) => (
          <button key={f} type="button" aria-pressed={filter === f} className={`${btn} ${filter === f ? 'bg-gray-900 text-white' : 'border'}`} onClick={() => setFilter(f)}>
            {t(f === 'all' ? 'staff.history.all' : f === 'salary' ? 'staff.history.salaries' : 'staff.history.loans')}
          </button>
        ))}
      </div>
      <ul className="space-y-1 text-sm">
        {rows.map((p) => (
          <li key={p.id} className="flex items-center justify-between rounded border px-3 py-2">
            <span>{p.date} · {p.staff_name ?? t('staff.history.staff')} · {payoutKindText(p.payout_type)}</span>
            <span className="flex items-center gap-2"><b>{formatCurrency(p.amount)}</b>
              <button type="button" className="rounded border px-2 py-0.5 text-xs" onClick={() => onVoucher(p)}>{t('staff.history.voucher')}</button>
              <button type="button" className={`${btn} border`} aria-label={`${t('staff.wage.voucher')} ${p.staff_name ?? ''} ${formatCurrency(p.amount)}`} onClick={() => onShare(p)}>{t('staff.wage.voucher')}</button>
              {isSalaryPayout(p) && (
                <button type="button" className={`${btn} border text-red-700`} aria-label={t('staff.history.deleteLabel', { amount: formatCurrency(p.amount), name: p.staff_name ?? '' })}
                  onClick={() => onDelete(p)}>{t('staff.history.delete')}</button>
              )}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

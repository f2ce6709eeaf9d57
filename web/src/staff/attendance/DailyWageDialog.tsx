// Paying a daily worker: the unpaid shifts up to the date (or only today's), the optional pay for
// absences and holidays, the advance to recover, then the slip.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { planDailyPayout, type DailyMode } from '../dailyPayout';
import { computeAdvanceBalance } from '../payroll';
import { buildDailyWageVoucherText } from '../payoutTexts';
import { PayFields, type PaySource } from './PayFields';
import { btn, type Row } from './ui';
import '../texts';

type Paid = Promise<Row>;

export function DailyWageDialog({ member, mode, month, date, data, company, settings, storeName, onClose, onPay, onShare }: {
  member: Row; mode: DailyMode; month: string; date: string; data: Row; company: string; settings: Row | null; storeName: string;
  onClose: () => void; onPay: (input: any) => Paid; onShare: (text: string) => void;
}) {
  const { t } = useTranslation();
  const [toggles, setToggles] = useState({ payAbsent: false, payHolidays: false, todayOnly: false });
  const plan = planDailyPayout(member, { attendance: data.attendance, payouts: data.payouts }, { mode, date, month, company, settings, ...toggles });
  const adv = computeAdvanceBalance(data.advances, member, company, settings);
  const [gross, setGross] = useState(String(plan.prefill || ''));
  const [deduction, setDeduction] = useState(String(Math.min(adv.outstandingBalance, plan.prefill)));
  const [payMode, setPayMode] = useState<'cash' | 'bank'>('cash');
  const [extra, setExtra] = useState('');
  const [source, setSource] = useState<PaySource>('business');
  const [notes, setNotes] = useState('');
  const [done, setDone] = useState<Row | null>(null);
  // the open advance before this payout: the live rows change under the success view once it is written
  const [loanBefore, setLoanBefore] = useState(0);
  const [error, setError] = useState('');
  const base = Number(gross) || 0;
  const extraAmount = Math.max(0, Number(extra) || 0);
  // the extra goes on the gross before any advance is kept back
  const G = base + extraAmount;
  const maxDeduct = Math.min(adv.outstandingBalance, G);
  const ded = Math.min(Math.max(0, Number(deduction) || 0), maxDeduct);
  const net = Math.max(0, G - ded);
  const toggle = (key: keyof typeof toggles, on: boolean) => {
    const next = { ...toggles, [key]: on };
    setToggles(next);
    const p = planDailyPayout(member, { attendance: data.attendance, payouts: data.payouts }, { mode, date, month, company, settings, ...next });
    setGross(String(p.prefill));
    setDeduction(String(Math.min(adv.outstandingBalance, p.prefill)));
  };

  if (done) {
    const left = loanBefore - Number(done.advance_deducted);
    return (
      <PanelDialog title={t('staff.wage.done')} onClose={onClose}>
        <div aria-label={t('staff.wage.slip')} className="space-y-1 text-sm">
          <p>{t('staff.pay.recorded', { amount: formatCurrency(done.amount), name: member.name })}</p>
          <p>{done.date} {done.time}</p>
          <dl className="grid grid-cols-2 gap-1">
            <dt>{t('staff.wage.rate')}</dt><dd>{t('staff.wage.perDay', { amount: formatCurrency(member.daily_rate) })}</dd>
            <dt>{t('staff.wage.settled')}</dt><dd>{t('staff.pay.nDays', { n: done.daily_days_count })}</dd>
            <dt>{t('staff.wage.gross')}</dt><dd>{formatCurrency((Number(done.gross_salary) || 0) - (Number(done.extra_amount) || 0))}</dd>
            {Number(done.extra_amount) > 0 && <><dt>{t('staff.pay.extraLine')}</dt><dd>+{formatCurrency(done.extra_amount)}</dd></>}
            <dt>{t('staff.pay.advanceDed')}</dt><dd>-{formatCurrency(done.advance_deducted)}</dd>
            <dt>{t('staff.pay.netPaid')}</dt><dd><b>{formatCurrency(done.amount)}</b></dd>
            <dt>{t('staff.pay.sourceLine')}</dt><dd>{t(done.payment_source === 'personal' ? 'staff.pay.personal' : 'staff.pay.business')}</dd>
            {done.notes && <><dt>{t('staff.pay.notesLine')}</dt><dd>{String(done.notes)}</dd></>}
            <dt>{t('staff.pay.remaining')}</dt><dd>{left <= 0 ? t('staff.pay.cleared') : formatCurrency(left)}</dd>
          </dl>
          <div className="flex flex-wrap gap-2 pt-2">
            <button type="button" className={`${btn} border`} onClick={() => window.print()}>{t('staff.wage.print')}</button>
            <button type="button" className={`${btn} border`} onClick={() => onShare(buildDailyWageVoucherText({
              storeName, staffName: member.name, dates: done.daily_payout_dates ?? [], date: done.date, rate: Number(member.daily_rate) || 0,
              gross: (Number(done.gross_salary) || 0) - (Number(done.extra_amount) || 0), extra: Number(done.extra_amount) || 0, paidAbsentDays: toggles.payAbsent ? plan.absentDays : 0,
              advanceDeducted: Number(done.advance_deducted) || 0, loanLeft: Math.max(0, left), net: Number(done.amount) || 0, method: done.payment_method,
            }))}>{t('staff.wage.share')}</button>
            <button type="button" className={`${btn} bg-gray-900 text-white`} onClick={onClose}>{t('staff.pay.finish')}</button>
          </div>
        </div>
      </PanelDialog>
    );
  }
  return (
    <PanelDialog title={t('staff.wage.title')} subtitle={`${member.name} · ${plan.label}`} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <div>
          <p className="font-semibold">{t('staff.wage.shifts')}</p>
          {plan.due.unpaidDays.length === 0 ? <p className="text-gray-500">{t('staff.wage.none')}</p> : (
            <ul aria-label={t('staff.wage.shifts')} className="text-xs">
              {plan.due.unpaidDays.map((d) => <li key={d.date}>{d.formattedDate} · {d.isHalfDay ? t('staff.status.half_day') : t('staff.status.present')} · {formatCurrency(d.earned)}</li>)}
            </ul>
          )}
        </div>
        {plan.due.daysCount > 1 && plan.due.unpaidDays.some((d) => d.isToday) && (
          <label className="block"><input type="checkbox" checked={toggles.todayOnly} onChange={(e) => toggle('todayOnly', e.target.checked)} /> {t('staff.wage.todayOnly')}</label>
        )}
        {plan.absentDays > 0 && <label className="block"><input type="checkbox" checked={toggles.payAbsent} onChange={(e) => toggle('payAbsent', e.target.checked)} /> {t('staff.wage.payAbsent', { n: plan.absentDays })}</label>}
        {plan.holidayDays > 0 && <label className="block"><input type="checkbox" checked={toggles.payHolidays} onChange={(e) => toggle('payHolidays', e.target.checked)} /> {t('staff.wage.payHolidays', { n: plan.holidayDays })}</label>}
        <PayFields gross={gross} onGross={setGross} outstanding={adv.outstandingBalance} maxDeduct={maxDeduct} deduction={deduction} onDeduction={setDeduction}
          mode={payMode} onMode={setPayMode} extra={extra} onExtra={setExtra} source={source} onSource={setSource} notes={notes} onNotes={setNotes} />
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={async () => {
          if (!(G > 0)) return setError(t('staff.msg.salaryInvalid'));
          const dates = plan.dates;
          try {
            const outstanding = adv.outstandingBalance;
            setDone(await onPay({
              staff: member, payoutType: 'daily_wage', dailyPayoutDates: dates, dailyPayoutDate: dates[dates.length - 1] ?? null, dailyDaysCount: dates.length,
              monthStr: mode === 'today' && dates.length === 1 ? dates[0] : month, monthLabel: plan.label, selectedDate: date,
              grossSalary: base, extraAmount, advanceDeduction: ded, netPaid: net, paymentMode: payMode, paymentSource: source, notes: notes.trim() || plan.notes,
            }));
            setLoanBefore(outstanding);
          } catch (e) {
            setError(e instanceof Error ? e.message : t('staff.msg.salaryFailed'));
          }
        }}>{net > 0 ? t('staff.pay.payNet', { amount: formatCurrency(net) }) : t('staff.pay.settle', { amount: formatCurrency(ded) })}</button>
      </div>
    </PanelDialog>
  );
}

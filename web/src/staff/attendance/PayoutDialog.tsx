// Paying a month's salary: gross, how much of the advance to recover, the mode, then the slip.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { computeAdvanceBalance, computeSalary, summarizeAttendance, summarizePayouts } from '../payroll';
import { buildSalaryReceiptText } from '../payoutTexts';
import { PayFields, type PaySource } from './PayFields';
import { SalarySplitLines } from './SalarySplitLines';
import { btn, monthLabelOf, type Row } from './ui';
import '../texts';

type Paid = Promise<Row>;

export function PayoutDialog({ member, month, data, company, settings, storeName, onClose, onPay, onShare, onVoucher }: {
  member: Row; month: string; data: Row; company: string; settings: Row | null; storeName: string; onClose: () => void;
  onPay: (input: any) => Paid; onShare: (text: string) => void; onVoucher: (payout: Row) => void;
}) {
  const { t } = useTranslation();
  const summary = summarizeAttendance(data.attendance, member, month, company, settings);
  const [deductAbsent, setDeductAbsent] = useState(member.deduct_absent !== false);
  const salary = computeSalary(member, { ...summary, deductAbsent }, settings);
  const paid = summarizePayouts(data.payouts, member, month, salary.suggestedSalary, company, settings);
  const adv = computeAdvanceBalance(data.advances, member, company, settings);
  const remaining = Math.max(0, salary.suggestedSalary - paid.totalGrossSettled);
  const [gross, setGross] = useState(String(remaining || salary.suggestedSalary));
  const [deduction, setDeduction] = useState(String(Math.min(adv.outstandingBalance, Number(remaining || salary.suggestedSalary))));
  const [mode, setMode] = useState<'cash' | 'bank'>('cash');
  const [extra, setExtra] = useState('');
  const [source, setSource] = useState<PaySource>('business');
  const [notes, setNotes] = useState('');
  const [done, setDone] = useState<Row | null>(null);
  // the figures before this payout: the live rows change under the success view once it is written
  const [before, setBefore] = useState({ outstanding: 0, paidNet: 0, settled: 0 });
  const [error, setError] = useState('');
  const base = Number(gross) || 0;
  const extraAmount = Math.max(0, Number(extra) || 0);
  // the extra goes on the gross before any advance is kept back
  const G = base + extraAmount;
  const maxDeduct = Math.min(adv.outstandingBalance, G);
  const ded = Math.min(Math.max(0, Number(deduction) || 0), maxDeduct);
  const net = Math.max(0, G - ded);

  if (done) {
    const left = before.outstanding - Number(done.advance_deducted);
    return (
      <PanelDialog title={t('staff.pay.done')} onClose={onClose}>
        <div aria-label={t('staff.pay.slip')} className="space-y-1 text-sm">
          <p>{t('staff.pay.recorded', { amount: formatCurrency(done.amount), name: member.name })}</p>
          <p>{done.date} {done.time}</p>
          <dl className="grid grid-cols-2 gap-1">
            <dt>{t('staff.pay.base')}</dt><dd>{formatCurrency(salary.baseSalary)}</dd>
            <dt>{t('staff.pay.workingDays')}</dt><dd>{t('staff.pay.nDays', { n: salary.workingDays })}</dd>
            <dt>{t('staff.pay.daysWorked')}</dt><dd>{t('staff.pay.nDays', { n: salary.effectivePresentDays })}</dd>
            <dt>{t('staff.pay.absentDed')}</dt><dd>-{formatCurrency(salary.absentDeduction)}</dd>
            <dt>{t('staff.pay.baseGross')}</dt><dd>{formatCurrency((Number(done.gross_salary) || 0) - (Number(done.extra_amount) || 0))}</dd>
            {Number(done.extra_amount) > 0 && <><dt>{t('staff.pay.extraLine')}</dt><dd>+{formatCurrency(done.extra_amount)}</dd></>}
            <dt>{t('staff.pay.advanceDed')}</dt><dd>-{formatCurrency(done.advance_deducted)}</dd>
            <dt>{t('staff.pay.netPaid')}</dt><dd><b>{formatCurrency(done.amount)}</b></dd>
            <dt>{t('staff.pay.sourceLine')}</dt><dd>{t(done.payment_source === 'personal' ? 'staff.pay.personal' : 'staff.pay.business')}</dd>
            {done.notes && <><dt>{t('staff.pay.notesLine')}</dt><dd>{String(done.notes)}</dd></>}
            <dt>{t('staff.pay.remaining')}</dt><dd>{left <= 0 ? t('staff.pay.cleared') : formatCurrency(left)}</dd>
          </dl>
          <div className="flex gap-2 pt-2">
            <button type="button" className={`${btn} border`} onClick={() => onVoucher(done)}>{t('staff.pay.print')}</button>
            <button type="button" className={`${btn} border`} onClick={() => onShare(buildSalaryReceiptText({
              storeName, staffName: member.name, monthLabel: monthLabelOf(month), baseSalary: salary.baseSalary, workingDays: salary.workingDays,
              present: summary.present, halfDay: summary.halfDay, absent: summary.absent, absentDeduction: salary.absentDeduction,
              suggestedGross: salary.suggestedSalary, extra: Number(done.extra_amount) || 0, advanceDeducted: Number(done.advance_deducted) || 0, loanLeft: Math.max(0, left),
              paidBefore: before.paidNet, net: Number(done.amount) || 0, method: done.payment_method,
              dueAfter: Math.max(0, salary.suggestedSalary - before.settled - (Number(done.gross_salary) || 0)),
            }))}>{t('staff.wage.shareSalary')}</button>
            <button type="button" className={`${btn} bg-gray-900 text-white`} onClick={onClose}>{t('staff.pay.finish')}</button>
          </div>
        </div>
      </PanelDialog>
    );
  }
  return (
    <PanelDialog title={t('staff.pay.title', { month: monthLabelOf(month, true) })} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p><b>{member.name}</b>{t('staff.pay.suggested', { suggested: formatCurrency(salary.suggestedSalary), base: formatCurrency(salary.baseSalary) })}</p>
        <SalarySplitLines salary={salary} />
        <label className="block"><input type="checkbox" checked={deductAbsent} onChange={(e) => setDeductAbsent(e.target.checked)} /> {t('staff.pay.deduct')}</label>
        <PayFields gross={gross} onGross={setGross} outstanding={adv.outstandingBalance} maxDeduct={maxDeduct} deduction={deduction} onDeduction={setDeduction}
          mode={mode} onMode={setMode} extra={extra} onExtra={setExtra} source={source} onSource={setSource} notes={notes} onNotes={setNotes} />
        <p className="text-xs text-gray-600">{t('staff.pay.suggestedNet', { amount: formatCurrency(remaining + extraAmount - Math.min(adv.outstandingBalance, remaining + extraAmount)) })}</p>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <button type="button" className={`${btn} w-full bg-green-600 py-2 text-white`} onClick={async () => {
          if (!(G > 0)) return setError(t('staff.msg.salaryInvalid'));
          try {
            const snapshot = { outstanding: adv.outstandingBalance, paidNet: paid.totalPaidNet, settled: paid.totalGrossSettled };
            const r = await onPay({ staff: member, monthStr: month, monthLabel: monthLabelOf(month), grossSalary: base, extraAmount, advanceDeduction: ded, netPaid: net, paymentMode: mode,
              paymentSource: source, notes: notes.trim() || undefined });
            setBefore(snapshot);
            setDone(r);
          } catch (e) {
            setError(e instanceof Error ? e.message : t('staff.msg.salaryFailed'));
          }
        }}>{net > 0 ? t('staff.pay.payNet', { amount: formatCurrency(net) }) : t('staff.pay.settle', { amount: formatCurrency(ded) })}</button>
      </div>
    </PanelDialog>
  );
}

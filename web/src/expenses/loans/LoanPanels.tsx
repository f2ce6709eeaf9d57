// Panels of a loan card: its payment history (times, receipts, the ledger PDF, deleting) and the
// list of missed dates.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { cycleUnit, daysBetween, formatDmy } from '../schedule/cycleDates';
import { buildLoanHistory, groupMissedPeriods } from '../schedule/loanPlans';
import { getLoanNextDue, type LoanDues, type LoanItem } from '../schedule/loanSchedule';
import { countText, dateRange, inEnglish, loanExtraText, nextDueText, paidForText } from '../schedule/loanWords';
import { chargeReason, formatPaymentTime, isDailyCharge, isLoanCharge, needsPersonalMirror, paymentModeKey, paymentTimeHHMM, type LoanPayment } from '../schedule/paymentTags';
import './loansTexts';

// the pocket a payment came from, named as the payment dialog names it
const POCKET_KEYS: Record<string, string> = { personal: 'loans.pay.pocketPersonal', loan_only: 'loans.pay.pocketLoanOnly' };

export interface HistoryActions {
  onDelete(p: LoanPayment): void;
  onSetTime(p: LoanPayment, time: string | null): Promise<void>;
  onShareReceipt(p: LoanPayment, paidFor: string): void;
  onDownload(): void;
}

function TimeEditor(props: { payment: LoanPayment; onSave(time: string | null): Promise<void>; onClose(): void }) {
  const { t } = useTranslation();
  const [time, setTime] = useState(paymentTimeHHMM(props.payment));
  const id = `pay-time-${String(props.payment.id)}`;
  return (
    <span className="mt-1 flex items-center gap-1">
      <label htmlFor={id} className="sr-only">{t('loans.hist.paymentTime')}</label>
      <input id={id} type="time" className="rounded border px-1" value={time} onChange={(e) => setTime(e.target.value)} />
      <button type="button" className="rounded border px-2" onClick={() => void props.onSave(time || null).then(props.onClose)}>{t('loans.hist.save')}</button>
      <button type="button" className="rounded border px-2" onClick={props.onClose}>{t('loans.hist.cancel')}</button>
    </span>
  );
}

export function LoanHistory(props: { loan: LoanItem; payments: LoanPayment[]; actions: HistoryActions }) {
  const { t } = useTranslation();
  const modeName = (mode: unknown) => {
    const key = paymentModeKey(mode);
    return key ? t(`loans.modes.${key}`) : String(mode ?? '');
  };
  const [timing, setTiming] = useState<string | null>(null);
  const today = getTodayIST();
  const { items, dues } = buildLoanHistory(props.loan, props.payments, today);
  const charges = props.payments.filter(isLoanCharge);
  const next = getLoanNextDue(dues, today);
  const unit = cycleUnit(String(props.loan.repeat || 'monthly'));
  return (
    <section className="mt-2 rounded border text-xs" aria-label={t('loans.history')}>
      <div className="flex flex-wrap items-center justify-between gap-2 border-b bg-gray-50 p-2">
        <span>{`${t('loans.taken')} ${formatCurrency(dues.takenAmount)}${dues.extraAmount > 0 ? ` · ${t('loans.repay')} ${formatCurrency(dues.repayAmount)} (${loanExtraText(props.loan)})` : ''} · ${t('loans.paidSoFar')} ${formatCurrency(dues.paidTotal)} · ${t('loans.outstanding')} ${formatCurrency(dues.outstanding)}`}
          <span className="block text-gray-500">{nextDueText(next)}</span></span>
        <button type="button" className="rounded border bg-white px-2 py-1" onClick={props.actions.onDownload}>{t('loans.hist.downloadPdf')}</button>
      </div>
      {!items.length && !charges.length ? <p className="p-2 text-gray-500">{t('loans.noPayments')}</p> : (
        <ul className="divide-y">
          {charges.map((c) => (
            <li key={String(c.id)} className="flex justify-between gap-2 p-2">
              <span>{isDailyCharge(c) ? t('loans.hist.dailyCharge') : t('loans.hist.charge')}
                <span className="block text-gray-500">{`${isDailyCharge(c) ? t('loans.hist.perDay', { amount: formatCurrency(Math.abs(Number(c.amount))), date: formatDmy(c.paidDate) }) : t('loans.hist.addedOn', { date: formatDmy(c.paidDate) })}${chargeReason(c) ? ` · ${chargeReason(c)}` : ''}`}</span></span>
              <span className="flex gap-2">{`+${formatCurrency(Math.abs(Number(c.amount)))}${isDailyCharge(c) ? t('loans.hist.perDaySuffix') : ''}`}
                <button type="button" aria-label={t('loans.hist.deleteCharge')} className="text-red-600" onClick={() => props.actions.onDelete(c)}>×</button></span>
            </li>
          ))}
          {items.map((i) => i.type === 'payment' ? (
            <li key={String(i.payment.id)} className="flex justify-between gap-2 p-2">
              <span>{i.isExtra ? t('loans.hist.extraPayment') : t('loans.hist.paidFor', { text: paidForText(i.paidFor) })}
                <span className="block text-gray-500">{t('loans.hist.paidOn', { date: formatDmy(i.date), time: formatPaymentTime(i.payment) || t('loans.hist.timeNotEntered'), mode: modeName(i.payment.mode) })}
                  {' · '}{t(POCKET_KEYS[String(i.payment.pocket)] ?? 'loans.pay.pocketBusiness')}</span>
                {needsPersonalMirror(i.payment) && <span className="block text-amber-700" title={t('loans.hist.waitingMirrorHelp')}>{t('loans.hist.waitingMirror')}</span>}
                {timing === String(i.payment.id)
                  ? <TimeEditor payment={i.payment} onSave={(time) => props.actions.onSetTime(i.payment, time)} onClose={() => setTiming(null)} />
                  : <button type="button" className="text-indigo-600 underline" onClick={() => setTiming(String(i.payment.id))}>{formatPaymentTime(i.payment) ? t('loans.hist.changeTime') : t('loans.hist.setTime')}</button>}
              </span>
              <span className="flex items-start gap-2 font-semibold">{formatCurrency(i.payment.amount)}
                <button type="button" aria-label={t('loans.hist.shareReceipt')} className="text-green-700" onClick={() => props.actions.onShareReceipt(i.payment, i.isExtra ? '' : paidForText(i.paidFor, inEnglish))}>🧾</button>
                <button type="button" aria-label={t('loans.deletePayment')} className="text-red-600" onClick={() => props.actions.onDelete(i.payment)}>×</button></span>
            </li>
          ) : (
            <li key={`${i.type}-${i.from}`} className="flex justify-between gap-2 p-2 text-gray-600">
              <span>{`${t(i.type === 'missed' ? 'loans.hist.missed' : 'loans.hist.paidLate', { dates: dateRange(i.from, i.to) })} · ${countText(i.count, unit)}${i.type === 'missed' && i.amount < i.expected ? t('loans.hist.leftOf', { short: formatCurrency(i.amount), expected: formatCurrency(i.expected) }) : ''}${i.paidOn ? t('loans.hist.paidOnLate', { date: formatDmy(i.paidOn) }) : ''}`}</span>
              <span>{`${i.type === 'missed' ? t('loans.hist.stillOwed') : t('loans.hist.paid')} ${formatCurrency(i.amount)}`}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

/** The runs of missed installments of a loan ("Unpaid installments" once it is past its end). */
export function MissedDatesDialog(props: { loan: LoanItem; dues: LoanDues; onClose(): void }) {
  const { t } = useTranslation();
  const { dues } = props;
  const repeat = String(props.loan.repeat || 'monthly');
  const runs = groupMissedPeriods(dues.missedPeriods, repeat);
  const unit = cycleUnit(repeat);
  const subtitle = dues.pastEnd ? t('loans.missedList.ended', { date: formatDmy(dues.endDate), days: countText(Math.max(0, daysBetween(dues.endDate as string, getTodayIST())), 'day'), balance: formatCurrency(dues.outstanding) }) : undefined;
  return (
    <PanelDialog title={dues.pastEnd ? t('loans.missedList.titleEnded') : t('loans.missedList.title')} subtitle={subtitle} onClose={props.onClose}>
      {runs.length === 0 ? <p className="text-sm">{t('loans.missedList.none')}</p> : (
        <ul className="divide-y rounded border text-sm" aria-label={t('loans.missedList.title')}>
          {runs.map((r) => (
            <li key={r.from} className="flex justify-between gap-2 p-2">
              <span>{dateRange(r.from, r.to)}
                <span className="block text-xs text-gray-500">{r.paid > 0 ? t('loans.missedList.partPaid', { short: formatCurrency(r.amount), expected: formatCurrency(r.expected) }) : countText(r.count, unit)}</span></span>
              <span className="font-semibold">{formatCurrency(r.amount)}</span>
            </li>
          ))}
        </ul>
      )}
    </PanelDialog>
  );
}

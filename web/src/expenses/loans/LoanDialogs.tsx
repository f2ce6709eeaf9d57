// The dialogs of the Loans screen: the loan editor with its earlier-payments picker, recording a
// payment with its preview, and adding a charge.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { getTodayIST } from '../../core/utils';
import { addDays, daysBetween, firstDueFrom, formatDmy } from '../schedule/cycleDates';
import { applyLoanPayment, buildEarlierPayments, earlierPaymentsPreview, planInstallments, suggestInstallment, type EarlierPaymentsInput } from '../schedule/loanPlans';
import { formatInr } from '../schedule/loanSchedule';
import { computeLoanSchedule, getLoanDueStatus, getLoanNextDue, type LoanDues, type LoanItem } from '../schedule/loanSchedule';
import { countText, dueLabel as wordDueLabel, nextDueText, paymentLineText } from '../schedule/loanWords';
import { nowHHMM, PAYMENT_MODES, type LoanPayment } from '../schedule/paymentTags';
import { currentCycleRemaining, type ChargeInput, type LoanDraft, type PaymentInput } from './loanOperations';
import { categoryLabel } from './loanCategories';
import './loansTexts';
import { DateField } from '../../core/ui/DateField';

const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const label = 'mb-1 block text-xs font-semibold text-gray-600';
const REPEATS = ['daily', 'weekly', 'biweekly', 'monthly', 'quarterly', 'yearly', 'custom', 'one-time'] as const;
const numeric = (v: string) => v.replace(/[^0-9.]/g, '');

function Field(props: { id: string; text: string; children: React.ReactNode; help?: string }) {
  return (
    <div>
      <label className={label} htmlFor={props.id}>{props.text}</label>
      {props.children}
      {props.help && <p className="mt-0.5 text-xs text-gray-500">{props.help}</p>}
    </div>
  );
}

function Buttons(props: { save: string; cancel: string; onCancel: () => void; busy?: boolean }) {
  return (
    <div className="flex justify-end gap-2 sm:col-span-2">
      <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={props.onCancel}>{props.cancel}</button>
      <button type="submit" disabled={props.busy} className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50">{props.save}</button>
    </div>
  );
}

export function LoanEditor(props: { loan: LoanItem | null; categories?: readonly string[]; onClose: () => void; onSave(draft: LoanDraft): Promise<string | null> }) {
  const { t } = useTranslation();
  const editing = props.loan;
  const today = getTodayIST();
  const [f, setF] = useState(() => ({
    title: String(editing?.title ?? ''), category: String(editing?.category ?? 'Rent'), personName: String(editing?.personName ?? ''), phone: String(editing?.phone ?? ''),
    takenAmount: editing ? String(editing.takenAmount ?? editing.amount ?? '') : '', repayAmount: editing ? String(editing.repayAmount ?? '') : '',
    repeat: String(editing?.repeat ?? 'monthly'), customInterval: String(editing?.customInterval ?? 15), monthlyAmount: editing ? String(editing.monthlyAmount ?? '') : '',
    takenDate: String(editing?.takenDate ?? today), givingDate: String(editing?.givingDate ?? ''), nextDueDate: String(editing?.nextDueDate ?? ''),
    payFrom: String(editing?.payFrom ?? 'business'), note: String(editing?.note ?? ''),
  }));
  const [dueTouched, setDueTouched] = useState(!!editing);
  const [picked, setPicked] = useState<PickerValue>(emptyPicker);
  const [error, setError] = useState('');
  const nextDue = dueTouched ? f.nextDueDate : firstDueFrom(f.takenDate, f.repeat, Number(f.customInterval), f.givingDate);
  const repay = Math.max(Number(f.takenAmount) || 0, Number(f.repayAmount) || 0);
  const plan = planInstallments(repay, Number(f.monthlyAmount) || 0, f.repeat, Number(f.customInterval), nextDue, f.givingDate || null);
  const suggestion = f.givingDate && f.repeat !== 'one-time' ? suggestInstallment(repay, f.repeat, Number(f.customInterval), nextDue, f.givingDate) : null;
  const draft: LoanItem = { ...f, takenAmount: Number(f.takenAmount) || 0, repayAmount: repay, amount: repay, monthlyAmount: Number(f.monthlyAmount) || repay, nextDueDate: nextDue, givingDate: f.givingDate || plan.lastDate };
  const earlierDays = useMemo(() => {
    if (editing || !(Number(f.takenAmount) > 0) || !(Number(f.monthlyAmount) > 0) || f.takenDate >= today) return null;
    return computeLoanSchedule(draft, [], today).schedule.filter((x) => today >= x.date);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the draft is rebuilt from these fields
  }, [editing, f.takenAmount, f.monthlyAmount, f.repayAmount, f.takenDate, f.repeat, f.customInterval, nextDue, f.givingDate, today]);
  const set = (k: keyof typeof f) => (e: { target: { value: string } }) => setF({ ...f, [k]: e.target.value });

  const submit = async () => {
    const message = await props.onSave({ ...draft, id: editing?.id, givingDate: f.givingDate || (f.repeat === 'one-time' ? null : plan.lastDate), earlierPayments: earlierDays ? buildEarlierPayments(pickerInput(picked, earlierDays)) : [] });
    if (message) setError(message);
  };

  return (
    <PanelDialog title={editing ? t('loans.editor.editTitle') : t('loans.editor.newTitle')} onClose={props.onClose} wide>
      <form className="grid gap-3 sm:grid-cols-2" onSubmit={(e) => { e.preventDefault(); void submit(); }}>
        <Field id="loan-title" text={t('loans.editor.title')}><input id="loan-title" className={input} value={f.title} onChange={set('title')} /></Field>
        <Field id="loan-category" text={t('loans.editor.category')}><input id="loan-category" className={input} list="loan-categories" value={f.category} onChange={set('category')} />
          <datalist id="loan-categories">{(props.categories ?? []).map((c) => <option key={c} value={c} />)}</datalist></Field>
        <Field id="loan-person" text={t('loans.editor.person')}><input id="loan-person" className={input} value={f.personName} onChange={set('personName')} /></Field>
        <Field id="loan-phone" text={t('loans.editor.phone')}><input id="loan-phone" className={input} inputMode="tel" value={f.phone} onChange={(e) => setF({ ...f, phone: e.target.value.replace(/[^0-9+]/g, '') })} /></Field>
        <Field id="loan-taken" text={t('loans.editor.taken')}><input id="loan-taken" className={input} inputMode="decimal" value={f.takenAmount} onChange={(e) => setF({ ...f, takenAmount: numeric(e.target.value) })} /></Field>
        <Field id="loan-repay" text={t('loans.editor.repay')}><input id="loan-repay" className={input} inputMode="decimal" value={f.repayAmount} onChange={(e) => setF({ ...f, repayAmount: numeric(e.target.value) })} /></Field>
        <Field id="loan-repeat" text={t('loans.editor.repeat')}>
          <select id="loan-repeat" className={input} value={f.repeat} onChange={set('repeat')}>{REPEATS.map((r) => <option key={r} value={r}>{t(`loans.editor.repeats.${r}`)}</option>)}</select>
        </Field>
        {f.repeat === 'custom' && <Field id="loan-every" text={t('loans.editor.every')}><input id="loan-every" className={input} inputMode="numeric" value={f.customInterval} onChange={(e) => setF({ ...f, customInterval: e.target.value.replace(/\D/g, '') })} /></Field>}
        {f.repeat !== 'one-time' && (
          <Field id="loan-installment" text={t(`loans.installmentLabel.${f.repeat}`, { n: f.customInterval, defaultValue: t('loans.installmentLabel.monthly') })} help={plan.lastDate ? t('loans.editor.plan', { n: plan.installments, date: formatDmy(plan.lastDate) }) : undefined}>
            <input id="loan-installment" className={input} inputMode="decimal" value={f.monthlyAmount} onChange={(e) => setF({ ...f, monthlyAmount: numeric(e.target.value) })} />
          </Field>
        )}
        <Field id="loan-taken-date" text={t('loans.editor.takenDate')}><DateField inputProps={{ id: 'loan-taken-date' }} className={input} label={t('loans.editor.takenDate')} value={f.takenDate} onChange={(takenDate) => setF({ ...f, takenDate })} /></Field>
        <Field id="loan-giving-date" text={t('loans.editor.givingDate')}><DateField inputProps={{ id: 'loan-giving-date' }} className={input} label={t('loans.editor.givingDate')} value={f.givingDate} onChange={(givingDate) => setF({ ...f, givingDate })} /></Field>
        {suggestion && !(Number(f.monthlyAmount) > 0) && (
          <button type="button" className="rounded-lg border border-indigo-300 px-3 py-1.5 text-sm text-indigo-700 sm:col-span-2" onClick={() => setF({ ...f, monthlyAmount: String(suggestion.perInstallment) })}>
            {t('loans.plan.suggest', { amount: formatInr(suggestion.perInstallment), date: formatDmy(f.givingDate) })}
          </button>
        )}
        {f.givingDate && plan.short > 0 && plan.lastDate && (
          <div role="alert" className="rounded-lg bg-amber-50 p-2 text-xs text-amber-800 sm:col-span-2">
            <p>{t('loans.plan.shortfall', { installment: formatInr(Number(f.monthlyAmount) || 0), last: formatDmy(plan.lastDate), giving: formatDmy(f.givingDate), collected: formatInr(plan.collectedByReturn), short: formatInr(plan.short) })}</p>
            <p className="mt-1 flex flex-wrap gap-1">
              <button type="button" className="underline" onClick={() => setF({ ...f, givingDate: plan.lastDate as string })}>{t('loans.plan.useLast', { date: formatDmy(plan.lastDate) })}</button>
              {suggestion && suggestion.perInstallment > (Number(f.monthlyAmount) || 0) && (
                <button type="button" className="underline" onClick={() => setF({ ...f, monthlyAmount: String(suggestion.perInstallment) })}>
                  {t('loans.plan.useSuggested', { amount: formatInr(suggestion.perInstallment), n: suggestion.installments, date: formatDmy(f.givingDate) })}
                </button>
              )}
            </p>
          </div>
        )}
        <Field id="loan-next-due" text={t('loans.editor.nextDue')}><DateField inputProps={{ id: 'loan-next-due' }} className={input} label={t('loans.editor.nextDue')} value={nextDue} onChange={(nextDueDate) => { setDueTouched(true); setF({ ...f, nextDueDate }); }} /></Field>
        <Field id="loan-pocket" text={t('loans.editor.pocket')}>
          <select id="loan-pocket" className={input} value={f.payFrom} onChange={set('payFrom')}>
            <option value="business">{t('loans.businessPocket')}</option><option value="personal">{t('loans.personalPocket')}</option>
          </select>
        </Field>
        <div className="sm:col-span-2"><Field id="loan-note" text={t('loans.editor.note')}><input id="loan-note" className={input} value={f.note} onChange={set('note')} /></Field></div>
        {!editing && f.takenDate < today && (
          <div className="sm:col-span-2"><EarlierPaymentsPicker days={earlierDays} firstDue={nextDue} value={picked} onChange={setPicked} loan={draft} /></div>
        )}
        {error && <p role="alert" className="text-sm text-red-600 sm:col-span-2">{error}</p>}
        <Buttons save={editing ? t('loans.editor.save') : t('loans.editor.create')} cancel={t('loans.editor.cancel')} onCancel={props.onClose} />
      </form>
    </PanelDialog>
  );
}

type PickerValue = {
  mode: 'dates' | 'lump'; ticked: Set<string>; pocket: 'loan_only' | 'business' | 'personal'; payMode: string;
  lump: { amount: string; date: string; time: string };
  /** per ticked day: the amount typed (else its shortfall) and the time */
  amounts: Record<string, string>; times: Record<string, string>; usualTime: string;
};
const emptyPicker = (): PickerValue => ({ mode: 'dates', ticked: new Set(), pocket: 'loan_only', payMode: 'Cash', lump: { amount: '', date: getTodayIST(), time: '' }, amounts: {}, times: {}, usualTime: '' });
type PickDay = { date: string; expected: number; paid?: number };
const shortOf = (d: PickDay) => Math.round((d.expected - (d.paid ?? 0)) * 100) / 100;

/** The payments the picker's value stands for: the ticked days at their shortfall, or one lump. */
function pickerInput(v: PickerValue, days: readonly PickDay[]): EarlierPaymentsInput {
  const common = { pocket: v.pocket, mode: v.payMode };
  if (v.mode === 'lump') return { ...common, kind: 'lump', amount: Number(v.lump.amount) || 0, date: v.lump.date, time: v.lump.time || undefined };
  return {
    ...common, kind: 'dates',
    days: days.filter((d) => v.ticked.has(d.date)).map((d) => ({ date: d.date, amount: v.amounts[d.date] !== undefined && v.amounts[d.date] !== '' ? Number(v.amounts[d.date]) || 0 : shortOf(d), time: (v.times[d.date] ?? v.usualTime) || undefined })),
  };
}

/** The installments up to today still short, to tick the ones paid before the loan was entered, or one lump paid. */
export function EarlierPaymentsPicker(props: {
  days: PickDay[] | null; firstDue?: string; value: PickerValue; onChange: (v: PickerValue) => void;
  /** the loan and its saved payments, for the "After saving:" preview */
  loan?: LoanItem; payments?: readonly LoanPayment[];
}) {
  const { t } = useTranslation();
  const { days, value } = props;
  const set = (next: Partial<PickerValue>) => props.onChange({ ...value, ...next });
  const toggle = (date: string) => {
    const next = new Set(value.ticked);
    if (next.has(date)) next.delete(date);
    else next.add(date);
    set({ ticked: next });
  };
  const open = (days ?? []).filter((d) => shortOf(d) > 0.009);
  const tickFirst = (n: number) => set({ ticked: new Set(open.slice(0, Math.max(0, Math.floor(n) || 0)).map((d) => d.date)) });
  const fillTimes = (time: string) => set({ usualTime: time, times: { ...value.times, ...Object.fromEntries([...value.ticked].map((d) => [d, time])) } });
  const drafts = days ? buildEarlierPayments(pickerInput(value, days)) : [];
  const preview = props.loan && drafts.length ? earlierPaymentsPreview(props.loan, props.payments ?? [], drafts) : null;
  return (
    <fieldset className="rounded-lg border border-indigo-200 bg-indigo-50 p-3">
      <legend className="px-1 text-sm font-semibold">{t('loansPast.boxTitle')}</legend>
      <p className="mb-2 text-xs text-gray-600">{t('loansPast.boxHelp')}</p>
      {days === null ? <p className="text-xs">{t('loansPast.fillFirst')}</p> : days.length === 0 ? <p className="text-xs">{t('loansPast.noneDue', { date: formatDmy(props.firstDue) })}</p> : (
        <>
          <div className="mb-2 flex gap-3 text-sm" role="radiogroup">
            <label className="flex items-center gap-1"><input type="radio" name="past-mode" checked={value.mode === 'dates'} onChange={() => set({ mode: 'dates' })} />{t('loansPast.modeDates')}</label>
            <label className="flex items-center gap-1"><input type="radio" name="past-mode" checked={value.mode === 'lump'} onChange={() => set({ mode: 'lump' })} />{t('loansPast.modeLump')}</label>
          </div>
          {value.mode === 'dates' ? (open.length === 0 ? <p className="text-xs">{t('loansPast.noUnpaidDates')}</p> : (
            <>
              <div className="mb-2 flex flex-wrap items-center gap-2 text-sm">
                <label htmlFor="past-how-many">{t('loansPast.howMany')}</label>
                <input id="past-how-many" className="w-16 rounded border px-2 py-1" inputMode="numeric" value={String(value.ticked.size)} onChange={(e) => tickFirst(Number(e.target.value.replace(/[^0-9]/g, '')))} />
                <span>{t('loansPast.ofDays', { n: open.length })}</span>
                <button type="button" className="rounded border px-2 py-1" onClick={() => tickFirst(open.length)}>{t('loansPast.allPaid')}</button>
                <button type="button" className="rounded border px-2 py-1" onClick={() => tickFirst(0)}>{t('loansPast.clear')}</button>
                <label htmlFor="past-usual-time" className="ml-auto">{t('loansPast.usualTime')}</label>
                <input id="past-usual-time" type="time" className="rounded border px-2 py-1" value={value.usualTime} onChange={(e) => fillTimes(e.target.value)} />
              </div>
              <p className="mb-1 text-xs text-gray-500">{t('loansPast.usualTimeHelp')}</p>
              <div className="max-h-48 space-y-1 overflow-y-auto">
                {open.map((d) => {
                  const on = value.ticked.has(d.date);
                  return (
                    <div key={d.date} className="flex flex-wrap items-center justify-between gap-2 text-sm">
                      <label className="flex items-center gap-2"><input type="checkbox" checked={on} onChange={() => toggle(d.date)} />{formatDmy(d.date)}
                        <span className={on ? 'text-green-700' : 'text-gray-500'}>{on ? t('loansPast.paid') : t('loansPast.notPaid')}</span></label>
                      {on ? (
                        <span className="flex items-center gap-1">
                          <input aria-label={t('loansPast.amountFor', { date: formatDmy(d.date) })} className="w-24 rounded border px-2 py-1" inputMode="decimal"
                            value={value.amounts[d.date] ?? String(shortOf(d))} onChange={(e) => set({ amounts: { ...value.amounts, [d.date]: numeric(e.target.value) } })} />
                          <input aria-label={`${t('loansPast.time')} ${formatDmy(d.date)}`} type="time" className="rounded border px-2 py-1" value={value.times[d.date] ?? value.usualTime}
                            onChange={(e) => set({ times: { ...value.times, [d.date]: e.target.value } })} />
                          {!(value.times[d.date] ?? value.usualTime) && <span className="text-xs text-gray-400">{t('loansPast.timeNotEntered')}</span>}
                        </span>
                      ) : <span>{formatInr(shortOf(d))}</span>}
                    </div>
                  );
                })}
              </div>
            </>
          )) : (
            <div className="grid gap-2 sm:grid-cols-3">
              <Field id="past-lump-amount" text={t('loansPast.lumpAmount')}><input id="past-lump-amount" className={input} inputMode="decimal" value={value.lump.amount} onChange={(e) => set({ lump: { ...value.lump, amount: numeric(e.target.value) } })} /></Field>
              <Field id="past-lump-date" text={t('loansPast.lumpDate')}><input id="past-lump-date" type="date" className={input} value={value.lump.date} onChange={(e) => set({ lump: { ...value.lump, date: e.target.value } })} /></Field>
              <Field id="past-lump-time" text={t('loansPast.time')}><input id="past-lump-time" type="time" className={input} value={value.lump.time} onChange={(e) => set({ lump: { ...value.lump, time: e.target.value } })} /></Field>
              <p className="text-xs text-gray-600 sm:col-span-3">{t('loansPast.lumpHelp')}</p>
            </div>
          )}
        </>
      )}
      {preview && (
        <div className="mt-2 rounded bg-white p-2 text-sm" aria-label={t('loansPast.afterSaving')}>
          <p className="font-semibold">{t('loansPast.afterSaving')}</p>
          <p className="text-green-700">{value.mode === 'dates' ? t('loansPast.paidFor', { amount: formatInr(preview.paid), count: preview.count }) : t('loansPast.paidAmount', { amount: formatInr(preview.paid) })}</p>
          <p className={preview.notPaidCount ? 'text-red-700' : 'text-gray-600'}>{preview.notPaidCount ? t('loansPast.notPaidCount', { count: preview.notPaidCount, amount: formatInr(preview.notPaidAmount) }) : t('loansPast.noUnpaid')}</p>
          <p className="text-xs text-gray-600">{[preview.overdue > 0 && t('loansPast.overdue', { amount: formatInr(preview.overdue) }), preview.dueToday > 0 && t('loansPast.dueToday', { amount: formatInr(preview.dueToday) }), t('loansPast.stillToPay', { amount: formatInr(preview.stillToPay) })].filter(Boolean).join(' · ')}</p>
        </div>
      )}
      <label className={`${label} mt-2`} htmlFor="loan-past-pocket">{t('loansPast.whereTitle')}</label>
      <select id="loan-past-pocket" className={input} value={value.pocket} onChange={(e) => set({ pocket: e.target.value as PickerValue['pocket'] })}>
        <option value="loan_only">{t('loansPast.whereLoanOnly')}</option><option value="business">{t('loansPast.whereBusiness')}</option><option value="personal">{t('loansPast.wherePersonal')}</option>
      </select>
      <p className="mt-1 text-xs text-gray-600">{t(value.pocket === 'business' ? 'loansPast.helpBusiness' : value.pocket === 'personal' ? 'loansPast.helpPersonal' : 'loansPast.helpLoanOnly')}</p>
      {value.pocket !== 'loan_only' && (
        <><label className={`${label} mt-2`} htmlFor="loan-past-mode">{t('loans.pay.mode')}</label>
          <select id="loan-past-mode" className={input} value={value.payMode} onChange={(e) => set({ payMode: e.target.value })}>{PAYMENT_MODES.map(([m, key]) => <option key={m} value={m}>{t(`loans.modes.${key}`)}</option>)}</select></>
      )}
    </fieldset>
  );
}

/** "Add Past Payments" to an existing loan. */
export function PastPaymentsDialog(props: { loan: LoanItem; payments: LoanPayment[]; onClose: () => void; onSave(drafts: LoanPayment[]): Promise<string | null> }) {
  const { t } = useTranslation();
  const today = getTodayIST();
  const [value, setValue] = useState<PickerValue>(emptyPicker);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const days = computeLoanSchedule(props.loan, props.payments, today).schedule.filter((x) => today >= x.date);
  const drafts = buildEarlierPayments(pickerInput(value, days));
  return (
    <PanelDialog title={t('loansPast.modalTitle')} subtitle={t('loansPast.modalSubtitle')} onClose={props.onClose}>
      <form className="space-y-3" onSubmit={(e) => {
        e.preventDefault();
        if (!drafts.length) return;
        setBusy(true);
        void props.onSave(drafts).then((m) => { setBusy(false); if (m) setError(m); });
      }}>
        <EarlierPaymentsPicker days={days} firstDue={props.loan.nextDueDate as string} value={value} onChange={setValue} loan={props.loan} payments={props.payments} />
        {error && <p role="alert" className="text-sm text-red-600">{error}</p>}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={props.onClose}>{t('loansPast.cancel')}</button>
          <button type="submit" disabled={busy || !drafts.length} className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50">{busy ? t('loansPast.saving') : t('loansPast.save', { count: drafts.length })}</button>
        </div>
      </form>
    </PanelDialog>
  );
}

export function RecordPaymentDialog(props: { loan: LoanItem; payments: LoanPayment[]; onClose: () => void; onSave(input: PaymentInput): Promise<string | null> }) {
  const { t } = useTranslation();
  const { loan, payments } = props;
  const [amount, setAmount] = useState(() => String(currentCycleRemaining(loan, payments)));
  const [date, setDate] = useState(getTodayIST());
  const [time, setTime] = useState(nowHHMM());
  const [counts, setCounts] = useState(true);
  const [pocket, setPocket] = useState<'business' | 'personal' | 'loan_only'>(loan.payFrom === 'personal' ? 'personal' : 'business');
  const [mode, setMode] = useState('Cash');
  const [error, setError] = useState('');
  const preview = applyLoanPayment(loan, payments, Number(amount) || 0, date, !counts).lines.map((l) => paymentLineText(l));
  const today = getTodayIST();
  const dues = computeLoanSchedule(loan, payments, today);
  const dueLabel = wordDueLabel(getLoanDueStatus(dues));
  const next = getLoanNextDue(dues, today);
  const quick: [string, number][] = [];
  if (dues.pastEnd && dues.overdueAmount > 0) quick.push([t('loans.pay.quickOverdue', { label: dueLabel, amount: formatInr(dues.overdueAmount) }), dues.overdueAmount]);
  if (dues.missedAmount > 0) quick.push([t('loans.pay.quickMissed', { label: dueLabel, amount: formatInr(dues.missedAmount) }), dues.missedAmount]);
  if (dues.missedAmount > 0 && dues.dueTodayAmount > 0) {
    const sum = Math.round((dues.overdueAmount + dues.missedAmount + dues.dueTodayAmount) * 100) / 100;
    quick.push([t('loans.pay.quickMissedToday', { amount: formatInr(sum) }), sum]);
  }
  if (dues.outstanding > 0) quick.push([t('loans.pay.quickFull', { amount: formatInr(dues.outstanding) }), dues.outstanding]);
  return (
    <PanelDialog title={t('loans.pay.title')} subtitle={`${String(loan.title ?? '')} (${categoryLabel(loan.category || 'Loan', t)})`} onClose={props.onClose}>
      <form className="grid gap-3 sm:grid-cols-2" onSubmit={(e) => { e.preventDefault(); void props.onSave({ amount: Number(amount), date, time, countsTowardInstallment: counts, pocket, mode }).then((m) => m && setError(m)); }}>
        <p className="text-sm sm:col-span-2">{`${dues.pastEnd ? t('loans.pay.endedOn') : t('loans.pay.nextDue')} ${nextDueText(next)}`}</p>
        {quick.length > 0 && (
          <div className="flex flex-wrap gap-2 sm:col-span-2">
            {quick.map(([text, value]) => <button key={text} type="button" className="rounded-full border px-3 py-1 text-xs" onClick={() => setAmount(String(value))}>{text}</button>)}
          </div>
        )}
        <Field id="pay-amount" text={t('loans.pay.amount')}><input id="pay-amount" className={input} inputMode="decimal" value={amount} onChange={(e) => setAmount(numeric(e.target.value))} /></Field>
        <Field id="pay-date" text={t('loans.pay.date')}><DateField inputProps={{ id: 'pay-date' }} className={input} label={t('loans.pay.date')} value={date} onChange={setDate} /></Field>
        <Field id="pay-time" text={t('loans.pay.time')}><input id="pay-time" type="time" className={input} value={time} onChange={(e) => setTime(e.target.value)} /></Field>
        <Field id="pay-mode" text={t('loans.pay.mode')}><select id="pay-mode" className={input} value={mode} onChange={(e) => setMode(e.target.value)}>{PAYMENT_MODES.map(([m, key]) => <option key={m} value={m}>{t(`loans.modes.${key}`)}</option>)}</select></Field>
        <Field id="pay-pocket" text={t('loans.pay.pocket')}>
          <select id="pay-pocket" className={input} value={pocket} onChange={(e) => setPocket(e.target.value as typeof pocket)}>
            <option value="business">{t('loans.pay.pocketBusiness')}</option><option value="personal">{t('loans.pay.pocketPersonal')}</option><option value="loan_only">{t('loans.pay.pocketLoanOnly')}</option>
          </select>
        </Field>
        <label className="flex items-center gap-2 text-sm sm:col-span-2"><input type="checkbox" checked={counts} onChange={(e) => setCounts(e.target.checked)} />{t('loans.pay.counts')}</label>
        {preview.length > 0 && <ul className="rounded-lg bg-gray-50 p-2 text-xs text-gray-700 sm:col-span-2" aria-label={t('loans.pay.preview')}>{preview.map((l) => <li key={l}>{l}</li>)}</ul>}
        {error && <p role="alert" className="text-sm text-red-600 sm:col-span-2">{error}</p>}
        <Buttons save={t('loans.pay.save')} cancel={t('loans.pay.cancel')} onCancel={props.onClose} />
      </form>
    </PanelDialog>
  );
}

export function ChargeDialog(props: { loan: LoanItem; dues?: LoanDues; onClose: () => void; onSave(input: ChargeInput): Promise<string | null> }) {
  const { t } = useTranslation();
  const dues = props.dues ?? computeLoanSchedule(props.loan, []);
  const today = getTodayIST();
  const dayAfterEnd = dues.endDate ? addDays(dues.endDate, 1) : today;
  const [amount, setAmount] = useState('');
  const [daily, setDaily] = useState(false);
  const [date, setDate] = useState(today);
  const [reason, setReason] = useState(() => t('loans.charge.reasonPh'));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState('');
  const perDay = Number(amount) || 0;
  const days = date ? Math.max(0, daysBetween(date, today) + 1) : 0;
  const head = dues.pastEnd
    ? t('loans.charge.overdue', { days: countText(dues.overdueDays, 'day'), date: formatDmy(dues.endDate), balance: formatInr(dues.outstanding) })
    : dues.endDate ? t('loans.charge.ends', { date: formatDmy(dues.endDate), balance: formatInr(dues.outstanding) }) : '';
  const pick = (isDaily: boolean) => {
    setDaily(isDaily);
    setDate(isDaily ? dayAfterEnd : today);
  };
  return (
    <PanelDialog title={t('loans.charge.title')} subtitle={String(props.loan.title ?? '')} onClose={props.onClose}>
      <form className="grid gap-3 sm:grid-cols-2" onSubmit={(e) => {
        e.preventDefault();
        setSaving(true);
        void props.onSave({ amount: perDay, date, daily, reason }).then((m) => {
          setSaving(false);
          if (m) setError(m);
        }, () => setSaving(false));
      }}>
        {head && <p className="text-sm text-gray-600 sm:col-span-2">{head}</p>}
        <div className="flex gap-4 text-sm sm:col-span-2" role="radiogroup">
          <label className="flex items-center gap-2"><input type="radio" name="charge-kind" checked={!daily} onChange={() => pick(false)} />{t('loans.charge.oneTime')}</label>
          <label className="flex items-center gap-2"><input type="radio" name="charge-kind" checked={daily} onChange={() => pick(true)} />{t('loans.charge.daily')}</label>
        </div>
        <Field id="charge-amount" text={t(daily ? 'loans.charge.amountDaily' : 'loans.charge.amount')}><input id="charge-amount" className={input} inputMode="decimal" value={amount} onChange={(e) => setAmount(numeric(e.target.value))} /></Field>
        <Field id="charge-date" text={t(daily ? 'loans.charge.from' : 'loans.charge.date')}><DateField inputProps={{ id: 'charge-date' }} className={input} label={t(daily ? 'loans.charge.from' : 'loans.charge.date')} value={date} onChange={setDate} /></Field>
        {daily && (
          <p className="text-xs text-gray-600 sm:col-span-2">{t('loans.charge.note')}{perDay > 0 && days > 0 ? t('loans.charge.soFar', { days, amount: formatInr(perDay), total: formatInr(days * perDay) }) : ''}</p>
        )}
        <div className="sm:col-span-2"><Field id="charge-reason" text={t('loans.charge.reason')}><input id="charge-reason" className={input} maxLength={80} placeholder={t('loans.charge.reasonPh')} value={reason} onChange={(e) => setReason(e.target.value)} /></Field></div>
        {error && <p role="alert" className="text-sm text-red-600 sm:col-span-2">{error}</p>}
        <Buttons save={saving ? t('loans.charge.adding') : t('loans.charge.save')} busy={saving} cancel={t('loans.charge.cancel')} onCancel={props.onClose} />
      </form>
    </PanelDialog>
  );
}

// The dialogs of the payout book: paying one line or a day, paying what a split day still owes,
// and unlocking a settled day.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import './payoutTexts';

export interface PayRequest { title: string; subtitle: string; amount: number; standard: boolean; day: boolean }
export interface PayAnswer { mode: string; ref: string; source: 'business' | 'personal' }

interface PayProps {
  req: PayRequest;
  onConfirm(a: PayAnswer): Promise<void>;
  onClose(): void;
}

export function PayDialog({ req, onConfirm, onClose }: PayProps) {
  const { t } = useTranslation();
  const [mode, setMode] = useState('cash');
  const [ref, setRef] = useState('');
  const [source, setSource] = useState<'business' | 'personal'>('business');
  const [busy, setBusy] = useState(false);
  const methods: [string, string][] = [['cash', t('payouts.cash')], ['upi', t('payouts.upi')], ['card', t('payouts.card')], ['bank', req.day ? t('payouts.bankDay') : t('payouts.bank')]];
  const go = async () => {
    setBusy(true);
    try {
      await onConfirm({ mode, ref, source });
    } finally {
      setBusy(false);
    }
  };
  return (
    <Dialog title={req.title} subtitle={req.subtitle} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p>{req.day ? t('payouts.amountToRecord') : t('payouts.amountToPay')} <strong data-testid="pay-amount">{formatCurrency(req.amount)}</strong></p>
        <div role="radiogroup" aria-label={t('payouts.method')} className="flex flex-wrap gap-2">
          {methods.map(([v, label]) => <button key={v} type="button" role="radio" aria-checked={mode === v} className={mode === v ? primaryClass : buttonClass} onClick={() => setMode(v)}>{label}</button>)}
        </div>
        {(mode === 'upi' || mode === 'bank') && <label className="block">{t('payouts.refTxn')}<input className={inputClass} value={ref} onChange={(e) => setRef(e.target.value)} /></label>}
        {req.standard && (
          <div>
            <div role="radiogroup" aria-label={t('payouts.payFrom')} className="flex gap-2">
              {(['business', 'personal'] as const).map((s) => <button key={s} type="button" role="radio" aria-checked={source === s} className={source === s ? primaryClass : buttonClass} onClick={() => setSource(s)}>{t(`payouts.${s}`)}</button>)}
            </div>
            <p className="mt-1 text-xs text-gray-500">{req.day ? t('payouts.dayNote') : t('payouts.payFromNote')}</p>
          </div>
        )}
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={onClose}>{t('payouts.cancel')}</button>
          <button type="button" className={primaryClass} disabled={busy} onClick={() => void go()}>{req.day ? t('payouts.confirm') : t('payouts.confirmPayment')}</button>
        </div>
      </div>
    </Dialog>
  );
}

interface ClearProps {
  remaining: number;
  onConfirm(s: { mode: string; amount: number; ref: string; date: string }): Promise<void>;
  onClose(): void;
}

export function ClearBalanceDialog({ remaining, onConfirm, onClose }: ClearProps) {
  const { t } = useTranslation();
  const [amount, setAmount] = useState(String(remaining));
  const [mode, setMode] = useState('cash');
  const [ref, setRef] = useState('');
  const [date, setDate] = useState(() => new Date(Date.now() - new Date().getTimezoneOffset() * 60_000).toISOString().slice(0, 16));
  return (
    <Dialog title={t('payouts.clearBalance')} subtitle={t('payouts.payRemainingTitle', { amount: formatCurrency(remaining) })} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <label className="block">{t('payouts.amount')}<input inputMode="decimal" className={inputClass} value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block">{t('payouts.paymentMode')}
          <select className={inputClass} value={mode} onChange={(e) => setMode(e.target.value)}>
            <option value="cash">{t('payouts.cash')}</option><option value="upi">{t('payouts.upi')}</option><option value="card">{t('payouts.card')}</option>
          </select>
        </label>
        {mode !== 'cash' && <label className="block">{t('payouts.refNo')}<input className={inputClass} value={ref} onChange={(e) => setRef(e.target.value)} /></label>}
        <label className="block">{t('payouts.payDateTime')}<input type="datetime-local" className={inputClass} value={date} onChange={(e) => setDate(e.target.value)} /></label>
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={onClose}>{t('payouts.cancel')}</button>
          <button type="button" className={primaryClass} onClick={() => void onConfirm({ mode, amount: Number(amount) || 0, ref, date })}>{t('payouts.confirm')}</button>
        </div>
      </div>
    </Dialog>
  );
}

/** Name and reason for editing a settled day; the owner's password is asked next and checked by the back end. */
interface UnlockProps {
  date: string;
  defaultName: string;
  onUnlock(name: string, reason: string): Promise<void>;
  onClose(): void;
}

export function UnlockDialog({ date, defaultName, onUnlock, onClose }: UnlockProps) {
  const { t } = useTranslation();
  const [name, setName] = useState(defaultName);
  const [reason, setReason] = useState('');
  const [error, setError] = useState('');
  const submit = () => {
    if (!name.trim() || !reason.trim()) return setError(t('payouts.nameReasonRequired'));
    void onUnlock(name.trim(), reason.trim());
  };
  return (
    <Dialog title={t('payouts.unlock')} subtitle={t('payouts.securityTitle')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <p className="rounded-lg bg-amber-50 p-3 text-amber-900">{t('payouts.securityMessage', { date })}</p>
        <label className="block">{t('payouts.yourName')}<input className={inputClass} value={name} onChange={(e) => setName(e.target.value)} /></label>
        <label className="block">{t('payouts.reason')}<textarea className={inputClass} value={reason} onChange={(e) => setReason(e.target.value)} /></label>
        {error && <p role="alert" className="text-red-600">{error}</p>}
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={onClose}>{t('payouts.cancel')}</button>
          <button type="button" className={primaryClass} onClick={submit}>{t('payouts.unlock')}</button>
        </div>
      </div>
    </Dialog>
  );
}

// A payment received against a party's bills, in one mode or split across cash, UPI and card.
// It only collects the input; the ledger operations write.
import { useState } from 'react';
import { formatCurrency } from '../core/utils';
import { Dialog, inputClass, primaryClass } from './ui';
import { t } from '../core/i18n';
import './ledgerTexts';

export interface ReceivePaymentRequest {
  party: { name: string; phone: string };
  max: number | null;
  targetInvoiceId: string | null;
}

export interface ReceivePaymentResult {
  amount: number;
  mode: string;
  ref: string;
  splitAmounts: { cash: number; upi: number; card: number } | null;
  accountType: string;
}

const r2 = (n: number) => Math.round(n * 100) / 100;

export function ReceivePaymentModal({ request, onConfirm, onClose }: { request: ReceivePaymentRequest; onConfirm: (r: ReceivePaymentResult) => void; onClose: () => void }) {
  const max = request.max !== null ? r2(request.max) : null;
  const [account, setAccount] = useState('business');
  const [mode, setMode] = useState('cash');
  const [amount, setAmount] = useState(max !== null ? String(max) : '');
  const [split, setSplit] = useState({ cash: 0, upi: 0, card: 0 });
  const [ref, setRef] = useState('');
  const value = mode === 'split' ? r2(split.cash + split.upi + split.card) : Number(amount) || 0;
  const setTyped = (text: string) => {
    const n = Number(text);
    setAmount(max !== null && n > max ? String(max) : text);
  };
  const setPart = (key: 'cash' | 'upi' | 'card', text: string) => {
    const next = { ...split, [key]: Math.max(0, Number(text) || 0) };
    if (max !== null && next.cash + next.upi + next.card > max + 0.001) return;
    setSplit(next);
  };
  return (
    <Dialog title={t('receivePay.title')} subtitle={t('receivePay.subtitle', { name: request.party.name })} onClose={onClose}>
      <form className="space-y-3" onSubmit={(e) => {
        e.preventDefault();
        if (!(value > 0)) return;
        onConfirm({ amount: value, mode, ref: mode === 'upi' || mode === 'card' ? ref : '', splitAmounts: mode === 'split' ? split : null, accountType: account });
        onClose();
      }}>
        <label className="block text-sm font-medium">{t('receivePay.account')}
          <select className={inputClass} value={account} onChange={(e) => setAccount(e.target.value)}>
            <option value="business">{t('receivePay.business')}</option>
            <option value="personal">{t('receivePay.personal')}</option>
          </select>
        </label>
        <label className="block text-sm font-medium">{t('receivePay.mode')}
          <select className={inputClass} value={mode} onChange={(e) => { setMode(e.target.value); if (e.target.value === 'split') setAmount(''); }}>
            <option value="cash">{t('receivePay.cash')}</option><option value="upi">{t('receivePay.upi')}</option><option value="card">{t('receivePay.card')}</option><option value="split">{t('receivePay.split')}</option>
          </select>
        </label>
        {mode === 'split' ? (
          <div className="grid grid-cols-3 gap-2">
            {(['cash', 'upi', 'card'] as const).map((k) => (
              <label key={k} className="text-sm font-medium uppercase">{t(`receivePay.part.${k}`)}<input type="number" min="0" step="0.01" className={inputClass} value={split[k] || ''} onChange={(e) => setPart(k, e.target.value)} /></label>
            ))}
            <p className="col-span-3 text-sm">{t('receivePay.totalReceived', { amount: formatCurrency(value) })}{max !== null && <> · {t('receivePay.remainingCredit', { amount: formatCurrency(max - value) })}</>}</p>
          </div>
        ) : (
          <label className="block text-sm font-medium">{t('receivePay.amount')}
            <input type="number" min="0" step="0.01" className={inputClass} value={amount} onChange={(e) => setTyped(e.target.value)} />
            {max !== null && <span className="text-xs text-gray-500">{t('receivePay.max', { amount: formatCurrency(max) })}{value === max && ` · ${t('receivePay.full')}`}</span>}
          </label>
        )}
        {(mode === 'upi' || mode === 'card') && <label className="block text-sm font-medium">{t('receivePay.ref')}<input className={inputClass} value={ref} onChange={(e) => setRef(e.target.value)} /></label>}
        <button type="submit" className={`${primaryClass} w-full py-2`}>{t('receivePay.confirm')}</button>
      </form>
    </Dialog>
  );
}

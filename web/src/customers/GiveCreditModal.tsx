// Credit given to a party, or money received from one, without a bill. It only collects the
// input; the ledger operations write.
import { useState } from 'react';
import { getTodayIST } from '../core/utils';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import type { KhataInput } from './ledgerOperations';
import { dialogDate, type Row } from './ledgerRules';
import { DateField } from '../core/ui/DateField';
import { t } from '../core/i18n';
import './ledgerTexts';

const MODES = ['cash', 'upi', 'card', 'bank'] as const;

export function GiveCreditModal({ kind, party, customers, onSubmit, onClose }: {
  kind: 'give' | 'receive';
  party?: { name: string; phone: string } | null;
  customers: Row[];
  onSubmit: (input: KhataInput) => void;
  onClose: () => void;
}) {
  const give = kind === 'give';
  const [name, setName] = useState('');
  const [phone, setPhone] = useState('');
  const [amount, setAmount] = useState('');
  const [mode, setMode] = useState('cash');
  const [date, setDate] = useState(getTodayIST());
  const [note, setNote] = useState('');
  const [account, setAccount] = useState<'business' | 'personal'>('business');
  const onPhone = (value: string) => {
    setPhone(value);
    const match = customers.find((c) => String(c.phone ?? '') === value.trim());
    if (match && !name) setName(String(match.name ?? ''));
  };
  const submit = () => {
    const value = Number(amount);
    if (!(value > 0)) return;
    onSubmit({
      partyName: (party?.name ?? name).trim() || 'Customer', partyPhone: (party?.phone ?? phone).trim(), amount: value, date: dialogDate(date), mode, note, accountType: account,
    });
    onClose();
  };
  return (
    <Dialog title={t(give ? 'giveCredit.giveTitle' : 'giveCredit.receiveTitle')} subtitle={t(give ? 'giveCredit.giveSub' : 'giveCredit.receiveSub')} onClose={onClose}>
      <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); submit(); }}>
        {!party && (
          <>
            <label className="block text-sm font-medium">{t('giveCredit.party')}<input required className={inputClass} value={name} onChange={(e) => setName(e.target.value)} /></label>
            <label className="block text-sm font-medium">{t('giveCredit.phone')}<input className={inputClass} inputMode="tel" value={phone} onChange={(e) => onPhone(e.target.value)} /></label>
          </>
        )}
        <fieldset>
          <legend className="text-sm font-medium">{t(give ? 'giveCredit.giveFrom' : 'giveCredit.receiveInto')}</legend>
          <div className="mt-1 grid grid-cols-2 gap-2">
            {(['business', 'personal'] as const).map((a) => (
              <button key={a} type="button" aria-pressed={account === a} className={`${buttonClass} aria-pressed:border-indigo-500 aria-pressed:bg-indigo-50`} onClick={() => setAccount(a)}>
                {t(`giveCredit.${a}`)}
                <span className="block text-xs text-gray-500">{t(a === 'personal' ? 'giveCredit.personalHint' : give ? 'giveCredit.deducts' : 'giveCredit.adds')}</span>
              </button>
            ))}
          </div>
        </fieldset>
        <label className="block text-sm font-medium">{t(give ? 'giveCredit.amountGiven' : 'giveCredit.amountReceived')}<input required type="number" min="1" step="0.01" className={inputClass} value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block text-sm font-medium">{t('giveCredit.mode')}
          <select className={inputClass} value={mode} onChange={(e) => setMode(e.target.value)}>{MODES.map((v) => <option key={v} value={v}>{t(`giveCredit.modes.${v}`)}</option>)}</select>
        </label>
        <label className="block text-sm font-medium">{t('giveCredit.date')}<DateField className={inputClass} label={t('giveCredit.date')} value={date} onChange={setDate} /></label>
        <label className="block text-sm font-medium">{t('giveCredit.note')}<input className={inputClass} value={note} onChange={(e) => setNote(e.target.value)} /></label>
        <button type="submit" className={`${primaryClass} w-full py-2`}>{t(give ? 'giveCredit.give' : 'giveCredit.receive')}</button>
      </form>
    </Dialog>
  );
}

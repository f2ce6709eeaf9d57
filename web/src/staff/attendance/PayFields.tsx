// The fields a salary and a daily-wage payout share: the gross paid and an optional extra, the
// advance recovered from it (with its quick full, half and none), cash or bank, who paid, notes.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { btn, input } from './ui';
import '../texts';

export interface PayFieldsProps {
  gross: string;
  onGross: (v: string) => void;
  extra: string;
  onExtra: (v: string) => void;
  /** The open advance balance; the recovery fields show only while one is open. */
  outstanding: number;
  maxDeduct: number;
  deduction: string;
  onDeduction: (v: string) => void;
  mode: string;
  onMode: (m: 'cash' | 'bank') => void;
  source: PaySource;
  onSource: (s: PaySource) => void;
  notes: string;
  onNotes: (v: string) => void;
}

export type PaySource = 'business' | 'personal';

export function PayFields(p: PayFieldsProps) {
  const { t } = useTranslation();
  return (
    <>
      <label className="block">{t('staff.pay.gross')}<input className={input} inputMode="decimal" value={p.gross} onChange={(e) => p.onGross(e.target.value)} /></label>
      <label className="block">{t('staff.pay.extra')} <span className="text-xs text-gray-500">{t('staff.pay.extraHint')}</span>
        <input className={input} inputMode="decimal" value={p.extra} onChange={(e) => p.onExtra(e.target.value)} />
      </label>
      {p.outstanding > 0 && (
        <div>
          <label className="block">{t('staff.pay.deduction')} <span className="text-xs text-gray-500">{t('staff.pay.maxDeduct', { amount: formatCurrency(p.maxDeduct) })}</span>
            <input className={input} inputMode="decimal" value={p.deduction} onChange={(e) => p.onDeduction(e.target.value)} />
          </label>
          <div className="mt-1 flex gap-1">
            <button type="button" className={`${btn} border`} onClick={() => p.onDeduction(String(p.maxDeduct))}>{t('staff.pay.fullLoan')}</button>
            <button type="button" className={`${btn} border`} disabled={p.maxDeduct <= 1} onClick={() => p.onDeduction(String(Math.floor(p.maxDeduct / 2 + 0.5)))}>{t('staff.pay.half')}</button>
            <button type="button" className={`${btn} border`} onClick={() => p.onDeduction('0')}>{t('staff.pay.none')}</button>
          </div>
        </div>
      )}
      <fieldset><legend>{t('staff.pay.mode')}</legend>
        <label className="mr-3"><input type="radio" checked={p.mode === 'cash'} onChange={() => p.onMode('cash')} /> {t('staff.pay.cash')}</label>
        <label><input type="radio" checked={p.mode === 'bank'} onChange={() => p.onMode('bank')} /> {t('staff.pay.bank')}</label>
      </fieldset>
      <fieldset><legend>{t('staff.pay.source')}</legend>
        <label className="mr-3"><input type="radio" checked={p.source === 'business'} onChange={() => p.onSource('business')} /> {t('staff.pay.business')}</label>
        <label><input type="radio" checked={p.source === 'personal'} onChange={() => p.onSource('personal')} /> {t('staff.pay.personal')}</label>
        <p className="text-xs text-gray-500">{t(p.source === 'personal' ? 'staff.pay.personalHint' : 'staff.pay.businessHint')}</p>
      </fieldset>
      <label className="block">{t('staff.pay.notes')}<input className={input} value={p.notes} onChange={(e) => p.onNotes(e.target.value)} /></label>
    </>
  );
}

// Asked once on a device that joins a store already selling elsewhere: the counter id its bill
// numbers start with, so two tills never give out one number. "Not now" keeps the shared series.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { safeLocalStorage } from '../../core/env/browserEnv';
import { COUNTER_ASKED_KEY, COUNTER_ID_KEY, cleanCounterId, shouldAskCounterId } from '../counterSeries';
import { useFirstStoreBill } from '../billLookups';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

export function CounterIdDialog({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const storage = safeLocalStorage();
  const [answered, setAnswered] = useState(false);
  const [text, setText] = useState('');
  const [error, setError] = useState(false);
  const counterId = storage?.getItem(COUNTER_ID_KEY);
  const asked = storage?.getItem(COUNTER_ASKED_KEY) === '1';
  const candidate = !answered && s.mode === 'invoice' && !s.details.id && !asked && !String(counterId ?? '').trim();
  const bills = useFirstStoreBill(s.data.storeId, candidate);
  const open = candidate && shouldAskCounterId({ storeId: s.data.storeId, counterId, asked, bills });
  if (!open) return null;
  const close = (counter: string | null) => {
    storage?.setItem(COUNTER_ASKED_KEY, '1');
    if (counter) {
      storage?.setItem(COUNTER_ID_KEY, counter);
      void s.fetchNumber();
      s.showToast(t('billing.counterSet', { counter }), 'success');
    }
    setAnswered(true);
  };
  const use = () => {
    const counter = cleanCounterId(text);
    if (!counter) setError(true);
    else close(counter);
  };
  return (
    <div className="fixed inset-0 z-[10000] flex items-center justify-center bg-black/50 p-4" role="presentation">
      <div role="dialog" aria-modal="true" aria-labelledby="counter-id-title" className="w-full max-w-md rounded-xl bg-white p-6 shadow-2xl">
        <h2 id="counter-id-title" className="text-lg font-semibold text-gray-900">{t('billing.counterTitle')}</h2>
        <p className="mt-2 text-sm text-gray-600">{t('billing.counterHint')}</p>
        <label className="mt-4 block text-sm font-medium text-gray-700">
          {t('billing.counterLabel')}
          <input
            className="mt-1 w-full rounded-lg border px-3 py-2 uppercase"
            value={text}
            maxLength={6}
            autoFocus
            onChange={(e) => {
              setText(e.target.value);
              setError(false);
            }}
            onKeyDown={(e) => {
              if (e.key === 'Enter') use();
            }}
          />
        </label>
        {error && <p className="mt-1 text-sm text-red-600">{t('billing.counterInvalid')}</p>}
        <div className="mt-6 flex justify-end gap-3">
          <button type="button" className="rounded-lg border border-gray-300 px-4 py-2 text-sm" onClick={() => close(null)}>{t('billing.counterLater')}</button>
          <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-medium text-white" onClick={use}>{t('billing.counterUse')}</button>
        </div>
      </div>
    </div>
  );
}

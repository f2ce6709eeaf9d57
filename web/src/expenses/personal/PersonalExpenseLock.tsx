// The optional passport in front of a staff member's personal book: checking, unlocking, choosing,
// creating one, and going back to the choice when the owner resets it, even while the book is open.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import {
  declineExpensePassport, fetchExpenseLockStatus, forgetUnlock, isPassport, isUnlocked, rememberUnlock, setExpensePassport, stateAfterStatus,
  verifyExpensePassport, watchLockReset, type LockState,
} from './personalLock';
import './personalTexts';

const field = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-center text-lg tracking-widest';
const primary = 'w-full rounded-lg bg-indigo-600 px-3 py-2 text-sm font-semibold text-white disabled:opacity-50';
const plain = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const digits = (v: string) => v.replace(/\D/g, '').slice(0, 8);

export function PersonalExpenseLock(props: { userId: string; showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void; children: ReactNode }) {
  const { t } = useTranslation();
  const { userId, showToast } = props;
  const [state, setState] = useState<LockState>('loading');
  const [error, setError] = useState('');
  const [wasReset, setWasReset] = useState(false);
  const [skipped, setSkipped] = useState(false);
  const [pin, setPin] = useState('');
  const [pin2, setPin2] = useState('');
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);

  const load = useCallback(async () => {
    setState('loading');
    if (!userId) { setError(t('expenseLock.signIn')); setState('error'); return; }
    const s = await fetchExpenseLockStatus();
    if (s.error) {
      setError(s.error === 'not_authenticated' ? t('expenseLock.signIn') : s.error === 'migration_required' ? t('expenseLock.migration') : t('expenseLock.loadFailed'));
      setState('error');
      return;
    }
    if (s.lockResetAt) forgetUnlock(userId);
    setWasReset(!!s.lockResetAt);
    setSkipped(s.passportSkipped && !s.lockResetAt);
    setState(stateAfterStatus(s, isUnlocked(userId)));
  }, [userId, t]);

  useEffect(() => {
    // the status is asked for once per user; its answer arrives after the await inside load
    // eslint-disable-next-line react-hooks/set-state-in-effect
    void load();
  }, [load]);
  useEffect(() => {
    if (!userId) return undefined;
    return watchLockReset(userId, () => {
      forgetUnlock(userId);
      setWasReset(true);
      setSkipped(false);
      setPin(''); setPin2(''); setNote('');
      setState('choose');
    });
  }, [userId]);

  const skip = async () => {
    setBusy(true);
    const a = await declineExpensePassport();
    setBusy(false);
    if (!a.ok) { setNote(a.error === 'migration_required' ? t('expenseLock.skipServer') : t('expenseLock.skipFailed')); return; }
    showToast(t('expenseLock.skipped'), 'success');
    setWasReset(false);
    setSkipped(true);
    setState('ready');
  };

  const save = async () => {
    if (!isPassport(pin)) { setNote(t('expenseLock.badNew')); return; }
    if (pin !== pin2) { setNote(t('expenseLock.mismatch')); return; }
    setBusy(true);
    const a = await setExpensePassport(pin);
    setBusy(false);
    if (!a.ok) { setNote(t('expenseLock.saveFailed')); return; }
    rememberUnlock(userId);
    showToast(wasReset ? t('expenseLock.savedNew') : t('expenseLock.saved'), 'success');
    setWasReset(false);
    setPin(''); setPin2(''); setNote('');
    setState('ready');
  };

  const unlock = async () => {
    if (!isPassport(pin)) { setNote(t('expenseLock.badEntry')); return; }
    setBusy(true);
    const r = await verifyExpensePassport(pin);
    setBusy(false);
    if (!r.valid) {
      setPin('');
      setNote(r.error === 'too_many_attempts' ? t('expenseLock.wait', { seconds: r.retryAfter ?? 30 }) : t('expenseLock.wrong'));
      return;
    }
    rememberUnlock(userId);
    setPin(''); setNote('');
    setState('ready');
  };

  if (state === 'ready') {
    return (
      <>
        {skipped && (
          <div className="mx-auto mt-3 flex max-w-3xl items-center justify-between gap-3 rounded-lg border border-indigo-200 bg-indigo-50 p-3 text-sm">
            <span>{t('expenseLock.banner')}</span>
            <button type="button" className="rounded border bg-white px-2 py-1" onClick={() => { setNote(''); setState('setup'); }}>{t('expenseLock.setPassport')}</button>
          </div>
        )}
        {props.children}
      </>
    );
  }

  const resetNotice = wasReset && (state === 'choose' || state === 'setup') && (
    <div role="status" className="mb-3 rounded-lg border border-amber-300 bg-amber-50 p-3 text-sm">
      <p className="font-semibold">{t('expenseLock.resetTitle')}</p><p>{t('expenseLock.resetBody')}</p>
    </div>
  );
  return (
    <div className="mx-auto mt-10 max-w-sm rounded-xl border bg-white p-5 shadow-sm" data-lock-state={state}>
      {state === 'loading' && <p className="text-center text-sm text-gray-500">{t('expenseLock.checking')}</p>}
      {state === 'error' && (
        <div className="space-y-3 text-center">
          <h2 className="text-lg font-semibold">{t('expenseLock.unavailable')}</h2>
          <p className="text-sm text-gray-500">{t('expenseLock.setupNeeded')}</p>
          <p role="alert" className="text-sm text-red-600">{error}</p>
          <button type="button" className={plain} onClick={() => void load()}>{t('expenseLock.retry')}</button>
        </div>
      )}
      {state === 'unlock' && (
        <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); void unlock(); }}>
          <h2 className="text-lg font-semibold">{t('expenseLock.enterTitle')}</h2>
          <p className="text-sm text-gray-500">{t('expenseLock.enterHelp')}</p>
          <label className="block text-xs font-semibold text-gray-600" htmlFor="passport-pin">{t('expenseLock.pinLabel')}</label>
          <input id="passport-pin" className={field} type="password" inputMode="numeric" autoComplete="off" value={pin} onChange={(e) => setPin(digits(e.target.value))} />
          {note && <p role="alert" className="text-sm text-red-600">{note}</p>}
          <button type="submit" className={primary} disabled={busy}>{t('expenseLock.unlock')}</button>
        </form>
      )}
      {state === 'choose' && (
        <div className="space-y-3">
          {resetNotice}
          <h2 className="text-lg font-semibold">{t('expenseLock.chooseTitle')}</h2>
          <p className="text-sm text-gray-500">{t('expenseLock.chooseHelp')}</p>
          <button type="button" className={primary} onClick={() => { setNote(''); setState('setup'); }}>{t('expenseLock.create')}</button>
          <button type="button" className={plain} disabled={busy} onClick={() => void skip()}>{t('expenseLock.skip')}</button>
          {note && <p role="alert" className="text-sm text-red-600">{note}</p>}
          <p className="text-xs text-gray-500">{t('expenseLock.chooseNote')}</p>
        </div>
      )}
      {state === 'setup' && (
        <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); void save(); }}>
          {resetNotice}
          <h2 className="text-lg font-semibold">{wasReset ? t('expenseLock.setupResetTitle') : t('expenseLock.setupTitle')}</h2>
          <p className="text-sm text-gray-500">{wasReset ? t('expenseLock.setupResetHelp') : t('expenseLock.setupHelp')}</p>
          <label className="block text-xs font-semibold text-gray-600" htmlFor="passport-new">{t('expenseLock.newPin')}</label>
          <input id="passport-new" className={field} type="password" inputMode="numeric" autoComplete="off" value={pin} onChange={(e) => setPin(digits(e.target.value))} />
          <label className="block text-xs font-semibold text-gray-600" htmlFor="passport-confirm">{t('expenseLock.confirmPin')}</label>
          <input id="passport-confirm" className={field} type="password" inputMode="numeric" autoComplete="off" value={pin2} onChange={(e) => setPin2(digits(e.target.value))} />
          {note && <p role="alert" className="text-sm text-red-600">{note}</p>}
          <button type="submit" className={primary} disabled={busy}>{t('expenseLock.savePin')}</button>
          {wasReset
            ? <button type="button" className={plain} disabled={busy} onClick={() => void skip()}>{t('expenseLock.skip')}</button>
            : <button type="button" className={plain} onClick={() => { setNote(''); setState(skipped ? 'ready' : 'choose'); }}>{t('expenseLock.back')}</button>}
        </form>
      )}
    </div>
  );
}

// The dialog in which the owner types the account's password before a backup export or restore.
import { useState, useSyncExternalStore, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import type { OwnerReauth } from './ownerReauth';
import { PasswordInput } from './fields';
import './texts';

export function OwnerReauthDialog({ reauth }: { reauth: OwnerReauth }) {
  const { t } = useTranslation();
  const request = useSyncExternalStore(reauth.subscribe, reauth.getRequest, reauth.getRequest);
  const [password, setPassword] = useState('');
  if (!request) return null;
  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (!password) return;
    void reauth.submit(password).then(() => setPassword(''));
  };
  return (
    <div className="fixed inset-0 z-[10000] flex items-center justify-center bg-black/50 p-4" role="presentation">
      <form role="dialog" aria-modal="true" aria-labelledby="reauth-title" onSubmit={submit} className="w-full max-w-md space-y-4 rounded-xl bg-white p-6 shadow-2xl">
        <h2 id="reauth-title" className="text-lg font-semibold">
          {t('auth.reauthTitle')}
        </h2>
        <p className="text-sm text-gray-600">
          {t('auth.reauthMessage')}
          <strong>{request.reason}</strong>
        </p>
        <div>
          <label htmlFor="reauth-password" className="block text-sm font-medium">
            {t('auth.reauthPassword')}
          </label>
          <PasswordInput id="reauth-password" value={password} onChange={setPassword} autoComplete="current-password" placeholder={t('auth.reauthPlaceholder')} />
        </div>
        {request.error && (
          <p role="alert" className="text-sm text-red-600">
            {request.error}
          </p>
        )}
        <div className="flex justify-end gap-3">
          <button type="button" onClick={() => reauth.cancel()} className="rounded-lg border border-gray-300 px-4 py-2 text-sm">
            {t('auth.cancel')}
          </button>
          <button type="submit" disabled={request.busy || !password} className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-60">
            {t('auth.verify')}
          </button>
        </div>
      </form>
    </div>
  );
}

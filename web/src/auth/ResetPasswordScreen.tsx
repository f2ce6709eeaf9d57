// The new-password screen after a password-reset link.
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from './AuthContext';
import { Field, PasswordInput } from './fields';
import './texts';

export function ResetPasswordScreen() {
  const { t } = useTranslation();
  const { updateUserPassword } = useAuth();
  const [password, setPassword] = useState('');
  const [confirm, setConfirm] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [done, setDone] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    if (password !== confirm) return setError(t('auth.passwordsDiffer'));
    if (password.length < 6) return setError(t('auth.passwordShort'));
    setBusy(true);
    try {
      await updateUserPassword(password);
      setDone(t('auth.passwordUpdated'));
    } catch (err) {
      setError((err instanceof Error && err.message) || t('auth.updateFailed'));
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="flex min-h-screen items-center justify-center bg-gray-100 p-4">
      <form onSubmit={submit} className="w-full max-w-md space-y-4 rounded-2xl bg-white p-6 shadow-xl" aria-label={t('auth.resetTitle')}>
        <div>
          <h1 className="text-xl font-bold">{t('auth.resetTitle')}</h1>
          <p className="text-sm text-gray-500">{t('auth.resetSubtitle')}</p>
        </div>
        <Field id="reset-new" label={t('auth.newPassword')}>
          <PasswordInput id="reset-new" value={password} onChange={setPassword} autoComplete="new-password" />
        </Field>
        <Field id="reset-confirm" label={t('auth.confirmPassword')}>
          <PasswordInput id="reset-confirm" value={confirm} onChange={setConfirm} autoComplete="new-password" />
        </Field>
        {error && (
          <p role="alert" className="text-sm text-red-600">
            {error}
          </p>
        )}
        {done && (
          <p role="status" className="text-sm text-green-700">
            {done}
          </p>
        )}
        <button type="submit" disabled={busy} className="w-full rounded-lg bg-indigo-600 px-4 py-2.5 font-semibold text-white disabled:opacity-60">
          {busy ? t('auth.updating') : t('auth.updatePassword')}
        </button>
      </form>
    </div>
  );
}

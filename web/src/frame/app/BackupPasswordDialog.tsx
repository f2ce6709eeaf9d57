// Asks for the backup file's password: optional when exporting, required when opening an encrypted file.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../../settings/cardTexts';
import type { PasswordMode } from './backupHandlers';

export function BackupPasswordDialog({ mode, onDone }: { mode: PasswordMode; onDone: (password: string | null) => void }) {
  const { t } = useTranslation();
  const [value, setValue] = useState('');
  const [error, setError] = useState('');
  const k = (key: string) => t(`settingsCards.${mode}${key}`);
  const submit = () => {
    if (mode === 'decrypt' && !value) {
      setError(t('settingsCards.passwordRequired'));
      return;
    }
    onDone(value || null);
  };
  return (
    <div className="fixed inset-0 z-[10001] flex items-center justify-center bg-black/50 p-4" role="presentation">
      <form role="dialog" aria-modal="true" aria-labelledby="backup-password-title" className="w-full max-w-md rounded-xl bg-white p-6 shadow-2xl"
        onSubmit={(e) => { e.preventDefault(); submit(); }}>
        <h2 id="backup-password-title" className="text-lg font-semibold text-gray-900">{k('Title')}</h2>
        <p className="mt-2 text-sm text-gray-600">{k('Text')}</p>
        <label className="mt-4 block text-sm font-medium text-gray-700">
          {k('Label')}
          <input type="password" autoFocus value={value} placeholder={k('Placeholder')} autoComplete="new-password"
            onChange={(e) => { setValue(e.target.value); setError(''); }}
            className="mt-1 w-full rounded-lg border border-gray-300 px-3 py-2" aria-invalid={error ? true : undefined} />
        </label>
        {error ? <p role="alert" className="mt-1 text-sm text-red-600">{error}</p> : null}
        <div className="mt-6 flex justify-end gap-3">
          <button type="button" className="rounded-lg border border-gray-300 px-4 py-2 text-sm" onClick={() => onDone(null)}>{t('common.cancel')}</button>
          <button type="submit" className="rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white">
            {t(mode === 'encrypt' ? 'settingsCards.continue' : 'settingsCards.decrypt')}
          </button>
        </div>
      </form>
    </div>
  );
}

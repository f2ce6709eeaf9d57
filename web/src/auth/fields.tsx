// The labelled field and the password box with its show/hide switch, shared by the sign-in forms.
import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import './texts';

const inputClass = 'mt-1 w-full rounded-lg border border-gray-300 px-3 py-2 text-base focus:border-indigo-500 focus:outline-none';

export function Field({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div>
      <label htmlFor={id} className="block text-sm font-medium text-gray-700">
        {label}
      </label>
      {children}
    </div>
  );
}

export function PasswordInput({ id, value, onChange, autoComplete, placeholder }: { id: string; value: string; onChange: (v: string) => void; autoComplete: string; placeholder?: string }) {
  const { t } = useTranslation();
  const [shown, setShown] = useState(false);
  return (
    <div className="relative">
      <input id={id} type={shown ? 'text' : 'password'} value={value} onChange={(e) => onChange(e.target.value)} autoComplete={autoComplete} placeholder={placeholder} className={`${inputClass} pr-10`} />
      <button type="button" onClick={() => setShown((s) => !s)} aria-label={shown ? t('auth.hidePassword') : t('auth.showPassword')} className="absolute right-2 top-1/2 -translate-y-1/2 text-gray-500">
        <span className="material-icons-round text-xl" aria-hidden="true">
          {shown ? 'visibility_off' : 'visibility'}
        </span>
      </button>
    </div>
  );
}

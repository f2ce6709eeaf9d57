// Small building blocks of the settings cards.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { DateField } from '../core/ui/DateField';

export const inputClass = 'mt-1 w-full rounded-lg border border-gray-300 px-3 py-2 text-sm disabled:bg-gray-100';
export const buttonClass = 'rounded-lg bg-indigo-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50';
export const quietButton = 'rounded-lg border border-gray-300 px-3 py-1.5 text-sm';

export function Card({ title, subtitle, children }: { title: string; subtitle?: string; children: ReactNode }) {
  return (
    <section aria-label={title} className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm">
      <h2 className="text-base font-semibold text-gray-900">{title}</h2>
      {subtitle && <p className="mb-3 text-xs text-gray-500">{subtitle}</p>}
      <div className="space-y-3">{children}</div>
    </section>
  );
}

export function TextField(props: {
  label: string; value: unknown; onChange: (v: string) => void; placeholder?: string; type?: string; hint?: string;
  disabled?: boolean; multiline?: boolean; maxLength?: number;
}) {
  const value = props.value === undefined || props.value === null ? '' : String(props.value);
  return (
    <label className="block text-sm text-gray-700">
      {props.label}
      {props.multiline ? (
        <textarea className={inputClass} value={value} placeholder={props.placeholder} disabled={props.disabled} onChange={(e) => props.onChange(e.target.value)} />
      ) : props.type === 'date' ? (
        <span className="mt-1 block"><DateField className={inputClass} label={props.label} value={value} disabled={props.disabled} onChange={props.onChange} /></span>
      ) : (
        <input className={inputClass} type={props.type ?? 'text'} value={value} placeholder={props.placeholder} disabled={props.disabled}
          maxLength={props.maxLength} onChange={(e) => props.onChange(e.target.value)} />
      )}
      {props.hint && <span className="mt-0.5 block text-xs text-gray-500">{props.hint}</span>}
    </label>
  );
}

export function Toggle({ label, checked, onChange, hint, disabled }: { label: string; checked: boolean; onChange: (v: boolean) => void; hint?: string; disabled?: boolean }) {
  return (
    <label className="flex items-start gap-2 text-sm text-gray-700">
      <input type="checkbox" className="mt-1" checked={checked} disabled={disabled} onChange={(e) => onChange(e.target.checked)} />
      <span>
        {label}
        {hint && <span className="block text-xs text-gray-500">{hint}</span>}
      </span>
    </label>
  );
}

export function Dialog({ title, children, onClose }: { title: string; children: ReactNode; onClose: () => void }) {
  const { t } = useTranslation();
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className="max-h-[90vh] w-full max-w-lg overflow-y-auto rounded-xl bg-white p-5 shadow-xl">
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-lg font-semibold">{title}</h2>
          <button type="button" aria-label={t('common.close')} className="text-xl text-gray-500" onClick={onClose}>×</button>
        </div>
        {children}
      </div>
    </div>
  );
}

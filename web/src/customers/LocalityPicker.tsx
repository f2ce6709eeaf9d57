// "View all localities for this PIN": the places a PIN-code lookup found, one tap puts one in
// the city field. Shared by the billing screen's and the touch POS's buyer forms.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { localityChoices } from './pincode';
import './lookupTexts';

export function LocalityPicker({ pin, localities, city, onPick, className = '' }: {
  pin: string;
  localities: readonly string[];
  city: string;
  onPick(name: string): void;
  className?: string;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const choices = localityChoices(localities, city);
  if (!choices.length) return null;
  return (
    <>
      <button type="button" className={`text-xs text-indigo-700 underline ${className}`} onClick={() => setOpen(true)}>{t('pinLookup.viewAll')}</button>
      {open && (
        <LocalityDialog
          title={t('pinLookup.title', { pin })}
          choices={choices}
          onClose={() => setOpen(false)}
          onPick={(name) => {
            onPick(name);
            setOpen(false);
          }}
        />
      )}
    </>
  );
}

function LocalityDialog({ title, choices, onClose, onPick }: { title: string; choices: ReturnType<typeof localityChoices>; onClose(): void; onPick(name: string): void }) {
  const { t } = useTranslation();
  const self = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // only the dialog on top closes, so Escape here leaves the screen's own dialogs alone
    const onKey = (e: KeyboardEvent) => {
      const dialogs = document.querySelectorAll('[role="dialog"]');
      if (e.key === 'Escape' && dialogs[dialogs.length - 1] === self.current) onClose();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  return (
    <div className="fixed inset-0 z-50 flex items-end justify-center bg-black/40 p-2 sm:items-center" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div ref={self} role="dialog" aria-modal="true" aria-label={title} className="max-h-[80vh] w-full max-w-sm overflow-auto rounded-xl bg-white p-4 shadow-xl">
        <div className="mb-2 flex items-center justify-between">
          <h2 className="font-semibold">{title}</h2>
          <button type="button" aria-label={t('pinLookup.close')} className="rounded px-2 text-xl" onClick={onClose}>×</button>
        </div>
        <ul className="space-y-1">
          {choices.map((c) => (
            <li key={c.name}>
              <button
                type="button"
                aria-pressed={c.selected}
                className={`flex w-full items-center justify-between rounded-lg border px-3 py-2 text-left text-sm ${c.selected ? 'border-emerald-600 bg-emerald-50' : 'hover:bg-gray-50'}`}
                onClick={() => onPick(c.name)}
              >
                <span className="font-medium">{c.name}</span>
                <span className={`text-xs ${c.selected ? 'font-semibold text-emerald-700' : 'text-gray-500'}`}>{c.selected ? t('pinLookup.selected') : t('pinLookup.tapToSelect')}</span>
              </button>
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}

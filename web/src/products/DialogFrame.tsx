// The frame of the products screen's dialogs (a centred panel, or a bottom sheet on phones) and
// their labelled field.
import { useEffect, useRef, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';

export function Dialog({ title, onClose, children, wide, panelStyle, sheet }: { title: string; onClose: () => void; children: ReactNode; wide?: boolean; panelStyle?: CSSProperties; sheet?: boolean }) {
  const { t } = useTranslation();
  const self = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // only the dialog on top closes: Escape in the category manager keeps the product form under it
    const onKey = (e: KeyboardEvent) => {
      const open = document.querySelectorAll('[role="dialog"]');
      if (e.key === 'Escape' && open[open.length - 1] === self.current) onClose();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  return (
    <div className={`fixed inset-0 z-50 flex justify-center bg-black/40 ${sheet ? 'items-end p-0 sm:items-center sm:p-2' : 'items-center p-2'}`} onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div ref={self} role="dialog" aria-modal="true" aria-label={title} className={`max-h-[92vh] w-full overflow-auto bg-white p-4 shadow-xl ${sheet ? 'rounded-t-xl sm:rounded-xl' : 'rounded-xl'} ${wide ? 'max-w-4xl' : 'max-w-lg'}`} style={panelStyle}>
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-lg font-semibold">{title}</h2>
          <button type="button" aria-label={t('common.close')} className="rounded px-2 text-xl" onClick={onClose}>×</button>
        </div>
        {children}
      </div>
    </div>
  );
}

export function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1 text-sm">
      <span className="text-gray-600">{label}</span>
      {children}
    </label>
  );
}

/** The dialogs' text box and select. */
export const fieldInput = 'rounded border border-gray-300 px-2 py-1';
